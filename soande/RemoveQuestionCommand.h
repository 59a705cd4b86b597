#pragma once

#include <QUndoCommand>

#include "core/cauhoi.h"

namespace tracnghiem {

class QuestionListModel;

// Takes a question out of the list; undo puts it back at its row.
class RemoveQuestionCommand : public QUndoCommand {
public:
    RemoveQuestionCommand(QuestionListModel& model, int row);

    void redo() override;
    void undo() override;

private:
    QuestionListModel& model_;
    int row_;
    cauhoi question_;
};

}  // namespace tracnghiem
