#pragma once

#include <cerrno>
#include <csignal>
#include <string>

#include "authoring/files/FileSystem.h"

// The system calls of a save, with one of them failing as a broken disk would, so that tests
// can check that a failed save loses nothing. `failing` names the call: "open" (the temporary
// file), "write", "short write" (half the bytes go, then the next write fails), "write
// nothing" (a write returns 0), "sync", "close" or "rename"; it fails with errno `error`.
// "killed" writes half the bytes and then sends the process the signal `error`, as a user
// pressing Ctrl-C or a kill would. Any other name fails nothing. Every other call is the real
// one.
class FailingFileSystem : public tracnghiem::FileSystem {
public:
    FailingFileSystem(std::string failing, int error)
        : failing_(std::move(failing)), error_(error) {}

    int openTemporary(std::string& pathTemplate) override {
        if (fail("open")) {
            return -1;
        }
        const int fd = real().openTemporary(pathTemplate);
        temporary_ = pathTemplate;
        ++open_;
        return fd;
    }
    int openExisting(const std::string& path) override {
        if (fail("open")) {
            return -1;
        }
        const int fd = real().openExisting(path);
        open_ += fd >= 0 ? 1 : 0;
        return fd;
    }
    long write(int fd, const char* data, std::size_t size) override {
        if (failing_ == "short write" && !shortWritten_ && size > 1) {
            shortWritten_ = true;
            return real().write(fd, data, size / 2);
        }
        if (failing_ == "killed") {
            const long written = real().write(fd, data, size / 2);
            std::raise(error_);
            return written;
        }
        if (fail("write") || fail("short write")) {
            return -1;
        }
        if (failing_ == "write nothing") {
            return 0;
        }
        return real().write(fd, data, size);
    }
    int sync(int fd) override { return fail("sync") ? -1 : real().sync(fd); }
    int close(int fd) override {
        --open_;
        const int result = real().close(fd);
        return fail("close") ? -1 : result;
    }
    int rename(const std::string& from, const std::string& to) override {
        return fail("rename") ? -1 : real().rename(from, to);
    }
    int remove(const std::string& path) override { return real().remove(path); }

    // Descriptors opened and not closed, and the name the temporary file was given.
    int openDescriptors() const { return open_; }
    const std::string& temporaryName() const { return temporary_; }

private:
    bool fail(const char* call) {
        if (failing_ != call) {
            return false;
        }
        errno = error_;
        return true;
    }

    std::string failing_;
    int error_;
    bool shortWritten_ = false;
    int open_ = 0;
    std::string temporary_;
};
