/*
 * Checks raw bytes against strict UTF-8 and turns damaged text into something fit to keep or show.
 * The scans go from one character start to the next: sequenceLength answers ASCII itself and hands
 * other lead bytes to multiByteLength, whose 0 marks the byte at that position as invalid. After a
 * 0, counting, repairing and quoting step one byte and try again, while firstInvalid stops.
 * firstInvalid and isPlainLatin also skip ASCII eight bytes at a time through asciiWordAt.
 */
#include "authoring/bytes/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace tracnghiem {

namespace {

constexpr std::size_t kWord = sizeof(std::uint64_t);

// True when the eight bytes at `position` are all ASCII: checked as one word.
bool asciiWordAt(const unsigned char* bytes, std::size_t position, std::size_t size) {
    std::uint64_t word = 0;
    // With fewer than eight bytes left the caller goes on byte by byte, so nothing past the end is
    // read. The subtraction needs position <= size, or it would wrap around.
    if (size - position < kWord) {
        return false;
    }
    std::memcpy(&word, bytes + position, kWord);
    // Each byte of the mask is 0x80, the bit that ASCII leaves clear, so the machine's byte order
    // does not matter.
    return (word & 0x8080808080808080ULL) == 0;
}

}  // namespace

// For example E1 BA BF (ế): E1 sets length 3 and keeps the range 80 to BF, BA lies in it, BF
// passes the loop, and the result is 3.
std::size_t Utf8::multiByteLength(std::string_view text, std::size_t position) {
    const auto byte = [&](std::size_t offset) {
        return static_cast<unsigned char>(text[position + offset]);
    };
    const unsigned char lead = byte(0);
    // The allowed range of the second byte rules out overlong forms (after E0 and F0),
    // surrogates (after ED) and code points above U+10FFFF (after F4).
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // E0 9F BF would be U+07FF, which fits in two bytes; ED A0 80 would be U+D800, the first
        // surrogate.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The length is tested first, so that byte(1) is not read past the end of a cut sequence.
    if (text.size() - position < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t offset = 2; offset < length; ++offset) {
        if ((byte(offset) & 0xC0) != 0x80) {
            return 0;
        }
    }
    return length;
}

std::size_t Utf8::firstInvalid(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    const auto continuation = [&](std::size_t at) { return (bytes[at] & 0xC0) == 0x80; };
    for (std::size_t position = 0; position < size;) {
        if (asciiWordAt(bytes, position, size)) {
            position += kWord;  // runs of ASCII, most of a bank's bytes
            continue;
        }
        const unsigned char lead = bytes[position];
        if (lead < 0x80) {
            ++position;
            continue;
        }
        // The two- and three-byte forms of Vietnamese letters, checked here without a call;
        // E0, ED and four-byte forms, with their narrower second bytes, by sequenceLength.
        if (lead >= 0xC2 && lead <= 0xDF && size - position >= 2 && continuation(position + 1)) {
            position += 2;
            continue;
        }
        if (((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) &&
            size - position >= 3 && continuation(position + 1) && continuation(position + 2)) {
            position += 3;
            continue;
        }
        // Also reached when a quick test above failed: with E1 BA at the end of the text fewer
        // than three bytes remain, the length is 0 and the offset of E1 is returned.
        const std::size_t length = sequenceLength(text, position);
        if (length == 0) {
            return position;
        }
        position += length;
    }
    return std::string_view::npos;
}

bool Utf8::isPlainLatin(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    for (std::size_t position = 0; position < size;) {
        // Eight bytes of ASCII at a time; else the characters of the next eight bytes one by
        // one, before trying eight at a time again.
        if (asciiWordAt(bytes, position, size)) {
            position += kWord;
            continue;
        }
        // A character may straddle stop, so the bounds below are tested against size, and position
        // can end up to two bytes past stop.
        const std::size_t stop = std::min(size, position + kWord);
        while (position < stop) {
            const unsigned char lead = bytes[position];
            if (lead < 0x80) {
                ++position;
            } else if (lead >= 0xC2 && lead <= 0xCB && size - position >= 2 &&
                       (bytes[position + 1] & 0xC0) == 0x80) {
                position += 2;  // U+0080 to U+02FF
            } else if (lead == 0xE1 && size - position >= 3 && bytes[position + 1] >= 0xB8 &&
                       bytes[position + 1] <= 0xBB && (bytes[position + 2] & 0xC0) == 0x80) {
                position += 3;  // U+1E00 to U+1EFF
            } else {
                return false;
            }
        }
    }
    return true;
}

// Counts bytes, not broken characters: E1 BA cut short counts 2, since BA alone is a stray
// continuation byte.
std::size_t Utf8::invalidCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t position = 0; position < text.size();) {
        const std::size_t length = sequenceLength(text, position);
        count += length == 0 ? 1 : 0;
        position += length == 0 ? 1 : length;
    }
    return count;
}

std::string Utf8::repaired(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t position = 0; position < text.size();) {
        const std::size_t length = sequenceLength(text, position);
        if (length == 0) {
            result += kReplacement;
            ++position;
        } else {
            result += text.substr(position, length);
            position += length;
        }
    }
    return result;
}

std::string Utf8::quoted(std::string_view text, int maxCharacters) {
    std::string result = "\"";
    int characters = 0;
    for (std::size_t position = 0; position < text.size(); ++characters) {
        // Tested while bytes are still left, so a text of exactly maxCharacters characters gets no
        // "…". An invalid byte counts as one character.
        if (characters == maxCharacters) {
            result += "…";
            break;
        }
        const std::size_t length = sequenceLength(text, position);
        const auto byte = static_cast<unsigned char>(text[position]);
        // Stays 0 unless a whole two-byte sequence is there, so a lone C2 falls through to the hex
        // form. After C2 the second byte equals the code point: C2 85 is U+0085.
        const auto next = length == 2 ? static_cast<unsigned char>(text[position + 1]) : 0;
        if (byte == '\t') {
            result += "<TAB>";
        } else if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) {
            char code[12];
            std::snprintf(code, sizeof code, "<U+%04X>", static_cast<unsigned>(next));
            result += code;
        } else if (length == 0 || byte < 0x20 || byte == 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "<0x%02X>", static_cast<unsigned>(byte));
            result += hex;
        } else {
            result += text.substr(position, length);
        }
        position += length == 0 ? 1 : length;
    }
    return result + "\"";
}

}  // namespace tracnghiem
