#pragma once

#include <QPlainTextEdit>

namespace tracnghiem {

// A text field for one line of the bank: the text wraps on screen, and the box grows with it,
// but the field can never hold a line break, since each field is one line of the file, nor a
// Ctrl-Z, which ends the file for the game. Enter moves to the next field; a line break in
// pasted or dropped text becomes a space, a Ctrl-Z is taken out, and the field says so. A field
// takes at most kMaximumLength characters (the game shows far fewer), so that pasting a whole
// book keeps the window responsive. Undo and redo belong to the editor's undo stack.
class SingleLineTextEdit : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit SingleLineTextEdit(QWidget* parent = nullptr);

    // The text as the bank stores it.
    QString text() const;
    // Shows `text` without reporting it as an edit; keeps the cursor when nothing changes.
    void setText(const QString& text);
    // The box shows between `minimum` and `maximum` lines of wrapped text.
    void setLineRange(int minimum, int maximum);

    static constexpr int kMaximumLength = 10000;

    // `text` with every kind of line break replaced by one space and Ctrl-Z taken out.
    static QString withoutLineBreaks(const QString& text);

signals:
    // The teacher changed the text.
    void edited();
    // Typed, pasted or dropped text was changed to fit the field; `why` says how, in Vietnamese.
    void textAdjusted(const QString& why);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitHeight();
    // How many more characters the field takes, counting the selection that typing replaces.
    int room() const;
    static QString tooLong();

    bool settingText_ = false;
    int minimumLines_ = 1;
    int maximumLines_ = 4;
};

}  // namespace tracnghiem
