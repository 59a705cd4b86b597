#include "ui/CaptionLabel.h"

#include <QAccessible>
#include <QFontDatabase>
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

// Past this many bytes a caption is not read at all: no window shows 20,000 characters, and
// reaching that many through words cut short never takes more (at four bytes a character and
// words cut to twice the box width, of which only one in two is kept at worst, this leaves
// room for a few hundred thousand skipped characters). It bounds a click's work on a huge text.
constexpr std::size_t kMaxReadBytes = 4u << 20;

bool startsCharacter(unsigned char byte) {
    return (byte & 0xC0) != 0x80;
}

// Whether the character starting at `utf8[i]` is a space of any kind, as QChar::isSpace
// tells. Only a few lead bytes can start a space beyond ASCII, so most bytes are not decoded.
bool isSpaceAt(std::string_view utf8, std::size_t i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte < 0x80) {
        return byte == ' ' || (byte >= '\t' && byte <= '\r');
    }
    if (byte != 0xC2 && (byte < 0xE1 || byte > 0xE3)) {
        return false;
    }
    const std::size_t length = byte == 0xC2 ? 2 : 3;
    if (i + length > utf8.size()) {
        return false;
    }
    char32_t code = byte & (length == 2 ? 0x1F : 0x0F);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(utf8[i + k]);
        if ((next & 0xC0) != 0x80) {
            return false;
        }
        code = (code << 6) | (next & 0x3F);
    }
    return QChar::isSpace(code);
}

}  // namespace

QString CaptionLabel::shownPart(std::string_view utf8, qsizetype maxWord, qsizetype maxLength) {
    // Collects the byte ranges to keep, cut at character starts, then decodes only those.
    QString result;
    qsizetype kept = 0;
    qsizetype run = 0;  // characters in the current word so far
    std::size_t keepFrom = 0;
    bool keeping = true;
    const std::size_t end = std::min(utf8.size(), kMaxReadBytes);
    std::size_t i = 0;
    for (; i < end; ++i) {
        if (!startsCharacter(static_cast<unsigned char>(utf8[i]))) {
            continue;
        }
        run = isSpaceAt(utf8, i) ? 0 : run + 1;
        const bool keep = run <= maxWord && kept < maxLength;
        if (keep != keeping) {
            if (keeping) {
                result +=
                    QString::fromUtf8(utf8.data() + keepFrom, static_cast<qsizetype>(i - keepFrom));
            } else {
                keepFrom = i;
            }
            keeping = keep;
        }
        if (keep) {
            ++kept;
        } else if (kept >= maxLength) {
            break;
        }
    }
    if (keeping) {
        result += QString::fromUtf8(utf8.data() + keepFrom, static_cast<qsizetype>(i - keepFrom));
    }
    return result;
}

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
    setCaptionText(caption.toStdString());
}

void CaptionLabel::setCaptionText(std::string_view utf8) {
    // At least one pixel a character, and "&&" draws one: in a box, a word of twice the box's
    // width in characters always overflows it and is cut at its edge.
    const int wrapWidth = autoSize_ ? maximumWidth() : width();
    const qsizetype maxWord =
        wrapWidth < QWIDGETSIZE_MAX ? 2 * std::max(wrapWidth, 1) : kMaxShownCharacters;
    caption_ = shownPart(utf8, maxWord, kMaxShownCharacters);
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
    const Mnemonics mnemonics = parseMnemonics(caption_);
    QString text = mnemonics.text;
    // Line breaks in the caption always start a new line.
    text.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    text.replace(u'\r', QChar::LineSeparator).replace(u'\n', QChar::LineSeparator);

    // An auto-sized label with a maximum width wraps there and grows downward, up to its
    // maximum height; without one it keeps to one line, however long.
    const bool wraps = !autoSize_ || maximumWidth() < QWIDGETSIZE_MAX;
    const qreal lineWidth = !autoSize_ ? width() : wraps ? maximumWidth() : kUnboundedWidth;
    const int lastBottom = autoSize_ ? maximumHeight() : height();
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(wraps ? QTextOption::WordWrap : QTextOption::NoWrap);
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
        line.setLineWidth(lineWidth);
        line.setPosition(QPointF(0, bottom));
        bottom += line.height();
        widest = std::max(widest, line.naturalTextWidth());
        if (bottom >= lastBottom) {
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

QString CaptionLabel::fontFamily() {
    static const QString family = [] {
        const QStringList vietnamese = QFontDatabase::families(QFontDatabase::Vietnamese);
        for (const char* preferred : {"Tahoma", "DejaVu Sans Condensed", "DejaVu Sans"}) {
            if (vietnamese.contains(QLatin1String(preferred))) {
                return QString::fromLatin1(preferred);
            }
        }
        for (const QString& candidate : vietnamese) {
            if (!QFontDatabase::isFixedPitch(candidate)) {
                return candidate;
            }
        }
        return QFont().family();
    }();
    return family;
}

void CaptionLabel::showEvent(QShowEvent* event) {
    ClickableWidget::showEvent(event);
    if (!familyChosen_) {
        // Relaid out through the FontChange event.
        familyChosen_ = true;
        QFont withFamily = font();
        withFamily.setFamily(fontFamily());
        setFont(withFamily);
    }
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
