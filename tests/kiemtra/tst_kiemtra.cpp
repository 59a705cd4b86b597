// The checker program, run as a process: what it prints for a bank with every problem, the clean
// sample bank, the command line, the JSON output, --sua on every bank of the table, and files
// that are not files. The findings themselves are tested on the library in tst_bankchecker.

#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <tuple>

#include "authoring/bytes/Utf8.h"
#include "core/QuestionBank.h"
#include "kiemtra/BankChecker.h"
#include "tests/common/NobodyCopy.h"

using tracnghiem::BankChecker;
using tracnghiem::cauhoi;
using tracnghiem::Diagnostic;
using tracnghiem::QuestionBank;
using tracnghiem::Utf8;

namespace {

// What a program left behind when it ended. An exitCode of -1 means that it did not end normally,
// and err then holds the reason instead of its standard error; tests look for exitCode >= 0 first
// to show that reason.
struct Run {
    int exitCode = -1;
    QStringList out;  // standard output, one entry per line
    QString err;
};

// Runs a program and waits at most `limitMs` for it: a checker that hangs fails the case.
Run runProgram(const QString& program, const QStringList& arguments,
               const QString& workingDirectory, int limitMs = 60000) {
    QProcess process;
    process.setWorkingDirectory(workingDirectory);
    process.start(program, arguments);
    Run run;
    // A program that could not be started, one still running at the limit and one ended by a
    // signal all come here, and all leave exitCode at -1.
    if (!process.waitForFinished(limitMs) || process.exitStatus() != QProcess::NormalExit) {
        // The reason is read before kill(), which would itself count as a crash and replace it.
        run.err = "the checker did not finish normally: " + process.errorString();
        process.kill();
        // Waits for the killed program to be gone, so that the QProcess is not destroyed while its
        // child still runs.
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitCode();
    // Dropping empty parts removes the piece after the last newline, so out.size() counts printed
    // lines. Blank lines in the output vanish too, so this list cannot be used to compare output
    // byte for byte.
    run.out = QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

Run runChecker(const QStringList& arguments, const QString& workingDirectory) {
    return runProgram(KIEMTRA_PROGRAM, arguments, workingDirectory);
}

// A file that cannot be opened reads as empty, so comparing it with a bank that has content fails
// like any other difference.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// Each slot starts the checker as a process of its own. Nothing is kept in the object between
// tests: the fixtures are read where they lie, and whatever a test writes goes into its own
// temporary folder, removed when the test returns.
class KiemTraTest : public QObject {
    Q_OBJECT

private slots:
    void printsEachProblem();
    void sampleBankIsClean();
    void commandLine_data();
    void commandLine();
    void jsonRoundTrip();

    void banks_data();
    void banks();
    void repairRefuses_data();
    void repairRefuses();
    void repairWritesLargeBankWhole();
    void repairWarnsAtTheirLines_data();
    void repairWarnsAtTheirLines();
    void oddFiles_data();
    void oddFiles();
    void repairOutputs_data();
    void repairOutputs();
    void repairIntoAPipeThatStops();
};

// The program prints every finding of the library, in its order, then the summary line.
void KiemTraTest::printsEachProblem() {
    // The library, run in this process, supplies the expected findings, so this test covers only
    // how the program prints them. The program gets the bare file name, run from the fixture
    // folder, because it prints the name as it was given.
    const BankChecker problems(std::filesystem::path(KIEMTRA_FIXTURES) / "problems.bodecauhoi");
    const Run run = runChecker({"problems.bodecauhoi"}, KIEMTRA_FIXTURES);
    QVERIFY2(run.exitCode >= 0, qPrintable(run.err));
    const auto& found = problems.diagnostics();
    // One line for each finding and one for the summary; a finding left out or printed twice fails
    // here.
    QCOMPARE(run.out.size(), static_cast<int>(found.size()) + 1);
    for (std::size_t i = 0; i < found.size(); ++i) {
        // The level and the message go into one arg call, which fills both places in a single
        // pass. With two calls, a "%1" inside the level's or message's text could be taken for a
        // place to fill.
        QCOMPARE(run.out.value(static_cast<int>(i)),
                 QString("problems.bodecauhoi:%1: %2: %3")
                     .arg(found[i].line)
                     .arg(QString::fromUtf8(found[i].levelName()),
                          QString::fromStdString(found[i].message)));
    }
    // The file's first line says 62, but the game uses at most 60 questions, and that is the
    // number shown. The 3 errors and 8 warnings are the 11 findings.
    QCOMPARE(run.out.last(),
             QString::fromUtf8("problems.bodecauhoi: 60 câu hỏi, 3 lỗi, 8 cảnh báo"));
    QCOMPARE(run.exitCode, 2);
}

void KiemTraTest::sampleBankIsClean() {
    // Run from the source tree with no argument, so the default path is read.
    const Run run = runChecker({}, TRACNGHIEM_SOURCE_DIR);
    // The whole list is compared, so a single finding on the sample bank would fail the test.
    QCOMPARE(run.out,
             QStringList{QString::fromUtf8("DATA/data.bodecauhoi: 60 câu hỏi, 0 lỗi, 0 cảnh báo")});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
}

// Each row describes what lies in the working folder, the arguments, and what must come out.
// Unless a row names a file, the checker reads its default path, DATA/data.bodecauhoi.
void KiemTraTest::commandLine_data() {
    QTest::addColumn<QString>("setup");  // "no folder", "no bank" or "bank"
    QTest::addColumn<QByteArray>("bank");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("out");  // the first lines of standard output, each as a prefix
    QTest::addColumn<QString>("err");      // a part of standard error

    // Ends in the colon so that it can open both a finding ("...:1: lỗi") and the summary ("...: 0
    // câu hỏi").
    const QString path = "DATA/data.bodecauhoi:";
    // The %1 is the line number, filled in by each row that uses it.
    const QString cantRead = path + "%1: lỗi: không đọc được ngân hàng câu hỏi: ";
    // One complete question is six lines: the question, four answers and the key.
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
    // A count that can be read but is useless is a warning, so the status is 1 and not 2.
    QTest::newRow("count 0") << "bank"
                             << "0\n" + question << QStringList() << 1
                             << QStringList{path +
                                                "1: cảnh báo: số câu hỏi ở dòng 1 là 0 nhưng tệp "
                                                "có 1 câu hỏi: trò chơi không dùng câu nào",
                                            path + " 0 câu hỏi, 0 lỗi, 1 cảnh báo"}
                             << QString();
    // The count is written in Pascal's hexadecimal form, with a $ in front. As a signed 32-bit
    // number, $FFFFFFFF is -1, which is what the message has to show.
    QTest::newRow("negative count")
        << "bank"
        << "$FFFFFFFF\n" + question << QStringList() << 1
        << QStringList{path + "1: cảnh báo: số câu hỏi ở dòng 1 là -1 nhưng tệp có 1 câu hỏi"}
        << QString();
    // A file with nothing in it is not a read failure: it gives a warning and status 1.
    QTest::newRow("empty file") << "bank" << QByteArray() << QStringList() << 1
                                << QStringList{path + "1: cảnh báo: không tìm thấy câu hỏi nào"}
                                << QString();
    // With --json, standard output is for the JSON alone, so the finding goes to standard error
    // and the output stays empty. The literal is split after \xBF because a hexadecimal escape
    // would take the following "1" as one more digit.
    QTest::newRow("--json on a file the game refuses")
        << "bank"
        << "\xEF\xBB\xBF"
           "1\n" +
               question
        << QStringList{"--json"} << 2 << QStringList()
        << path + "1: lỗi: tệp bắt đầu bằng dấu BOM của UTF-8";
    // Run where not even the DATA folder exists, so the help cannot depend on a bank. Only the
    // first line is given; more lines may follow it.
    QTest::newRow("--help") << "no folder" << QByteArray() << QStringList{"--help"} << 0
                            << QStringList{"Cách dùng: tracnghiem-kiemtra [--json] [--tu ĐỊNH_DẠNG] "
                                           "[--bang-ma BẢNG_MÃ] [TỆP]"}
                            << QString();
    QTest::newRow("-h") << "no folder" << QByteArray() << QStringList{"-h"} << 0
                        << QStringList{"Cách dùng: tracnghiem-kiemtra [--json] [--tu ĐỊNH_DẠNG] "
                                       "[--bang-ma BẢNG_MÃ] [TỆP]"}
                        << QString();
    // TRACNGHIEM_VERSION is joined to the text by the compiler, so it has to be a string literal.
    QTest::newRow("--version") << "no folder" << QByteArray() << QStringList{"--version"} << 0
                               << QStringList{"tracnghiem-kiemtra " TRACNGHIEM_VERSION}
                               << QString();
    // The bank itself is good, so status 2 can come only from the option.
    QTest::newRow("unknown option")
        << "bank"
        << "1\n" + question << QStringList{"--bogus"} << 2 << QStringList()
        << "tùy chọn không hợp lệ: '--bogus'\nHãy chạy 'tracnghiem-kiemtra --help'";
    // Neither a nor b exists, yet the message is about their number and standard output stays
    // empty: the arguments are refused as such.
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
    // "no folder" leaves the working folder empty, "no bank" makes only DATA, and "bank" goes on
    // to write the file as well.
    if (setup != "no folder") {
        QVERIFY(QDir(work.path()).mkpath("DATA"));
    }
    if (setup == "bank") {
        // The file is closed when this block ends, so the bank is on the disk before the checker
        // starts.
        QFile file(work.filePath("DATA/data.bodecauhoi"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bank), bank.size());
    }

    const Run run = runChecker(arguments, work.path());
    QCOMPARE(run.exitCode, exitCode);
    // Makes sure that the lines indexed below exist; more lines than the row names are allowed.
    QVERIFY2(run.out.size() >= out.size(), qPrintable(run.out.join('\n')));
    // An empty list means that nothing at all may be printed. Without this check, the loop below
    // would pass over any output.
    if (out.isEmpty()) {
        QCOMPARE(run.out, QStringList());
    }
    for (int i = 0; i < out.size(); ++i) {
        QVERIFY2(run.out[i].startsWith(out[i]), qPrintable(run.out[i]));
    }
    // An empty text likewise asks for a silent standard error, since contains("") would be true of
    // any output.
    if (err.isEmpty()) {
        QCOMPARE(run.err, QString());
    } else {
        QVERIFY2(run.err.contains(err), qPrintable(run.err));
    }
}

void KiemTraTest::jsonRoundTrip() {
    const Run run = runChecker({"--json", "json.bodecauhoi"}, KIEMTRA_FIXTURES);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);

    QJsonParseError error;
    // Joining the lines again is harmless to JSON: a newline inside a string is written as an
    // escape, so only blank lines between tokens can have been lost.
    const QJsonDocument document = QJsonDocument::fromJson(run.out.join('\n').toUtf8(), &error);
    QCOMPARE(error.error, QJsonParseError::NoError);

    QuestionBank bank;
    bank.LoadFile(std::filesystem::path(KIEMTRA_FIXTURES) / "json.bodecauhoi");
    // "n" is the count as the bank gives it, while the array holds just the playable questions;
    // the two are compared separately because they can differ.
    QCOMPARE(document["n"].toInt(), bank.n());
    const QJsonArray questions = document["questions"].toArray();
    QCOMPARE(questions.size(), bank.playable());
    // The bank's questions are counted from 1 and the JSON array from 0, hence slot - 1 below.
    for (int slot = 1; slot <= bank.playable(); ++slot) {
        const QJsonObject object = questions[slot - 1].toObject();
        // Exactly the six fields compared below, so a key added to the output fails here until it
        // is tested too.
        QCOMPARE(object.size(), 6);
        const cauhoi& q = bank.mang(slot);
        const std::pair<const char*, const std::string*> fields[] = {{"nd", &q.nd}, {"ca", &q.ca},
                                                                     {"cb", &q.cb}, {"cc", &q.cc},
                                                                     {"cd", &q.cd}, {"da", &q.da}};
        for (const auto& [name, text] : fields) {
            // The bank may hold bytes that are not UTF-8, which JSON cannot carry, so the expected
            // text goes through Utf8::repaired first.
            QCOMPARE(object[name].toString(), QString::fromStdString(Utf8::repaired(*text)));
        }
    }
    // The one byte that is not UTF-8 became U+FFFD; quotes, backslash and tab came through.
    QCOMPARE(questions[0]["cc"].toString(), QString::fromUtf8("\xEF\xBF\xBD lạ"));
    QCOMPARE(questions[0]["nd"].toString(),
             QString::fromUtf8("Câu \"trích dẫn\" có \\ gạch ngược và\ttab?"));
    // The capital and the trailing space stay: --json gives the key as the file has it and
    // corrects nothing.
    QCOMPARE(questions[1]["da"].toString(), QString("B "));
}

// The five questions of banks/source.bodecauhoi, saved every way teachers save them (made by
// banks/make_banks.py). For each: the checker's findings ("LINE: level: start of the message")
// and exit code, and what `--sua` does: "clean" when it must write exactly the source bank,
// printing the given change among its lines; otherwise the start of its refusal.
void KiemTraTest::banks_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("findings");
    QTest::addColumn<QString>("repair");
    // For a "clean" row this is a whole printed line without the file name in front, or empty when
    // no line is asked for; for a refusal it is any part of the output.
    QTest::addColumn<QString>("change");

    const QString fix = "; hãy sửa bằng lệnh tracnghiem-kiemtra --sua -o TỆP_RA TỆP";
    // Shared by the CSV rows and the Aiken row: in each of them the file is readable but is not
    // the game's own format.
    const QString notSpreadsheet =
        " chứ không phải ngân hàng câu hỏi của trò chơi, nên trò chơi không đọc được; hãy chuyển "
        "bằng lệnh tracnghiem-kiemtra --sua -o TỆP_RA TỆP";
    const QString clean = "clean";
    // banks() compares the repair column only with "clean"; any other text leads to its refusal
    // branch.
    const QString refused = "không ghi";

    QTest::newRow("UTF-8") << "source.bodecauhoi" << 0 << QStringList() << clean << QString();
    QTest::newRow("UTF-8 with BOM")
        << "utf8-bom.bodecauhoi" << 2
        << QStringList{"1: lỗi: tệp bắt đầu bằng dấu BOM của UTF-8 (3 byte EF BB BF) nên trò "
                       "chơi báo lỗi \"Invalid input\" (mã 106) khi đọc số câu hỏi" +
                       fix}
        << clean << "đã bỏ ba byte đánh dấu UTF-8 ở đầu tệp";
    // mark says whether the file starts with a byte-order mark. With one, the game already fails
    // on the count; without one, it misreads every line, so the two messages end differently.
    for (const auto& [file, name, mark] :
         {std::tuple{"utf16le.bodecauhoi", "UTF-16 LE", true},
          std::tuple{"utf16be.bodecauhoi", "UTF-16 BE", true},
          std::tuple{"utf16le-no-bom.bodecauhoi", "UTF-16 LE", false}}) {
        QTest::newRow(file) << file << 2
                            << QStringList{QString("1: lỗi: tệp được lưu với bảng mã %1 (Notepad "
                                                   "gọi là \"Unicode\"), mỗi chữ hai byte, nên "
                                                   "trò chơi %2")
                                               .arg(name, mark
                                                              ? "báo lỗi \"Invalid input\" (mã 106)"
                                                              : "đọc sai mọi dòng")}
                            << clean << QString("đã chuyển bảng mã %1 sang UTF-8").arg(name);
    }
    // Only Windows-1258 has a second name in Notepad. The places %1 and %2 stand side by side, so
    // the empty text of the other two leaves no gap.
    for (const auto& [file, name, notepad] :
         {std::tuple{"cp1258.bodecauhoi", "Windows-1258", " (Notepad gọi là \"ANSI\")"},
          std::tuple{"tcvn3.bodecauhoi", "TCVN3 (ABC)", ""},
          std::tuple{"vni.bodecauhoi", "VNI-Windows", ""}}) {
        QTest::newRow(file) << file << 2
                            << QStringList{QString("1: lỗi: tệp được lưu với bảng mã %1%2 chứ "
                                                   "không phải UTF-8, nên trò chơi sẽ bị lỗi "
                                                   "phông (chữ có dấu hiện thành ký tự lạ)")
                                               .arg(name, notepad) +
                                           fix}
                            << clean << QString("đã chuyển bảng mã %1 sang UTF-8").arg(name);
    }
    QTest::newRow("blank lines between questions")
        << "blank-lines.bodecauhoi" << 1
        << QStringList{"8: cảnh báo: dòng 8 trống thừa; từ đây các câu sau bị lệch một dòng; hãy "
                       "xóa dòng này; dòng 15, dòng 22 và dòng 29 cũng vậy"}
        << clean << "đã bỏ 4 dòng trống thừa";
    // The count is 3 with five questions in the file, so the last two would never be drawn. The
    // repair keeps them and raises the count.
    QTest::newRow("count lower than the questions")
        << "count-low.bodecauhoi" << 1
        << QStringList{"1: cảnh báo: số câu hỏi ở dòng 1 là 3 nhưng tệp có 5 câu hỏi: trò chơi "
                       "không dùng 2 câu sau câu 3; hãy sửa dòng 1 thành 5"}
        << clean << "đã sửa số câu hỏi ở dòng 1 từ 3 thành 5";
    QTest::newRow("numbered, lettered, no count")
        << "numbered.bodecauhoi" << 2
        << QStringList{"1: lỗi: không đọc được ngân hàng câu hỏi: Invalid input (mã 106); dòng "
                       "này phải bắt đầu bằng số câu hỏi",
                       "1: cảnh báo: câu 1 có số thứ tự \"Câu 1:\" ở đầu mà trò chơi hiện nguyên "
                       "văn, dù câu hỏi được rút ngẫu nhiên; hãy bỏ số thứ tự; câu 2, câu 3, câu "
                       "4 và câu 5 cũng vậy",
                       "2: cảnh báo: câu 1, các đáp án có chữ cái ở đầu (\"A. Hà Nội\")",
                       "6: cảnh báo: câu 1, đáp án đúng \"Đáp án: A\" có thêm chữ hoặc dấu ngoài "
                       "chữ cái của đáp án",
                       "7: cảnh báo: dòng 7 trống thừa"}
        << clean << "đã ghi số câu hỏi 5 ở dòng 1";
    QTest::newRow("keys written other ways")
        << "keys.bodecauhoi" << 1
        << QStringList{"7: cảnh báo: câu 1, đáp án đúng \"A\" viết hoa, mà trò chơi chỉ nhận chữ "
                       "thường nên câu này không bao giờ trả lời đúng được; hãy sửa thành \"a\"; "
                       "câu 4 cũng vậy",
                       "13: cảnh báo: câu 2, đáp án đúng \"c \" thừa dấu cách ở cuối dòng",
                       "19: cảnh báo: câu 3, đáp án đúng \"d.\" có thêm chữ hoặc dấu ngoài chữ cái "
                       "của đáp án, mà trò chơi chỉ nhận đúng một chữ cái thường nên câu này "
                       "không bao giờ trả lời đúng được; hãy sửa thành \"d\"; câu 5 cũng vậy"}
        << clean << "đã sửa 2 đáp án đúng viết hoa thành chữ thường";
    // The repair has to say which separator it found and whether it took the first row for a
    // header, because a wrong guess there would lose a question or make one out of the titles.
    QTest::newRow("spreadsheet, UTF-8 with BOM, comma, header")
        << "excel-utf8.csv" << 2 << QStringList{"1: lỗi: tệp là bảng tính CSV" + notSpreadsheet}
        << clean << "đã đọc 5 câu hỏi từ bảng tính CSV (dấu phẩy, có dòng tiêu đề)";
    QTest::newRow("spreadsheet, semicolon")
        << "semicolon.csv" << 2 << QStringList{"1: lỗi: tệp là bảng tính CSV" + notSpreadsheet}
        << clean << "đã đọc 5 câu hỏi từ bảng tính CSV (dấu chấm phẩy, có dòng tiêu đề)";
    QTest::newRow("spreadsheet, tab, no header")
        << "tab-no-header.txt" << 2 << QStringList{"1: lỗi: tệp là bảng tính CSV" + notSpreadsheet}
        << clean << "đã đọc 5 câu hỏi từ bảng tính CSV (dấu tab, không có dòng tiêu đề)";
    // The check names format and encoding in one finding, while the repair reports them apart;
    // this row looks for its line about the encoding.
    QTest::newRow("spreadsheet, Windows-1258")
        << "excel-cp1258.csv" << 2
        << QStringList{"1: lỗi: tệp là bảng tính CSV, lưu với bảng mã Windows-1258," +
                       notSpreadsheet}
        << clean << "đã chuyển bảng mã Windows-1258 sang UTF-8";
    QTest::newRow("Aiken")
        << "aiken.txt" << 2
        << QStringList{"1: lỗi: tệp theo định dạng Aiken (câu hỏi, các đáp án \"A.\" đến \"D.\", "
                       "dòng \"ANSWER: B\")" +
                       notSpreadsheet}
        << clean << "đã đọc 5 câu hỏi từ tệp định dạng Aiken";
    // What no program can put right alone.
    QTest::newRow("a line break inside a spreadsheet field")
        << "bad-line-break.csv" << 2
        << QStringList{"1: lỗi: tệp là bảng tính CSV",
                       "3: lỗi: dòng 3 của bảng tính: ô thứ 1 có xuống dòng bên trong"}
        << refused << "bad-line-break.csv:3: lỗi: dòng 3 của bảng tính";
    QTest::newRow("a question without four answers")
        << "bad-three-answers.bodecauhoi" << 2
        << QStringList{"8: lỗi: câu 2 (dòng 8 đến dòng 12) chỉ có 4 dòng trước đáp án đúng"}
        << refused << "bad-three-answers.bodecauhoi:8: lỗi: câu 2";
    // Without letters before the answers, six lines before the key are a question or an answer
    // over two lines: only the teacher knows which.
    QTest::newRow("a question over two lines")
        << "two-line-question.bodecauhoi" << 2
        << QStringList{"8: lỗi: câu 2 (dòng 8 đến dòng 14) có 6 dòng trước đáp án đúng, mà mỗi "
                       "câu chỉ có một dòng câu hỏi và bốn dòng đáp án: có thể câu hỏi viết trên "
                       "2 dòng (dòng 8 đến dòng 9), cũng có thể một đáp án viết trên nhiều dòng"}
        << refused << "two-line-question.bodecauhoi:8: lỗi: câu 2";
    QTest::newRow("a key that cannot be read")
        << "bad-key.bodecauhoi" << 2
        << QStringList{"19: lỗi: câu 3, đáp án đúng \"Nguyễn Du\" không phải một trong các chữ "
                       "a, b, c, d"}
        << refused << "bad-key.bodecauhoi:19: lỗi: câu 3";
    QTest::newRow("an Aiken question with five answers")
        << "bad-aiken-five-answers.txt" << 2
        << QStringList{"1: lỗi: câu 1 (dòng 1) có 5 đáp án, mà trò chơi cần đúng bốn đáp án",
                       "1: lỗi: tệp theo định dạng Aiken"}
        << refused << "bad-aiken-five-answers.txt:1: lỗi: câu 1 (dòng 1) có 5 đáp án";
}

// Runs the checker twice on the same file: a plain check, compared with the findings, then --sua
// into an empty temporary folder, which must either give the source bank or leave the folder
// empty.
void KiemTraTest::banks() {
    QFETCH(QString, file);
    QFETCH(int, exitCode);
    QFETCH(QStringList, findings);
    QFETCH(QString, repair);
    QFETCH(QString, change);

    const QString folder = KIEMTRA_BANKS;
    const Run check = runChecker({file}, folder);
    QVERIFY2(check.exitCode >= 0, qPrintable(check.err));
    // Even errors in the bank are printed on standard output, so standard error has to stay empty.
    QCOMPARE(check.err, QString());
    // Fixes the number of lines before they are indexed, and also catches a finding that the row
    // does not expect.
    QVERIFY2(check.out.size() == findings.size() + 1, qPrintable(check.out.join('\n')));
    for (int i = 0; i < findings.size(); ++i) {
        QVERIFY2(check.out[i].startsWith(file + ":" + findings[i]), qPrintable(check.out[i]));
    }
    QCOMPARE(check.exitCode, exitCode);

    QTemporaryDir work;
    QVERIFY(work.isValid());
    // An absolute path outside the banks folder, so the shared fixtures are never written to.
    const QString output = work.filePath("sach.bodecauhoi");
    const Run fixed = runChecker({"--sua", "-o", output, file}, folder);
    const QString printed = fixed.out.join('\n');
    if (repair == "clean") {
        // The status is 0 even where the check above gave 1 or 2, because it speaks of the bank
        // written, not of the file read.
        QVERIFY2(fixed.exitCode == 0, qPrintable(printed + fixed.err));
        // Compared byte for byte: whatever encoding or format the five questions came in, the
        // result has to be the same file.
        QCOMPARE(readFile(output), readFile(folder + "/source.bodecauhoi"));
        // contains on a list wants a whole line, so change has to be the full text after the file
        // name. In the refusal branch below it searches the joined text, where a part is enough.
        QVERIFY2(change.isEmpty() || fixed.out.contains(file + ": " + change), qPrintable(printed));
        QCOMPARE(fixed.out.last(), output + ": đã ghi 5 câu hỏi, 0 cảnh báo");
    } else {
        QCOMPARE(fixed.exitCode, 2);
        QVERIFY2(printed.contains(change), qPrintable(printed));
        QVERIFY2(fixed.out.last().startsWith(file + ": không ghi " + output + ": "),
                 qPrintable(printed));
    }
    // Nothing else in the folder: no temporary file left behind, nothing written on a refusal.
    const QStringList left =
        QDir(work.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QCOMPARE(left, repair == "clean" ? QStringList{"sach.bodecauhoi"} : QStringList());
}

// In every row the repair must end with status 2 and leave the folder as it was. setup names what
// is put there besides the bank, or instead of it.
void KiemTraTest::repairRefuses_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");  // a part of what it prints

    QTest::newRow("over its own input")
        << "bank" << QStringList{"--sua", "-o", "bank.bodecauhoi", "bank.bodecauhoi"}
        << "không ghi bank.bodecauhoi: tệp ra trùng với tệp đang đọc";
    // The two names differ, so comparing the paths as text would not show that the output is the
    // input.
    QTest::newRow("over its input through a link")
        << "bank and link" << QStringList{"--sua", "-o", "link.bodecauhoi", "bank.bodecauhoi"}
        << "tệp ra trùng với tệp đang đọc";
    // The message repeats the relative path as it was given and names the folder that is missing.
    QTest::newRow("into a folder that does not exist")
        << "bank" << QStringList{"--sua", "-o", "missing/out.bodecauhoi", "bank.bodecauhoi"}
        << "lỗi: không lưu được \"missing/out.bodecauhoi\": thư mục \"missing\" không tồn tại";
    QTest::newRow("onto a folder")
        << "bank and folder" << QStringList{"--sua", "-o", "folder", "bank.bodecauhoi"}
        << "\"folder\" là một thư mục";
    QTest::newRow("encoding unknown")
        << "two bytes" << QStringList{"--sua", "-o", "out.bodecauhoi", "bank.bodecauhoi"}
        << "không chắc tệp dùng bảng mã nào";
    QTest::newRow("no question") << "empty"
                                 << QStringList{"--sua", "-o", "out.bodecauhoi", "bank.bodecauhoi"}
                                 << "không ghi out.bodecauhoi: tệp không có câu hỏi nào";
    QTest::newRow("a Ctrl-Z inside a spreadsheet field")
        << "Ctrl-Z in a spreadsheet"
        << QStringList{"--sua", "-o", "out.bodecauhoi", "--tu", "csv", "bank.bodecauhoi"}
        << "bank.bodecauhoi:3: lỗi: ";
    QTest::newRow("no file") << "nothing"
                             << QStringList{"--sua", "-o", "out.bodecauhoi", "bank.bodecauhoi"}
                             << "File not found (mã 2)";
}

void KiemTraTest::repairRefuses() {
    QFETCH(QString, setup);
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);

    QTemporaryDir work;
    QVERIFY(work.isValid());
    // This bank can be repaired, as the table in banks_data shows, so when it is used unchanged
    // the refusal can come only from the output path.
    QByteArray bank = readFile(QString(KIEMTRA_BANKS) + "/count-low.bodecauhoi");
    if (setup == "two bytes") {
        // E1 BA opens a three-byte UTF-8 character whose last byte is missing, so the file is not
        // valid UTF-8 either.
        bank = "1\n\xE1\xBA\n";  // too little Vietnamese to tell the 8-bit encodings apart
    } else if (setup == "empty") {
        bank = "\n\n";
    } else if (setup == "Ctrl-Z in a spreadsheet") {
        // The game would stop reading at the Ctrl-Z of question 2, answer B, on line 3.
        bank =
            "Câu hỏi,Đáp án A,Đáp án B,Đáp án C,Đáp án D,Đáp án đúng\r\n"
            "Một?,A,B,C,D,a\r\n"
            "Hai?,A,B\x1a hết,C,D,b\r\n";
    }
    if (setup != "nothing") {
        // The block closes the file before the checker reads it.
        QFile file(work.filePath("bank.bodecauhoi"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bank);
    }
    if (setup == "bank and link") {
        // The link's target is a bare name, which is looked up in the folder of the link, so it
        // leads to the bank beside it.
        QVERIFY(QFile::link("bank.bodecauhoi", work.filePath("link.bodecauhoi")));
    }
    if (setup == "bank and folder") {
        QVERIFY(QDir(work.path()).mkdir("folder"));
    }
    // Taken after the setup, so any later difference comes from the checker. Hidden is needed to
    // see temporary files whose names start with a dot.
    const QStringList before =
        QDir(work.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    const Run run = runChecker(arguments, work.path());
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.out.join('\n').contains(message), qPrintable(run.out.join('\n') + run.err));
    // Nothing written, nothing changed.
    QCOMPARE(QDir(work.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             before);
    // The list of names would not show an input that was overwritten in place, so its bytes are
    // compared as well.
    if (setup != "nothing") {
        QCOMPARE(readFile(work.filePath("bank.bodecauhoi")), bank);
    }
}

// One question more than the game uses has to give a warning and status 1, neither a refusal nor a
// shortened bank.
void KiemTraTest::repairWritesLargeBankWhole() {
    // 61 questions with the count 60: the 61st is written too, with the count that says so.
    QByteArray bank = "60\n";
    // The number goes into the question and its answers so that no two are equal; a repeated
    // question would add a warning and break the count of 1 below.
    for (int k = 1; k <= 61; ++k) {
        const QByteArray n = QByteArray::number(k);
        bank += "Câu hỏi số " + n + "?\nA" + n + "\nB" + n + "\nC" + n + "\nD" + n + "\na\n";
    }
    QTemporaryDir work;
    QVERIFY(work.isValid());
    QFile file(work.filePath("lon.bodecauhoi"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bank);
    // Closed by hand because the object lives until the test returns; the checker would otherwise
    // read a file whose last bytes are still in the buffer.
    file.close();

    const Run run = runChecker({"--sua", "-o", "sach.bodecauhoi", "lon.bodecauhoi"}, work.path());
    QCOMPARE(run.exitCode, 1);
    const QByteArray written = readFile(work.filePath("sach.bodecauhoi"));
    // mid(2) drops the two digits of "60" and keeps the newline after them, so nothing but the
    // count may differ from the input.
    QCOMPARE(written, "61" + bank.mid(2));
    QVERIFY2(run.out.contains("sach.bodecauhoi:1: cảnh báo: ngân hàng câu hỏi có 61 câu, nhiều "
                              "hơn 60: trò chơi chỉ dùng 60 câu đầu, các câu sau câu 60 bị bỏ qua"),
             qPrintable(run.out.join('\n')));
    QCOMPARE(run.out.last(), QString("sach.bodecauhoi: đã ghi 61 câu hỏi, 1 cảnh báo"));
}

// The warnings on the bank written name its lines: the count on line 1, then six lines a
// question, each field on its own line; in the order of the lines.
void KiemTraTest::repairWarnsAtTheirLines_data() {
    QTest::addColumn<QByteArray>("bank");
    QTest::addColumn<QStringList>("warnings");  // the start of each, in order

    QTest::newRow("equal answers in question 2")
        << QByteArray("2\nMột?\nA\nB\nC\nD\na\nHai?\nA\nB\nC\nA \nb\n")
        << QStringList{"sach.bodecauhoi:12: cảnh báo: câu 2, đáp án D trùng với đáp án A"};
    QTest::newRow("a repeated question with equal answers")
        << QByteArray("2\nMột?\nA\nB\nA\nD\na\nMột?\nE\nF\nG\nH\nb\n")
        << QStringList{"sach.bodecauhoi:2: cảnh báo: câu 1 được viết 2 lần: câu 2 (dòng 8) trùng",
                       "sach.bodecauhoi:5: cảnh báo: câu 1, đáp án C trùng với đáp án A"};
}

void KiemTraTest::repairWarnsAtTheirLines() {
    QFETCH(QByteArray, bank);
    QFETCH(QStringList, warnings);

    QTemporaryDir work;
    QVERIFY(work.isValid());
    QFile file(work.filePath("bank.bodecauhoi"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bank);
    file.close();

    const Run run = runChecker({"--sua", "-o", "sach.bodecauhoi", "bank.bodecauhoi"}, work.path());
    // The bank is written in full; status 1 tells of the warnings.
    QCOMPARE(run.exitCode, 1);
    // Just the warnings and the closing line, so the space dropped from the answer in the first
    // row may not be announced.
    QCOMPARE(run.out.size(), warnings.size() + 1);
    for (int i = 0; i < warnings.size(); ++i) {
        QVERIFY2(run.out[i].startsWith(warnings[i]), qPrintable(run.out.join('\n')));
    }
    QCOMPARE(run.out.last(),
             QString("sach.bodecauhoi: đã ghi 2 câu hỏi, %1 cảnh báo").arg(warnings.size()));
}

// Files that are not files: each ends within the bound, with the right status and message.
void KiemTraTest::oddFiles_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");  // a part of standard output

    // One message serves devices, a link to a device and a socket.
    const QString device =
        "lỗi: không đọc được ngân hàng câu hỏi: Access denied (mã 5); đây không phải tệp thường "
        "mà là một thiết bị (như /dev/zero) hay một kênh nối giữa các chương trình";
    // Opening a pipe for reading normally waits for a writer. The checker must not wait here: it
    // has to treat the pipe as an empty file, which is a warning.
    QTest::newRow("pipe with no writer")
        << "fifo" << 1 << "cảnh báo: không tìm thấy câu hỏi nào: tệp trống";
    QTest::newRow("pipe with a writer")
        << "fifo with writer" << 0 << "5 câu hỏi, 0 lỗi, 0 cảnh báo";
    QTest::newRow("process substitution")
        << "process substitution" << 0 << "5 câu hỏi, 0 lỗi, 0 cảnh báo";
    // Reading this device never reaches an end, so it has to be refused by its kind before it is
    // read; the same is true of /dev/full in the next row.
    QTest::newRow("/dev/zero") << "/dev/zero" << 2 << device;
    QTest::newRow("/dev/full") << "/dev/full" << 2 << device;
    // The target of the link decides, not the link itself.
    QTest::newRow("link to /dev/zero") << "link" << 2 << device;
    QTest::newRow("socket") << "socket" << 2 << device;
    QTest::newRow("folder") << "folder" << 2
                            << "Access denied (mã 5); đây là một thư mục, không phải tệp";
    QTest::newRow("not readable") << "unreadable" << 2
                                  << "Access denied (mã 5); không được phép đọc tệp";
    // Larger than any machine's memory can read: refused at once with the sizes, not read
    // until the allocation fails (the file is sparse: it takes no room on the disk).
    QTest::newRow("larger than the memory")
        << "sparse" << 2 << "lỗi: tệp nặng 4194304 MB, đọc tệp cần tới 50331648 MB bộ nhớ";
}

// Makes the thing named by setup at path, or changes the command for it, then runs the checker
// under a limit of 20 seconds. One that blocks on opening or reads without end fails there.
void KiemTraTest::oddFiles() {
    QFETCH(QString, setup);
    QFETCH(int, exitCode);
    QFETCH(QString, message);

    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString source = QString(KIEMTRA_BANKS) + "/source.bodecauhoi";
    const QString path = work.filePath("bank");
    QString program = KIEMTRA_PROGRAM;
    QStringList arguments{path};
    // Stays -1 unless the socket row opens a descriptor, which has to remain open until the
    // checker has run.
    int listening = -1;
    // Declared outside the branch so that the writer is still alive while the checker reads.
    QProcess writer;
    std::optional<NobodyCopy> nobodyCopy;
    // Covers both pipe rows; only one of them also starts a writer.
    if (setup.startsWith("fifo")) {
        QCOMPARE(mkfifo(path.toLocal8Bit().constData(), 0644), 0);
        if (setup == "fifo with writer") {
            // The writer blocks in open until the checker opens the pipe for reading.
            writer.start("sh", {"-c", "cat \"$1\" > \"$2\"", "sh", source, path});
            QVERIFY(writer.waitForStarted());
        }
    } else if (setup == "process substitution") {
        // <( ) belongs to bash and need not exist in sh. exec puts the checker in the shell's
        // place, so its exit status and a kill at the limit concern the checker itself. The "bash"
        // after the script becomes $0.
        program = "bash";
        arguments = {"-c", "exec \"$1\" <(cat \"$2\")", "bash", KIEMTRA_PROGRAM, source};
    } else if (setup.startsWith("/dev/")) {
        arguments = {setup};
    } else if (setup == "link") {
        QVERIFY(QFile::link("/dev/zero", path));
    } else if (setup == "socket") {
        // bind below is what creates the socket's file at path.
        listening = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = path.toLocal8Bit();
        // sun_path is a short fixed array. The strict comparison leaves room for the closing NUL,
        // which is there because the address starts out zeroed.
        QVERIFY(static_cast<std::size_t>(name.size()) < sizeof address.sun_path);
        std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
        QCOMPARE(bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        QCOMPARE(listen(listening, 1), 0);
    } else if (setup == "sparse") {
        QFile sparse(path);
        QVERIFY(sparse.open(QIODevice::WriteOnly));
        // 4 << 40 is 2^42 bytes, or 4194304 MB, and the memory named in the message is 12 times
        // that. The shift is done in 64 bits because it does not fit in an int.
        QVERIFY2(sparse.resize(qint64{4} << 40), qPrintable(sparse.errorString()));
    } else if (setup == "folder") {
        QVERIFY(QDir().mkpath(path));
    } else if (setup == "unreadable") {
        QVERIFY(QFile::copy(source, path));
        // Write permission alone, so even the owner may not read the copy.
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
        // root reads any file: run the checker as an ordinary user.
        if (geteuid() == 0) {
            // A QTemporaryDir is open to its owner alone. Letting others pass through, but not
            // list it, lets the ordinary user reach the file, so the refusal comes from the file's
            // own permissions and not from the folder's.
            QVERIFY(QFile::setPermissions(work.path(),
                                          QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner | QFileDevice::ExeOther));
            nobodyCopy.emplace(program);
            QVERIFY(nobodyCopy->ready());
            // Must come before program is replaced, so that the command passed to runuser is built
            // first and only then does runuser become the program to start.
            arguments = nobodyCopy->runuserArguments(arguments);
            program = "runuser";
        }
    }

    const Run run = runProgram(program, arguments, work.path(), 20000);
    if (listening >= 0) {
        close(listening);
    }
    // The writer ends once the checker has read the pipe. In rows without one this returns at
    // once, and its result is not needed.
    writer.waitForFinished(5000);
    QVERIFY2(run.exitCode >= 0, qPrintable(run.err));
    // Checked before the status, so that a failure shows what the checker said and not just two
    // numbers.
    QVERIFY2(run.out.join('\n').contains(message), qPrintable(run.out.join('\n') + run.err));
    QCOMPARE(run.exitCode, exitCode);
}

// Where --sua -o writes: a file the runner could not write in place is refused before anything
// is written, as cp refuses it, and stays its owner's; a path through /proc replaces the file,
// never appends to it; a pipe nobody reads is refused at once; "-" is standard output.
void KiemTraTest::repairOutputs_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("output");  // the -o argument
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");  // a part of what it prints
    QTest::addColumn<bool>("replaced");    // out.bodecauhoi holds the clean bank after

    // The owner named is root because this row can only be set up by a test that runs as root;
    // otherwise it is skipped.
    QTest::newRow("another user's file in a shared folder")
        << "another user's"
        << "out.bodecauhoi" << 2
        << "lỗi: không lưu được \"out.bodecauhoi\": \"out.bodecauhoi\" là tệp của người dùng "
           "\"root\", không phải của bạn"
        << false;
    QTest::newRow("one's own read-only file")
        << "read-only"
        << "out.bodecauhoi" << 2 << "\"out.bodecauhoi\" là tệp chỉ đọc, không cho ghi" << false;
    // /proc/self/cwd leads to the checker's own working folder, so this is another name for
    // out.bodecauhoi in the temporary folder.
    QTest::newRow("through /proc/self/cwd")
        << "old bank"
        << "/proc/self/cwd/out.bodecauhoi" << 0 << "đã ghi 5 câu hỏi" << true;
    QTest::newRow("a link into /proc/self/cwd")
        << "old bank and link"
        << "link.bodecauhoi" << 0 << "đã ghi 5 câu hỏi" << true;
    // Opening a pipe for writing normally waits until somebody reads, so a checker that simply
    // opened it would hang.
    QTest::newRow("a named pipe nobody reads")
        << "fifo"
        << "fifo" << 2 << "chưa có chương trình nào đọc từ \"fifo\"" << false;
    // Standard output carries the bank itself, so the closing message has to go elsewhere; the
    // test searches both streams for it.
    QTest::newRow("standard output") << "old bank"
                                     << "-" << 0 << "-: đã ghi 5 câu hỏi" << false;
}

void KiemTraTest::repairOutputs() {
    QFETCH(QString, setup);
    QFETCH(QString, output);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QFETCH(bool, replaced);

    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString source = QString(KIEMTRA_BANKS) + "/source.bodecauhoi";
    QVERIFY(QFile::copy(source, work.filePath("bank.bodecauhoi")));
    // The clean bank, written into a new file.
    const Run clean =
        runChecker({"--sua", "-o", "clean.bodecauhoi", "bank.bodecauhoi"}, work.path());
    QCOMPARE(clean.exitCode, 0);
    // The expected bytes come from the checker, as banks() already tests how a bank is cleaned;
    // here it matters only where the bank ends up.
    const QByteArray cleanBank = readFile(work.filePath("clean.bodecauhoi"));
    // readFile answers an unreadable file with nothing, so this makes sure that there is a bank to
    // compare with.
    QVERIFY(cleanBank.startsWith("5\n"));

    const QString target = work.filePath("out.bodecauhoi");
    // One question against the clean bank's five, so a result that was appended to, or left as it
    // was, differs from a replaced one.
    const QByteArray old = "1\nCâu cũ?\nA\nB\nC\nD\na\n";
    if (setup != "fifo") {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    if (setup == "old bank and link") {
        QVERIFY(QFile::link("/proc/self/cwd/out.bodecauhoi", work.filePath("link.bodecauhoi")));
    } else if (setup == "fifo") {
        QCOMPARE(mkfifo(work.filePath("fifo").toLocal8Bit().constData(), 0600), 0);
    }
    // The permission rows may exchange program and arguments for a run as an ordinary user.
    QString program = KIEMTRA_PROGRAM;
    QStringList arguments{"--sua", "-o", output, "bank.bodecauhoi"};
    std::optional<NobodyCopy> nobodyCopy;
    const passwd* nobody = getpwnam("nobody");
    QVERIFY(nobody != nullptr);
    // These rows need a file that may not be written in a folder where anyone may rename. Qt's
    // 0x7777 has a hexadecimal digit each for owner, user, group and others, so it gives everyone
    // full access to the folder.
    if (setup == "another user's" || setup == "read-only") {
        // A folder everybody may write in: replacing goes through a rename, which only the
        // folder's permission allows; the file's own must stop it.
        QVERIFY(QFile::setPermissions(work.path(), QFileDevice::Permissions(0x7777)));
        // 0444 refuses writing even to the owner, while 0600 shuts out everybody but the owner.
        QCOMPARE(chmod(target.toLocal8Bit().constData(), setup == "read-only" ? 0444 : 0600), 0);
        if (geteuid() == 0) {
            // The input must be readable to the ordinary user; otherwise the run would stop at
            // reading it and never come to the output.
            QCOMPARE(chmod(work.filePath("bank.bodecauhoi").toLocal8Bit().constData(), 0644), 0);
            if (setup == "read-only") {
                // The file has to belong to the user who runs the checker, or this row would get
                // the message about another user's file.
                QCOMPARE(chown(target.toLocal8Bit().constData(), nobody->pw_uid, nobody->pw_gid),
                         0);
            }
            // Root may write any file: the case runs as an ordinary user.
            nobodyCopy.emplace(program);
            QVERIFY(nobodyCopy->ready());
            arguments = nobodyCopy->runuserArguments(arguments);
            program = "runuser";
        } else if (setup == "another user's") {
            // Without root the test cannot give a file another owner. The read-only row still
            // runs, since the file is then the runner's own.
            QSKIP("only root can make another user's file");
        }
    }
    // Taken after the permissions and the owner were set, so that any later change is the
    // checker's doing. In the pipe row there is no such file, and before is not used.
    struct stat before {};
    stat(target.toLocal8Bit().constData(), &before);

    // Not runProgram, because the row for standard output compares the raw bytes, and Run keeps
    // only text split into lines.
    QProcess process;
    process.setWorkingDirectory(work.path());
    process.start(program, arguments);
    QVERIFY(process.waitForFinished(20000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    const QByteArray out = process.readAllStandardOutput();
    const QString said = QString::fromUtf8(out + process.readAllStandardError());
    QVERIFY2(said.contains(message), qPrintable(said));
    QCOMPARE(process.exitCode(), exitCode);

    if (output == "-") {
        QCOMPARE(out, cleanBank);  // the bank alone on standard output
        // "-" must not have been taken for a file name.
        QVERIFY(!QFileInfo::exists(work.filePath("-")));
    }
    if (setup != "fifo") {
        QCOMPARE(readFile(target), replaced ? cleanBank : old);
        struct stat after {};
        // lstat does not follow a link, so a link left in place of the file would fail the check
        // for a regular file.
        QCOMPARE(lstat(target.toLocal8Bit().constData(), &after), 0);
        QVERIFY(S_ISREG(after.st_mode));
        // The same inode shows that the file was not exchanged through a rename, which equal
        // contents alone would not prove. A replaced file may get a new inode, so these are left
        // out then.
        if (!replaced) {
            QCOMPARE(after.st_ino, before.st_ino);
            QCOMPARE(after.st_uid, before.st_uid);
            QCOMPARE(after.st_mode, before.st_mode);
        }
    }
    if (setup == "old bank and link") {
        // The bank has to go through the link into its target; a rename onto the link's own name
        // would have turned it into a regular file.
        QCOMPARE(QFile::symLinkTarget(work.filePath("link.bodecauhoi")),
                 QString("/proc/self/cwd/out.bodecauhoi"));
    }
    const QStringList left =
        QDir(work.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // Looks just for names with this part, since the other files in the folder depend on the row.
    QCOMPARE(left.filter(".tracnghiem-"), QStringList());
}

// A program reading the clean bank from a pipe stops early: the checker says so and ends with
// status 2, instead of being killed by SIGPIPE without a word.
void KiemTraTest::repairIntoAPipeThatStops() {
    QTemporaryDir work;
    QVERIFY(work.isValid());
    // Larger than a pipe holds, so that the checker is still writing when the reader stops.
    QByteArray bank = "20000\n";
    // At 29 to 33 bytes a question this makes about 649,000 bytes, while a Linux pipe holds 65,536
    // by default.
    for (int k = 1; k <= 20000; ++k) {
        bank += "Câu hỏi số " + QByteArray::number(k) + "?\nA\nB\nC\nD\na\n";
    }
    {
        QFile file(work.filePath("bank.bodecauhoi"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bank);
    }
    const QByteArray fifo = work.filePath("fifo").toLocal8Bit();
    QCOMPARE(mkfifo(fifo.constData(), 0600), 0);
    // With O_NONBLOCK the reading end opens at once although nobody writes yet, and the checker
    // then finds a reader. O_CLOEXEC keeps the descriptor out of the checker: if it inherited the
    // reading end, closing it below would not break the pipe, and the checker could wait for ever
    // on a full one.
    const int reader = open(fifo.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    QVERIFY(reader >= 0);

    QProcess process;
    process.setWorkingDirectory(work.path());
    process.start(KIEMTRA_PROGRAM, {"--sua", "-o", "fifo", "bank.bodecauhoi"});
    // The first bytes say the checker writes; then the reader stops.
    pollfd ready{reader, POLLIN, 0};
    // The descriptor does not block, so a read before the checker writes would find nothing.
    // Should the checker leave without writing, poll still returns 1 for the hang-up, and the read
    // below then gets 0 bytes and fails the test.
    QCOMPARE(poll(&ready, 1, 30000), 1);
    char first[16];
    QVERIFY(read(reader, first, sizeof first) > 0);
    // Closes the last reading end while most of the bank is still unwritten, so the checker's next
    // write fails.
    close(reader);
    QVERIFY(process.waitForFinished(30000));
    // Death by SIGPIPE would show here as a crash exit.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    const QString said = QString::fromUtf8(process.readAllStandardOutput());
    QVERIFY2(said.contains("chương trình nhận dữ liệu đã dừng trước khi nhận hết"),
             qPrintable(said + process.readAllStandardError()));
    QCOMPARE(process.exitCode(), 2);
}

// As in the library's test, no display is needed; the slots run in the order of their declaration.
QTEST_GUILESS_MAIN(KiemTraTest)
#include "tst_kiemtra.moc"
