#include "soande/InsertQuestionCommand.h"

#include "soande/QuestionListModel.h"

namespace tracnghiem {

InsertQuestionCommand::InsertQuestionCommand(QuestionListModel& model, int row, cauhoi question,
                                             const QString& text)
    : QUndoCommand(text), model_(model), row_(row), question_(std::move(question)) {
}

void InsertQuestionCommand::redo() {
    model_.insertQuestion(row_, question_);
}

void InsertQuestionCommand::undo() {
    model_.removeQuestion(row_);
}

}  // namespace tracnghiem
