/*
 * Puts the POSIX calls for writing files behind the FileSystem interface, and adds helpers for
 * opening an existing target and syncing a folder. The calls keep the system's convention of a
 * negative result with the reason in errno, so callers must check each one. openExisting first
 * asks ownDescriptor whether the path names a descriptor of this process, and then duplicates that
 * instead of opening the path.
 */
#include "authoring/files/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace tracnghiem {

namespace {

// The process's umask, read without changing it (umask() can only be read by setting it,
// which would race with other threads creating files).
mode_t currentUmask() {
    // Stays 022 when /proc cannot be read or has no such line.
    mode_t mask = 022;
    if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        while (std::fgets(line, sizeof line, status) != nullptr) {
            unsigned value = 0;
            if (std::sscanf(line, "Umask: %o", &value) == 1) {
                mask = static_cast<mode_t>(value);
                break;
            }
        }
        std::fclose(status);
    }
    return mask;
}

class PosixFileSystem : public FileSystem {
public:
    // mkostemp needs the template to end in XXXXXX and overwrites those letters in place, so
    // pathTemplate holds the real name afterwards.
    int openTemporary(std::string& pathTemplate) override {
        const int fd = ::mkostemp(pathTemplate.data(), O_CLOEXEC);
        if (fd >= 0) {
            // mkstemp makes the file private (0600); a bank is an ordinary document, readable
            // as the user's umask allows, like a file any editor saves.
            ::fchmod(fd, 0666 & ~currentUmask());
        }
        return fd;
    }
    // May write fewer bytes than asked; the caller has to send the rest.
    long write(int fd, const char* data, std::size_t size) override {
        return ::write(fd, data, size);
    }
    int sync(int fd) override { return ::fsync(fd); }
    int close(int fd) override { return ::close(fd); }
    int rename(const std::string& from, const std::string& to) override {
        return std::rename(from.c_str(), to.c_str());
    }
    int remove(const std::string& path) override { return ::unlink(path.c_str()); }
};

}  // namespace

// Resolves the parent folder alone, as resolving the last part would follow the descriptor's link
// to its file. /dev/fd/3 thus becomes folder /proc/<pid>/fd and number 3.
std::optional<int> FileSystem::ownDescriptor(const std::string& path) {
    const std::filesystem::path name(path);
    char* real = ::realpath(name.parent_path().c_str(), nullptr);
    if (real == nullptr) {
        return std::nullopt;
    }
    const std::string folder = real;
    std::free(real);
    const std::string own = "/proc/" + std::to_string(::getpid());
    const bool ours =
        folder == own + "/fd" || (folder.starts_with(own + "/task/") && folder.ends_with("/fd"));
    const std::string number = name.filename().string();
    // Nine digits at most fit an int, so stoi cannot overflow.
    if (!ours || number.empty() || number.size() > 9 ||
        number.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    return std::stoi(number);
}

int FileSystem::openExisting(const std::string& path) {
    if (const auto own = ownDescriptor(path)) {
        const int flags = ::fcntl(*own, F_GETFL);
        if (flags >= 0 && (flags & O_ACCMODE) == O_RDONLY) {
            errno = EBADF;
            return -1;
        }
        return ::fcntl(*own, F_DUPFD_CLOEXEC, 0);
    }
    // With O_NONBLOCK a named pipe without a reader fails at once instead of hanging. Without
    // O_CREAT and O_TRUNC a missing file is an error and old content stays.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) {
        // Writes wait for a slow reader again.
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    }
    return fd;
}

// A rename changes the folder, so syncing the file alone need not make its new name last through a
// crash.
int FileSystem::syncFolder(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    const int result = ::fsync(fd);
    ::close(fd);
    return result;
}

FileSystem& FileSystem::real() {
    static PosixFileSystem system;
    return system;
}

}  // namespace tracnghiem
