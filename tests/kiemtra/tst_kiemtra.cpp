// The bank checker: every finding on one bank that holds each problem once, the clean sample
// bank, whole-file failures and the command line, and the JSON output. Exit codes and printed
// lines come from the built program; the findings are also taken from BankChecker directly.

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <memory>

#include "BankChecker.h"
#include "QuestionBank.h"
#include "Utf8.h"

using tracnghiem::BankChecker;
using tracnghiem::cauhoi;
using tracnghiem::Diagnostic;
using tracnghiem::QuestionBank;
using tracnghiem::Utf8;

namespace {

struct Run {
    int exitCode = -1;
    QStringList out;  // standard output, one entry per line
    QString err;
};

Run runChecker(const QStringList& arguments, const QString& workingDirectory) {
    QProcess process;
    process.setWorkingDirectory(workingDirectory);
    process.start(KIEMTRA_PROGRAM, arguments);
    Run run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        run.err = "the checker did not finish normally: " + process.errorString();
        return run;
    }
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// What the checker finds in fixtures/problems.bodecauhoi, in the order it prints them: a line,
// the level, and a part of the message.
const struct {
    const char* name;
    quint64 line;
    const char* level;
    const char* text;
} kProblems[] = {
    {"questions missing", 1, "cảnh báo",
     "số câu hỏi là 62 nhưng tệp hết trước câu 12: câu 12 đến câu 60 không có trong tệp, trò "
     "chơi vẫn rút những câu này ra với ô trống và không thể trả lời đúng; hãy thêm câu hỏi hoặc "
     "sửa số câu hỏi thành 10"},
    {"key in capitals", 13, "cảnh báo", "câu 2, đáp án đúng \"C\" viết hoa"},
    {"key with a trailing space", 19, "cảnh báo",
     "câu 3, đáp án đúng \"b \" thừa dấu cách ở cuối dòng nên câu này không bao giờ trả lời "
     "đúng được; hãy sửa thành \"b\""},
    {"key after a tab", 25, "cảnh báo", "câu 4, đáp án đúng \"<TAB>c\" thừa dấu tab ở đầu dòng"},
    {"key is something else", 31, "lỗi",
     "câu 5, đáp án đúng \"12\" không phải một trong các chữ a, b, c, d"},
    {"empty question", 32, "cảnh báo", "câu 6, nội dung câu hỏi để trống"},
    {"empty answer", 41, "cảnh báo", "câu 7, đáp án C để trống"},
    {"not UTF-8", 45, "cảnh báo",
     "byte 0xE1 ở cột 2 (đếm theo byte) không phải UTF-8 hợp lệ (dòng này còn 1 byte như vậy)"},
    {"equal answers", 54, "cảnh báo", "câu 9, đáp án D trùng với đáp án A nên"},
    {"question asked twice", 56, "cảnh báo", "câu 10 trùng nội dung với câu 1 nên"},
    {"question cut short", 62, "lỗi",
     "tệp hết giữa câu 11: câu này chỉ có 2 trong 6 dòng, thiếu đáp án B, đáp án C, đáp án D "
     "và đáp án đúng"},
};

}  // namespace

class KiemTraTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void findsEachProblem_data();
    void findsEachProblem();
    void sampleBankIsClean();
    void commandLine_data();
    void commandLine();
    void jsonRoundTrip();

private:
    const QString fixtures_ = KIEMTRA_FIXTURES;
    std::unique_ptr<BankChecker> problems_;
    Run problemsRun_;
};

void KiemTraTest::initTestCase() {
    problems_ = std::make_unique<BankChecker>(std::filesystem::path(KIEMTRA_FIXTURES) /
                                              "problems.bodecauhoi");
    problemsRun_ = runChecker({"problems.bodecauhoi"}, fixtures_);
    QVERIFY2(problemsRun_.exitCode >= 0, qPrintable(problemsRun_.err));
}

void KiemTraTest::findsEachProblem_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<quint64>("line");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("text");  // a part of the message

    int index = 0;
    for (const auto& row : kProblems) {
        QTest::newRow(row.name) << index++ << row.line << QString::fromUtf8(row.level)
                                << QString::fromUtf8(row.text);
    }
}

void KiemTraTest::findsEachProblem() {
    QFETCH(int, index);
    QFETCH(quint64, line);
    QFETCH(QString, level);
    QFETCH(QString, text);

    const auto& found = problems_->diagnostics();
    QVERIFY(index < static_cast<int>(found.size()));
    const Diagnostic& diagnostic = found.at(static_cast<std::size_t>(index));
    const QString message = QString::fromStdString(diagnostic.message);
    QCOMPARE(diagnostic.line, line);
    QCOMPARE(QString::fromUtf8(diagnostic.levelName()), level);
    QVERIFY2(message.contains(text), qPrintable(message));

    // The program prints the same finding, then nothing but the summary.
    QCOMPARE(problemsRun_.out.value(index),
             QString("problems.bodecauhoi:%1: %2: %3").arg(line).arg(level, message));
    QCOMPARE(problemsRun_.out.size(), static_cast<int>(std::size(kProblems)) + 1);
    QCOMPARE(found.size(), std::size(kProblems));
    QCOMPARE(problemsRun_.out.last(),
             QString::fromUtf8("problems.bodecauhoi: 60 câu hỏi, 2 lỗi, 9 cảnh báo"));
    QCOMPARE(problemsRun_.exitCode, 2);
    QCOMPARE(problems_->exitStatus(), 2);
}

void KiemTraTest::sampleBankIsClean() {
    // Run from the source tree with no argument, so the default path is read.
    const Run run = runChecker({}, TRACNGHIEM_SOURCE_DIR);
    QCOMPARE(run.out,
             QStringList{QString::fromUtf8("DATA/data.bodecauhoi: 60 câu hỏi, 0 lỗi, 0 cảnh báo")});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
}

void KiemTraTest::commandLine_data() {
    QTest::addColumn<QString>("setup");  // "no folder", "no bank" or "bank"
    QTest::addColumn<QByteArray>("bank");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("out");  // the first lines of standard output, each as a prefix
    QTest::addColumn<QString>("err");      // a part of standard error

    const QString path = "DATA/data.bodecauhoi:";
    const QString cantRead = path + "%1: lỗi: không đọc được ngân hàng câu hỏi: ";
    const QByteArray question = "Q\nA\nB\nC\nD\na\n";

    QTest::newRow("bank missing") << "no bank" << QByteArray() << QStringList() << 2
                                  << QStringList{cantRead.arg(1) + "File not found (mã 2)",
                                                 path + " 0 câu hỏi, 1 lỗi, 0 cảnh báo"}
                                  << QString();
    QTest::newRow("folder missing")
        << "no folder" << QByteArray() << QStringList() << 2
        << QStringList{cantRead.arg(1) + "Invalid filename (mã 3)"} << QString();
    // One finding for the mark, which is also why the game cannot read the count.
    QTest::newRow("byte-order mark")
        << "bank"
        << "\xEF\xBB\xBF"
           "1\n" +
               question
        << QStringList() << 2
        << QStringList{path +
                           "1: lỗi: tệp bắt đầu bằng dấu BOM của UTF-8 (3 byte EF BB BF) nên "
                           "trò chơi báo lỗi \"Invalid input\" (mã 106)",
                       path + " 0 câu hỏi, 1 lỗi, 0 cảnh báo"}
        << QString();
    QTest::newRow("count not a number")
        << "bank"
        << "\n\nmười câu\n" + question << QStringList() << 2
        << QStringList{cantRead.arg(3) + "Invalid input (mã 106)"} << QString();
    QTest::newRow("count 0") << "bank"
                             << "0\n" + question << QStringList() << 1
                             << QStringList{path +
                                                "1: cảnh báo: số câu hỏi ở dòng 1 là 0 nhưng tệp "
                                                "có 1 câu hỏi: trò chơi không dùng câu nào",
                                            path + " 0 câu hỏi, 0 lỗi, 1 cảnh báo"}
                             << QString();
    QTest::newRow("negative count")
        << "bank"
        << "$FFFFFFFF\n" + question << QStringList() << 1
        << QStringList{path + "1: cảnh báo: số câu hỏi ở dòng 1 là -1 nhưng tệp có 1 câu hỏi"}
        << QString();
    QTest::newRow("empty file") << "bank" << QByteArray() << QStringList() << 1
                                << QStringList{path + "1: cảnh báo: không tìm thấy câu hỏi nào"}
                                << QString();
    QTest::newRow("--json on a file the game refuses")
        << "bank"
        << "\xEF\xBB\xBF"
           "1\n" +
               question
        << QStringList{"--json"} << 2 << QStringList()
        << path + "1: lỗi: tệp bắt đầu bằng dấu BOM của UTF-8";
    QTest::newRow("--help") << "no folder" << QByteArray() << QStringList{"--help"} << 0
                            << QStringList{"Cách dùng: tracnghiem-kiemtra [--json] [--tu ĐỊNH_DẠNG] "
                                           "[--bang-ma BẢNG_MÃ] [TỆP]"}
                            << QString();
    QTest::newRow("--version") << "no folder" << QByteArray() << QStringList{"--version"} << 0
                               << QStringList{"tracnghiem-kiemtra " TRACNGHIEM_VERSION}
                               << QString();
    QTest::newRow("unknown option")
        << "bank"
        << "1\n" + question << QStringList{"--bogus"} << 2 << QStringList()
        << "tùy chọn không hợp lệ: '--bogus'\nHãy chạy 'tracnghiem-kiemtra --help'";
    QTest::newRow("two files") << "bank"
                               << "1\n" + question << QStringList{"a", "b"} << 2 << QStringList()
                               << "chỉ kiểm tra được một tệp mỗi lần";
}

void KiemTraTest::commandLine() {
    QFETCH(QString, setup);
    QFETCH(QByteArray, bank);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QStringList, out);
    QFETCH(QString, err);

    QTemporaryDir work;
    QVERIFY(work.isValid());
    if (setup != "no folder") {
        QVERIFY(QDir(work.path()).mkpath("DATA"));
    }
    if (setup == "bank") {
        QFile file(work.filePath("DATA/data.bodecauhoi"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bank), bank.size());
    }

    const Run run = runChecker(arguments, work.path());
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.out.size() >= out.size(), qPrintable(run.out.join('\n')));
    if (out.isEmpty()) {
        QCOMPARE(run.out, QStringList());
    }
    for (int i = 0; i < out.size(); ++i) {
        QVERIFY2(run.out[i].startsWith(out[i]), qPrintable(run.out[i]));
    }
    if (err.isEmpty()) {
        QCOMPARE(run.err, QString());
    } else {
        QVERIFY2(run.err.contains(err), qPrintable(run.err));
    }
}

void KiemTraTest::jsonRoundTrip() {
    const Run run = runChecker({"--json", "json.bodecauhoi"}, fixtures_);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);

    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(run.out.join('\n').toUtf8(), &error);
    QCOMPARE(error.error, QJsonParseError::NoError);

    QuestionBank bank;
    bank.LoadFile(std::filesystem::path(KIEMTRA_FIXTURES) / "json.bodecauhoi");
    QCOMPARE(document["n"].toInt(), bank.n());
    const QJsonArray questions = document["questions"].toArray();
    QCOMPARE(questions.size(), bank.playable());
    for (int slot = 1; slot <= bank.playable(); ++slot) {
        const QJsonObject object = questions[slot - 1].toObject();
        QCOMPARE(object.size(), 6);
        const cauhoi& q = bank.mang(slot);
        const std::pair<const char*, const std::string*> fields[] = {{"nd", &q.nd}, {"ca", &q.ca},
                                                                     {"cb", &q.cb}, {"cc", &q.cc},
                                                                     {"cd", &q.cd}, {"da", &q.da}};
        for (const auto& [name, text] : fields) {
            QCOMPARE(object[name].toString(), QString::fromStdString(Utf8::repaired(*text)));
        }
    }
    // The one byte that is not UTF-8 became U+FFFD; quotes, backslash and tab came through.
    QCOMPARE(questions[0]["cc"].toString(), QString::fromUtf8("\xEF\xBF\xBD lạ"));
    QCOMPARE(questions[0]["nd"].toString(),
             QString::fromUtf8("Câu \"trích dẫn\" có \\ gạch ngược và\ttab?"));
    QCOMPARE(questions[1]["da"].toString(), QString("B "));
}

QTEST_GUILESS_MAIN(KiemTraTest)
#include "tst_kiemtra.moc"
