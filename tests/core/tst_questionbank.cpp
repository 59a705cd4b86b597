// The question-bank loader: count forms, line ends, short files and the load errors, each
// read from a real file in a private working directory, and again from memory in one-byte
// pieces so that line ends split across reads are covered too.

#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>

#include "core/IoError.h"
#include "core/MemorySource.h"
#include "core/QuestionBank.h"
#include "tests/common/MadeUpBank.h"

using tracnghiem::cauhoi;
using tracnghiem::IoError;
using tracnghiem::MemorySource;
using tracnghiem::QuestionBank;

// Lets Cause be a column type in mapsSystemErrors_data and be read back with QFETCH. The macro has
// to stand outside any namespace.
Q_DECLARE_METATYPE(IoError::Cause)

// Every allocation of this test program goes through these, so a case can see the most memory
// held at once while a bank loads.
namespace {
// Sum of the sizes asked for and not yet freed; the headers are not counted.
std::size_t liveBytes = 0;
// Highest value liveBytes has reached. It does not fall when memory is freed, so a measurement
// first sets it back to liveBytes.
std::size_t peakBytes = 0;
// Room before each block for its size. A whole maximum alignment is used, not just
// sizeof(std::size_t), so that the pointer handed out stays aligned for any ordinary type.
constexpr std::size_t kHeader = alignof(std::max_align_t);
}  // namespace

// Stores the requested size in front of the block, because the plain delete gets only a pointer
// and must know how much to take off liveBytes. The default operator new[] calls this function, so
// arrays are counted too; memory taken directly from malloc is not.
void* operator new(std::size_t size) {
    auto* block = static_cast<char*>(std::malloc(size + kHeader));
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    *reinterpret_cast<std::size_t*>(block) = size;
    liveBytes += size;
    // With 100 bytes live and a peak of 120, a request for 50 makes both 150; freeing it brings
    // liveBytes back to 100 and leaves the peak at 150.
    peakBytes = std::max(peakBytes, liveBytes);
    return block + kHeader;
}

void operator delete(void* pointer) noexcept {
    if (pointer != nullptr) {
        // Steps back to the address malloc returned, since free accepts no other. The size must be
        // read before the block is released.
        char* block = static_cast<char*>(pointer) - kHeader;
        liveBytes -= *reinterpret_cast<std::size_t*>(block);
        std::free(block);
    }
}

// The compiler may choose this form when it knows the size. The argument is ignored because the
// header already holds the number that was added to liveBytes.
void operator delete(void* pointer, std::size_t /*size*/) noexcept {
    operator delete(pointer);
}

namespace {

// The six lines of made-up question k.
QByteArrayList question(int k, const std::string& key = "a") {
    QByteArrayList lines;
    for (const std::string& line : MadeUpBank::question(k, key)) {
        lines += QByteArray::fromStdString(line);
    }
    return lines;
}

// Questions 1 to count in one flat list, six lines each, so 61 questions give 366 lines and an
// index of 6 * (k - 1) finds the start of question k.
QByteArrayList questions(int count) {
    QByteArrayList lines;
    for (int k = 1; k <= count; ++k) {
        lines += question(k, MadeUpBank::rotatingKey(k));
    }
    return lines;
}

// Puts `end` after the last line as well; a case that wants none there cuts it off again.
QByteArray joinLines(const QByteArrayList& lines, const QByteArray& end = "\n") {
    QByteArray text;
    for (const QByteArray& line : lines) {
        text += line + end;
    }
    return text;
}

// Flattens the loaded slots into the same shape as questions(), so the two lists can be compared
// directly. It stops at playable(), so a count of 0 or -1 gives an empty list and a wrong
// playable() shows up as a wrong length.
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

// Meant for comparing two calls in the same process, not as an exact figure. QDir::System is
// needed because the entries for pipes and sockets are links to names that do not exist as files.
int openDescriptors() {
    return static_cast<int>(QDir("/proc/self/fd").entryList(QDir::Files | QDir::System).size());
}

// How a load that ran in a child process ended.
struct ChildLoad {
    bool finished = false;  // false: still running after the time allowed, then killed
    int code = 0;           // the IoError's code, or 0 when the load succeeded
    QString message;
    bool clean = false;  // nothing loaded, no descriptor left open
};

// Loads DATA/data.bodecauhoi in a child process, as the user "nobody" when `unprivileged`
// (the superuser reads any file whatever its permissions), and gives it `seconds` to end: a
// load that blocks or never ends is killed and reported as not finished.
ChildLoad loadInChild(bool unprivileged, int seconds = 10) {
    int channel[2];
    if (pipe(channel) != 0) {
        return {};
    }
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        if (unprivileged) {
            const passwd* nobody = getpwnam("nobody");
            // The group is changed first, because after setuid the process no longer has the right
            // to change it. Any failure exits with a nonzero status, which the parent turns into
            // finished == false.
            if (nobody == nullptr || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0) {
                _exit(3);
            }
        }
        // Counted after the fork, so the pipe and anything inherited from the test appear in both
        // counts and cancel out.
        const int descriptors = openDescriptors();
        QuestionBank bank;
        // Code 0 and an empty message, which stands if nothing is thrown; the third part is added
        // below.
        QByteArray report = "0\n\n";
        try {
            bank.LoadFile();
        } catch (const IoError& error) {
            report = QByteArray::number(error.code()) + '\n' + error.what() + '\n';
        }
        // Describes a load that failed before it filled anything. A successful load with a count
        // other than 0 is reported as "unclean", so this field suits only cases that expect an
        // error.
        report += bank.n() == 0 && bank.playable() == 0 && openDescriptors() == descriptors
                      ? "clean"
                      : "unclean";
        const bool written = write(channel[1], report.constData(), report.size()) == report.size();
        // _exit skips the exit handlers and static destructors the child copied from the test
        // runner, and does not write out its buffered output a second time.
        _exit(written ? 0 : 4);
    }
    // While the parent held this end open, read would never see the end of the pipe, and even a
    // good load would run into the time limit.
    close(channel[1]);
    ChildLoad result;
    QByteArray report;
    pollfd wait{channel[0], POLLIN, 0};
    char chunk[512];
    // The limit applies to each wait, not to the whole load. A child that dies without writing
    // also wakes poll, since its end of the pipe closes; a timeout or a poll error leaves finished
    // false.
    while (poll(&wait, 1, seconds * 1000) > 0) {
        const ssize_t count = read(channel[0], chunk, sizeof chunk);
        if (count <= 0) {
            result.finished = true;
            break;
        }
        report.append(chunk, count);
    }
    close(channel[0]);
    if (!result.finished) {
        // Must come before waitpid, which would otherwise wait without limit for a load that
        // hangs.
        kill(child, SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    const QList<QByteArray> parts = report.split('\n');
    // The end of the pipe alone proves little, since a crashed child closes it too. Exit status 0
    // and exactly three parts are required as well.
    result.finished =
        result.finished && WIFEXITED(status) && WEXITSTATUS(status) == 0 && parts.size() == 3;
    if (result.finished) {
        result.code = parts[0].toInt();
        result.message = QString::fromUtf8(parts[1]);
        result.clean = parts[2] == "clean";
    }
    return result;
}

// A source that hands out `head` and then endless filler bytes, failing the test if the
// loader asks for much more than it needs.
class EndlessTail : public tracnghiem::ByteSource {
public:
    explicit EndlessTail(QByteArray head) : head_(std::move(head)) {}
    std::size_t read(char* buffer, std::size_t capacity) override {
        // Allows 1 MiB beyond the head. The test is made once per call, so the last buffer served
        // may go past that mark.
        if (served_ > static_cast<std::size_t>(head_.size()) + (1u << 20)) {
            throw std::runtime_error("the loader read far past the lines it needs");
        }
        for (std::size_t i = 0; i < capacity; ++i, ++served_) {
            buffer[i] = served_ < static_cast<std::size_t>(head_.size()) ? head_[served_] : 'x';
        }
        // The buffer is always filled and 0 is never returned, so the loader gets no sign of an
        // end and has to stop by its own count of lines.
        return capacity;
    }
    // Runs on across calls and is public so that the test can see how much the loader took.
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
        // All the bytes are delivered first; the error replaces the 0 that would mark the end of
        // the data. The loader therefore meets a failure where it would otherwise meet a short
        // file.
        if (count == 0) {
            throw IoError::unknown(5);  // EIO
        }
        return count;
    }

private:
    // Must stay declared before memory_: members are built in this order, and memory_ looks into
    // these bytes.
    QByteArray bytes_;
    MemorySource memory_;
};

}  // namespace

// QtTest runs each private slot as a test, once per row when a slot of the same name ending in
// _data exists. init() runs before every row, so no row sees the files of another.
class QuestionBankTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // Each case starts in an empty working directory of its own.
        QVERIFY(workDir_.isValid());
        // This removes the directory itself, which is still the current one from the row before.
        // It has to be created and entered again, or the relative DATA paths would lead nowhere.
        QDir(workDir_.path()).removeRecursively();
        QVERIFY(QDir().mkpath(workDir_.path()));
        QVERIFY(QDir::setCurrent(workDir_.path()));
        // Open to every user, so that a case run as "nobody" meets only the bank's own
        // permissions.
        QVERIFY(QFile::setPermissions(workDir_.path(),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                          QFileDevice::ExeOther));
    }
    // Leaves workDir_ before its destructor deletes it.
    void cleanupTestCase() { QDir::setCurrent(QDir::tempPath()); }

    void loadsBank_data();
    void loadsBank();
    void failsToOpen_data();
    void failsToOpen();
    void mapsSystemErrors_data();
    void mapsSystemErrors();
    void holdsALongLineOnce();
    void keepsWhatWasLoadedBeforeAFailure();
    void readsNoFurtherThanItNeeds();
    void recordsLineNumbers();
    void sampleBankIsPlayable();

private:
    void writeBank(const QByteArray& bytes) {
        // A failed QVERIFY returns from this helper only, not from the test that called it.
        QVERIFY(QDir().mkpath("DATA"));
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before any load opens it.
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
    // joinLines ended the last key with a line feed; chopped(1) takes off that one byte.
    QTest::newRow("no line end after the last key")
        << joinLines(QByteArrayList{"2"} + two).chopped(1) << 2 << two;
    // The LF ends the count's line, and the CR then ends an empty line of its own. That empty line
    // becomes the question text, and "B" the first answer.
    QTest::newRow("LF CR is two line ends")
        << QByteArray("1\n\rB\nC\nD\nE\nb\n") << 1 << QByteArrayList{"", "B", "C", "D", "E", "b"};
    QTest::newRow("hex $A") << "$A\n" + joinLines(ten) << 10 << ten;
    QTest::newRow("hex 0x0a") << "0x0a\n" + joinLines(ten) << 10 << ten;
    QTest::newRow("hex X0A") << "X0A\n" + joinLines(ten) << 10 << ten;
    QTest::newRow("binary %1010") << "%1010\n" + joinLines(ten) << 10 << ten;
    QTest::newRow("octal &12") << "&12\n" + joinLines(ten) << 10 << ten;
    QTest::newRow("plus sign and leading zeros") << "+0002\n" + joinLines(two) << 2 << two;
    // $FFFFFFFF fills all 32 bits, which is -1 as a signed number; the minus sign turns it into 1,
    // so one question is loaded.
    QTest::newRow("-$FFFFFFFF negates the bit pattern -1")
        << "-$FFFFFFFF\n" + joinLines(one) << 1 << one;
    QTest::newRow("$FFFFFFFF is -1, nothing loaded")
        << "$FFFFFFFF\n" + joinLines(one) << -1 << QByteArrayList{};
    // Written as a subtraction because 2147483648 does not fit an int, so the plain literal would
    // have a wider type than the column.
    QTest::newRow("lowest decimal")
        << QByteArray("-2147483648\n") << -2147483647 - 1 << QByteArrayList{};
    QTest::newRow("count 0") << "0\n" + joinLines(one) << 0 << QByteArrayList{};
    QTest::newRow("empty file") << QByteArray() << 0 << QByteArrayList{};
    QTest::newRow("only blanks") << QByteArray(" \n\t\r\n") << 0 << QByteArrayList{};
    // The literal is split because \x would take the following 1 as another hex digit. Ctrl-Z ends
    // the text, so there is no count and n is 0.
    QTest::newRow("Ctrl-Z before the count") << "\x1a"
                                                "1\n" +
                                                    joinLines(one)
                                             << 0 << QByteArrayList{};
    // The line cut by Ctrl-Z keeps its "A"; the four fields after it are empty.
    QTest::newRow("Ctrl-Z in the middle of a line")
        << QByteArray(
               "1\nQ\nA\x1a"
               "B\nC\nD\na\n")
        << 1 << QByteArrayList{"Q", "A", "", "", "", ""};
    // The first 255 bytes are all zeros, so the count is 0. Were the whole word read, it would be
    // 7.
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
    // n() keeps the announced 61, while only 60 slots exist; mid keeps the first 360 lines.
    QTest::newRow("61 announced, first 60 loaded")
        << "61\n" + joinLines(sixtyOne) << 61 << sixtyOne.mid(0, 60 * 6);
    QByteArrayList sixtyEmpty;
    for (int k = 0; k < 60 * 6; ++k) {
        sixtyEmpty += "";
    }
    // The missing questions still fill all 60 slots with empty fields, whatever the size of the
    // count.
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

// The setup text is read by failsToOpen: "bank: " is followed by the count line to write, "link "
// by the target of the link, and the other values name a fixed arrangement.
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
    // Anything but a file on disk is refused at once: these would block or never end.
    QTest::newRow("pipe with no writer") << QString("fifo") << 5 << QString("Access denied");
    QTest::newRow("pipe with a writer")
        << QString("fifo with writer") << 5 << QString("Access denied");
    QTest::newRow("link to /dev/zero")
        << QString("link /dev/zero") << 5 << QString("Access denied");
    QTest::newRow("link to /dev/full")
        << QString("link /dev/full") << 5 << QString("Access denied");
    QTest::newRow("socket") << QString("socket") << 5 << QString("Access denied");
    QTest::newRow("count is a word") << QString("bank: ten") << 106 << QString("Invalid input");
    // The count is everything up to the next blank, so the dot belongs to it. In "2 câu hỏi" the
    // blank ends the count before the words.
    QTest::newRow("count with a dot") << QString("bank: 10.") << 106 << QString("Invalid input");
    QTest::newRow("byte-order mark") << QString(
                                            "bank: \xEF\xBB\xBF"
                                            "1")
                                     << 106 << QString("Invalid input");
    // One more than the largest 32-bit signed number. The prefixed forms may use all 32 bits, as
    // $FFFFFFFF does in loadsBank_data.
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

    const char* bank = "DATA/data.bodecauhoi";
    int keptOpen = -1;  // the writer's end of a pipe, or a listening socket
    if (setup == "DATA folder only") {
        QVERIFY(QDir().mkpath("DATA"));
    } else if (setup == "DATA file") {
        std::ofstream("DATA") << "1\n";
    } else if (setup == "bank folder") {
        QVERIFY(QDir().mkpath(bank));
    } else if (setup == "unreadable bank") {
        writeBank("1\n");
        // The superuser could still read this file, which is why the load below runs as "nobody"
        // when the test itself runs as root.
        std::filesystem::permissions(bank, std::filesystem::perms::none);
    } else if (setup.startsWith("fifo")) {
        QVERIFY(QDir().mkpath("DATA"));
        QCOMPARE(mkfifo(bank, 0644), 0);
        if (setup == "fifo with writer") {
            keptOpen = open(bank, O_RDWR);  // does not wait for a reader
            QVERIFY(keptOpen >= 0);
            // A count and one line, then silence with the writer still there: a loader that read
            // this pipe would wait for the rest.
            QCOMPARE(write(keptOpen, "1\nQ\n", 4), 4);
        }
    } else if (setup.startsWith("link ")) {
        QVERIFY(QDir().mkpath("DATA"));
        std::filesystem::create_symlink(setup.mid(5).toStdString(), bank);
    } else if (setup == "socket") {
        QVERIFY(QDir().mkpath("DATA"));
        keptOpen = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The relative name is short enough for the small fixed array sun_path, which a full
        // temporary path might not be.
        std::strcpy(address.sun_path, bank);
        QCOMPARE(bind(keptOpen, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        QCOMPARE(listen(keptOpen, 1), 0);
    } else if (setup.startsWith("bank: ")) {
        // A whole valid question follows, so only the count line can make the load fail.
        writeBank(setup.mid(6).toUtf8() + "\nQ\nA\nB\nC\nD\na\n");
    }

    // In a child process, so that a load that hangs fails the case instead of the suite, and
    // so that the permission case runs as an ordinary user when the suite runs as root.
    const ChildLoad load = loadInChild(setup == "unreadable bank" && geteuid() == 0);
    // Closed only after the child has ended, so the pipe keeps its writer during the load.
    if (keptOpen >= 0) {
        close(keptOpen);
    }
    // Checked first, because an unfinished load leaves code 0 and an empty message, and comparing
    // those would hide the real reason.
    QVERIFY2(load.finished, "the load did not end");
    QCOMPARE(load.code, code);
    QCOMPARE(load.message, message);
    QVERIFY2(load.clean, "something was loaded, or a descriptor was left open");
}

void QuestionBankTest::mapsSystemErrors_data() {
    QTest::addColumn<int>("systemError");
    QTest::addColumn<bool>("folderExists");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<IoError::Cause>("cause");

    using Cause = IoError::Cause;
    // ENOENT does not say whether the file or its folder is missing; the folderExists flag decides
    // between codes 2 and 3.
    QTest::newRow("ENOENT, folder there")
        << ENOENT << true << 2 << QString("File not found") << Cause::FileNotFound;
    QTest::newRow("ENOENT, no folder")
        << ENOENT << false << 3 << QString("Invalid filename") << Cause::FolderNotFound;
    QTest::newRow("ENOTDIR") << ENOTDIR << true << 3 << QString("Invalid filename")
                             << Cause::BadName;
    QTest::newRow("ENAMETOOLONG") << ENAMETOOLONG << true << 3 << QString("Invalid filename")
                                  << Cause::BadName;
    QTest::newRow("EACCES") << EACCES << true << 5 << QString("Access denied")
                            << Cause::NoPermission;
    QTest::newRow("EPERM") << EPERM << true << 5 << QString("Access denied") << Cause::NoPermission;
    // Shares its code and message with the permission and socket rows; only the cause tells them
    // apart.
    QTest::newRow("EISDIR") << EISDIR << true << 5 << QString("Access denied") << Cause::IsFolder;
    QTest::newRow("ENXIO, a socket")
        << ENXIO << true << 5 << QString("Access denied") << Cause::NotRegularFile;
    // The same number as "Access denied", but a failing disk, not a permission.
    QTest::newRow("EIO") << EIO << true << 5 << QString("Unknown Run-Time error : 005")
                         << Cause::SystemError;
    // ELOOP is 40 on Linux. A number without a mapping of its own is kept as the code and printed
    // with three digits.
    QTest::newRow("ELOOP") << ELOOP << true << ELOOP << QString("Unknown Run-Time error : 040")
                           << Cause::SystemError;
}

void QuestionBankTest::mapsSystemErrors() {
    QFETCH(int, systemError);
    QFETCH(bool, folderExists);
    QFETCH(int, code);
    QFETCH(QString, message);
    QFETCH(IoError::Cause, cause);

    const IoError error = IoError::fromSystemError(systemError, folderExists);
    QCOMPARE(error.code(), code);
    QCOMPARE(QString::fromUtf8(error.what()), message);
    QCOMPARE(error.cause(), cause);
    // The original number survives the mapping: ENOTDIR gives code 3, yet systemError() still
    // returns ENOTDIR.
    QCOMPARE(error.systemError(), systemError);
}

void QuestionBankTest::holdsALongLineOnce() {
    // Just past a power of two, where a string grown step by step holds its old buffer and
    // one twice as large at the same moment.
    constexpr std::size_t kLength = (8u << 20) + 1;
    writeBank("1\n" + QByteArray(kLength, 'x') + "\nA\nB\nC\nD\na\n");
    // Taken once the bank is on disk and the text used to write it is gone, so the difference
    // below belongs to the load alone.
    const std::size_t before = liveBytes;
    peakBytes = liveBytes;
    {
        QuestionBank bank;
        bank.LoadFile();
        QCOMPARE(bank.mang(1).nd.size(), kLength);
    }
    const std::size_t peak = peakBytes - before;
    // The limit is 8 MiB + 1 for the line plus 1 MiB for everything else. Doubling a full 8 MiB
    // buffer would hold 8 + 16 = 24 MiB at once and fail.
    QVERIFY2(peak < kLength + (1u << 20), qPrintable(QString("peak %1 bytes").arg(peak)));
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
        // Code 5 also stands for "Access denied", so the message is what shows that a failed read
        // was reported.
        QCOMPARE(QString::fromUtf8(error.what()), QString("Unknown Run-Time error : 005"));
    }
    QCOMPARE(bank.n(), 3);
    // Question 1 is whole and question 2 was begun, so both count; question 3 was never reached. A
    // file that merely ends early differs: there all announced slots count.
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
    // Leaves 64 KiB for reading ahead in whole buffers, much tighter than the 1 MiB at which the
    // source itself throws.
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
    // "A2" counts as present although no line end follows it.
    QCOMPARE(bank.origin(2).linesPresent, 2);
    // 61 and 0 are the numbers just outside the table of 60 slots; the limit does not depend on
    // how many were loaded.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, bank.mang(61));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, bank.mang(0));
}

void QuestionBankTest::sampleBankIsPlayable() {
    QuestionBank bank;
    // Needs the full path, because init() has made the empty temporary directory the current one.
    bank.LoadFile(std::filesystem::path(TRACNGHIEM_SOURCE_DIR) / QuestionBank::kPath);
    QCOMPARE(bank.n(), 60);
    QCOMPARE(bank.playable(), 60);
    for (int slot = 1; slot <= 60; ++slot) {
        const cauhoi& q = bank.mang(slot);
        // The question text is the failure message, so a bad entry can be found in the bank.
        QVERIFY2(q.da == "a" || q.da == "b" || q.da == "c" || q.da == "d", q.nd.c_str());
        QVERIFY2(!q.nd.empty() && !q.ca.empty() && !q.cb.empty() && !q.cc.empty() && !q.cd.empty(),
                 q.nd.c_str());
    }
}

// Builds main around a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(QuestionBankTest)
#include "tst_questionbank.moc"
