#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tracnghiem {

// The ways teachers write the key of the right answer, and what the game makes of them. The
// game takes only the exact texts "a" to "d"; teachers also write "B", "b ", "b.", "B)", "(b)",
// "Đáp án: B", "ĐA: b" or "ANSWER: B".
class KeyForm {
public:
    enum class Problem {
        None,        // exactly "a", "b", "c" or "d"
        Empty,       // nothing but spaces and tabs
        Blanks,      // the letter with spaces or tabs around it
        Capital,     // "A" to "D"
        Decorated,   // the letter with a label or punctuation: "Đáp án: B", "b."
        Unreadable,  // no letter a to d can be read from it
    };

    // The letter 'a' to 'd' the line stands for, in any of the forms above.
    static std::optional<char> read(std::string_view text);
    // `text` in Unicode case-folded form, so that "ĐÁP ÁN" and "đáp án" compare equal.
    static std::string folded(std::string_view text);
    // True when folded text starts with a key's label: "đáp án", "dap an", "answer", "ĐA".
    static bool startsWithLabel(std::string_view folded);
    // What is wrong with `key` for the game; the first that applies in the order above
    // (Empty, Unreadable, Decorated, Capital, Blanks).
    static Problem problem(std::string_view key);
    // Why the game never judges an answer to this key right, and the fix, e.g.
    // "đáp án đúng "C" viết hoa, mà trò chơi chỉ nhận chữ thường nên câu này không bao giờ trả
    // lời đúng được; hãy sửa thành "c"". Empty for an exact key.
    static std::string describe(std::string_view key);
    // The part of `describe` that says how the key differs ("viết hoa, mà ...", "thừa dấu cách
    // ở cuối dòng"): keys with the same reasons are the same mistake.
    static std::string reasons(std::string_view key);
};

}  // namespace tracnghiem
