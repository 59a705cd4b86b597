// The pictures compiled into the program as ready pixels are those of their files in assets/, and
// the main window hands all six sizes of the icon to the window system. On the xcb platform (the
// suite's X11 run) the test reads them back from the window's _NET_WM_ICON.

#include <xcb/xcb.h>

#include <QDir>
#include <QGuiApplication>
#include <QImageReader>
#include <QWindow>
#include <QtTest>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>

#include "ui/Application.h"
#include "ui/CompiledPictures.h"
#include "ui/Startup.h"
#include "ui/trangchu.h"

using tracnghiem::Tindex;

namespace {

const QList<int> kSides{256, 128, 64, 48, 32, 16};

// Every image of a file in assets/ as Qt's own reader decodes it, by width. The reader gives an
// icon premultiplied, so images are compared in that form (samePicture).
std::map<int, QImage> fileImages(const QString& file = QStringLiteral("tracnghiem.ico")) {
    QImageReader reader(QT_TESTCASE_SOURCEDIR "/../../assets/" + file);
    std::map<int, QImage> images;
    for (int index = 0; index < reader.imageCount(); ++index) {
        if (index > 0 && !reader.jumpToNextImage()) {
            break;
        }
        const QImage image = reader.read();
        images[image.width()] = image;
    }
    return images;
}

bool samePicture(const QImage& image, const QImage& decoded) {
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied) ==
           decoded.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QList<int> sidesOf(const QList<QSize>& sizes) {
    QList<int> sides;
    for (const QSize& size : sizes) {
        if (size.width() == size.height()) {
            sides.append(size.width());
        }
    }
    std::sort(sides.rbegin(), sides.rend());
    return sides;
}

// The images in the window's _NET_WM_ICON property, by side: a run of width, height and
// width x height ARGB pixels per image.
std::map<int, QImage> netWmIcon(const QWindow& window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11->connection();
    const char name[] = "_NET_WM_ICON";
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof name - 1, name),
                              nullptr),
        &std::free);
    std::map<int, QImage> images;
    if (!atom) {
        return images;
    }
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> property(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, xcb_window_t(window.winId()),
                                                atom->atom, XCB_ATOM_CARDINAL, 0, 1 << 20),
                               nullptr),
        &std::free);
    if (!property || property->format != 32) {
        return images;
    }
    const auto* words = static_cast<const quint32*>(xcb_get_property_value(property.get()));
    const qsizetype count = xcb_get_property_value_length(property.get()) / 4;
    for (qsizetype at = 0; at + 2 <= count;) {
        const int width = int(words[at]);
        const int height = int(words[at + 1]);
        at += 2;
        if (width <= 0 || height <= 0 || qsizetype(width) * height > count - at) {
            break;
        }
        QImage image(width, height, QImage::Format_ARGB32);
        for (int y = 0; y < height; ++y) {
            std::copy_n(words + at + qsizetype(y) * width, width,
                        reinterpret_cast<quint32*>(image.scanLine(y)));
        }
        at += qsizetype(width) * height;
        images[width] = image;
    }
    return images;
}

}  // namespace

class PicturesTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        QVERIFY(QDir::setCurrent(QT_TESTCASE_SOURCEDIR "/../.."));  // the sample bank
    }

    void compiledPicturesAreTheirFiles_data();
    void compiledPicturesAreTheirFiles();
    void questionPanelBand_data();
    void questionPanelBand();
    void iconHasEverySize();
    void windowCarriesEverySize();
};

void PicturesTest::compiledPicturesAreTheirFiles_data() {
    QTest::addColumn<int>("index");
    int index = 0;
    for (const tracnghiem::CompiledPicture& picture : tracnghiem::compiledPictures()) {
        QTest::addRow("%s %dx%d", picture.file, picture.width, picture.height) << index++;
    }
}

void PicturesTest::compiledPicturesAreTheirFiles() {
    QFETCH(int, index);
    const tracnghiem::CompiledPicture& picture = tracnghiem::compiledPictures()[index];
    const std::map<int, QImage> file = fileImages(QString::fromLatin1(picture.file));
    QVERIFY(file.count(picture.width) == 1);
    const QImage& decoded = file.at(picture.width);
    QCOMPARE(decoded.size(), QSize(picture.width, picture.height));
    QVERIFY(samePicture(tracnghiem::compiledImage(picture), decoded));
    if (!picture.hasAlpha) {
        // What a picture control draws: the same pixels, in the format the decoder gives.
        const QPixmap pixmap =
            tracnghiem::compiledPixmap(QStringLiteral(":/assets/") + picture.file);
        QCOMPARE(pixmap.toImage(), decoded);
    }
}

// The question panel as the game draws it: a grey band 45 rows high, plain but for the words
// "Câu số :" in their box, then cyan to the bottom.
void PicturesTest::questionPanelBand_data() {
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("words");  // left out of the area: the painted caption
    QTest::addColumn<QColor>("colour");
    const QRect words(10, 11, 91, 20);
    QTest::newRow("band, rows 0 to 44") << QRect(0, 0, 371, 45) << words << QColor(0xC0C0C0);
    QTest::newRow("field from row 45") << QRect(0, 45, 371, 416) << QRect() << QColor(0x80FFFF);
}

void PicturesTest::questionPanelBand() {
    QFETCH(QRect, area);
    QFETCH(QRect, words);
    QFETCH(QColor, colour);
    const QImage panel(QStringLiteral(":/assets/cauhoi.bmp"));  // the game's resource
    QCOMPARE(panel.size(), QSize(371, 461));
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!words.contains(x, y) && panel.pixelColor(x, y) != colour) {
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 is %3, not %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(panel.pixelColor(x, y).name(), colour.name())));
            }
        }
    }
}

void PicturesTest::iconHasEverySize() {
    const std::map<int, QImage> file = fileImages();
    QList<int> fileSides;
    for (const auto& [side, image] : file) {
        fileSides.prepend(side);
    }
    QCOMPARE(fileSides, kSides);
    // The icon the application sets, as the menus and the window system get it.
    const QIcon icon = QApplication::windowIcon();
    QCOMPARE(sidesOf(icon.availableSizes()), kSides);
    for (const int side : kSides) {
        QVERIFY2(samePicture(icon.pixmap(side).toImage(), file.at(side)),
                 qPrintable(QString::number(side)));
    }
}

void PicturesTest::windowCarriesEverySize() {
    Tindex window;
    tracnghiem::showMainWindow(window);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(sidesOf(window.windowHandle()->icon().availableSizes()), kSides);
    QCOMPARE(sidesOf(QApplication::windowIcon().availableSizes()), kSides);  // back for boxes
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return;  // only X11 has a property to read back; the X11 run of this suite does
    }
    // The artwork's own straight pixels: the compiled ones, not premultiplied and divided back.
    std::map<int, QImage> compiled;
    for (const tracnghiem::CompiledPicture& picture : tracnghiem::compiledPictures()) {
        if (QLatin1String(picture.file) == QLatin1String("tracnghiem.ico")) {
            compiled[picture.width] = tracnghiem::compiledImage(picture);
        }
    }
    const std::map<int, QImage> sent = netWmIcon(*window.windowHandle());
    QList<int> sentSides;
    for (const auto& [side, image] : sent) {
        sentSides.prepend(side);
        QVERIFY2(compiled.count(side) == 1 && image == compiled.at(side),
                 qPrintable(QString::number(side)));
    }
    QCOMPARE(sentSides, kSides);
}

#include "tests/ui/TestMain.h"
TRACNGHIEM_TEST_MAIN(PicturesTest)

#include "tst_pictures.moc"
