/*
 * Turns raw questions into clean fields and gathers what to tell the teacher. Each question is
 * stripped of its numbering, its key is reduced to one letter, and the result is checked once more
 * before it is stored together with its line numbers. Mistakes that recur are held back in a map,
 * while blockers go straight into the findings. finish() has to come last: it turns the map into
 * warnings and counted changes, sorts the findings and decides whether the bank is complete. The
 * result is held by reference, so it must outlive the collector.
 */
#include "authoring/bank/ImportCollector.h"

#include <algorithm>
#include <iterator>

#include "authoring/bank/KeyForm.h"
#include "authoring/bank/Numbering.h"
#include "authoring/bank/QuestionChecks.h"
#include "authoring/bank/Wording.h"
#include "authoring/bytes/Utf8.h"

namespace tracnghiem {

namespace {

// The change a clean bank makes for each cause, with how many places it touched.
std::string changeFor(ImportCollector::Cause cause, int count) {
    const std::string n = std::to_string(count);
    switch (cause) {
        case ImportCollector::Cause::BlankLine:
            return "đã bỏ " + n + " dòng trống thừa";
        case ImportCollector::Cause::SplitQuestion:
            return "đã nối " + n + " câu hỏi viết trên nhiều dòng thành một dòng";
        case ImportCollector::Cause::QuestionNumber:
            return "đã bỏ số thứ tự ở đầu " + n + " câu hỏi";
        case ImportCollector::Cause::LevelTag:
            return "đã bỏ nhãn mức độ (như [NB], (TH)) ở đầu " + n + " câu hỏi";
        case ImportCollector::Cause::AnswerLetter:
            return "đã bỏ chữ cái A, B, C, D ở đầu đáp án của " + n + " câu hỏi";
        case ImportCollector::Cause::KeyCapital:
            return "đã sửa " + n + " đáp án đúng viết hoa thành chữ thường";
        case ImportCollector::Cause::KeyBlanks:
            return "đã bỏ khoảng trắng quanh " + n + " đáp án đúng";
        case ImportCollector::Cause::KeyDecorated:
            return "đã rút gọn " + n + " đáp án đúng (như \"Đáp án: B\") thành một chữ cái thường";
        case ImportCollector::Cause::TrailingText:
            return "đã bỏ " + n + " dòng thừa ở cuối tệp";
        case ImportCollector::Cause::Tcvn3Capital:
            return {};  // nothing was changed: only the teacher knows
    }
    return {};
}

// "dòng 15 cũng vậy", "câu 2, câu 3 và câu 4 cũng vậy", "câu 2, câu 3, câu 4 và 57 câu khác
// cũng vậy".
std::string laterPlaces(const std::vector<std::string>& places) {
    // Up to four places are named in full, so the remainder is never a lone one. With five, "câu
    // 2" to "câu 6", three are named and the rest become "2 câu khác".
    constexpr std::size_t kNamed = 3;
    if (places.size() <= kNamed + 1) {
        return Wording::listed(places) + " cũng vậy";
    }
    std::vector<std::string> named(places.begin(), places.begin() + kNamed);
    // The unit is the first word of the first place, "câu" from "câu 4", so the places given for
    // one cause should share it. The list must not be empty here; finish() checks that.
    const std::string unit = places.front().substr(0, places.front().find(' '));
    named.push_back(std::to_string(places.size() - kNamed) + " " + unit + " khác");
    return Wording::listed(named) + " cũng vậy";
}

// noteKey() lets only keys that can be repaired through, so the default case is reached by
// Decorated alone.
ImportCollector::Cause causeOf(KeyForm::Problem problem) {
    switch (problem) {
        case KeyForm::Problem::Capital:
            return ImportCollector::Cause::KeyCapital;
        case KeyForm::Problem::Blanks:
            return ImportCollector::Cause::KeyBlanks;
        default:
            return ImportCollector::Cause::KeyDecorated;
    }
}

}  // namespace

ImportCollector::ImportCollector(ImportResult& result, bool lettersAreSyntax)
    : result_(result), lettersAreSyntax_(lettersAreSyntax) {
}

// Carries over nothing but the link to the shared text: findings, changes and lines start empty,
// and `complete` starts false until a finish() sets it.
ImportResult ImportCollector::emptyResult() const {
    ImportResult result;
    result.questions = result_.questions.sharingSource();
    return result;
}

void ImportCollector::note(Cause cause, std::uint64_t line, const std::string& message,
                           const std::string& place, int weight, const std::string& detail) {
    // For these formats a split question, answer letters and a key in another form are neither
    // reported nor counted as changes. The cleaning itself does not depend on this test.
    if (lettersAreSyntax_ && cause != Cause::BlankLine && cause != Cause::TrailingText &&
        cause != Cause::QuestionNumber && cause != Cause::LevelTag &&
        cause != Cause::Tcvn3Capital) {
        return;
    }
    // The detail is part of the key, so "b " and "<TAB>c" give two findings, although finish()
    // adds their weights into one change.
    Occurrences& occurrences = causes_[{cause, detail}];
    // An empty message marks an entry just created by the lookup. Callers must therefore pass a
    // message that is not empty, or the next place would be taken for the first again.
    if (occurrences.message.empty()) {
        occurrences.line = line;
        occurrences.message = message;
    } else {
        occurrences.laterPlaces.push_back(place);
    }
    occurrences.weight += weight;
}

// Reported at once and never grouped, unlike note(). The flag is not cleared again, so one blocker
// is enough for finish() to leave `complete` false.
void ImportCollector::blocker(std::uint64_t line, std::string message) {
    blocked_ = true;
    result_.findings.push_back({line, Diagnostic::Level::Error, std::move(message)});
}

void ImportCollector::add(const RawQuestion& raw) {
    const int number = count() + 1;
    const std::string name = Wording::question(number);
    Cleaned question;
    std::array<std::uint64_t, 6> lines{};
    // A question without any text line still needs a place to point at, so it borrows the line of
    // its key.
    lines[0] = raw.question.empty() ? raw.key.number : raw.question.front().number;
    for (std::size_t i = 0; i < raw.answers.size(); ++i) {
        lines[i + 1] = raw.answers[i].number;
    }
    lines[5] = raw.key.number;
    // Questions and lines grow together, so the same index fits both. The fields may be views of
    // `question.storage` or `question.key`, so this has to run while `question` is alive.
    const auto keep = [&] {
        result_.questions.add(question.fields);
        result_.lines.push_back(lines);
    };
    if (raw.refused) {
        // Every field at the line the refusal names, so that nothing else is said about it.
        lines.fill(lines[0]);
        question.fields[0] = joined(raw.question, question.storage);
        for (std::size_t i = 0; i < raw.answers.size(); ++i) {
            question.fields[i + 1] = raw.answers[i].text;
        }
        question.fields[5] = raw.key.text;
        // Stored as written, without cleaning or leftover checks. This path does not set
        // `blocked_`, so the reader that refused the question has to report it through blocker()
        // for the bank to count as incomplete.
        keep();
        return;
    }
    if (raw.bare) {
        addBare(raw, name, question);
    } else {
        addAsWritten(raw, number, name, question);
    }
    // Must run before keep(): it takes count() + 1 as this question's number, which would be one
    // too high once the question is stored.
    refuseLeftovers(question.fields, lines, name);
    keep();
}

std::string_view ImportCollector::joined(const std::vector<TextLine>& pieces,
                                         std::string& storage) {
    // A single piece is returned untouched, with any blanks around it. Several pieces are trimmed
    // and the blank ones dropped, so "Thu do ", "" and " nao?" give "Thu do nao?". The view then
    // points into `storage`, which must outlive it.
    if (pieces.size() == 1) {
        return pieces[0].text;
    }
    storage.clear();
    for (const TextLine& piece : pieces) {
        const std::string_view trimmed = TextLines::trimmed(piece.text);
        if (!trimmed.empty()) {
            storage.append(storage.empty() ? "" : " ").append(trimmed);
        }
    }
    return storage;
}

void ImportCollector::noteSplit(const RawQuestion& raw, const std::string& name) {
    if (raw.question.size() < 2) {
        return;
    }
    const std::uint64_t first = raw.question.front().number;
    const std::uint64_t last = raw.question.back().number;
    // The game expects one line for the question, so three lines, 12 to 14, push everything after
    // them down by 3 - 1 = 2.
    note(Cause::SplitQuestion, first,
         name + " viết trên " + std::to_string(raw.question.size()) + " dòng (dòng " +
             std::to_string(first) + " đến dòng " + std::to_string(last) +
             ") mà trò chơi đọc mỗi dòng là một mục; từ đây các câu sau bị lệch " +
             std::to_string(raw.question.size() - 1) + " dòng; hãy viết câu hỏi trên một dòng",
         name);
}

void ImportCollector::noteNumber(std::string_view prefix, std::uint64_t line,
                                 const std::string& name) {
    note(Cause::QuestionNumber, line,
         name + " có số thứ tự " + Utf8::quoted(prefix) +
             " ở đầu mà trò chơi hiện nguyên văn, dù câu hỏi được rút ngẫu nhiên; hãy bỏ số thứ tự",
         name);
    // One prefix can raise two causes, because the number and the level tag are counted as
    // separate changes.
    if (Numbering::hasLevelTag(prefix)) {
        note(Cause::LevelTag, line,
             name + " có nhãn mức độ trong " + Utf8::quoted(prefix) +
                 " mà trò chơi hiện nguyên văn; hãy bỏ nhãn",
             name);
    }
}

void ImportCollector::noteLetters(std::string_view firstAnswer, std::uint64_t line,
                                  const std::string& name) {
    // Noted once for the question and not once for each answer, since the change counts questions.
    note(Cause::AnswerLetter, line,
         name + ", các đáp án có chữ cái ở đầu (" + Utf8::quoted(firstAnswer, 12) +
             ") mà trò chơi hiện nguyên văn trong ô đáp án; hãy bỏ chữ cái",
         name);
}

void ImportCollector::noteKey(const TextLine& key, const std::string& name) {
    const KeyForm::Problem problem = KeyForm::problem(key.text);
    // Keys that are empty or unreadable are left out because addAsWritten() makes them blockers.
    // The reasons serve as the detail, so "B" and "C", wrong in the same way, share one finding.
    if (problem != KeyForm::Problem::None && problem != KeyForm::Problem::Empty &&
        problem != KeyForm::Problem::Unreadable) {
        note(causeOf(problem), key.number, name + ", " + KeyForm::describe(key.text), name, 1,
             KeyForm::reasons(key.text));
    }
}

void ImportCollector::addBare(const RawQuestion& raw, const std::string& name, Cleaned& question) {
    question.fields[0] = joined(raw.question, question.storage);
    // The reader has already cut the prefix off, so it is only reported here. A prefix must come
    // with at least one question line, as front() is read for its number.
    if (!raw.numberPrefix.empty()) {
        noteNumber(raw.numberPrefix, raw.question.front().number, name);
    }
    noteSplit(raw, name);
    if (!raw.answerAsWritten.empty()) {
        noteLetters(raw.answerAsWritten, raw.answers[0].number, name);
    }
    for (std::size_t i = 0; i < raw.answers.size(); ++i) {
        question.fields[i + 1] = raw.answers[i].text;
    }
    question.key = raw.keyLetter;
    // A view of the caller's Cleaned object, so that object must stay where it is until the fields
    // are stored. The same holds for the rewritten key in addAsWritten().
    question.fields[5] = std::string_view(&question.key, 1);
    if (!raw.key.text.empty()) {
        noteKey(raw.key, name);
    }
}

void ImportCollector::addAsWritten(const RawQuestion& raw, int number, const std::string& name,
                                   Cleaned& question) {
    // The question: its number removed, its lines joined with one space.
    std::vector<TextLine> pieces = raw.question;
    // A placeholder at the key's line keeps pieces[0] valid below when the question has no text.
    if (pieces.empty()) {
        pieces.push_back({"", raw.key.number});
    }
    if (const auto bare = Numbering::withoutQuestionNumber(pieces[0].text, number)) {
        noteNumber(
            TextLines::trimmed(pieces[0].text.substr(0, pieces[0].text.size() - bare->size())),
            pieces[0].number, name);
        pieces[0].text = *bare;
    }
    question.fields[0] = joined(pieces, question.storage);
    noteSplit(raw, name);

    // The answers: letters removed when all four carry theirs in order.
    bool lettered = true;
    std::array<std::string_view, 4> answers{};
    for (std::size_t i = 0; i < answers.size(); ++i) {
        const auto letter = Numbering::answerLetter(raw.answers[i].text);
        // Each letter must match its position, so answers marked A, B, D, C keep their letters:
        // stripping them could hide a wrong order.
        lettered = lettered && letter && letter->letter == static_cast<char>('a' + i);
        answers[i] = letter ? letter->text : raw.answers[i].text;
    }
    if (lettered) {
        noteLetters(raw.answers[0].text, raw.answers[0].number, name);
    }
    for (std::size_t i = 0; i < answers.size(); ++i) {
        // All four or none. If the first three answers carry A, B and C and the fourth has no
        // letter, nothing is removed, and refuseLeftovers() then raises a blocker for each of the
        // three.
        question.fields[i + 1] = lettered ? answers[i] : raw.answers[i].text;
    }

    // The key.
    const KeyForm::Problem problem = KeyForm::problem(raw.key.text);
    if (problem == KeyForm::Problem::Empty || problem == KeyForm::Problem::Unreadable) {
        // The key is kept as written, so the question still holds its place in the numbering even
        // though the bank is blocked.
        question.fields[5] = raw.key.text;
        blocker(raw.key.number, name + ", " + KeyForm::describe(raw.key.text));
    } else if (problem == KeyForm::Problem::None) {
        question.fields[5] = raw.key.text;
    } else {
        // read() has a value here, because problem() gives Capital, Blanks or Decorated only after
        // read() succeeded. "Đáp án: B" loses its label and colon and becomes 'b'.
        question.key = *KeyForm::read(raw.key.text);
        question.fields[5] = std::string_view(&question.key, 1);
        noteKey(raw.key, name);
    }
}

void ImportCollector::refuseLeftovers(const QuestionList::Fields& question,
                                      const std::array<std::uint64_t, 6>& lines,
                                      const std::string& name) {
    // A line break or a Ctrl-Z inside a field would shift or end the bank for the game.
    for (std::size_t field = 0; field < kCauhoiFields.size(); ++field) {
        const std::string_view text = question[field];
        const auto stop = std::find_if(
            text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n' || c == '\x1a'; });
        // Only the first such character in a field is looked at, so a field gives at most one of
        // these blockers.
        if (stop == text.end()) {
            continue;
        }
        const auto at = static_cast<std::size_t>(stop - text.begin());
        const std::string what = QuestionChecks::fieldName(static_cast<int>(field));
        blocker(lines[field],
                name + ", " + what +
                    (text[at] == '\x1a'
                         ? " có ký tự Ctrl-Z, mà trò chơi coi ký tự này là hết tệp và bỏ mọi câu "
                           "sau nó; hãy xóa ký tự này"
                         : " có xuống dòng bên trong, mà trò chơi đọc mỗi dòng là một mục; hãy "
                           "viết " +
                               what + " trên một dòng"));
    }
    // What a second reading would take off again: one pass must give the final bank.
    if (const auto again = Numbering::withoutQuestionNumber(question[0], count() + 1)) {
        // The question is not stored yet, so count() + 1 is still its own number, the same one the
        // cleaning used.
        blocker(lines[0], name + " còn số thứ tự " +
                              Utf8::quoted(TextLines::trimmed(
                                  question[0].substr(0, question[0].size() - again->size()))) +
                              " sau khi đã bỏ số thứ tự ở đầu; hãy xóa số thừa");
    }
    for (std::size_t i = 0; i < 4; ++i) {
        const std::string_view text = question[i + 1];
        const auto letter = Numbering::answerLetter(text);
        // Each answer is judged alone here, while the cleaning needs all four letters: a single
        // answer that starts with its own letter is enough to block.
        if (letter && letter->letter == static_cast<char>('a' + i)) {
            blocker(lines[i + 1], name + ", " + QuestionChecks::fieldName(static_cast<int>(i + 1)) +
                                      " còn chữ cái " + Utf8::quoted(text, 12) +
                                      " ở đầu sau khi đã bỏ chữ cái của đáp án; hãy xóa chữ thừa");
        }
    }
}

void ImportCollector::absorb(ImportResult&& finished) {
    // Questions and lines are replaced, not appended, so those added here before are lost, while
    // findings and changes are kept and extended. The other result must already have been through
    // its own finish(): its grouped causes are not passed on, and `complete` is false by default,
    // which would block this one.
    result_.questions = std::move(finished.questions);
    result_.lines = std::move(finished.lines);
    std::move(finished.findings.begin(), finished.findings.end(),
              std::back_inserter(result_.findings));
    std::move(finished.changes.begin(), finished.changes.end(),
              std::back_inserter(result_.changes));
    blocked_ = blocked_ || !finished.complete;
}

// Meant to be called once: the causes are not cleared, so a second call would report them all
// again.
void ImportCollector::finish() {
    std::map<Cause, int> changed;
    for (const auto& [kind, occurrences] : causes_) {
        std::string message = occurrences.message;
        if (!occurrences.laterPlaces.empty()) {
            message += "; " + laterPlaces(occurrences.laterPlaces);
        }
        result_.findings.push_back({occurrences.line, Diagnostic::Level::Warning, message});
        // Sums over the details of one cause: two keys like "b " and one like "<TAB>c" make two
        // findings but one change with the count 3.
        changed[kind.first] += occurrences.weight;
    }
    for (const auto& [cause, count] : changed) {
        // An empty text means the cause changed nothing in the bank, as with Tcvn3Capital, and
        // gives no entry.
        if (std::string change = changeFor(cause, count); !change.empty()) {
            result_.changes.push_back(std::move(change));
        }
    }
    // Stable, so findings on the same line keep their order: those added directly come before the
    // grouped causes appended above.
    std::stable_sort(result_.findings.begin(), result_.findings.end(),
                     [](const Diagnostic& a, const Diagnostic& b) { return a.line < b.line; });
    result_.complete = !blocked_;
}

}  // namespace tracnghiem
