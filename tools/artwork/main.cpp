// tracnghiem-artwork: draws every picture the quiz game ships with.
//
//   tracnghiem-artwork OUTPUT_DIR
//
// writes the window background, the question panel, the three buttons and
// the program icon (as .ico and as PNGs for the Linux icon theme) into
// OUTPUT_DIR, then reads the files back to check their layout. Everything is
// drawn from code with a fixed random seed, so re-running the tool gives
// byte-identical files.

#include "background.h"
#include "fileformats.h"
#include "textutil.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

using namespace artwork;

// ---------------------------------------------------------------------------
// Question panel: grey title band with "Câu số :" over a cyan text area.

constexpr int kPanelWidth = 371;
constexpr int kPanelHeight = 461;
constexpr int kPanelBandHeight = 45;
constexpr QRgb kPanelBandColour = 0xFFC0C0C0;
constexpr QRgb kPanelSeparator = 0xFF8C8C8C;
constexpr QRgb kPanelFieldColour = 0xFF80FFFF;
// The game prints the question number right after the caption, so the
// caption's ink has to stay inside this box.
constexpr QRect kPanelCaptionBox{10, 11, 91, 20};

bool drawQuestionPanel(QImage *out, QString *error)
{
    QImage image(kPanelWidth, kPanelHeight, QImage::Format_RGB32);
    image.fill(kPanelFieldColour);
    {
        QPainter p(&image);
        p.fillRect(0, 0, kPanelWidth, kPanelBandHeight, QColor::fromRgb(kPanelBandColour));
        p.fillRect(0, kPanelBandHeight - 1, kPanelWidth, 1, QColor::fromRgb(kPanelSeparator));
    }

    // Largest size whose outline fits the caption box with a pixel to spare
    // for antialiasing on every side.
    const QString caption = QStringLiteral("Câu số :");
    QPainterPath text;
    for (int size = 24; size >= 8; --size) {
        text = textOutline(caption, captionFont(size));
        const QRectF r = text.boundingRect();
        if (r.width() <= kPanelCaptionBox.width() - 3 && r.height() <= kPanelCaptionBox.height() - 3)
            break;
    }
    // Left-aligned at the box, centred vertically on it, snapped to whole
    // pixels so the straight stems stay crisp.
    const QRectF r = text.boundingRect();
    const double dx = std::round(kPanelCaptionBox.left() + 2 - r.left());
    const double dy = std::round(kPanelCaptionBox.top() + kPanelCaptionBox.height() / 2.0 - r.center().y());
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawPath(text.translated(dx, dy));
    }

    const QRect ink = inkBounds(image, kPanelBandColour, QRect(0, 0, kPanelWidth, kPanelBandHeight - 1));
    if (ink.isEmpty() || !kPanelCaptionBox.contains(ink)) {
        *error = QStringLiteral("panel caption ink (%1,%2)-(%3,%4) is outside its box")
                     .arg(ink.left())
                     .arg(ink.top())
                     .arg(ink.right())
                     .arg(ink.bottom());
        return false;
    }
    *out = image;
    return true;
}

// ---------------------------------------------------------------------------
// Buttons: pale olive boxes with a black border and a centred caption.

constexpr int kButtonWidth = 194;
constexpr int kButtonHeight = 65;
constexpr int kButtonBorder = 2;
constexpr int kButtonTextSize = 22;

QImage drawButton(const QString &caption)
{
    QImage image(kButtonWidth, kButtonHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.fillRect(QRect(kButtonBorder, kButtonBorder, kButtonWidth - 2 * kButtonBorder,
                     kButtonHeight - 2 * kButtonBorder),
               QColor::fromRgb(kBoardColour));

    const QFont font = captionFont(kButtonTextSize);
    const QPainterPath text = textOutline(caption, font);
    // Centre horizontally on the ink, vertically on the capital letters so
    // that all three buttons share one baseline whatever their accents.
    const double capHeight = QFontMetricsF(font).capHeight();
    const double dx = std::round((kButtonWidth - text.boundingRect().width()) / 2.0 - text.boundingRect().left());
    const double dy = std::round((kButtonHeight + capHeight) / 2.0);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPath(text.translated(dx, dy));
    return image;
}

// ---------------------------------------------------------------------------
// Program icon: a brown leather tile with a gold rim and a bold white
// question mark, matching the frame of the game window. Each size is drawn
// on its own grid rather than scaled down, so the small ones stay sharp.

QImage drawIcon(int size)
{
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
    QRadialGradient leather(face.left() + face.width() * 0.3, face.top() + face.height() * 0.25, face.width() * 0.95);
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
    QPainterPath mark = textOutline(QStringLiteral("?"), captionFont(200));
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

// ---------------------------------------------------------------------------
// Read-back checks, so a broken writer or a drifting drawing is caught here
// rather than in the game.

quint32 readU32(const QByteArray &b, int at)
{
    return static_cast<quint8>(b[at]) | (static_cast<quint8>(b[at + 1]) << 8) |
           (static_cast<quint8>(b[at + 2]) << 16) | (static_cast<quint32>(static_cast<quint8>(b[at + 3])) << 24);
}

quint16 readU16(const QByteArray &b, int at)
{
    return static_cast<quint16>(static_cast<quint8>(b[at]) | (static_cast<quint8>(b[at + 1]) << 8));
}

bool checkBmp(const QString &path, QSize expected, QString *report, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot reopen %1").arg(path);
        return false;
    }
    const QByteArray b = file.readAll();
    const int stride = ((expected.width() * 3 + 3) / 4) * 4;
    const bool ok = b.size() == 54 + stride * expected.height() && b.startsWith("BM") &&
                    readU32(b, 2) == static_cast<quint32>(b.size()) && readU32(b, 10) == 54 &&
                    readU32(b, 14) == 40 && static_cast<int>(readU32(b, 18)) == expected.width() &&
                    static_cast<int>(readU32(b, 22)) == expected.height() && readU16(b, 26) == 1 &&
                    readU16(b, 28) == 24 && readU32(b, 30) == 0;
    if (!ok) {
        *error = QStringLiteral("%1 is not a %2x%3 24-bit BI_RGB bitmap")
                     .arg(path)
                     .arg(expected.width())
                     .arg(expected.height());
        return false;
    }
    *report = QStringLiteral("%1: %2 bytes, BMP %3x%4, BITMAPINFOHEADER, 24 bpp, BI_RGB")
                  .arg(QFileInfo(path).fileName())
                  .arg(b.size())
                  .arg(expected.width())
                  .arg(expected.height());
    return true;
}

bool checkIco(const QString &path, const std::vector<int> &sizes, QString *report, QString *error)
{
    QImageReader reader(path, "ico");
    if (reader.imageCount() != static_cast<int>(sizes.size())) {
        *error = QStringLiteral("%1: Qt sees %2 images, expected %3")
                     .arg(path)
                     .arg(reader.imageCount())
                     .arg(sizes.size());
        return false;
    }
    QStringList seen;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        if (!reader.jumpToImage(static_cast<int>(i))) {
            *error = QStringLiteral("%1: cannot seek to image %2").arg(path).arg(i);
            return false;
        }
        const QImage image = reader.read();
        if (image.size() != QSize(sizes[i], sizes[i]) || !image.hasAlphaChannel()) {
            *error = QStringLiteral("%1: image %2 reads back as %3x%4")
                         .arg(path)
                         .arg(i)
                         .arg(image.width())
                         .arg(image.height());
            return false;
        }
        seen << QString::number(sizes[i]);
    }
    *report = QStringLiteral("%1: %2 bytes, %3 images read back by Qt (%4 px)")
                  .arg(QFileInfo(path).fileName())
                  .arg(QFileInfo(path).size())
                  .arg(sizes.size())
                  .arg(seen.join(QStringLiteral(", ")));
    return true;
}

// The board must stay plain all round its edge: nothing from the frame or
// the face may spill onto it.
bool checkBoardEdge(const QImage &background, QString *error)
{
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

int fail(const QString &message)
{
    std::fprintf(stderr, "tracnghiem-artwork: %s\n", qPrintable(message));
    return EXIT_FAILURE;
}

} // namespace

int main(int argc, char *argv[])
{
    // Nothing is shown on screen; the offscreen platform lets the tool run
    // on build machines without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: tracnghiem-artwork OUTPUT_DIR\n");
        return EXIT_FAILURE;
    }
    const QDir out(args.at(1));
    if (!out.mkpath(QStringLiteral("icons")))
        return fail(QStringLiteral("cannot create %1/icons").arg(out.path()));

    QString error;
    if (!loadCaptionFont(&error))
        return fail(error);

    QStringList report;
    auto writeBmp = [&](const QImage &image, const QString &name) {
        const QString path = out.filePath(name);
        QString line;
        if (!writeBmp24(image, path, &error) || !checkBmp(path, image.size(), &line, &error))
            return false;
        report << line;
        return true;
    };

    const QImage background = drawBackground();
    if (!checkBoardEdge(background, &error) || !writeBmp(background, QStringLiteral("nen.bmp")))
        return fail(error);

    QImage panel;
    if (!drawQuestionPanel(&panel, &error) || !writeBmp(panel, QStringLiteral("cauhoi.bmp")))
        return fail(error);

    const std::array<std::pair<const char *, QString>, 3> buttons = {{
        {"choi.bmp", QStringLiteral("Chơi game")},
        {"thoat.bmp", QStringLiteral("Thoát")},
        {"vemenu.bmp", QStringLiteral("Về menu")},
    }};
    for (const auto &[file, caption] : buttons) {
        if (!writeBmp(drawButton(caption), QString::fromLatin1(file)))
            return fail(error);
    }

    const std::vector<int> iconSizes = {256, 128, 64, 48, 32, 16};
    std::vector<QImage> icons;
    for (int size : iconSizes) {
        icons.push_back(drawIcon(size));
        const QString name = QStringLiteral("icons/tracnghiem-%1.png").arg(size);
        if (!writePng(icons.back(), out.filePath(name), &error))
            return fail(error);
        report << QStringLiteral("%1: %2 bytes, PNG %3x%3 RGBA")
                      .arg(name)
                      .arg(QFileInfo(out.filePath(name)).size())
                      .arg(size);
    }
    const QString icoPath = out.filePath(QStringLiteral("tracnghiem.ico"));
    QString icoLine;
    if (!writeIco(icons, icoPath, &error) || !checkIco(icoPath, iconSizes, &icoLine, &error))
        return fail(error);
    report << icoLine;

    QTextStream(stdout) << report.join(QLatin1Char('\n')) << '\n';
    return EXIT_SUCCESS;
}
