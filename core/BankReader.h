#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/ByteSource.h"

namespace tracnghiem {

// Reads the text of a question bank from a byte stream, one line at a time, in a single pass.
// Lines end with LF, CR LF or a lone CR; a Ctrl-Z byte ends the text, and nothing after it is
// taken from the source. Bytes are passed on untouched: no decoding, no trimming.
class BankReader {
public:
    explicit BankReader(ByteSource& source);

    // Reads the question count: skips every byte up to 0x20 (blanks, control characters,
    // empty lines), takes the next run of at most 255 bytes above 0x20 as the number, then
    // discards the rest of its line. Returns 0 when the text ends before any number; throws
    // IoError "Invalid input" when the run is not a number that fits in 32 bits.
    std::int32_t readCount();

    // Reads the bytes up to the next line end and moves past it. At the end of the text every
    // read gives an empty string.
    std::string readLine();

    // True when no byte is left before the end of the text (or a Ctrl-Z).
    bool atEnd();

    // The 1-based number of the line the next read starts in.
    std::uint64_t line() const { return line_; }

    // The line the count was found in by `readCount`, or 0 when there was none.
    std::uint64_t countLine() const { return countLine_; }

    // Parses one count token: an optional sign, then decimal digits, or after "$", "x", "X",
    // "0x" or "0X" hexadecimal digits, after "%" binary and after "&" octal digits. Decimal
    // values must fit a signed 32-bit integer; the other bases take any 32-bit pattern
    // ("$FFFFFFFF" is -1) and a minus sign negates it.
    static std::optional<std::int32_t> parseCount(std::string_view token);

private:
    static constexpr char kCtrlZ = '\x1a';

    // The next byte, or -1 at the end of the text.
    int peek();
    void advance();
    void skipLineEnd();
    // Called when a line runs past the buffer: on a source that can go back, measures the rest
    // of the line and reserves exactly its room, so a huge line is held once, never in the
    // doubled and copied buffers that growing a string step by step leaves behind.
    void reserveRestOfLine(std::string& text);

    ByteSource& source_;
    std::unique_ptr<char[]> buffer_;  // kBufferSize bytes, filled only by reads
    std::size_t position_ = 0;
    std::size_t length_ = 0;
    bool ended_ = false;
    bool afterCarriageReturn_ = false;
    std::uint64_t line_ = 1;
    std::uint64_t countLine_ = 0;
};

}  // namespace tracnghiem
