#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace tracnghiem {

// What one line of a worksheet is, read on its own: the pieces a teacher's layout is made of.
// The reader decides from the state it is in which of the possible meanings holds.
class LineClassifier {
public:
    // One lettered answer: "A. Hà Nội", "*B. Huế", "c) *Vinh".
    struct Answer {
        int letter = 0;  // 0 for A ... 4 for E
        std::string_view text;
        bool starred = false;  // a star before the letter or the text marks the right answer
    };

    // The answers a line holds: one, two separated by tabs or runs of spaces, or all of them.
    // The line must start with a letter; it is split only at the next letters in order, so that
    // "A. Thiếu vitamin A. Bạn…" stays one answer. Empty when the line holds no answer.
    static std::vector<Answer> answers(std::string_view line);

    // "Đáp án: B", "Đáp án đúng: b", "ĐA: C", "Answer: B", or the letter alone: 'a' to 'd'.
    static std::optional<char> key(std::string_view line);

    // A row of an answer table: "1-B 2-C", "1.B, 2.C", "1B 2C", "1a 2b". Each pair is a question
    // number and its key ('a' to 'd'). Empty when the line is not such a row.
    static std::vector<std::pair<int, char>> tableRow(std::string_view line);

    // The two rows of an answer grid: "Câu<TAB>1<TAB>2…" and "Đáp án<TAB>B<TAB>C…".
    static std::optional<std::vector<int>> gridNumbers(std::string_view line);
    static std::optional<std::vector<char>> gridKeys(std::string_view line);

    enum class Skippable {
        None,
        Heading,      // "PHẦN I. TRẮC NGHIỆM", "Phần 2", "I.", "II."
        TableTitle,   // "ĐÁP ÁN", "BẢNG ĐÁP ÁN"
        End,          // "HẾT", "----- HẾT -----"
        Explanation,  // "Lời giải", "Hướng dẫn giải": the rest of the file explains
    };
    static Skippable skippable(std::string_view line);
};

}  // namespace tracnghiem
