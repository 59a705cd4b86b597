// Hostile question banks must neither crash nor hang the window: each one loads, a game starts
// and an answer is judged. The time of each click is printed for the record, not asserted.

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>
#include <random>

#include "tests/common/LongText.h"
#include "tests/common/ModalAnswerer.h"
#include "ui/Application.h"
#include "ui/trangchu.h"

using tracnghiem::Tindex;

namespace {

// Random bytes that are not line ends or Ctrl-Z, so they stay inside one field.
std::string garbage(std::mt19937& random, std::size_t bytes) {
    // A rejected byte is simply drawn again, so the field always has exactly the length asked for.
    // The generator comes by reference, so each call continues its sequence and the fields differ.
    std::string field;
    while (field.size() < bytes) {
        const char byte = static_cast<char>(random() & 0xFF);
        if (byte != '\n' && byte != '\r' && byte != '\x1a') {
            field += byte;
        }
    }
    return field;
}

}  // namespace

class HostileTest : public QObject {
    Q_OBJECT

private slots:
    void survives_data();
    void survives();

private:
    // Shared by all rows; each works in a subdirectory named after its tag, so no row sees the
    // bank of another.
    QTemporaryDir workDir_;
};

void HostileTest::survives_data() {
    QTest::addColumn<QByteArray>("kind");
    QTest::newRow("64 MiB question line") << QByteArray("huge line");
    QTest::newRow("largest count, short file") << QByteArray("largest count");
    QTest::newRow("binary garbage in every field") << QByteArray("garbage");
    QTest::newRow("60 questions of 1 MiB") << QByteArray("sixty big");
}

void HostileTest::survives() {
    QFETCH(QByteArray, kind);

    QVERIFY(workDir_.isValid());
    const QString dir = workDir_.filePath(QTest::currentDataTag());
    QVERIFY(QDir().mkpath(dir + "/DATA"));
    QVERIFY(QDir::setCurrent(dir));
    {
        // The enclosing block closes the stream, and so writes out the last bytes, before the
        // window is created.
        std::ofstream bank("DATA/data.bodecauhoi", std::ios::binary);
        // A fixed seed gives the same garbage on every run, so a failure can be repeated.
        std::mt19937 random(7);
        if (kind == "huge line") {
            bank << "1\n" << longVietnameseLine(64 << 20) << "\nA\nB\nC\nD\na\n";
        } else if (kind == "largest count") {
            // The largest signed 32-bit count, followed by a single question of six lines.
            bank << "2147483647\nQ\nA\nB\nC\nD\na\n";
        } else if (kind == "garbage") {
            bank << "3\n";
            for (int line = 0; line < 3 * 6; ++line) {
                // The tail makes each line invalid UTF-8 whatever the random bytes are: 0xFF is
                // never allowed, and 0xE1 0x80 lacks its third byte.
                bank << garbage(random, 200) << "\xC3\xFF\xE1\x80" << '\n';
            }
        } else {
            bank << "60\n";
            for (int k = 0; k < 60; ++k) {
                // 512 KiB here and four answers of 128 KiB make up the 1 MiB.
                bank << longVietnameseLine(512 << 10) << '\n';
                for (int answer = 0; answer < 4; ++answer) {
                    bank << longVietnameseLine(128 << 10) << '\n';
                }
                bank << "abcd"[k % 4] << '\n';
            }
        }
    }

    Tindex window;
    ModalAnswerer answerer;
    static_cast<tracnghiem::Application*>(qApp)->guard([&] { window.FormCreate(); });
    QVERIFY(answerer.boxes.isEmpty());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(850, 73));  // play
    // Paints at once, so that drawing the new screen falls within the measured time.
    window.repaint();
    // restart() also sets the clock back to zero, so the second figure leaves out the first click.
    const qint64 playMs = clock.restart();
    QVERIFY(window.findChild<QWidget*>("chona")->isVisible());

    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(590, 104));  // answer A
    window.repaint();
    const qint64 answerMs = clock.elapsed();
    QCOMPARE(answerer.boxes.size(), 1);
    // Either verdict will do: what matters is that the answer was judged, with exactly one box.
    QVERIFY(answerer.boxes.first().title == "Chính xác" ||
            answerer.boxes.first().title == "game over");
    qInfo("%s: play click %lld ms, answer click and next screen %lld ms", QTest::currentDataTag(),
          playMs, answerMs);
}

#include "tests/ui/TestMain.h"
TRACNGHIEM_TEST_MAIN(HostileTest)

#include "tst_hostile.moc"
