#pragma once

#include <QWidget>
#include <filesystem>
#include <memory>

#include "core/Game.h"
#include "core/QuestionBank.h"

namespace Ui {
class Tindex;
}

namespace tracnghiem {

class CaptionLabel;

// The game's one window. It owns its twelve controls, built from the stored layout
// trangchu.ui, together with the question bank and the game, and it is the view the game
// rules drive: it sets the label captions, shows the message boxes and switches to the menu.
class Tindex : public QWidget, public GameView {
    Q_OBJECT

public:
    // The window for the bank at `bankPath`, which FormCreate loads.
    explicit Tindex(std::filesystem::path bankPath = QuestionBank::kPath,
                    QWidget* parent = nullptr);
    ~Tindex() override;

    // Runs once the window is built and before it is shown: loads the question bank, then
    // resets the game. A load error propagates to the caller, which reports it.
    void FormCreate();

    const QuestionBank& bank() const { return bank_; }
    const Game& game() const { return game_; }

    // GameView
    void setCaption(Label label, const std::string& text) override;
    void showMessage(const std::string& text, const std::string& title) override;
    void showMenu() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The two screens: the menu shows the play and exit pictures, the game screen the question
    // panel, the four answers, the score and the back-to-menu picture.
    void XoaMenu();
    void HienGame();
    // Back to the menu screen, where the game starts again from its reset state.
    void AnGame();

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

    void pointerOver(QWidget* control);
    CaptionLabel* labelFor(Label label) const;

    std::unique_ptr<Ui::Tindex> ui_;
    std::filesystem::path bankPath_;
    QuestionBank bank_;
    Game game_{bank_, *this};
    // The control the last pointer event was over, for the answers' enter and leave events.
    QWidget* pointerControl_ = nullptr;
};

// The program-wide handle on the one window, `index` as the layout names it; runGame sets it.
inline Tindex* index = nullptr;

}  // namespace tracnghiem
