// Saving a file: each system call failing in turn, and the file staying what it was: links stay
// links, the mode and owner are kept, pipes and devices are written into or refused, long
// names work, and no temporary file outlives a save, even one that is killed.

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "authoring/files/SafeFileWriter.h"
#include "tests/common/FailingFileSystem.h"

using tracnghiem::SafeFileWriter;
using tracnghiem::SaveError;

namespace {

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot |
                                  QDir::System);
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(bytes);
    }
}

QByteArray local(const QString& path) {
    return QFile::encodeName(path);
}

struct stat statusOf(const QString& path) {
    struct stat status {};
    ::lstat(local(path).constData(), &status);
    return status;
}

// The status of what a name leads to, through its links.
struct stat followed(const QString& path) {
    struct stat status {};
    ::stat(local(path).constData(), &status);
    return status;
}

// The SaveError of a save, or an empty string when it saved.
QString saveError(const QString& target, const std::string& bytes) {
    try {
        SafeFileWriter::write(local(target).toStdString(), bytes);
    } catch (const SaveError& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

// Reads what is waiting in a pipe, up to its end.
QByteArray drain(int fd) {
    QByteArray read;
    char buffer[4096];
    long count = 0;
    while ((count = ::read(fd, buffer, sizeof buffer)) > 0) {
        read.append(buffer, count);
    }
    return read;
}

}  // namespace

class SafeFileWriterTest : public QObject {
    Q_OBJECT

private slots:
    void saveFails_data();
    void saveFails();
    void pieces();
    void modeKept_data();
    void modeKept();
    void ownerKept();
    void links_data();
    void links();
    void writtenInto_data();
    void writtenInto();
    void refused_data();
    void refused();
    void longNames_data();
    void longNames();
    void leftovers_data();
    void leftovers();
    void throughProc_data();
    void throughProc();
    void pipesThatTakeNothing_data();
    void pipesThatTakeNothing();
    void killedSave_data();
    void killedSave();
};

// Each system call of a save failing in turn: the old file stays, no temporary file is left,
// every descriptor is closed, and the teacher reads why.
void SafeFileWriterTest::saveFails_data() {
    QTest::addColumn<QString>("failing");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("message");

    QTest::newRow("no permission") << "open" << EACCES << "không có quyền ghi vào";
    QTest::newRow("read-only disk") << "open" << EROFS << "nằm trên ổ chỉ đọc";
    QTest::newRow("disk full") << "write" << ENOSPC << "ổ đĩa đã đầy";
    QTest::newRow("disk full half-way") << "short write" << ENOSPC << "ổ đĩa đã đầy";
    QTest::newRow("nothing written") << "write nothing" << 0 << "ổ đĩa đã đầy";
    QTest::newRow("flush fails") << "sync" << EIO << "lỗi đọc ghi trên ổ đĩa";
    QTest::newRow("close fails") << "close" << EIO << "lỗi đọc ghi trên ổ đĩa";
    QTest::newRow("rename fails") << "rename" << EXDEV << "hệ thống báo lỗi";
}

void SafeFileWriterTest::saveFails() {
    QFETCH(QString, failing);
    QFETCH(int, error);
    QFETCH(QString, message);

    QTemporaryDir work;
    QVERIFY(work.isValid());
    const std::filesystem::path target = work.filePath("data.bodecauhoi").toStdString();
    std::ofstream(target) << "cũ\n";
    FailingFileSystem fs(failing.toStdString(), error);
    const std::string bytes(100000, 'x');
    try {
        SafeFileWriter::write(target, bytes, fs);
        QFAIL("the save did not fail");
    } catch (const SaveError& saveError) {
        const QString text = QString::fromUtf8(saveError.what());
        QVERIFY2(text.startsWith("không lưu được \"" + work.filePath("data.bodecauhoi") + "\": "),
                 qPrintable(text));
        QVERIFY2(text.contains(message), qPrintable(text));
    }
    QCOMPARE(readFile(work.filePath("data.bodecauhoi")), QByteArray("cũ\n"));
    QCOMPARE(entries(work.path()), QStringList{"data.bodecauhoi"});
    QCOMPARE(fs.openDescriptors(), 0);
}

// A file written a piece at a time holds every piece in order; pieces that stop with an
// exception end the save as a failure would: the old file whole, nothing left open or behind.
void SafeFileWriterTest::pieces() {
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const std::filesystem::path target = work.filePath("data.bodecauhoi").toStdString();
    std::ofstream(target) << "cũ\n";
    FailingFileSystem fs("nothing", 0);
    try {
        SafeFileWriter::write(
            target,
            [](const auto& put) {
                put("mới\n");
                put(std::string(200000, 'x'));
                throw std::invalid_argument("a field the game cannot read");
            },
            fs);
        QFAIL("the save did not stop");
    } catch (const std::invalid_argument&) {
    }
    QCOMPARE(readFile(work.filePath("data.bodecauhoi")), QByteArray("cũ\n"));
    QCOMPARE(entries(work.path()), QStringList{"data.bodecauhoi"});
    QCOMPARE(fs.openDescriptors(), 0);

    SafeFileWriter::write(
        target,
        [](const auto& put) {
            for (int line = 1; line <= 3000; ++line) {
                put("dòng " + std::to_string(line) + "\n");
            }
        },
        fs);
    const QList<QByteArray> lines = readFile(work.filePath("data.bodecauhoi")).split('\n');
    QCOMPARE(lines.size(), 3001);
    QCOMPARE(lines[2999], QByteArray("dòng 3000"));
    QCOMPARE(fs.openDescriptors(), 0);
}

// A file saved again keeps its mode, whatever the umask; a new file gets what the umask allows,
// not the private mode of a temporary file.
void SafeFileWriterTest::modeKept_data() {
    QTest::addColumn<int>("oldMode");  // -1: no old file
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("mode");

    QTest::newRow("private file") << 0600 << 022 << 0600;
    QTest::newRow("executable file") << 0755 << 077 << 0755;
    QTest::newRow("group-writable file") << 0664 << 022 << 0664;
    QTest::newRow("new file") << -1 << 027 << 0640;
    QTest::newRow("new file, open umask") << -1 << 002 << 0664;
}

void SafeFileWriterTest::modeKept() {
    QFETCH(int, oldMode);
    QFETCH(int, mask);
    QFETCH(int, mode);

    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString target = work.filePath("data.bodecauhoi");
    if (oldMode >= 0) {
        writeFile(target, "cũ, dài hơn tệp mới\n");
        QCOMPARE(::chmod(local(target).constData(), static_cast<mode_t>(oldMode)), 0);
    }
    const mode_t before = ::umask(static_cast<mode_t>(mask));
    const QString error = saveError(target, "mới\n");
    ::umask(before);

    QCOMPARE(error, QString());
    QCOMPARE(readFile(target), QByteArray("mới\n"));
    QCOMPARE(entries(work.path()), QStringList{"data.bodecauhoi"});
    QCOMPARE(statusOf(target).st_mode & 07777, static_cast<mode_t>(mode));
}

// Root saving a teacher's file leaves it the teacher's.
void SafeFileWriterTest::ownerKept() {
    // CI runs as root, so there the case always runs; an ordinary developer cannot chown.
    if (::geteuid() != 0) {
        QSKIP("only root can give a file to another user");
    }
    const passwd* nobody = ::getpwnam("nobody");
    QVERIFY(nobody != nullptr);
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString target = work.filePath("data.bodecauhoi");
    writeFile(target, "cũ\n");
    QCOMPARE(::chown(local(target).constData(), nobody->pw_uid, nobody->pw_gid), 0);
    QCOMPARE(::chmod(local(target).constData(), 0640), 0);

    QCOMPARE(saveError(target, "mới\n"), QString());
    const struct stat status = statusOf(target);
    QCOMPARE(status.st_uid, nobody->pw_uid);
    QCOMPARE(status.st_gid, nobody->pw_gid);
    QCOMPARE(status.st_mode & 07777, mode_t{0640});
    QCOMPARE(readFile(target), QByteArray("mới\n"));
}

// Saving through a link replaces the file at the end of the chain, in its own folder, and the
// links stay as they were. A link to a file not made yet makes it, as text editors do.
void SafeFileWriterTest::links_data() {
    QTest::addColumn<QStringList>("links");  // "name -> where it points", made in order
    QTest::addColumn<QString>("saved");      // the name saved to
    QTest::addColumn<QString>("file");       // the file that gets the bytes
    QTest::addColumn<QString>("message");    // a part of the refusal; empty when it saves

    QTest::newRow("link") << QStringList{"link -> data.bodecauhoi"} << "link"
                          << "data.bodecauhoi" << QString();
    QTest::newRow("chain of links")
        << QStringList{"second -> data.bodecauhoi", "first -> second"} << "first"
        << "data.bodecauhoi" << QString();
    QTest::newRow("link into another folder")
        << QStringList{"link -> other/data.bodecauhoi"} << "link"
        << "other/data.bodecauhoi" << QString();
    QTest::newRow("link from another folder, relative")
        << QStringList{"other/link -> ../data.bodecauhoi"} << "other/link"
        << "data.bodecauhoi" << QString();
    QTest::newRow("dangling link") << QStringList{"link -> new.bodecauhoi"} << "link"
                                   << "new.bodecauhoi" << QString();
    QTest::newRow("dangling link into a missing folder")
        << QStringList{"link -> missing/new.bodecauhoi"} << "link" << QString()
        << "thư mục \"%1/missing\" không tồn tại";
    QTest::newRow("links in a loop")
        << QStringList{"a -> b", "b -> a"} << "a" << QString() << "là một liên kết vòng quanh";
}

void SafeFileWriterTest::links() {
    QFETCH(QStringList, links);
    QFETCH(QString, saved);
    QFETCH(QString, file);
    QFETCH(QString, message);

    QTemporaryDir work;
    QVERIFY(work.isValid());
    QVERIFY(QDir(work.path()).mkdir("other"));
    writeFile(work.filePath("data.bodecauhoi"), "cũ\n");
    writeFile(work.filePath("other/data.bodecauhoi"), "cũ\n");
    for (const QString& link : links) {
        const QStringList parts = link.split(" -> ");
        QCOMPARE(::symlink(local(parts[1]).constData(), local(work.filePath(parts[0])).constData()),
                 0);
    }
    const QStringList before = entries(work.path()) + entries(work.filePath("other"));

    const QString error = saveError(work.filePath(saved), "mới\n");
    if (message.isEmpty()) {
        QCOMPARE(error, QString());
        QCOMPARE(readFile(work.filePath(file)), QByteArray("mới\n"));
        QVERIFY(S_ISREG(statusOf(work.filePath(file)).st_mode));
    } else {
        QVERIFY2(error.contains(message.contains("%1") ? message.arg(work.path()) : message),
                 qPrintable(error));
    }
    // Each link still a link to where it pointed; nothing else in the folders but a new file.
    for (const QString& link : links) {
        const QStringList parts = link.split(" -> ");
        QCOMPARE(
            QFile::symLinkTarget(work.filePath(parts[0])),
            QDir::cleanPath(
                QFileInfo(QFileInfo(work.filePath(parts[0])).dir(), parts[1]).absoluteFilePath()));
    }
    QStringList after = entries(work.path()) + entries(work.filePath("other"));
    after.removeOne(QFileInfo(file).fileName());
    QStringList expected = before;
    expected.removeOne(QFileInfo(file).fileName());
    QCOMPARE(after, expected);
    if (file != "data.bodecauhoi") {
        QCOMPARE(readFile(work.filePath("data.bodecauhoi")), QByteArray("cũ\n"));
    }
}

// A pipe, a character device and the file behind /proc/self/fd are written into as they are:
// replacing them would break the pipe, or put a plain file where /dev/null was.
void SafeFileWriterTest::writtenInto_data() {
    QTest::addColumn<QString>("kind");

    QTest::newRow("named pipe") << "fifo";
    QTest::newRow("link to a named pipe") << "link to fifo";
    QTest::newRow("/dev/null") << "/dev/null";
    QTest::newRow("link to /dev/null") << "link to /dev/null";
    QTest::newRow("pipe behind /proc/self/fd, as /dev/stdout") << "proc pipe";
    QTest::newRow("file behind /proc/self/fd, as /dev/stdout > file") << "proc file";
}

void SafeFileWriterTest::writtenInto() {
    QFETCH(QString, kind);

    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString link = work.filePath("out");
    int reader = -1;
    int writer = -1;
    QString target = link;
    QString pointsTo;
    if (kind.endsWith("fifo")) {
        const QString fifo = work.filePath("fifo");
        QCOMPARE(::mkfifo(local(fifo).constData(), 0600), 0);
        // Opened for reading first and without waiting, so that the save finds a reader and
        // the bytes wait in the pipe.
        reader = ::open(local(fifo).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        QVERIFY(reader >= 0);
        pointsTo = fifo;
    } else if (kind.endsWith("/dev/null")) {
        // A node of the null device in the test's folder: a save that wrongly replaced it must
        // not replace the system's /dev/null, which root could do. An ordinary user cannot make
        // the node, nor replace /dev/null.
        pointsTo = work.filePath("null");
        if (::mknod(local(pointsTo).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
            QVERIFY(::geteuid() != 0);
            pointsTo = "/dev/null";
        }
    } else if (kind == "proc pipe") {
        int ends[2];
        QCOMPARE(::pipe2(ends, O_CLOEXEC | O_NONBLOCK), 0);
        reader = ends[0];
        writer = ends[1];
        pointsTo = QString("/proc/self/fd/%1").arg(writer);
    } else {
        writer = ::open(local(work.filePath("stdout.txt")).constData(),
                        O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        QVERIFY(writer >= 0);
        QCOMPARE(::write(writer, "đầu\n", std::strlen("đầu\n")), long(std::strlen("đầu\n")));
        pointsTo = QString("/proc/self/fd/%1").arg(writer);
    }
    if (kind.startsWith("link") || kind.startsWith("proc")) {
        QCOMPARE(::symlink(local(pointsTo).constData(), local(link).constData()), 0);
    } else {
        target = pointsTo;
    }
    const struct stat before = followed(pointsTo);

    QCOMPARE(saveError(target, "mới\n"), QString());

    const struct stat after = followed(pointsTo);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mode, before.st_mode);
    if (reader >= 0) {
        if (writer >= 0) {
            ::close(writer);
        }
        QCOMPARE(drain(reader), QByteArray("mới\n"));
        ::close(reader);
    } else if (kind == "proc file") {
        ::close(writer);
        QCOMPARE(readFile(work.filePath("stdout.txt")), QByteArray("đầu\nmới\n"));
    }
    if (kind.startsWith("link") || kind.startsWith("proc")) {
        QCOMPARE(QFile::symLinkTarget(link), pointsTo);
    }
    // No temporary file next to the link or the pipe.
    for (const QString& name : entries(work.path())) {
        QVERIFY2(!name.startsWith(".tracnghiem-"), qPrintable(name));
    }
}

// What no bank can be saved in is refused, said in the teacher's words, and left as it was.
void SafeFileWriterTest::refused_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");

    QTest::newRow("folder") << "folder"
                            << "\"%1\" là một thư mục; hãy chọn tên tệp khác";
    QTest::newRow("link to a folder") << "link to folder"
                                      << "\"%1\" là một thư mục";
    QTest::newRow("socket") << "socket"
                            << "\"%1\" là chỗ trao đổi dữ liệu của một chương trình";
    QTest::newRow("block device") << "block device"
                                  << "\"%1\" là một ổ đĩa chứ không phải tệp";
}

void SafeFileWriterTest::refused() {
    QFETCH(QString, kind);
    QFETCH(QString, message);

    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString target = work.filePath("x");
    if (kind == "folder") {
        QVERIFY(QDir(work.path()).mkdir("x"));
    } else if (kind == "link to folder") {
        QVERIFY(QDir(work.path()).mkdir("folder"));
        QVERIFY(QFile::link(work.filePath("folder"), target));
    } else if (kind == "socket") {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        QVERIFY(fd >= 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = local(target);
        QVERIFY(static_cast<std::size_t>(path.size()) < sizeof address.sun_path);
        std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
        QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
    } else if (::mknod(local(target).constData(), S_IFBLK | 0600, makedev(7, 250)) != 0) {
        // A loop device number no disk uses, so that nothing is at risk if the refusal fails.
        // CI runs as root, where the node must be made: the case never goes unchecked there.
        QVERIFY2(::geteuid() != 0, "root could not make a block device node");
        QSKIP("cannot make a block device node here (needs root and CAP_MKNOD)");
    }
    const struct stat before = statusOf(target);
    const QStringList names = entries(work.path());

    const QString error = saveError(target, "mới\n");
    QVERIFY2(error.startsWith("không lưu được \"" + target + "\": " + message.arg(target)),
             qPrintable(error));
    QCOMPARE(statusOf(target).st_mode, before.st_mode);
    QCOMPARE(statusOf(target).st_ino, before.st_ino);
    QCOMPARE(entries(work.path()), names);
}

// The temporary name does not grow with the target's, so the longest names a folder holds save.
void SafeFileWriterTest::longNames_data() {
    QTest::addColumn<int>("length");  // in bytes
    QTest::addColumn<bool>("exists");

    for (const int length : {248, 254, 255}) {
        for (const bool exists : {false, true}) {
            QTest::addRow("%d bytes, %s", length, exists ? "replaced" : "new") << length << exists;
        }
    }
}

void SafeFileWriterTest::longNames() {
    QFETCH(int, length);
    QFETCH(bool, exists);

    QTemporaryDir work;
    QVERIFY(work.isValid());
    // Vietnamese letters take two or three bytes each; the rest is filled with plain letters.
    QByteArray name = "Kiểm tra học kỳ ";
    name += QByteArray(length - name.size() - 11, 'a') + ".bodecauhoi";
    QCOMPARE(name.size(), length);
    const QString target = work.filePath(QFile::decodeName(name));
    if (exists) {
        writeFile(target, "cũ\n");
    }
    QCOMPARE(saveError(target, "mới\n"), QString());
    QCOMPARE(readFile(target), QByteArray("mới\n"));
    QCOMPARE(entries(work.path()), QStringList{QFile::decodeName(name)});
}

// A save removes the temporary files that our earlier saves left in its folder (a crash, a
// power cut), and only those: not a temporary file of a save running now, not another user's,
// not a file that only looks alike.
void SafeFileWriterTest::leftovers_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("stale");  // unchanged for an hour
    QTest::addColumn<bool>("ours");
    QTest::addColumn<bool>("locked");  // held by a save that still runs
    QTest::addColumn<bool>("removed");

    QTest::newRow("left by a crash") << ".tracnghiem-Ab12Cd" << true << true << false << true;
    QTest::newRow("a save running now") << ".tracnghiem-Ab12Cd" << false << true << true << false;
    QTest::newRow("a save just begun, not locked yet")
        << ".tracnghiem-Ab12Cd" << false << true << false << false;
    // A save of another program started after it (its process is younger than the file):
    // a slow save is alive as long as it holds its lock.
    QTest::newRow("a long save running in another program")
        << ".tracnghiem-Ab12Cd" << true << true << true << false;
    QTest::newRow("another user's") << ".tracnghiem-Ab12Cd" << true << false << false << false;
    QTest::newRow("a longer name") << ".tracnghiem-notes.txt" << true << true << false << false;
    QTest::newRow("another program's")
        << ".data.bodecauhoi.Ab12Cd" << true << true << false << false;
}

void SafeFileWriterTest::leftovers() {
    QFETCH(QString, name);
    QFETCH(bool, stale);
    QFETCH(bool, ours);
    QFETCH(bool, locked);
    QFETCH(bool, removed);

    // CI runs as root, so there every row runs; an ordinary developer cannot chown.
    if (!ours && ::geteuid() != 0) {
        QSKIP("only root can make another user's file");
    }
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString leftover = work.filePath(name);
    writeFile(leftover, "x");
    if (stale) {
        const timespec anHourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
        QCOMPARE(::utimensat(AT_FDCWD, local(leftover).constData(), anHourAgo, 0), 0);
    }
    if (!ours) {
        const passwd* nobody = ::getpwnam("nobody");
        QVERIFY(nobody != nullptr);
        QCOMPARE(::chown(local(leftover).constData(), nobody->pw_uid, nobody->pw_gid), 0);
    }

    // A lock of another open file, as another program's save holds it.
    const int held = ::open(local(leftover).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(held >= 0);
    if (locked) {
        QCOMPARE(::flock(held, LOCK_EX | LOCK_NB), 0);
    }

    QCOMPARE(saveError(work.filePath("data.bodecauhoi"), "mới\n"), QString());
    ::close(held);
    QCOMPARE(QFileInfo::exists(leftover), !removed);
    QCOMPARE(readFile(work.filePath("data.bodecauhoi")), QByteArray("mới\n"));
}

// A path through /proc reaches a folder by the system's own links (/proc/self/cwd, root): the
// file in it is replaced like any other, never appended to. A descriptor of the program's own
// is written at its place, as the shell opened it; one open only for reading is refused.
void SafeFileWriterTest::throughProc_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("after");  // what the file holds after the save
    QTest::addColumn<QString>("message");   // a part of the refusal; empty when it saves

    QTest::newRow("/proc/self/cwd/name") << "cwd" << QByteArray("mới\n") << QString();
    QTest::newRow("link to /proc/self/cwd/name")
        << "link to cwd" << QByteArray("mới\n") << QString();
    QTest::newRow("/proc/self/root and the full path")
        << "root" << QByteArray("mới\n") << QString();
    QTest::newRow("a new file in /proc/self/cwd")
        << "new in cwd" << QByteArray("mới\n") << QString();
    QTest::newRow("a descriptor open for reading")
        << "read-only fd" << QByteArray("cũ, dài hơn\n") << "chỉ được mở để đọc";
}

void SafeFileWriterTest::throughProc() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, after);
    QFETCH(QString, message);

    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString file = work.filePath("data.bodecauhoi");
    if (kind != "new in cwd") {
        writeFile(file, "cũ, dài hơn\n");
    }
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(work.path()));
    QString target = "/proc/self/cwd/data.bodecauhoi";
    int descriptor = -1;
    if (kind == "link to cwd") {
        QVERIFY(QFile::link(target, work.filePath("link")));
        target = work.filePath("link");
    } else if (kind == "root") {
        target = "/proc/self/root" + QFileInfo(file).canonicalFilePath();
    } else if (kind == "read-only fd") {
        descriptor = ::open(local(file).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(descriptor >= 0);
        target = QString("/proc/self/fd/%1").arg(descriptor);
    }
    const QString error = saveError(target, "mới\n");
    QDir::setCurrent(before);
    if (descriptor >= 0) {
        ::close(descriptor);
    }

    QVERIFY2(message.isEmpty() ? error.isEmpty() : error.contains(message), qPrintable(error));
    QCOMPARE(readFile(file), after);
    QVERIFY(S_ISREG(statusOf(file).st_mode));
    if (kind == "link to cwd") {
        QCOMPARE(QFile::symLinkTarget(work.filePath("link")), "/proc/self/cwd/data.bodecauhoi");
    }
    for (const QString& name : entries(work.path())) {
        QVERIFY2(!name.startsWith(".tracnghiem-"), qPrintable(name));
    }
}

// A pipe that takes nothing ends the save with a reason, at once: a named pipe no program
// reads is not waited on for ever, and a reader that stopped does not end the program with
// SIGPIPE (the test itself would die of it).
void SafeFileWriterTest::pipesThatTakeNothing_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");

    QTest::newRow("named pipe without a reader") << "fifo"
                                                 << "chưa có chương trình nào đọc từ \"%1\"";
    QTest::newRow("link to a named pipe without a reader") << "link to fifo"
                                                           << "chưa có chương trình nào đọc từ";
    QTest::newRow("pipe whose reader stopped")
        << "closed pipe"
        << "chương trình nhận dữ liệu đã dừng trước khi nhận hết";
}

void SafeFileWriterTest::pipesThatTakeNothing() {
    QFETCH(QString, kind);
    QFETCH(QString, message);

    QTemporaryDir work;
    QVERIFY(work.isValid());
    QString target = work.filePath("fifo");
    int writer = -1;
    if (kind.endsWith("fifo")) {
        QCOMPARE(::mkfifo(local(target).constData(), 0600), 0);
        if (kind.startsWith("link")) {
            QVERIFY(QFile::link(target, work.filePath("link")));
            target = work.filePath("link");
        }
    } else {
        int ends[2];
        QCOMPARE(::pipe2(ends, O_CLOEXEC), 0);
        ::close(ends[0]);
        writer = ends[1];
        target = QString("/proc/self/fd/%1").arg(writer);
    }
    // A save that waits for a reader fails the case instead of hanging the suite.
    ::alarm(60);
    const QString error = saveError(target, std::string(1 << 20, 'x'));
    ::alarm(0);
    if (writer >= 0) {
        ::close(writer);
    }
    QVERIFY2(error.contains(message.contains("%1") ? message.arg(target) : message),
             qPrintable(error));
    sigset_t pending;
    sigpending(&pending);
    QVERIFY(!sigismember(&pending, SIGPIPE));
    QCOMPARE(entries(work.path()).filter(".tracnghiem-"), QStringList());
}

// A save killed half-way (Ctrl-C, kill, the terminal closed) removes its temporary file on the
// way out, keeps the old file, and the process still ends by that signal.
void SafeFileWriterTest::killedSave_data() {
    QTest::addColumn<int>("signal");

    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
}

void SafeFileWriterTest::killedSave() {
    QFETCH(int, signal);

    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString target = work.filePath("data.bodecauhoi");
    writeFile(target, "cũ\n");
    const std::string path = local(target).toStdString();

    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // The child is a plain program: the signal's default action ends it.
        std::signal(signal, SIG_DFL);
        FailingFileSystem killing("killed", signal);
        try {
            SafeFileWriter::write(path, std::string(4 << 20, 'x'), killing);
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY2(WIFSIGNALED(status), "the save was not stopped by the signal");
    QCOMPARE(WTERMSIG(status), signal);
    QCOMPARE(entries(work.path()), QStringList{"data.bodecauhoi"});
    QCOMPARE(readFile(target), QByteArray("cũ\n"));
}

QTEST_GUILESS_MAIN(SafeFileWriterTest)
#include "tst_safefilewriter.moc"
