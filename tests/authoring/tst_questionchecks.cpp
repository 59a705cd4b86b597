// The content checks on a list of questions that the checker and the editor share.

#include <QtTest>

#include "authoring/bank/QuestionChecks.h"
#include "core/cauhoi.h"

using tracnghiem::cauhoi;

// Feeds questions to QuestionChecks::check and compares the findings that come back, in two
// data-driven tests. Qt Test runs each _data slot first, then the slot of the same name once per
// row, where QFETCH reads the columns by name. One test builds a single question from raw bytes
// and expects at most one finding, with its field and the start of its message. The other builds
// whole lists and compares the complete messages about repeated questions, in order.
class QuestionChecksTest : public QObject {
    Q_OBJECT

private slots:
    void questionChecks_data();
    void questionChecks();
    void repeatedQuestions_data();
    void repeatedQuestions();
};

void QuestionChecksTest::questionChecks_data() {
    QTest::addColumn<QByteArray>("question");  // the six fields, one a line
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("message");  // empty: no finding

    // The -1 is never compared: an empty message ends the test before the field is looked at.
    QTest::newRow("clean") << QByteArray("Q\nA\nB\nC\nD\na") << -1 << QString();
    // The length must be given, since a QByteArray made from a plain literal would stop at the
    // NUL: 9 bytes of question and 5 times 2 for the other fields make 19.
    QTest::newRow("NUL in the question")
        << QByteArray("Q\0uestion\nA\nB\nC\nD\na", 19) << 0
        << "câu 1, nội dung câu hỏi có ký tự điều khiển \"<0x00>\" ở cột 2 (đếm theo byte) mà trò "
           "chơi hiện thành một ô vuông; hãy xóa ký tự này";
    QTest::newRow("escape in an answer")
        << QByteArray("Q\nA\nB\x1b[1m\nC\nD\na") << 2
        << "câu 1, đáp án B có ký tự điều khiển \"<0x1B>\" ở cột 2";
    // C2 85 is the UTF-8 form of U+0085, so the message names the code point, and column 2 is
    // where its first byte stands.
    QTest::newRow("C1 control in an answer")
        << QByteArray("Q\nA\nB\nC\xc2\x85\nD\na") << 3
        << "câu 1, đáp án C có ký tự điều khiển \"<U+0085>\" ở cột 2";
    QTest::newRow("tab is no control character")
        << QByteArray("Q\tx\nA\nB\nC\nD\na") << -1 << QString();
    QTest::newRow("empty answer") << QByteArray("Q\nA\n \nC\nD\na") << 2
                                  << "câu 1, đáp án B chỉ có khoảng trắng";
    // "A " with a space at its end still equals "A", and the finding falls on the later of the two
    // answers, field 3.
    QTest::newRow("equal answers")
        << QByteArray("Q\nA\nB\nA \nD\na") << 3 << "câu 1, đáp án C trùng với đáp án A";
    QTest::newRow("key in capitals")
        << QByteArray("Q\nA\nB\nC\nD\nB") << 5 << "câu 1, đáp án đúng \"B\" viết hoa";
}

void QuestionChecksTest::questionChecks() {
    QFETCH(QByteArray, question);
    QFETCH(int, field);
    QFETCH(QString, message);

    const QList<QByteArray> lines = question.split('\n');
    // The loop below indexes six lines, so a row needs exactly five newlines.
    QCOMPARE(lines.size(), 6);
    cauhoi q;
    for (int i = 0; i < 6; ++i) {
        q.*tracnghiem::kCauhoiFields[static_cast<std::size_t>(i)] = lines[i].toStdString();
    }
    const auto findings = tracnghiem::QuestionChecks::check({q});
    if (message.isEmpty()) {
        QCOMPARE(findings.size(), std::size_t{0});
        return;
    }
    // QCOMPARE leaves the method when it fails, so findings[0] is read only if it exists.
    QCOMPARE(findings.size(), std::size_t{1});
    // Questions count from 1, while fields count from 0: 0 is the question, 1 to 4 the answers, 5
    // the key.
    QCOMPARE(findings[0].question, 1);
    QCOMPARE(findings[0].field, field);
    const QString text = QString::fromStdString(findings[0].message);
    QVERIFY2(text.startsWith(message), qPrintable(text));
}

// A question written several times is told once, at its first place, however many copies
// there are; texts that differ only by spaces at their ends are the same question.
void QuestionChecksTest::repeatedQuestions_data() {
    QTest::addColumn<QStringList>("asked");     // the question of each question, in order
    QTest::addColumn<QStringList>("findings");  // "question: message", in order
    QTest::addColumn<bool>("lines");            // question k starts on line 10 k of a file

    const QString again = " nên người chơi có thể gặp lại cùng một câu hỏi";
    QTest::newRow("all different") << QStringList{"Một?", "Hai?", "Ba?"} << QStringList() << false;
    QTest::newRow("twice")
        << QStringList{"Một?", "Hai?", "Một?"}
        << QStringList{"1: câu 1 được viết 2 lần: câu 3 trùng nội dung với câu 1" + again} << false;
    QTest::newRow("only spaces around differ")
        << QStringList{"Thủ đô của Việt Nam?", "  Thủ đô của Việt Nam?\t "}
        << QStringList{"1: câu 1 được viết 2 lần: câu 2 trùng nội dung với câu 1" + again} << false;
    QTest::newRow("spaces inside differ")
        << QStringList{"Thủ đô của Việt Nam?", "Thủ đô  của Việt Nam?"} << QStringList() << false;
    QTest::newRow("two questions repeated")
        << QStringList{"Một?", "Hai?", "Hai?", "Một?", "Hai?", "Một?"}
        << QStringList{"1: câu 1 được viết 3 lần: câu 4 và câu 6 trùng nội dung với câu 1" + again,
                       "2: câu 2 được viết 3 lần: câu 3 và câu 5 trùng nội dung với câu 2" + again}
        << false;
    QTest::newRow("with the lines of a file")
        << QStringList{"Một?", "Hai?", "Một?", "Một?"}
        << QStringList{"1: câu 1 được viết 3 lần: câu 3 (dòng 30) và câu 4 (dòng 40) trùng nội "
                       "dung với câu 1" +
                       again}
        << true;
    // With one other question in front, the copies are questions 2 to 3001. The first is the one
    // reported, the next five are named, and 3000 - 1 - 5 = 2994 are only counted.
    QStringList many(3000, "Cùng một câu?");
    many.prepend("Khác?");
    QTest::newRow("3000 copies: one finding")
        << many
        << QStringList{
               "2: câu 2 được viết 3000 lần: câu 3, câu 4, câu 5, câu 6, câu 7 và 2994 "
               "câu khác trùng nội dung với câu 2" +
               again} << false;
}

void QuestionChecksTest::repeatedQuestions() {
    QFETCH(QStringList, asked);
    QFETCH(QStringList, findings);
    QFETCH(bool, lines);

    std::vector<cauhoi> questions;
    for (const QString& text : asked) {
        // The answers are the same throughout, so only the question text can tell two questions
        // apart.
        questions.push_back({text.toStdString(), "A", "B", "C", "D", "a"});
    }
    QStringList found;
    for (const auto& finding : tracnghiem::QuestionChecks::check(
             tracnghiem::QuestionList(questions),
             lines ? [](int question) { return 10 * std::uint64_t(question); }
                   : tracnghiem::QuestionChecks::LineOf())) {
        if (finding.question == 0) {
            continue;  // more than 60 questions, told elsewhere
        }
        QCOMPARE(finding.field, 0);
        found << QString::number(finding.question) + ": " + QString::fromStdString(finding.message);
    }
    // Comparing whole lists also catches a missing, extra or misplaced finding.
    QCOMPARE(found, findings);
}

QTEST_GUILESS_MAIN(QuestionChecksTest)
#include "tst_questionchecks.moc"
