#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "authoring/bank/ImportResult.h"
#include "authoring/bytes/TextLines.h"

namespace tracnghiem {

// A question as a file writes it, before it is cleaned: one or more lines of question text,
// four answers and the key line.
struct RawQuestion {
    std::vector<TextLine> question;
    std::array<TextLine, 4> answers;
    TextLine key;
    // The reader took the question number and the answer letters off itself: `question` and
    // `answers` hold the bare texts, `keyLetter` the key ('a' to 'd'), and `key` the key line as
    // written when the key stood on a line of its own (else its text is empty).
    bool bare = false;
    char keyLetter = 0;
    std::string_view numberPrefix;     // "Câu 1:" as written, when the question had one
    std::string_view answerAsWritten;  // the first answer with its letter, "A. Hà Nội"
    // The reader refused the question and said why: it is kept only so that the questions
    // after it keep their numbers.
    bool refused = false;
};

// Where every format puts what it reads. It cleans each question the same way whatever the
// format (numbers and answer letters removed, a question over several lines joined, the key
// read), tells each recurring cause once with the other places named after it, and counts the
// changes a clean bank makes.
class ImportCollector {
public:
    enum class Cause {
        BlankLine,       // an extra blank line that shifts the questions after it
        SplitQuestion,   // a question written over several lines
        QuestionNumber,  // "Câu 1:" before a question
        LevelTag,        // "[NB]", "(TH)" beside a question's number
        AnswerLetter,    // "A." before the answers
        KeyCapital,      // "B"
        KeyBlanks,       // "b "
        KeyDecorated,    // "Đáp án: B", "b."
        TrailingText,    // lines after the last question that the game never reads
        Tcvn3Capital,    // a text starting with a small letter with a tone, in a TCVN3 file
    };

    // In a spreadsheet or an Aiken file, answer letters, keys like "ANSWER: B" and a question
    // over several lines are the format's own way of writing: they are cleaned without a word.
    explicit ImportCollector(ImportResult& result, bool lettersAreSyntax = false);
    // Set once the format is known, before any question is added.
    void setLettersAreSyntax(bool lettersAreSyntax) { lettersAreSyntax_ = lettersAreSyntax; }

    // Cleans and keeps one question. A key it cannot read stops a correct bank from being made.
    void add(const RawQuestion& raw);
    int count() const { return static_cast<int>(result_.questions.size()); }
    // A result to read the same text into another way: its questions share the text.
    ImportResult emptyResult() const;

    // One place where a recurring cause occurs: the first is told in full, with `message`; the
    // later ones are named after it by `place` ("dòng 15", "câu 4"). `weight` is how many
    // lines or questions the change for this place touches.
    // `detail` tells apart mistakes of one cause that are not the same ("b " and "<TAB>c").
    void note(Cause cause, std::uint64_t line, const std::string& message, const std::string& place,
              int weight = 1, const std::string& detail = {});
    // Something that stops a correct bank from being made.
    void blocker(std::uint64_t line, std::string message);
    void add(Diagnostic finding) { result_.findings.push_back(std::move(finding)); }
    void change(std::string text) { result_.changes.push_back(std::move(text)); }

    // Takes over what another collector found and finished, as if it had been found here: a
    // file is sometimes read two ways to choose the better reading, and read only once.
    void absorb(ImportResult&& finished);
    // Writes the causes and the counted changes into the result and orders the findings by
    // line; `complete` is set unless a blocker was met.
    void finish();

private:
    // The fields are views of the raw question's text where they can be, else of `storage`.
    struct Cleaned {
        QuestionList::Fields fields;
        std::string storage;  // the question's lines joined, when it had several
        char key = 0;         // the key rewritten as one letter
    };
    void addBare(const RawQuestion& raw, const std::string& name, Cleaned& question);
    void addAsWritten(const RawQuestion& raw, int number, const std::string& name,
                      Cleaned& question);
    // Refuses what the game cannot hold in a field, and what a second reading would change.
    void refuseLeftovers(const QuestionList::Fields& question,
                         const std::array<std::uint64_t, 6>& lines, const std::string& name);
    // The pieces joined with one space: the piece itself when there is one, else in `storage`.
    static std::string_view joined(const std::vector<TextLine>& pieces, std::string& storage);
    void noteSplit(const RawQuestion& raw, const std::string& name);
    void noteNumber(std::string_view prefix, std::uint64_t line, const std::string& name);
    void noteLetters(std::string_view firstAnswer, std::uint64_t line, const std::string& name);
    void noteKey(const TextLine& key, const std::string& name);

    struct Occurrences {
        std::uint64_t line = 0;
        std::string message;
        std::vector<std::string> laterPlaces;
        int weight = 0;
    };

    ImportResult& result_;
    bool lettersAreSyntax_;
    std::map<std::pair<Cause, std::string>, Occurrences> causes_;
    bool blocked_ = false;
};

}  // namespace tracnghiem
