#include "soande/SingleLineTextEdit.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QRegularExpression>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>

namespace tracnghiem {

namespace {

bool isUndoOrRedo(const QKeyEvent& key) {
    return key.matches(QKeySequence::Undo) || key.matches(QKeySequence::Redo) ||
           (key.key() == Qt::Key_Y && key.modifiers() == Qt::ControlModifier);
}

}  // namespace

SingleLineTextEdit::SingleLineTextEdit(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
    setUndoRedoEnabled(false);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        fitHeight();
        if (!settingText_) {
            emit edited();
        }
    });
    fitHeight();
}

QString SingleLineTextEdit::text() const {
    // The raw text keeps non-breaking spaces, which toPlainText() would turn into spaces.
    return document()->toRawText();
}

void SingleLineTextEdit::setText(const QString& text) {
    if (text == this->text()) {
        return;
    }
    settingText_ = true;
    setPlainText(text);
    moveCursor(QTextCursor::End);
    settingText_ = false;
}

void SingleLineTextEdit::setLineRange(int minimum, int maximum) {
    minimumLines_ = minimum;
    maximumLines_ = maximum;
    fitHeight();
}

QString SingleLineTextEdit::withoutLineBreaks(const QString& text) {
    // CR LF counts as one break; the others are LF, CR, vertical tab, form feed, next line and
    // the Unicode line and paragraph separators.
    static const QRegularExpression breaks(QStringLiteral("\r\n|[\n\r\v\f\u0085\u2028\u2029]"));
    QString result = text;
    return result.replace(breaks, QStringLiteral(" ")).remove(QChar(0x1a));
}

bool SingleLineTextEdit::event(QEvent* event) {
    // Let Ctrl+Z and Ctrl+Y reach the window's undo and redo instead of the field.
    if (event->type() == QEvent::ShortcutOverride &&
        isUndoOrRedo(*static_cast<QKeyEvent*>(event))) {
        event->ignore();
        return true;
    }
    return QPlainTextEdit::event(event);
}

void SingleLineTextEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (event->modifiers() & Qt::ControlModifier) {
            event->ignore();  // left to the window's shortcuts
            return;
        }
        focusNextPrevChild(!(event->modifiers() & Qt::ShiftModifier));
        return;
    }
    if (isUndoOrRedo(*event)) {
        event->ignore();
        return;
    }
    const QString typed = event->text();
    if (!typed.isEmpty() && typed.at(0).isPrint()) {
        if (room() <= 0) {
            emit textAdjusted(tooLong());
            return;
        }
    } else if (typed.contains(QChar(0x1a))) {
        return;  // a Ctrl-Z the keyboard sent as a character, not as undo
    }
    QPlainTextEdit::keyPressEvent(event);
}

void SingleLineTextEdit::insertFromMimeData(const QMimeData* source) {
    if (!source->hasText()) {
        return;
    }
    const QString pasted = source->text();
    QString oneLine = withoutLineBreaks(pasted);
    QStringList notes;
    if (QString(pasted).remove(QChar(0x1a)) != oneLine) {
        notes << QStringLiteral(
            "Mỗi ô chỉ giữ một dòng: các dấu xuống dòng trong đoạn vừa dán đã được thay bằng "
            "dấu cách.");
    }
    if (pasted.contains(QChar(0x1a))) {
        notes << QStringLiteral(
            "Ký tự Ctrl-Z trong đoạn vừa dán đã được bỏ đi: trò chơi dừng "
            "đọc tệp ở ký tự này.");
    }
    const int fits = std::max(0, room());
    if (oneLine.size() > fits) {
        // Never cut a letter from its tone mark, nor a surrogate pair in two.
        qsizetype end = fits;
        while (end > 0 && (oneLine.at(end).isLowSurrogate() || oneLine.at(end).isMark())) {
            --end;
        }
        oneLine.truncate(end);
        notes << tooLong();
    }
    insertPlainText(oneLine);
    if (!notes.isEmpty()) {
        emit textAdjusted(notes.join(u' '));
    }
}

int SingleLineTextEdit::room() const {
    return kMaximumLength - static_cast<int>(document()->characterCount() - 1) +
           static_cast<int>(textCursor().selectedText().size());
}

QString SingleLineTextEdit::tooLong() {
    return QStringLiteral("Mỗi ô giữ tối đa %1 ký tự: phần vượt quá đã được bỏ đi.")
        .arg(kMaximumLength);
}

void SingleLineTextEdit::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    fitHeight();
}

void SingleLineTextEdit::fitHeight() {
    // The plain text layout measures the document in lines once it has wrapped.
    int lines = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        lines += std::max(1, block.lineCount());
    }
    // A scroll bar only past the largest size: one that came and went with the height would
    // change the width, the wrapping and so the height again.
    setVerticalScrollBarPolicy(lines > maximumLines_ ? Qt::ScrollBarAsNeeded
                                                     : Qt::ScrollBarAlwaysOff);
    lines = std::clamp(lines, minimumLines_, maximumLines_);
    const QMargins margins = contentsMargins();
    const int height = lines * fontMetrics().lineSpacing() +
                       2 * static_cast<int>(document()->documentMargin()) + margins.top() +
                       margins.bottom() + 2;
    if (height != this->height() || minimumHeight() != height) {
        setFixedHeight(height);
    }
}

}  // namespace tracnghiem
