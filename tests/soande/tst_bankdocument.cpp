// The editor's document without a window: what it opens, what it refuses to read, and which
// file Save writes to, so that no spreadsheet, partial import or outside file is written over
// and no character a field cannot hold ends the editor.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "soande/BankDocument.h"
#include "soande/EditFieldCommand.h"
#include "soande/QuestionListModel.h"

using tracnghiem::BankDocument;
using tracnghiem::cauhoi;
using tracnghiem::EditFieldCommand;
using tracnghiem::TextEncoding;

namespace {

const QString kBanks = QStringLiteral(BANK_FIXTURES);

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<cannot read>");
}

}  // namespace

class BankDocumentTest : public QObject {
    Q_OBJECT

private slots:
    void whichFileSaveWrites_data();
    void whichFileSaveWrites();
    void refusesWhatIsNotAFile_data();
    void refusesWhatIsNotAFile();
    void nameTakenAsItsBytes();
    void fieldTheGameCannotReadIsAnErrorNotAnAbort();
    void readAgainInAnotherEncoding();
    void exportsKeepTheDocumentsFile();
    void typingMergesButKeyChoicesDoNot();
    void questionWithoutKeyInTheMiddle();

private:
    QTemporaryDir dir_;
};

void BankDocumentTest::whichFileSaveWrites_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("ownFile");       // Save writes back to the file opened
    QTest::addColumn<QString>("suggested");  // what Save As offers otherwise
    QTest::newRow("clean bank") << "source.bodecauhoi" << true << "";
    QTest::newRow("bank in another encoding") << "tcvn3.bodecauhoi" << true << "";
    QTest::newRow("spreadsheet") << "excel-utf8.csv" << false << "excel-utf8.bodecauhoi";
    QTest::newRow("Aiken") << "aiken.txt" << false << "aiken.bodecauhoi";
    QTest::newRow("bank not read wholly")
        << "bad-three-answers.bodecauhoi" << false << "bad-three-answers-sua.bodecauhoi";
}

void BankDocumentTest::whichFileSaveWrites() {
    QFETCH(QString, file);
    QFETCH(bool, ownFile);
    QFETCH(QString, suggested);
    const QString copy = dir_.filePath(file);
    QFile::remove(copy);
    QVERIFY(QFile::copy(QDir(kBanks).filePath(file), copy));
    const QByteArray before = readAll(copy);

    BankDocument document;
    QVERIFY(!document.open(copy));
    QVERIFY(!document.isModified());  // opened, not changed
    QCOMPARE(document.shownName(), file);
    QCOMPARE(document.file(), ownFile ? QFileInfo(copy).absoluteFilePath() : QString());
    QCOMPARE(document.suggestedFile(), suggested.isEmpty() ? QString() : dir_.filePath(suggested));
    if (ownFile) {
        return;
    }
    // Saved under its new name, the source stays as it was and the bank has its own file.
    document.model().setField(0, tracnghiem::kKeyField, "a");
    if (!document.savingBlocker()) {
        QVERIFY(!document.saveAs(document.suggestedFile()));
        QCOMPARE(document.file(), dir_.filePath(suggested));
        QVERIFY(!document.isModified());
    }
    QCOMPARE(readAll(copy), before);
}

void BankDocumentTest::refusesWhatIsNotAFile_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("says");
    QTest::newRow("device that never ends") << "/dev/zero"
                                            << "không phải một tệp trên đĩa";
    QTest::newRow("folder") << QDir::tempPath() << "là một thư mục";
    QTest::newRow("missing") << "/nonexistent/x.bodecauhoi"
                             << "Không tìm thấy tệp";
    // Sparse: 4 TiB that take no room on the disk, more than any machine's memory can read.
    QTest::newRow("larger than the memory") << "sparse"
                                            << "cần tới 50331648 MB bộ nhớ";
    // A program holds the pipe open and sends nothing: given up, not waited on for ever.
    QTest::newRow("pipe whose writer sends nothing")
        << "fifo"
        << "chương trình ghi vào đó không gửi gì trong 5 giây";
}

void BankDocumentTest::refusesWhatIsNotAFile() {
    QFETCH(QString, path);
    QFETCH(QString, says);
    if (path == "sparse") {
        path = dir_.filePath(QStringLiteral("huge.bodecauhoi"));
        QFile sparse(path);
        QVERIFY(sparse.open(QIODevice::WriteOnly));
        QVERIFY2(sparse.resize(qint64{4} << 40), qPrintable(sparse.errorString()));
    }
    int writer = -1;
    if (path == "fifo") {
        path = dir_.filePath(QStringLiteral("fifo"));
        QFile::remove(path);
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        // Open for writing (and reading, so that the open need not wait), never written to.
        writer = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        QVERIFY(writer >= 0);
    }
    BankDocument document;
    document.model().setField(0, 0, "đang soạn");
    // An open that waits for ever fails the case instead of hanging the suite.
    ::alarm(60);
    const auto error = document.open(path);
    ::alarm(0);
    if (writer >= 0) {
        ::close(writer);
    }
    QVERIFY(error);
    QVERIFY2(error->text.contains(says), qPrintable(error->text));
    QCOMPARE(document.model().question(0).nd, std::string("đang soạn"));  // nothing lost
}

void BankDocumentTest::nameTakenAsItsBytes() {
    // A name that is not UTF-8 (from an old archive) opens as the game opens it.
    const std::string name =
        QFile::encodeName(dir_.path()).toStdString() + "/bad\xff\xfename.bodecauhoi";
    QVERIFY(QFile::copy(QDir(kBanks).filePath(QStringLiteral("source.bodecauhoi")),
                        QStringLiteral("%1/plain.bodecauhoi").arg(dir_.path())));
    QCOMPARE(
        ::rename(QFile::encodeName(dir_.filePath(QStringLiteral("plain.bodecauhoi"))).constData(),
                 name.c_str()),
        0);
    BankDocument document;
    QVERIFY(!document.open(std::filesystem::path(name)));
    QCOMPARE(document.filePath(), std::filesystem::path(name));
    document.model().setField(0, 0, "đổi");
    QVERIFY(!document.saveAs(document.filePath()));  // saved back under the same bytes
    std::ifstream saved(name, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(saved)), {});
    QVERIFY(bytes.find("\nđổi\n") != std::string::npos);
    ::unlink(name.c_str());  // Qt cannot name it to remove it with the folder
}

void BankDocumentTest::fieldTheGameCannotReadIsAnErrorNotAnAbort() {
    const QString path = dir_.filePath(QStringLiteral("ctrlz.bodecauhoi"));
    BankDocument document;
    document.model().setQuestions(
        {cauhoi{"abc\x1a"
                "def",
                "a", "b", "c", "d", "a"}});
    const auto error = document.saveAs(path);
    QVERIFY(error);
    QVERIFY2(error->text.contains(QStringLiteral("Ctrl-Z")), qPrintable(error->text));
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(document.model().rowCount(), 1);
}

void BankDocumentTest::readAgainInAnotherEncoding() {
    BankDocument document;
    QVERIFY(!document.open(QDir(kBanks).filePath(QStringLiteral("tcvn3.bodecauhoi"))));
    const std::string asRead = document.model().question(0).nd;
    QVERIFY(document.canReopen());
    QVERIFY(!document.reopen(TextEncoding::Windows1258));
    QVERIFY(document.model().question(0).nd != asRead);
    QVERIFY(!document.reopen(TextEncoding::Tcvn3));
    QCOMPARE(document.model().question(0).nd, asRead);

    // The bytes are read again from the file, not kept: a file changed since is not read in
    // their place.
    const QString copy = dir_.filePath(QStringLiteral("tcvn3-copy.bodecauhoi"));
    QVERIFY(QFile::copy(QDir(kBanks).filePath(QStringLiteral("tcvn3.bodecauhoi")), copy));
    QVERIFY(!document.open(copy));
    QFile changed(copy);
    QVERIFY(changed.open(QIODevice::Append));
    changed.write("\n");
    changed.close();
    const auto error = document.reopen(TextEncoding::Windows1258);
    QVERIFY(error);
    QVERIFY2(error->text.contains(QStringLiteral("thay đổi từ lúc mở")), qPrintable(error->text));
    QCOMPARE(document.model().question(0).nd, asRead);
    // A pipe cannot be read twice: its bytes are kept.
    QFile bank(QDir(kBanks).filePath(QStringLiteral("tcvn3.bodecauhoi")));
    QVERIFY(bank.open(QIODevice::ReadOnly));
    const QByteArray bytes = bank.readAll();
    int ends[2];
    QVERIFY(::pipe(ends) == 0);
    QCOMPARE(::write(ends[1], bytes.constData(), static_cast<std::size_t>(bytes.size())),
             static_cast<ssize_t>(bytes.size()));
    ::close(ends[1]);
    QVERIFY(!document.open(QStringLiteral("/dev/fd/%1").arg(ends[0])));
    ::close(ends[0]);
    QCOMPARE(document.model().question(0).nd, asRead);
    QVERIFY(!document.reopen(TextEncoding::Windows1258));
    QVERIFY(document.model().question(0).nd != asRead);
    QVERIFY(!document.reopen(TextEncoding::Tcvn3));
    QCOMPARE(document.model().question(0).nd, asRead);
}

void BankDocumentTest::exportsKeepTheDocumentsFile() {
    const QString copy = dir_.filePath(QStringLiteral("own.bodecauhoi"));
    QVERIFY(QFile::copy(QDir(kBanks).filePath(QStringLiteral("source.bodecauhoi")), copy));
    BankDocument document;
    QVERIFY(!document.open(copy));
    QVERIFY(!document.exportCsv(dir_.filePath(QStringLiteral("own.csv"))));
    QCOMPARE(document.file(), QFileInfo(copy).absoluteFilePath());
    QVERIFY(readAll(dir_.filePath(QStringLiteral("own.csv"))).startsWith("\xef\xbb\xbf"));
}

void BankDocumentTest::typingMergesButKeyChoicesDoNot() {
    BankDocument document;
    QUndoStack& undo = document.undoStack();
    auto edit = [&](int field, const char* text) {
        undo.push(new EditFieldCommand(document.model(), 0, field, text));
    };
    // Each key chosen is a step of its own: undo goes back to the one chosen before.
    edit(tracnghiem::kKeyField, "a");
    edit(tracnghiem::kKeyField, "b");
    QCOMPARE(undo.count(), 2);
    undo.undo();
    QCOMPARE(document.model().question(0).da, std::string("a"));
    undo.clear();
    undo.setClean();

    // Letters typed into one field are one step; typed and erased again, no step at all.
    edit(0, "C");
    edit(0, "Câ");
    edit(0, "Câu");
    QCOMPARE(undo.count(), 1);
    edit(0, "Câ");
    edit(0, "C");
    edit(0, "");
    QCOMPARE(undo.count(), 0);
    QVERIFY(!document.isModified());
}

// A bank saved with a question without a key between two others opens with its three
// questions, the middle one without a key, as the game reads it: never two merged into one.
void BankDocumentTest::questionWithoutKeyInTheMiddle() {
    const QString path = dir_.filePath(QStringLiteral("keyless.bodecauhoi"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("3\nQ1\n1\n2\n3\n4\na\nQ2\n1\n2\n3\n4\n\nQ3\n1\n2\n3\n4\nc\n");
    }
    BankDocument document;
    QVERIFY(!document.open(path));
    QCOMPARE(document.model().rowCount(), 3);
    QCOMPARE(document.model().question(1), (cauhoi{"Q2", "1", "2", "3", "4", ""}));
    QCOMPARE(document.model().question(2), (cauhoi{"Q3", "1", "2", "3", "4", "c"}));
    QCOMPARE(document.questionsWithoutKey(), std::vector<int>{1});
}

QTEST_GUILESS_MAIN(BankDocumentTest)
#include "tst_bankdocument.moc"
