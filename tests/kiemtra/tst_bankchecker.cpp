// The checker's library: every finding on one bank that holds each problem once, each with its
// line, level and message, and the hint chosen for each kind of read failure.

#include <QtTest>
#include <cerrno>
#include <filesystem>
#include <memory>

#include "core/IoError.h"
#include "kiemtra/BankChecker.h"

using tracnghiem::BankChecker;
using tracnghiem::Diagnostic;

namespace {

// What the checker finds in fixtures/problems.bodecauhoi, in the order it prints them: a line,
// the level, and a part of the message.
const struct {
    const char* name;
    // Counted from 1 in the fixture. The rows have to stay in the order of the findings, because
    // findsEachProblem pairs them by position.
    quint64 line;
    // Compared whole with levelName(): "cảnh báo" is a warning, "lỗi" an error.
    const char* level;
    const char* text;
} kProblems[] = {
    {"questions missing", 1, "cảnh báo",
     "số câu hỏi là 62 nhưng tệp hết trước câu 12: câu 12 đến câu 60 không có trong tệp, trò "
     "chơi vẫn rút những câu này ra với ô trống và không thể trả lời đúng; hãy thêm câu hỏi hoặc "
     "sửa số câu hỏi thành 10"},
    {"question asked twice", 2, "cảnh báo",
     "câu 1 được viết 2 lần: câu 10 (dòng 56) trùng nội dung với câu 1 nên"},
    {"key in capitals", 13, "cảnh báo", "câu 2, đáp án đúng \"C\" viết hoa"},
    {"key with a trailing space", 19, "cảnh báo",
     "câu 3, đáp án đúng \"b \" thừa dấu cách ở cuối dòng nên câu này không bao giờ trả lời "
     "đúng được; hãy sửa thành \"b\""},
    {"key after a tab", 25, "cảnh báo", "câu 4, đáp án đúng \"<TAB>c\" thừa dấu tab ở đầu dòng"},
    {"key is something else", 31, "lỗi",
     "câu 5, đáp án đúng \"12\" không phải một trong các chữ a, b, c, d"},
    {"empty question", 32, "cảnh báo", "câu 6, nội dung câu hỏi để trống"},
    {"empty answer", 41, "cảnh báo", "câu 7, đáp án C để trống"},
    {"a line pasted in another encoding", 45, "lỗi",
     "tệp trộn hai bảng mã: dòng 2, dòng 3, dòng 4 và 27 dòng khác viết bằng UTF-8, còn dòng 45 "
     "viết bằng bảng mã TCVN3 (ABC)"},
    {"equal answers", 54, "cảnh báo", "câu 9, đáp án D trùng với đáp án A nên"},
    {"question cut short", 62, "lỗi",
     "tệp kết thúc giữa chừng câu 11: câu này chỉ có 2 trong 6 dòng, thiếu đáp án B, đáp án C, đáp "
     "án D "
     "và đáp án đúng"},
};

}  // namespace

// Checks the fixture once in initTestCase and then compares one finding per data row, so a wrong
// message fails under its own name. The hints for read failures need no file: they are built from
// errno values.
class BankCheckerTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs the slot of this name before the others, and a failure in it keeps them from
    // running.
    void initTestCase();
    void findsEachProblem_data();
    void findsEachProblem();
    void readErrorHints_data();
    void readErrorHints();

private:
    // Filled by initTestCase and only read after that, so the rows of findsEachProblem do not
    // depend on each other.
    std::unique_ptr<BankChecker> problems_;
};

void BankCheckerTest::initTestCase() {
    problems_ = std::make_unique<BankChecker>(std::filesystem::path(KIEMTRA_FIXTURES) /
                                              "problems.bodecauhoi");
    // A surplus finding has to be caught here, since findsEachProblem looks only at the positions
    // that the table has.
    QCOMPARE(problems_->diagnostics().size(), std::size(kProblems));
    // The status is 2 because the table holds errors beside its warnings.
    QCOMPARE(problems_->exitStatus(), 2);
}

void BankCheckerTest::findsEachProblem_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<quint64>("line");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("text");  // a part of the message

    int index = 0;
    for (const auto& row : kProblems) {
        // The running index is both the row's place in kProblems and the place of its finding in
        // diagnostics(), so a new row must go in where the checker reports it.
        QTest::newRow(row.name) << index++ << row.line << QString::fromUtf8(row.level)
                                << QString::fromUtf8(row.text);
    }
}

void BankCheckerTest::findsEachProblem() {
    QFETCH(int, index);
    QFETCH(quint64, line);
    QFETCH(QString, level);
    QFETCH(QString, text);

    const auto& found = problems_->diagnostics();
    // QVERIFY leaves the function when it fails, so the access below is not reached with an index
    // past the end.
    QVERIFY(index < static_cast<int>(found.size()));
    const Diagnostic& diagnostic = found.at(static_cast<std::size_t>(index));
    const QString message = QString::fromStdString(diagnostic.message);
    QCOMPARE(diagnostic.line, line);
    QCOMPARE(QString::fromUtf8(diagnostic.levelName()), level);
    QVERIFY2(message.contains(text), qPrintable(message));
}

// Hints are chosen by the kind of failure: "Unknown Run-Time error : 005" is a failing disk,
// not the permission problem of code 5.
void BankCheckerTest::readErrorHints_data() {
    QTest::addColumn<int>("systemError");
    QTest::addColumn<QString>("message");
    // Words of a hint that belongs to another kind of failure and must not appear.
    QTest::addColumn<QString>("notMessage");

    // On Linux EIO is 5, the same number as the game's code for "Access denied". A hint chosen by
    // the number alone would speak of permission ("quyền") when the disk is failing.
    QTest::newRow("EIO, code 5 too")
        << EIO
        << "Unknown Run-Time error : 005 (mã 5); lỗi đọc ghi trên ổ đĩa (ổ USB hỏng hoặc bị rút "
           "ra?)"
        << "quyền";
    QTest::newRow("EACCES") << EACCES << "Access denied (mã 5); không được phép đọc tệp"
                            << "ổ đĩa";
    QTest::newRow("ENXIO") << ENXIO << "Access denied (mã 5); đây không phải tệp thường"
                           << "quyền";
    QTest::newRow("EISDIR") << EISDIR << "Access denied (mã 5); đây là một thư mục"
                            << "quyền";
    // ELOOP, 40 on Linux, has no message of its own here: the number itself is shown, padded to
    // 040 in the first part.
    QTest::newRow("ELOOP") << ELOOP << "Unknown Run-Time error : 040 (mã 40); hệ thống báo lỗi"
                           << "quyền";
}

void BankCheckerTest::readErrorHints() {
    QFETCH(int, systemError);
    QFETCH(QString, message);
    QFETCH(QString, notMessage);

    const Diagnostic finding =
        BankChecker::readError(tracnghiem::IoError::fromSystemError(systemError, true));
    const QString text = QString::fromStdString(finding.message);
    QCOMPARE(finding.level, Diagnostic::Level::Error);
    // The message has to follow the fixed opening directly; text after it is free, so a row may
    // give just the start of a hint.
    QVERIFY2(text.startsWith("không đọc được ngân hàng câu hỏi: " + message), qPrintable(text));
    QVERIFY2(!text.contains(notMessage), qPrintable(text));
}

// The guiless main creates no GUI application, so the test runs without a display.
QTEST_GUILESS_MAIN(BankCheckerTest)
#include "tst_bankchecker.moc"
