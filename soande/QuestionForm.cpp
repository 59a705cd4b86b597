#include "soande/QuestionForm.h"

#include <QAbstractButton>
#include <QShortcutEvent>
#include <QStyle>
#include <QUndoStack>

#include "soande/EditFieldCommand.h"
#include "soande/QuestionListModel.h"
#include "soande/SingleLineTextEdit.h"
#include "ui_QuestionForm.h"

namespace tracnghiem {

namespace {

constexpr std::array<const char*, 4> kKeys = {"a", "b", "c", "d"};

QString fromBank(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Marks a field that has a finding; the style sheet draws it with an amber frame.
void markField(QWidget* field, bool hasFinding) {
    if (field->property("finding").toBool() == hasFinding) {
        return;
    }
    field->setProperty("finding", hasFinding);
    field->style()->unpolish(field);
    field->style()->polish(field);
}

}  // namespace

QuestionForm::QuestionForm(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::QuestionForm>()) {
    ui_->setupUi(this);
    fields_ = {ui_->questionEdit, ui_->answerAEdit, ui_->answerBEdit, ui_->answerCEdit,
               ui_->answerDEdit};
    QFont heading = ui_->headingLabel->font();
    heading.setPointSizeF(heading.pointSizeF() * 1.35);
    heading.setBold(true);
    ui_->headingLabel->setFont(heading);
    QFont bold = ui_->questionLabel->font();
    bold.setBold(true);
    ui_->questionLabel->setFont(bold);
    ui_->answersLabel->setFont(bold);
    ui_->questionEdit->setLineRange(3, 8);
    for (int field = 0; field < 5; ++field) {
        if (field > 0) {
            fields_[field]->setLineRange(1, 4);
        }
        connect(fields_[field], &SingleLineTextEdit::edited, this,
                [this, field] { fieldEdited(field); });
        connect(fields_[field], &SingleLineTextEdit::textAdjusted, this,
                [this](const QString& why) {
                    const QString text = why;
                    ui_->noteLabel->setText(text);
                    ui_->noteLabel->show();
                    emit note(text);
                });
    }
    const std::array<QAbstractButton*, 4> keys = {ui_->keyA, ui_->keyB, ui_->keyC, ui_->keyD};
    for (int answer = 0; answer < 4; ++answer) {
        keyGroup_.addButton(keys[answer], answer);
        keys[answer]->installEventFilter(this);
    }
    connect(&keyGroup_, &QButtonGroup::idClicked, this, &QuestionForm::keyChosen);
    setStyleSheet(QStringLiteral(
        "tracnghiem--SingleLineTextEdit[finding=\"true\"] { border: 2px solid #d97706;"
        " border-radius: 3px; background: #fffbeb; }"
        "QLabel#findingsLabel { background: #fff7e6; border: 1px solid #f0c36d;"
        " border-radius: 4px; padding: 8px; color: #5c3b00; }"
        "QLabel#noteLabel { background: #e8f1fb; border: 1px solid #9cc3ea;"
        " border-radius: 4px; padding: 8px; color: #123a63; }"));
    ui_->findingsLabel->hide();
    ui_->noteLabel->hide();
    setRow(-1);
}

QuestionForm::~QuestionForm() = default;

bool QuestionForm::eventFilter(QObject* watched, QEvent* event) {
    // Alt+A … Alt+D choose the right answer at once. A button's own mnemonic clicks it only
    // after a 100 ms animation, so a Ctrl+S pressed right after it would save the old answer.
    if (event->type() == QEvent::Shortcut) {
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (button != nullptr && keyGroup_.id(button) >= 0 &&
            !static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
            button->setFocus(Qt::ShortcutFocusReason);
            button->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void QuestionForm::setModel(QuestionListModel* model, QUndoStack* undoStack) {
    model_ = model;
    undoStack_ = undoStack;
    connect(model_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& top, const QModelIndex& bottom) {
                if (row_ >= top.row() && row_ <= bottom.row()) {
                    showQuestion();
                }
            });
    connect(model_, &QuestionListModel::findingsChanged, this, &QuestionForm::showFindings);
    setRow(model_->rowCount() > 0 ? 0 : -1);
}

void QuestionForm::setRow(int row) {
    const bool changed = row != row_;
    row_ = row;
    if (changed) {
        ui_->noteLabel->hide();
    }
    setEnabled(row_ >= 0);
    showQuestion();
}

SingleLineTextEdit* QuestionForm::textField(int field) const {
    return fields_.at(static_cast<std::size_t>(field));
}

QAbstractButton* QuestionForm::keyButton(int answer) const {
    return keyGroup_.button(answer);
}

void QuestionForm::fieldEdited(int field) {
    if (model_ == nullptr || row_ < 0) {
        return;
    }
    const QByteArray text = fields_[field]->text().toUtf8();
    shownTexts_[static_cast<std::size_t>(field)] = text.toStdString();
    if (model_->question(row_).*kCauhoiFields[static_cast<std::size_t>(field)] ==
        shownTexts_[static_cast<std::size_t>(field)]) {
        return;  // nothing changed, for instance a word replaced by the same word
    }
    undoStack_->push(
        new EditFieldCommand(*model_, row_, field, shownTexts_[static_cast<std::size_t>(field)]));
}

void QuestionForm::keyChosen(int answer) {
    if (model_ == nullptr || row_ < 0 || model_->question(row_).da == kKeys[answer]) {
        return;
    }
    undoStack_->push(new EditFieldCommand(*model_, row_, kKeyField, kKeys[answer]));
}

void QuestionForm::showQuestion() {
    const bool valid = model_ != nullptr && row_ >= 0 && row_ < model_->rowCount();
    ui_->headingLabel->setText(
        valid ? QStringLiteral("Câu %1 / %2").arg(row_ + 1).arg(model_->rowCount())
              : QStringLiteral("Chưa có câu hỏi nào"));
    static const std::string kNone;
    for (std::size_t field = 0; field < fields_.size(); ++field) {
        const std::string& text = valid ? model_->question(row_).*kCauhoiFields[field] : kNone;
        if (text != shownTexts_[field]) {
            shownTexts_[field] = text;
            fields_[field]->setText(fromBank(text));
        }
    }
    // An exclusive group cannot show no choice, so it is opened for a key that is none of a–d.
    const int key =
        valid ? static_cast<int>(std::find(kKeys.begin(), kKeys.end(), model_->question(row_).da) -
                                 kKeys.begin())
              : 4;
    keyGroup_.setExclusive(false);
    for (int answer = 0; answer < 4; ++answer) {
        keyGroup_.button(answer)->setChecked(answer == key);
    }
    keyGroup_.setExclusive(true);
    showFindings();
}

void QuestionForm::showFindings() {
    std::array<bool, 6> marked{};
    QStringList lines;
    if (model_ != nullptr && row_ >= 0 && row_ < model_->rowCount()) {
        for (const QuestionFinding& finding : model_->findingsOf(row_)) {
            lines << QStringLiteral("• ") + QuestionListModel::findingText(finding);
            if (finding.field >= 0 && finding.field < 6) {
                marked[static_cast<std::size_t>(finding.field)] = true;
            }
        }
    }
    for (int field = 0; field < 5; ++field) {
        markField(fields_[field], marked[static_cast<std::size_t>(field)]);
    }
    markField(ui_->answersLabel, marked[kKeyField]);
    ui_->findingsLabel->setText(lines.join(u'\n'));
    ui_->findingsLabel->setVisible(!lines.isEmpty());
}

}  // namespace tracnghiem
