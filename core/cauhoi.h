#pragma once

#include <array>
#include <string>

namespace tracnghiem {

// One question of the bank: its text, the texts of answers A to D and the key of the right
// answer. Every field holds the bytes of its line exactly as the bank file stores them (UTF-8).
// The key stays text: it is compared byte for byte, so "A" or "a " never matches "a".
struct cauhoi {
    std::string nd;  // question text
    std::string ca;  // answer A
    std::string cb;  // answer B
    std::string cc;  // answer C
    std::string cd;  // answer D
    std::string da;  // key of the right answer: "a", "b", "c" or "d"

    bool operator==(const cauhoi&) const = default;
};

// The six fields in the order the bank file stores a question's lines.
inline constexpr std::array<std::string cauhoi::*, 6> kCauhoiFields = {
    &cauhoi::nd, &cauhoi::ca, &cauhoi::cb, &cauhoi::cc, &cauhoi::cd, &cauhoi::da};

// Indices into kCauhoiFields: the question text, answer A (B, C and D follow it) and the key.
inline constexpr int kQuestionField = 0;
inline constexpr int kFirstAnswerField = 1;
inline constexpr int kKeyField = 5;

}  // namespace tracnghiem
