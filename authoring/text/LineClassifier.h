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
    // "Giải thích: Fansipan cao 3.143 m.": an explanation whose words follow its label on the
    // line, one paragraph long, where "Lời giải" alone heads a block.
    static bool isShortExplanation(std::string_view line);

    // Questions N to M that one passage serves: "Câu 77 - 78: …", "Đọc đoạn văn sau và trả
    // lời câu 2 và câu 3", "các câu hỏi từ 77 đến 80". `at` is where the range starts in the
    // line's folded form (0 when the line starts with it).
    struct QuestionRange {
        int first = 0;
        int last = 0;
        std::size_t at = 0;
    };
    static std::optional<QuestionRange> questionRange(std::string_view line);

    // What a part of an exam asks, read from its heading: the game plays only four-answer
    // questions, and the other kinds are left out whole.
    enum class PartKind {
        Unknown,      // "Phần 2", "II.": nothing said
        Choice,       // "TRẮC NGHIỆM", "Câu trắc nghiệm nhiều phương án lựa chọn"
        TrueFalse,    // "Câu trắc nghiệm đúng sai": statements a) to d), each true or false
        ShortAnswer,  // "Câu trắc nghiệm trả lời ngắn": a number or a word to write
        Essay,        // "TỰ LUẬN"
    };
    struct PartHeading {
        PartKind kind = PartKind::Unknown;
        int number = 0;          // "Phần II", "II." and "B." are 2; 0 when there is none
        std::string_view label;  // the part's name as written: "II", "B", "2"
    };
    // The part a heading line starts ("PHẦN II. TỰ LUẬN", "II. TỰ LUẬN (7 điểm)", "B. TỰ LUẬN",
    // "TRẮC NGHIỆM"), or nullopt when the line is no part heading. A lettered heading ("A.
    // TRẮC NGHIỆM") needs words that name a kind of part, since it looks like an answer.
    static std::optional<PartHeading> partHeading(std::string_view line);
    // The kind of part the words of any line name ("Câu trắc nghiệm đúng sai. Thí sinh…"): the
    // instruction under a bare "PHẦN II" says what the part is.
    static PartKind partKindNamed(std::string_view line);
};

}  // namespace tracnghiem
