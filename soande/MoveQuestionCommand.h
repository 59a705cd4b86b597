#pragma once

#include <QUndoCommand>

namespace tracnghiem {

class QuestionListModel;

// Moves a question one place up or down the list.
class MoveQuestionCommand : public QUndoCommand {
public:
    MoveQuestionCommand(QuestionListModel& model, int from, int to);

    void redo() override;
    void undo() override;

private:
    QuestionListModel& model_;
    int from_;
    int to_;
};

}  // namespace tracnghiem
