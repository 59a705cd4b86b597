#include "authoring/files/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace tracnghiem {

namespace {

// The process's umask, read without changing it (umask() can only be read by setting it,
// which would race with other threads creating files).
mode_t currentUmask() {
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
    int openTemporary(std::string& pathTemplate) override {
        const int fd = ::mkostemp(pathTemplate.data(), O_CLOEXEC);
        if (fd >= 0) {
            // mkstemp makes the file private (0600); a bank is an ordinary document, readable
            // as the user's umask allows, like a file any editor saves.
            ::fchmod(fd, 0666 & ~currentUmask());
        }
        return fd;
    }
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

int FileSystem::openExisting(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC);
}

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
