#pragma once

#include <string>

namespace tracnghiem {

// What the game rules need from the window. The rules never draw anything themselves; the
// window implements this, and tests implement it with a recording fake.
class GameView {
public:
    // The labels whose captions the rules set.
    enum class Label { thutu, ndhoi, chona, chonb, chonc, chond, diemtang };

    virtual ~GameView() = default;

    virtual void setCaption(Label label, const std::string& text) = 0;
    // A modal message box with one OK button; returns once the player has dismissed it.
    virtual void showMessage(const std::string& text, const std::string& title) = 0;
    // Shows the menu screen in place of the game screen. Display only: the game resets itself.
    virtual void showMenu() = 0;
};

}  // namespace tracnghiem
