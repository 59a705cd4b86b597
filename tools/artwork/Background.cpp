#include "Background.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPen>
#include <QRadialGradient>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

namespace artwork {

namespace {

constexpr int W = kBackgroundWidth;
constexpr int H = kBackgroundHeight;

// Frame thickness on each side, from the picture edge to the board.
constexpr int kLeft = kBoardRect.left();              // 31
constexpr int kTop = kBoardRect.top();                // 22
constexpr int kRight = W - 1 - kBoardRect.right();    // 38
constexpr int kBottom = H - 1 - kBoardRect.bottom();  // 40

// The outermost ring is a beige mat; the leather starts inside it.
constexpr int kMat = 5;

// Fixed seed: the texture must come out identical on every run so the
// committed pictures only change when the drawing code changes.
constexpr std::uint32_t kSeed = 20240917u;

double clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}

double smoothstep(double e0, double e1, double x) {
    const double t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0 - 2.0 * t);
}

// Maps a raw generator output to [0, 1) without going through
// std::uniform_real_distribution, whose results differ between standard
// libraries; mt19937's raw output sequence is fixed by the C++ standard.
double unit(std::mt19937& rng) {
    return static_cast<double>(rng() >> 8) / 16777216.0;
}

QRgb rgb(double r, double g, double b) {
    auto c = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0))); };
    return qRgb(c(r), c(g), c(b));
}

// Smooth lattice noise for the large, soft blotches real hide has.
class ValueNoise {
public:
    ValueNoise(std::mt19937& rng, int cellsX, int cellsY)
        : width_(cellsX + 2), height_(cellsY + 2) {
        values_.resize(static_cast<std::size_t>(width_ * height_));
        for (double& v : values_) {
            v = unit(rng);
        }
    }

    // x, y in lattice units.
    double at(double x, double y) const {
        const int ix = static_cast<int>(std::floor(x));
        const int iy = static_cast<int>(std::floor(y));
        const double fx = smoothstep(0, 1, x - ix);
        const double fy = smoothstep(0, 1, y - iy);
        const double a = value(ix, iy), b = value(ix + 1, iy);
        const double c = value(ix, iy + 1), d = value(ix + 1, iy + 1);
        return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
    }

private:
    double value(int x, int y) const {
        x = std::clamp(x, 0, width_ - 1);
        y = std::clamp(y, 0, height_ - 1);
        return values_[static_cast<std::size_t>(y * width_ + x)];
    }
    int width_, height_;
    std::vector<double> values_;
};

// Cellular (Worley) noise: the distances to the nearest and second nearest
// scattered point give leather's pebbled grain, with creases along the
// borders between cells.
class PebbleGrain {
public:
    PebbleGrain(std::mt19937& rng, double cell) : cell_(cell) {
        cols_ = static_cast<int>(W / cell) + 3;
        rows_ = static_cast<int>(H / cell) + 3;
        points_.resize(static_cast<std::size_t>(cols_ * rows_));
        for (int j = 0; j < rows_; ++j) {
            for (int i = 0; i < cols_; ++i) {
                const double px = (i + 0.1 + 0.8 * unit(rng)) * cell;
                const double py = (j + 0.1 + 0.8 * unit(rng)) * cell;
                points_[static_cast<std::size_t>(j * cols_ + i)] = {px, py};
            }
        }
    }

    // Returns {F1, F2} in pixels.
    std::array<double, 2> at(double x, double y) const {
        const int ci = static_cast<int>(x / cell_);
        const int cj = static_cast<int>(y / cell_);
        double f1 = 1e9, f2 = 1e9;
        for (int j = cj - 1; j <= cj + 1; ++j) {
            for (int i = ci - 1; i <= ci + 1; ++i) {
                if (i < 0 || j < 0 || i >= cols_ || j >= rows_) {
                    continue;
                }
                const auto& p = points_[static_cast<std::size_t>(j * cols_ + i)];
                const double d = std::hypot(p[0] - x, p[1] - y);
                if (d < f1) {
                    f2 = f1;
                    f1 = d;
                } else if (d < f2) {
                    f2 = d;
                }
            }
        }
        return {f1, f2};
    }

private:
    double cell_;
    int cols_ = 0, rows_ = 0;
    std::vector<std::array<double, 2>> points_;
};

// Which frame side a pixel belongs to. The frame is mitred: each pixel goes
// to the side on which it lies relatively closest to the picture edge, so
// the four strips meet along the diagonals like a real picture frame.
struct FrameSpot {
    int depth;           // pixels from the picture edge on that side
    int thickness;       // that side's frame thickness
    double lightFacing;  // how much that side's outer slope faces the light
};

FrameSpot frameSpot(int x, int y) {
    // Light comes from the upper left: top strips catch most of it.
    const std::array<FrameSpot, 4> sides = {{
        {x, kLeft, 0.6},
        {y, kTop, 0.8},
        {W - 1 - x, kRight, -0.6},
        {H - 1 - y, kBottom, -0.8},
    }};
    const FrameSpot* best = &sides[0];
    for (const FrameSpot& s : sides) {
        if (static_cast<double>(s.depth) / s.thickness <
            static_cast<double>(best->depth) / best->thickness)
            best = &s;
    }
    return *best;
}

QRgb matColour(int depth, double lightFacing, double noise) {
    // A narrow raised beige mat: dark rim at the edge, a bright ridge,
    // then a soft fall into the leather.
    static constexpr std::array<double, kMat> profile = {0.66, 1.05, 1.0, 0.97, 0.86};
    const double k = profile[static_cast<std::size_t>(depth)] * (1.0 + 0.03 * lightFacing) * noise;
    return rgb(226 * k, 210 * k, 168 * k);
}

QRgb leatherColour(int x, int y, const FrameSpot& spot, const PebbleGrain& grain,
                   const ValueNoise& blotches, double fleck) {
    // Position across the leather strip: 0 at the mat, 1 at the gold lip.
    const int leatherWidth = spot.thickness - kMat - 3;
    const double t = clamp01((spot.depth - kMat + 0.5) / leatherWidth);

    const auto f = grain.at(x + 0.5, y + 0.5);
    const double crease = smoothstep(0.0, 1.1, f[1] - f[0]);
    const double dome = 1.0 - clamp01(f[0] / 3.0);
    const double pebble = 0.86 + 0.09 * crease + 0.06 * dome;

    double soft = 0;
    soft += 0.60 * blotches.at(x / 38.0, y / 38.0);
    soft += 0.40 * blotches.at(x / 11.0 + 57.0, y / 11.0 + 23.0);
    const double blotch = 0.90 + 0.20 * soft;

    // The strip is padded: its outer half slopes toward the light on the
    // top and left sides and away from it on the bottom and right.
    const double slope = std::cos(std::numbers::pi * t);
    const double bulge = std::sin(std::numbers::pi * t);
    double light = 0.86 + 0.24 * slope * spot.lightFacing + 0.10 * bulge;
    if (spot.depth == kMat) {
        light *= 0.55;  // shadow line where the leather tucks under the mat
    }

    const double k = pebble * blotch * light * fleck;
    return rgb(118 * k, 66 * k, 32 * k);
}

QRgb lipColour(int fromBoard, double lightFacing) {
    // fromBoard: 0 = the pixel touching the board, 1..2 = gold piping.
    if (fromBoard == 0) {
        return qRgb(46, 26, 10);
    }
    const double k = 1.0 + 0.12 * lightFacing;
    if (fromBoard == 1) {
        return rgb(168 * k, 122 * k, 44 * k);
    }
    return rgb(242 * k, 208 * k, 118 * k);
}

void paintFrameTexture(QImage& image) {
    std::mt19937 rng(kSeed);
    const PebbleGrain grain(rng, 3.6);
    const ValueNoise blotches(rng, W / 10 + 110, H / 10 + 70);

    for (int y = 0; y < H; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < W; ++x) {
            // Drawn for every pixel so the random sequence does not depend
            // on which pixels belong to the frame.
            const double fleck = 0.96 + 0.08 * unit(rng);
            if (kBoardRect.contains(x, y)) {
                line[x] = kBoardColour;
                continue;
            }
            const FrameSpot spot = frameSpot(x, y);
            const int fromBoard = spot.thickness - 1 - spot.depth;
            if (spot.depth < kMat) {
                line[x] = matColour(spot.depth, spot.lightFacing, 0.99 + 0.02 * fleck);
            } else if (fromBoard <= 2) {
                line[x] = lipColour(fromBoard, spot.lightFacing);
            } else {
                line[x] = leatherColour(x, y, spot, grain, blotches, fleck);
            }
        }
    }
}

// A saddle stitch running round the middle of the leather strips.
void paintStitching(QPainter& p) {
    auto middle = [](int thickness) { return kMat + (thickness - kMat - 3) / 2.0; };
    const QRectF seam(QPointF(middle(kLeft), middle(kTop)),
                      QPointF(W - middle(kRight), H - middle(kBottom)));

    const QList<qreal> dashes = {3.2, 2.2};
    QPen hole(QColor(24, 12, 4, 170), 1.9, Qt::CustomDashLine, Qt::FlatCap);
    hole.setDashPattern(dashes);
    QPen thread(QColor(232, 206, 146), 1.5, Qt::CustomDashLine, Qt::FlatCap);
    thread.setDashPattern({3.2 * 1.9 / 1.5, 2.2 * 1.9 / 1.5});

    p.setBrush(Qt::NoBrush);
    p.setPen(hole);
    p.drawRect(seam.translated(0.7, 0.8));
    p.setPen(thread);
    p.drawRect(seam);
}

// One arm of a gold corner piece, in arm coordinates: s runs from the
// corner along the strip, v across it from the picture edge; `w` is the
// arm's width at the corner.
QPainterPath cornerArm(double length, double w) {
    QPainterPath arm;
    arm.moveTo(0, 0);
    arm.lineTo(length, 0);
    arm.lineTo(length, 0.62 * w);
    arm.quadTo(0.42 * length, 0.62 * w, 0, w);
    arm.closeSubpath();

    // A round boss at the tip, finished by a short leaf-shaped point.
    QPainterPath tip;
    const double r = 0.33 * w;
    const QPointF c(length + 0.18 * w, 0.35 * w);
    tip.addEllipse(c, r, r);
    QPainterPath leaf;
    leaf.moveTo(c.x() + 0.6 * r, c.y() - 0.55 * r);
    leaf.quadTo(c.x() + 1.6 * r, c.y() - 0.3 * r, c.x() + 2.5 * r, c.y());
    leaf.quadTo(c.x() + 1.6 * r, c.y() + 0.3 * r, c.x() + 0.6 * r, c.y() + 0.55 * r);
    leaf.closeSubpath();
    return arm.united(tip).united(leaf);
}

QPainterPath swapAxes(const QPainterPath& path) {
    return QTransform(0, 1, 1, 0, 0, 0).map(path);
}

QPainterPath insetPath(const QPainterPath& path, double by) {
    QPainterPathStroker stroker;
    stroker.setWidth(2 * by);
    stroker.setJoinStyle(Qt::RoundJoin);
    return path.subtracted(stroker.createStroke(path)).simplified();
}

void paintRivet(QPainter& p, QPointF c, double r) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 22, 6, 120));
    p.drawEllipse(c + QPointF(0.6, 0.8), r + 0.6, r + 0.6);
    QRadialGradient g(c - QPointF(0.35 * r, 0.4 * r), 1.5 * r);
    g.setColorAt(0.0, QColor(255, 252, 226));
    g.setColorAt(0.3, QColor(236, 196, 96));
    g.setColorAt(0.75, QColor(150, 104, 30));
    g.setColorAt(1.0, QColor(92, 60, 14));
    p.setBrush(g);
    p.setPen(QPen(QColor(70, 44, 8), 0.7));
    p.drawEllipse(c, r, r);
}

// Gold corner piece. `a` and `b` are the frame thicknesses of the vertical
// and horizontal strips meeting at this corner; `toGlobal` places the
// top-left-oriented drawing at the right corner.
void paintCorner(QPainter& p, int a, int b, const QTransform& toGlobal) {
    constexpr double edge = 1.0;     // keep one pixel of mat showing outside
    const double wv = a - 3 - edge;  // stop short of the gold piping
    const double wh = b - 3 - edge;
    const double lengthH = 34.0 + 1.9 * wh;
    const double lengthV = 26.0 + 1.5 * wv;

    QPainterPath local = cornerArm(lengthH, wh).united(swapAxes(cornerArm(lengthV, wv)));
    local.translate(edge, edge);
    const QPainterPath piece = toGlobal.map(local).simplified();
    const QRectF box = piece.boundingRect();

    // Soft drop shadow on the leather, light from the upper left.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 8, 0, 70));
    p.drawPath(piece.translated(2.0, 2.2));
    p.setBrush(QColor(20, 8, 0, 90));
    p.drawPath(piece.translated(1.0, 1.1));

    // Dark rim, a bright bevel on the lit edges, a dim one on the others,
    // and a banded metallic face.
    p.setBrush(QColor(92, 60, 12));
    p.drawPath(piece);
    const QPainterPath inner = insetPath(piece, 0.9);
    p.setBrush(QColor(255, 244, 190));
    p.drawPath(inner);
    p.setBrush(QColor(150, 100, 26));
    p.drawPath(inner.subtracted(inner.translated(-1.3, -1.3)));

    QLinearGradient metal(box.topLeft(), box.bottomRight());
    metal.setColorAt(0.00, QColor(255, 236, 160));
    metal.setColorAt(0.22, QColor(226, 180, 74));
    metal.setColorAt(0.45, QColor(250, 222, 132));
    metal.setColorAt(0.70, QColor(196, 146, 50));
    metal.setColorAt(1.00, QColor(230, 186, 90));
    p.setBrush(metal);
    p.drawPath(inner.intersected(inner.translated(1.3, 1.3)));

    // Engraved line following the outline, a few pixels in.
    const QPainterPath engraving = insetPath(piece, 3.6);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 246, 200, 200), 0.8));
    p.drawPath(engraving.translated(0.6, 0.6));
    p.setPen(QPen(QColor(120, 80, 18, 220), 0.8));
    p.drawPath(engraving);

    // Rivets: one at the corner and one on each arm.
    const double rc = std::min(wv, wh) * 0.24;
    paintRivet(p, toGlobal.map(QPointF(edge + wv * 0.48, edge + wh * 0.48)), rc);
    paintRivet(p, toGlobal.map(QPointF(edge + lengthH * 0.5, edge + wh * 0.38)), rc * 0.7);
    paintRivet(p, toGlobal.map(QPointF(edge + wv * 0.38, edge + lengthV * 0.5)), rc * 0.7);
    paintRivet(p, toGlobal.map(QPointF(edge + lengthH + 0.18 * wh, edge + 0.35 * wh)), rc * 0.55);
    paintRivet(p, toGlobal.map(QPointF(edge + 0.35 * wv, edge + lengthV + 0.18 * wv)), rc * 0.55);
}

void paintCorners(QPainter& p) {
    paintCorner(p, kLeft, kTop, QTransform());
    paintCorner(p, kRight, kTop, QTransform(-1, 0, 0, 1, W, 0));
    paintCorner(p, kLeft, kBottom, QTransform(1, 0, 0, -1, 0, H));
    paintCorner(p, kRight, kBottom, QTransform(-1, 0, 0, -1, W, H));
}

// ---------------------------------------------------------------------------
// The grinning face. It sits left of centre so that on the menu screen it
// balances the two buttons in the top right corner, and its eyes glance
// towards them.

constexpr double kFaceX = 430.0;
constexpr double kFaceY = 296.0;
constexpr double kFaceR = 232.0;

QPointF at(double x, double y) {
    return {kFaceX + x * kFaceR, kFaceY + y * kFaceR};
}

// A brush-like stroke: thick in the middle, tapering to round ends.
QPainterPath taperedStroke(QPointF from, QPointF control, QPointF to, double width) {
    const QPointF d = to - from;
    const double len = std::hypot(d.x(), d.y());
    const QPointF n(-d.y() / len, d.x() / len);
    const QPointF off = n * width;
    QPainterPath path;
    path.moveTo(from);
    path.quadTo(control + off, to);
    path.quadTo(control - off, from);
    path.closeSubpath();
    QPainterPathStroker stroker;
    stroker.setWidth(width * 0.35);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return path.united(stroker.createStroke(path)).simplified();
}

QPainterPath mouthOutline() {
    QPainterPath m;
    m.moveTo(at(-0.62, 0.06));
    m.cubicTo(at(-0.30, 0.22), at(0.30, 0.22), at(0.62, 0.06));
    m.cubicTo(at(0.52, 0.62), at(0.22, 0.74), at(0.0, 0.74));
    m.cubicTo(at(-0.22, 0.74), at(-0.52, 0.62), at(-0.62, 0.06));
    m.closeSubpath();
    return m;
}

void paintFace(QPainter& p) {
    const double R = kFaceR;
    const QColor ink(0, 0, 0);
    const double line = 0.042 * R;

    // Head.
    p.setPen(QPen(ink, line));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(kFaceX, kFaceY), R, R);

    // Comic-style hatching along the shaded lower right rim.
    {
        QPainterPath head;
        head.addEllipse(QPointF(kFaceX, kFaceY), R - line * 0.5, R - line * 0.5);
        QPainterPath lit;
        lit.addEllipse(at(-0.10, -0.10), R * 1.0, R * 1.0);
        p.save();
        p.setClipPath(head.subtracted(lit));
        p.setPen(QPen(ink, 0.011 * R, Qt::SolidLine, Qt::RoundCap));
        for (double s = -2.0; s <= 2.0; s += 0.055) {
            p.drawLine(at(s - 1.2, 1.2), at(s + 1.2, -1.2));
        }
        p.restore();
    }

    // A single curl of hair on the crown.
    {
        QPainterPath curl;
        curl.moveTo(at(-0.06, -0.985));
        curl.cubicTo(at(-0.10, -1.12), at(0.11, -1.15), at(0.11, -1.06));
        curl.cubicTo(at(0.11, -1.00), at(0.02, -1.00), at(0.035, -1.055));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(ink, line * 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(curl);
    }

    // Eyebrows, raised in delight.
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(taperedStroke(at(-0.50, -0.50), at(-0.32, -0.70), at(-0.14, -0.56), 0.07 * R));
    p.drawPath(taperedStroke(at(0.14, -0.58), at(0.32, -0.73), at(0.50, -0.53), 0.07 * R));

    // Eyes: white ovals with big pupils looking up and to the right.
    for (const double side : {-1.0, 1.0}) {
        const QPointF centre = at(side * 0.31, -0.27);
        p.setPen(QPen(ink, line * 0.8));
        p.setBrush(Qt::white);
        p.drawEllipse(centre, 0.135 * R, 0.19 * R);
        const QPointF pupil = centre + QPointF(0.045 * R, -0.045 * R);
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawEllipse(pupil, 0.085 * R, 0.11 * R);
        p.setBrush(Qt::white);
        p.drawEllipse(pupil + QPointF(-0.03 * R, -0.045 * R), 0.03 * R, 0.034 * R);
        p.drawEllipse(pupil + QPointF(0.035 * R, 0.04 * R), 0.012 * R, 0.012 * R);
    }

    // Nose.
    {
        QPainterPath nose;
        nose.moveTo(at(0.02, -0.10));
        nose.cubicTo(at(-0.06, 0.00), at(0.02, 0.06), at(0.10, 0.02));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(ink, line * 0.7, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(nose);
    }

    // Mouth: a wide grin showing both rows of teeth.
    const QPainterPath mouth = mouthOutline();
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(mouth);
    p.save();
    p.setClipPath(mouth);
    {
        // Upper teeth hang from the top lip.
        QPainterPath upper;
        upper.moveTo(at(-0.70, 0.00));
        upper.cubicTo(at(-0.30, 0.16), at(0.30, 0.16), at(0.70, 0.00));
        upper.lineTo(at(0.70, 0.30));
        upper.cubicTo(at(0.30, 0.42), at(-0.30, 0.42), at(-0.70, 0.30));
        upper.closeSubpath();
        // Lower teeth stand on the bottom lip.
        QPainterPath lower;
        lower.moveTo(at(-0.70, 0.90));
        lower.lineTo(at(-0.70, 0.50));
        lower.cubicTo(at(-0.30, 0.60), at(0.30, 0.60), at(0.70, 0.50));
        lower.lineTo(at(0.70, 0.90));
        lower.closeSubpath();
        // The tongue peeks out from behind the lower teeth, hatched like
        // the shaded side of the head so it reads as a darker surface.
        QPainterPath tongue;
        tongue.addEllipse(at(0.08, 0.57), 0.26 * R, 0.14 * R);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPath(tongue);
        p.save();
        p.setClipPath(tongue, Qt::IntersectClip);
        p.setPen(QPen(ink, 0.011 * R, Qt::SolidLine, Qt::RoundCap));
        for (double s = -0.4; s <= 0.6; s += 0.045) {
            p.drawLine(at(s, 0.70), at(s + 0.25, 0.42));
        }
        p.restore();
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(ink, line * 0.6));
        p.drawPath(tongue);

        p.setBrush(Qt::white);
        p.setPen(QPen(ink, line * 0.55));
        p.drawPath(upper);
        p.drawPath(lower);

        // Gaps between the teeth, fanning slightly with the curve.
        p.setPen(QPen(ink, line * 0.55, Qt::SolidLine, Qt::RoundCap));
        for (double s : {-0.44, -0.27, -0.09, 0.09, 0.27, 0.44}) {
            p.drawLine(at(s, 0.10), at(s * 1.04, 0.40));
        }
        for (double s : {-0.36, -0.18, 0.0, 0.18, 0.36}) {
            p.drawLine(at(s * 1.02, 0.58), at(s * 0.9, 0.80));
        }
    }
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink, line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(mouth);

    // Dimples at the corners of the grin.
    p.setPen(QPen(ink, line * 0.75, Qt::SolidLine, Qt::RoundCap));
    for (const double side : {-1.0, 1.0}) {
        QPainterPath dimple;
        dimple.moveTo(at(side * 0.60, -0.03));
        dimple.quadTo(at(side * 0.71, 0.06), at(side * 0.64, 0.16));
        p.drawPath(dimple);
    }

    // Rosy cheeks, comic style: three short strokes on each side.
    p.setPen(QPen(ink, line * 0.5, Qt::SolidLine, Qt::RoundCap));
    for (const double side : {-1.0, 1.0}) {
        for (int i = 0; i < 3; ++i) {
            const double x = side * (0.47 + 0.06 * i) - 0.02;
            p.drawLine(at(x + 0.03, -0.16), at(x - 0.01, -0.08));
        }
    }
}

}  // namespace

QImage drawBackground() {
    QImage image(W, H, QImage::Format_RGB32);
    paintFrameTexture(image);

    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // Frame decorations must never touch the board.
    p.save();
    QRegion frameOnly(0, 0, W, H);
    frameOnly -= QRegion(kBoardRect);
    p.setClipRegion(frameOnly);
    paintStitching(p);
    paintCorners(p);
    p.restore();

    paintFace(p);
    p.end();
    return image;
}

bool checkBoardEdge(const QImage& background, QString* error) {
    const QRect b = kBoardRect;
    for (int x = b.left(); x <= b.right(); ++x) {
        for (int y : {b.top(), b.top() + 1, b.bottom() - 1, b.bottom()}) {
            if (background.pixel(x, y) != kBoardColour) {
                *error = QStringLiteral("background board is not plain at (%1,%2)").arg(x).arg(y);
                return false;
            }
        }
    }
    for (int y = b.top(); y <= b.bottom(); ++y) {
        for (int x : {b.left(), b.left() + 1, b.right() - 1, b.right()}) {
            if (background.pixel(x, y) != kBoardColour) {
                *error = QStringLiteral("background board is not plain at (%1,%2)").arg(x).arg(y);
                return false;
            }
        }
    }
    return true;
}

}  // namespace artwork
