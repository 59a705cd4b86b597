#pragma once

#include <QUndoCommand>
#include <string>

namespace tracnghiem {

class QuestionListModel;

// Changes one field of one question. Typing in one field makes one command per keystroke;
// they merge while the same field of the same question is edited, so one undo takes back
// what was typed there. Choosing the right answer never merges.
class EditFieldCommand : public QUndoCommand {
public:
    EditFieldCommand(QuestionListModel& model, int row, int field, std::string text);

    void redo() override;
    void undo() override;
    int id() const override { return 1; }
    bool mergeWith(const QUndoCommand* other) override;

private:
    QuestionListModel& model_;
    int row_;
    int field_;
    std::string before_;
    std::string after_;
};

}  // namespace tracnghiem
