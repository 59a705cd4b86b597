#include "authoring/bank/QuestionChecks.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string_view>
#include <utility>

#include "authoring/bank/KeyForm.h"
#include "authoring/bank/Wording.h"
#include "authoring/bytes/TextLines.h"
#include "authoring/bytes/Utf8.h"
#include "core/QuestionBank.h"

namespace tracnghiem {

namespace {

constexpr std::array<const char*, 6> kFieldNames = {"nội dung câu hỏi", "đáp án A", "đáp án B",
                                                    "đáp án C",         "đáp án D", "đáp án đúng"};

// The first control character other than a tab, or npos: C0 controls, DEL, and the C1
// controls U+0080 to U+009F (C2 80 to C2 9F in UTF-8). Tabs show as a wide space.
std::size_t firstControl(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if ((byte < 0x20 && byte != '\t') || byte == 0x7F ||
            (byte == 0xC2 && next >= 0x80 && next <= 0x9F)) {
            return i;
        }
    }
    return std::string_view::npos;
}

// How many other places of a repeated question are named; the rest are counted.
constexpr std::size_t kRepeatsNamed = 5;

// A question text and where it is asked.
struct Repeat {
    int first = 0;                   // the question that asks it first
    std::size_t count = 0;           // how many questions ask it
    std::vector<std::string> named;  // "câu 7", ... the first others, at most kRepeatsNamed
};

class Checker {
public:
    explicit Checker(std::vector<QuestionFinding>& findings) : findings_(findings) {}

    void add(int question, int field, std::string message) {
        findings_.push_back({question, field, Diagnostic::Level::Warning, std::move(message)});
    }

private:
    std::vector<QuestionFinding>& findings_;
};

}  // namespace

const char* QuestionChecks::fieldName(int field) {
    return field >= 0 && field < static_cast<int>(kFieldNames.size())
               ? kFieldNames[static_cast<std::size_t>(field)]
               : "";
}

std::vector<QuestionFinding> QuestionChecks::check(const QuestionList& questions,
                                                   const LineOf& lineOf) {
    std::vector<QuestionFinding> findings;
    Checker out(findings);
    // The hash of each text asked, trimmed, with its question: sorted, equal texts stand
    // together. 16 bytes a question, where a map of the texts cost some hundred.
    std::vector<std::pair<std::size_t, std::size_t>> asked;
    asked.reserve(questions.size());
    for (std::size_t index = 0; index < questions.size(); ++index) {
        const int number = static_cast<int>(index) + 1;
        const QuestionList::Fields q = questions.fields(index);
        // Names are made only for a finding: most questions have none.
        const auto whereIs = [number] { return Wording::question(number) + ", "; };
        for (int field = 0; field < static_cast<int>(kCauhoiFields.size()); ++field) {
            const std::string_view text = q[static_cast<std::size_t>(field)];
            const auto nameOf = [&] {
                return whereIs() + kFieldNames[static_cast<std::size_t>(field)];
            };
            // An empty key is told apart by the key check.
            if (field != kKeyField && TextLines::trimmed(text).empty()) {
                out.add(number, field,
                        nameOf() + (text.empty() ? " để trống" : " chỉ có khoảng trắng") +
                            " nên người chơi không thấy chữ nào");
            }
            const std::size_t control = firstControl(text);
            if (control != std::string_view::npos && field != kKeyField) {
                out.add(
                    number, field,
                    nameOf() + " có ký tự điều khiển " +
                        Utf8::quoted(text.substr(control, Utf8::sequenceLength(text, control))) +
                        " ở cột " + std::to_string(control + 1) +
                        " (đếm theo byte) mà trò chơi hiện thành một ô vuông; hãy xóa ký "
                        "tự này");
            }
        }
        // Two equal answers: reported at the later one.
        for (int later = 2; later <= 4; ++later) {
            const std::string_view text = TextLines::trimmed(q[static_cast<std::size_t>(later)]);
            for (int earlier = 1; earlier < later && !text.empty(); ++earlier) {
                if (TextLines::trimmed(q[static_cast<std::size_t>(earlier)]) == text) {
                    out.add(number, later,
                            whereIs() + kFieldNames[static_cast<std::size_t>(later)] +
                                " trùng với " + kFieldNames[static_cast<std::size_t>(earlier)] +
                                " nên người chơi không phân biệt được hai đáp án này");
                    break;
                }
            }
        }
        if (const std::string key = KeyForm::describe(q[kKeyField]); !key.empty()) {
            out.add(number, kKeyField, whereIs() + key);
        }
        if (const std::string_view text = TextLines::trimmed(q[kQuestionField]); !text.empty()) {
            asked.emplace_back(std::hash<std::string_view>{}(text), index);
        }
    }
    // The texts asked more than once, in the order first asked.
    std::sort(asked.begin(), asked.end());
    const auto textOf = [&](std::size_t index) {
        return TextLines::trimmed(questions.field(index, kQuestionField));
    };
    std::vector<Repeat> repeats;
    std::vector<bool> counted;
    for (std::size_t group = 0; group < asked.size();) {
        std::size_t end = group + 1;
        while (end < asked.size() && asked[end].first == asked[group].first) {
            ++end;
        }
        // One hash, and nearly always one text: those of another text are left for later.
        counted.assign(end - group, false);
        for (std::size_t first = group; first < end; ++first) {
            if (counted[first - group]) {
                continue;
            }
            Repeat repeat{static_cast<int>(asked[first].second) + 1, 1, {}};
            for (std::size_t other = first + 1; other < end; ++other) {
                if (counted[other - group] ||
                    textOf(asked[other].second) != textOf(asked[first].second)) {
                    continue;
                }
                counted[other - group] = true;
                ++repeat.count;
                const int number = static_cast<int>(asked[other].second) + 1;
                if (repeat.named.size() < kRepeatsNamed) {
                    repeat.named.push_back(
                        Wording::question(number) +
                        (lineOf ? " (dòng " + std::to_string(lineOf(number)) + ")" : ""));
                }
            }
            if (repeat.count > 1) {
                repeats.push_back(std::move(repeat));
            }
        }
        group = end;
    }
    std::sort(repeats.begin(), repeats.end(),
              [](const Repeat& a, const Repeat& b) { return a.first < b.first; });
    // A question written many times is said once, at its first place, with the first few
    // others: a bank with thousands of copies gets one line, not one line per copy.
    for (const Repeat& repeat : repeats) {
        if (repeat.count < 2) {
            continue;
        }
        std::vector<std::string> named = repeat.named;
        const std::size_t unnamed = repeat.count - 1 - named.size();
        if (unnamed > 0) {
            named.push_back(std::to_string(unnamed) + " câu khác");
        }
        out.add(repeat.first, 0,
                Wording::question(repeat.first) + " được viết " + std::to_string(repeat.count) +
                    " lần: " + Wording::listed(named) + " trùng nội dung với " +
                    Wording::question(repeat.first) +
                    " nên người chơi có thể gặp lại cùng một câu hỏi");
    }
    if (questions.size() > QuestionBank::kSlots) {
        out.add(0, -1,
                "ngân hàng câu hỏi có " + std::to_string(questions.size()) +
                    " câu, nhiều hơn 60: trò chơi chỉ dùng 60 câu đầu, các câu sau câu 60 bị bỏ "
                    "qua");
    }
    return findings;
}

}  // namespace tracnghiem
