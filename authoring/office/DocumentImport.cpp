#include "authoring/office/DocumentImport.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/bank/Numbering.h"
#include "authoring/bytes/TextLines.h"
#include "authoring/bytes/Utf8.h"
#include "authoring/office/AnswerMarks.h"
#include "authoring/text/LineClassifier.h"
#include "authoring/text/StructuredTextReader.h"

namespace tracnghiem {

namespace {

// True when every byte of [begin, end) lies in a run with the emphasis `bit`.
bool emphasised(const DocumentText::Line& line, std::size_t begin, std::size_t end, unsigned bit) {
    if (begin >= end) {
        return false;
    }
    std::size_t covered = begin;
    for (const DocumentText::Run& run : line.runs) {
        if ((run.emphasis & bit) != 0 && run.begin <= covered && run.end > covered) {
            covered = run.end;
            if (covered >= end) {
                return true;
            }
        }
    }
    return false;
}

constexpr unsigned kLooks[] = {DocumentText::Bold, DocumentText::Italic, DocumentText::Underline,
                               DocumentText::Colour, DocumentText::Highlight};

// The emphasis bits set on every byte of [begin, end).
unsigned lookOf(const DocumentText::Line& line, std::size_t begin, std::size_t end) {
    unsigned look = 0;
    for (const unsigned bit : kLooks) {
        look |= emphasised(line, begin, end, bit) ? bit : 0;
    }
    return look;
}

// How a look is said in a message: "in đậm", "gạch chân".
std::string_view lookName(unsigned look) {
    if ((look & DocumentText::Underline) != 0) {
        return "gạch chân";
    }
    if ((look & DocumentText::Colour) != 0) {
        return "tô màu";
    }
    if ((look & DocumentText::Highlight) != 0) {
        return "tô nền";
    }
    if ((look & DocumentText::Bold) != 0) {
        return "in đậm";
    }
    return "in nghiêng";
}

// One lettered answer as it stands in the document: its letter and the look of its letter or
// of its whole text.
struct MarkedAnswer {
    std::size_t line = 0;  // index in the document's lines
    int letter = 0;        // 0 for A
    unsigned look = 0;
};

// Where the letter of `answer` stands in `text`: before the answer's text, after spaces and its
// ".", ")", "/" or ":".
std::optional<std::size_t> letterOf(const std::string& text, const LineClassifier::Answer& answer) {
    std::size_t letterAt = static_cast<std::size_t>(answer.text.data() - text.data());
    while (letterAt > 0 &&
           std::string_view(" \t.):/(").find(text[letterAt - 1]) != std::string_view::npos) {
        --letterAt;
    }
    if (letterAt == 0) {
        return std::nullopt;
    }
    return letterAt - 1;
}

// The answers of `line` with the place of each letter, in the line's own bytes.
std::vector<MarkedAnswer> answersOf(const DocumentText::Line& line, std::size_t index) {
    std::vector<MarkedAnswer> found;
    for (const LineClassifier::Answer& answer : LineClassifier::answers(line.text)) {
        if (answer.starred) {
            return {};  // marked by hand already: the star says it
        }
        const std::optional<std::size_t> letterAt = letterOf(line.text, answer);
        if (!letterAt) {
            return {};
        }
        const std::size_t textAt = static_cast<std::size_t>(answer.text.data() - line.text.data());
        const std::size_t textEnd = textAt + answer.text.size();
        found.push_back({index, answer.letter,
                         lookOf(line, *letterAt, *letterAt + 1) | lookOf(line, textAt, textEnd)});
    }
    return found;
}

}  // namespace

void DocumentImport::read(const DocumentText& original, ImportCollector& out) {
    AnswerMarks::Ticked ticked;
    const std::optional<DocumentText> cleaned = AnswerMarks::take(original, ticked, out);
    const DocumentText& document = cleaned ? *cleaned : original;

    bool questionsBegan = false;
    std::size_t scripted = 0;
    for (const DocumentText::Line& line : document.lines) {
        questionsBegan = questionsBegan || Numbering::questionStart(line.text, 1).has_value();
        const std::string where = "dòng " + std::to_string(line.number);
        // A logo in the worksheet's header is no part of a question; one among them is.
        if ((line.picture || line.equation) && questionsBegan) {
            out.blocker(line.number,
                        where + " có " + (line.equation ? "công thức" : "hình ảnh") +
                            ", mà trò chơi chỉ hiện chữ; hãy viết nội dung đó bằng chữ hoặc bỏ "
                            "câu hỏi này");
        }
        if (!line.symbol.empty() && questionsBegan) {
            out.blocker(line.number, where + " có một ký hiệu của phông chữ ký hiệu (" +
                                         Utf8::quoted(line.symbol, 40) +
                                         ") không đổi được thành chữ; hãy gõ lại ký hiệu đó "
                                         "bằng chữ thường hoặc bỏ nó");
        }
        scripted += line.scripted;
        if (!line.unscripted.empty() && questionsBegan) {
            out.blocker(line.number,
                        where + " có chữ viết ở chỉ số trên hoặc dưới (" +
                            Utf8::quoted(line.unscripted, 40) +
                            ") mà không có ký tự Unicode tương ứng, nên trò chơi sẽ hiện nó như "
                            "chữ thường và làm sai nghĩa; hãy gõ lại bằng ký tự có sẵn (ví dụ ° "
                            "cho độ, ^ cho số mũ)");
        }
        // A text box floating on the page: where its text goes is not known. In the header it
        // is decoration, unless it holds a question or answers.
        bool boxHasText = false;
        bool boxHasQuestion = false;
        for (const std::string& text : line.floating) {
            boxHasText = boxHasText || !TextLines::isBlank(text);
            boxHasQuestion = boxHasQuestion || Numbering::questionStart(text, 1).has_value() ||
                             !LineClassifier::answers(text).empty() ||
                             LineClassifier::key(text).has_value();
        }
        if (boxHasText && (questionsBegan || boxHasQuestion)) {
            std::string shown;
            for (const std::string& text : line.floating) {
                if (!TextLines::isBlank(text)) {
                    shown = text;
                    break;
                }
            }
            out.blocker(line.number,
                        where + " có một hộp văn bản đặt tự do trên trang (" +
                            Utf8::quoted(shown, 30) +
                            "), không rõ chữ trong đó thuộc chỗ nào của câu hỏi; hãy chuyển "
                            "chữ đó ra ngoài hộp, hoặc chọn cho hộp kiểu \"cùng dòng với văn "
                            "bản\" (In Line with Text)");
        }
        questionsBegan = questionsBegan || boxHasQuestion;
    }

    if (scripted > 0) {
        out.change("đã đổi " + std::to_string(scripted) +
                   " ký tự viết ở chỉ số trên hoặc dưới thành ký tự Unicode tương ứng (như x², "
                   "10⁻³, CO₂) để trò chơi hiện đúng");
    }

    // The answers from A to D of each question, and for each line the letters marked on it.
    StructuredTextReader::MarkedLetters marked(document.lines.size());
    std::vector<MarkedAnswer> group;
    const auto close = [&] {
        // A look every answer has is the body's style (bold letters, say), not a mark; a look
        // some answers have marks them.
        unsigned marks = 0;
        for (const unsigned bit : kLooks) {
            const auto holders =
                std::count_if(group.begin(), group.end(),
                              [&](const MarkedAnswer& answer) { return (answer.look & bit) != 0; });
            marks |= holders > 0 && holders < static_cast<long>(group.size()) ? bit : 0;
        }
        const auto markedCount =
            std::count_if(group.begin(), group.end(),
                          [&](const MarkedAnswer& answer) { return (answer.look & marks) != 0; });
        if (group.size() >= 2) {
            for (const MarkedAnswer& answer : group) {
                const unsigned look = answer.look & marks;
                if (look != 0) {
                    // Italics alone on the one answer may be its style; beside another mark
                    // both count, and two marked answers are refused.
                    marked[answer.line].push_back(
                        {answer.letter, lookName(look),
                         look == DocumentText::Italic && markedCount == 1});
                }
            }
        }
        group.clear();
    };
    for (std::size_t i = 0; i < document.lines.size(); ++i) {
        const DocumentText::Line& line = document.lines[i];
        if (TextLines::isBlank(line.text)) {
            continue;
        }
        std::vector<MarkedAnswer> answers = answersOf(line, i);
        if (answers.empty()) {
            close();
            continue;
        }
        const bool startsAtA = LineClassifier::answers(line.text).front().letter == 0;
        if (startsAtA) {
            close();
        }
        group.insert(group.end(), answers.begin(), answers.end());
    }
    close();
    // A tick is always a mark, also beside an answer starred by hand: two marks are refused.
    for (std::size_t i = 0; i < document.lines.size(); ++i) {
        if (ticked[i].empty()) {
            continue;
        }
        const std::string& text = document.lines[i].text;
        for (const LineClassifier::Answer& answer : LineClassifier::answers(text)) {
            const bool tick =
                std::find(ticked[i].begin(), ticked[i].end(), answer.letter) != ticked[i].end();
            const std::optional<std::size_t> letterAt = letterOf(text, answer);
            if (tick && !answer.starred && letterAt) {
                marked[i].push_back({answer.letter, "dấu ✓", false});
            }
        }
    }
    // The lines as they are written: a mark is no part of the text.
    LineList lines;
    lines.reserve(document.lines.size());
    for (const DocumentText::Line& line : document.lines) {
        lines.push_back({line.text, line.number});
    }
    StructuredTextReader::readDocument(lines, marked, out);
}

}  // namespace tracnghiem
