#include "authoring/bank/KeyForm.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <vector>

#include "authoring/bank/Wording.h"
#include "authoring/bytes/TextLines.h"
#include "authoring/bytes/Utf8.h"

namespace tracnghiem {

namespace {

// Labels before the letter, in case-folded form, longest first.
constexpr std::array<std::string_view, 7> kLabels = {
    "đáp án đúng", "dap an dung", "đáp án", "dap an", "answer", "đa", "da"};

std::string blankKinds(std::string_view blanks) {
    const bool space = blanks.find(' ') != std::string_view::npos;
    const bool tab = blanks.find('\t') != std::string_view::npos;
    return space && tab ? "dấu cách và dấu tab" : space ? "dấu cách" : "dấu tab";
}

}  // namespace

std::string KeyForm::folded(std::string_view text) {
    // Letters of Vietnamese and the Latin blocks fold one to one, so they are folded a
    // character at a time; the few with a longer folding (ß, İ, ŉ, ǰ) and other scripts go
    // through ICU's full folding of the whole string, which a line rarely needs.
    const auto simple = [](UChar32 c) {
        return c >= 0 && ((c < 0x370 && c != 0xDF && c != 0x130 && c != 0x149 && c != 0x1F0) ||
                          (c >= 0x1EA0 && c <= 0x1EFF));
    };
    std::string result;
    result.reserve(text.size());
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length;) {
        const auto lead = static_cast<unsigned char>(text[static_cast<std::size_t>(i)]);
        if (lead < 0x80) {
            result += static_cast<char>(lead >= 'A' && lead <= 'Z' ? lead - 'A' + 'a' : lead);
            ++i;
            continue;
        }
        const int32_t start = i;
        UChar32 c = 0;
        U8_NEXT(text.data(), i, length, c);
        if (!simple(c)) {
            result.clear();
            icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), length))
                .foldCase()
                .toUTF8String(result);
            return result;
        }
        const UChar32 lower = u_foldCase(c, U_FOLD_CASE_DEFAULT);
        if (lower == c) {
            result.append(
                text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start)));
        } else {
            char bytes[U8_MAX_LENGTH];
            int32_t written = 0;
            U8_APPEND_UNSAFE(bytes, written, lower);
            result.append(bytes, static_cast<std::size_t>(written));
        }
    }
    return result;
}

std::optional<char> KeyForm::read(std::string_view text) {
    // The longest form, "đáp án đúng - (b)", is far shorter: a longer line is no key, and
    // case folding is not spent on it.
    constexpr std::size_t kLongestKey = 40;
    if (TextLines::trimmed(text).size() > kLongestKey) {
        return std::nullopt;
    }
    // Every key starts with its letter, "(", or a label (đáp án, dap an, answer, ĐA), and
    // ends with its letter, "." or ")": other lines are not folded at all.
    const std::string_view trimmed = TextLines::trimmed(text);
    if (trimmed.empty()) {
        return std::nullopt;
    }
    const auto lead = static_cast<unsigned char>(trimmed.front());
    const char last = static_cast<char>(trimmed.back() | 0x20);  // ASCII letters lowered
    if (!((lead | 0x20) >= 'a' && (lead | 0x20) <= 'd') && lead != '(' && lead != 0xC4) {
        return std::nullopt;
    }
    if (!(last >= 'a' && last <= 'd') && trimmed.back() != '.' && trimmed.back() != ')') {
        return std::nullopt;
    }
    std::string rest = folded(trimmed);
    std::string_view view = rest;
    for (const std::string_view label : kLabels) {
        if (view.starts_with(label)) {
            view.remove_prefix(label.size());
            view = TextLines::trimmed(view);
            if (!view.empty() &&
                (view.front() == ':' || view.front() == '-' || view.front() == '=')) {
                view.remove_prefix(1);
            }
            view = TextLines::trimmed(view);
            break;
        }
    }
    if (view.size() >= 3 && view.front() == '(' && view[2] == ')') {
        view = view.substr(1, 1);
    }
    if (view.size() == 2 && (view[1] == '.' || view[1] == ')')) {
        view.remove_suffix(1);
    }
    if (view.size() == 1 && view[0] >= 'a' && view[0] <= 'd') {
        return view[0];
    }
    return std::nullopt;
}

KeyForm::Problem KeyForm::problem(std::string_view key) {
    if (key == "a" || key == "b" || key == "c" || key == "d") {
        return Problem::None;
    }
    const std::string_view letter = TextLines::trimmed(key);
    if (letter.empty()) {
        return Problem::Empty;
    }
    if (!read(key)) {
        return Problem::Unreadable;
    }
    if (letter.size() != 1) {
        return Problem::Decorated;
    }
    return letter[0] >= 'A' && letter[0] <= 'D' ? Problem::Capital : Problem::Blanks;
}

std::string KeyForm::reasons(std::string_view key) {
    const Problem kind = problem(key);
    if (kind == Problem::None || kind == Problem::Empty) {
        return {};
    }
    // The game compares the key byte for byte with "a" to "d": say each way it differs.
    std::vector<std::string> reasons;
    const std::size_t leading = key.find_first_not_of(" \t");
    const std::size_t trailing = key.find_last_not_of(" \t") + 1;
    if (leading > 0) {
        reasons.push_back("thừa " + blankKinds(key.substr(0, leading)) + " ở đầu dòng");
    }
    if (trailing < key.size()) {
        reasons.push_back("thừa " + blankKinds(key.substr(trailing)) + " ở cuối dòng");
    }
    switch (kind) {
        case Problem::Capital:
            reasons.emplace_back("viết hoa, mà trò chơi chỉ nhận chữ thường");
            break;
        case Problem::Decorated:
            reasons.emplace_back(
                "có thêm chữ hoặc dấu ngoài chữ cái của đáp án, mà trò chơi chỉ "
                "nhận đúng một chữ cái thường");
            break;
        case Problem::Unreadable:
            reasons.emplace_back("không phải một trong các chữ a, b, c, d");
            break;
        default:
            break;
    }
    return Wording::listed(reasons);
}

std::string KeyForm::describe(std::string_view key) {
    const Problem kind = problem(key);
    if (kind == Problem::None) {
        return {};
    }
    if (kind == Problem::Empty) {
        return (key.empty() ? "dòng đáp án đúng để trống"
                            : "dòng đáp án đúng " + Utf8::quoted(key) + " chỉ có khoảng trắng") +
               std::string(Wording::kNeverRight) + "; hãy ghi một trong các chữ a, b, c, d";
    }
    std::string fix = "hãy ghi chữ của đáp án đúng: a, b, c hoặc d";
    if (const auto letter = read(key)) {
        fix = "hãy sửa thành \"" + std::string(1, *letter) + "\"";
    }
    return "đáp án đúng " + Utf8::quoted(key) + " " + reasons(key) + Wording::kNeverRight + "; " +
           fix;
}

bool KeyForm::startsWithLabel(std::string_view folded) {
    return std::any_of(kLabels.begin(), kLabels.end(),
                       [&](std::string_view label) { return folded.starts_with(label); });
}

}  // namespace tracnghiem
