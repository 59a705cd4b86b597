#pragma once

#include <string>

#include "authoring/bank/Diagnostic.h"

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

}  // namespace tracnghiem
