#pragma once

#include <QButtonGroup>
#include <QWidget>
#include <array>
#include <memory>
#include <string>

class QAbstractButton;
class QUndoStack;

namespace Ui {
class QuestionForm;
}

namespace tracnghiem {

class QuestionListModel;
class SingleLineTextEdit;

// The form on the right: the question, its four answers and the right answer of one row of
// the model, with the checker's findings about it. Every change made here goes onto the undo
// stack as a command; every change of the model, an undo included, shows here at once.
class QuestionForm : public QWidget {
    Q_OBJECT

public:
    explicit QuestionForm(QWidget* parent = nullptr);
    ~QuestionForm() override;

    void setModel(QuestionListModel* model, QUndoStack* undoStack);
    // The row to edit; -1 shows an empty, disabled form.
    void setRow(int row);
    int row() const { return row_; }

    // The text field of `field` (0 the question, 1..4 the answers A..D).
    SingleLineTextEdit* textField(int field) const;
    // The radio button choosing answer 0..3 (A..D) as the right one.
    QAbstractButton* keyButton(int answer) const;

signals:
    // A short message for the status bar.
    void note(const QString& message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fieldEdited(int field);
    void keyChosen(int answer);
    void showQuestion();
    void showFindings();

    std::unique_ptr<Ui::QuestionForm> ui_;
    std::array<SingleLineTextEdit*, 5> fields_{};
    // What each field shows, as the bank holds it: a change of the model reaches only the
    // fields it changed, so a keystroke never converts a long text in another field again.
    std::array<std::string, 5> shownTexts_;
    QButtonGroup keyGroup_;
    QuestionListModel* model_ = nullptr;
    QUndoStack* undoStack_ = nullptr;
    int row_ = -1;
};

}  // namespace tracnghiem
