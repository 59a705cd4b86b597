#include "authoring/text/LineClassifier.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <initializer_list>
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
    // "Giải thích:" after a key, as Markdown quizzes write the working.
    if (view == "giải thích" || view.starts_with("giải thích:")) {
        return Skippable::Explanation;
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
    if (const auto part = partHeading(line); part && part->kind != PartKind::Unknown) {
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

namespace {

// The number at `at` (after blanks), moving `at` past it; 0 when there is none.
int numberAt(std::string_view text, std::size_t& at) {
    while (at < text.size() && isBlank(text[at])) {
        ++at;
    }
    int number = 0;
    std::size_t digits = 0;
    while (at < text.size() && isDigit(text[at]) && digits < 5) {
        number = number * 10 + (text[at++] - '0');
        ++digits;
    }
    return digits == 0 || (at < text.size() && isDigit(text[at])) ? 0 : number;
}

// Moves `at` past blanks and the first of `words` that stands there, if one does.
bool skipWord(std::string_view text, std::size_t& at,
              std::initializer_list<std::string_view> words) {
    while (at < text.size() && isBlank(text[at])) {
        ++at;
    }
    for (const std::string_view word : words) {
        if (text.substr(at).starts_with(word)) {
            at += word.size();
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<LineClassifier::QuestionRange> LineClassifier::questionRange(std::string_view line) {
    const std::string folded = KeyForm::folded(TextLines::trimmed(line));
    const std::string_view text = folded;
    constexpr std::string_view word = "câu";
    for (std::size_t found = text.find(word); found != std::string_view::npos;
         found = text.find(word, found + word.size())) {
        std::size_t at = found + word.size();
        while (skipWord(text, at, {"hỏi", "từ", "số"})) {
        }
        const int first = numberAt(text, at);
        if (first == 0) {
            continue;
        }
        if (!skipWord(text, at, {"-", "–", "—", "đến", "tới", "và", ",", "&"})) {
            continue;
        }
        skipWord(text, at, {"câu"});
        const int last = numberAt(text, at);
        if (last > first && last - first <= 20) {
            return QuestionRange{first, last, found};
        }
    }
    return std::nullopt;
}

bool LineClassifier::isShortExplanation(std::string_view line) {
    const std::string text = KeyForm::folded(TextLines::trimmed(line));
    const std::size_t colon = text.find(':');
    return text.starts_with("giải thích:") && colon != std::string::npos &&
           !TextLines::isBlank(std::string_view(text).substr(colon + 1));
}

namespace {

// The kind of part that the words of a heading name. "Câu trắc nghiệm đúng sai" holds both
// "trắc nghiệm" and "đúng sai": the narrower kinds are looked for first.
LineClassifier::PartKind kindNamed(std::string_view folded) {
    using Kind = LineClassifier::PartKind;
    const auto has = [folded](std::string_view words) {
        return folded.find(words) != std::string_view::npos;
    };
    if (has("tự luận")) {
        return Kind::Essay;
    }
    if (has("đúng sai") || has("đúng/sai") || has("đúng - sai") || has("đúng – sai") ||
        has("đúng hoặc sai")) {
        return Kind::TrueFalse;
    }
    if (has("trả lời ngắn")) {
        return Kind::ShortAnswer;
    }
    if (has("trắc nghiệm") || has("nhiều phương án") || has("nhiều lựa chọn")) {
        return Kind::Choice;
    }
    return Kind::Unknown;
}

int romanValue(std::string_view numeral) {
    static constexpr std::array<std::string_view, 10> numerals = {"i",  "ii",  "iii",  "iv", "v",
                                                                  "vi", "vii", "viii", "ix", "x"};
    for (std::size_t k = 0; k < numerals.size(); ++k) {
        if (numerals[k] == numeral) {
            return static_cast<int>(k) + 1;
        }
    }
    return 0;
}

// The words of a heading after its name, without a closing "." or ":".
std::string_view afterName(std::string_view text, std::size_t at) {
    while (at < text.size() && (text[at] == '.' || text[at] == ':' || text[at] == ')' ||
                                text[at] == '-' || isBlank(text[at]))) {
        ++at;
    }
    return text.substr(std::min(at, text.size()));
}

}  // namespace

LineClassifier::PartKind LineClassifier::partKindNamed(std::string_view line) {
    const std::string_view text = TextLines::trimmed(line);
    return text.size() > 400 ? PartKind::Unknown : kindNamed(KeyForm::folded(text));
}

std::optional<LineClassifier::PartHeading> LineClassifier::partHeading(std::string_view line) {
    const std::string_view text = TextLines::trimmed(line);
    // A heading is short; a question that talks about "tự luận" is not one.
    if (text.empty() || text.size() > 400) {
        return std::nullopt;
    }
    // Every line of a worksheet comes here: those that cannot start a heading are passed
    // before the line is folded. A heading starts with "Phần", a Roman numeral, a letter and
    // its dot before the kind's words, or the kind's words ("Trắc nghiệm", "Tự luận", "Câu
    // trắc nghiệm", "Bài tập tự luận").
    const auto startsWithWord = [](std::string_view words) {
        for (const std::string_view start :
             {"PHẦN", "Phần", "phần", "TRẮC", "Trắc", "trắc", "TỰ", "Tự", "tự", "CÂU", "Câu", "câu",
              "BÀI", "Bài", "bài"}) {
            if (words.starts_with(start)) {
                return true;
            }
        }
        return false;
    };
    const bool lettered = text.size() >= 3 && text[0] >= 'A' && text[0] <= 'E' &&
                          (text[1] == '.' || text[1] == ')') && isBlank(text[2]);
    const bool roman = std::string_view("IVXivx").find(text[0]) != std::string_view::npos;
    if (!roman && !(lettered && startsWithWord(TextLines::trimmed(text.substr(2)))) &&
        !startsWithWord(text)) {
        return std::nullopt;
    }
    const std::string folded = KeyForm::folded(text);
    const std::string_view view = folded;
    PartHeading heading;
    // "Phần II.", "PHẦN 2:", "Phần B -", or "Phần trắc nghiệm".
    constexpr std::string_view part = "phần";
    if (view.starts_with(part) && (view.size() == part.size() || isBlank(view[part.size()]))) {
        std::size_t begin = view.find_first_not_of(" \t", part.size());
        begin = begin == std::string_view::npos ? view.size() : begin;
        std::size_t end = begin;
        while (end < view.size() && (std::isalnum(static_cast<unsigned char>(view[end])) != 0)) {
            ++end;
        }
        const std::string_view name = view.substr(begin, end - begin);
        if (!name.empty() && name.find_first_not_of("0123456789") == std::string_view::npos &&
            name.size() <= 2) {
            heading.number = std::stoi(std::string(name));
        } else if (const int roman = romanValue(name); roman > 0) {
            heading.number = roman;
        } else if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'e') {
            heading.number = name[0] - 'a' + 1;
        }
        // The folded text keeps the bytes of ASCII names, so the name as written is at the
        // same place in the line.
        if (heading.number > 0) {
            heading.label = text.substr(begin, end - begin);
        }
        heading.kind = kindNamed(view);
        return heading;
    }
    // "II. TỰ LUẬN", "III)".
    const std::size_t numeral = view.find_first_not_of("ivx");
    if (numeral != 0 && numeral != std::string_view::npos && numeral <= 4 &&
        (view[numeral] == '.' || view[numeral] == ')') &&
        (numeral + 1 == view.size() || isBlank(view[numeral + 1]))) {
        if (const int roman = romanValue(view.substr(0, numeral)); roman > 0) {
            heading.number = roman;
            heading.label = text.substr(0, numeral);
            heading.kind = kindNamed(afterName(view, numeral));
            return heading;
        }
    }
    // "A. TRẮC NGHIỆM", "B. TỰ LUẬN (7 điểm)": only with words that name a kind of part.
    if (text.size() >= 3 && text[0] >= 'A' && text[0] <= 'E' &&
        (text[1] == '.' || text[1] == ')') && isBlank(text[2])) {
        const std::string_view words = afterName(view, 1);
        heading.kind = kindNamed(words);
        // The kind's words must be the heading, not words inside an answer: they come first.
        const bool first = words.starts_with("trắc nghiệm") || words.starts_with("tự luận") ||
                           words.starts_with("phần ") || words.starts_with("câu trắc nghiệm") ||
                           words.starts_with("câu hỏi trắc nghiệm");
        if (heading.kind != PartKind::Unknown && first && words.size() <= 160) {
            heading.number = text[0] - 'A' + 1;
            heading.label = text.substr(0, 1);
            return heading;
        }
        return std::nullopt;
    }
    // "TRẮC NGHIỆM", "TỰ LUẬN (7 điểm)": the kind's words alone, with their marks.
    std::string_view words = view;
    if (const std::size_t open = words.find('('); open != std::string_view::npos) {
        words = TextLines::trimmed(words.substr(0, open));
    }
    while (!words.empty() && (words.back() == ':' || words.back() == '.')) {
        words.remove_suffix(1);
    }
    for (const std::string_view alone :
         {"trắc nghiệm", "tự luận", "trắc nghiệm khách quan", "câu hỏi trắc nghiệm",
          "câu trắc nghiệm đúng sai", "câu trắc nghiệm trả lời ngắn", "bài tập tự luận"}) {
        if (words == alone) {
            heading.kind = kindNamed(words);
            return heading;
        }
    }
    return std::nullopt;
}

}  // namespace tracnghiem
