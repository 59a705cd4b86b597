#pragma once

#include <cstdint>
#include <string>

namespace tracnghiem {

// One finding about a bank file: the physical line it concerns (1-based), how serious it is and
// what a teacher should know about it, in Vietnamese.
struct Diagnostic {
    enum class Level {
        Error,    // the game refuses the file or shows it garbled, or no correct bank can be made
                  // from it without the teacher's help
        Warning,  // the file loads, but the game plays it wrongly
    };

    std::uint64_t line = 1;
    Level level = Level::Warning;
    std::string message;

    // The level as printed: "lỗi" or "cảnh báo".
    const char* levelName() const { return level == Level::Error ? "lỗi" : "cảnh báo"; }

    bool operator==(const Diagnostic&) const = default;
};

}  // namespace tracnghiem
