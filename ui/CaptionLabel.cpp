#include "CaptionLabel.h"

#include <QAccessible>
#include <QPainter>
#include <QTextOption>
#include <cmath>

namespace tracnghiem {

namespace {

// Tab stops stand every eight average character widths.
constexpr int kCharsPerTab = 8;
// Wide enough for any single line a label could show.
constexpr qreal kUnboundedWidth = 1'000'000;
// No window shows more than this many characters of one caption, even on one line at one pixel
// a character; laying out no more keeps a huge caption from freezing the window.
constexpr qsizetype kMaxShownCharacters = 20'000;

// The start of `text`, at most `maxLength` characters, with every word longer than `maxWord`
// characters shortened to that length: a word that long is wider than the box and is cut at
// its edge anyway, while the words after it still wrap as they would.
QString shortenLongWords(const QString& text, qsizetype maxWord, qsizetype maxLength) {
    QString result;
    result.reserve(std::min(text.size(), maxLength));
    qsizetype run = 0;
    for (qsizetype i = 0; i < text.size() && result.size() < maxLength; ++i) {
        run = text[i].isSpace() ? 0 : run + 1;
        if (run <= maxWord) {
            result += text[i];
        }
    }
    return result;
}

}  // namespace

CaptionLabel::Mnemonics CaptionLabel::parseMnemonics(const QString& caption) {
    Mnemonics result;
    result.text.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] != u'&') {
            result.text += caption[i];
        } else if (i + 1 < caption.size()) {
            ++i;
            if (caption[i] != u'&') {
                result.underlined += static_cast<int>(result.text.size());
            }
            result.text += caption[i];
        }
    }
    return result;
}

CaptionLabel::CaptionLabel(QWidget* parent) : ClickableWidget(parent) {
}

void CaptionLabel::setCaption(const QString& caption) {
    caption_ = caption;
    invalidateLayout();
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);  // a screen reader reads it anew
        QAccessible::updateAccessibility(&event);
    }
}

void CaptionLabel::setAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    invalidateLayout();
}

void CaptionLabel::setColor(const QColor& color) {
    color_ = color;
    update();
}

void CaptionLabel::setCharHeight(int pixels) {
    QFont resized = font();
    resized.setPixelSize(pixels);
    setFont(resized);  // relaid out through the FontChange event
}

void CaptionLabel::invalidateLayout() {
    layoutPending_ = true;
    // A hidden label is laid out, and takes its new size, when it is shown: the game's labels
    // are all hidden at start-up, which then loads no font.
    if (isVisible()) {
        relayout();
    }
}

void CaptionLabel::relayout() {
    layoutPending_ = false;
    // At least one pixel a character, and "&&" draws one: in a box, a word of twice `width()`
    // characters always overflows.
    const QString shown =
        autoSize_ ? caption_.left(kMaxShownCharacters)
                  : shortenLongWords(caption_, 2 * std::max(width(), 1), kMaxShownCharacters);
    const Mnemonics mnemonics = parseMnemonics(shown);
    QString text = mnemonics.text;
    // Line breaks in the caption always start a new line.
    text.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    text.replace(u'\r', QChar::LineSeparator).replace(u'\n', QChar::LineSeparator);

    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(autoSize_ ? QTextOption::NoWrap : QTextOption::WordWrap);
    option.setTabStopDistance(kCharsPerTab * QFontMetricsF(font()).averageCharWidth());

    QList<QTextLayout::FormatRange> formats;
    for (const int position : mnemonics.underlined) {
        QTextCharFormat underline;
        underline.setFontUnderline(true);
        formats.append({position, 1, underline});
    }

    layout_.clearLayout();
    layout_.setText(text);
    layout_.setFont(font());
    layout_.setTextOption(option);
    layout_.setFormats(formats);
    layout_.beginLayout();
    qreal bottom = 0;
    qreal widest = 0;
    for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine()) {
        line.setLineWidth(autoSize_ ? kUnboundedWidth : width());
        line.setPosition(QPointF(0, bottom));
        bottom += line.height();
        widest = std::max(widest, line.naturalTextWidth());
        if (!autoSize_ && bottom >= height()) {
            break;  // later lines would be cut off at the bottom edge anyway
        }
    }
    layout_.endLayout();

    if (autoSize_) {
        resize(text.isEmpty() ? QSize(1, 1)
                              : QSize(static_cast<int>(std::ceil(widest)),
                                      static_cast<int>(std::ceil(bottom))));
    }
    update();
}

void CaptionLabel::showEvent(QShowEvent* event) {
    ClickableWidget::showEvent(event);
    if (layoutPending_) {
        relayout();
    }
}

void CaptionLabel::paintEvent(QPaintEvent* /*event*/) {
    if (layoutPending_) {
        relayout();
    }
    QPainter painter(this);
    if (color_.isValid()) {
        painter.fillRect(rect(), color_);
    }
    painter.setPen(Qt::black);
    layout_.draw(&painter, QPointF(0, 0));
}

void CaptionLabel::resizeEvent(QResizeEvent* event) {
    ClickableWidget::resizeEvent(event);
    if (!autoSize_) {
        invalidateLayout();  // a fixed box wraps at its new width
    }
}

void CaptionLabel::changeEvent(QEvent* event) {
    ClickableWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        invalidateLayout();
    }
}

}  // namespace tracnghiem
