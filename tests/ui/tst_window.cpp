// The main window as built from its layout: the twelve controls, what a grab of the window
// shows, and start-up with a broken question bank, answered through the error box.

#include <QAccessible>
#include <QDir>
#include <QFontDatabase>
#include <QRawFont>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>

#include "tests/common/ModalAnswerer.h"
#include "ui/Application.h"
#include "ui/CaptionLabel.h"
#include "ui/PictureBox.h"
#include "ui/Startup.h"
#include "ui/WindowPlacement.h"
#include "ui/trangchu.h"

using tracnghiem::Application;
using tracnghiem::CaptionLabel;
using tracnghiem::PictureBox;
using tracnghiem::Tindex;

namespace {

const QColor kSilver(0xC0, 0xC0, 0xC0);

// Reads the expected colour from the bitmap in the resources, so a check compares what was drawn
// with the picture itself. x and y count from the picture's own corner: window pixel (800, 70)
// lies at (48, 30) in choi, which stands at (752, 40). They must lie inside the picture, as
// QImage::pixel() gives no usable colour outside it.
QRgb pictureAt(const char* name, int x, int y) {
    return QImage(QString(":/assets/%1.bmp").arg(name)).pixel(x, y);
}

}  // namespace

// QtTest finds the private slots by name: a slot ending in _data fills the table, and its partner
// runs once per row. Tests build their own Tindex, so no window state passes between them; what
// they do share is the process's current directory and workDir_.
class WindowTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init() before each test and again before each data row. That matters after
    // startupErrors(), which leaves the current directory inside workDir_; without the reset a
    // later test would look for its bank there.
    void init() {
        QVERIFY(QDir::setCurrent(QT_TESTCASE_SOURCEDIR "/../.."));  // the sample bank
    }

    void controls_data();
    void controls();
    void windowFrame();
    void placement_data();
    void placement();
    void screenReaderReadsTheAnswers();
    void grabShowsTheDrawingRules();
    void largerWindowShowsTheWindowColour();
    void labelFontHasEveryVietnameseLetter();
    void startupErrors_data();
    void startupErrors();

private:
    // One temporary folder for the whole run, in which each row of startupErrors() gets a
    // subfolder. It is deleted together with the test object.
    QTemporaryDir workDir_;
};

// Pictures carry 0 and an invalid QColor as fillers, since controls() compares character height
// and background for labels only. For thutu and ndhoi the invalid colour is a real expectation:
// color() must return it, unlike the silver of the answers.
void WindowTest::controls_data() {
    QTest::addColumn<QString>("className");
    QTest::addColumn<QRect>("geometry");  // auto-sized labels: only the top-left corner binds
    QTest::addColumn<bool>("visible");
    QTest::addColumn<int>("charHeight");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<int>("stackIndex");
    QTest::addColumn<QString>("accessibleName");
    QTest::addColumn<int>("accessibleRole");

    const QString picture = "tracnghiem::PictureBox";
    const QString label = "tracnghiem::CaptionLabel";
    // Rows in creation order, which is also the stacking order.
    QTest::newRow("nen") << picture << QRect(0, 0, 1002, 608) << true << 0 << QColor() << 0
                         << QString("Hình nền") << int(QAccessible::Graphic);
    QTest::newRow("cauhoi") << picture << QRect(64, 56, 372, 458) << false << 0 << QColor() << 1
                            << QString("Khung câu hỏi") << int(QAccessible::Graphic);
    // A width and height of 0 make the size empty, which tells controls() to compare the position
    // alone. The same holds for ndhoi below.
    QTest::newRow("thutu") << label << QRect(181, 64, 0, 0) << false << 21 << QColor() << 2
                           << QString("Câu số") << int(QAccessible::StaticText);
    QTest::newRow("ndhoi") << label << QRect(80, 107, 0, 0) << false << 11 << QColor() << 3
                           << QString("Câu hỏi") << int(QAccessible::StaticText);
    QTest::newRow("chona") << label << QRect(456, 56, 269, 96) << false << 13 << kSilver << 4
                           << QString("Đáp án A") << int(QAccessible::Button);
    QTest::newRow("chonb") << label << QRect(456, 192, 269, 88) << false << 13 << kSilver << 5
                           << QString("Đáp án B") << int(QAccessible::Button);
    QTest::newRow("chonc") << label << QRect(456, 304, 269, 88) << false << 13 << kSilver << 6
                           << QString("Đáp án C") << int(QAccessible::Button);
    QTest::newRow("chond") << label << QRect(456, 424, 269, 90) << false << 13 << kSilver << 7
                           << QString("Đáp án D") << int(QAccessible::Button);
    QTest::newRow("choi") << picture << QRect(752, 40, 200, 66) << true << 0 << QColor() << 8
                          << QString("Chơi game") << int(QAccessible::Button);
    QTest::newRow("thoat") << picture << QRect(752, 120, 200, 90) << true << 0 << QColor() << 9
                           << QString("Thoát") << int(QAccessible::Button);
    QTest::newRow("vemenu") << picture << QRect(752, 480, 200, 74) << false << 0 << QColor() << 10
                            << QString("Về menu") << int(QAccessible::Button);
    QTest::newRow("diemtang") << label << QRect(752, 416, 200, 40) << false << 21
                              << QColor(Qt::white) << 11 << QString("Điểm")
                              << int(QAccessible::StaticText);
}

void WindowTest::controls() {
    QFETCH(QString, className);
    QFETCH(QRect, geometry);
    QFETCH(bool, visible);
    QFETCH(int, charHeight);
    QFETCH(QColor, background);
    QFETCH(int, stackIndex);
    QFETCH(QString, accessibleName);
    QFETCH(int, accessibleRole);

    // The window is built but neither shown nor given a game, so the accessible names compared
    // here are the fixed ones. During a game the caption becomes the name, as
    // screenReaderReadsTheAnswers() checks.
    Tindex window;
    const QString name = QTest::currentDataTag();
    QList<QWidget*> stack;
    // Qt keeps child widgets in stacking order, lowest first, so a position in this list is the
    // stack index. The cast drops children that are not widgets, which would shift the count.
    for (QObject* child : window.children()) {
        if (auto* widget = qobject_cast<QWidget*>(child)) {
            stack << widget;
        }
    }
    QCOMPARE(stack.size(), 12);
    QWidget* control = window.findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    QCOMPARE(control->metaObject()->className(), className);
    QCOMPARE(stack.indexOf(control), stackIndex);
    QCOMPARE(control->pos(), geometry.topLeft());
    if (!geometry.size().isEmpty()) {
        QCOMPARE(control->size(), geometry.size());
    }
    // isVisible() would be false for every control here, because the window itself has not been
    // shown. isHidden() reports the control's own setting, whatever its parent's state.
    QCOMPARE(!control->isHidden(), visible);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    QCOMPARE(accessible->text(QAccessible::Name), accessibleName);
    QCOMPARE(int(accessible->role()), accessibleRole);
    if (auto* label = qobject_cast<CaptionLabel*>(control)) {
        QCOMPARE(label->charHeight(), charHeight);
        QCOMPARE(label->color(), background);
        window.show();
        label->show();  // a label takes its family when first shown
        QCOMPARE(label->font().family(), CaptionLabel::fontFamily());
        // Compared a second time because the label has just taken its font family, and that change
        // must leave the character height as it was.
        QCOMPARE(label->charHeight(), charHeight);
    } else {
        // The cast needs no check of its own: QCOMPARE leaves the function on a mismatch, so the
        // class name has already matched one of the table's two classes, and this one is not a
        // label.
        QVERIFY(!static_cast<PictureBox*>(control)->picture().isNull());
    }
}

// The rows expect (248, 44) wherever the frame fits there. Otherwise each axis moves separately,
// just far enough to bring the far edge inside, but never past the left or top edge of the
// available area.
void WindowTest::placement_data() {
    QTest::addColumn<QRect>("available");  // the screen less its panels
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QPoint>("expected");

    const QSize window(1002, 608);
    QTest::newRow("1280x800") << QRect(0, 0, 1280, 800) << window << QPoint(248, 44);
    QTest::newRow("1366x768 less a bottom panel")
        << QRect(0, 0, 1366, 728) << window << QPoint(248, 44);
    // 248 + 1002 = 1250 and 44 + 608 = 652, so the frame ends exactly at both edges and must not
    // move. The row catches an off-by-one, easily made because QRect::right() is left + width - 1.
    QTest::newRow("exactly to the right and bottom edges")
        << QRect(0, 0, 1250, 652) << window << QPoint(248, 44);
    QTest::newRow("a frame that fits at 248,44")
        << QRect(0, 0, 1366, 768) << QSize(1010, 640) << QPoint(248, 44);
    // Across, 1024 - 1002 = 22 is the furthest left edge that fits. Down, 600 - 608 = -8 would put
    // the title bar off the screen, so the top edge wins and y is 0.
    QTest::newRow("1024x600: as far right as fits, at the top")
        << QRect(0, 0, 1024, 600) << window << QPoint(22, 0);
    QTest::newRow("1024x600 less a top panel")
        << QRect(0, 27, 1024, 573) << window << QPoint(22, 27);
    QTest::newRow("1024x768: only moved left")
        << QRect(0, 0, 1024, 768) << window << QPoint(22, 44);
    QTest::newRow("1200 wide") << QRect(0, 0, 1200, 800) << window << QPoint(198, 44);
    QTest::newRow("640 high: only moved up") << QRect(0, 0, 1280, 640) << window << QPoint(248, 32);
    QTest::newRow("800x600: left and top edges") << QRect(0, 0, 800, 600) << window << QPoint(0, 0);
    // 248 and 44 both lie before this area's origin, as on a second screen to the right, so the
    // top-left corner becomes (1920, 100) although there is ample room.
    QTest::newRow("a screen that does not hold 248,44")
        << QRect(1920, 100, 1920, 1080) << window << QPoint(1920, 100);
}

void WindowTest::placement() {
    QFETCH(QRect, available);
    QFETCH(QSize, frame);
    QFETCH(QPoint, expected);
    QCOMPARE(tracnghiem::placement(available, frame), expected);
}

void WindowTest::screenReaderReadsTheAnswers() {
    Tindex window;
    window.FormCreate();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QAccessibleInterface* play =
        QAccessible::queryAccessibleInterface(window.findChild<QWidget*>("choi"));
    QVERIFY(
        play->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    play->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(window.findChild<QWidget*>("chona")->isVisible());

    // The question is looked up through rd(), the index of the one on show, so the test does not
    // depend on which question the game picked.
    const tracnghiem::cauhoi& shown = window.bank().mang(window.game().rd());
    QAccessibleInterface* question =
        QAccessible::queryAccessibleInterface(window.findChild<QWidget*>("ndhoi"));
    QCOMPARE(question->text(QAccessible::Name), QString::fromStdString(shown.nd));
    QAccessibleInterface* answer =
        QAccessible::queryAccessibleInterface(window.findChild<QWidget*>("chonc"));
    QCOMPARE(answer->text(QAccessible::Name), QString::fromStdString(shown.cc));
    QCOMPARE(answer->text(QAccessible::Description), QString("Đáp án C"));
}

void WindowTest::windowFrame() {
    Tindex window;
    QCOMPARE(window.objectName(), QString("index"));
    QCOMPARE(window.windowTitle(), QString("index"));
    // At 248,44 on a screen it fits (checked on a real display); here, by the same rule.
    QCOMPARE(window.pos(), tracnghiem::placement(window.screen()->availableGeometry(),
                                                 window.frameGeometry().size()));
    // size() leaves out the title bar and borders, while the placement above is worked out from
    // frameGeometry(), which includes them.
    QCOMPARE(window.size(), QSize(1002, 608));
    QVERIFY(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    QVERIFY(window.minimumSize() != window.maximumSize());  // the player may resize it
    const QList<QSize> iconSizes = QApplication::windowIcon().availableSizes();
    // QIcon scales a larger picture down when a size is missing, so a gap would not be noticed on
    // screen. Asking for each size by name finds it.
    for (const int side : {16, 32, 48, 64, 128, 256}) {
        QVERIFY2(iconSizes.contains(QSize(side, side)), qPrintable(QString::number(side)));
    }
}

void WindowTest::grabShowsTheDrawingRules() {
    Tindex window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The image is measured in device pixels, so the coordinates below match widget coordinates
    // only at a device pixel ratio of 1.
    const QImage menu = window.grab().toImage();
    QCOMPARE(QColor(menu.pixel(40, 30)), QColor(0xE1, 0xE4, 0xB5));  // the background's field
    QCOMPARE(menu.pixel(800, 70), pictureAt("choi", 48, 30));
    // Right of the 194-pixel button picture, the background shows through.
    QCOMPARE(menu.pixel(948, 60), pictureAt("nen", 948, 60));

    // Shown by hand, without starting a game, so the drawing is tested apart from the bank and the
    // game's rules.
    for (const char* name : {"cauhoi", "chona", "diemtang"}) {
        window.findChild<QWidget*>(name)->show();
    }
    window.setCaption(Tindex::Label::chona, "Hà Nội");
    const QImage game = window.grab().toImage();
    QCOMPARE(QColor(game.pixel(64 + 200, 56 + 20)), kSilver);                    // header band
    QCOMPARE(QColor(game.pixel(64 + 300, 56 + 400)), QColor(0x80, 0xFF, 0xFF));  // cyan field
    // The control is 372 wide, so 371 is its last column. The panel's picture does not reach it,
    // and the background must show there.
    QCOMPARE(game.pixel(64 + 371, 300), pictureAt("nen", 64 + 371, 300));        // past the panel
    // (268, 95) is the last pixel of the 269 by 96 label, far from the short caption, so silver
    // here means the fill covers the whole box. The score box is checked likewise at (199, 39) of
    // 200 by 40.
    QCOMPARE(QColor(game.pixel(456 + 268, 56 + 95)), kSilver);             // answer box filled
    QCOMPARE(QColor(game.pixel(752 + 199, 416 + 39)), QColor(Qt::white));  // score box filled
}

// The background control grows with the window while the buttons keep their place and size. Its
// picture is drawn unscaled from the top-left corner: (1003, 300) still matches the same pixel of
// the bitmap, and (1050, 650) lies beyond it.
void WindowTest::largerWindowShowsTheWindowColour() {
    Tindex window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.resize(1100, 700);
    QCOMPARE(window.findChild<QWidget*>("nen")->geometry(), QRect(0, 0, 1100, 700));
    QCOMPARE(window.findChild<QWidget*>("choi")->geometry(), QRect(752, 40, 200, 66));
    const QImage image = window.grab().toImage();
    QCOMPARE(image.pixel(1003, 300), pictureAt("nen", 1003, 300));
    QCOMPARE(QColor(image.pixel(1050, 650)), window.palette().color(QPalette::Window));
}

void WindowTest::labelFontHasEveryVietnameseLetter() {
    QString letters = QString::fromUtf8(
        "ÀÁÂÃÈÉÊÌÍÒÓÔÕÙÚÝàáâãèéêìíòóôõùúýĂăĐđĨĩŨũƠơƯư"
        "Chọn sai đáp án Đúng rùi inc(điểm,2) Chính xác Điểm :0");
    // This range holds the 90 precomposed Vietnamese letters of Latin Extended Additional, both
    // ends included. The older accented letters sit in other blocks and are listed above.
    for (char32_t c = 0x1EA0; c <= 0x1EF9; ++c) {
        letters += QString::fromUcs4(&c, 1);
    }
    Tindex window;
    window.show();
    auto* label = window.findChild<CaptionLabel*>("chona");
    // Needed before font() is read, because the label takes its family only when it is first
    // shown.
    label->show();
    const QFont font = label->font();
    QVERIFY(QFontDatabase::families(QFontDatabase::Vietnamese).contains(font.family()));
    // Ordinary text drawing borrows missing glyphs from other fonts, which would hide a gap.
    // QRawFont answers for the one font alone.
    const QRawFont raw = QRawFont::fromFont(font);
    // Going through single QChars works because all these letters lie in the Basic Multilingual
    // Plane; a character stored as a surrogate pair would be tested as two halves.
    for (const QChar c : letters) {
        QVERIFY2(raw.supportsCharacter(c), qPrintable(QString(c)));
    }
}

void WindowTest::startupErrors_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("bank");  // "-" for no DATA folder, "" for no file
    QTest::addColumn<QString>("message");  // empty: no error box
    QTest::addColumn<int>("playable");

    const QStringList none;
    QTest::newRow("no DATA folder") << none << QByteArray("-") << "Invalid filename" << 0;
    QTest::newRow("no bank file") << none << QByteArray() << "File not found" << 0;
    // The literal is split after \xBF because a hex escape takes in every hex digit that follows,
    // so "\xBF1" would be read as one escape. Apart from the mark, the bank is well formed.
    QTest::newRow("byte-order mark") << none
                                     << QByteArray(
                                            "\xEF\xBB\xBF"
                                            "1\nQ\nA\nB\nC\nD\na\n")
                                     << "Invalid input" << 0;
    QTest::newRow("count is not a number") << none << QByteArray("mười\n") << "Invalid input" << 0;
    // The file exists, so this is not the "File not found" case: a bank without questions raises
    // no box and merely leaves nothing to play.
    QTest::newRow("empty bank file") << none << QByteArray("\n") << QString() << 0;

    // A bank named on the command line; the folder holds lop10a.bodecauhoi, one question.
    QTest::newRow("bank named") << QStringList{"lop10a.bodecauhoi"} << QByteArray("-") << QString()
                                << 1;
    QTest::newRow("bank named after --")
        << QStringList{"--", "lop10a.bodecauhoi"} << QByteArray("-") << QString() << 1;
    QTest::newRow("named bank missing")
        << QStringList{"lop10b.bodecauhoi"} << QByteArray("-") << "File not found" << 0;
    QTest::newRow("named bank's folder missing")
        << QStringList{"lop10/lop10a.bodecauhoi"} << QByteArray("-") << "Invalid filename" << 0;
    // The default bank is present and readable in this row, so the box can only come from the
    // arguments.
    QTest::newRow("two banks")
        << QStringList{"lop10a.bodecauhoi", "lop10a.bodecauhoi"} << QByteArray("\n")
        << "Trò chơi chỉ mở được một tệp ngân hàng câu hỏi mỗi lần; cách dùng: tracnghiem [TỆP]"
        << 0;
    QTest::newRow("an option, here one of Qt's")
        << QStringList{"-geometry", "400x300"} << QByteArray("\n")
        << "Trò chơi không có tùy chọn \"-geometry\"; cách dùng: tracnghiem [TỆP], với TỆP là "
           "tệp ngân hàng câu hỏi. Nếu tên tệp bắt đầu bằng dấu -, hãy viết -- trước nó"
        << 0;
    // An empty name is no file, not the default bank: refused like a name the system refuses.
    QTest::newRow("empty name") << QStringList{""} << QByteArray("1\nQ\nA\nB\nC\nD\na\n")
                                << "Invalid filename" << 0;
    // The default bank holds a question here, so a playable count of 0 shows that it was not
    // opened in place of the empty name.
    QTest::newRow("empty name after --")
        << QStringList{"--", ""} << QByteArray("1\nQ\nA\nB\nC\nD\na\n") << "Invalid filename" << 0;
}

void WindowTest::startupErrors() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, bank);
    QFETCH(QString, message);
    QFETCH(int, playable);

    QVERIFY(workDir_.isValid());
    // The row's tag becomes a folder name, so tags must be unique and contain no slash. A separate
    // folder keeps one row's DATA out of the next.
    const QString dir = workDir_.filePath(QTest::currentDataTag());
    QVERIFY(QDir().mkpath(dir));
    QVERIFY(QDir::setCurrent(dir));
    if (bank != "-") {
        QVERIFY(QDir().mkpath("DATA"));
        // An empty value creates DATA but no file, which separates "File not found" from "Invalid
        // filename", where the folder itself is absent.
        if (!bank.isEmpty()) {
            // The temporary stream is closed at the end of the statement, so the bytes are on disk
            // before the window reads them. Binary mode keeps line ends and the byte-order mark
            // exactly as given.
            std::ofstream("DATA/data.bodecauhoi", std::ios::binary) << bank.toStdString();
        }
    }
    std::ofstream("lop10a.bodecauhoi", std::ios::binary) << "1\nQ\nA\nB\nC\nD\nb\n";

    // Must exist before createMainWindow(), which opens the modal box and does not return until it
    // is answered.
    ModalAnswerer answerer;
    // No game window is visible while the box is open.
    answerer.whileOpen([&](QMessageBox&) {
        // A QVERIFY that fails here leaves only the lambda, but the failure is still recorded
        // against the test. Hidden top-level widgets are allowed, as the window may already be
        // built.
        for (QWidget* shown : QApplication::topLevelWidgets()) {
            QVERIFY(!shown->isVisible() || qobject_cast<QMessageBox*>(shown));
        }
    });
    // The words are the arguments alone, without the program name in front, encoded as UTF-8.
    std::vector<std::string> words;
    for (const QString& argument : arguments) {
        words.push_back(argument.toStdString());
    }
    const std::unique_ptr<Tindex> created = tracnghiem::createMainWindow(words);
    Tindex& window = *created;

    if (message.isEmpty()) {
        QVERIFY(answerer.boxes.isEmpty());
    } else {
        QCOMPARE(answerer.boxes.size(), 1);
        const ModalAnswerer::Box& box = answerer.boxes.first();
        QCOMPARE(box.title, QString("tst_window"));
        // The full stop is added here, so messages in the table are written without one.
        QCOMPARE(box.text, message +
                               ".\n\nPress OK to ignore and risk data corruption.\n"
                               "Press Cancel to kill the program.");
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttons, (QStringList{"OK", "Cancel"}));
        QCOMPARE(box.defaultButton, QString("OK"));
    }
    // After OK the window opens on the menu, and a game would start at question 1.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.findChild<QWidget*>("choi")->isVisible());
    QVERIFY(!window.findChild<QWidget*>("chona")->isVisible());
    QCOMPARE(window.bank().playable(), playable);
    QCOMPARE(window.game().cauthu(), 1u);
    QCOMPARE(window.game().point(), 0u);
}

#include "tests/ui/TestMain.h"
// The test class is defined in a .cpp file, so its moc output has to be included below it; without
// that the Q_OBJECT members would be undefined at link time.
TRACNGHIEM_TEST_MAIN(WindowTest)

#include "tst_window.moc"
