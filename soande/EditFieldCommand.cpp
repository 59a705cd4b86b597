#include "soande/EditFieldCommand.h"

#include "authoring/bank/QuestionChecks.h"
#include "soande/QuestionListModel.h"

namespace tracnghiem {

namespace {

// The text of the undo and redo actions, with the checker's names of the fields.
QString describe(int row, int field) {
    return QStringLiteral("sửa %1 của câu %2")
        .arg(QString::fromUtf8(QuestionChecks::fieldName(field)))
        .arg(row + 1);
}

}  // namespace

EditFieldCommand::EditFieldCommand(QuestionListModel& model, int row, int field, std::string text)
    : QUndoCommand(describe(row, field)),
      model_(model),
      row_(row),
      field_(field),
      before_(model.question(row).*kCauhoiFields.at(static_cast<std::size_t>(field))),
      after_(std::move(text)) {
}

void EditFieldCommand::redo() {
    model_.setField(row_, field_, after_);
}

void EditFieldCommand::undo() {
    model_.setField(row_, field_, before_);
}

bool EditFieldCommand::mergeWith(const QUndoCommand* other) {
    const auto* edit = static_cast<const EditFieldCommand*>(other);
    if (edit->row_ != row_ || edit->field_ != field_ || field_ == kKeyField) {
        return false;
    }
    after_ = edit->after_;
    setObsolete(after_ == before_);  // typed and erased again: nothing left to undo
    return true;
}

}  // namespace tracnghiem
