#include "core/BankFile.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "core/IoError.h"

namespace tracnghiem {

namespace {

// A missing file inside an existing folder is "File not found"; a missing folder is "Invalid
// filename".
IoError errorFor(int systemError, const std::filesystem::path& path) {
    bool folderExists = true;
    if (systemError == ENOENT) {
        std::error_code ignored;
        folderExists = std::filesystem::is_directory(
            path.has_parent_path() ? path.parent_path() : ".", ignored);
    }
    return IoError::fromSystemError(systemError, folderExists);
}

}  // namespace

BankFile::BankFile(const std::filesystem::path& path, Accept accept) : path_(path) {
    descriptor_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor_ < 0) {
        throw errorFor(errno, path_);
    }
    struct stat status {};
    if (::fstat(descriptor_, &status) != 0) {
        const int error = errno;
        ::close(descriptor_);
        descriptor_ = -1;
        throw errorFor(error, path_);
    }
    const bool regular = S_ISREG(status.st_mode);
    const bool accepted =
        regular || (accept == Accept::RegularFilesAndPipes && S_ISFIFO(status.st_mode));
    if (!accepted) {
        ::close(descriptor_);
        descriptor_ = -1;
        throw IoError::fromCause(S_ISDIR(status.st_mode) ? IoError::Cause::IsFolder
                                                         : IoError::Cause::NotRegularFile);
    }
    // Reads wait for data again: a pipe's writer may be slower than the reader. With no
    // writer left, a read on a pipe returns the end at once.
    ::fcntl(descriptor_, F_SETFL, ::fcntl(descriptor_, F_GETFL) & ~O_NONBLOCK);
    seekable_ = regular;
}

BankFile::~BankFile() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

std::size_t BankFile::read(char* buffer, std::size_t capacity) {
    for (;;) {
        const ssize_t count = ::read(descriptor_, buffer, capacity);
        if (count >= 0) {
            return static_cast<std::size_t>(count);
        }
        if (errno != EINTR) {
            throw errorFor(errno, path_);
        }
    }
}

bool BankFile::waitReadable(std::chrono::milliseconds timeout) {
    if (seekable_) {
        return true;
    }
    pollfd ready{descriptor_, POLLIN, 0};
    for (;;) {
        const int count = ::poll(&ready, 1, static_cast<int>(timeout.count()));
        if (count >= 0) {
            return count > 0;
        }
        if (errno != EINTR) {
            throw errorFor(errno, path_);
        }
    }
}

std::optional<std::uint64_t> BankFile::position() {
    if (!seekable_) {
        return std::nullopt;
    }
    const off_t offset = ::lseek(descriptor_, 0, SEEK_CUR);
    if (offset < 0) {
        throw errorFor(errno, path_);
    }
    return static_cast<std::uint64_t>(offset);
}

void BankFile::seek(std::uint64_t position) {
    if (::lseek(descriptor_, static_cast<off_t>(position), SEEK_SET) < 0) {
        throw errorFor(errno, path_);
    }
}

std::string BankFile::readAll(const std::filesystem::path& path, Accept accept) {
    BankFile file(path, accept);
    std::string bytes;
    if (file.seekable_) {
        struct stat status {};
        if (::fstat(file.descriptor_, &status) == 0 && status.st_size > 0) {
            bytes.reserve(static_cast<std::size_t>(status.st_size));
        }
    }
    std::string buffer(64 * 1024, '\0');
    for (;;) {
        const std::size_t count = file.read(buffer.data(), buffer.size());
        if (count == 0) {
            break;
        }
        bytes.append(buffer, 0, count);
    }
    file.close();
    return bytes;
}

void BankFile::close() {
    const int descriptor = descriptor_;
    descriptor_ = -1;
    if (descriptor >= 0 && ::close(descriptor) != 0) {
        throw errorFor(errno, path_);
    }
}

}  // namespace tracnghiem
