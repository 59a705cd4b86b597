#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace tracnghiem {

// The system calls SafeFileWriter makes, so that a test can make any of them fail. Each
// returns what its POSIX counterpart returns and sets errno the same way.
class FileSystem {
public:
    virtual ~FileSystem() = default;
    // Creates and opens a new file from a template ending in "XXXXXX", like mkstemp, and
    // replaces the X's with the name chosen. -1 and errno on failure.
    virtual int openTemporary(std::string& pathTemplate) = 0;
    virtual long write(int fd, const char* data, std::size_t size) = 0;
    virtual int sync(int fd) = 0;
    virtual int close(int fd) = 0;
    virtual int rename(const std::string& from, const std::string& to) = 0;
    virtual int remove(const std::string& path) = 0;
    // Opens a file that exists for writing, without creating, truncating or replacing it: a
    // pipe, a terminal, /dev/null, or the file behind /dev/stdout. A named pipe is opened
    // without waiting: with no program reading it, this fails at once with ENXIO. One of this
    // program's own descriptors (/proc/self/fd/1, behind /dev/stdout) is written through a
    // copy of it, at its own place, as the shell opened it; one open only for reading fails
    // with EBADF. Not pure, so that a fake need not provide it; the default makes the real call.
    virtual int openExisting(const std::string& path);
    // Flushes a folder's entries, so that a rename in it survives a power cut. Not pure, so
    // that a fake need not provide it; the default makes the real call.
    virtual int syncFolder(const std::string& path);

    // The descriptor of this program that `path` names (/proc/self/fd/N, or the same through
    // the process's number or /proc/thread-self), or nothing.
    static std::optional<int> ownDescriptor(const std::string& path);

    // The real POSIX calls.
    static FileSystem& real();
};

}  // namespace tracnghiem
