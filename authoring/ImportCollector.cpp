#include "authoring/ImportCollector.h"

#include <algorithm>

#include "authoring/KeyForm.h"
#include "authoring/Numbering.h"
#include "authoring/Utf8.h"
#include "authoring/Wording.h"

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
    constexpr std::size_t kNamed = 3;
    if (places.size() <= kNamed + 1) {
        return Wording::listed(places) + " cũng vậy";
    }
    std::vector<std::string> named(places.begin(), places.begin() + kNamed);
    const std::string unit = places.front().substr(0, places.front().find(' '));
    named.push_back(std::to_string(places.size() - kNamed) + " " + unit + " khác");
    return Wording::listed(named) + " cũng vậy";
}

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

void ImportCollector::note(Cause cause, std::uint64_t line, const std::string& message,
                           const std::string& place, int weight, const std::string& detail) {
    if (lettersAreSyntax_ && cause != Cause::BlankLine && cause != Cause::TrailingText &&
        cause != Cause::QuestionNumber && cause != Cause::Tcvn3Capital) {
        return;
    }
    Occurrences& occurrences = causes_[{cause, detail}];
    if (occurrences.message.empty()) {
        occurrences.line = line;
        occurrences.message = message;
    } else {
        occurrences.laterPlaces.push_back(place);
    }
    occurrences.weight += weight;
}

void ImportCollector::blocker(std::uint64_t line, std::string message) {
    blocked_ = true;
    result_.findings.push_back({line, Diagnostic::Level::Error, std::move(message)});
}

void ImportCollector::add(const RawQuestion& raw) {
    const int number = count() + 1;
    const std::string name = Wording::question(number);
    cauhoi question;
    std::array<std::uint64_t, 6> lines{};
    lines[0] = raw.question.front().number;

    // The question: its number removed, its lines joined with one space.
    std::vector<std::string_view> pieces;
    for (std::size_t i = 0; i < raw.question.size(); ++i) {
        std::string_view text = raw.question[i].text;
        if (i == 0) {
            if (const auto bare = Numbering::withoutQuestionNumber(text, number)) {
                const std::string_view prefix =
                    TextLines::trimmed(text.substr(0, text.size() - bare->size()));
                note(Cause::QuestionNumber, lines[0],
                     name + " có số thứ tự " + Utf8::quoted(prefix) +
                         " ở đầu mà trò chơi hiện nguyên văn, dù câu hỏi được rút ngẫu nhiên; hãy "
                         "bỏ số thứ tự",
                     name);
                text = *bare;
            }
        }
        if (raw.question.size() > 1) {
            text = TextLines::trimmed(text);
        }
        if (!text.empty() || raw.question.size() == 1) {
            pieces.push_back(text);
        }
    }
    for (const std::string_view piece : pieces) {
        question.nd += (question.nd.empty() ? "" : " ") + std::string(piece);
    }
    if (raw.question.size() > 1) {
        const std::uint64_t first = raw.question.front().number;
        const std::uint64_t last = raw.question.back().number;
        note(Cause::SplitQuestion, first,
             name + " viết trên " + std::to_string(raw.question.size()) + " dòng (dòng " +
                 std::to_string(first) + " đến dòng " + std::to_string(last) +
                 ") mà trò chơi đọc mỗi dòng là một mục; từ đây các câu sau bị lệch " +
                 std::to_string(raw.question.size() - 1) + " dòng; hãy viết câu hỏi trên một dòng",
             name);
    }

    // The answers: letters removed when all four carry theirs in order.
    bool lettered = true;
    std::array<std::string_view, 4> answers{};
    for (std::size_t i = 0; i < answers.size(); ++i) {
        const auto letter = Numbering::answerLetter(raw.answers[i].text);
        lettered = lettered && letter && letter->letter == static_cast<char>('a' + i);
        answers[i] = letter ? letter->text : raw.answers[i].text;
    }
    if (lettered) {
        note(Cause::AnswerLetter, raw.answers[0].number,
             name + ", các đáp án có chữ cái ở đầu (" + Utf8::quoted(raw.answers[0].text, 12) +
                 ") mà trò chơi hiện nguyên văn trong ô đáp án; hãy bỏ chữ cái",
             name);
    }
    for (std::size_t i = 0; i < answers.size(); ++i) {
        question.*kCauhoiFields[i + 1] = std::string(lettered ? answers[i] : raw.answers[i].text);
        lines[i + 1] = raw.answers[i].number;
    }

    // The key.
    lines[5] = raw.key.number;
    const KeyForm::Problem problem = KeyForm::problem(raw.key.text);
    if (problem == KeyForm::Problem::None) {
        question.da = std::string(raw.key.text);
    } else if (problem == KeyForm::Problem::Empty || problem == KeyForm::Problem::Unreadable) {
        question.da = std::string(raw.key.text);
        blocker(raw.key.number, name + ", " + KeyForm::describe(raw.key.text));
    } else {
        question.da = std::string(1, *KeyForm::read(raw.key.text));
        note(causeOf(problem), raw.key.number, name + ", " + KeyForm::describe(raw.key.text), name,
             1, KeyForm::reasons(raw.key.text));
    }
    result_.questions.push_back(std::move(question));
    result_.lines.push_back(lines);
}

void ImportCollector::finish() {
    std::map<Cause, int> changed;
    for (const auto& [kind, occurrences] : causes_) {
        std::string message = occurrences.message;
        if (!occurrences.laterPlaces.empty()) {
            message += "; " + laterPlaces(occurrences.laterPlaces);
        }
        result_.findings.push_back({occurrences.line, Diagnostic::Level::Warning, message});
        changed[kind.first] += occurrences.weight;
    }
    for (const auto& [cause, count] : changed) {
        if (std::string change = changeFor(cause, count); !change.empty()) {
            result_.changes.push_back(std::move(change));
        }
    }
    std::stable_sort(result_.findings.begin(), result_.findings.end(),
                     [](const Diagnostic& a, const Diagnostic& b) { return a.line < b.line; });
    result_.complete = !blocked_;
}

}  // namespace tracnghiem
