#pragma once

#include <QUndoCommand>

#include "core/cauhoi.h"

namespace tracnghiem {

class QuestionListModel;

// Puts a question into the list at a row: a new empty one or a copy of another.
class InsertQuestionCommand : public QUndoCommand {
public:
    InsertQuestionCommand(QuestionListModel& model, int row, cauhoi question, const QString& text);

    void redo() override;
    void undo() override;

private:
    QuestionListModel& model_;
    int row_;
    cauhoi question_;
};

}  // namespace tracnghiem
