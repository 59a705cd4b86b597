#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include "core/ByteSource.h"

namespace tracnghiem {

// The question-bank file, open for reading while the bank loads. Every failure of the system
// becomes an IoError with the code the player is shown; the destructor closes the file on any
// way out, so an error half-way through a load leaves nothing open.
//
// The file is opened without waiting: a pipe with no program writing to it would otherwise
// block the open for ever. What the path names is then checked before anything is read: a
// device such as /dev/zero never ends, and a pipe may never be written to, so only the kinds
// of file the caller accepts are read; the others fail at once with "Access denied".
class BankFile : public ByteSource {
public:
    enum class Accept {
        RegularFiles,          // the game: a file on disk, or a link to one
        RegularFilesAndPipes,  // tools: also a pipe, such as a shell's process substitution
    };

    explicit BankFile(const std::filesystem::path& path, Accept accept = Accept::RegularFiles);
    ~BankFile() override;
    BankFile(const BankFile&) = delete;
    BankFile& operator=(const BankFile&) = delete;

    std::size_t read(char* buffer, std::size_t capacity) override;
    std::optional<std::uint64_t> position() override;
    void seek(std::uint64_t position) override;

    // False for a pipe: its size is not known before its end.
    bool seekable() const { return seekable_; }
    // Waits at most `timeout` for bytes to read, or the end; false when neither came. A file
    // on disk never waits.
    bool waitReadable(std::chrono::milliseconds timeout);

    // Closes the file and reports a failure to do so.
    void close();

    // The whole content of the file at `path`, for tools that look at a bank more than once
    // (a pipe cannot be read twice). Throws IoError like the constructor and the reads.
    static std::string readAll(const std::filesystem::path& path, Accept accept);

private:
    std::filesystem::path path_;
    int descriptor_ = -1;
    bool seekable_ = false;
};

}  // namespace tracnghiem
