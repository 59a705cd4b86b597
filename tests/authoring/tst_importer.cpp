// The importer over every layout teachers write: each row is a file and either the clean bank
// it must give, byte for byte, or the line of the first refusal and a part of its message.
// Whatever the input, the importer ends, and a bank it calls complete can be written.

#include <QtTest>
#include <string>

#include "authoring/BankImporter.h"
#include "authoring/BankWriter.h"

using tracnghiem::BankFormat;
using tracnghiem::BankImporter;
using tracnghiem::BankWriter;
using tracnghiem::Diagnostic;
using tracnghiem::ImportResult;

namespace {

// The clean bank of the questions given as "question|A|B|C|D|key" rows.
QByteArray cleanBank(const QStringList& rows) {
    QByteArray bank = QByteArray::number(rows.size()) + "\n";
    for (const QString& row : rows) {
        for (const QString& field : row.split('|')) {
            bank += field.toUtf8() + "\n";
        }
    }
    return bank;
}

const Diagnostic* firstError(const ImportResult& result) {
    for (const Diagnostic& finding : result.findings) {
        if (finding.level == Diagnostic::Level::Error) {
            return &finding;
        }
    }
    return nullptr;
}

QString describe(const ImportResult& result) {
    QString text;
    for (const Diagnostic& finding : result.findings) {
        text += QString("\n%1: %2: %3")
                    .arg(finding.line)
                    .arg(QString::fromUtf8(finding.levelName()),
                         QString::fromStdString(finding.message));
    }
    return text;
}

}  // namespace

class ImporterTest : public QObject {
    Q_OBJECT

private slots:
    void layouts_data();
    void layouts();
};

void ImporterTest::layouts_data() {
    QTest::addColumn<QByteArray>("file");
    // The clean bank it must give; empty when it must be refused.
    QTest::addColumn<QByteArray>("bank");
    // For a refusal: the line of the first error and a part of its message.
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("message");

    const QByteArray none;
    const QByteArray capital = cleanBank({"Thủ đô của Việt Nam?|Hà Nội|Huế|Đà Nẵng|Vinh|a"});

    // Soundness: inputs that once crashed or ran for ever.
    QTest::newRow("seven blank lines before a key")
        << QByteArray("Q\n\n\n\n\n\n\na\n") << none << 1 << "chỉ có 1 dòng trước đáp án đúng";
    QTest::newRow("four lines and blanks before a key")
        << QByteArray("Q\nx\ny\nz\n\n\n\na\n") << none << 1 << "chỉ có 4 dòng trước đáp án đúng";
    QTest::newRow("spreadsheet with an unclosed quote")
        << QByteArray(
               "Câu hỏi,A,B,C,D,Đáp án\nQ1,1,2,3,4,a\nQ2,1,2,3,4,b\n\"Q3,1,2,3,4,c\nQ4,1,2,"
               "3,4,d\n")
        << none << 4 << "dòng 4: dấu ngoặc kép mở ở đây chưa được đóng";
    QTest::newRow("spreadsheet field with a line break")
        << QByteArray("Câu hỏi,A,B,C,D,Đáp án\nQ1,1,2,3,4,a\n\"Q\n2\",1,2,3,4,b\nQ3,1,2,3,4,c\n")
        << none << 3 << "ô thứ 1 có xuống dòng bên trong";
    QTest::newRow("spreadsheet field with Ctrl-Z")
        << QByteArray("Câu hỏi,A,B,C,D,Đáp án\nQ1,1,2,3,4,a\nQ2,1,\x1a,3,4,b\nQ3,1,2,3,4,c\n")
        << none << 3 << "dòng 3 có ký tự Ctrl-Z";
    QTest::newRow("text after Ctrl-Z")
        << QByteArray("1\nQ\nA\nB\nC\nD\na\n\x1a\nQ2\n") << none << 8 << "có ký tự Ctrl-Z";

    // The game's own format reads as the game reads it.
    QTest::newRow("game format") << capital << capital << 0 << QString();
    QTest::newRow("game format, key in capitals")
        << QByteArray("1\nThủ đô của Việt Nam?\nHà Nội\nHuế\nĐà Nẵng\nVinh\nA\n") << capital << 0
        << QString();
    QTest::newRow("game format, a question over two lines")
        << QByteArray("1\nThủ đô của\nViệt Nam?\nHà Nội\nHuế\nĐà Nẵng\nVinh\na\n") << none << 2
        << "có thể câu hỏi viết trên 2 dòng (dòng 2 đến dòng 3), cũng có thể một đáp án";
}

void ImporterTest::layouts() {
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, bank);
    QFETCH(int, line);
    QFETCH(QString, message);

    const ImportResult result = BankImporter::import(
        std::string_view(file.constData(), static_cast<std::size_t>(file.size())));
    const Diagnostic* error = firstError(result);
    if (bank.isEmpty()) {
        QVERIFY2(!result.complete, qPrintable(describe(result)));
        QVERIFY2(error != nullptr, qPrintable(describe(result)));
        QVERIFY2(QString::fromStdString(error->message).contains(message),
                 qPrintable(describe(result)));
        QCOMPARE(error->line, static_cast<std::uint64_t>(line));
        return;
    }
    QVERIFY2(result.complete && error == nullptr, qPrintable(describe(result)));
    const std::string written = BankWriter::bodecauhoi(result.questions);
    QCOMPARE(QByteArray::fromStdString(written), bank);
    // One pass is final: the clean bank reads back as itself, with nothing to say.
    const ImportResult again = BankImporter::import(written);
    QVERIFY2(again.complete && again.findings.empty() && again.changes.empty(),
             qPrintable(describe(again)));
    QCOMPARE(QByteArray::fromStdString(BankWriter::bodecauhoi(again.questions)), bank);
}

QTEST_GUILESS_MAIN(ImporterTest)
#include "tst_importer.moc"
