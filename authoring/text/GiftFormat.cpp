#include "authoring/text/GiftFormat.h"

#include <charconv>
#include <deque>
#include <set>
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
std::size_t unescaped(std::string_view text, std::string_view marks, std::size_t from) {
    for (std::size_t i = from; i < text.size(); ++i) {
        if (text[i] == '\\') {
            ++i;
        } else if (marks.find(text[i]) != std::string_view::npos) {
            return i;
        }
    }
    return std::string::npos;
}

// The kinds of GIFT question, by what stands between the braces. Only a choice between answers
// written with "=" and "~" has a place in the game.
enum class Kind { Choice, TrueFalse, Matching, ShortAnswer, Numerical, Essay, Description };

const char* kindName(Kind kind) {
    switch (kind) {
        case Kind::TrueFalse:
            return "câu đúng/sai";
        case Kind::Matching:
            return "câu ghép đôi";
        case Kind::ShortAnswer:
            return "câu trả lời ngắn";
        case Kind::Numerical:
            return "câu điền số";
        case Kind::Essay:
            return "câu tự luận";
        case Kind::Description:
            return "đoạn mô tả";
        case Kind::Choice:
            break;
    }
    return "câu nhiều lựa chọn";
}

// The kind of the question whose answers are `set`, the text between its braces. A set that
// starts with neither "=" nor "~" is read as a choice, which the reader then refuses.
Kind kindOf(std::string_view set) {
    const std::string_view trimmed = TextLines::trimmed(set);
    if (trimmed.empty()) {
        return Kind::Essay;
    }
    if (trimmed.front() == '#') {
        return Kind::Numerical;
    }
    std::string word(TextLines::trimmed(trimmed.substr(0, unescaped(trimmed, "#", 0))));
    for (char& c : word) {
        c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    if (word == "T" || word == "F" || word == "TRUE" || word == "FALSE") {
        return Kind::TrueFalse;
    }
    if (trimmed.front() == '=' && unescaped(trimmed, "~", 0) == std::string::npos) {
        // Only answers written with "=": all accepted as typed, or pairs to match.
        for (std::size_t i = unescaped(trimmed, "=", 0); i != std::string::npos;) {
            const std::size_t next = unescaped(trimmed, "=", i + 1);
            if (trimmed.substr(i, next - i).find("->") != std::string_view::npos) {
                return Kind::Matching;
            }
            i = next;
        }
        return Kind::ShortAnswer;
    }
    return Kind::Choice;
}

// The text with GIFT's escapes undone and the blanks at its ends taken off: "\=", "\~", "\#",
// "\{", "\}", "\:" and "\\" stand for the sign itself, and "\n", a line break, becomes a space
// (a field of the bank is one line). A backslash before any other letter is the text's own
// ("C:\temp").
std::string plain(std::string_view text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            result += text[i];
        } else if (text[i + 1] == 'n') {
            result += ' ';
            ++i;
        } else if (std::string_view("=~#{}:\\").find(text[i + 1]) != std::string_view::npos) {
            result += text[++i];
        } else {
            result += '\\';
        }
    }
    return std::string(TextLines::trimmed(result));
}

// A weight "%50%" at the start of an answer: its percentage, and how many bytes it takes.
struct Weight {
    bool given = false;
    bool readable = false;
    double percent = 0;
    std::size_t length = 0;
};

Weight weightOf(std::string_view answer) {
    Weight weight;
    const std::size_t start = answer.find_first_not_of(" \t");
    if (start == std::string_view::npos || answer[start] != '%') {
        return weight;
    }
    weight.given = true;
    const std::size_t end = answer.find('%', start + 1);
    if (end == std::string_view::npos) {
        return weight;
    }
    const char* first = answer.data() + start + 1;
    const char* last = answer.data() + end;
    const auto [stop, error] = std::from_chars(first, last, weight.percent);
    weight.readable = error == std::errc() && stop == last;
    weight.length = end + 1;
    return weight;
}

// Where `text` holds markup that its format shows otherwise than written: a tag or an entity
// of HTML ("<p>", "&nbsp;"), a sign of Markdown ("**", "_", "`"); npos when it holds none.
std::size_t markupIn(std::string_view text, bool html, std::size_t& length) {
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (html && c == '<' && (letter(next) || next == '/' || next == '!')) {
            const std::size_t close = text.find('>', i);
            length = close == std::string_view::npos ? 1 : close + 1 - i;
            return i;
        }
        if (html && c == '&') {
            std::size_t end = i + 1;
            while (end < text.size() &&
                   (letter(text[end]) || digit(text[end]) || (end == i + 1 && text[end] == '#'))) {
                ++end;
            }
            if (end > i + 1 && end < text.size() && text[end] == ';') {
                length = end + 1 - i;
                return i;
            }
        }
        if (!html && (c == '*' || c == '_' || c == '`')) {
            length = text.find_first_not_of(c, i) == std::string_view::npos
                         ? text.size() - i
                         : text.find_first_not_of(c, i) - i;
            return i;
        }
    }
    return std::string_view::npos;
}

class Reader {
public:
    explicit Reader(ImportCollector& out) : out_(out) {}
    void question(const Block& block);
    // Says what was left out and what was changed, once the whole text is read.
    void finish();
    // A comment ("//") or category ("$CATEGORY") line, which no question holds.
    void skipLine(bool category) { ++(category ? categories_ : comments_); }

private:
    const std::string& keep(std::string text) { return storage_.emplace_back(std::move(text)); }
    void leaveOut(Kind kind, std::uint64_t line);

    ImportCollector& out_;
    std::deque<std::string> storage_;
    int choices_ = 0;
    // The kinds left out, in the order they first came, each with the lines of its questions.
    std::vector<std::pair<Kind, std::vector<std::string>>> leftOut_;
    std::uint64_t firstLeftOut_ = 0;
    std::set<std::uint64_t> breaks_;  // the lines with a "\n" in a field
    // What GIFT writes that the game has no place for: said, so that no line goes unnamed.
    int titles_ = 0;     // "::tên::" before a question
    int feedbacks_ = 0;  // "#…" after an answer
    int comments_ = 0;
    int categories_ = 0;
};

void Reader::leaveOut(Kind kind, std::uint64_t line) {
    if (leftOut_.empty()) {
        firstLeftOut_ = line;
    }
    auto it = leftOut_.begin();
    while (it != leftOut_.end() && it->first != kind) {
        ++it;
    }
    if (it == leftOut_.end()) {
        it = leftOut_.insert(it, {kind, {}});
    }
    it->second.push_back(Wording::line(line));
}

void Reader::question(const Block& block) {
    const std::string& text = block.text;
    const std::uint64_t first = block.lineOf.front();
    std::size_t begin = text.find_first_not_of(" \t");
    if (begin != std::string::npos && text.compare(begin, 2, "::") == 0) {
        const std::size_t end = text.find("::", begin + 2);
        titles_ += end == std::string::npos ? 0 : 1;
        begin = end == std::string::npos ? begin : end + 2;
    }
    begin = begin == std::string::npos ? 0 : begin;
    const std::size_t open = unescaped(text, "{", begin);
    const std::size_t close = open == std::string::npos ? open : unescaped(text, "}", open + 1);
    if (open == std::string::npos) {
        leaveOut(Kind::Description, first);
        return;
    }
    if (close != std::string::npos) {
        if (const Kind kind = kindOf(std::string_view(text).substr(open + 1, close - open - 1));
            kind != Kind::Choice) {
            leaveOut(kind, first);
            return;
        }
    }
    ++choices_;
    const std::string name = Wording::question(out_.count() + 1);
    RawQuestion raw;
    raw.bare = true;
    const auto refuse = [&](std::uint64_t line, const std::string& why) {
        out_.blocker(line, name + " (dòng " + std::to_string(first) + ") " + why);
        raw.refused = true;
    };
    const auto field = [&](std::size_t from, std::size_t to) -> const std::string& {
        for (std::size_t i = from; i + 1 < to; ++i) {
            if (text[i] == '\\' && text[++i] == 'n') {
                breaks_.insert(block.lineOf[i]);
            }
        }
        return keep(plain(std::string_view(text).substr(from, to - from)));
    };
    // A format marker before the question ("[html]") says how a learning platform shows the
    // texts. Plain text looks the same in the game, so the marker is taken off; markup the
    // game would show as written is refused.
    std::size_t start = text.find_first_not_of(" \t", begin);
    start = start == std::string::npos ? begin : start;
    std::string markup;
    for (const char* marker : {"[html]", "[markdown]", "[moodle]", "[plain]"}) {
        if (text.compare(start, std::string_view(marker).size(), marker) == 0) {
            markup = marker;
            begin = start + markup.size();
        }
    }
    if (close == std::string::npos) {
        refuse(first,
               "không có phần đáp án \"{ =đúng ~sai ~sai ~sai }\" đủ hai dấu ngoặc; hãy "
               "viết các đáp án trong dấu ngoặc nhọn");
        raw.question.push_back({field(begin, text.size()), first});
        out_.add(raw);
        return;
    }
    raw.question.push_back({field(begin, open), first});
    std::vector<std::pair<std::size_t, std::size_t>> texts{{begin, open}};  // checked for markup
    if (!plain(std::string_view(text).substr(close + 1)).empty()) {
        refuse(block.lineOf[close],
               "có chữ sau dấu \"}\", mà trò chơi chỉ có câu hỏi chọn một "
               "trong bốn đáp án; hãy đưa chữ này vào câu hỏi");
    }
    std::vector<std::pair<std::size_t, bool>> marks;  // where each answer starts, and if "="
    for (std::size_t i = unescaped(text, "=~", open + 1); i < close;
         i = unescaped(text, "=~", i + 1)) {
        marks.emplace_back(i, text[i] == '=');
    }
    if (const std::size_t lead = marks.empty() ? close : marks.front().first;
        !TextLines::trimmed(std::string_view(text).substr(open + 1, lead - open - 1)).empty()) {
        refuse(block.lineOf[open + 1],
               "có chữ trước đáp án đầu tiên trong dấu ngoặc nhọn; hãy viết mỗi đáp án sau "
               "\"=\" (đáp án đúng) hoặc \"~\" (đáp án sai)");
    }
    // Each answer's weight: "=" is worth all the points, "~" none, unless a weight ("%50%")
    // says otherwise.
    struct Answer {
        std::size_t from, to;
        Weight weight;
        double percent;
    };
    std::vector<Answer> answers;
    int full = 0;
    int partial = 0;
    for (std::size_t k = 0; k < marks.size(); ++k) {
        const std::size_t from = marks[k].first + 1;
        const std::string_view written = std::string_view(text).substr(
            from, (k + 1 < marks.size() ? marks[k + 1].first : close) - from);
        const std::size_t length = std::min(unescaped(written, "#", 0), written.size());
        feedbacks_ += length < written.size() ? 1 : 0;
        const Weight weight = weightOf(written.substr(0, length));
        const double percent = weight.given ? weight.percent : marks[k].second ? 100 : 0;
        const bool readable = weight.readable || !weight.given;
        full += readable && percent == 100;
        partial += readable && percent > 0 && percent < 100;
        answers.push_back({from, from + length, weight, percent});
    }
    int right = -1;
    int rights = 0;
    bool weightRefused = false;
    for (std::size_t k = 0; k < answers.size(); ++k) {
        const Answer& answer = answers[k];
        const std::string& written = field(answer.from + answer.weight.length, answer.to);
        const std::uint64_t line = block.lineOf[answer.from];
        texts.emplace_back(answer.from + answer.weight.length, answer.to);
        const std::string quoted = Utf8::quoted(written, 20);
        if (weightRefused) {
            // One weight said is enough to have the question fixed.
        } else if (answer.weight.given && !answer.weight.readable) {
            refuse(line, "có đáp án " + quoted +
                             " với trọng số không đọc được; hãy viết \"=\" trước đáp án đúng, "
                             "\"~\" trước các đáp án sai");
            weightRefused = true;
        } else if (answer.percent > 100) {
            refuse(line, "có đáp án " + quoted +
                             " được hơn 100% số điểm; hãy viết \"=\" trước đáp án đúng, \"~\" "
                             "trước các đáp án sai");
            weightRefused = true;
        } else if (answer.percent > 0 && answer.percent < 100) {
            // Several answers earn points: read as right, or as wrong, it changes the question.
            const std::string asRight =
                full + partial > 1 ? "câu có " + std::to_string(full + partial) + " đáp án đúng"
                                   : "nó được trọn điểm";
            const std::string asWrong =
                full > 0 ? "mất phần điểm này" : "câu không có đáp án đúng nào";
            char number[32];
            const auto [end, error] = std::to_chars(number, number + sizeof number, answer.percent);
            refuse(line, "có đáp án " + quoted + " được " +
                             std::string(number, error == std::errc() ? end : number) +
                             "% số điểm: đọc là đáp án đúng thì " + asRight +
                             ", đọc là đáp án sai thì " + asWrong +
                             ", mà trò chơi chỉ có một đáp án đúng; hãy viết \"=\" trước đáp án "
                             "đúng và \"~\" trước các đáp án sai");
            weightRefused = true;
        }
        if (answer.percent == 100) {
            right = static_cast<int>(k);
            ++rights;
        }
        if (k < 4) {
            raw.answers[k] = {written, line};
        }
    }
    if (!markup.empty() && markup != "[plain]" && markup != "[moodle]") {
        for (const auto& [from, to] : texts) {
            std::size_t length = 0;
            const std::size_t at = markupIn(std::string_view(text).substr(from, to - from),
                                            markup == "[html]", length);
            if (at != std::string_view::npos) {
                refuse(block.lineOf[from + at],
                       "viết bằng " + std::string(markup == "[html]" ? "HTML" : "Markdown") + " (" +
                           Utf8::quoted(std::string_view(text).substr(from + at, length), 20) +
                           "), mà trò chơi hiện nguyên văn; hãy viết câu hỏi và đáp án thành chữ "
                           "thường và bỏ " +
                           Utf8::quoted(markup));
                break;
            }
        }
    }
    if (marks.size() != 4) {
        refuse(first, "có " + std::to_string(marks.size()) +
                          " đáp án, mà trò chơi cần đúng bốn đáp án (một \"=\" và ba \"~\"); hãy "
                          "sửa các đáp án");
    } else if (rights != 1 && !weightRefused) {
        refuse(first, "có " + std::to_string(rights) +
                          " đáp án đúng viết với \"=\" hoặc \"~%100%\", mà mỗi câu cần đúng một; "
                          "hãy sửa");
    }
    for (std::size_t k = marks.size(); k < 4; ++k) {
        raw.answers[k] = {"", first};
    }
    raw.keyLetter = static_cast<char>('a' + std::max(right, 0));
    raw.key = {"", first};
    out_.add(raw);
}

void Reader::finish() {
    std::vector<std::string> parts;
    for (const auto& [kind, lines] : leftOut_) {
        std::string joined;
        for (const std::string& line : lines) {
            joined += (joined.empty() ? "" : ", ") + line;
        }
        parts.push_back(std::to_string(lines.size()) + " " + kindName(kind) + " (" + joined + ")");
    }
    if (!parts.empty() && choices_ == 0) {
        out_.blocker(firstLeftOut_, "tệp GIFT không có câu hỏi bốn đáp án nào: đã bỏ " +
                                        Wording::listed(parts) +
                                        ", mà trò chơi chỉ chơi câu bốn đáp án; hãy viết câu "
                                        "hỏi dạng \"{ =đúng ~sai ~sai ~sai }\"");
    } else if (!parts.empty()) {
        out_.omit(firstLeftOut_, "đã bỏ " + Wording::listed(parts) +
                                     ": trò chơi chỉ chơi câu bốn đáp án; muốn giữ câu nào thì "
                                     "viết lại dạng \"{ =đúng ~sai ~sai ~sai }\"");
    }
    std::vector<std::string> unshown;
    if (titles_ > 0) {
        unshown.push_back("tên của " + std::to_string(titles_) + " câu hỏi (\"::tên::\")");
    }
    if (feedbacks_ > 0) {
        unshown.push_back(std::to_string(feedbacks_) + " lời phản hồi (\"#…\")");
    }
    if (comments_ > 0) {
        unshown.push_back(std::to_string(comments_) + " dòng chú thích (\"//\")");
    }
    if (categories_ > 0) {
        unshown.push_back(std::to_string(categories_) + " dòng \"$CATEGORY\"");
    }
    if (!unshown.empty()) {
        out_.change("đã bỏ " + Wording::listed(unshown) + ": trò chơi không hiện chúng");
    }
    if (!breaks_.empty()) {
        std::vector<std::string> lines;
        for (const std::uint64_t line : breaks_) {
            lines.push_back(Wording::line(line));
        }
        out_.change("đã thay \"\\n\" (xuống dòng) bằng dấu cách ở " + Wording::listed(lines) +
                    ": mỗi câu hỏi và đáp án của ngân hàng câu hỏi nằm trên một dòng");
    }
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
    // GIFT's answers stand between "{" and "}", each after "=" or "~", over one line or several;
    // a "{" and an "=" anywhere in a text (a formula, a set) are not enough. A choice between
    // answers, with a right one ("=") or weights ("~%100%"), makes a GIFT file likely. A question
    // of another kind ("{T}", "{#12}", "{=a =b}") makes it possible when it is written as GIFT
    // writes it: a "::title::" first, the braces last.
    bool possible = false;
    bool open = false;
    bool titled = false;  // the lines since the last blank one start with "::"
    bool blank = true;
    std::string set;
    for (const TextLine& line : *source.lines) {
        if (isComment(line.text)) {
            continue;
        }
        if (TextLines::isBlank(line.text)) {
            blank = true;
        } else if (blank) {
            titled = TextLines::trimmed(line.text).starts_with("::");
            blank = false;
        }
        std::string_view rest = line.text;
        // Most lines of most files have no brace: one quick search passes them.
        if (!open && rest.find('{') == std::string_view::npos) {
            continue;
        }
        if (!open) {
            const std::size_t brace = unescaped(rest, "{", 0);
            if (brace == std::string_view::npos) {
                continue;
            }
            open = true;
            set.clear();
            rest = rest.substr(brace + 1);
        } else if (const std::string_view trimmed = TextLines::trimmed(rest);
                   !trimmed.empty() &&
                   std::string_view("=~}#").find(trimmed.front()) == std::string_view::npos) {
            // Inside the braces every line starts with an answer, its feedback or the brace.
            open = false;
            continue;
        }
        const std::size_t close = unescaped(rest, "}", 0);
        set.append(rest.substr(0, close)).append(" ");
        if (close == std::string_view::npos) {
            continue;
        }
        open = false;
        const std::string_view answers = TextLines::trimmed(set);
        const Kind kind = kindOf(answers);
        bool right = false;
        bool weighed = false;
        for (std::size_t i = unescaped(answers, "=~", 0); i != std::string::npos;
             i = unescaped(answers, "=~", i + 1)) {
            right = right || answers[i] == '=';
            weighed = weighed || TextLines::trimmed(answers.substr(i + 1)).starts_with('%');
        }
        if (kind == Kind::Choice && !answers.empty() &&
            (answers.front() == '=' || answers.front() == '~') && (right || weighed)) {
            return Sureness::Likely;
        }
        possible = possible || (titled && kind != Kind::Choice && kind != Kind::Essay &&
                                TextLines::trimmed(rest.substr(close + 1)).empty());
    }
    return possible ? Sureness::Possible : Sureness::No;
}

void GiftFormat::parse(const LineList& lines, ImportCollector& out) {
    Reader reader(out);
    Block block;
    bool inBraces = false;
    for (const TextLine& line : lines) {
        const std::string_view text = line.text;
        const bool category = TextLines::trimmed(text).starts_with("$CATEGORY");
        if (!inBraces && (TextLines::isBlank(text) || isComment(text) || category)) {
            if (!TextLines::isBlank(text)) {
                reader.skipLine(category);
            }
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
    reader.finish();
}

}  // namespace tracnghiem
