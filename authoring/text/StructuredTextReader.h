#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/bank/ImportCollector.h"
#include "authoring/bytes/TextLines.h"
#include "authoring/text/AnswerTable.h"
#include "authoring/text/LineClassifier.h"

namespace tracnghiem {

// Reads a worksheet as teachers lay it out in a word processor or a text file: numbered
// questions ("Câu 1:", "Bài 1.", "1."), their text over one or more lines, lettered answers
// (one a line, two or four on a line), keys written after the answers ("Đáp án: B"), marked
// with a star ("*B.") or listed in an answer table after the questions ("1-B 2-C", or a grid).
// A header, section headings, "HẾT" and an explanation block belong to no question: they are
// skipped and told in the changes. Any other line that fits nowhere refuses the bank at that
// line. Each line is classified once, and a small state machine builds the questions, so that
// every decision names its line. The lines may come from a text file or from a document.
class StructuredTextReader {
public:
    // True when the lines show a worksheet's structure: a line starting with "Câu 1" and the
    // like, or a line of lettered answers starting with "A.".
    static bool recognises(const LineList& lines);
    static void read(const LineList& lines, ImportCollector& out);
    // A document's mark of the right answer beside an answer of a line: its look or a tick. A
    // sure mark counts as a star before the letter, and the messages name the marks a document
    // may have; a key taken from one is said once, with how it was marked.
    struct DocumentMark {
        int letter = 0;          // 0 for A
        std::string_view how;    // "gạch chân", "dấu ✓"
        bool uncertain = false;  // a look that may be the text's own style (italics)
    };
    // For each line of a document, the marks on its answers.
    using MarkedLetters = std::vector<std::vector<DocumentMark>>;
    static void readDocument(const LineList& lines, const MarkedLetters& marked,
                             ImportCollector& out);

private:
    struct Answer {
        LineClassifier::Answer piece;
        std::uint64_t line = 0;
        std::string_view written;   // the line as written, for the first answer's message
        std::string_view markedBy;  // the document's sure mark that starred it
        std::string_view maybe;     // a look that may or may not mark it
    };
    struct Question {
        std::vector<TextLine> text;
        std::string_view prefix;
        int number = 0;  // as written, or its place when unnumbered
        std::uint64_t line = 0;
        std::vector<Answer> answers;
        std::optional<char> key;
        TextLine keyLine;          // the key's own line, when it had one
        std::string_view keyFrom;  // the document's mark the key was taken from
        bool refused = false;
    };
    enum class State {
        Header,
        QuestionText,
        Answers,
        Keyed,
        Between,
        Table,
        AfterEnd,
        Explanation
    };
    enum class Skip { Header, Heading, TableTitle, End, Explanation };

    StructuredTextReader(const LineList& lines, ImportCollector& out, const MarkedLetters* marked)
        : lines_(lines), out_(out), marked_(marked) {}
    void run();
    void step(std::size_t& i);
    void startQuestion(const TextLine& line, std::string_view prefix, int number,
                       std::string_view text);
    void addAnswers(const TextLine& line, const std::vector<LineClassifier::Answer>& pieces);
    void finishQuestion();
    void refuse(std::uint64_t line, const std::string& message);
    void refuseQuestion(Question& question, std::uint64_t line, const std::string& message);
    void skip(Skip reason, const TextLine& line);
    void emit();
    // One change that says which keys came from a document's marks, and which marks.
    void sayKeysFromMarks();
    std::string name(const Question& question) const;
    // "đánh dấu *", or in a document the marks it may have been.
    std::string marked() const;

    const LineList& lines_;
    ImportCollector& out_;
    const MarkedLetters* marked_;  // null for a text file
    std::size_t index_ = 0;        // the line step() is reading
    std::map<std::string_view, int> keysFromMarks_;
    State state_ = State::Header;
    std::vector<Question> questions_;
    bool open_ = false;              // questions_.back() is still being read
    std::vector<TextLine> pending_;  // text lines no question has taken yet
    AnswerTable table_;
    struct Skipped {
        Skip reason;
        std::uint64_t first;
        std::uint64_t last;
        std::string_view text;
    };
    std::vector<Skipped> skipped_;
    bool lastWasSkipped_ = false;
    std::optional<std::int32_t> count_;
    std::uint64_t countLine_ = 0;
};

}  // namespace tracnghiem
