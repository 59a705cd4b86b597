#include "authoring/BodecauhoiParser.h"

#include <optional>

#include "authoring/KeyForm.h"
#include "authoring/Numbering.h"
#include "authoring/QuestionChecks.h"
#include "authoring/Utf8.h"
#include "authoring/Wording.h"
#include "core/BankReader.h"
#include "core/QuestionBank.h"

namespace tracnghiem {

namespace {

// How far past its first line a question's key is looked for: a question over four lines.
constexpr std::size_t kLongestQuestion = 9;

class Parser {
public:
    // `countLineBroken`: the first line is taken for a count the game cannot read, and not
    // for the start of a question.
    Parser(const std::vector<TextLine>& lines, ImportCollector& out, bool countLineBroken)
        : lines_(lines), out_(out), countLineBroken_(countLineBroken) {}

    void run();

private:
    bool blank(std::size_t i) const {
        return i < lines_.size() && TextLines::isBlank(lines_[i].text);
    }
    bool key(std::size_t i) const {
        return i < lines_.size() && KeyForm::read(lines_[i].text).has_value();
    }
    std::uint64_t number(std::size_t i) const { return lines_[i].number; }

    void readCount();
    // Reads the question starting at p; returns where the next one starts.
    std::size_t readQuestion(std::size_t p);
    // The block [p, keyLine) holds the question and its answers; blank lines in it are extra.
    void take(std::size_t p, std::size_t keyLine);
    void extraBlankLine(std::size_t i);
    void checkCount();

    const std::vector<TextLine>& lines_;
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
        for (const char c : text) {
            if (static_cast<unsigned char>(c) > 0x20) {
                return false;
            }
        }
        return true;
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
              "dòng " + std::to_string(number(i)) +
                  " trống thừa; từ đây các câu sau bị lệch một dòng; hãy xóa dòng này",
              "dòng " + std::to_string(number(i)));
}

void Parser::take(std::size_t p, std::size_t keyLine) {
    std::vector<std::size_t> filled;
    for (std::size_t i = p; i < keyLine; ++i) {
        if (blank(i)) {
            extraBlankLine(i);
        } else {
            filled.push_back(i);
        }
    }
    RawQuestion raw;
    raw.key = lines_[keyLine];
    // The last four lines before the key are the answers, unless the answers carry their
    // letters: then the answers start at the line with "A.".
    std::size_t answersFrom = filled.size() - 4;
    for (std::size_t j = 1; j + 4 <= filled.size(); ++j) {
        const auto letter = Numbering::answerLetter(lines_[filled[j]].text);
        if (letter && letter->letter == 'a' && j + 4 == filled.size()) {
            answersFrom = j;
        }
    }
    for (std::size_t j = 0; j < answersFrom; ++j) {
        raw.question.push_back(lines_[filled[j]]);
    }
    for (std::size_t j = 0; j < 4; ++j) {
        raw.answers[j] = lines_[filled[answersFrom + j]];
    }
    out_.add(raw);
}

std::size_t Parser::readQuestion(std::size_t p) {
    const std::string name = Wording::question(out_.count() + 1);
    // The usual shape: the key five lines on. Blank lines inside are empty texts.
    if (key(p + 5)) {
        RawQuestion raw;
        raw.question.push_back(lines_[p]);
        for (std::size_t j = 0; j < 4; ++j) {
            raw.answers[j] = lines_[p + 1 + j];
        }
        raw.key = lines_[p + 5];
        out_.add(raw);
        return p + 6;
    }
    // Blank lines before the question.
    if (blank(p)) {
        std::size_t q = p;
        while (blank(q)) {
            ++q;
        }
        for (std::size_t i = p; i < q; ++i) {
            extraBlankLine(i);
        }
        return q;
    }
    // The key sooner: a line is missing.
    for (std::size_t k = p + 1; k < p + 5 && k < lines_.size(); ++k) {
        if (key(k)) {
            std::size_t filled = 0;
            for (std::size_t i = p; i < k; ++i) {
                filled += blank(i) ? 0 : 1;
            }
            out_.blocker(number(p), name + " (dòng " + std::to_string(number(p)) + " đến dòng " +
                                        std::to_string(number(k)) + ") chỉ có " +
                                        std::to_string(filled) +
                                        " dòng trước đáp án đúng, mà mỗi câu cần câu hỏi và bốn "
                                        "đáp án; hãy viết thêm dòng còn thiếu");
            // Kept with the answers it has, so that the questions after it keep their numbers.
            RawQuestion raw;
            raw.question.push_back(lines_[p]);
            for (std::size_t j = 0; j < 4; ++j) {
                raw.answers[j] = p + 1 + j < k ? lines_[p + 1 + j] : TextLine{"", number(p)};
            }
            raw.key = lines_[k];
            out_.add(raw);
            return k + 1;
        }
    }
    // The key later: blank lines inside, or a question over several lines.
    for (std::size_t k = p + 6; k <= p + kLongestQuestion && k < lines_.size(); ++k) {
        if (key(k)) {
            take(p, k);
            return k + 1;
        }
    }
    // No key near: the file ends inside this question, or the key cannot be read.
    std::size_t filled = 0;
    std::size_t end = p;
    while (end < lines_.size() && end < p + 6) {
        filled += blank(end) ? 0 : 1;
        ++end;
    }
    if (end - p < 6) {
        fileEndsInQuestion_ = true;
        std::vector<std::string> missing;
        for (std::size_t field = end - p; field < 6; ++field) {
            missing.emplace_back(QuestionChecks::fieldName(static_cast<int>(field)));
        }
        out_.blocker(number(p), "tệp hết giữa " + name + ": câu này chỉ có " +
                                    std::to_string(end - p) + " trong 6 dòng, thiếu " +
                                    Wording::listed(missing) + Wording::kNeverRight +
                                    "; hãy viết đủ các dòng còn thiếu");
        return lines_.size();
    }
    RawQuestion raw;
    raw.question.push_back(lines_[p]);
    for (std::size_t j = 0; j < 4; ++j) {
        raw.answers[j] = lines_[p + 1 + j];
    }
    raw.key = lines_[p + 5];
    out_.add(raw);  // the key it cannot read stops a correct bank
    return p + 6;
}

void Parser::checkCount() {
    const int written = out_.count();
    if (!count_) {
        if (brokenCount_) {
            // The game refuses the file with "Invalid input"; the checker says so.
            out_.change("đã thay dòng " + std::to_string(number(*brokenCount_)) + " (" +
                        Utf8::quoted(lines_[*brokenCount_].text) + ") bằng số câu hỏi " +
                        std::to_string(written));
        } else if (written > 0) {
            out_.change("đã ghi số câu hỏi " + std::to_string(written) + " ở dòng 1");
        } else {
            out_.add(Diagnostic{1, Diagnostic::Level::Warning,
                                "không tìm thấy câu hỏi nào: tệp trống hoặc chỉ có khoảng trắng, "
                                "nên trò chơi không có câu nào để chơi; dòng đầu tiên phải là số "
                                "câu hỏi, ví dụ 60, rồi mỗi câu sáu dòng"});
        }
        return;
    }
    const std::int32_t n = *count_;
    const std::string line = "dòng " + std::to_string(countLine_);
    if (n == written) {
        if (n == 0) {
            out_.add(Diagnostic{countLine_, Diagnostic::Level::Warning,
                                "số câu hỏi là 0 nên trò chơi không có câu nào để chơi"});
        }
        return;
    }
    out_.change("đã sửa số câu hỏi ở " + line + " từ " + std::to_string(n) + " thành " +
                std::to_string(written));
    if (n < written) {
        const std::int32_t used = std::max(n, 0);
        out_.add(Diagnostic{countLine_, Diagnostic::Level::Warning,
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
    const int firstAbsent = written + 1 + (fileEndsInQuestion_ ? 1 : 0);
    if (firstAbsent > last) {
        return;
    }
    const bool one = firstAbsent == last;
    const std::string absent = Wording::question(firstAbsent);
    out_.add(Diagnostic{
        countLine_, Diagnostic::Level::Warning,
        "số câu hỏi là " + std::to_string(n) + " nhưng tệp hết trước " + absent + ": " +
            (one ? absent : absent + " đến " + Wording::question(last)) +
            " không có trong tệp, trò chơi vẫn rút " + (one ? "câu này" : "những câu này") +
            " ra với ô trống và không thể trả lời đúng; hãy thêm câu hỏi" +
            (written > 0 ? " hoặc sửa số câu hỏi thành " + std::to_string(written) : "")});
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
        bool keyAhead = false;
        for (std::size_t i = next; i < lines_.size() && !keyAhead; ++i) {
            keyAhead = key(i);
        }
        if (count_ && out_.count() >= *count_ && !keyAhead) {
            std::size_t unread = 0;
            for (std::size_t i = next; i < lines_.size(); ++i) {
                unread += blank(i) ? 0 : 1;
            }
            out_.note(ImportCollector::Cause::TrailingText, number(next),
                      "sau câu cuối cùng, từ dòng " + std::to_string(number(next)) + " tệp còn " +
                          std::to_string(unread) +
                          " dòng không thành câu hỏi mà trò chơi không đọc; hãy xóa các dòng "
                          "này nếu không cần",
                      "", static_cast<int>(lines_.size() - next));
            break;
        }
        p = readQuestion(p);
    }
    checkCount();
}

}  // namespace

void BodecauhoiParser::parse(const std::vector<TextLine>& lines, ImportCollector& out) {
    // When the first line is no count, it is either the first question of a bank written
    // without one, or a count the teacher wrote wrongly ("mười câu"). Both are tried; the
    // reading with fewer problems wins.
    ImportResult asQuestion;
    ImportResult asCount;
    ImportCollector questionOut(asQuestion);
    ImportCollector countOut(asCount);
    Parser(lines, questionOut, false).run();
    Parser(lines, countOut, true).run();
    questionOut.finish();
    countOut.finish();
    const bool broken =
        !asCount.questions.empty() && asCount.findings.size() < asQuestion.findings.size();
    Parser(lines, out, broken).run();
}

}  // namespace tracnghiem
