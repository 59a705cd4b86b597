#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "core/QuestionBank.h"

namespace tracnghiem {

// Writes a loaded bank as JSON:
//   {"n": <count as the file announces it>, "questions": [{"nd", "ca", "cb", "cc", "cd", "da"}]}
// with one object per slot the game loaded. Field texts are copied byte for byte, except that
// each byte which is not part of well-formed UTF-8 becomes U+FFFD, so the output is always
// valid JSON in UTF-8.
class JsonWriter {
public:
    static void writeBank(std::ostream& out, const QuestionBank& bank);

    // `text` as a JSON string literal, quotes included.
    static std::string quoted(std::string_view text);
};

}  // namespace tracnghiem
