/*
 * Reads the lines of a typed multiple-choice exam in one pass and hands an ImportCollector one raw
 * question for each it finds. A state machine does the work: step() takes a line, and state_ says
 * whether it stands in the header, a question, its answers, an explanation, a table or a part left
 * out. The question being read is the last of questions_, while lines whose role is still open
 * wait in pending_ until a later line settles it. What is unclear is refused with a message naming
 * the line, and what is dropped on purpose is kept in skipped_ and parts_ for the final report.
 * Order matters at the end: run() closes the last question, lets the answer table work on the
 * keys, and only then lets emit() judge which questions lack one.
 */
#include "authoring/text/StructuredTextReader.h"

#include <algorithm>
#include <map>

#include "authoring/bank/Numbering.h"
#include "authoring/bank/Wording.h"
#include "authoring/bytes/Utf8.h"
#include "authoring/text/BodecauhoiParser.h"
#include "core/BankReader.h"

namespace tracnghiem {

namespace {

// Where else the answers A to D could start on a question's line, inside the first reading's
// answer A: a second reading of the same line. A few places are tried, as for the first.
std::optional<std::size_t> laterAnswerStart(std::string_view text, std::size_t first,
                                            std::string_view answerA) {
    // answerA has to be a view into the same characters as text: the pointer difference is its
    // offset there. The words copied into another string would give a meaningless offset.
    const auto begin = static_cast<std::size_t>(answerA.data() - text.data());
    const std::size_t end = begin + answerA.size();
    int tries = 4;
    // Starting at first + 1 or later keeps the first reading from being found again, and makes
    // text[at - 1] valid even when first is 0.
    for (std::size_t at = std::max(begin, first + 1); at < end && tries > 0; ++at) {
        if (text[at - 1] != ' ' && text[at - 1] != '\t') {
            continue;
        }
        const auto answers = LineClassifier::answers(text.substr(at));
        // Only a place where some answer is recognised uses up a try. Ordinary words cost none, so
        // a long answer A is still searched to its end.
        tries -= answers.empty() ? 0 : 1;
        // Letters count from 0, so this asks for an A in first place and a D in fourth. Answers
        // after the fourth do not matter here.
        if (answers.size() >= 4 && answers[0].letter == 0 && answers[3].letter == 3) {
            return at;
        }
    }
    return std::nullopt;
}

// Takes the letter's place counted from 0: 0 gives "A" and 3 gives "D".
std::string letterName(int letter) {
    return std::string(1, static_cast<char>('A' + letter));
}

}  // namespace

// One line is enough: a worded question start, or a line whose first answer is A. A number without
// the word is not proof by itself, nor is a line that begins at answer B. The 1 is only the number
// questionStart() is told to expect; the number found is not compared.
bool StructuredTextReader::recognises(const LineList& lines) {
    return std::any_of(lines.begin(), lines.end(), [](const TextLine& line) {
        const auto start = Numbering::questionStart(line.text, 1);
        const auto answers = LineClassifier::answers(line.text);
        return (start && start->worded) || (!answers.empty() && answers[0].letter == 0);
    });
}

// With no marks given, only a star typed in the text itself can point out the right answer.
void StructuredTextReader::read(const LineList& lines, ImportCollector& out) {
    StructuredTextReader(lines, out, nullptr).run();
}

// The marks go by position: entry i of marked belongs to line i of lines. The list may be shorter
// than the lines; addAnswers() checks the index before using it.
void StructuredTextReader::readDocument(const LineList& lines, const MarkedLetters& marked,
                                        ImportCollector& out) {
    StructuredTextReader(lines, out, &marked).run();
}

// The words for "marked" in messages: plain text knows only the star, while a document also has
// bold, italics, underline, colour and the tick.
std::string StructuredTextReader::marked() const {
    return marked_ == nullptr ? "đánh dấu *"
                              : "được đánh dấu (dấu *, in đậm, in nghiêng, gạch chân, tô "
                                "màu hay dấu ✓)";
}

// Names a question by its place in the file and its line. The place comes from the address of the
// question, so it has to be an element of questions_ itself; a copy would give a wrong number.
std::string StructuredTextReader::name(const Question& question) const {
    const int place = static_cast<int>(&question - questions_.data()) + 1;
    // Where the teacher's own numbers differ from the count (a part that starts again at "Câu
    // 1", a number skipped), the message gives theirs too, as they will look for it.
    // "Câu 1 (0,5 điểm):" is named "Câu 1": the words and the number.
    std::string_view written = TextLines::trimmed(question.prefix);
    const std::size_t digits = written.find_first_of("0123456789");
    // A prefix that ends in its digits gives npos here, and substr() then keeps all of it. With no
    // digit at all both searches give npos, and the next line empties the view, so no number is
    // quoted.
    const std::size_t end = written.find_first_not_of("0123456789", digits);
    written = digits == written.npos ? std::string_view() : written.substr(0, end);
    // An empty prefix belongs to a question that was numbered by counting here, so there is
    // nothing of the teacher's to quote.
    const bool theirs = !written.empty() && question.number != place;
    return Wording::question(place) + " (" +
           (theirs ? "ghi là " + Utf8::quoted(TextLines::trimmed(written), 24) + ", " : "") +
           Wording::line(question.line) + ")";
}

// Blocks on a line without touching any question. Where a question is at fault, refuseQuestion()
// is the one to use, as it also sets the flag that emit() passes on.
void StructuredTextReader::refuse(std::uint64_t line, const std::string& message) {
    out_.blocker(line, message);
}

// The first fault of a question is the only one told: later checks may call this again and nothing
// more is said. The flag also keeps emit() from adding that the key is missing.
void StructuredTextReader::refuseQuestion(Question& question, std::uint64_t line,
                                          const std::string& message) {
    if (!question.refused) {
        question.refused = true;
        refuse(line, name(question) + " " + message);
    }
}

void StructuredTextReader::skip(Skip reason, const TextLine& line) {
    if (lastWasSkipped_ && !skipped_.empty() && skipped_.back().reason == reason) {
        skipped_.back().last = line.number;
    } else {
        skipped_.push_back({reason, line.number, line.number, line.text});
    }
    lastWasSkipped_ = true;
}

// Closes the open question first, so that its own checks are done before the state changes. Two
// questions are joined by "và", more by "đến": 3 and 4 give "câu 3 và câu 4", 3 to 6 give "câu 3
// đến câu 6".
void StructuredTextReader::refuseSharedPassage(const TextLine& line,
                                               const LineClassifier::QuestionRange& range) {
    finishQuestion();
    refuse(line.number,
           Wording::line(line.number) + " " + Utf8::quoted(TextLines::trimmed(line.text), 30) +
               " là đoạn dẫn chung cho câu " + std::to_string(range.first) +
               (range.last == range.first + 1 ? " và câu " : " đến câu ") +
               std::to_string(range.last) +
               ", mà trò chơi hiện từng câu riêng theo thứ tự ngẫu nhiên nên các câu sau sẽ "
               "thiếu đoạn dẫn; hãy chép đoạn dẫn vào đầu từng câu rồi xóa " +
               Wording::line(line.number));
    // The passage's own lines up to its first question belong to it: they are not refused
    // again.
    inPassage_ = true;
    state_ = State::Between;
}

// Looks ahead from line at without using up any line, and reports at most once in a reading, so a
// long run of worked solutions does not give a message for each.
void StructuredTextReader::refuseQuestionInExplanation(std::size_t at, bool numbered) {
    // A numbered line followed by answers A, B, C and D is a question by its shape, wherever
    // it stands: left out with the explanation, it would be lost without a word.
    if (!numbered || explanationQuestionSeen_) {
        return;
    }
    // The letter the next answer line has to begin with. "A. 1 B. 2" moves it from 0 to 2, and "C.
    // 3 D. 4" below moves it to 4, which means all four were found.
    int expected = 0;
    // Looks at no more than the 12 lines below; blank lines count among them.
    for (std::size_t k = at + 1; k < lines_.size() && k <= at + 12 && expected < 4; ++k) {
        const TextLine next = lines_[k];
        if (TextLines::isBlank(next.text)) {
            continue;
        }
        const auto pieces = LineClassifier::answers(next.text);
        if (pieces.empty() || pieces.front().letter != expected) {
            return;
        }
        expected = pieces.back().letter + 1;
    }
    // The lines or the window ran out before answer D: not the shape of a full question.
    if (expected < 4) {
        return;
    }
    explanationQuestionSeen_ = true;
    const TextLine line = lines_[at];
    // skipped_.back() is the explanation run that holds this line, so its first line is where the
    // explanation began. This needs step() to have called skip() for the line already.
    refuse(line.number,
           Wording::line(line.number) + " " + Utf8::quoted(TextLines::trimmed(line.text), 30) +
               " trông như một câu hỏi có đủ bốn đáp án A, B, C, D nhưng nằm trong phần lời "
               "giải (từ " +
               Wording::line(skipped_.back().first) +
               "); nếu đó là câu hỏi, hãy chuyển nó lên trước phần lời giải hoặc ghi đúng số câu "
               "tiếp theo; nếu là lời giải, hãy bỏ các chữ A., B., C., D. ở đầu dòng");
}

// Only the first waiting line is named, but all of them are dropped, so one stray paragraph gives
// one message. Does nothing when no line is waiting.
void StructuredTextReader::refuseStrayLines(std::string_view after) {
    if (pending_.empty()) {
        return;
    }
    refuse(pending_.front().number,
           Wording::line(pending_.front().number) + " không thuộc câu hỏi nào: nó đứng sau " +
               std::string(after) + " mà không phải câu hỏi, đáp án hay tiêu đề; hãy xóa " +
               std::string(Wording::lineWord()) + " này hoặc ghi \"Câu ...:\" trước nó");
    pending_.clear();
}

// Used for headings that come after the questions, where a part's answers may be listed. A kind
// other than multiple choice is enough by itself; otherwise the number has to match a part left
// out earlier. If part II was left out as an essay, "PHẦN II" alone is recognised here by its 2.
// Number 0 matches nothing, and entries for keys are not compared.
bool StructuredTextReader::namesLeftOutPart(const LineClassifier::PartHeading& heading) const {
    if (heading.kind != LineClassifier::PartKind::Unknown &&
        heading.kind != LineClassifier::PartKind::Choice) {
        return true;
    }
    return heading.number > 0 && std::any_of(parts_.begin(), parts_.end(), [&](const Part& part) {
               return !part.keys && part.number == heading.number;
           });
}

void StructuredTextReader::heading(const TextLine& line) {
    // What the waiting lines are depends on what they followed: instructions below an earlier
    // heading, or the exam's header before any question. Elsewhere they belong to nothing and are
    // refused below.
    for (const TextLine& before : pending_) {
        if (afterHeading_) {
            skip(Skip::Instruction, before);
        } else if (state_ == State::Header) {
            skip(Skip::Header, before);
        }
    }
    if (!afterHeading_ && state_ != State::Header) {
        refuseStrayLines("đáp án đúng của câu trước");
    }
    pending_.clear();
    auto part = LineClassifier::partHeading(line.text);
    if (part) {
        // The highest part number so far. step() uses it to tell a new part from a heading
        // repeated among the explanations: once part III was seen, "PHẦN II" there is not new.
        lastPartNumber_ = std::max(lastPartNumber_, part->number);
    }
    using Kind = LineClassifier::PartKind;
    const bool afterQuestions = state_ == State::Table || state_ == State::AfterEnd;
    // "PHẦN II" alone, with what the part is on the instruction line below it.
    if (part && part->kind == Kind::Unknown && !afterQuestions) {
        // Only the first line that is not blank is looked at, and it is not used up: step() still
        // gets it in its turn. A question or an answer there says nothing about the part, so the
        // kind stays unknown.
        for (std::size_t k = index_ + 1; k < lines_.size(); ++k) {
            const std::string_view next = lines_[k].text;
            if (TextLines::isBlank(next)) {
                continue;
            }
            const auto start = Numbering::questionStart(next, 1);
            if (!(start && start->worded) && LineClassifier::answers(next).empty()) {
                part->kind = LineClassifier::partKindNamed(next);
            }
            break;
        }
    }
    // Before the table, a part is left out when its kind is known and is not multiple choice.
    // After it, the heading has to name a part that was left out, and the entry is then stored as
    // that part's keys.
    if (part && (afterQuestions ? namesLeftOutPart(*part)
                                : part->kind != Kind::Unknown && part->kind != Kind::Choice)) {
        // First and last line start out equal and the question count at 0; step() moves the last
        // line on and counts questions as it passes through the part.
        parts_.push_back({part->kind, part->label, part->number, line.number, line.number, 0,
                          afterQuestions, line.text});
        state_ = State::SkippedPart;
        afterHeading_ = false;
        return;
    }
    // Before the first question the state stays Header, and afterHeading_ alone makes the next
    // lines count as instructions. Any other state becomes Between, Table and AfterEnd too, so
    // questions under this heading are read rather than refused.
    state_ = state_ == State::Header ? State::Header : State::Between;
    afterHeading_ = true;
    skip(Skip::Heading, line);
}

// The previous question has to be closed before the new one is added, since finishQuestion()
// checks questions_.back(). Empty text is not stored, which leaves the words to come from the
// lines below.
void StructuredTextReader::startQuestion(const TextLine& line, std::string_view prefix, int number,
                                         std::string_view text) {
    finishQuestion();
    afterHeading_ = false;
    Question question;
    question.prefix = prefix;
    question.number = number;
    question.line = line.number;
    if (!text.empty()) {
        question.text.push_back({text, line.number});
    }
    questions_.push_back(std::move(question));
    open_ = true;
    state_ = State::QuestionText;
}

// Adds the answers found on one line to the open question. They may come one to a line or several
// together, as the expected letter is worked out anew for each piece.
void StructuredTextReader::addAnswers(const TextLine& line,
                                      const std::vector<LineClassifier::Answer>& pieces) {
    Question& question = questions_.back();
    for (const auto& piece : pieces) {
        // The number of answers stored is also the letter due next: after A and B it is 2, which
        // is C.
        const int expected = static_cast<int>(question.answers.size());
        // An answer out of order refuses the question but is stored all the same. After A then D,
        // the message says that B is missing, and later answers of this question add no second
        // message.
        if (piece.letter != expected) {
            refuseQuestion(question, line.number,
                           "có đáp án " + letterName(piece.letter) + " ở " +
                               Wording::line(line.number) + " ngay sau " +
                               (expected == 0 ? std::string("câu hỏi")
                                              : "đáp án " + letterName(expected - 1)) +
                               ", thiếu đáp án " + letterName(expected) +
                               "; hãy viết đủ bốn đáp án A, B, C, D theo thứ tự");
        }
        Answer answer{piece, line.number, TextLines::trimmed(line.text), {}, {}};
        // index_ is the line step() is on, so the marks are those of this same line. One line may
        // hold several answers, hence the match by letter.
        if (marked_ != nullptr && index_ < marked_->size()) {
            for (const DocumentMark& mark : (*marked_)[index_]) {
                if (mark.letter != piece.letter) {
                    continue;
                }
                // An uncertain mark does not make the answer the right one; it is kept for emit(),
                // which asks the teacher about it if no key turns up.
                if (mark.uncertain) {
                    answer.maybe = mark.how;
                } else if (!answer.piece.starred) {
                    // markedBy stays empty when the star was typed in the text. That is how later
                    // messages and counts tell a typed star from a mark of the document.
                    answer.piece.starred = true;
                    answer.markedBy = mark.how;
                }
            }
        }
        question.answers.push_back(answer);
    }
    state_ = State::Answers;
}

// Checks the open question and settles its key from a star. It is called wherever a question might
// end; open_ makes every call after the first do nothing until another question starts.
void StructuredTextReader::finishQuestion() {
    if (!open_) {
        return;
    }
    open_ = false;
    Question& question = questions_.back();
    const std::size_t count = question.answers.size();
    // With more than four, the last letter is worked out from the count: 6 answers are reported as
    // "A đến F".
    if (count != 4) {
        refuseQuestion(question, question.line,
                       count == 0 ? "không có đáp án nào; hãy viết bốn đáp án A, B, C, D"
                       : count > 4
                           ? "có " + std::to_string(count) + " đáp án (A đến " +
                                 letterName(static_cast<int>(count) - 1) +
                                 "), mà trò chơi chỉ có bốn ô đáp án A, B, C, D; hãy bỏ bớt đáp "
                                 "án"
                           : "chỉ có " + std::to_string(count) +
                                 " đáp án, mà trò chơi cần đúng bốn đáp án A, B, C, D; hãy viết "
                                 "thêm đáp án còn thiếu");
    }
    // "B." or "B. *" alone: the answer's words were lost or never written.
    for (const Answer& answer : question.answers) {
        if (TextLines::isBlank(answer.piece.text)) {
            refuseQuestion(
                question, answer.line,
                "có đáp án " + letterName(answer.piece.letter) + " ở " +
                    Wording::line(answer.line) + " không có chữ nào" +
                    (answer.piece.starred && answer.markedBy.empty() ? " ngoài dấu *" : "") +
                    "; hãy viết nội dung đáp án " + letterName(answer.piece.letter));
            break;
        }
    }
    // Holds the last starred answer seen. With three stars, the message names the first two, and
    // the third changes nothing in it, as the question is refused by then.
    const Answer* starred = nullptr;
    for (const Answer& answer : question.answers) {
        if (!answer.piece.starred) {
            continue;
        }
        if (starred != nullptr) {
            refuseQuestion(question, answer.line,
                           "có hai đáp án " + marked() + " (" + letterName(starred->piece.letter) +
                               " và " + letterName(answer.piece.letter) +
                               "), mà mỗi câu chỉ có một đáp án đúng; hãy " +
                               (marked_ == nullptr ? "bỏ một dấu *" : "chỉ đánh dấu một đáp án"));
        }
        starred = &answer;
    }
    if (starred != nullptr) {
        // Keys are lower-case letters: starred answer C has letter 2, and 'a' + 2 is 'c'. Messages
        // turn them back into capitals.
        const char letter = static_cast<char>('a' + starred->piece.letter);
        // The source is noted only when the mark alone gives the key. If a line below the answers
        // names it already, the question is not counted as taken from a mark.
        if (!question.key) {
            question.keyFrom = starred->markedBy;
        }
        // A star and a key line that agree are fine, both giving for example 'b'. If they differ
        // neither is preferred: the question is refused and the teacher chooses.
        if (question.key && *question.key != letter) {
            refuseQuestion(question, question.keyLine.number,
                           "có đáp án " + letterName(starred->piece.letter) + " " + marked() +
                               " ở " + Wording::line(starred->line) + " nhưng " +
                               Wording::line(question.keyLine.number) + " ghi đáp án đúng là " +
                               std::string(1, static_cast<char>(*question.key - 'a' + 'A')) +
                               "; hãy giữ một trong hai");
        }
        question.key = letter;
    }
}

// Deals with one line. The order of the tests is part of the rules: a left-out part first, then
// the answer table, explanations, other lines to skip, the key line, a question start, answers,
// and last plain text. A test moved up would take lines that belong to an earlier one. Nothing
// here changes i directly; it is passed on to table_.read().
void StructuredTextReader::step(std::size_t& i) {
    index_ = i;
    const TextLine& line = lines_[i];
    if (TextLines::isBlank(line.text)) {
        // "Giải thích: …" with its words on the label's line is one paragraph: it ends here.
        if (state_ == State::Explanation && shortExplanation_) {
            state_ = State::Between;
        }
        return;
    }
    if (state_ == State::SkippedPart) {
        // A part left out runs to the next part heading, the answer table's title or "HẾT";
        // its explanations and its lettered statements go with it.
        const auto part = LineClassifier::partHeading(line.text);
        const auto kind = LineClassifier::skippable(line.text);
        // A heading with neither a number nor a known kind does not end the part. A line that does
        // end it is not used up: it goes on below and is handled like any other.
        const bool ends =
            (part && (part->number > 0 || part->kind != LineClassifier::PartKind::Unknown)) ||
            kind == LineClassifier::Skippable::TableTitle || kind == LineClassifier::Skippable::End;
        if (!ends) {
            Part& skipped = parts_.back();
            skipped.last = line.number;
            // A number without the word counts only as the next in order. With 2 questions
            // counted, "3." is the third, while a list inside a question that starts again at "1."
            // adds nothing.
            const auto start = Numbering::questionStart(line.text, skipped.questions + 1);
            if (!skipped.keys && start &&
                (start->worded || start->number == skipped.questions + 1)) {
                ++skipped.questions;
            }
            return;
        }
        // Left-out keys stood after the questions, so reading goes back to the table there; a
        // left-out part among the questions goes back to Between.
        state_ = parts_.back().keys ? State::Table : State::Between;
    }
    // A question's own text may look like a table row, a heading or an explanation. Until its
    // first answer, such a line is taken as part of the question.
    const bool inQuestionText = state_ == State::QuestionText;
    const bool hasQuestions = !questions_.empty();
    const bool wasSkipped = lastWasSkipped_;
    // Cleared for each line that gets this far, so a kept line ends the run of skipped ones. The
    // explanation branches put the old value back to let their run go on.
    lastWasSkipped_ = false;
    // An answer table or grid, once the questions have been read.
    if (hasQuestions && !inQuestionText && state_ != State::Header &&
        table_.read(lines_, i, out_)) {
        finishQuestion();
        // Explanation and AfterEnd are kept, so that text after such a table goes on being skipped
        // instead of being refused as a bad row.
        state_ = state_ == State::Explanation || state_ == State::AfterEnd ? state_ : State::Table;
        return;
    }
    if (state_ == State::Explanation) {
        // An explanation after each question ("Lời giải", "Chọn B", the working) ends where the
        // next question starts, numbered as the one after the last: it never swallows it.
        const int next = questions_.empty() ? 1 : questions_.back().number + 1;
        const auto start = Numbering::questionStart(line.text, next);
        // It ends too at the heading of a part after those seen: the explanations at the end
        // of an exam repeat the headings of parts already read, and stay explanations.
        const auto part = LineClassifier::partHeading(line.text);
        const bool newPart = part && part->kind != LineClassifier::PartKind::Unknown &&
                             part->number >= 2 && part->number > lastPartNumber_;
        // After question 7, only a start numbered 8 or the heading of a new part ends the
        // explanation; "Câu 3" there is still explanation. With no question read yet, a question
        // start does not end it.
        if ((!start || start->number != next || !hasQuestions) && !newPart) {
            lastWasSkipped_ = wasSkipped;
            skip(Skip::Explanation, line);
            refuseQuestionInExplanation(i, start.has_value() && start->worded);
            return;
        }
        state_ = State::Between;
    }
    LineClassifier::Skippable kind =
        inQuestionText ? LineClassifier::Skippable::None : LineClassifier::skippable(line.text);
    if (kind == LineClassifier::Skippable::Heading && state_ == State::Answers) {
        // "B. Tự luận" right after answer A is answer B, whatever its words.
        const auto pieces = LineClassifier::answers(line.text);
        // The number of answers read is the letter due next. After A alone it is 1, so "B." is an
        // answer; after all four it is 4, and "B. Tự luận" stays a heading.
        if (!pieces.empty() &&
            pieces.front().letter == static_cast<int>(questions_.back().answers.size())) {
            kind = LineClassifier::Skippable::None;
        }
    }
    if (kind != LineClassifier::Skippable::None) {
        finishQuestion();
        if (kind == LineClassifier::Skippable::Heading) {
            heading(line);
            return;
        }
        // Nothing has claimed the waiting lines yet, so they are the exam's header. Left in
        // pending_ they would be reported later as belonging to no question.
        if (state_ == State::Header) {
            for (const TextLine& header : pending_) {
                skip(Skip::Header, header);
            }
            pending_.clear();
        }
        switch (kind) {
            case LineClassifier::Skippable::Explanation:
                state_ = State::Explanation;
                // A short explanation ends at the next blank line; a long one goes on until a
                // question or a part ends it.
                shortExplanation_ = LineClassifier::isShortExplanation(line.text);
                // Restores the run, so two explanations with nothing but blank lines between them
                // are reported as one.
                lastWasSkipped_ = wasSkipped;
                skip(Skip::Explanation, line);
                return;
            case LineClassifier::Skippable::End:
                state_ = State::AfterEnd;
                skip(Skip::End, line);
                return;
            case LineClassifier::Skippable::TableTitle:
                // A table title before any question leaves the state alone. Moving to Table would
                // have the questions below refused as coming after the table.
                state_ = hasQuestions ? State::Table : state_;
                skip(Skip::TableTitle, line);
                return;
            default:  // headings went to heading() above
                return;
        }
    }
    const int expected = questions_.empty() ? 1 : questions_.back().number + 1;
    const auto start = Numbering::questionStart(line.text, expected);
    const auto pieces = LineClassifier::answers(line.text);
    // After "HẾT" everything that does not start a question is dropped, lettered answers included.
    // A question start goes on to be refused, so that it is not lost in silence.
    if (state_ == State::AfterEnd && !start) {
        lastWasSkipped_ = true;
        skip(Skip::End, line);
        return;
    }
    if ((state_ == State::Table || state_ == State::AfterEnd) && (start || !pieces.empty())) {
        refuse(line.number, Wording::line(line.number) + " có câu hỏi hay đáp án nằm sau " +
                                (state_ == State::Table ? "bảng đáp án" : "chữ \"HẾT\"") +
                                ", mà các câu hỏi phải đứng trước; hãy chuyển " +
                                std::string(Wording::lineWord()) + " này lên trên");
        return;
    }
    if (state_ == State::Answers) {
        // Asked only once answers were read, and before the line is tried as a question or an
        // answer. The key has to be stored before finishQuestion(), which compares it with a
        // starred answer.
        if (const auto key = LineClassifier::key(line.text)) {
            Question& question = questions_.back();
            question.key = *key;
            question.keyLine = line;
            state_ = State::Keyed;
            finishQuestion();
            return;
        }
    }
    if (start) {
        // A passage for several questions: the game shows each question alone, in a random
        // order, so the passage would reach the first of them only.
        if (const auto range = LineClassifier::questionRange(line.text);
            range && range->at == 0 && range->first == start->number) {
            refuseSharedPassage(line, *range);
            return;
        }
        // Also in the header: a passage there would be dropped with it.
        for (const TextLine& before : pending_) {
            const auto range = LineClassifier::questionRange(before.text);
            if (range && range->first == start->number) {
                refuseSharedPassage(before, *range);
                // The passage line is a reference into pending_, so it is cleared only after the
                // message was made. The break must follow at once, as clearing ends the loop's own
                // iterators.
                pending_.clear();
                break;
            }
        }
        inPassage_ = false;
        if (afterHeading_) {
            for (const TextLine& instruction : pending_) {
                skip(Skip::Instruction, instruction);
            }
        } else if (state_ == State::Header) {
            for (const TextLine& header : pending_) {
                skip(Skip::Header, header);
            }
        } else {
            refuseStrayLines("đáp án đúng của câu trước");
        }
        pending_.clear();
        // "Câu 1: Thủ đô? A. Hà Nội B. Huế C. Đà Nẵng D. Vinh": the answers on the question's
        // own line, found only as the letters A, B, C, D in order after a blank.
        // A few places where an "A" starts are tried, so that a hostile line of "A. A. A. …"
        // costs no more than reading it a few times.
        const std::string_view text = start->text;
        int tries = 4;
        // Starts at 1 because each place is judged by the character before it.
        for (std::size_t at = 1; at < text.size() && tries > 0; ++at) {
            if (text[at - 1] != ' ' && text[at - 1] != '\t') {
                continue;
            }
            const auto inline_ = LineClassifier::answers(text.substr(at));
            tries -= inline_.empty() ? 0 : 1;
            if (inline_.size() >= 4 && inline_[0].letter == 0 && inline_[3].letter == 3) {
                // For "2 + 2 = ? A. 3 B. 4 C. 5 D. 6" the answers start at offset 10, and the 10
                // characters before them, trimmed, are the question.
                startQuestion(line, start->prefix, start->number,
                              TextLines::trimmed(text.substr(0, at)));
                // "… vuông tại A. Biết AB = 3 cm … A. 5 cm B. …": an "A." inside answer A where
                // the answers could start as well. Only the teacher knows which is meant.
                if (const auto later = laterAnswerStart(text, at, inline_[0].text)) {
                    refuseQuestion(questions_.back(), line.number,
                                   "có thể đọc hai cách ở " + Wording::line(line.number) +
                                       ": đáp án A bắt đầu từ " +
                                       Utf8::quoted(text.substr(at), 24) + " hoặc từ " +
                                       Utf8::quoted(text.substr(*later), 24) +
                                       "; hãy viết mỗi đáp án trên một dòng riêng");
                }
                // The answers are added even when the line was refused for its two readings, so
                // the question stays complete and the state moves on to Answers.
                addAnswers(line, inline_);
                return;
            }
        }
        startQuestion(line, start->prefix, start->number, start->text);
        return;
    }
    if (!pieces.empty()) {
        if (state_ == State::QuestionText || state_ == State::Answers) {
            addAnswers(line, pieces);
            return;
        }
        // Answers with no numbered question before them: the text just above is the question,
        // when it is one line; otherwise where the question starts is not known.
        std::vector<TextLine> text = pending_;
        bool known = !text.empty();
        // In the header or under a heading, two or more lines may be title or question. Elsewhere
        // the question before is closed, so all waiting lines are taken together as the text of
        // the new one.
        if ((state_ == State::Header || afterHeading_) && text.size() > 1) {
            known = false;
            refuse(line.number, "không rõ câu hỏi đầu tiên bắt đầu từ " +
                                    std::string(Wording::lineWord()) +
                                    " nào: " + Wording::line(text.front().number) + " đến " +
                                    Wording::line(text.back().number) +
                                    " có thể là phần đầu đề hoặc câu hỏi viết trên nhiều dòng; "
                                    "hãy ghi \"Câu 1:\" trước câu hỏi đầu tiên");
            // The last line, nearest the answers, is kept as the text. The question is refused all
            // the same.
            text.erase(text.begin(), text.end() - 1);
        } else if (text.empty()) {
            refuse(line.number, Wording::line(line.number) +
                                    " có đáp án mà không có câu hỏi nào trước nó; hãy viết câu "
                                    "hỏi trước các đáp án");
        }
        pending_.clear();
        // The question has no number of its own, so it gets the next place: with 2 read it becomes
        // 3. The empty prefix tells name() that there is no written number to quote.
        startQuestion(text.empty() ? line : text.front(), {},
                      static_cast<int>(questions_.size()) + 1, {});
        questions_.back().text = text;
        // Set directly rather than through refuseQuestion(), because the reason was already told
        // by line above. It keeps the later checks from adding another.
        questions_.back().refused = !known;
        addAnswers(line, pieces);
        return;
    }
    // Plain text from here on: no question start, no answer and nothing to skip.
    switch (state_) {
        case State::Header:
            if (pending_.empty() && questions_.empty()) {
                // The number of questions may stand alone on a line, but it is taken only while
                // nothing waits and no question was read, and only once. Any other line waits as
                // header.
                if (const auto count = BankReader::parseCount(TextLines::trimmed(line.text));
                    count && !count_) {
                    count_ = count;
                    countLine_ = line.number;
                    return;
                }
            }
            pending_.push_back(line);
            return;
        case State::QuestionText:
            questions_.back().text.push_back(line);
            return;
        // The line is not joined to the answer, since it might as well be an unnumbered question.
        // The state stays Answers, so the answers that follow are still read.
        case State::Answers: {
            Question& question = questions_.back();
            // There is an answer to name: the state becomes Answers only in addAnswers(), which
            // step() calls with at least one piece.
            const std::string last = letterName(question.answers.back().piece.letter);
            refuseQuestion(question, line.number,
                           "có " + Wording::line(line.number) + " sau đáp án " + last +
                               " mà không bắt đầu bằng chữ cái đáp án hay \"Đáp án:\": có thể là "
                               "phần tiếp của đáp án " +
                               last + ", cũng có thể là câu hỏi sau chưa ghi số; hãy nối " +
                               std::string(Wording::lineWord()) +
                               " "
                               "này vào đáp án " +
                               last + " hoặc ghi \"Câu ...:\" trước nó");
            return;
        }
        case State::Keyed:
        case State::Between:
            // Lines of a refused passage are dropped here, as the message about the passage covers
            // them.
            if (!inPassage_) {
                pending_.push_back(line);
            }
            return;
        // Only Table gets here: the other states have returned or changed above.
        default:
            refuse(line.number, Wording::line(line.number) + " " + Utf8::quoted(line.text) +
                                    " nằm sau bảng đáp án mà không phải một hàng của bảng; hãy "
                                    "xóa " +
                                    std::string(Wording::lineWord()) +
                                    " này hoặc sửa thành dạng \"1-B 2-C\"");
            return;
    }
}

// Passes on every question, refused ones too, with the flag set. It has to run after the answer
// table was applied, or questions whose key is in the table would be refused for lacking one.
void StructuredTextReader::emit() {
    for (Question& question : questions_) {
        // With an answer table, the table already named the questions it lacks.
        const auto maybe = std::find_if(question.answers.begin(), question.answers.end(),
                                        [](const Answer& answer) { return !answer.maybe.empty(); });
        // Asked before the general message below, as it can name the answer the teacher may have
        // meant. It sets the refused flag, which keeps the general one from following.
        if (!question.key && !question.refused && table_.empty() &&
            maybe != question.answers.end()) {
            // Italics also set Latin names and titles: only the teacher knows which it is.
            const std::string letter = letterName(maybe->piece.letter);
            refuseQuestion(question, maybe->line,
                           "không ghi đáp án đúng, chỉ có đáp án " + letter + " " +
                               std::string(maybe->maybe) +
                               ", mà đó có thể là dấu đáp án đúng "
                               "cũng có thể chỉ là kiểu chữ (như tên khoa học); nếu " +
                               letter + " là đáp án đúng hãy thêm dòng \"Đáp án: " + letter +
                               "\" sau các đáp án, nếu không hãy ghi đáp án đúng");
        }
        if (!question.key && !question.refused && table_.empty()) {
            refuseQuestion(question, question.line,
                           "không có đáp án đúng; hãy thêm dòng \"Đáp án: B\" sau các đáp án, "
                           "đánh dấu * trước đáp án đúng, hoặc thêm bảng đáp án sau các câu hỏi");
        }
        // Counts keys by the kind of mark that gave them, for sayKeysFromMarks(). Typed stars and
        // key lines have no source and are not counted.
        if (question.key && !question.keyFrom.empty()) {
            ++keysFromMarks_[question.keyFrom];
        }
        RawQuestion raw;
        for (const TextLine& piece : question.text) {
            raw.question.push_back({TextLines::trimmed(piece.text), piece.number});
        }
        // A question without words still gets one empty piece, which carries its line number for
        // later messages.
        if (raw.question.empty()) {
            raw.question.push_back({"", question.line});
        }
        // Exactly four places are filled: a fifth answer is left out, and a missing one becomes an
        // empty text on the question's line. finishQuestion() has refused both kinds already.
        for (std::size_t k = 0; k < 4; ++k) {
            raw.answers[k] = k < question.answers.size() ? TextLine{question.answers[k].piece.text,
                                                                    question.answers[k].line}
                                                         : TextLine{"", question.line};
        }
        // A question with no key is refused here even without a message, which covers those an
        // answer table did not fill. The 'a' below is therefore never passed on as the key of an
        // accepted question.
        raw.refused = question.refused || !question.key;
        raw.bare = true;
        raw.keyLetter = question.key.value_or('a');
        raw.key = question.keyLine.text.empty() ? TextLine{"", question.line} : question.keyLine;
        raw.numberPrefix = question.prefix;
        raw.answerAsWritten = question.answers.empty() ? "" : question.answers[0].written;
        out_.add(raw);
    }
}

// Tells the teacher how many keys came from which mark, so they can check them. A source that does
// not begin with "dấu" gets "chữ " before it: 3 keys from "in đậm" read "3 câu từ chữ in đậm".
void StructuredTextReader::sayKeysFromMarks() {
    std::vector<std::string> sources;
    int total = 0;
    for (const auto& [how, count] : keysFromMarks_) {
        sources.push_back(std::to_string(count) + " câu từ " +
                          (how.starts_with("dấu") ? "" : "chữ ") + std::string(how));
        total += count;
    }
    if (total > 0) {
        out_.change("đã lấy đáp án đúng của " + Wording::listed(sources));
    }
}

// Splits what was left out in two: the parts themselves, reported as an omission at the line of
// the first one, and their answers found after the questions, reported as a change.
void StructuredTextReader::sayLeftOutParts() {
    std::vector<std::string> parts;
    std::vector<std::string> keys;
    for (const Part& part : parts_) {
        const std::string where = part.first == part.last ? Wording::line(part.first)
                                                          : Wording::line(part.first) + " đến " +
                                                                Wording::line(part.last);
        if (part.keys) {
            keys.push_back(where + " (" + Utf8::quoted(TextLines::trimmed(part.heading), 24) + ")");
            continue;
        }
        const char* kind = part.kind == LineClassifier::PartKind::Essay         ? "tự luận"
                           : part.kind == LineClassifier::PartKind::TrueFalse   ? "đúng/sai"
                           : part.kind == LineClassifier::PartKind::ShortAnswer ? "trả lời ngắn"
                                                                                : "không rõ loại";
        // The bracket opened here is closed once the lines are added. An essay part labelled "II"
        // with 3 questions gives "phần II (tự luận, 3 câu, " and then its lines; without a label
        // the kind stands in front of the bracket.
        std::string name = part.label.empty()
                               ? std::string("phần ") + kind + " ("
                               : "phần " + std::string(part.label) + " (" + kind + ", ";
        if (part.questions > 0) {
            name += std::to_string(part.questions) + " câu, ";
        }
        parts.push_back(name + where + ")");
    }
    if (!parts.empty()) {
        out_.omit(parts_.front().first,
                  "đã bỏ " + Wording::listed(parts) +
                      ": trò chơi chỉ chơi câu bốn đáp án, nên các phần này không có "
                      "trong ngân hàng câu hỏi");
    }
    if (!keys.empty()) {
        out_.change("đã bỏ đáp án của phần đã bỏ ở " + Wording::listed(keys));
    }
}

// Goes through the lines, then settles what only the end of the file can settle. The last question
// is closed before the table is applied, so that its key and its refusal are already known to the
// table.
void StructuredTextReader::run() {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        step(i);
    }
    finishQuestion();
    // Lines still waiting at the end: with no question read they are header and are skipped; after
    // the last question they belong to nothing and are refused.
    if (!pending_.empty()) {
        if (state_ == State::Header) {
            for (const TextLine& header : pending_) {
                skip(Skip::Header, header);
            }
        } else {
            refuse(pending_.front().number,
                   Wording::line(pending_.front().number) +
                       " không thuộc câu hỏi nào: nó đứng sau câu cuối cùng mà không phải câu "
                       "hỏi, đáp án, bảng đáp án hay tiêu đề; hãy xóa " +
                       std::string(Wording::lineWord()) + " này");
        }
    }
    // The targets point at the key and the flag inside questions_, so no question may be added or
    // moved until apply() is done. They carry the teacher's own numbers, not the places in the
    // file.
    std::vector<AnswerTable::Question> targets;
    for (Question& question : questions_) {
        targets.push_back({question.number, question.line, &question.key, &question.refused});
    }
    table_.apply(targets, out_);
    emit();
    sayKeysFromMarks();
    std::vector<std::string> explanations;
    std::string explanationStart;
    for (const Skipped& skipped : skipped_) {
        const std::string where =
            skipped.first == skipped.last
                ? Wording::line(skipped.first)
                : Wording::line(skipped.first) + " đến " + Wording::line(skipped.last);
        const std::string first = Utf8::quoted(TextLines::trimmed(skipped.text), 40);
        // Each run gives its own change, except the explanations, which are gathered first. Of
        // those, only the first one's opening words are kept, as an example.
        switch (skipped.reason) {
            case Skip::Header:
                out_.change("đã bỏ " + where + " (" + first +
                            "…): phần đầu đề trước câu hỏi đầu tiên");
                break;
            case Skip::Heading:
                out_.change("đã bỏ " + where + " (" + first + "): tiêu đề phần");
                break;
            case Skip::Instruction:
                out_.change("đã bỏ " + where + " (" + first + "…): lời dặn dưới tiêu đề phần");
                break;
            case Skip::TableTitle:
                out_.change("đã bỏ " + where + " (" + first + "): tiêu đề bảng đáp án");
                break;
            case Skip::End:
                out_.change("đã bỏ " + where + " (" + first + "): chữ \"HẾT\" và phần sau nó");
                break;
            case Skip::Explanation:
                explanations.push_back(where);
                explanationStart = explanationStart.empty() ? first : explanationStart;
                break;
        }
    }
    // Every explanation part in one change, each with its lines: one after each question is
    // as common as one after them all.
    if (explanations.size() == 1) {
        out_.change("đã bỏ " + explanations.front() + " (" + explanationStart + "): phần lời giải");
    } else if (!explanations.empty()) {
        const std::size_t count = explanations.size();
        // Up to six are listed in full. With 9, the first 5 are kept and the last entry reads "4
        // phần khác"; the count has to be taken before the list is cut.
        if (count > 6) {
            explanations.resize(5);
            explanations.push_back(std::to_string(count - 5) + " phần khác");
        }
        out_.change("đã bỏ " + std::to_string(count) + " phần lời giải (như " + explanationStart +
                    "): " + Wording::listed(explanations));
    }
    if (!table_.empty()) {
        out_.change("đã lấy đáp án đúng từ bảng đáp án ở " + Wording::line(table_.firstLine()));
    }
    sayLeftOutParts();
    if (questions_.empty() && !parts_.empty()) {
        // Every part was left out: no bank to make, and the teacher must know why.
        refuse(parts_.front().first,
               "không có câu hỏi bốn đáp án nào: mọi phần của tệp là tự luận, đúng/sai hay trả "
               "lời ngắn, mà trò chơi chỉ chơi câu bốn đáp án A, B, C, D");
        return;
    }
    // The number written at the top of the file goes along with its line, after emit() has added
    // all the questions.
    BodecauhoiParser::reportCount(out_, count_, countLine_, false);
}

}  // namespace tracnghiem
