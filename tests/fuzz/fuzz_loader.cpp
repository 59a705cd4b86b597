// libFuzzer target for the question-bank loader. Each input is loaded from memory twice, once
// in pieces of 1 to 8 bytes (chosen by the first input byte) so that reads end in the middle
// of lines and line ends, and once in the default pieces. Every result is checked against a
// plain reading of the same bytes written here without BankReader, and any other failure than
// IoError "Invalid input" stops the run.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/IoError.h"
#include "core/MemorySource.h"
#include "core/QuestionBank.h"

namespace {

using tracnghiem::cauhoi;
using tracnghiem::IoError;
using tracnghiem::MemorySource;
using tracnghiem::QuestionBank;

// The input in the C-string form the report asks for, so a finding is easy to turn into a test.
void printInput(std::string_view bytes) {
    std::fputs("input: \"", stderr);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '"' || byte == '\\') {
            std::fprintf(stderr, "\\%c", byte);
        } else if (byte >= 0x20 && byte < 0x7f) {
            std::fputc(byte, stderr);
        } else {
            // Three octal digits never swallow a following digit, unlike \x.
            std::fprintf(stderr, "\\%03o", byte);
        }
    }
    std::fprintf(stderr, "\" (%zu bytes)\n", bytes.size());
}

std::string_view currentInput;
std::size_t currentChunk = 0;

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "\n==== loader finding (chunk size %zu): %s\n", currentChunk,
                 what.c_str());
    printInput(currentInput);
    std::abort();
}

#define CHECK(condition, what)                             \
    do {                                                   \
        if (!(condition)) {                                \
            fail(std::string(what) + " [" #condition "]"); \
        }                                                  \
    } while (false)

// ---- The reference reading -------------------------------------------------------------------

struct Reference {
    bool countValid = true;          // false: the loader must throw IoError 106
    std::int32_t n = 0;              // the announced count
    std::uint64_t countLine = 0;     // 1-based line of the count, 0 when there is none
    std::vector<std::string> lines;  // the physical lines, without their line ends
    std::uint64_t endLine = 1;       // the line the end of the text stands in
};

int digitOf(unsigned char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return 100;  // a digit of no base
}

// Parses a count word; false when it is not a number that fits.
bool parseNumber(std::string_view word, std::int32_t& result) {
    bool minus = false;
    if (!word.empty() && (word[0] == '+' || word[0] == '-')) {
        minus = word[0] == '-';
        word = word.substr(1);
    }
    int base = 10;
    if (word.substr(0, 2) == "0x" || word.substr(0, 2) == "0X") {
        base = 16;
        word = word.substr(2);
    } else if (!word.empty() && (word[0] == '$' || word[0] == 'x' || word[0] == 'X')) {
        base = 16;
        word = word.substr(1);
    } else if (!word.empty() && word[0] == '%') {
        base = 2;
        word = word.substr(1);
    } else if (!word.empty() && word[0] == '&') {
        base = 8;
        word = word.substr(1);
    }
    if (word.empty()) {
        return false;
    }
    std::uint64_t value = 0;
    bool tooBig = false;
    for (const char c : word) {
        const int digit = digitOf(static_cast<unsigned char>(c));
        if (digit >= base) {
            return false;
        }
        if (!tooBig) {
            value = value * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
            tooBig = value > 0xFFFFFFFFu;
        }
    }
    if (tooBig) {
        return false;
    }
    if (base == 10) {
        const std::int64_t signedValue =
            minus ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value);
        if (signedValue < INT32_MIN || signedValue > INT32_MAX) {
            return false;
        }
        result = static_cast<std::int32_t>(signedValue);
    } else {
        std::uint32_t bits = static_cast<std::uint32_t>(value);
        if (minus) {
            bits = ~bits + 1u;
        }
        result = static_cast<std::int32_t>(bits);  // two's complement, as C++20 defines it
    }
    return true;
}

Reference readReference(std::string_view bytes) {
    Reference ref;

    // The text ends at the first Ctrl-Z.
    const std::size_t stop = bytes.find('\x1a');
    if (stop != std::string_view::npos) {
        bytes = bytes.substr(0, stop);
    }

    // Physical lines: LF, CR LF or a lone CR ends a line; the end of the text ends the last
    // one if it holds any byte.
    std::string current;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\n' || c == '\r') {
            ref.lines.push_back(current);
            current.clear();
            ++ref.endLine;
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
                ++i;
            }
        } else {
            current += c;
        }
    }
    if (!current.empty()) {
        ref.lines.push_back(current);
    }

    // The count: the first byte above 0x20 in the text, and at most 255 bytes above 0x20 from
    // it. CR and LF are not above 0x20, so the count never spans lines.
    for (std::size_t line = 0; line < ref.lines.size(); ++line) {
        const std::string& text = ref.lines[line];
        std::size_t first = 0;
        while (first < text.size() && static_cast<unsigned char>(text[first]) <= 0x20) {
            ++first;
        }
        if (first == text.size()) {
            continue;
        }
        std::size_t last = first;
        while (last < text.size() && last - first < 255 &&
               static_cast<unsigned char>(text[last]) > 0x20) {
            ++last;
        }
        ref.countLine = line + 1;
        ref.countValid = parseNumber(std::string_view(text).substr(first, last - first), ref.n);
        break;
    }
    return ref;
}

// ---- The checks --------------------------------------------------------------------------------

template <typename Call>
bool throwsOutOfRange(Call call) {
    try {
        call();
    } catch (const std::out_of_range&) {
        return true;
    } catch (...) {
        return false;
    }
    return false;
}

// Throwing is slow under the sanitizers, so only the two numbers next to the table are tried.
void checkSlotBounds(const QuestionBank& bank) {
    for (const int slot : {0, 61}) {
        CHECK(throwsOutOfRange([&] { (void)bank.mang(slot); }),
              "mang(" + std::to_string(slot) + ") did not throw out_of_range");
        CHECK(throwsOutOfRange([&] { (void)bank.origin(slot); }),
              "origin(" + std::to_string(slot) + ") did not throw out_of_range");
    }
}

void checkLoad(std::string_view bytes, std::size_t chunk, const Reference& ref, bool checkBounds) {
    currentChunk = chunk;
    MemorySource source(bytes, chunk);
    QuestionBank bank;
    bool threw = false;
    try {
        bank.load(source);
    } catch (const IoError& error) {
        CHECK(error.code() == IoError::kInvalidInput,
              "IoError with code " + std::to_string(error.code()));
        CHECK(std::string_view(error.what()) == "Invalid input",
              std::string("IoError message ") + error.what());
        threw = true;
    } catch (const std::exception& error) {
        fail(std::string("unexpected exception: ") + error.what());
    } catch (...) {
        fail("unexpected exception of unknown type");
    }

    if (checkBounds) {
        checkSlotBounds(bank);
    }
    CHECK(bank.countLine() == ref.countLine, "countLine " + std::to_string(bank.countLine()) +
                                                 ", reference " + std::to_string(ref.countLine));
    CHECK(threw == !ref.countValid,
          threw ? "the load threw on a valid count" : "the load accepted an invalid count");

    const int playable = ref.countValid ? std::clamp<std::int32_t>(ref.n, 0, 60) : 0;
    if (threw) {
        CHECK(bank.n() == 0, "n() after a failed load");
        CHECK(bank.playable() == 0, "playable() after a failed load");
    } else {
        CHECK(bank.n() == ref.n,
              "n() " + std::to_string(bank.n()) + ", reference " + std::to_string(ref.n));
        CHECK(bank.playable() == std::clamp<std::int32_t>(bank.n(), 0, 60),
              "playable() " + std::to_string(bank.playable()) + " for n() " +
                  std::to_string(bank.n()));
    }
    CHECK(bank.playable() >= 0 && bank.playable() <= 60, "playable() out of 0..60");
    CHECK(bank.playable() == playable, "playable() differs from the reference");

    for (int slot = 1; slot <= 60; ++slot) {
        const cauhoi& question = bank.mang(slot);
        const QuestionBank::SlotOrigin& origin = bank.origin(slot);
        const std::string where = "slot " + std::to_string(slot) + ": ";
        if (slot > playable) {
            // A fresh bank: slots the load did not reach stay as they were built.
            CHECK(question == cauhoi{}, where + "filled beyond playable()");
            CHECK(origin.firstLine == 0 && origin.linesPresent == 0,
                  where + "origin set beyond playable()");
            continue;
        }
        // Question k takes the six lines after the count's line, 6 * (k - 1) lines on.
        const std::uint64_t firstLine =
            ref.countLine + 1 + 6 * static_cast<std::uint64_t>(slot - 1);
        cauhoi expected;
        int present = 0;
        int field = 0;
        for (std::string* text :
             {&expected.nd, &expected.ca, &expected.cb, &expected.cc, &expected.cd, &expected.da}) {
            const std::uint64_t line = firstLine + static_cast<std::uint64_t>(field++);
            if (line <= ref.lines.size()) {
                *text = ref.lines[line - 1];
                ++present;
            }
        }
        CHECK(question == expected, where + "fields differ from the reference");
        CHECK(origin.linesPresent == present, where + "linesPresent " +
                                                  std::to_string(origin.linesPresent) +
                                                  ", reference " + std::to_string(present));
        // A question past the end of the text starts where the text ends.
        const std::uint64_t expectedLine = std::min(firstLine, ref.endLine);
        CHECK(origin.firstLine == expectedLine, where + "firstLine " +
                                                    std::to_string(origin.firstLine) +
                                                    ", reference " + std::to_string(expectedLine));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    currentInput = bytes;
    const Reference ref = readReference(bytes);
    const std::size_t smallChunk = size == 0 ? 1 : 1 + data[0] % 8;
    checkLoad(bytes, smallChunk, ref, true);
    checkLoad(bytes, 4096, ref, false);
    return 0;
}
