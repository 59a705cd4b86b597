#pragma once

#include <QWidget>

#include "Game.h"
#include "QuestionBank.h"
#include "ui_trangchu.h"

namespace tracnghiem {

// The game's one window. It owns its twelve controls, built from the stored layout
// trangchu.ui, together with the question bank and the game, and it is the view the game
// rules drive: it sets the label captions and shows the message boxes.
class Tindex : public QWidget, public GameView, private Ui::Tindex {
    Q_OBJECT

public:
    explicit Tindex(QWidget* parent = nullptr);

    // Runs once the window is built and before it is shown: loads the question bank, then
    // resets the game. A load error propagates to the caller, which reports it.
    void FormCreate();

    const QuestionBank& bank() const { return bank_; }
    const Game& game() const { return game_; }

    // GameView
    void setCaption(Label label, const std::string& text) override;
    void showMessage(const std::string& text, const std::string& title) override;
    void AnGame() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QuestionBank bank_;
    Game game_{bank_, *this};
};

// The program's main window while the program runs.
inline Tindex* index = nullptr;

}  // namespace tracnghiem
