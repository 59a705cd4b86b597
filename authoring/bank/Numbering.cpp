/*
 * Recognises the numbers, marks and level tags written before questions, and the letters written
 * before answers, by peeling pieces off the front of a string view. The question path skips
 * blanks, takes an optional word and then digits, drops marks and tags before or after one
 * punctuation sign, and only then decides whether what it read counts as a number. Nothing is
 * copied: the texts and prefixes handed back are views into the caller's text, so that text must
 * outlive them. The helpers return 0 when nothing matches, which the loops use as their stop
 * signal.
 */
#include "authoring/bank/Numbering.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "authoring/bytes/TextLines.h"

namespace tracnghiem {

namespace {

// The first match wins, so "Câu hỏi" must stand before "Câu": otherwise "Câu hỏi 3" would lose
// only "Câu", leave "hỏi 3" and fail for want of a digit. Matching is by exact bytes, hence the
// separate spellings for case and missing accents.
constexpr std::array<std::string_view, 15> kQuestionWords = {
    "Câu hỏi", "câu hỏi", "CÂU HỎI", "Câu", "câu", "CÂU",      "Cau",     "cau",
    "CAU",     "Bài",     "bài",     "BÀI", "Bai", "Question", "question"};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view skipBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    return text;
}

// The length of a mark "(0,25 điểm)", "(1đ)", "(0.5 Điểm)" at the start of `text`, or 0: a
// worksheet gives each question's marks beside its number, and the game has no use for them.
std::size_t scoreLength(std::string_view text) {
    if (!text.starts_with('(')) {
        return 0;
    }
    std::string_view rest = skipBlanks(text.substr(1));
    std::size_t digits = 0;
    // A comma or dot counts only after a digit, and the check below refuses one at the end: "0,25"
    // passes, "0," does not.
    while (digits < rest.size() && (isDigit(rest[digits]) ||
                                    (digits > 0 && (rest[digits] == ',' || rest[digits] == '.')))) {
        ++digits;
    }
    if (digits == 0 || !isDigit(rest[digits - 1])) {
        return 0;
    }
    rest = skipBlanks(rest.substr(digits));
    bool unit = false;
    // "đ" comes after "điểm", because the search stops at the first match and "đ" alone would
    // leave "iểm)", which has no closing bracket in front.
    for (const std::string_view word : {"điểm", "Điểm", "ĐIỂM", "đ", "Đ"}) {
        if (rest.starts_with(word)) {
            rest = skipBlanks(rest.substr(word.size()));
            unit = true;
            break;
        }
    }
    if (!unit || !rest.starts_with(')')) {
        return 0;
    }
    // `rest` still points into `text`, so the difference is the offset of ")" and one more covers
    // the bracket itself.
    return static_cast<std::size_t>(rest.data() - text.data()) + 1;
}

bool isUpper(char c) {
    return c >= 'A' && c <= 'Z';
}

// "2H1-1.1-1", "1D3-2.4-3": a grade, a subject letter and a chapter, then dashes and dots.
bool isBankCode(std::string_view inner) {
    if (inner.size() < 4 || !isDigit(inner[0]) || !isUpper(inner[1]) ||
        inner.find('-') == std::string_view::npos) {
        return false;
    }
    return std::all_of(inner.begin(), inner.end(),
                       [](char c) { return isDigit(c) || isUpper(c) || c == '-' || c == '.'; });
}

}  // namespace

// Only the first closing bracket of the same kind is looked for, and it must lie within the first
// 25 bytes. For "[NB] ..." it is at 3, `inner` is "NB" and the result is 4.
std::size_t Numbering::levelTagLength(std::string_view text) {
    if (text.empty() || (text.front() != '[' && text.front() != '(')) {
        return 0;
    }
    const char close = text.front() == '[' ? ']' : ')';
    const std::size_t end = text.find(close);
    if (end == std::string_view::npos || end > 24) {
        return 0;
    }
    const std::string_view inner = text.substr(1, end - 1);
    static constexpr std::string_view kLevels[] = {"NB", "TH", "VD", "VDC", "VDT"};
    const bool level =
        std::find(std::begin(kLevels), std::end(kLevels), inner) != std::end(kLevels);
    return level || isBankCode(inner) ? end + 1 : 0;
}

// Tries every byte offset, since the tag usually follows a word and a number, as in "Câu 1 [NB]:".
bool Numbering::hasLevelTag(std::string_view prefix) {
    for (std::size_t at = 0; at < prefix.size(); ++at) {
        if (levelTagLength(prefix.substr(at)) > 0) {
            return true;
        }
    }
    return false;
}

std::optional<std::string_view> Numbering::withoutQuestionNumber(std::string_view text,
                                                                 int expected) {
    const auto start = questionStart(text, expected);
    return start ? std::optional<std::string_view>(start->text) : std::nullopt;
}

// `expected` matters only for a bare number; after a question word any number is accepted.
std::optional<Numbering::QuestionStart> Numbering::questionStart(std::string_view text,
                                                                 int expected) {
    std::string_view rest = skipBlanks(text);
    bool worded = false;
    for (const std::string_view word : kQuestionWords) {
        if (rest.starts_with(word)) {
            rest = skipBlanks(rest.substr(word.size()));
            worded = true;
            break;
        }
    }
    std::size_t digits = 0;
    int number = 0;
    // Up to six digits: banks of ten thousand questions and more are numbered too.
    while (digits < rest.size() && digits < 6 && isDigit(rest[digits])) {
        number = number * 10 + (rest[digits] - '0');
        ++digits;
    }
    // A seventh digit refuses the whole text rather than cutting the number short.
    if (digits == 0 || (digits < rest.size() && isDigit(rest[digits]))) {
        return std::nullopt;
    }
    rest.remove_prefix(digits);
    std::string_view afterNumber = skipBlanks(rest);
    // "Câu 1 (0,25 điểm):", "Câu 1 [NB]:": the marks and the level belong to the number, not
    // to the question.
    for (bool more = worded; more;) {
        // One mark or tag is taken per round, so they may follow each other in either order.
        // `rest` moves only when something was taken; otherwise it keeps the blank after the
        // number, which the checks below look for.
        const std::size_t score = scoreLength(afterNumber);
        const std::size_t tag = score > 0 ? 0 : levelTagLength(afterNumber);
        more = score + tag > 0;
        if (more) {
            rest = afterNumber.substr(score + tag);
            afterNumber = skipBlanks(rest);
        }
    }
    bool punctuated = false;
    if (!afterNumber.empty() &&
        std::string_view(":.)-/").find(afterNumber.front()) != std::string_view::npos) {
        rest = afterNumber.substr(1);
        punctuated = true;
    }
    // "Câu 1. (0,25 điểm) …", "1. (0,5đ) …", "Câu 1: [NB] …".
    for (bool more = punctuated; more;) {
        const std::size_t score = scoreLength(skipBlanks(rest));
        const std::size_t tag = score > 0 ? 0 : levelTagLength(skipBlanks(rest));
        more = score + tag > 0;
        if (more) {
            rest = skipBlanks(rest).substr(score + tag);
            // After the punctuation, a mark or tag must be followed by a blank or by the end of
            // the text.
            if (!rest.empty() && rest.front() != ' ' && rest.front() != '\t') {
                return std::nullopt;
            }
        }
    }
    // "3.5 là số gì?" is a question, not question 3.
    if (!rest.empty() && rest.front() != ' ' && rest.front() != '\t' && !worded) {
        return std::nullopt;
    }
    // With 3 expected, "3. Thủ đô" passes, while "3 Thủ đô" lacks the punctuation and "1945. ..."
    // has the wrong number.
    if (!worded && (!punctuated || number != expected)) {
        return std::nullopt;
    }
    // "Câu 3 Thủ đô" passes thanks to the blank; "Câu 3a" does not.
    if (worded && !punctuated && !rest.empty() && rest.front() != ' ' && rest.front() != '\t') {
        return std::nullopt;
    }
    const std::string_view bare = TextLines::trimmed(rest);
    const std::size_t prefixEnd = static_cast<std::size_t>(bare.data() - text.data());
    // When no question text follows the number, the whole line becomes the prefix, because the
    // position of an empty view is not relied on.
    return QuestionStart{number, worded,
                         TextLines::trimmed(text.substr(0, bare.empty() ? text.size() : prefixEnd)),
                         bare};
}

// After an opening bracket only ")" closes the letter; without one, any of ". ) : /" does. No
// blank is needed after the mark, and "A." alone gives an empty answer text.
std::optional<Numbering::Lettered> Numbering::answerLetter(std::string_view text) {
    std::string_view rest = skipBlanks(text);
    const bool parenthesis = rest.starts_with('(');
    if (parenthesis) {
        rest.remove_prefix(1);
    }
    if (rest.size() < 2) {
        return std::nullopt;
    }
    char letter = rest.front();
    if (letter >= 'A' && letter <= 'D') {
        letter = static_cast<char>(letter - 'A' + 'a');
    }
    if (letter < 'a' || letter > 'd') {
        return std::nullopt;
    }
    const char mark = rest[1];
    if (parenthesis ? mark != ')' : std::string_view(".):/").find(mark) == std::string_view::npos) {
        return std::nullopt;
    }
    rest.remove_prefix(2);
    return Lettered{letter, TextLines::trimmed(rest)};
}

}  // namespace tracnghiem
