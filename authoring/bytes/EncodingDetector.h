#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "authoring/bytes/TextEncoding.h"

namespace tracnghiem {

struct EncodingGuess {
    TextEncoding encoding = TextEncoding::Utf8;  // the best guess
    // Non-empty when it cannot tell: the other candidates, best first.
    std::vector<TextEncoding> alternatives;
    // The whole file was checked and is well-formed UTF-8: no need to check it again.
    bool wellFormedUtf8 = false;
    // And is made of characters that compose with nothing: it is already in NFC.
    bool composedUtf8 = false;
};

// Finds the encoding of a whole bank file. A byte-order mark decides at once; then the pattern
// of zero bytes tells UTF-16 without a mark; then well-formed UTF-8; anything else is one of the
// three 8-bit Vietnamese encodings, chosen by decoding with each and counting the words that
// come out as Vietnamese syllables.
class EncodingDetector {
public:
    static EncodingGuess detect(std::string_view bytes);

    // How well text reads as Vietnamese in one 8-bit encoding: its words with letters outside
    // ASCII that are syllables, and those less the words that are not.
    struct Reading {
        TextEncoding encoding;
        int syllables = 0;
        int score = 0;
    };
    // The three 8-bit encodings, best reading first (in the order Windows-1258, TCVN3, VNI
    // when two read equally well).
    static std::array<Reading, 3> eightBitReadings(std::string_view text);
};

}  // namespace tracnghiem
