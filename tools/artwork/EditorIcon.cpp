#include "EditorIcon.h"

#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace artwork {

namespace {

constexpr QRgb kInk = qRgb(66, 32, 12);       // the darkest leather: outlines
constexpr QRgb kLeather = qRgb(112, 60, 26);  // the tile's leather
constexpr QRgb kLeatherLight = qRgb(156, 92, 44);
constexpr QRgb kPaper = qRgb(255, 253, 244);  // the question mark's cream
constexpr QRgb kPaperShade = qRgb(232, 226, 200);
constexpr QRgb kRule = qRgb(150, 118, 84);        // written lines
constexpr QRgb kGoldLight = qRgb(255, 238, 168);  // the game icon's gold rim
constexpr QRgb kGold = qRgb(226, 176, 70);
constexpr QRgb kGoldDark = qRgb(150, 98, 24);
constexpr QRgb kWood = qRgb(242, 216, 164);
constexpr QRgb kSteel = qRgb(196, 198, 200);

// Snaps a coordinate so that a line `width` pixels wide drawn on it covers whole pixels.
double snap(double v, double width) {
    const double offset = static_cast<int>(std::lround(width)) % 2 == 1 ? 0.5 : 0.0;
    return std::round(v - offset) + offset;
}

// The sheet with its top right corner folded down.
void paintSheet(QPainter& p, const CaptionFont& captionFont, double s, double line) {
    const double left = snap(s * 0.10, line);
    const double top = snap(s * 0.05, line);
    const double right = snap(s * 0.74, line);
    const double bottom = snap(s * 0.95, line);
    const double fold = std::round(s * 0.17);

    QPainterPath sheet;
    sheet.moveTo(left, top);
    sheet.lineTo(right - fold, top);
    sheet.lineTo(right, top + fold);
    sheet.lineTo(right, bottom);
    sheet.lineTo(left, bottom);
    sheet.closeSubpath();

    QLinearGradient paper(QPointF(left, top), QPointF(right, bottom));
    paper.setColorAt(0.0, QColor::fromRgb(kPaper));
    paper.setColorAt(1.0, QColor::fromRgb(kPaperShade));
    p.setPen(QPen(QColor::fromRgb(kInk), line, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(paper);
    p.drawPath(sheet);

    // A leather band across the top, like the title of a question, with the game's white
    // question mark on it where there is room for one.
    const double bandTop = top + line / 2;
    const double bandBottom = std::round(top + s * 0.24);
    QPainterPath band;
    band.addRect(QRectF(QPointF(left + line / 2, bandTop), QPointF(right - line / 2, bandBottom)));
    QLinearGradient leather(QPointF(left, bandTop), QPointF(left, bandBottom));
    leather.setColorAt(0.0, QColor::fromRgb(kLeatherLight));
    leather.setColorAt(1.0, QColor::fromRgb(kLeather));
    p.setPen(Qt::NoPen);
    p.setBrush(leather);
    p.drawPath(band.intersected(sheet));
    if (s >= 32) {
        QPainterPath mark = captionFont.outline(QStringLiteral("?"), 200);
        const QRectF markBox = mark.boundingRect();
        const double scale = (bandBottom - bandTop) * 0.72 / markBox.height();
        QTransform placement;
        placement.translate(left + s * 0.13, (bandTop + bandBottom) / 2.0);
        placement.scale(scale, scale);
        placement.translate(-markBox.center().x(), -markBox.center().y());
        p.setBrush(QColor::fromRgb(kPaper));
        p.drawPath(placement.map(mark));
    }

    // The folded corner, its back showing.
    QPainterPath dogEar;
    dogEar.moveTo(right - fold, top);
    dogEar.lineTo(right - fold, top + fold);
    dogEar.lineTo(right, top + fold);
    dogEar.closeSubpath();
    p.setPen(QPen(QColor::fromRgb(kInk), line, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(QColor::fromRgb(kPaperShade));
    p.drawPath(dogEar);

    // Four answers, each a round mark and a written line; the second is chosen as the right
    // answer, as the editor's radio buttons choose it.
    const int answers = s >= 32 ? 4 : 3;
    const double first = bandBottom + s * (s >= 32 ? 0.12 : 0.15);
    const double step = s * (s >= 32 ? 0.15 : 0.19);
    const double rule = std::max(1.0, std::round(s * 0.035));
    for (int i = 0; i < answers; ++i) {
        const double y = snap(first + i * step, rule);
        double lineStart = left + s * 0.08;
        if (s >= 32) {
            const double r = s * 0.035;
            const QPointF centre(left + s * 0.10, y);
            p.setPen(QPen(QColor::fromRgb(kInk), std::max(1.0, s * 0.012)));
            p.setBrush(i == 1 ? QColor::fromRgb(kGold) : QColor::fromRgb(kPaper));
            p.drawEllipse(centre, r, r);
            lineStart = left + s * 0.18;
        }
        const double lineEnd = right - s * (i % 2 == 0 ? 0.08 : 0.16);
        p.setPen(QPen(QColor::fromRgb(kRule), rule, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(lineStart, y), QPointF(lineEnd, y));
    }
}

// A gold pencil lying at 45 degrees over the sheet's lower right, its point on the last line.
void paintPencil(QPainter& p, double s, double line) {
    const double length = s * 0.66;
    // Thicker at the small sizes, where a thin pencil would blur into the sheet.
    const double width = s * (s >= 32 ? 0.18 : 0.26);
    const double half = width / 2;
    const double cone = length * 0.24;  // sharpened wood
    const double lead = cone * 0.38;    // graphite at the point
    const double ferrule = length * 0.80;
    const double eraser = length * 0.88;

    // Pencil coordinates: x from the point (0) to the eraser's end, y across the pencil.
    QTransform toIcon;
    toIcon.translate(s * 0.40, s * 0.86);
    toIcon.rotate(-45);

    QPainterPath outline;
    outline.moveTo(0, 0);
    outline.lineTo(cone, -half);
    outline.lineTo(length - half * 0.5, -half);
    outline.quadTo(length, -half, length, 0);
    outline.quadTo(length, half, length - half * 0.5, half);
    outline.lineTo(cone, half);
    outline.closeSubpath();
    const QPainterPath pencil = toIcon.map(outline);

    if (s >= 32) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 12, 2, 90));
        p.drawPath(pencil.translated(s * 0.025, s * 0.03));
    }

    auto part = [&](double from, double to) {
        QPainterPath band;
        band.addRect(QRectF(QPointF(from, -width), QPointF(to, width)));
        return toIcon.map(band.intersected(outline));
    };
    p.setPen(Qt::NoPen);

    // The body: gold, lit along its upper facet.
    QLinearGradient gold(toIcon.map(QPointF(0, -half)), toIcon.map(QPointF(0, half)));
    gold.setColorAt(0.0, QColor::fromRgb(kGoldLight));
    gold.setColorAt(0.45, QColor::fromRgb(kGold));
    gold.setColorAt(1.0, QColor::fromRgb(kGoldDark));
    p.setBrush(gold);
    p.drawPath(part(cone, ferrule));
    if (s >= 48) {
        p.setPen(QPen(QColor::fromRgb(kGoldDark), std::max(1.0, s * 0.008)));
        p.drawLine(toIcon.map(QPointF(cone + half * 0.3, half * 0.3)),
                   toIcon.map(QPointF(ferrule, half * 0.3)));
        p.setPen(Qt::NoPen);
    }

    p.setBrush(QColor::fromRgb(kWood));
    p.drawPath(part(0, cone));
    p.setBrush(QColor::fromRgb(kInk));
    p.drawPath(part(0, lead));

    QLinearGradient steel(toIcon.map(QPointF(0, -half)), toIcon.map(QPointF(0, half)));
    steel.setColorAt(0.0, QColor(240, 240, 240));
    steel.setColorAt(1.0, QColor::fromRgb(kSteel).darker(130));
    p.setBrush(steel);
    p.drawPath(part(ferrule, eraser));
    p.setBrush(QColor::fromRgb(kLeatherLight));
    p.drawPath(part(eraser, length));

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor::fromRgb(kInk), line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(pencil);
}

}  // namespace

QImage drawEditorIcon(const CaptionFont& captionFont, int size) {
    const double s = size;
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double line = std::max(1.0, std::round(s * 0.03));
    paintSheet(p, captionFont, s, line);
    paintPencil(p, s, line);
    p.end();
    return image;
}

}  // namespace artwork
