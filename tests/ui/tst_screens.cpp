// Playing the game in the window: the screens, the answer clicks judged in message boxes, the
// back-to-menu button and the hover colours. Pointer events go through the window system
// layer, as a player's would, so a modal box blocks them as it does for a player.

#include <QAccessible>
#include <QtTest>

#include "tests/common/ModalAnswerer.h"
#include "ui/Application.h"
#include "ui/CaptionLabel.h"
#include "ui/trangchu.h"

using tracnghiem::CaptionLabel;
using tracnghiem::Tindex;

namespace {

const QColor kSilver(0xC0, 0xC0, 0xC0);
const QColor kGrey(0x80, 0x80, 0x80);

const QStringList kMenu = {"choi", "thoat"};
const QStringList kGame = {"cauhoi", "thutu", "ndhoi",  "chona",   "chonb",
                           "chonc",  "chond", "vemenu", "diemtang"};

}  // namespace

class ScreensTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { window_.reset(); }

    void playShowsTheFirstQuestion();
    void rightAnswerShowsTheNextQuestionAfterTheBox();
    void wrongAnswerReturnsToTheMenu();
    void backToMenuStartsAFreshGame();
    void windowIgnoresClicksWhileABoxIsOpen();
    void hoverFollowsThePointer();
    void answerHiddenUnderThePointerLeavesAtTheNextMove();
    void emptyBankStaysOnTheMenu();
    void accessiblePressActsOnlyWhereAClickCould();
    void quickClickAfterABoxIsAClick();

private:
    void start(const char* fixture);
    template <typename T = QWidget>
    T* control(const QString& name) const {
        return window_->findChild<T*>(name);
    }
    QString caption(const char* name) const { return control<CaptionLabel>(name)->caption(); }
    QAccessibleInterface* accessible(const char* name) const {
        return QAccessible::queryAccessibleInterface(control(name));
    }
    // What a screen reader's "press" does.
    void press(const char* name) {
        accessible(name)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    QColor colour(const char* name) const { return control<CaptionLabel>(name)->color(); }
    QPoint centreOf(const char* name) const { return control(name)->geometry().center(); }
    void click(const char* name) {
        QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, {}, centreOf(name));
    }
    void moveTo(QPoint at) { QTest::mouseMove(window_->windowHandle(), at); }
    // The answer label holding the right (or a wrong) answer of the question on show.
    const char* answer(bool right) const;
    bool onScreen(const QStringList& names) const;

    std::unique_ptr<Tindex> window_;
};

void ScreensTest::start(const char* fixture) {
    QVERIFY(QDir::setCurrent(QT_TESTCASE_SOURCEDIR "/fixtures/" + QString(fixture)));
    window_ = std::make_unique<Tindex>();
    window_->FormCreate();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

const char* ScreensTest::answer(bool right) const {
    static const char* const labels[] = {"chona", "chonb", "chonc", "chond"};
    const int key = window_->game().dapan().at(0) - 'a';
    return labels[right ? key : (key + 1) % 4];
}

bool ScreensTest::onScreen(const QStringList& names) const {
    for (const QString& name : kMenu + kGame) {
        if (control(name)->isVisible() != names.contains(name)) {
            return false;
        }
    }
    return true;
}

void ScreensTest::playShowsTheFirstQuestion() {
    start("four");
    QVERIFY(onScreen(kMenu));
    click("choi");
    QVERIFY(onScreen(kGame));
    const tracnghiem::cauhoi& shown = window_->bank().mang(window_->game().rd());
    QCOMPARE(caption("thutu"), QString("1"));
    QCOMPARE(caption("ndhoi"), QString::fromStdString(shown.nd));
    QCOMPARE(caption("chona"), QString::fromStdString(shown.ca));
    QCOMPARE(caption("chond"), QString::fromStdString(shown.cd));
    QCOMPARE(caption("diemtang"), QString("Điểm :0"));
}

void ScreensTest::rightAnswerShowsTheNextQuestionAfterTheBox() {
    start("four");
    click("choi");
    const QString firstQuestion = caption("ndhoi");
    ModalAnswerer answerer;
    QStringList whileOpen;
    answerer.whileOpen([&](QMessageBox&) {
        whileOpen << caption("thutu") << caption("ndhoi") << caption("diemtang");
        QVERIFY(onScreen(kGame));  // the game screen stays on display beneath
    });
    click(answer(true));

    QCOMPARE(answerer.boxes.size(), 1);
    const ModalAnswerer::Box& box = answerer.boxes.first();
    QCOMPARE(box.title, QString("Chính xác"));
    QCOMPARE(box.text, QString("Đúng rùi inc(điểm,2)"));
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(box.buttons, QStringList{"OK"});
    QCOMPARE(box.defaultButton, QString("OK"));
    QCOMPARE(box.owner, window_.get());
    QCOMPARE(whileOpen, (QStringList{"1", firstQuestion, "Điểm :0"}));
    QCOMPARE(caption("thutu"), QString("2"));
    QCOMPARE(caption("diemtang"), QString("Điểm :2"));
    QCOMPARE(caption("ndhoi"),
             QString::fromStdString(window_->bank().mang(window_->game().rd()).nd));
}

void ScreensTest::wrongAnswerReturnsToTheMenu() {
    start("four");
    click("choi");
    ModalAnswerer answerer;
    click(answer(false));
    QCOMPARE(answerer.boxes.size(), 1);
    QCOMPARE(answerer.boxes.first().title, QString("game over"));
    QCOMPARE(answerer.boxes.first().text, QString("Chọn sai đáp án"));
    QVERIFY(onScreen(kMenu));
}

void ScreensTest::backToMenuStartsAFreshGame() {
    start("four");
    ModalAnswerer answerer;
    for (int round = 0; round < 2; ++round) {
        click("choi");
        QCOMPARE(caption("thutu"), QString("1"));
        QCOMPARE(caption("diemtang"), QString("Điểm :0"));
        click(answer(true));
        QCOMPARE(caption("thutu"), QString("2"));
        click("vemenu");
        QVERIFY(onScreen(kMenu));
    }
}

void ScreensTest::windowIgnoresClicksWhileABoxIsOpen() {
    start("four");
    click("choi");
    ModalAnswerer answerer;
    answerer.whileOpen([&](QMessageBox&) {
        if (answerer.boxes.size() == 1) {
            click("vemenu");
            click(answer(false));
        }
    });
    click(answer(true));
    QCOMPARE(answerer.boxes.size(), 1);
    QVERIFY(onScreen(kGame));
    QCOMPARE(caption("thutu"), QString("2"));
}

void ScreensTest::hoverFollowsThePointer() {
    start("four");
    click("choi");
    QCOMPARE(colour("chona"), kSilver);
    moveTo(centreOf("chona"));
    QCOMPARE(colour("chona"), kGrey);
    moveTo(QPoint(446, 300));  // the background between the panel and the answers
    QCOMPARE(colour("chona"), kSilver);
    moveTo(centreOf("chonb"));
    QCOMPARE(colour("chona"), kSilver);
    QCOMPARE(colour("chonb"), kGrey);

    // A right answer keeps the clicked label grey: the box takes no pointer events.
    ModalAnswerer answerer;
    const char* right = answer(true);
    moveTo(centreOf(right));
    click(right);
    QCOMPARE(answerer.boxes.size(), 1);
    QCOMPARE(colour(right), kGrey);
    moveTo(QPoint(446, 300));
    QCOMPARE(colour(right), kSilver);
}

void ScreensTest::answerHiddenUnderThePointerLeavesAtTheNextMove() {
    start("four");
    click("choi");
    ModalAnswerer answerer;
    const char* wrong = answer(false);
    moveTo(centreOf(wrong));
    click(wrong);
    QVERIFY(onScreen(kMenu));
    moveTo(centreOf(wrong) + QPoint(1, 1));  // now over the background
    QCOMPARE(colour(wrong), kSilver);
    click("choi");
    for (const char* name : {"chona", "chonb", "chonc", "chond"}) {
        QCOMPARE(colour(name), kSilver);
    }
}

void ScreensTest::emptyBankStaysOnTheMenu() {
    start("empty");
    ModalAnswerer answerer;
    click("choi");
    QCOMPARE(answerer.boxes.size(), 1);
    QCOMPARE(answerer.boxes.first().title, QString("Thông báo"));
    QCOMPARE(answerer.boxes.first().text, QString("Ngân hàng câu hỏi trống."));
    QVERIFY(onScreen(kMenu));
}

void ScreensTest::accessiblePressActsOnlyWhereAClickCould() {
    start("four");
    ModalAnswerer answerer;
    // On the menu the answers are hidden: they say so, offer nothing to press, and a press
    // does nothing.
    QVERIFY(accessible("chona")->state().invisible);
    QVERIFY(!accessible("choi")->state().invisible);
    QVERIFY(!accessible("chona")->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));
    press("chona");
    press("vemenu");
    QVERIFY(answerer.boxes.isEmpty());
    QVERIFY(onScreen(kMenu));

    press("choi");
    QVERIFY(onScreen(kGame));
    QVERIFY(accessible("chona")->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));
    // While "Chính xác" is open, nothing beneath it can be pressed.
    answerer.whileOpen([&](QMessageBox&) {
        press("vemenu");
        press(answer(false));
    });
    press(answer(true));
    QCOMPARE(answerer.boxes.size(), 1);
    QVERIFY(onScreen(kGame));
    QCOMPARE(caption("thutu"), QString("2"));
    QCOMPARE(caption("diemtang"), QString("Điểm :2"));

    // Back to the menu by a press, and the next game starts afresh.
    press("vemenu");
    QVERIFY(onScreen(kMenu));
    press("choi");
    QCOMPARE(caption("thutu"), QString("1"));
    QCOMPARE(caption("diemtang"), QString("Điểm :0"));
}

void ScreensTest::quickClickAfterABoxIsAClick() {
    start("four");
    click("choi");
    ModalAnswerer answerer;
    // Two presses at once on the right answer: the first opens "Chính xác", which is closed
    // before the second, so the second is a click of its own on the next question.
    QTest::mouseDClick(window_->windowHandle(), Qt::LeftButton, {}, centreOf(answer(true)));
    QCOMPARE(answerer.boxes.size(), 2);
    QCOMPARE(answerer.boxes.first().title, QString("Chính xác"));
}

#include "tests/ui/TestMain.h"
TRACNGHIEM_TEST_MAIN(ScreensTest)

#include "tst_screens.moc"
