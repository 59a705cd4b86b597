// The question-bank loader: count forms, line ends, short files and the load errors, each
// read from a real file in a private working directory, and again from memory in one-byte
// pieces so that line ends split across reads are covered too.

#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <fstream>

#include "IoError.h"
#include "MemorySource.h"
#include "QuestionBank.h"

using tracnghiem::cauhoi;
using tracnghiem::IoError;
using tracnghiem::MemorySource;
using tracnghiem::QuestionBank;

namespace {

// The six lines of a made-up question number k.
QByteArrayList question(int k, const QByteArray& key = "a") {
    const QByteArray number = QByteArray::number(k);
    return {"Câu hỏi " + number, "Đáp án A" + number, "Đáp án B" + number,
            "Đáp án C" + number, "Đáp án D" + number, key};
}

QByteArrayList questions(int count) {
    QByteArrayList lines;
    for (int k = 1; k <= count; ++k) {
        lines += question(k, QByteArray(1, static_cast<char>('a' + k % 4)));
    }
    return lines;
}

QByteArray joinLines(const QByteArrayList& lines, const QByteArray& end = "\n") {
    QByteArray text;
    for (const QByteArray& line : lines) {
        text += line + end;
    }
    return text;
}

QByteArrayList fieldsOf(const QuestionBank& bank) {
    QByteArrayList fields;
    for (int slot = 1; slot <= bank.playable(); ++slot) {
        const cauhoi& q = bank.mang(slot);
        for (std::string cauhoi::*field : tracnghiem::kCauhoiFields) {
            fields += QByteArray::fromStdString(q.*field);
        }
    }
    return fields;
}

int openDescriptors() {
    return static_cast<int>(QDir("/proc/self/fd").entryList(QDir::Files | QDir::System).size());
}

// A source that hands out `head` and then endless filler bytes, failing the test if the
// loader asks for much more than it needs.
class EndlessTail : public tracnghiem::ByteSource {
public:
    explicit EndlessTail(QByteArray head) : head_(std::move(head)) {}
    std::size_t read(char* buffer, std::size_t capacity) override {
        if (served_ > static_cast<std::size_t>(head_.size()) + (1u << 20)) {
            throw std::runtime_error("the loader read far past the lines it needs");
        }
        for (std::size_t i = 0; i < capacity; ++i, ++served_) {
            buffer[i] = served_ < static_cast<std::size_t>(head_.size()) ? head_[served_] : 'x';
        }
        return capacity;
    }
    std::size_t served_ = 0;

private:
    QByteArray head_;
};

// Hands out `bytes`, then fails like a broken disk.
class FailingSource : public tracnghiem::ByteSource {
public:
    explicit FailingSource(QByteArray bytes)
        : bytes_(std::move(bytes)), memory_(std::string_view(bytes_.constData(), bytes_.size())) {}
    std::size_t read(char* buffer, std::size_t capacity) override {
        const std::size_t count = memory_.read(buffer, capacity);
        if (count == 0) {
            throw IoError::unknown(5);  // EIO
        }
        return count;
    }

private:
    QByteArray bytes_;
    MemorySource memory_;
};

}  // namespace

class QuestionBankTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // Each case starts in an empty working directory of its own.
        QVERIFY(workDir_.isValid());
        QDir(workDir_.path()).removeRecursively();
        QVERIFY(QDir().mkpath(workDir_.path()));
        QVERIFY(QDir::setCurrent(workDir_.path()));
    }
    void cleanupTestCase() { QDir::setCurrent(QDir::tempPath()); }

    void loadsBank_data();
    void loadsBank();
    void failsToOpen_data();
    void failsToOpen();
    void keepsWhatWasLoadedBeforeAFailure();
    void readsNoFurtherThanItNeeds();
    void recordsLineNumbers();
    void sampleBankIsPlayable();

private:
    void writeBank(const QByteArray& bytes) {
        QVERIFY(QDir().mkpath("DATA"));
        std::ofstream("DATA/data.bodecauhoi", std::ios::binary)
            .write(bytes.constData(), bytes.size());
    }

    QTemporaryDir workDir_;
};

void QuestionBankTest::loadsBank_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("n");
    QTest::addColumn<QByteArrayList>("fields");  // six per loaded slot

    const QByteArrayList two = questions(2);
    const QByteArrayList ten = questions(10);
    const QByteArrayList one = question(1);

    QTest::newRow("count followed by words")
        << "2 câu hỏi, chúc vui\n" + joinLines(two) << 2 << two;
    QTest::newRow("blanks and empty lines before the count")
        << " \t\n\r\n\x01  2\n" + joinLines(two) << 2 << two;
    QTest::newRow("CR LF line ends") << joinLines(QByteArrayList{"2"} + two, "\r\n") << 2 << two;
    QTest::newRow("lone CR line ends") << joinLines(QByteArrayList{"2"} + two, "\r") << 2 << two;
    QTest::newRow("no line end after the last key")
        << joinLines(QByteArrayList{"2"} + two).chopped(1) << 2 << two;
    QTest::newRow("LF CR is two line ends")
        << QByteArray("1\n\rB\nC\nD\nE\nb\n") << 1 << QByteArrayList{"", "B", "C", "D", "E", "b"};
    QTest::newRow("hex $A") << "$A\n" + joinLines(ten) << 10 << ten;
    QTest::newRow("hex 0x0a") << "0x0a\n" + joinLines(ten) << 10 << ten;
    QTest::newRow("hex X0A") << "X0A\n" + joinLines(ten) << 10 << ten;
    QTest::newRow("binary %1010") << "%1010\n" + joinLines(ten) << 10 << ten;
    QTest::newRow("octal &12") << "&12\n" + joinLines(ten) << 10 << ten;
    QTest::newRow("plus sign and leading zeros") << "+0002\n" + joinLines(two) << 2 << two;
    QTest::newRow("-$FFFFFFFF negates the bit pattern -1")
        << "-$FFFFFFFF\n" + joinLines(one) << 1 << one;
    QTest::newRow("$FFFFFFFF is -1, nothing loaded")
        << "$FFFFFFFF\n" + joinLines(one) << -1 << QByteArrayList{};
    QTest::newRow("lowest decimal")
        << QByteArray("-2147483648\n") << -2147483647 - 1 << QByteArrayList{};
    QTest::newRow("count 0") << "0\n" + joinLines(one) << 0 << QByteArrayList{};
    QTest::newRow("empty file") << QByteArray() << 0 << QByteArrayList{};
    QTest::newRow("only blanks") << QByteArray(" \n\t\r\n") << 0 << QByteArrayList{};
    QTest::newRow("Ctrl-Z before the count") << "\x1a"
                                                "1\n" +
                                                    joinLines(one)
                                             << 0 << QByteArrayList{};
    QTest::newRow("Ctrl-Z in the middle of a line")
        << QByteArray(
               "1\nQ\nA\x1a"
               "B\nC\nD\na\n")
        << 1 << QByteArrayList{"Q", "A", "", "", "", ""};
    QTest::newRow("count token cut after 255 bytes") << QByteArray(255, '0') + "7\n"
                                                     << 0 << QByteArrayList{};

    QByteArrayList shortBank = two;
    for (int k = 0; k < 3 * 6; ++k) {
        shortBank += "";
    }
    QTest::newRow("5 announced, 2 present") << "5\n" + joinLines(two) << 5 << shortBank;
    QTest::newRow("empty question line is kept")
        << QByteArray("1\n\nA\nB\nC\nD\nd\n") << 1 << QByteArrayList{"", "A", "B", "C", "D", "d"};
    const QByteArrayList raw = {"  Câu\thỏi <b>đậm</b>  ", "\xff\xfe", " ", "D & E", "x", "A"};
    QTest::newRow("lines kept exactly, keys as written") << "1\n" + joinLines(raw) << 1 << raw;
    QTest::newRow("key with a trailing space") << QByteArray("1\nQ\nA\nB\nC\nD\na \n") << 1
                                               << QByteArrayList{"Q", "A", "B", "C", "D", "a "};
    const QByteArrayList sixtyOne = questions(61);
    QTest::newRow("61 announced, first 60 loaded")
        << "61\n" + joinLines(sixtyOne) << 61 << sixtyOne.mid(0, 60 * 6);
    QByteArrayList sixtyEmpty;
    for (int k = 0; k < 60 * 6; ++k) {
        sixtyEmpty += "";
    }
    QTest::newRow("largest count, short file")
        << QByteArray("2147483647\n") << 2147483647 << sixtyEmpty;
}

void QuestionBankTest::loadsBank() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, n);
    QFETCH(QByteArrayList, fields);

    writeBank(bytes);
    QuestionBank fromFile;
    fromFile.LoadFile();
    QCOMPARE(fromFile.n(), n);
    QCOMPARE(fieldsOf(fromFile), fields);

    MemorySource pieces(std::string_view(bytes.constData(), bytes.size()), 1);
    QuestionBank fromMemory;
    fromMemory.load(pieces);
    QCOMPARE(fromMemory.n(), n);
    QCOMPARE(fieldsOf(fromMemory), fields);
}

void QuestionBankTest::failsToOpen_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");

    QTest::newRow("no file") << QString("DATA folder only") << 2 << QString("File not found");
    QTest::newRow("no DATA folder") << QString("nothing") << 3 << QString("Invalid filename");
    QTest::newRow("DATA is a file") << QString("DATA file") << 3 << QString("Invalid filename");
    QTest::newRow("bank is a folder") << QString("bank folder") << 5 << QString("Access denied");
    QTest::newRow("bank not readable")
        << QString("unreadable bank") << 5 << QString("Access denied");
    QTest::newRow("count is a word") << QString("bank: ten") << 106 << QString("Invalid input");
    QTest::newRow("count with a dot") << QString("bank: 10.") << 106 << QString("Invalid input");
    QTest::newRow("byte-order mark") << QString(
                                            "bank: \xEF\xBB\xBF"
                                            "1")
                                     << 106 << QString("Invalid input");
    QTest::newRow("decimal above the range")
        << QString("bank: 2147483648") << 106 << QString("Invalid input");
    QTest::newRow("decimal below the range")
        << QString("bank: -2147483649") << 106 << QString("Invalid input");
    QTest::newRow("hex above 32 bits")
        << QString("bank: $100000000") << 106 << QString("Invalid input");
    QTest::newRow("digit outside base 2")
        << QString("bank: %102") << 106 << QString("Invalid input");
    QTest::newRow("digit outside base 8") << QString("bank: &8") << 106 << QString("Invalid input");
    QTest::newRow("prefix without digits")
        << QString("bank: 0x") << 106 << QString("Invalid input");
    QTest::newRow("sign without digits") << QString("bank: -") << 106 << QString("Invalid input");
    QTest::newRow("two signs") << QString("bank: +-1") << 106 << QString("Invalid input");
}

void QuestionBankTest::failsToOpen() {
    QFETCH(QString, setup);
    QFETCH(int, code);
    QFETCH(QString, message);

    if (setup == "DATA folder only") {
        QVERIFY(QDir().mkpath("DATA"));
    } else if (setup == "DATA file") {
        std::ofstream("DATA") << "1\n";
    } else if (setup == "bank folder") {
        QVERIFY(QDir().mkpath("DATA/data.bodecauhoi"));
    } else if (setup == "unreadable bank") {
        if (geteuid() == 0) {
            QSKIP("the superuser reads files whatever their permissions");
        }
        writeBank("1\n");
        std::filesystem::permissions("DATA/data.bodecauhoi", std::filesystem::perms::none);
    } else if (setup.startsWith("bank: ")) {
        writeBank(setup.mid(6).toUtf8() + "\nQ\nA\nB\nC\nD\na\n");
    }

    const int descriptors = openDescriptors();
    QuestionBank bank;
    try {
        bank.LoadFile();
        QFAIL("the load did not fail");
    } catch (const IoError& error) {
        QCOMPARE(error.code(), code);
        QCOMPARE(QString::fromUtf8(error.what()), message);
    }
    QCOMPARE(bank.n(), 0);
    QCOMPARE(bank.playable(), 0);
    QCOMPARE(openDescriptors(), descriptors);
}

void QuestionBankTest::keepsWhatWasLoadedBeforeAFailure() {
    // Question 1 whole, question 2 cut after its answer A by a failing read.
    FailingSource source("3\nQ1\nA1\nB1\nC1\nD1\nb\nQ2\nA2");
    QuestionBank bank;
    try {
        bank.load(source);
        QFAIL("the load did not fail");
    } catch (const IoError& error) {
        QCOMPARE(error.code(), 5);
        QCOMPARE(QString::fromUtf8(error.what()), QString("Unknown Run-Time error : 005"));
    }
    QCOMPARE(bank.n(), 3);
    QCOMPARE(bank.playable(), 2);
    QCOMPARE(bank.mang(1), (cauhoi{"Q1", "A1", "B1", "C1", "D1", "b"}));
    QCOMPARE(bank.mang(2).nd, std::string("Q2"));
}

void QuestionBankTest::readsNoFurtherThanItNeeds() {
    const QByteArray text = "2\n" + joinLines(questions(2));
    EndlessTail source(text);
    QuestionBank bank;
    bank.load(source);
    QCOMPARE(bank.playable(), 2);
    QCOMPARE(fieldsOf(bank), questions(2));
    QVERIFY(source.served_ <= static_cast<std::size_t>(text.size()) + 64 * 1024);
}

void QuestionBankTest::recordsLineNumbers() {
    // Two empty lines before the count, then question 1 complete and question 2 cut short.
    const QByteArray text = "\n\r\n2\nQ\nA\nB\nC\nD\na\nQ2\r\nA2";
    MemorySource source(std::string_view(text.constData(), text.size()));
    QuestionBank bank;
    bank.load(source);
    QCOMPARE(bank.countLine(), 3u);
    QCOMPARE(bank.origin(1).firstLine, 4u);
    QCOMPARE(bank.origin(1).linesPresent, 6);
    QCOMPARE(bank.origin(2).firstLine, 10u);
    QCOMPARE(bank.origin(2).linesPresent, 2);
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, bank.mang(61));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, bank.mang(0));
}

void QuestionBankTest::sampleBankIsPlayable() {
    QuestionBank bank;
    bank.LoadFile(std::filesystem::path(TRACNGHIEM_SOURCE_DIR) / QuestionBank::kPath);
    QCOMPARE(bank.n(), 60);
    QCOMPARE(bank.playable(), 60);
    for (int slot = 1; slot <= 60; ++slot) {
        const cauhoi& q = bank.mang(slot);
        QVERIFY2(q.da == "a" || q.da == "b" || q.da == "c" || q.da == "d", q.nd.c_str());
        QVERIFY2(!q.nd.empty() && !q.ca.empty() && !q.cb.empty() && !q.cc.empty() && !q.cd.empty(),
                 q.nd.c_str());
    }
}

QTEST_GUILESS_MAIN(QuestionBankTest)
#include "tst_questionbank.moc"
