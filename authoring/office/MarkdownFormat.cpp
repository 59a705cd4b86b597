#include "authoring/office/MarkdownFormat.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/bank/ImportCollector.h"
#include "authoring/bank/KeyForm.h"
#include "authoring/bank/Numbering.h"
#include "authoring/bank/Wording.h"
#include "authoring/bytes/TextLines.h"
#include "authoring/bytes/Utf8.h"
#include "authoring/office/DocumentImport.h"
#include "authoring/text/LineClassifier.h"
#include "authoring/text/StructuredTextReader.h"

namespace tracnghiem {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isPunctuation(char c) {
    return std::string_view("!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~").find(c) != std::string_view::npos;
}

std::string_view withoutIndent(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    return text;
}

// "# Câu 1", "### Phần 2 ###": the heading's text.
std::optional<std::string_view> headingText(std::string_view text) {
    std::size_t hashes = 0;
    while (hashes < text.size() && text[hashes] == '#') {
        ++hashes;
    }
    if (hashes == 0 || hashes > 6 || (hashes < text.size() && !isBlank(text[hashes]))) {
        return std::nullopt;
    }
    std::string_view rest = TextLines::trimmed(text.substr(hashes));
    while (!rest.empty() && rest.back() == '#') {
        rest.remove_suffix(1);
    }
    return TextLines::trimmed(rest);
}

// "---", "* * *", "___": a rule between parts.
bool isRule(std::string_view text) {
    text = TextLines::trimmed(text);
    if (text.size() < 3 || (text[0] != '-' && text[0] != '*' && text[0] != '_')) {
        return false;
    }
    std::size_t marks = 0;
    for (const char c : text) {
        if (c == text[0]) {
            ++marks;
        } else if (!isBlank(c)) {
            return false;
        }
    }
    return marks >= 3;
}

// "|---|:--:|": the line under a table's header.
bool isTableRule(std::string_view text) {
    text = TextLines::trimmed(text);
    return text.find('-') != std::string_view::npos &&
           text.find_first_not_of("|:- \t") == std::string_view::npos &&
           text.find('|') != text.npos;
}

// "[Image of a map]", "[Hình 1]": where a page had a picture, written out by a converter.
bool isPicturePlaceholder(std::string_view text) {
    text = TextLines::trimmed(text);
    if (text.size() < 3 || text.front() != '[' || text.back() != ']' ||
        text.find(']') != text.size() - 1) {
        return false;
    }
    const std::string words = KeyForm::folded(text.substr(1));
    return words.starts_with("image") || words.starts_with("hình") || words.starts_with("ảnh");
}

// A line's text without its inline markup, with the emphasis of each byte.
class InlineText {
public:
    explicit InlineText(std::string_view source) : source_(source) {}

    DocumentText::Line line(std::uint64_t number) {
        read();
        DocumentText::Line line;
        line.number = number;
        line.picture = picture_;
        for (std::size_t at = 0; at < looks_.size();) {
            std::size_t end = at;
            while (end < looks_.size() && looks_[end] == looks_[at]) {
                ++end;
            }
            if (looks_[at] != 0) {
                line.runs.push_back({at, end, looks_[at]});
            }
            at = end;
        }
        line.text = std::move(text_);
        return line;
    }

private:
    void put(std::string_view piece) {
        text_ += piece;
        looks_.insert(looks_.end(), piece.size(), look_);
    }
    // Where the emphasis opened by `marker` at `at` closes on the line, or npos.
    std::size_t closing(std::string_view marker, std::size_t at) const {
        std::size_t from = at + marker.size();
        if (from >= source_.size() || isBlank(source_[from])) {
            return std::string_view::npos;
        }
        for (;;) {
            const std::size_t found = source_.find(marker, from);
            if (found == std::string_view::npos) {
                return found;
            }
            // "**a*b**": a single mark next to a double one belongs to it.
            const bool longer =
                marker.size() == 1 && found + 1 < source_.size() && source_[found + 1] == marker[0];
            if (!isBlank(source_[found - 1]) && !longer) {
                return found;
            }
            from = found + (longer ? 2 : 1);
        }
    }
    // "_" opens only at the start of a word: snake_case keeps its underscores.
    bool wordStart(std::size_t at) const {
        return at == 0 || isBlank(source_[at - 1]) || isPunctuation(source_[at - 1]);
    }
    // Opens the emphasis `bit` with its mark of `length` bytes at `at`, to close at `end` (npos:
    // at the line's end). The closes stay ordered, the nearest last.
    using Closes = std::vector<std::pair<std::size_t, unsigned>>;
    void open(Closes& closes, std::size_t end, unsigned bit, std::size_t& at, std::size_t length) {
        if (end != std::string_view::npos) {
            closes.push_back({end, bit});
            std::sort(closes.begin(), closes.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first; });
        }
        look_ |= bit;
        at += length;
    }

    void read() {
        Closes closes;  // where each open mark ends
        std::size_t at = 0;
        while (at < source_.size()) {
            while (!closes.empty() && closes.back().first == at) {
                const std::size_t length = closes.back().second == DocumentText::Bold ? 2 : 1;
                look_ &= ~closes.back().second;
                closes.pop_back();
                at += length;
            }
            if (at >= source_.size()) {
                break;
            }
            const char c = source_[at];
            if (c == '\\' && at + 1 < source_.size() && isPunctuation(source_[at + 1])) {
                put(source_.substr(at + 1, 1));
                at += 2;
                continue;
            }
            if (c == '`') {
                const std::size_t end = source_.find('`', at + 1);
                if (end != std::string_view::npos) {
                    put(source_.substr(at + 1, end - at - 1));
                    at = end + 1;
                    continue;
                }
            }
            if (c == '!' && source_.substr(at).starts_with("![")) {
                const std::size_t middle = source_.find("](", at);
                const std::size_t end =
                    middle == std::string_view::npos ? middle : source_.find(')', middle);
                if (end != std::string_view::npos) {
                    picture_ = true;
                    at = end + 1;
                    continue;
                }
            }
            if (c == '[') {
                // "[text](address)": the text; the address is no part of a question.
                const std::size_t middle = source_.find("](", at);
                const std::size_t close = source_.find(']', at);
                const std::size_t end =
                    middle == std::string_view::npos ? middle : source_.find(')', middle);
                if (middle != std::string_view::npos && close == middle &&
                    end != std::string_view::npos) {
                    put(source_.substr(at + 1, middle - at - 1));
                    at = end + 1;
                    continue;
                }
            }
            if ((c == '*' || c == '_') && at + 1 < source_.size() && source_[at + 1] == c &&
                (c == '*' || wordStart(at)) && (look_ & DocumentText::Bold) == 0) {
                const std::string_view marker = source_.substr(at, 2);
                const std::size_t end = closing(marker, at);
                // "**Câu 1: …?" left open to the line's end is bold to the end.
                if (end != std::string_view::npos || at == 0) {
                    open(closes, end, DocumentText::Bold, at, 2);
                    continue;
                }
            }
            if ((c == '*' || c == '_') && (c == '*' || wordStart(at)) &&
                (look_ & DocumentText::Italic) == 0 &&
                !(at + 1 < source_.size() && source_[at + 1] == c)) {
                const std::size_t end = closing(source_.substr(at, 1), at);
                if (end != std::string_view::npos) {
                    open(closes, end, DocumentText::Italic, at, 1);
                    continue;
                }
            }
            std::size_t next = at + 1;
            while (next < source_.size() &&
                   std::string_view("\\`![*_").find(source_[next]) == std::string_view::npos) {
                ++next;
            }
            // Stop where an open mark closes, so that the close is seen.
            if (!closes.empty()) {
                next = std::min(next, std::max(closes.back().first, at + 1));
            }
            put(source_.substr(at, next - at));
            at = next;
        }
    }

    std::string_view source_;
    std::string text_;
    std::vector<unsigned> looks_;
    unsigned look_ = 0;
    bool picture_ = false;
};

// "- [x] Hà Nội", "* [ ] Huế": a checklist item, its text and whether it is checked.
struct ChecklistItem {
    std::string_view text;
    bool checked = false;
};

std::optional<ChecklistItem> checklistItem(std::string_view text) {
    if (text.size() < 6 || std::string_view("-*+").find(text[0]) == std::string_view::npos ||
        !isBlank(text[1])) {
        return std::nullopt;
    }
    text = withoutIndent(text.substr(1));
    if (text.size() < 3 || text[0] != '[' || text[2] != ']' ||
        std::string_view(" xX").find(text[1]) == std::string_view::npos) {
        return std::nullopt;
    }
    return ChecklistItem{withoutIndent(text.substr(3)), text[1] != ' '};
}

// "- Hà Nội", "* Huế", "+ Vinh": a list item's text.
std::optional<std::string_view> bulletText(std::string_view text) {
    if (text.size() >= 2 && std::string_view("-*+").find(text[0]) != std::string_view::npos &&
        isBlank(text[1])) {
        return withoutIndent(text.substr(2));
    }
    return std::nullopt;
}

// A line of text with no look of its own; empty for a line the markup alone made.
DocumentText::Line plainLine(std::uint64_t number, std::string_view text = {}) {
    DocumentText::Line line;
    line.number = number;
    line.text = std::string(text);
    return line;
}

// "1. Biển Đông…", "2) …": an ordered list item's text. Markdown numbers a list by itself
// (notes write "1." for every item), so the number is markup, not the question's. A row of an
// answer table written as a list ("1. B") keeps its number.
std::optional<std::string_view> orderedItemText(std::string_view text) {
    std::size_t digits = 0;
    while (digits < text.size() && digits < 9 && text[digits] >= '0' && text[digits] <= '9') {
        ++digits;
    }
    if (digits == 0 || digits + 1 >= text.size() || (text[digits] != '.' && text[digits] != ')') ||
        !isBlank(text[digits + 1])) {
        return std::nullopt;
    }
    const std::string_view rest = TextLines::trimmed(text.substr(digits + 1));
    if (rest.size() == 1 && std::string_view("ABCDabcd").find(rest[0]) != std::string_view::npos) {
        return std::nullopt;
    }
    return rest;
}

// "Đáp án", "Đáp án đúng:", "Answer": a key's label with nothing after it.
bool isKeyLabel(std::string_view text) {
    std::string folded = KeyForm::folded(TextLines::trimmed(text));
    while (!folded.empty() && (folded.back() == ':' || isBlank(folded.back()))) {
        folded.pop_back();
    }
    return folded == "đáp án" || folded == "đáp án đúng" || folded == "answer" || folded == "đa";
}

// The letter alone on a callout's line ("> B", "> **B**"), or nullopt.
std::optional<std::string> calloutLetter(std::string_view text) {
    text = withoutIndent(text);
    if (!text.starts_with('>')) {
        return std::nullopt;
    }
    while (text.starts_with('>')) {
        text = withoutIndent(text.substr(1));
    }
    text = TextLines::trimmed(text);
    while (text.size() > 4 && text.starts_with("**") && text.ends_with("**")) {
        text = TextLines::trimmed(text.substr(2, text.size() - 4));
    }
    if (text.size() == 1 && std::string_view("ABCDabcd").find(text[0]) != std::string_view::npos) {
        return std::string(text);
    }
    return std::nullopt;
}

std::string letterPrefix(int letter) {
    return std::string(1, static_cast<char>('A' + letter)) + ". ";
}

}  // namespace

BankFormat::Sureness MarkdownFormat::recognise(const BankSource& source) const {
    const LineList& lines = *source.lines;
    // Markdown's own marks first, cheaply: most files have none, and are no Markdown.
    const auto block = [](std::string_view text) {
        text = withoutIndent(text);
        while (text.starts_with('>')) {
            text = withoutIndent(text.substr(1));
        }
        return text;
    };
    bool marked = false;
    bool checklist = false;
    for (std::size_t i = 0; i < lines.size() && !(marked && checklist); ++i) {
        const std::string_view text = block(lines[i].text);
        checklist = checklist || checklistItem(text).has_value();
        marked = marked || headingText(text).has_value() || text.find("**") != text.npos ||
                 (i == 0 && TextLines::trimmed(text) == "---");
    }
    if (!marked) {
        return Sureness::No;
    }
    if (checklist) {
        return Sureness::Possible;
    }
    // Then the shape of a worksheet under the marks: "Câu 1", "A." at a line's start once its
    // block marks and an opening "**" are taken off.
    for (const TextLine& line : lines) {
        std::string_view text = block(line.text);
        if (const auto heading = headingText(text)) {
            text = *heading;
        }
        if (const auto bullet = bulletText(text)) {
            text = *bullet;
        }
        while (text.starts_with("**") || text.starts_with("__")) {
            text.remove_prefix(2);
        }
        const auto start = Numbering::questionStart(text, 1);
        const auto answers = LineClassifier::answers(text);
        if ((start && start->worded) || (!answers.empty() && answers.front().letter == 0) ||
            (text.size() > 3 && text[0] == 'A' && text.substr(1).starts_with(".**"))) {
            return Sureness::Possible;
        }
    }
    return Sureness::No;
}

DocumentText MarkdownFormat::document(const LineList& lines, ImportCollector& out) {
    DocumentText document;
    document.lines.reserve(lines.size());
    std::size_t first = 0;
    // Front matter: "---" on the first line to the next "---" or "...", the note's settings.
    if (!lines.empty() && TextLines::trimmed(lines[0].text) == "---") {
        for (std::size_t i = 1; i < lines.size() && i < 200; ++i) {
            const std::string_view text = TextLines::trimmed(lines[i].text);
            if (text == "---" || text == "...") {
                out.change("đã bỏ " + Wording::line(lines[0].number) + " đến " +
                           Wording::line(lines[i].number) +
                           ": phần thông tin của ghi chú (front matter) giữa hai dòng \"---\"");
                first = i + 1;
                for (std::size_t k = 0; k < first; ++k) {
                    document.lines.push_back(plainLine(lines[k].number));
                }
                break;
            }
        }
    }
    std::vector<std::string> placeholders;
    bool fenced = false;
    int nextLetter = 0;  // the letter the next checklist item gets
    for (std::size_t i = first; i < lines.size(); ++i) {
        const TextLine line = lines[i];
        std::string_view text = withoutIndent(line.text);
        // A code block keeps its text as written: a programming quiz quotes code.
        if (text.starts_with("```") || text.starts_with("~~~")) {
            fenced = !fenced;
            document.lines.push_back(plainLine(line.number));
            continue;
        }
        if (fenced) {
            document.lines.push_back(plainLine(line.number, line.text));
            continue;
        }
        // "> **Đáp án: C**", "> [!note] Giải thích": a quote or a callout is read as its text.
        while (text.starts_with('>')) {
            text = withoutIndent(text.substr(1));
        }
        if (text.starts_with("[!")) {
            const std::size_t close = text.find(']');
            text = close == std::string_view::npos ? text : withoutIndent(text.substr(close + 1));
            while (!text.empty() && (text.front() == '-' || text.front() == '+')) {
                text = withoutIndent(text.substr(1));
            }
            // "> [!success]- Đáp án" over "> B": a folded callout holding the key, one key.
            if (const auto letter = i + 1 < lines.size() && isKeyLabel(text)
                                        ? calloutLetter(lines[i + 1].text)
                                        : std::nullopt) {
                document.lines.push_back(
                    plainLine(line.number, std::string(TextLines::trimmed(text)) + ": " + *letter));
                document.lines.push_back(plainLine(lines[i + 1].number));
                ++i;
                continue;
            }
        }
        if (isRule(text) || isTableRule(text)) {
            document.lines.push_back(plainLine(line.number));
            nextLetter = 0;
            continue;
        }
        if (isPicturePlaceholder(text)) {
            placeholders.push_back(Wording::line(line.number) + " (" +
                                   Utf8::quoted(TextLines::trimmed(text), 30) + ")");
            document.lines.push_back(plainLine(line.number));
            continue;
        }
        if (const auto heading = headingText(text)) {
            text = *heading;
        }
        std::string prefix;
        std::optional<int> checked;
        if (const auto item = checklistItem(text)) {
            // Answers without letters get them in order; a checked one is the key.
            text = item->text;
            const auto lettered = LineClassifier::answers(text);
            const int letter = !lettered.empty() && lettered.front().letter == nextLetter
                                   ? lettered.front().letter
                                   : nextLetter;
            if (lettered.empty() || lettered.front().letter != nextLetter) {
                prefix = letterPrefix(letter);
            }
            if (item->checked) {
                checked = letter;
            }
            nextLetter = letter + 1;
        } else {
            nextLetter = TextLines::isBlank(text) ? nextLetter : 0;
            if (const auto bullet = bulletText(text)) {
                text = *bullet;
            } else if (const auto ordered = orderedItemText(text)) {
                text = *ordered;
            }
        }
        // "| Câu | 1 | 2 |": a table's cells, separated by tabs as a document's are.
        std::string cells;
        if (text.starts_with('|')) {
            std::string_view row = TextLines::trimmed(text.substr(1));
            if (row.ends_with('|')) {
                row.remove_suffix(1);
            }
            std::size_t from = 0;
            for (;;) {
                const std::size_t bar = row.find('|', from);
                cells += TextLines::trimmed(row.substr(from, bar - from));
                if (bar == std::string_view::npos) {
                    break;
                }
                cells += '\t';
                from = bar + 1;
            }
            text = cells;
        }
        DocumentText::Line read = InlineText(text).line(line.number);
        if (!prefix.empty()) {
            read.text.insert(0, prefix);
            for (DocumentText::Run& run : read.runs) {
                run.begin += prefix.size();
                run.end += prefix.size();
            }
        }
        if (checked) {
            read.checked.push_back(*checked);
        }
        document.lines.push_back(std::move(read));
    }
    if (!placeholders.empty()) {
        out.change("đã bỏ " + Wording::listed(placeholders) +
                   ": chỗ để hình của trang gốc, trò chơi chỉ hiện chữ");
    }
    return document;
}

void MarkdownFormat::read(const BankSource& source, ImportCollector& out) const {
    DocumentImport::read(document(*source.lines, out), out);
    out.change("đã đọc " + std::to_string(out.count()) + " câu hỏi từ ghi chú Markdown");
}

}  // namespace tracnghiem
