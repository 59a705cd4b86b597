#include "core/BankReader.h"

#include <algorithm>

#include "core/IoError.h"

namespace tracnghiem {

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
constexpr std::size_t kMaxCountLength = 255;

bool isLineEndOrStop(char byte) {
    return byte == '\n' || byte == '\r' || byte == '\x1a';
}

int digitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

BankReader::BankReader(ByteSource& source)
    : source_(source), buffer_(std::make_unique_for_overwrite<char[]>(kBufferSize)) {
}

int BankReader::peek() {
    if (position_ == length_) {
        if (ended_) {
            return -1;
        }
        length_ = source_.read(buffer_.get(), kBufferSize);
        position_ = 0;
        if (length_ == 0) {
            ended_ = true;
            return -1;
        }
    }
    const char byte = buffer_[position_];
    if (byte == kCtrlZ) {
        // Nothing after a Ctrl-Z is ever read: forget the buffer and stop asking the source.
        ended_ = true;
        position_ = length_ = 0;
        return -1;
    }
    return static_cast<unsigned char>(byte);
}

void BankReader::advance() {
    const char byte = buffer_[position_++];
    // CR LF is one line end, so an LF right after a CR does not start another line.
    if (byte == '\r' || (byte == '\n' && !afterCarriageReturn_)) {
        ++line_;
    }
    afterCarriageReturn_ = byte == '\r';
}

void BankReader::skipLineEnd() {
    const int byte = peek();
    if (byte == '\n') {
        advance();
    } else if (byte == '\r') {
        advance();
        if (peek() == '\n') {
            advance();
        }
    }
}

bool BankReader::atEnd() {
    return peek() < 0;
}

std::int32_t BankReader::readCount() {
    int byte = peek();
    while (byte >= 0 && byte <= 0x20) {
        advance();
        byte = peek();
    }
    if (byte > 0x20) {
        countLine_ = line_;
    }
    std::string token;
    while (byte > 0x20 && token.size() < kMaxCountLength) {
        token.push_back(static_cast<char>(byte));
        advance();
        byte = peek();
    }
    if (token.empty()) {
        return 0;
    }
    const auto count = parseCount(token);
    if (!count) {
        throw IoError::fromCause(IoError::Cause::BadCount);
    }
    while (byte >= 0 && byte != '\n' && byte != '\r') {
        advance();
        byte = peek();
    }
    skipLineEnd();
    return *count;
}

std::string BankReader::readLine() {
    std::string text;
    bool measured = false;
    while (peek() >= 0) {
        // Copy the whole run up to the line end at once: lines have no length limit.
        const char* begin = buffer_.get() + position_;
        const char* end = buffer_.get() + length_;
        const auto stop = std::find_if(begin, end, isLineEndOrStop);
        text.append(begin, stop);
        position_ = static_cast<std::size_t>(stop - buffer_.get());
        afterCarriageReturn_ = afterCarriageReturn_ && stop == begin;
        if (stop != end) {
            break;
        }
        if (!measured) {
            measured = true;
            reserveRestOfLine(text);
        }
    }
    skipLineEnd();
    return text;
}

void BankReader::reserveRestOfLine(std::string& text) {
    const std::optional<std::uint64_t> resume = source_.position();
    if (!resume) {
        return;
    }
    // The buffer is used up: read ahead to the line's end, counting, then go back.
    std::uint64_t rest = 0;
    for (;;) {
        const std::size_t count = source_.read(buffer_.get(), kBufferSize);
        const char* begin = buffer_.get();
        const char* end = begin + count;
        const char* stop = std::find_if(begin, end, isLineEndOrStop);
        rest += static_cast<std::uint64_t>(stop - begin);
        if (count == 0 || stop != end) {
            break;
        }
    }
    source_.seek(*resume);
    position_ = length_ = 0;
    text.reserve(text.size() + static_cast<std::size_t>(rest));
}

std::optional<std::int32_t> BankReader::parseCount(std::string_view token) {
    bool negative = false;
    if (!token.empty() && (token.front() == '+' || token.front() == '-')) {
        negative = token.front() == '-';
        token.remove_prefix(1);
    }
    unsigned base = 10;
    if (token.starts_with('$') || token.starts_with('x') || token.starts_with('X')) {
        base = 16;
        token.remove_prefix(1);
    } else if (token.starts_with("0x") || token.starts_with("0X")) {
        base = 16;
        token.remove_prefix(2);
    } else if (token.starts_with('%')) {
        base = 2;
        token.remove_prefix(1);
    } else if (token.starts_with('&')) {
        base = 8;
        token.remove_prefix(1);
    }
    if (token.empty()) {
        return std::nullopt;
    }
    // Decimal numbers are range-checked as signed values; the other bases are bit patterns.
    const std::uint64_t limit = base != 10 ? 0xFFFFFFFFu : negative ? 0x80000000u : 0x7FFFFFFFu;
    std::uint64_t value = 0;
    for (const char c : token) {
        const int digit = digitValue(c);
        if (digit < 0 || static_cast<unsigned>(digit) >= base) {
            return std::nullopt;
        }
        value = value * base + static_cast<unsigned>(digit);
        if (value > limit) {
            return std::nullopt;
        }
    }
    auto bits = static_cast<std::uint32_t>(value);
    if (negative) {
        bits = 0u - bits;
    }
    return static_cast<std::int32_t>(bits);
}

}  // namespace tracnghiem
