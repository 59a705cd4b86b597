// The game rules, driven through a view that records every call in order.

#include <QtTest>

#include "core/Game.h"
#include "core/IoError.h"
#include "core/MemorySource.h"
#include "tests/common/MadeUpBank.h"

using tracnghiem::Game;
using tracnghiem::GameView;
using tracnghiem::MemorySource;
using tracnghiem::QuestionBank;

namespace {

// Records each view call as one line of text.
class RecordingView : public GameView {
public:
    void setCaption(Label label, const std::string& text) override {
        static const char* const names[] = {"thutu", "ndhoi", "chona",   "chonb",
                                            "chonc", "chond", "diemtang"};
        calls << QString("%1=%2").arg(names[static_cast<int>(label)], QString::fromStdString(text));
    }
    void showMessage(const std::string& text, const std::string& title) override {
        calls << QString("box %1: %2")
                     .arg(QString::fromStdString(title), QString::fromStdString(text));
    }
    void showMenu() override { calls << "showMenu"; }

    QStringList calls;
};

// A bank of `count` made-up questions, the key of question k given by `keyOf(k)`.
QuestionBank makeBank(int count, const std::function<std::string(int)>& keyOf) {
    const std::string text = MadeUpBank::text(count, keyOf);
    MemorySource source(text);
    QuestionBank bank;
    bank.load(source);
    return bank;
}

const auto rotatingKey = &MadeUpBank::rotatingKey;

// The answer that is right (or, with `right` false, wrong) for the question on show.
std::string answerFor(const Game& game, bool right) {
    const char key = game.dapan().at(0);
    return std::string(1, right ? key : static_cast<char>('a' + (key - 'a' + 1) % 4));
}

}  // namespace

class GameTest : public QObject {
    Q_OBJECT

private slots:
    void drawsTheFixedSequence_data();
    void drawsTheFixedSequence();
    void presentsAQuestion();
    void rightAnswerScoresThenShowsTheNextQuestion();
    void wrongAnswerEndsTheGame();
    void keysAreComparedByteForByte_data();
    void keysAreComparedByteForByte();
    void refusesToDrawFromAnEmptyBank_data();
    void refusesToDrawFromAnEmptyBank();
    void countersDoNotWrap();
};

void GameTest::drawsTheFixedSequence_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("expected");

    QTest::newRow("60 questions") << 60 << QList<int>{33, 36, 43, 51, 37};
    QTest::newRow("10 questions, a repeat") << 10 << QList<int>{6, 6, 8, 9, 7};
    QTest::newRow("one question") << 1 << QList<int>{1, 1, 1, 1, 1};
    QTest::newRow("count above 60 draws over 60") << 200 << QList<int>{33, 36, 43, 51, 37};
}

void GameTest::drawsTheFixedSequence() {
    QFETCH(int, count);
    QFETCH(QList<int>, expected);

    const QuestionBank bank = makeBank(count, rotatingKey);
    RecordingView view;
    Game game(bank, view);
    QList<int> drawn;
    for (int i = 0; i < expected.size(); ++i) {
        QVERIFY(game.HienCauHoi());
        drawn << game.rd();
    }
    QCOMPARE(drawn, expected);
}

void GameTest::presentsAQuestion() {
    const QuestionBank bank = makeBank(60, rotatingKey);
    RecordingView view;
    Game game(bank, view);
    QVERIFY(game.HienCauHoi());
    QCOMPARE(view.calls, (QStringList{"thutu=1", "ndhoi=Q33", "chona=A33", "chonb=B33", "chonc=C33",
                                      "chond=D33", "diemtang=Điểm :0"}));
    QCOMPARE(game.dapan(), std::string("a"));
}

void GameTest::rightAnswerScoresThenShowsTheNextQuestion() {
    const QuestionBank bank = makeBank(60, rotatingKey);
    RecordingView view;
    Game game(bank, view);
    QVERIFY(game.HienCauHoi());  // slot 33, key "a"
    view.calls.clear();

    game.chonDapAn("a");
    QCOMPARE(view.calls,
             (QStringList{"box Chính xác: Đúng rùi inc(điểm,2)", "thutu=2", "ndhoi=Q36",
                          "chona=A36", "chonb=B36", "chonc=C36", "chond=D36", "diemtang=Điểm :2"}));
    QCOMPARE(game.chon(), std::string("a"));
    QCOMPARE(game.rd(), 36);

    view.calls.clear();
    game.chonDapAn(answerFor(game, true));
    QCOMPARE(view.calls.first(), QString("box Chính xác: Đúng rùi inc(điểm,2)"));
    QCOMPARE(view.calls.mid(1, 1), QStringList{"thutu=3"});
    QCOMPARE(view.calls.last(), QString("diemtang=Điểm :4"));
    QCOMPARE(game.point(), 4u);
    QCOMPARE(game.cauthu(), 3u);
}

void GameTest::wrongAnswerEndsTheGame() {
    const QuestionBank bank = makeBank(60, rotatingKey);
    RecordingView view;
    Game game(bank, view);
    QVERIFY(game.HienCauHoi());
    game.chonDapAn(answerFor(game, true));
    view.calls.clear();

    game.chonDapAn(answerFor(game, false));
    QCOMPARE(view.calls, (QStringList{"box game over: Chọn sai đáp án", "showMenu"}));
    QCOMPARE(game.point(), 0u);
    QCOMPARE(game.cauthu(), 1u);

    // The next game starts again at question 1 with no points.
    view.calls.clear();
    QVERIFY(game.HienCauHoi());
    QCOMPARE(view.calls.first(), QString("thutu=1"));
    QCOMPARE(view.calls.last(), QString("diemtang=Điểm :0"));
}

void GameTest::keysAreComparedByteForByte_data() {
    QTest::addColumn<QString>("key");
    QTest::newRow("capital letter") << "A";
    QTest::newRow("trailing space") << "a ";
    QTest::newRow("leading tab") << "\ta";
    QTest::newRow("empty") << "";
}

void GameTest::keysAreComparedByteForByte() {
    QFETCH(QString, key);
    const QuestionBank bank = makeBank(1, [&](int) { return key.toStdString(); });
    RecordingView view;
    Game game(bank, view);
    for (const char* choice : {"a", "b", "c", "d"}) {
        QVERIFY(game.HienCauHoi());
        view.calls.clear();
        game.chonDapAn(choice);
        QCOMPARE(view.calls.first(), QString("box game over: Chọn sai đáp án"));
    }
}

void GameTest::refusesToDrawFromAnEmptyBank_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("count 0") << QByteArray("0\nQ\nA\nB\nC\nD\na\n");
    QTest::newRow("negative count") << QByteArray("-3\nQ\nA\nB\nC\nD\na\n");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("failed load") << QByteArray("ten\nQ\nA\nB\nC\nD\na\n");
}

void GameTest::refusesToDrawFromAnEmptyBank() {
    QFETCH(QByteArray, bytes);
    MemorySource source(std::string_view(bytes.constData(), bytes.size()));
    QuestionBank bank;
    try {
        bank.load(source);
    } catch (const tracnghiem::IoError&) {
        // The game goes on after a failed load, with what was loaded: nothing here.
    }
    RecordingView view;
    Game game(bank, view);
    QVERIFY(!game.hasQuestions());
    QVERIFY(!game.HienCauHoi());
    QVERIFY(view.calls.isEmpty());
    QCOMPARE(game.rd(), 0);
    QCOMPARE(game.cauthu(), 1u);
    QCOMPARE(game.point(), 0u);
}

void GameTest::countersDoNotWrap() {
    const QuestionBank bank = makeBank(1, rotatingKey);
    RecordingView view;
    Game game(bank, view);
    QVERIFY(game.HienCauHoi());
    for (int i = 0; i < 32768; ++i) {
        game.chonDapAn("a");
    }
    QCOMPARE(game.point(), 65536u);
    QCOMPARE(game.cauthu(), 32769u);
    QCOMPARE(view.calls.last(), QString("diemtang=Điểm :65536"));
    QCOMPARE(view.calls.at(view.calls.size() - 7), QString("thutu=32769"));
}

QTEST_GUILESS_MAIN(GameTest)
#include "tst_game.moc"
