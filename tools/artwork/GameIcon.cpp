#include "GameIcon.h"

#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRadialGradient>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace artwork {

QImage drawGameIcon(const CaptionFont& captionFont, int size) {
    const double s = size;
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);

    const double margin = size >= 48 ? std::round(s * 0.03) : 0.0;
    const QRectF tile(margin, margin, s - 2 * margin, s - 2 * margin);
    const double radius = s * 0.2;
    const double rim = std::max(1.0, std::round(s * 0.065));

    QLinearGradient gold(tile.topLeft(), tile.bottomRight());
    gold.setColorAt(0.0, QColor(255, 238, 168));
    gold.setColorAt(0.35, QColor(226, 176, 70));
    gold.setColorAt(0.6, QColor(246, 214, 122));
    gold.setColorAt(1.0, QColor(150, 98, 24));
    p.setBrush(gold);
    p.drawRoundedRect(tile, radius, radius);

    const QRectF face = tile.adjusted(rim, rim, -rim, -rim);
    const double faceRadius = std::max(0.0, radius - rim);
    QRadialGradient leather(face.left() + face.width() * 0.3, face.top() + face.height() * 0.25,
                            face.width() * 0.95);
    leather.setColorAt(0.0, QColor(156, 92, 44));
    leather.setColorAt(0.55, QColor(112, 60, 26));
    leather.setColorAt(1.0, QColor(66, 32, 12));
    p.setBrush(leather);
    p.drawRoundedRect(face, faceRadius, faceRadius);

    if (size >= 48) {
        // Stitching just inside the rim, as on the window frame.
        const double inset = s * 0.05;
        const QRectF seam = face.adjusted(inset, inset, -inset, -inset);
        const double width = std::max(1.0, s * 0.012);
        QPen thread(QColor(236, 208, 150, 210), width, Qt::CustomDashLine, Qt::FlatCap);
        thread.setDashPattern({s * 0.03 / width, s * 0.022 / width});
        p.setPen(thread);
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(seam, faceRadius * 0.7, faceRadius * 0.7);
        p.setPen(Qt::NoPen);

        // Soft sheen on the upper half.
        QLinearGradient sheen(face.topLeft(), QPointF(face.left(), face.center().y()));
        sheen.setColorAt(0.0, QColor(255, 255, 255, 46));
        sheen.setColorAt(1.0, QColor(255, 255, 255, 0));
        p.setBrush(sheen);
        p.drawRoundedRect(face.adjusted(0, 0, 0, -face.height() / 2), faceRadius, faceRadius);
    }

    // The question mark, scaled so its ink fills most of the tile.
    QPainterPath mark = captionFont.outline(QStringLiteral("?"), 200);
    const QRectF markBox = mark.boundingRect();
    const double markHeight = size <= 16 ? s * 0.75 : s * 0.64;
    const double scale = markHeight / markBox.height();
    QTransform placement;
    placement.translate(s / 2.0, s / 2.0);
    placement.scale(scale, scale);
    placement.translate(-markBox.center().x(), -markBox.center().y());
    mark = placement.map(mark);

    if (size >= 32) {
        p.setBrush(QColor(30, 12, 2, 150));
        p.drawPath(mark.translated(s * 0.022, s * 0.028));
    }
    p.setBrush(QColor(255, 253, 244));
    p.drawPath(mark);
    p.end();
    return image;
}

}  // namespace artwork
