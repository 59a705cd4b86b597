#pragma once

#include <string>
#include <vector>

#include "Diagnostic.h"
#include "cauhoi.h"

namespace tracnghiem {

// One finding about a list of questions, attached to a question and a field.
struct QuestionFinding {
    int question = 0;  // 1-based index in the list; 0 for the whole bank (e.g. more than 60)
    int field = -1;    // 0..5 in the order of kCauhoiFields (nd, ca, cb, cc, cd, da), -1 none
    Diagnostic::Level level = Diagnostic::Level::Warning;
    // Vietnamese, naming the question and field ("câu 9, đáp án D trùng với đáp án A ..."),
    // without a line number.
    std::string message;

    bool operator==(const QuestionFinding&) const = default;
};

// The checks on the content of a list of questions, shared by the checker and the bank editor.
// One finding per problem: an empty question or answer, two equal answers in a question, a key
// that is not exactly a to d, a question asked twice, NUL and other control characters in a
// text (the game shows them as boxes), and more than 60 questions. Texts that differ only by
// spaces or tabs at their ends count as equal, since a player cannot tell them apart.
class QuestionChecks {
public:
    static std::vector<QuestionFinding> check(const std::vector<cauhoi>& questions);

    // What a teacher calls each field: "nội dung câu hỏi", "đáp án A" ... "đáp án đúng".
    static const char* fieldName(int field);
};

}  // namespace tracnghiem
