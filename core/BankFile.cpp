#include "BankFile.h"

#include <cerrno>
#include <system_error>

#include "IoError.h"

namespace tracnghiem {

namespace {

// Turns the system's error number into the code the player sees. A missing file inside an
// existing folder is "File not found"; a missing folder is "Invalid filename".
IoError errorFor(int systemError, const std::filesystem::path& path) {
    switch (systemError) {
        case ENOENT: {
            std::error_code ignored;
            const auto folder = path.has_parent_path() ? path.parent_path() : ".";
            return IoError::fromCode(std::filesystem::is_directory(folder, ignored)
                                         ? IoError::kFileNotFound
                                         : IoError::kInvalidFilename);
        }
        case ENOTDIR:
        case ENAMETOOLONG:
            return IoError::fromCode(IoError::kInvalidFilename);
        case EACCES:
        case EPERM:
        case EISDIR:
            return IoError::fromCode(IoError::kAccessDenied);
        default:
            return IoError::unknown(systemError);
    }
}

}  // namespace

BankFile::BankFile(const std::filesystem::path& path) : path_(path) {
    // Opening a folder for reading succeeds on POSIX systems; refuse it here, as the first read
    // would fail anyway.
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
        throw IoError::fromCode(IoError::kAccessDenied);
    }
    errno = 0;
    file_ = std::fopen(path.c_str(), "rb");
    if (file_ == nullptr) {
        throw errorFor(errno, path_);
    }
}

BankFile::~BankFile() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

std::size_t BankFile::read(char* buffer, std::size_t capacity) {
    const std::size_t count = std::fread(buffer, 1, capacity, file_);
    if (count < capacity && std::ferror(file_)) {
        throw errorFor(errno, path_);
    }
    return count;
}

void BankFile::close() {
    std::FILE* file = file_;
    file_ = nullptr;
    if (file != nullptr && std::fclose(file) != 0) {
        throw errorFor(errno, path_);
    }
}

}  // namespace tracnghiem
