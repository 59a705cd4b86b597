#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "core/GameView.h"
#include "core/QuestionBank.h"

namespace tracnghiem {

// The rules of one endless game: a random question at a time, two points for a right answer,
// back to the menu on a wrong one. The state lives as long as the program; each game starts
// from the reset state at question 1 with no points.
class Game {
public:
    Game(const QuestionBank& bank, GameView& view);

    // Resets the game: question 1, no points.
    void IntGame();
    // True when the bank holds a question to draw.
    bool hasQuestions() const { return bank_.playable() > 0; }
    // Draws a question and puts it on the view. Returns false, drawing nothing and touching no
    // slot, when the bank has no question to draw.
    bool HienCauHoi();
    // The player chose the answer with this key ("a" to "d"): judge it.
    void chonDapAn(std::string_view key);
    // Judges `chon` against the key of the question on show, byte for byte.
    void KTDA();
    // Back to the menu: the view shows the menu, then the game resets.
    void AnGame();

    std::uint32_t cauthu() const { return cauthu_; }
    std::uint32_t point() const { return point_; }
    int rd() const { return rd_; }
    const std::string& chon() const { return chon_; }
    const std::string& dapan() const { return dapan_; }

private:
    // One uniform draw over the playable slots: 1 + the high half of u * count.
    int drawSlot();

    const QuestionBank& bank_;
    GameView& view_;
    // Seeded with 0 and never reseeded: every run meets the same sequence of questions.
    std::mt19937 generator_{0};
    std::uint32_t cauthu_ = 1;
    std::uint32_t point_ = 0;
    int rd_ = 0;
    std::string chon_;
    std::string dapan_;
};

}  // namespace tracnghiem
