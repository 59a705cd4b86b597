#include "QuestionPanel.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace artwork {

namespace {

constexpr int kPanelWidth = 371;
constexpr int kPanelHeight = 461;
constexpr int kPanelBandHeight = 45;
constexpr QRgb kPanelBandColour = 0xFFC0C0C0;
constexpr QRgb kPanelFieldColour = 0xFF80FFFF;
// The game prints the question number right after the caption, so the caption's ink has to
// stay inside this box.
constexpr QRect kPanelCaptionBox{10, 11, 91, 20};

// Smallest rectangle inside `area` holding every pixel whose colour differs from `background`;
// empty if there is none.
QRect inkBounds(const QImage& image, QRgb background, const QRect& area) {
    int left = area.right() + 1, right = area.left() - 1;
    int top = area.bottom() + 1, bottom = area.top() - 1;
    const QRect clipped = area.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) != (background & 0xFFFFFF)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < left) {
        return {};
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace

bool drawQuestionPanel(const CaptionFont& captionFont, QImage* out, QString* error) {
    QImage image(kPanelWidth, kPanelHeight, QImage::Format_RGB32);
    image.fill(kPanelFieldColour);
    {
        QPainter p(&image);
        // The band is one flat grey down to its last row; the cyan starts right below it.
        p.fillRect(0, 0, kPanelWidth, kPanelBandHeight, QColor::fromRgb(kPanelBandColour));
    }

    // Largest size whose outline fits the caption box with a pixel to spare for antialiasing
    // on every side.
    const QString caption = QStringLiteral("Câu số :");
    QPainterPath text;
    for (int size = 24; size >= 8; --size) {
        text = captionFont.outline(caption, size);
        const QRectF r = text.boundingRect();
        if (r.width() <= kPanelCaptionBox.width() - 3 &&
            r.height() <= kPanelCaptionBox.height() - 3) {
            break;
        }
    }
    // Left-aligned at the box, centred vertically on it, snapped to whole pixels so the
    // straight stems stay crisp.
    const QRectF r = text.boundingRect();
    const double dx = std::round(kPanelCaptionBox.left() + 2 - r.left());
    const double dy =
        std::round(kPanelCaptionBox.top() + kPanelCaptionBox.height() / 2.0 - r.center().y());
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawPath(text.translated(dx, dy));
    }

    // Over the whole band, every pixel that is not the band's grey is the caption's ink.
    const QRect ink =
        inkBounds(image, kPanelBandColour, QRect(0, 0, kPanelWidth, kPanelBandHeight));
    if (ink.isEmpty() || !kPanelCaptionBox.contains(ink)) {
        *error = QStringLiteral("panel caption ink (%1,%2)-(%3,%4) is outside its box")
                     .arg(ink.left())
                     .arg(ink.top())
                     .arg(ink.right())
                     .arg(ink.bottom());
        return false;
    }
    const QRect field(0, kPanelBandHeight, kPanelWidth, kPanelHeight - kPanelBandHeight);
    if (!inkBounds(image, kPanelFieldColour, field).isEmpty()) {
        *error = QStringLiteral("the panel's cyan field below row %1 is not plain")
                     .arg(kPanelBandHeight - 1);
        return false;
    }
    *out = image;
    return true;
}

}  // namespace artwork
