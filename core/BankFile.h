#pragma once

#include <cstdio>
#include <filesystem>

#include "ByteSource.h"

namespace tracnghiem {

// The question-bank file, open for reading while the bank loads. Every failure of the system
// becomes an IoError with the code the player is shown; the destructor closes the file on any
// way out, so an error half-way through a load leaves nothing open.
class BankFile : public ByteSource {
public:
    explicit BankFile(const std::filesystem::path& path);
    ~BankFile() override;
    BankFile(const BankFile&) = delete;
    BankFile& operator=(const BankFile&) = delete;

    std::size_t read(char* buffer, std::size_t capacity) override;

    // Closes the file and reports a failure to do so.
    void close();

private:
    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
};

}  // namespace tracnghiem
