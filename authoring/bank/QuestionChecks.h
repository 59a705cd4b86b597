#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "authoring/bank/QuestionFinding.h"
#include "authoring/bank/QuestionList.h"

namespace tracnghiem {

// The checks on the content of a list of questions, shared by the checker and the bank editor.
// One finding per problem: an empty question or answer, two equal answers in a question, a key
// that is not exactly a to d, a question asked more than once (one finding at its first place,
// naming the first few others and counting the rest), NUL and other control characters in a
// text (the game shows them as boxes), and more than 60 questions. Texts that differ only by
// spaces or tabs at their ends count as equal, since a player cannot tell them apart.
class QuestionChecks {
public:
    // The line of a file a question starts on, given its number (1-based), when the questions
    // came from a file: a repeated question then names the lines of its copies too.
    using LineOf = std::function<std::uint64_t(int question)>;

    static std::vector<QuestionFinding> check(const QuestionList& questions,
                                              const LineOf& lineOf = {});

    // What a teacher calls each field: "nội dung câu hỏi", "đáp án A" ... "đáp án đúng".
    static const char* fieldName(int field);
};

}  // namespace tracnghiem
