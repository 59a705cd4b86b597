#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tracnghiem {

// Strict UTF-8 checks on the raw bytes of a bank line. A byte is invalid when it does not belong
// to a well-formed sequence: stray continuation bytes, cut sequences, overlong forms, surrogates
// and code points above U+10FFFF are all refused.
class Utf8 {
public:
    // The length of the well-formed sequence starting at `text[position]`, or 0 when none does.
    static std::size_t sequenceLength(std::string_view text, std::size_t position) {
        // Inline for ASCII, which is most of any bank's bytes.
        return static_cast<unsigned char>(text[position]) < 0x80 ? 1
                                                                 : multiByteLength(text, position);
    }
    // The offset of the first invalid byte, or std::string_view::npos when the text is valid.
    static std::size_t firstInvalid(std::string_view text);
    // True when the text is well-formed UTF-8 made only of characters below U+0300 and in
    // U+1E00 to U+1EFF: ASCII, the Latin letters with marks and Vietnamese's letters with tones.
    // None of them composes with another, so such text is also already in NFC. Checked in one
    // quick pass; false says nothing (the text may still be well-formed and composed).
    static bool isPlainLatin(std::string_view text);
    // How many bytes of the text are invalid.
    static std::size_t invalidCount(std::string_view text);
    // The text with each invalid byte replaced by U+FFFD, so that it is valid UTF-8.
    static std::string repaired(std::string_view text);
    // A short text in quotes for a message: tabs, other control characters and bytes that are
    // not UTF-8 are spelled out ("<TAB>", "<0x00>", "<U+0085>"), so that nothing invisible or
    // broken reaches the terminal; after `maxCharacters` characters it ends in "…".
    static std::string quoted(std::string_view text, int maxCharacters = 30);

    static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

private:
    static std::size_t multiByteLength(std::string_view text, std::size_t position);
};

}  // namespace tracnghiem
