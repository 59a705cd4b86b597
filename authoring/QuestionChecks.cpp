#include "authoring/QuestionChecks.h"

#include <array>
#include <string_view>
#include <unordered_map>

#include "authoring/KeyForm.h"
#include "authoring/TextLines.h"
#include "authoring/Utf8.h"
#include "authoring/Wording.h"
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
    // Each text asked, trimmed, to its entry in `repeats`, in the order first asked.
    std::unordered_map<std::string_view, std::size_t> firstAsked;
    firstAsked.reserve(questions.size());
    std::vector<Repeat> repeats;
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
        const std::string_view asked = TextLines::trimmed(q[kQuestionField]);
        if (!asked.empty()) {
            const auto [found, inserted] = firstAsked.emplace(asked, repeats.size());
            if (inserted) {
                repeats.push_back({number, 0, {}});
            }
            Repeat& repeat = repeats[found->second];
            if (++repeat.count > 1 && repeat.named.size() < kRepeatsNamed) {
                repeat.named.push_back(
                    Wording::question(number) +
                    (lineOf ? " (dòng " + std::to_string(lineOf(number)) + ")" : ""));
            }
        }
    }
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
