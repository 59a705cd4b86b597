/*
 * Turns plain text lines into questions in one pass over the file. Lines gather in two buffers,
 * one for the question text and one for its answers, until a line starting with "ANSWER" closes
 * the question and hands it to the ImportCollector. The collector's count also numbers the
 * questions in messages, so one with wrong answers is still added, marked refused. Recognition is
 * a separate, stricter look at the same lines and leaves no state behind.
 */
#include "authoring/text/AikenFormat.h"

#include "authoring/bank/KeyForm.h"
#include "authoring/bank/Numbering.h"
#include "authoring/bank/Wording.h"

namespace tracnghiem {

namespace {

// Case matters and no colon is needed, so "ANSWER B" closes a question here although recognise()
// would not count it.
bool isAnswerLine(std::string_view text) {
    return TextLines::trimmed(text).starts_with("ANSWER");
}

// "A. text" or "A) text", any letter: an Aiken question may have more answers than the game.
bool isOption(std::string_view text) {
    // A bare "B." passes, so an empty answer still takes its place in the list. "U.S. law" does
    // not, because its third character is neither a space nor a tab.
    text = TextLines::trimmed(text);
    return text.size() >= 2 && text[0] >= 'A' && text[0] <= 'Z' &&
           (text[1] == '.' || text[1] == ')') &&
           (text.size() == 2 || text[2] == ' ' || text[2] == '\t');
}

}  // namespace

std::string AikenFormat::fileIs() const {
    return "theo định dạng Aiken (câu hỏi, các đáp án \"A.\" đến \"D.\", dòng \"ANSWER: B\")";
}

void AikenFormat::read(const BankSource& source, ImportCollector& out) const {
    parse(*source.lines, out);
    out.change("đã đọc " + std::to_string(out.count()) + " câu hỏi từ tệp định dạng Aiken");
}

BankFormat::Sureness AikenFormat::recognise(const BankSource& source) const {
    const LineList& lines = *source.lines;
    for (const TextLine& line : lines) {
        const std::string_view text = TextLines::trimmed(line.text);
        if (text.starts_with("ANSWER:") || text.starts_with("ANSWER :")) {
            return Sureness::Likely;
        }
    }
    return Sureness::No;
}

void AikenFormat::parse(const LineList& lines, ImportCollector& out) {
    std::vector<TextLine> question;
    std::vector<TextLine> answers;
    // Runs after each answer line, whatever its outcome, so that nothing from one question leaks
    // into the next.
    const auto reset = [&] {
        question.clear();
        answers.clear();
    };
    for (const TextLine& line : lines) {
        if (TextLines::isBlank(line.text)) {
            continue;
        }
        if (isAnswerLine(line.text)) {
            const std::string name = Wording::question(out.count() + 1);
            if (question.empty()) {
                out.blocker(line.number, "dòng " + std::to_string(line.number) +
                                             " ghi đáp án đúng mà không có câu hỏi nào trước nó; "
                                             "hãy viết câu hỏi và bốn đáp án A, B, C, D");
                reset();
                continue;
            }
            // Needs exactly four answers whose letters follow their places: A, B, D, C fails at i
            // = 2, where 'c' is expected and 'd' is found.
            bool inOrder = answers.size() == 4;
            for (std::size_t i = 0; inOrder && i < answers.size(); ++i) {
                const auto letter = Numbering::answerLetter(answers[i].text);
                inOrder = letter && letter->letter == static_cast<char>('a' + i);
            }
            if (!inOrder) {
                out.blocker(question.front().number,
                            name + " (dòng " + std::to_string(question.front().number) + ") có " +
                                std::to_string(answers.size()) +
                                " đáp án, mà trò chơi cần đúng bốn đáp án A, B, C, D theo thứ tự; "
                                "hãy sửa các đáp án");
                // Kept, so that the questions after it keep their numbers.
                RawQuestion raw;
                raw.question = question;
                raw.key = line;
                raw.refused = true;
                // Places without an answer get an empty text at the question's first line, so they
                // still point into the file; answers beyond the last place are left out.
                for (std::size_t i = 0; i < raw.answers.size(); ++i) {
                    raw.answers[i] =
                        i < answers.size() ? answers[i] : TextLine{"", question.front().number};
                }
                out.add(raw);
                reset();
                continue;
            }
            RawQuestion raw;
            raw.question = question;
            for (std::size_t i = 0; i < 4; ++i) {
                raw.answers[i] = answers[i];
            }
            raw.key = line;
            out.add(raw);
            reset();
            continue;
        }
        // An option-like line opening a question is question text, since no question stands before
        // it. A fifth answer "E. text" joins the list, and the count of 5 then refuses the
        // question at its ANSWER line.
        if ((isOption(line.text) || Numbering::answerLetter(line.text)) && !question.empty()) {
            answers.push_back(line);
        } else if (answers.empty()) {
            question.push_back(line);
        } else {
            out.blocker(line.number, "dòng " + std::to_string(line.number) +
                                         " đứng sau các đáp án mà không phải đáp án hay dòng "
                                         "\"ANSWER:\"; hãy xóa dòng này hoặc thêm chữ cái A-D");
        }
    }
    // Answers are stored only after a question line, so testing the question alone finds any
    // unfinished rest. It is reported but not added.
    if (!question.empty()) {
        out.blocker(question.front().number,
                    Wording::question(out.count() + 1) + " (dòng " +
                        std::to_string(question.front().number) +
                        ") không có dòng \"ANSWER:\" ghi đáp án đúng; hãy thêm dòng như "
                        "\"ANSWER: B\"");
    }
}

}  // namespace tracnghiem
