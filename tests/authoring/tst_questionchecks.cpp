// The content checks on a list of questions that the checker and the editor share.

#include <QtTest>

#include "authoring/QuestionChecks.h"
#include "core/cauhoi.h"

using tracnghiem::cauhoi;

class QuestionChecksTest : public QObject {
    Q_OBJECT

private slots:
    void questionChecks_data();
    void questionChecks();
};

void QuestionChecksTest::questionChecks_data() {
    QTest::addColumn<QByteArray>("question");  // the six fields, one a line
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("message");  // empty: no finding

    QTest::newRow("clean") << QByteArray("Q\nA\nB\nC\nD\na") << -1 << QString();
    QTest::newRow("NUL in the question")
        << QByteArray("Q\0uestion\nA\nB\nC\nD\na", 19) << 0
        << "câu 1, nội dung câu hỏi có ký tự điều khiển \"<0x00>\" ở cột 2 (đếm theo byte) mà trò "
           "chơi hiện thành một ô vuông; hãy xóa ký tự này";
    QTest::newRow("escape in an answer")
        << QByteArray("Q\nA\nB\x1b[1m\nC\nD\na") << 2
        << "câu 1, đáp án B có ký tự điều khiển \"<0x1B>\" ở cột 2";
    QTest::newRow("C1 control in an answer")
        << QByteArray("Q\nA\nB\nC\xc2\x85\nD\na") << 3
        << "câu 1, đáp án C có ký tự điều khiển \"<U+0085>\" ở cột 2";
    QTest::newRow("tab is no control character")
        << QByteArray("Q\tx\nA\nB\nC\nD\na") << -1 << QString();
    QTest::newRow("empty answer") << QByteArray("Q\nA\n \nC\nD\na") << 2
                                  << "câu 1, đáp án B chỉ có khoảng trắng";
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
    QCOMPARE(findings.size(), std::size_t{1});
    QCOMPARE(findings[0].question, 1);
    QCOMPARE(findings[0].field, field);
    const QString text = QString::fromStdString(findings[0].message);
    QVERIFY2(text.startsWith(message), qPrintable(text));
}

QTEST_GUILESS_MAIN(QuestionChecksTest)
#include "tst_questionchecks.moc"
