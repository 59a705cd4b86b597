#pragma once

#include <optional>
#include <string_view>

namespace tracnghiem {

// The numbers teachers put before questions ("Câu 1:", "1.") and the letters before answers
// ("A.", "A)", "a/"), which the game would show as part of the text.
class Numbering {
public:
    // The question without its number: "Câu 3:", "Câu 3.", "Câu hỏi 3 -", "CÂU 3" and the like
    // always; a bare "3." or "3)" only when 3 is `expected`, so that a question starting with a
    // number of its own ("1945. ...") keeps it. nullopt when there is none.
    static std::optional<std::string_view> withoutQuestionNumber(std::string_view text,
                                                                 int expected);
    // The same, with the number read and the prefix as written ("Câu 3:").
    struct QuestionStart {
        int number = 0;
        bool worded = false;  // "Câu", "Bài", "Question" before the number
        std::string_view prefix;
        std::string_view text;
    };
    static std::optional<QuestionStart> questionStart(std::string_view text, int expected);
    // The length of a level tag at the start of `text`, or 0: "[NB]", "(TH)", "[VDC]" (nhận
    // biết, thông hiểu, vận dụng, vận dụng cao) or a question bank's code "[2H1-1.1-1]", which
    // worksheets put beside the question's number and the game has no use for.
    static std::size_t levelTagLength(std::string_view text);
    // True when a question's number prefix holds a level tag.
    static bool hasLevelTag(std::string_view prefix);
    // The letter ('a' to 'd') an answer starts with ("A.", "A)", "a/", "A:", "(A)"), and the
    // answer without it.
    struct Lettered {
        char letter;
        std::string_view text;
    };
    static std::optional<Lettered> answerLetter(std::string_view text);
};

}  // namespace tracnghiem
