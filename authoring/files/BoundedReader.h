#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "authoring/files/ReadRefused.h"
#include "core/BankFile.h"

namespace tracnghiem {

// Reads a whole bank file for the checker and the editor within the machine's memory. A file
// on disk too large for it is refused before it is read. A pipe or standard input, whose size
// nobody knows beforehand, is counted as it is read, and refused with the same sentence as a
// file of that size once what came no longer fits: `cat big | tracnghiem-kiemtra /dev/stdin`
// ends as `tracnghiem-kiemtra big` does, not when an allocation fails.
class BoundedReader {
public:
    // Throws IoError as BankFile does, and ReadRefused for a file too large, or for a pipe that
    // sent nothing for `idle` (when given: the editor must not hang on a pipe nobody writes).
    static std::string readAll(const std::filesystem::path& path, BankFile::Accept accept,
                               std::optional<std::chrono::milliseconds> idle = std::nullopt);
    // The same with the free memory given (none: unknown, nothing refused), for tests.
    static std::string readAll(const std::filesystem::path& path, BankFile::Accept accept,
                               std::optional<std::chrono::milliseconds> idle,
                               std::optional<std::uintmax_t> available);
};

}  // namespace tracnghiem
