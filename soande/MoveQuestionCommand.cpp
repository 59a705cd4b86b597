#include "soande/MoveQuestionCommand.h"

#include "soande/QuestionListModel.h"

namespace tracnghiem {

MoveQuestionCommand::MoveQuestionCommand(QuestionListModel& model, int from, int to)
    : QUndoCommand(to < from ? QStringLiteral("chuyển câu %1 lên").arg(from + 1)
                             : QStringLiteral("chuyển câu %1 xuống").arg(from + 1)),
      model_(model),
      from_(from),
      to_(to) {
}

void MoveQuestionCommand::redo() {
    model_.moveQuestion(from_, to_);
}

void MoveQuestionCommand::undo() {
    model_.moveQuestion(to_, from_);
}

}  // namespace tracnghiem
