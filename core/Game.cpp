#include "core/Game.h"

namespace tracnghiem {

namespace {

constexpr int kPointsPerRightAnswer = 2;

}  // namespace

Game::Game(const QuestionBank& bank, GameView& view) : bank_(bank), view_(view) {
}

void Game::IntGame() {
    cauthu_ = 1;
    point_ = 0;
}

int Game::drawSlot() {
    const std::uint64_t u = generator_();
    const auto count = static_cast<std::uint64_t>(bank_.playable());
    return 1 + static_cast<int>((u * count) >> 32);
}

bool Game::HienCauHoi() {
    if (!hasQuestions()) {
        return false;
    }
    using Label = GameView::Label;
    view_.setCaption(Label::thutu, std::to_string(cauthu_));
    rd_ = drawSlot();
    const cauhoi& question = bank_.mang(rd_);
    view_.setCaption(Label::ndhoi, question.nd);
    view_.setCaption(Label::chona, question.ca);
    view_.setCaption(Label::chonb, question.cb);
    view_.setCaption(Label::chonc, question.cc);
    view_.setCaption(Label::chond, question.cd);
    dapan_ = question.da;
    view_.setCaption(Label::diemtang, "Điểm :" + std::to_string(point_));
    return true;
}

void Game::chonDapAn(std::string_view key) {
    chon_ = key;
    KTDA();
}

void Game::KTDA() {
    if (chon_ != dapan_) {
        view_.showMessage("Chọn sai đáp án", "game over");
        AnGame();
        return;
    }
    view_.showMessage("Đúng rùi inc(điểm,2)", "Chính xác");
    // The points and the question number advance before the next question is shown, so the
    // score label always includes the answer just judged.
    point_ += kPointsPerRightAnswer;
    ++cauthu_;
    HienCauHoi();
}

void Game::AnGame() {
    view_.showMenu();
    IntGame();
}

}  // namespace tracnghiem
