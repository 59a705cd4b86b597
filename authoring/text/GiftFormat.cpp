#include "authoring/text/GiftFormat.h"

#include <deque>
#include <string>

#include "authoring/bank/Wording.h"
#include "authoring/bytes/Utf8.h"

namespace tracnghiem {

namespace {

// A question's text with the line each of its characters came from; a line break is a space.
struct Block {
    std::string text;
    std::vector<std::uint64_t> lineOf;  // one per byte of text
    void append(std::string_view piece, std::uint64_t line) {
        text.append(piece);
        lineOf.insert(lineOf.end(), piece.size(), line);
    }
};

bool isComment(std::string_view text) {
    return TextLines::trimmed(text).starts_with("//");
}

// The position of the next of `marks` not escaped by a backslash, from `from` on.
std::size_t unescaped(const std::string& text, std::string_view marks, std::size_t from) {
    for (std::size_t i = from; i < text.size(); ++i) {
        if (text[i] == '\\') {
            ++i;
        } else if (marks.find(text[i]) != std::string_view::npos) {
            return i;
        }
    }
    return std::string::npos;
}

// The text with GIFT's escapes undone and the blanks at its ends taken off.
std::string plain(std::string_view text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            ++i;
            result += text[i] == 'n' ? ' ' : text[i];
        } else {
            result += text[i];
        }
    }
    return std::string(TextLines::trimmed(result));
}

class Reader {
public:
    explicit Reader(ImportCollector& out) : out_(out) {}
    void question(const Block& block);

private:
    const std::string& keep(std::string text) { return storage_.emplace_back(std::move(text)); }

    ImportCollector& out_;
    std::deque<std::string> storage_;
};

void Reader::question(const Block& block) {
    const std::string& text = block.text;
    const std::string name = Wording::question(out_.count() + 1);
    const std::uint64_t first = block.lineOf.front();
    RawQuestion raw;
    raw.bare = true;
    const auto refuse = [&](std::uint64_t line, const std::string& why) {
        out_.blocker(line, name + " (dòng " + std::to_string(first) + ") " + why);
        raw.refused = true;
    };
    std::size_t begin = text.find_first_not_of(" \t");
    if (begin != std::string::npos && text.compare(begin, 2, "::") == 0) {
        const std::size_t end = text.find("::", begin + 2);
        begin = end == std::string::npos ? begin : end + 2;
    }
    const std::size_t open = unescaped(text, "{", begin == std::string::npos ? 0 : begin);
    const std::size_t close = open == std::string::npos ? open : unescaped(text, "}", open + 1);
    if (open == std::string::npos || close == std::string::npos) {
        refuse(first,
               "không có phần đáp án \"{ =đúng ~sai ~sai ~sai }\" đủ hai dấu ngoặc; hãy "
               "viết các đáp án trong dấu ngoặc nhọn");
        raw.question.push_back(
            {keep(plain(text.substr(begin == std::string::npos ? 0 : begin))), first});
        out_.add(raw);
        return;
    }
    raw.question.push_back({keep(plain(text.substr(begin, open - begin))), first});
    if (!plain(text.substr(close + 1)).empty()) {
        refuse(block.lineOf[close],
               "có chữ sau dấu \"}\", mà trò chơi chỉ có câu hỏi chọn một "
               "trong bốn đáp án; hãy đưa chữ này vào câu hỏi");
    }
    std::vector<std::pair<std::size_t, bool>> marks;  // where each answer starts, and if right
    for (std::size_t i = unescaped(text, "=~", open + 1); i < close;
         i = unescaped(text, "=~", i + 1)) {
        marks.emplace_back(i, text[i] == '=');
    }
    int right = -1;
    int rights = 0;
    for (std::size_t k = 0; k < marks.size(); ++k) {
        const std::size_t from = marks[k].first + 1;
        const std::size_t to = k + 1 < marks.size() ? marks[k + 1].first : close;
        std::string answer = text.substr(from, to - from);
        const std::size_t feedback = unescaped(answer, "#", 0);
        answer = plain(answer.substr(0, feedback));
        if (answer.starts_with('%') || answer.find("->") != std::string::npos) {
            refuse(block.lineOf[from], "có đáp án tính điểm từng phần hoặc ghép cặp (" +
                                           Utf8::quoted(answer, 20) +
                                           "), mà trò chơi chỉ có một đáp án đúng; hãy sửa");
        }
        if (marks[k].second) {
            right = static_cast<int>(k);
            ++rights;
        }
        if (k < 4) {
            raw.answers[k] = {keep(answer), block.lineOf[from]};
        }
    }
    if (marks.size() != 4) {
        refuse(first, "có " + std::to_string(marks.size()) +
                          " đáp án, mà trò chơi cần đúng bốn đáp án (một \"=\" và ba \"~\"); hãy "
                          "sửa các đáp án");
    } else if (rights != 1) {
        refuse(first, "có " + std::to_string(rights) +
                          " đáp án đúng viết với \"=\", mà mỗi câu cần đúng một; hãy sửa");
    }
    for (std::size_t k = marks.size(); k < 4; ++k) {
        raw.answers[k] = {"", first};
    }
    raw.keyLetter = static_cast<char>('a' + std::max(right, 0));
    raw.key = {"", first};
    out_.add(raw);
}

}  // namespace

std::string GiftFormat::fileIs() const {
    return "theo định dạng GIFT (câu hỏi, các đáp án trong \"{ =đúng ~sai }\")";
}

void GiftFormat::read(const BankSource& source, ImportCollector& out) const {
    parse(*source.lines, out);
    out.change("đã đọc " + std::to_string(out.count()) + " câu hỏi từ tệp định dạng GIFT");
}

BankFormat::Sureness GiftFormat::recognise(const BankSource& source) const {
    const LineList& lines = *source.lines;
    // An answer of GIFT starts with "=" or "~" after the "{" or at the start of a line inside
    // the braces; a "{" and an "=" anywhere in a text (a formula) are not enough.
    bool open = false;
    bool right = false;
    bool wrong = false;
    for (const TextLine& line : lines) {
        if (isComment(line.text)) {
            continue;
        }
        std::string_view rest = TextLines::trimmed(line.text);
        if (const std::size_t brace = rest.find('{'); brace != std::string_view::npos) {
            open = true;
            right = wrong = false;
            rest = TextLines::trimmed(rest.substr(brace + 1));
        } else if (!open) {
            continue;
        }
        // Inside the braces every line starts with an answer, its feedback or the closing brace.
        if (!rest.empty() &&
            std::string_view("=~}#").find(rest.front()) == std::string_view::npos) {
            open = false;
            continue;
        }
        for (std::size_t i = 0; i < rest.size(); ++i) {
            const bool starts = i == 0 || rest[i - 1] == ' ' || rest[i - 1] == '\t';
            right = right || (starts && rest[i] == '=');
            wrong = wrong || (starts && rest[i] == '~');
        }
        if (rest.find('}') != std::string_view::npos) {
            if (right && wrong) {
                return Sureness::Likely;
            }
            open = false;
        }
    }
    return Sureness::No;
}

void GiftFormat::parse(const LineList& lines, ImportCollector& out) {
    Reader reader(out);
    Block block;
    bool inBraces = false;
    for (const TextLine& line : lines) {
        const std::string_view text = line.text;
        if (!inBraces && (TextLines::isBlank(text) || isComment(text) ||
                          TextLines::trimmed(text).starts_with("$CATEGORY"))) {
            if (!block.text.empty() && !TextLines::isBlank(block.text)) {
                reader.question(block);
            }
            block = {};
            continue;
        }
        if (!block.text.empty()) {
            block.append(" ", line.number);
        }
        block.append(text, line.number);
        // Blank lines inside the braces belong to the question.
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\\') {
                ++i;
            } else if (text[i] == '{') {
                inBraces = true;
            } else if (text[i] == '}') {
                inBraces = false;
            }
        }
    }
    if (!block.text.empty() && !TextLines::isBlank(block.text)) {
        reader.question(block);
    }
}

}  // namespace tracnghiem
