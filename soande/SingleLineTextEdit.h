#pragma once

#include <QPlainTextEdit>

namespace tracnghiem {

// A text field for one line of the bank: the text wraps on screen, and the box grows with it,
// but the field can never hold a line break, since each field is one line of the file. Enter
// moves to the next field; a line break in pasted or dropped text becomes a space and the
// field reports it. Undo and redo belong to the editor's undo stack, not to the field.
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

    // `text` with every kind of line break replaced by one space.
    static QString withoutLineBreaks(const QString& text);

signals:
    // The teacher changed the text.
    void edited();
    // Pasted or dropped text held line breaks, which became spaces.
    void lineBreaksReplaced();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitHeight();

    bool settingText_ = false;
    int minimumLines_ = 1;
    int maximumLines_ = 4;
};

}  // namespace tracnghiem
