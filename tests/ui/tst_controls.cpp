// The window's own controls: how the label lays out and draws its caption, and what counts as
// a click on a control.

#include <QtTest>
#include <cmath>

#include "ui/Application.h"
#include "ui/CaptionLabel.h"
#include "ui/ClickableWidget.h"
#include "ui/PictureBox.h"

using tracnghiem::CaptionLabel;
using tracnghiem::PictureBox;

namespace {

// A label drawn black on white, so that ink is any dark pixel.
QImage render(CaptionLabel& label) {
    label.setColor(Qt::white);
    // grab() paints the label into a pixmap by itself, so the tests that never call show() can
    // still read what was drawn.
    return label.grab().toImage();
}

// Looks at every pixel of the area, its last row and column included, because bottom() and right()
// of a QRect lie inside it. Pixels beyond the image are skipped, so a rectangle that reaches past
// the label's edge counts as empty there. Text edges are smoothed to greys; only those darker than
// 128 count as ink.
bool inkInRect(const QImage& image, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.rect().contains(x, y) && qGray(image.pixel(x, y)) < 128) {
                return true;
            }
        }
    }
    return false;
}

// The event goes straight to the widget, past the window's own search for the control under the
// pointer, so a release at a point outside still reaches the control that was pressed. The held
// buttons are those after the event: none once the button is released, the button itself for a
// press or a double-click.
void sendMouse(QWidget& widget, QEvent::Type type, Qt::MouseButton button, QPoint at) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent event(type, at, widget.mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

}  // namespace

class ControlsTest : public QObject {
    Q_OBJECT

private slots:
    void mnemonics_data();
    void mnemonics();
    void underlinesTheMnemonic();
    void autoSizeFollowsTheText_data();
    void autoSizeFollowsTheText();
    void wrapsBetweenWords();
    void longWordIsCutNotSplit();
    void tabAdvancesToTheNextStop();
    void keepsOnlyWhatCanBeShown_data();
    void keepsOnlyWhatCanBeShown();
    void longQuestionWrapsWithinItsField();
    void clicks_data();
    void clicks();
};

void ControlsTest::mnemonics_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    // Positions count in the stripped text, not in the caption.
    QTest::addColumn<QList<int>>("underlined");

    QTest::newRow("plain") << "Hà Nội"
                           << "Hà Nội" << QList<int>{};
    QTest::newRow("doubled ampersand") << "A && B"
                                       << "A & B" << QList<int>{};
    QTest::newRow("ampersand before a letter") << "&Chơi"
                                               << "Chơi" << QList<int>{0};
    // The first two ampersands give one literal "&" at position 1 and the third marks the "y",
    // which lands at position 2 of "x&y".
    QTest::newRow("three ampersands") << "x&&&y"
                                      << "x&y" << QList<int>{2};
    // With no character after it the ampersand marks nothing, and it is not shown either.
    QTest::newRow("trailing ampersand") << "x&"
                                        << "x" << QList<int>{};
}

void ControlsTest::mnemonics() {
    QFETCH(QString, caption);
    QFETCH(QString, text);
    QFETCH(QList<int>, underlined);
    const CaptionLabel::Mnemonics result = CaptionLabel::parseMnemonics(caption);
    QCOMPARE(result.text, text);
    QCOMPARE(result.underlined, underlined);
}

void ControlsTest::underlinesTheMnemonic() {
    QWidget window;
    CaptionLabel plain(&window);
    plain.setCharHeight(21);
    plain.setAutoSize(true);
    plain.setCaption("a");
    CaptionLabel underlined(&window);
    underlined.setCharHeight(21);
    underlined.setAutoSize(true);
    underlined.setCaption("&a");
    window.show();
    // The sizes are compared first: images of different size are unequal anyway, so only with
    // equal sizes does the next check prove that a line was drawn under the letter.
    QCOMPARE(underlined.size(), plain.size());
    QVERIFY(render(underlined) != render(plain));
}

void ControlsTest::autoSizeFollowsTheText_data() {
    QTest::addColumn<QString>("caption");
    QTest::newRow("empty") << "";
    QTest::newRow("number") << "12";
    QTest::newRow("Vietnamese question") << "Thủ đô của Việt Nam là thành phố nào?";
    // The expected width is measured over the raw characters, tags included, so a label that read
    // the markup would come out too narrow.
    QTest::newRow("markup stays text") << "<b>x</b> <img src=\"a.png\">";
}

void ControlsTest::autoSizeFollowsTheText() {
    QFETCH(QString, caption);
    QWidget window;
    window.resize(1002, 608);
    CaptionLabel label(&window);
    label.setGeometry(80, 107, 33, 13);
    label.setCharHeight(11);
    label.setAutoSize(true);
    // Starting from a long caption makes every row a shrinking one; a label that could only grow
    // would fail.
    label.setCaption("a much longer caption than any of the rows");
    window.show();
    const int longWidth = label.width();

    // Measured after setCharHeight, with the label's own font, so the expected size holds for
    // whatever font the machine supplies. Fractions round up, and an empty caption is expected to
    // leave 1 x 1.
    const QFontMetricsF metrics(label.font());
    const QSize expected =
        caption.isEmpty() ? QSize(1, 1)
                          : QSize(static_cast<int>(std::ceil(metrics.horizontalAdvance(caption))),
                                  static_cast<int>(std::ceil(metrics.height())));
    // A failing check returns from the lambda only: the test is marked as failed, but the
    // statements after the call still run.
    const auto check = [&] {
        QCOMPARE(label.pos(), QPoint(80, 107));
        QVERIFY2(std::abs(label.width() - expected.width()) <= 1,
                 qPrintable(QString("%1 vs %2").arg(label.width()).arg(expected.width())));
        QVERIFY(std::abs(label.height() - expected.height()) <= 1);
    };
    label.setCaption(caption);
    check();
    QVERIFY(label.width() < longWidth);  // it shrank

    // A hidden label takes its new size when it is shown.
    label.hide();
    // Two captions while hidden: the size on showing must be that of the last one.
    label.setCaption("a much longer caption than any of the rows");
    label.setCaption(caption);
    label.show();
    check();
}

void ControlsTest::wrapsBetweenWords() {
    CaptionLabel label;
    label.setCharHeight(13);
    label.resize(120, 90);
    label.setCaption("một hai ba bốn năm sáu bảy tám chín mười");
    // Row n of the text covers the pixels from n * line to (n + 1) * line - 1, which is how the
    // rectangles below pick out single rows.
    const int line = QFontMetrics(label.font()).height();
    const QImage image = render(label);
    QVERIFY(inkInRect(image, QRect(0, line, 120, line)));      // a second line
    QVERIFY(inkInRect(image, QRect(0, 2 * line, 120, line)));  // and a third
}

void ControlsTest::longWordIsCutNotSplit() {
    CaptionLabel label;
    label.setCharHeight(13);
    label.resize(60, 60);
    label.setCaption(QString(40, u'W'));
    const int line = QFontMetrics(label.font()).height();
    const QImage image = render(label);
    // Columns 58 and 59 are the last two of the 60, so ink there shows that the word runs up to
    // the edge.
    QVERIFY(inkInRect(image, QRect(58, 0, 2, line)));           // cut at the right edge
    QVERIFY(!inkInRect(image, QRect(0, line, 60, 60 - line)));  // and never carried over

    // However long the word, the words after it still start the next line.
    label.setCaption(QString(100'000, u'W') + " ok");
    QVERIFY(inkInRect(render(label), QRect(0, line, 60, line)));
}

void ControlsTest::tabAdvancesToTheNextStop() {
    CaptionLabel label;
    label.setCharHeight(13);
    label.resize(200, 30);
    label.setCaption("i\tW");
    const qreal stop = 8 * QFontMetricsF(label.font()).averageCharWidth();
    const QImage image = render(label);
    // The "i" fits in the first 8 columns. With a stop at 56, this area covers columns 8 to 54 and
    // must be blank, and the "W" must leave ink in columns 56 to 63.
    QVERIFY(!inkInRect(image, QRect(8, 0, static_cast<int>(stop) - 9, 30)));
    QVERIFY(inkInRect(image, QRect(static_cast<int>(stop), 0, 8, 30)));
}

void ControlsTest::keepsOnlyWhatCanBeShown_data() {
    QTest::addColumn<QByteArray>("utf8");
    QTest::addColumn<int>("maxWord");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("shown");

    QTest::newRow("short text whole")
        << QByteArray("Thủ đô là gì?") << 10 << 100 << QString("Thủ đô là gì?");
    // The word limit starts afresh after each space: 8 letters become 4, "bb" stays, 9 letters
    // become 4.
    QTest::newRow("long words shortened, later words kept")
        << QByteArray("aaaaaaaa bb ccccccccc") << 4 << 100 << QString("aaaa bb cccc");
    // The limit counts characters, not bytes: "ñ" takes two bytes in UTF-8, yet three of them
    // remain with a limit of 3.
    QTest::newRow("a no-break space ends a word")
        << QByteArray("ñññññ\xC2\xA0ññ") << 3 << 100 << QString::fromUtf8("ñññ\u00A0ññ");
    QTest::newRow("cut after the longest caption")
        << QByteArray("một hai ba") << 10 << 5 << QString("một h");
    // 0xFF can't occur in UTF-8, so it turns into one U+FFFD and the text after it is kept.
    QTest::newRow("bytes that are not UTF-8 drawn as replacements")
        << QByteArray("a\xFF b") << 10 << 100 << QString::fromUtf8("a\uFFFD b");
}

void ControlsTest::keepsOnlyWhatCanBeShown() {
    QFETCH(QByteArray, utf8);
    QFETCH(int, maxWord);
    QFETCH(int, maxLength);
    QFETCH(QString, shown);
    QCOMPARE(CaptionLabel::shownPart(std::string_view(utf8.constData(), utf8.size()), maxWord,
                                     maxLength),
             shown);
}

void ControlsTest::longQuestionWrapsWithinItsField() {
    QWidget window;
    window.resize(1002, 608);
    CaptionLabel label(&window);
    label.setGeometry(80, 107, 33, 13);
    // The maximum size stands for the field: the label may grow from 33 x 13 up to 340 x 391.
    label.setMaximumSize(340, 391);
    label.setCharHeight(11);
    label.setAutoSize(true);
    window.show();

    // One line that fits keeps its one-line size.
    label.setCaption("Thủ đô của Việt Nam là thành phố nào?");
    const QSize oneLine = label.size();
    QVERIFY(oneLine.width() < 340);

    // A longer one wraps at the field's width and grows downward, the rest cut at its bottom.
    QString question;
    // Each pass adds 16 characters, so the loop ends after 19 passes with 304.
    while (question.size() < 300) {
        question += "Câu hỏi rất dài ";
    }
    label.setCaption(question);
    QCOMPARE(label.pos(), QPoint(80, 107));
    QVERIFY(label.width() <= 340);
    QVERIFY(label.height() >= 3 * oneLine.height());
    // 64 MiB without a space: the label has to cut the text before laying it out, which the limit
    // on caption() below confirms.
    label.setCaptionText(std::string(64 << 20, 'x') + " y");
    // True exactly when neither side exceeds the field: a width of 341 would be bounded to 340 and
    // differ.
    QCOMPARE(label.size(), QSize(340, 391).boundedTo(label.size()));
    QVERIFY(label.caption().size() <= 20'000);
}

void ControlsTest::clicks_data() {
    // press/release/double-click, +100 when outside; 0 for a modal box opening in between
    QTest::addColumn<QList<int>>("events");
    QTest::addColumn<bool>("rightButton");
    QTest::addColumn<int>("clicks");

    const int press = QEvent::MouseButtonPress;
    const int release = QEvent::MouseButtonRelease;
    const int doubleClick = QEvent::MouseButtonDblClick;
    QTest::newRow("press and release inside") << QList<int>{press, release} << false << 1;
    QTest::newRow("released outside") << QList<int>{press, release + 100} << false << 0;
    QTest::newRow("right button") << QList<int>{press, release} << true << 0;
    // Qt reports the second press of a quick pair as a double-click event, and that one must not
    // start a click of its own.
    QTest::newRow("double click is one click")
        << QList<int>{press, release, doubleClick, release} << false << 1;
    // After the interruption the double-click event counts as a fresh press, so its release makes
    // a second click.
    QTest::newRow("a box between the presses: two clicks")
        << QList<int>{press, release, 0, doubleClick, release} << false << 2;
}

void ControlsTest::clicks() {
    QFETCH(QList<int>, events);
    QFETCH(bool, rightButton);
    QFETCH(int, clicks);

    QWidget window;
    window.resize(300, 200);
    PictureBox box(&window);
    box.setGeometry(10, 10, 200, 66);
    box.setPictureFile(":/assets/choi.bmp");  // 194 x 65: clicks count past the picture too
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy spy(&box, &PictureBox::clicked);
    for (const int event : events) {
        if (event == 0) {
            tracnghiem::ClickableWidget::interruptPresses();
            continue;
        }
        // Both points are in the control's own coordinates. (197, 64) is right of the 194 columns
        // of the picture but within the 200 x 66 control; (250, 150) is outside both.
        const QPoint at = event > 100 ? QPoint(250, 150) : QPoint(197, 64);
        // The remainder gives back the event type, as the three types used are all below 100:
        // release is 3, so 103 is a release outside.
        sendMouse(box, static_cast<QEvent::Type>(event % 100),
                  rightButton ? Qt::RightButton : Qt::LeftButton, at);
    }
    QCOMPARE(spy.count(), clicks);
}

#include "tests/ui/TestMain.h"
TRACNGHIEM_TEST_MAIN(ControlsTest)

#include "tst_controls.moc"
