#pragma once

#include <QString>

class QWidget;

namespace tracnghiem {

// The game's message box: owned by a window, with a title and a text, no icon and a single OK
// button, the default. It is modal to the whole program, so the window beneath stays on
// display and reacts to nothing. OK, Esc and the close button all end it alike.
class MessageBox {
public:
    // Returns once the player has dismissed the box.
    static void show(QWidget* owner, const QString& text, const QString& title);
};

}  // namespace tracnghiem
