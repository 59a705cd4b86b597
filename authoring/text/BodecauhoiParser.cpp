#include "authoring/text/BodecauhoiParser.h"

#include <algorithm>

#include "authoring/bank/KeyForm.h"
#include "authoring/bank/QuestionChecks.h"
#include "authoring/bank/Wording.h"
#include "authoring/bytes/Utf8.h"
#include "core/BankReader.h"
#include "core/QuestionBank.h"

namespace tracnghiem {

namespace {

// A question and its four answers: the lines before a key.
constexpr std::size_t kFieldLines = 5;
// With this many lines or more before the next key (or the next key just this far), the line
// where the key should stand is a key that cannot be read, and the lines after it are the next
// question. Either way the question is refused.
constexpr std::size_t kTwoQuestions = 11;

class Parser {
public:
    // `countLineBroken`: the first line is taken for a count the game cannot read, and not
    // for the start of a question. `keyLines` are the lines that read as a key, in order.
    Parser(const LineList& lines, const std::vector<std::size_t>& keyLines, ImportCollector& out,
           bool countLineBroken)
        : lines_(lines), keyLines_(keyLines), out_(out), countLineBroken_(countLineBroken) {}

    void run();

private:
    bool blank(std::size_t i) const {
        return i < lines_.size() && TextLines::isBlank(lines_[i].text);
    }
    bool key(std::size_t i) const { return i < lines_.size() && nextKey(i) == i; }
    // The first key line at i or after; the number of lines when there is none.
    std::size_t nextKey(std::size_t i) const {
        const auto found = std::lower_bound(keyLines_.begin(), keyLines_.end(), i);
        return found == keyLines_.end() ? lines_.size() : *found;
    }
    std::uint64_t number(std::size_t i) const { return lines_[i].number; }

    void readCount();
    // Reads the question starting at p; returns where the next one starts.
    std::size_t readQuestion(std::size_t p);
    // The six lines from p, as the game reads them.
    void takeExact(std::size_t p);
    // A question that cannot be read, kept so that the questions after it keep their numbers.
    void keepRefused(const std::vector<std::size_t>& filled, std::size_t keyLine);
    void extraBlankLine(std::size_t i);

    const LineList& lines_;
    // Only the key lines are listed, one in six on a bank: a list of every line's next key
    // cost as much memory as the lines themselves.
    const std::vector<std::size_t>& keyLines_;
    ImportCollector& out_;
    std::optional<std::int32_t> count_;
    std::uint64_t countLine_ = 0;
    std::size_t start_ = 0;
    bool fileEndsInQuestion_ = false;
    bool countLineBroken_;
    std::optional<std::size_t> brokenCount_;
};

void Parser::readCount() {
    // Like the game, skip every line of blanks and control characters before the count.
    const auto nothingAboveSpace = [](std::string_view text) {
        return std::all_of(text.begin(), text.end(),
                           [](char c) { return static_cast<unsigned char>(c) <= 0x20; });
    };
    std::size_t i = 0;
    while (i < lines_.size() && nothingAboveSpace(lines_[i].text)) {
        ++i;
    }
    if (i == lines_.size()) {
        start_ = i;
        return;
    }
    // The count as the game reads it: the first run of characters above a space.
    const std::string_view text = lines_[i].text;
    std::size_t begin = 0;
    while (begin < text.size() && static_cast<unsigned char>(text[begin]) <= 0x20) {
        ++begin;
    }
    std::size_t end = begin;
    while (end < text.size() && static_cast<unsigned char>(text[end]) > 0x20) {
        ++end;
    }
    count_ = BankReader::parseCount(text.substr(begin, end - begin));
    if (count_) {
        countLine_ = number(i);
        start_ = i + 1;
    } else if (countLineBroken_) {
        brokenCount_ = i;
        start_ = i + 1;
    } else {
        start_ = i;
    }
}

void Parser::extraBlankLine(std::size_t i) {
    out_.note(ImportCollector::Cause::BlankLine, number(i),
              Wording::line(number(i)) +
                  " trống thừa; từ đây các câu sau bị lệch một dòng; hãy xóa dòng này",
              Wording::line(number(i)));
}

void Parser::takeExact(std::size_t p) {
    RawQuestion raw;
    raw.question.push_back(lines_[p]);
    for (std::size_t j = 0; j < 4; ++j) {
        raw.answers[j] = lines_[p + 1 + j];
    }
    raw.key = lines_[p + 5];
    out_.add(raw);  // a key it cannot read stops a correct bank
}

void Parser::keepRefused(const std::vector<std::size_t>& filled, std::size_t keyLine) {
    RawQuestion raw;
    raw.refused = true;
    raw.key = lines_[keyLine];
    const std::size_t answers = std::min<std::size_t>(4, filled.size() > 0 ? filled.size() - 1 : 0);
    const std::size_t questionLines = filled.size() - answers;
    for (std::size_t j = 0; j < questionLines; ++j) {
        raw.question.push_back(lines_[filled[j]]);
    }
    for (std::size_t j = 0; j < 4; ++j) {
        raw.answers[j] =
            j < answers ? lines_[filled[questionLines + j]] : TextLine{"", lines_[keyLine].number};
    }
    out_.add(raw);
}

std::size_t Parser::readQuestion(std::size_t p) {
    const std::string name = Wording::question(out_.count() + 1);
    // The usual shape: the key five lines on. Blank lines inside are empty texts, as the game
    // reads them.
    if (key(p + 5)) {
        takeExact(p);
        return p + 6;
    }
    // Blank lines before the question.
    if (blank(p)) {
        std::size_t q = p;
        while (blank(q)) {
            extraBlankLine(q++);
        }
        return q;
    }
    const std::size_t keyLine = nextKey(p + 1);
    if (keyLine == lines_.size()) {
        // No key after this line: the file ends inside this question, or its key cannot be read.
        if (lines_.size() - p >= 6) {
            takeExact(p);
            return p + 6;
        }
        fileEndsInQuestion_ = true;
        std::vector<std::string> missing;
        for (std::size_t field = lines_.size() - p; field < 6; ++field) {
            missing.emplace_back(QuestionChecks::fieldName(static_cast<int>(field)));
        }
        out_.blocker(number(p), "tệp kết thúc giữa chừng " + name + ": câu này chỉ có " +
                                    std::to_string(lines_.size() - p) + " trong 6 dòng, thiếu " +
                                    Wording::listed(missing) + Wording::kNeverRight +
                                    "; hãy viết đủ các dòng còn thiếu");
        return lines_.size();
    }
    std::vector<std::size_t> filled;
    for (std::size_t i = p; i < keyLine; ++i) {
        if (!blank(i)) {
            filled.push_back(i);
        }
    }
    const std::string span =
        name + " (" + Wording::line(number(p)) + " đến " + Wording::line(number(keyLine)) + ")";
    if (filled.size() == kFieldLines) {
        for (std::size_t i = p; i < keyLine; ++i) {
            if (blank(i)) {
                extraBlankLine(i);
            }
        }
        RawQuestion raw;
        raw.question.push_back(lines_[filled[0]]);
        for (std::size_t j = 0; j < 4; ++j) {
            raw.answers[j] = lines_[filled[1 + j]];
        }
        raw.key = lines_[keyLine];
        out_.add(raw);
        return keyLine + 1;
    }
    if (filled.size() < kFieldLines) {
        out_.blocker(number(p), span + " chỉ có " + std::to_string(filled.size()) +
                                    " dòng trước đáp án đúng, mà mỗi câu cần câu hỏi và bốn "
                                    "đáp án; hãy viết thêm dòng còn thiếu");
        keepRefused(filled, keyLine);
        return keyLine + 1;
    }
    if ((filled.size() >= kTwoQuestions || keyLine == p + kTwoQuestions) && keyLine >= p + 6 &&
        std::none_of(lines_.begin() + static_cast<std::ptrdiff_t>(p),
                     lines_.begin() + static_cast<std::ptrdiff_t>(p + 6),
                     [](const TextLine& line) { return TextLines::isBlank(line.text); })) {
        takeExact(p);  // the sixth line is a key it cannot read
        return p + 6;
    }
    // A question whose key line is left empty, and the next question exactly six lines on:
    // read as the game reads them, so that the two are not merged; the empty key is refused
    // at its line.
    if (keyLine == p + kTwoQuestions && filled.size() == kTwoQuestions - 1 &&
        blank(p + kFieldLines)) {
        takeExact(p);
        return p + 6;
    }
    const std::size_t extra = filled.size() - kFieldLines;
    out_.blocker(number(p),
                 span + " có " + std::to_string(filled.size()) +
                     " dòng trước đáp án đúng, mà mỗi câu chỉ có một dòng câu hỏi và bốn dòng "
                     "đáp án: có thể câu hỏi viết trên " +
                     std::to_string(extra + 1) + " dòng (" + Wording::line(number(filled[0])) +
                     " đến " + Wording::line(number(filled[extra])) +
                     "), cũng có thể một đáp án viết trên nhiều dòng; hãy viết mỗi mục trên một "
                     "dòng, hoặc ghi \"Câu 1:\" trước câu hỏi và \"A.\", \"B.\", \"C.\", \"D.\" "
                     "trước các đáp án");
    keepRefused(filled, keyLine);
    return keyLine + 1;
}

void Parser::run() {
    readCount();
    std::size_t p = start_;
    while (p < lines_.size()) {
        std::size_t next = p;
        while (blank(next)) {
            ++next;
        }
        if (next == lines_.size()) {
            break;  // blank lines at the end change nothing
        }
        // Past the announced questions, lines that hold no question are left alone by the game.
        if (count_ && out_.count() >= *count_ && nextKey(next) == lines_.size()) {
            std::size_t unread = 0;
            for (std::size_t i = next; i < lines_.size(); ++i) {
                unread += blank(i) ? 0 : 1;
            }
            out_.note(ImportCollector::Cause::TrailingText, number(next),
                      "sau câu cuối cùng, từ " + Wording::line(number(next)) + " tệp còn " +
                          std::to_string(unread) +
                          " dòng không thành câu hỏi mà trò chơi không đọc; hãy xóa các dòng "
                          "này nếu không cần",
                      "", static_cast<int>(lines_.size() - next));
            break;
        }
        p = readQuestion(p);
    }
    if (!count_ && brokenCount_) {
        // The game refuses the file with "Invalid input"; the checker says so.
        out_.change("đã thay " + Wording::line(number(*brokenCount_)) + " (" +
                    Utf8::quoted(lines_[*brokenCount_].text) + ") bằng số câu hỏi " +
                    std::to_string(out_.count()));
        return;
    }
    BodecauhoiParser::reportCount(out_, count_, countLine_, fileEndsInQuestion_);
}

}  // namespace

void BodecauhoiParser::reportCount(ImportCollector& out, std::optional<std::int32_t> count,
                                   std::uint64_t countLine, bool fileEndsInQuestion) {
    const int written = out.count();
    if (!count) {
        if (written > 0) {
            out.change("đã ghi số câu hỏi " + std::to_string(written) + " ở dòng 1");
        } else {
            out.add(Diagnostic{1, Diagnostic::Level::Warning,
                               "không tìm thấy câu hỏi nào: tệp trống hoặc chỉ có khoảng trắng, "
                               "nên trò chơi không có câu nào để chơi; dòng đầu tiên phải là số "
                               "câu hỏi, ví dụ 60, rồi mỗi câu sáu dòng"});
        }
        return;
    }
    const std::int32_t n = *count;
    const std::string line = Wording::line(countLine);
    if (n == written) {
        if (n == 0) {
            out.add(Diagnostic{countLine, Diagnostic::Level::Warning,
                               "số câu hỏi là 0 nên trò chơi không có câu nào để chơi"});
        }
        return;
    }
    out.change("đã sửa số câu hỏi ở " + line + " từ " + std::to_string(n) + " thành " +
               std::to_string(written));
    if (n < written) {
        const std::int32_t used = std::max(n, 0);
        out.add(Diagnostic{countLine, Diagnostic::Level::Warning,
                           "số câu hỏi ở " + line + " là " + std::to_string(n) + " nhưng tệp có " +
                               std::to_string(written) + " câu hỏi: trò chơi " +
                               (used == 0 ? std::string("không dùng câu nào")
                                          : "không dùng " + std::to_string(written - used) +
                                                " câu sau câu " + std::to_string(used)) +
                               "; hãy sửa " + line + " thành " + std::to_string(written)});
        return;
    }
    // More announced than written: the game still draws the missing slots, up to 60.
    const int last = std::min<std::int32_t>(n, QuestionBank::kSlots);
    const int firstAbsent = written + 1 + (fileEndsInQuestion ? 1 : 0);
    if (firstAbsent > last) {
        return;
    }
    const bool one = firstAbsent == last;
    const std::string absent = Wording::question(firstAbsent);
    out.add(Diagnostic{
        countLine, Diagnostic::Level::Warning,
        "số câu hỏi là " + std::to_string(n) + " nhưng tệp hết trước " + absent + ": " +
            (one ? absent : absent + " đến " + Wording::question(last)) +
            " không có trong tệp, trò chơi vẫn rút " + (one ? "câu này" : "những câu này") +
            " ra với ô trống và không thể trả lời đúng; hãy thêm câu hỏi" +
            (written > 0 ? " hoặc sửa số câu hỏi thành " + std::to_string(written) : "")});
}

void BodecauhoiParser::parse(const LineList& lines, ImportCollector& out) {
    // The key lines, read once for the readings below.
    std::vector<std::size_t> keyLines;
    keyLines.reserve(lines.size() / 6 + 1);  // one line in six in the game's layout: no copy
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (KeyForm::read(lines[i].text)) {
            keyLines.push_back(i);
        }
    }
    // When the first line is no count, it is either the first question of a bank written
    // without one, or a count the teacher wrote wrongly ("mười câu"). Both are tried; the
    // reading with fewer problems wins.
    const auto firstFilled = std::find_if(lines.begin(), lines.end(), [](const TextLine& line) {
        return std::any_of(line.text.begin(), line.text.end(),
                           [](char c) { return static_cast<unsigned char>(c) > 0x20; });
    });
    if (firstFilled == lines.end() ||
        BankReader::parseCount(
            TextLines::trimmed(firstFilled->text)
                .substr(0, TextLines::trimmed(firstFilled->text).find_first_of(" \t")))) {
        Parser(lines, keyLines, out, false).run();  // a count, or nothing: one reading
        return;
    }
    // One trial at a time, and only its findings kept: each holds the whole bank.
    const auto trial = [&](bool countLineBroken) {
        ImportResult result = out.emptyResult();
        ImportCollector trialOut(result);
        Parser(lines, keyLines, trialOut, countLineBroken).run();
        trialOut.finish();
        return std::pair(result.questions.size(), result.findings.size());
    };
    const std::size_t questionFindings = trial(false).second;
    const auto [countQuestions, countFindings] = trial(true);
    const bool broken = countQuestions > 0 && countFindings < questionFindings;
    Parser(lines, keyLines, out, broken).run();
}

}  // namespace tracnghiem
