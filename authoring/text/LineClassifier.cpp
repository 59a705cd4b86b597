#include "authoring/text/LineClassifier.h"

#include <array>
#include <string>

#include "authoring/bank/KeyForm.h"
#include "authoring/bytes/TextLines.h"

namespace tracnghiem {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The letter index (0 for A) of an answer mark "A." starting at `at`, with its length and
// whether a star stands before it; nullopt when there is none.
struct Mark {
    int letter;
    std::size_t length;
    bool starred;
};

std::optional<Mark> markAt(std::string_view text, std::size_t at) {
    bool starred = false;
    std::size_t i = at;
    if (i < text.size() && text[i] == '*') {
        starred = true;
        ++i;
    }
    if (i + 1 >= text.size()) {
        return std::nullopt;
    }
    const char c = text[i];
    int letter = -1;
    if (c >= 'A' && c <= 'E') {
        letter = c - 'A';
    } else if (c >= 'a' && c <= 'e') {
        letter = c - 'a';
    }
    if (letter < 0 || std::string_view(".)/:").find(text[i + 1]) == std::string_view::npos) {
        return std::nullopt;
    }
    // The mark ends the line or a blank follows: "A.B" is no answer.
    if (i + 2 < text.size() && !isBlank(text[i + 2]) && text[i + 2] != '*') {
        return std::nullopt;
    }
    return Mark{letter, i + 2 - at, starred};
}

// The answer text after its mark, with a star in front of it taken off.
LineClassifier::Answer piece(std::string_view text, const Mark& mark) {
    std::string_view rest = TextLines::trimmed(text);
    bool starred = mark.starred;
    if (!rest.empty() && rest.front() == '*') {
        starred = true;
        rest = TextLines::trimmed(rest.substr(1));
    }
    return {mark.letter, rest, starred};
}

}  // namespace

std::vector<LineClassifier::Answer> LineClassifier::answers(std::string_view line) {
    const std::string_view text = TextLines::trimmed(line);
    const auto first = markAt(text, 0);
    if (!first) {
        return {};
    }
    // Each later letter in order, found after a blank: a tab or two spaces split surely; a
    // single space only when the line holds A to D, all its answers in order.
    struct Split {
        std::size_t at;
        Mark mark;
        bool sure;
    };
    std::vector<Split> splits;
    int expected = first->letter + 1;
    for (std::size_t i = first->length; i < text.size() && expected <= 4; ++i) {
        if (!isBlank(text[i - 1])) {
            continue;
        }
        const auto mark = markAt(text, i);
        if (!mark || mark->letter != expected) {
            continue;
        }
        std::size_t blankStart = i;
        while (blankStart > 0 && isBlank(text[blankStart - 1])) {
            --blankStart;
        }
        const std::string_view gap = text.substr(blankStart, i - blankStart);
        splits.push_back({i, *mark, gap.size() >= 2 || gap.find('\t') != std::string_view::npos});
        ++expected;
        i += mark->length - 1;
    }
    // Single spaces split only a line that holds all the answers from A on.
    const bool reachesD = first->letter == 0 && !splits.empty() && splits.back().mark.letter >= 3;
    std::size_t kept = 0;
    while (kept < splits.size() && (splits[kept].sure || reachesD)) {
        ++kept;
    }
    std::vector<Answer> result;
    std::size_t from = first->length;
    Mark mark = *first;
    for (std::size_t k = 0; k <= kept; ++k) {
        const std::size_t to = k < kept ? splits[k].at : text.size();
        result.push_back(piece(text.substr(from, to - from), mark));
        if (k < kept) {
            mark = splits[k].mark;
            from = splits[k].at + mark.length;
        }
    }
    return result;
}

std::optional<char> LineClassifier::key(std::string_view line) {
    const std::string_view text = TextLines::trimmed(line);
    if (text.size() == 1) {
        return KeyForm::read(text);
    }
    if (KeyForm::startsWithLabel(KeyForm::folded(text))) {
        return KeyForm::read(text);
    }
    return std::nullopt;
}

std::vector<std::pair<int, char>> LineClassifier::tableRow(std::string_view line) {
    std::vector<std::pair<int, char>> row;
    std::string_view text = TextLines::trimmed(line);
    // "ĐÁP ÁN: 1-A, 2-C", "Phần I: 1-B 2-A": the table's title on the row's own line.
    if (const std::size_t colon = text.find(':'); colon != std::string_view::npos && colon <= 32) {
        const std::string label = KeyForm::folded(TextLines::trimmed(text.substr(0, colon)));
        if (label == "đáp án" || label == "bảng đáp án" || label == "đáp án trắc nghiệm" ||
            label.starts_with("phần ")) {
            text = TextLines::trimmed(text.substr(colon + 1));
        }
    }
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (isBlank(text[i]) || text[i] == ',' || text[i] == ';')) {
            ++i;
        }
        if (i == text.size()) {
            break;
        }
        int number = 0;
        std::size_t digits = 0;
        while (i < text.size() && isDigit(text[i]) && digits < 4) {
            number = number * 10 + (text[i++] - '0');
            ++digits;
        }
        if (digits == 0 || (i < text.size() && isDigit(text[i]))) {
            return {};
        }
        while (i < text.size() && isBlank(text[i])) {
            ++i;
        }
        if (i < text.size() && std::string_view("-.):").find(text[i]) != std::string_view::npos) {
            ++i;
        }
        while (i < text.size() && isBlank(text[i])) {
            ++i;
        }
        if (i == text.size()) {
            return {};
        }
        const char c = text[i];
        const char letter = c >= 'A' && c <= 'D' ? static_cast<char>(c - 'A' + 'a') : c;
        if (letter < 'a' || letter > 'd') {
            return {};
        }
        ++i;
        if (i < text.size() && !isBlank(text[i]) && text[i] != ',' && text[i] != ';') {
            return {};
        }
        row.emplace_back(number, letter);
    }
    return row;
}

namespace {

std::vector<std::string_view> cells(std::string_view line) {
    std::vector<std::string_view> result;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', begin);
        const std::string_view cell = TextLines::trimmed(line.substr(begin, tab - begin));
        if (!cell.empty()) {
            result.push_back(cell);
        }
        if (tab == std::string_view::npos) {
            return result;
        }
        begin = tab + 1;
    }
}

}  // namespace

std::optional<std::vector<int>> LineClassifier::gridNumbers(std::string_view line) {
    const auto row = cells(line);
    if (row.size() < 2 || KeyForm::folded(row[0]).find("câu") != 0) {
        return std::nullopt;
    }
    std::vector<int> numbers;
    for (std::size_t i = 1; i < row.size(); ++i) {
        if (row[i].size() > 4 || row[i].find_first_not_of("0123456789") != std::string_view::npos) {
            return std::nullopt;
        }
        numbers.push_back(std::stoi(std::string(row[i])));
    }
    return numbers;
}

std::optional<std::vector<char>> LineClassifier::gridKeys(std::string_view line) {
    const auto row = cells(line);
    const std::string label = row.empty() ? std::string() : KeyForm::folded(row[0]);
    if (row.size() < 2 || !(label.starts_with("đáp án") || label == "đa" || label == "da")) {
        return std::nullopt;
    }
    std::vector<char> keys;
    for (std::size_t i = 1; i < row.size(); ++i) {
        const auto letter = row[i].size() == 1 ? KeyForm::read(row[i]) : std::nullopt;
        if (!letter) {
            return std::nullopt;
        }
        keys.push_back(*letter);
    }
    return keys;
}

LineClassifier::Skippable LineClassifier::skippable(std::string_view line) {
    const std::string text = KeyForm::folded(TextLines::trimmed(line));
    std::string_view view = text;
    // "HẾT" between dashes, stars or dots.
    const std::size_t core = view.find_first_not_of("-*=._ \t");
    const std::size_t coreEnd = view.find_last_not_of("-*=._ \t");
    if (core != std::string_view::npos && view.substr(core, coreEnd + 1 - core) == "hết") {
        return Skippable::End;
    }
    for (const std::string_view start : {"lời giải", "hướng dẫn giải", "hướng dẫn chấm",
                                         "đáp án và lời giải", "đáp án chi tiết"}) {
        if (view.starts_with(start)) {
            return Skippable::Explanation;
        }
    }
    while (!view.empty() && (view.back() == ':' || view.back() == '.' || isBlank(view.back()))) {
        view.remove_suffix(1);
    }
    if (view == "đáp án" || view == "bảng đáp án" || view == "đáp án trắc nghiệm") {
        return Skippable::TableTitle;
    }
    if (view.starts_with("phần ") || view == "phần") {
        return Skippable::Heading;
    }
    // A Roman numeral and a dot: "I.", "II. TRẮC NGHIỆM".
    const std::size_t numeral = view.find_first_not_of("ivx");
    if (numeral != 0 && numeral != std::string_view::npos && numeral <= 4 &&
        (view[numeral] == '.' || view[numeral] == ')') &&
        (numeral + 1 == view.size() || isBlank(view[numeral + 1]))) {
        return Skippable::Heading;
    }
    return Skippable::None;
}

}  // namespace tracnghiem
