#include "Button.h"

#include <QColor>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "Background.h"

namespace artwork {

namespace {

constexpr int kButtonWidth = 194;
constexpr int kButtonHeight = 65;
constexpr int kButtonBorder = 2;
constexpr int kButtonTextSize = 22;

}  // namespace

QImage drawButton(const CaptionFont& captionFont, const QString& caption) {
    QImage image(kButtonWidth, kButtonHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.fillRect(QRect(kButtonBorder, kButtonBorder, kButtonWidth - 2 * kButtonBorder,
                     kButtonHeight - 2 * kButtonBorder),
               QColor::fromRgb(kBoardColour));

    const QPainterPath text = captionFont.outline(caption, kButtonTextSize);
    // Centre horizontally on the ink, vertically on the capital letters so that all three
    // buttons share one baseline whatever their accents.
    const double capHeight = QFontMetricsF(captionFont.font(kButtonTextSize)).capHeight();
    const double dx =
        std::round((kButtonWidth - text.boundingRect().width()) / 2.0 - text.boundingRect().left());
    const double dy = std::round((kButtonHeight + capHeight) / 2.0);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPath(text.translated(dx, dy));
    return image;
}

}  // namespace artwork
