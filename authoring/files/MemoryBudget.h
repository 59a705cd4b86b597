#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tracnghiem {

// Whether the machine has the memory to read a bank file of a given size. Reading holds the
// text and a place for each of its lines and each field: under three times the file for a bank
// of short questions, more for lines of a few bytes, whose places do not shrink with them. A
// file that cannot fit is refused before it is read, with the sizes, rather than ending the
// program with an allocation failure (or, as Linux overcommits, with the system killing it).
class MemoryBudget {
public:
    // How many times its size reading a file may take, at most: under three for short
    // questions in TCVN3 (every letter grows when converted to UTF-8), eleven for a bank whose
    // lines hold three bytes on average ("12?", "A", "B"...), the worst measured.
    static constexpr std::uintmax_t kPeakPerFileByte = 12;

    // Memory the system can still give, in bytes; empty when it cannot tell.
    static std::optional<std::uintmax_t> available();
    // A Vietnamese sentence saying the file is too large for this machine's free memory, or
    // empty when it fits (or when the free memory cannot be known).
    static std::optional<std::string> tooLarge(std::uintmax_t fileSize);
    // The same question with the free memory given, for tests.
    static std::optional<std::string> tooLarge(std::uintmax_t fileSize, std::uintmax_t available);
    // The sentence for an allocation that failed all the same.
    static std::string outOfMemory();
};

}  // namespace tracnghiem
