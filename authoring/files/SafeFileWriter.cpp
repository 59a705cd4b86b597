#include "authoring/files/SafeFileWriter.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>

namespace tracnghiem {

namespace {

// Our temporary files are named ".tracnghiem-" and six random characters, whatever the target is
// called: a target name of 255 bytes, the most a folder entry holds, still leaves room for it.
constexpr std::string_view kTemporaryPrefix = ".tracnghiem-";
constexpr std::size_t kTemporaryNameLength = kTemporaryPrefix.size() + 6;

// A temporary file of ours is left over from a save that was cut short (a crash, a power cut)
// when no save holds its lock any more and it has not changed for this long. The lock alone says
// whether its save still runs; the age covers the moment between a save making the file and
// locking it.
constexpr std::time_t kLeftoverAge = 10 * 60;

// The folder's name as the teacher typed it, or "hiện tại" for the working folder.
std::string folderName(const std::filesystem::path& folder) {
    return folder == "." ? "thư mục hiện tại" : "thư mục \"" + folder.string() + "\"";
}

std::string quoted(const std::filesystem::path& target) {
    std::string text = "\"";
    text.append(target.string()).push_back('"');
    return text;
}

// What went wrong, in the teacher's words, with what to do about it.
std::string reason(int error, const std::filesystem::path& target,
                   const std::filesystem::path& folder) {
    switch (error) {
        case EACCES:
        case EPERM:
            return "không có quyền ghi vào " + folderName(folder) +
                   "; hãy lưu vào một thư mục khác, ví dụ thư mục của bạn";
        case EROFS:
            return folderName(folder) + " nằm trên ổ chỉ đọc; hãy lưu vào một ổ khác";
        case ENOENT:
        case ENOTDIR:
            return folderName(folder) +
                   " không tồn tại; hãy tạo thư mục trước hoặc chọn thư mục "
                   "khác";
        case ENOSPC:
        case EDQUOT:
            return "ổ đĩa đã đầy; hãy xóa bớt tệp hoặc lưu vào ổ khác";
        case EISDIR:
            return quoted(target) + " là một thư mục; hãy chọn tên tệp khác";
        case EIO:
            return "lỗi đọc ghi trên ổ đĩa (ổ USB bị rút ra hoặc hỏng?); hãy thử lưu vào ổ khác";
        case ENAMETOOLONG:
            return "tên tệp quá dài; hãy chọn tên ngắn hơn";
        case ELOOP:
            return quoted(target) +
                   " là một liên kết vòng quanh, không trỏ tới tệp nào; hãy chọn tên tệp khác";
        case EPIPE:
            return "chương trình nhận dữ liệu đã dừng trước khi nhận hết; ngân hàng câu hỏi "
                   "chưa được ghi đủ, hãy chạy lại lệnh";
        case ENXIO:
            return "chưa có chương trình nào đọc từ " + quoted(target) +
                   " (một kênh nối giữa các chương trình); hãy chạy chương trình đọc trước, hoặc "
                   "chọn tên tệp khác";
        case EBADF:
            return quoted(target) +
                   " chỉ được mở để đọc, không ghi vào được; hãy chọn tên tệp khác";
        default:
            return "hệ thống báo lỗi: " + std::string(std::strerror(error));
    }
}

// What the target is, when it is no file a bank can be saved in.
std::optional<std::string> refusal(mode_t mode, const std::filesystem::path& target) {
    if (S_ISDIR(mode)) {
        return reason(EISDIR, target, {});
    }
    if (S_ISBLK(mode)) {
        return quoted(target) +
               " là một ổ đĩa chứ không phải tệp; ghi vào đó sẽ hỏng cả ổ; hãy chọn tên tệp khác";
    }
    if (S_ISSOCK(mode)) {
        return quoted(target) +
               " là chỗ trao đổi dữ liệu của một chương trình (socket) chứ không phải tệp; hãy "
               "chọn tên tệp khác";
    }
    if (!S_ISREG(mode) && !S_ISFIFO(mode) && !S_ISCHR(mode)) {
        return quoted(target) + " không phải tệp thường; hãy chọn tên tệp khác";
    }
    return std::nullopt;
}

// Where a save to `target` goes.
struct Destination {
    // The file itself: the end of the chain of links, so that the links stay links.
    std::filesystem::path path;
    // Write into the file as it is (a pipe, a terminal, /dev/null, the file behind /dev/stdout)
    // instead of replacing it.
    bool direct = false;
    // The file that is replaced, when there is one: its mode and owner go to the new file.
    std::optional<struct stat> old;
};

bool insideProc(const std::string& path) {
    return path == "/proc" || path.starts_with("/proc/");
}

// Follows the links from `target` to the name at their end, which may not exist yet (a link
// to a file still to be made). A path through /proc (/proc/self/cwd/bank, or a link to it)
// reaches a folder through the system's own links: that folder is resolved to the real one, so
// that the file in it is replaced like any other, never written into. Only a name that is an
// entry of /proc itself (/proc/self/fd/1, behind /dev/stdout) stays as it is, with `procEntry`
// set: it names an open file rather than a path. Sets errno to ELOOP on a chain that does not
// end.
std::optional<std::filesystem::path> endOfLinks(const std::filesystem::path& target,
                                                bool& procEntry) {
    std::filesystem::path current = target;
    for (int hop = 0; hop < 40; ++hop) {
        if (insideProc(current.string())) {
            char* real = ::realpath(current.parent_path().c_str(), nullptr);
            const std::string folder = real != nullptr ? real : "/proc";
            std::free(real);
            if (insideProc(folder)) {
                procEntry = true;
                return current;
            }
            current = std::filesystem::path(folder) / current.filename();
        }
        struct stat status {};
        if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return current;
        }
        std::error_code error;
        const std::filesystem::path link = std::filesystem::read_symlink(current, error);
        if (error) {
            return current;
        }
        current = link.is_absolute() ? link : current.parent_path() / link;
    }
    errno = ELOOP;
    return std::nullopt;
}

// Why the user may not replace the file `old` in place, or nothing. Replacing goes through a
// new file and a rename, which only needs the folder's permission: a file of another user in a
// shared folder, or one's own read-only file, would be taken over without a word. As cp does,
// such a file is refused. Root may write any file, and keeps its owner and mode.
std::optional<std::string> notOursToReplace(const std::filesystem::path& path,
                                            const std::filesystem::path& target,
                                            const struct stat& old) {
    if (::geteuid() == 0) {
        return std::nullopt;
    }
    if (old.st_uid != ::geteuid()) {
        const passwd* owner = ::getpwuid(old.st_uid);
        const std::string who = owner != nullptr && owner->pw_name != nullptr
                                    ? "người dùng \"" + std::string(owner->pw_name) + "\""
                                    : "một người dùng khác";
        return quoted(target) + " là tệp của " + who +
               ", không phải của bạn; lưu đè sẽ lấy mất tệp của họ; hãy lưu với tên khác";
    }
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES) {
        return quoted(target) +
               " là tệp chỉ đọc, không cho ghi; hãy lưu với tên khác, hoặc bỏ chế độ chỉ đọc "
               "của tệp trước";
    }
    return std::nullopt;
}

// Where to save, or what refuses the save.
Destination destination(const std::filesystem::path& target, const std::string& prefix) {
    bool procEntry = false;
    const auto end = endOfLinks(target, procEntry);
    if (!end) {
        throw SaveError(prefix + reason(ELOOP, target, {}));
    }
    Destination result;
    result.path = *end;
    struct stat followed {};
    if (::stat(target.c_str(), &followed) != 0) {
        if (errno == ELOOP) {
            throw SaveError(prefix + reason(ELOOP, target, {}));
        }
        return result;  // a new file, maybe named by a dangling link
    }
    if (const auto why = refusal(followed.st_mode, target)) {
        throw SaveError(prefix + *why);
    }
    struct stat atEnd {};
    result.direct = !S_ISREG(followed.st_mode) || procEntry || ::stat(end->c_str(), &atEnd) != 0 ||
                    atEnd.st_dev != followed.st_dev || atEnd.st_ino != followed.st_ino;
    if (result.direct) {
        // A file on disk is only written into through a descriptor of this program, which the
        // shell opened for it (/dev/stdout > file): at its own place, as '>' or '>>' asked.
        // Any other way to a file whose name cannot be found is refused rather than appended.
        if (S_ISREG(followed.st_mode) && !(procEntry && FileSystem::ownDescriptor(end->string()))) {
            throw SaveError(prefix + "không tìm ra tệp thật mà " + quoted(target) +
                            " chỉ tới; hãy ghi đường dẫn thật của tệp");
        }
        // An entry of /proc by its own name, so that a descriptor of this program is known as
        // one; anything else through the links, as the system follows them.
        result.path = procEntry ? *end : target;
    } else {
        if (const auto why = notOursToReplace(result.path, target, followed)) {
            throw SaveError(prefix + *why);
        }
        result.old = followed;
    }
    return result;
}

// Removes the temporary files our saves left in `folder` when they were cut short: our
// prefix, a regular file, ours, unchanged for a while, and locked by no save. Another
// program's file, or the file of a save running now, is left alone. Best effort: a failure
// changes nothing.
void removeLeftovers(const std::filesystem::path& folder) {
    DIR* entries = ::opendir(folder.c_str());
    if (entries == nullptr) {
        return;
    }
    const std::time_t old = std::time(nullptr) - kLeftoverAge;
    while (const dirent* entry = ::readdir(entries)) {
        const std::string_view name = entry->d_name;
        if (name.size() != kTemporaryNameLength || !name.starts_with(kTemporaryPrefix)) {
            continue;
        }
        struct stat status {};
        if (::fstatat(::dirfd(entries), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(status.st_mode) || status.st_uid != ::geteuid() || status.st_mtime >= old) {
            continue;
        }
        const int fd = ::openat(::dirfd(entries), entry->d_name,
                                O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            ::unlinkat(::dirfd(entries), entry->d_name, 0);
        }
        ::close(fd);
    }
    ::closedir(entries);
}

// The new file gets the old file's owner, group and mode. Only root may give a file to
// another user; others still keep the group when they belong to it. Failures are ignored:
// the save itself matters more.
void keepOwnerAndMode(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
        [[maybe_unused]] const int ignored = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
    // After the owner: changing the owner clears the set-user-ID bits.
    ::fchmod(fd, old.st_mode & 07777);
}

// ---- The temporary file of a save that is interrupted (Ctrl-C, kill, the terminal closed)
// is removed before the program ends. The handler may only make async-signal-safe calls, so
// the name is kept in a static buffer.

constexpr std::array<int, 3> kInterrupts = {SIGINT, SIGTERM, SIGHUP};
char gTemporaryPath[PATH_MAX];
volatile std::sig_atomic_t gHaveTemporary = 0;
std::array<struct sigaction, kInterrupts.size()> gPreviousActions;
std::array<bool, kInterrupts.size()> gInstalled;
std::atomic_flag gGuardInUse = ATOMIC_FLAG_INIT;

extern "C" void removeTemporaryAndStop(int signal) {
    if (gHaveTemporary != 0) {
        ::unlink(gTemporaryPath);
    }
    // What the program did before, normally ending it, happens as soon as this handler returns.
    for (std::size_t i = 0; i < kInterrupts.size(); ++i) {
        if (kInterrupts[i] == signal) {
            ::sigaction(signal, &gPreviousActions[i], nullptr);
        }
    }
    ::raise(signal);
}

// Installs the handler for the time of one save. A save running at the same time in another
// thread goes without it.
class InterruptGuard {
public:
    InterruptGuard() : owner_(!gGuardInUse.test_and_set()) {
        if (!owner_) {
            return;
        }
        gHaveTemporary = 0;
        struct sigaction action {};
        action.sa_handler = removeTemporaryAndStop;
        sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < kInterrupts.size(); ++i) {
            struct sigaction previous {};
            ::sigaction(kInterrupts[i], nullptr, &previous);
            // A signal the program ignores (nohup) stays ignored.
            gInstalled[i] = previous.sa_handler != SIG_IGN;
            if (gInstalled[i]) {
                gPreviousActions[i] = previous;
                ::sigaction(kInterrupts[i], &action, nullptr);
            }
        }
    }
    ~InterruptGuard() {
        if (!owner_) {
            return;
        }
        gHaveTemporary = 0;
        for (std::size_t i = 0; i < kInterrupts.size(); ++i) {
            if (gInstalled[i]) {
                ::sigaction(kInterrupts[i], &gPreviousActions[i], nullptr);
            }
        }
        gGuardInUse.clear();
    }
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;

    // Creates the temporary file with the signals held back, so that none comes between the
    // file appearing and the handler knowing its name.
    int openTemporary(FileSystem& fs, std::string& path) {
        sigset_t interrupts;
        sigset_t before;
        sigemptyset(&interrupts);
        for (const int signal : kInterrupts) {
            sigaddset(&interrupts, signal);
        }
        ::pthread_sigmask(SIG_BLOCK, &interrupts, &before);
        const int fd = fs.openTemporary(path);
        if (fd >= 0 && owner_ && path.size() < sizeof gTemporaryPath) {
            std::memcpy(gTemporaryPath, path.c_str(), path.size() + 1);
            gHaveTemporary = 1;
        }
        ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
        return fd;
    }
    // The temporary file is gone (renamed or removed): nothing left to remove.
    void forget() { gHaveTemporary = 0; }

private:
    bool owner_;
};

// Writes all of `bytes`; 0, or the errno of the failure.
int writeAll(FileSystem& fs, int fd, std::string_view bytes) {
    for (std::size_t written = 0; written < bytes.size();) {
        const long count = fs.write(fd, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0 && errno == EAGAIN) {
            // A pipe the shell left without waiting (O_NONBLOCK): wait until it takes more.
            pollfd ready{fd, POLLOUT, 0};
            ::poll(&ready, 1, -1);
            continue;
        }
        if (count <= 0) {
            return count < 0 ? errno : ENOSPC;
        }
        written += static_cast<std::size_t>(count);
    }
    return 0;
}

// Writes every piece; 0, or the errno of the first failure, after which no piece is asked for.
int writePieces(FileSystem& fs, int fd, const SafeFileWriter::Pieces& pieces) {
    struct Failed {
        int error;
    };
    try {
        pieces([&](std::string_view piece) {
            if (const int error = writeAll(fs, fd, piece); error != 0) {
                throw Failed{error};
            }
        });
    } catch (const Failed& failed) {
        return failed.error;
    }
    return 0;
}

// Writes into a pipe, a terminal or /dev/null as it is: there is nothing to replace.
void writeInto(const std::filesystem::path& target, const SafeFileWriter::Pieces& pieces,
               FileSystem& fs, const std::string& prefix) {
    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    const int fd = fs.openExisting(target.string());
    if (fd < 0) {
        throw SaveError(prefix + reason(errno, target, folder));
    }
    // A reader that stops early makes the write fail with EPIPE; the signal that comes with it
    // would end the program without a word. It is held back while writing and taken away.
    sigset_t pipeSignal;
    sigset_t before;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    ::pthread_sigmask(SIG_BLOCK, &pipeSignal, &before);
    sigset_t pending;
    sigpending(&pending);
    const bool pendingBefore = sigismember(&pending, SIGPIPE) == 1;  // not ours to take
    const auto restoreSignals = [&] {
        const timespec now{0, 0};
        while (!pendingBefore && ::sigtimedwait(&pipeSignal, nullptr, &now) == SIGPIPE) {
        }
        ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    };
    int error = 0;
    try {
        error = writePieces(fs, fd, pieces);
    } catch (...) {
        fs.close(fd);
        restoreSignals();
        throw;
    }
    restoreSignals();
    // Only a file on a disk is flushed; a pipe or a terminal has no disk to flush to.
    struct stat status {};
    if (error == 0 && ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && fs.sync(fd) != 0) {
        error = errno;
    }
    if (fs.close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error != 0) {
        throw SaveError(prefix + reason(error, target, folder));
    }
}

}  // namespace

void SafeFileWriter::write(const std::filesystem::path& target, std::string_view bytes,
                           FileSystem& fs) {
    write(
        target, [bytes](const std::function<void(std::string_view)>& put) { put(bytes); }, fs);
}

void SafeFileWriter::write(const std::filesystem::path& target, const Pieces& pieces,
                           FileSystem& fs) {
    const std::string prefix = "không lưu được " + quoted(target) + ": ";
    const Destination where = destination(target, prefix);
    if (where.direct) {
        writeInto(where.path, pieces, fs, prefix);
        return;
    }
    const std::filesystem::path folder =
        where.path.has_parent_path() ? where.path.parent_path() : std::filesystem::path(".");
    removeLeftovers(folder);

    // A hidden name in the same folder: a rename within one file system replaces the target
    // in one step.
    InterruptGuard guard;
    std::string temporary = (folder / (std::string(kTemporaryPrefix) + "XXXXXX")).string();
    const int fd = guard.openTemporary(fs, temporary);
    if (fd < 0) {
        throw SaveError(prefix + reason(errno, target, folder));
    }
    // Held until the file is closed: another save in this folder sees the file is alive and
    // leaves it alone, however long this one takes.
    ::flock(fd, LOCK_EX | LOCK_NB);
    const auto fail = [&](int error, bool open) {
        if (open) {
            fs.close(fd);
        }
        fs.remove(temporary);
        guard.forget();
        throw SaveError(prefix + reason(error, target, folder));
    };
    if (where.old) {
        keepOwnerAndMode(fd, *where.old);
    }
    int error = 0;
    try {
        error = writePieces(fs, fd, pieces);
    } catch (...) {
        // What the pieces threw ends the save like a failure: the old file stays.
        fs.close(fd);
        fs.remove(temporary);
        guard.forget();
        throw;
    }
    if (error != 0) {
        fail(error, true);
    }
    if (fs.sync(fd) != 0) {
        fail(errno, true);
    }
    if (fs.close(fd) != 0) {
        fail(errno, false);
    }
    if (fs.rename(temporary, where.path.string()) != 0) {
        fail(errno, false);
    }
    guard.forget();
    // The file is saved; flushing the folder only makes the new name survive a power cut.
    fs.syncFolder(folder.string());
}

}  // namespace tracnghiem
