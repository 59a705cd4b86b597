#pragma once

#include <QString>

class QWidget;

namespace tracnghiem {

// The program's two modal boxes, built in one place.
class MessageBox {
public:
    // The game's message box: owned by a window, with a title and a text, no icon and a single
    // OK button, the default. It is modal to the whole program, so the window beneath stays on
    // display and reacts to nothing. OK, Esc and the close button all end it alike; returns
    // once the player has dismissed it.
    static void information(QWidget* owner, const QString& text, const QString& title);

    // The error box for a failure that escaped a handler: an error icon, OK (the default) and
    // Cancel, modal to the whole program. Returns true for OK; Cancel, Esc and the close
    // button give false.
    static bool error(const QString& text, const QString& title);
};

}  // namespace tracnghiem
