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

    // The two screens: the menu shows the play and exit pictures, the game screen the question
    // panel, the four answers, the score and the back-to-menu picture.
    void XoaMenu();
    void HienGame();

    // GameView
    void setCaption(Label label, const std::string& text) override;
    void showMessage(const std::string& text, const std::string& title) override;
    // Back to the menu screen; resets the game.
    void AnGame() override;

    // Event handlers, named after their control and event.
    void choiClick();
    void thoatClick();
    void vemenuClick();
    void chonaClick();
    void chonbClick();
    void choncClick();
    void chondClick();
    void chonaMouseEnter();
    void chonaMouseLeave();
    void chonbMouseEnter();
    void chonbMouseLeave();
    void choncMouseEnter();
    void choncMouseLeave();
    void chondMouseEnter();
    void chondMouseLeave();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pointerOver(QWidget* control);

    QuestionBank bank_;
    Game game_{bank_, *this};
    // The control the last pointer event was over, for the answers' enter and leave events.
    QWidget* pointerControl_ = nullptr;
};

// The program's main window while the program runs.
inline Tindex* index = nullptr;

}  // namespace tracnghiem
