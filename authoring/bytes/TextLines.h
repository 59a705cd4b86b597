#pragma once

#include <cstdint>
#include <string_view>

#include "authoring/bytes/LineList.h"

namespace tracnghiem {

// Splits text into lines the way the game counts them: a line ends with LF, CR LF or a lone CR,
// and a Ctrl-Z ends the text.
class TextLines {
public:
    struct Split {
        LineList lines;
        std::size_t windowsLineEnds = 0;  // lines ending in CR LF
        std::size_t macLineEnds = 0;      // lines ending in a lone CR
        bool stoppedAtCtrlZ = false;      // a Ctrl-Z came before the end
        std::uint64_t ctrlZLine = 0;
        bool textAfterCtrlZ = false;  // and something other than blanks followed it
    };

    static Split split(std::string_view text);
    // True when the line holds nothing but spaces and tabs.
    static bool isBlank(std::string_view text);
    // The text without spaces and tabs at its ends.
    static std::string_view trimmed(std::string_view text);
};

}  // namespace tracnghiem
