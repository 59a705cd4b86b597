/*
 * Copies the question at construction, before redo() removes it, so that undo() can insert it
 * again.
 */
#include "soande/RemoveQuestionCommand.h"

#include "soande/QuestionListModel.h"

namespace tracnghiem {

// Rows count from 0, the label from 1.
RemoveQuestionCommand::RemoveQuestionCommand(QuestionListModel& model, int row)
    : QUndoCommand(QStringLiteral("xóa câu %1").arg(row + 1)),
      model_(model),
      row_(row),
      question_(model.question(row)) {
}

void RemoveQuestionCommand::redo() {
    model_.removeQuestion(row_);
}

void RemoveQuestionCommand::undo() {
    model_.insertQuestion(row_, question_);
}

}  // namespace tracnghiem
