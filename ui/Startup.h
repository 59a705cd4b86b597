#pragma once

#include <functional>

class QWidget;

namespace tracnghiem {

// Called with the main window right after it is shown, before the event loop runs. The game
// itself passes none; the start-up benchmark uses it to quit after the first frame.
using ShownHook = std::function<void(QWidget& window)>;

// The program: starts the application, builds the main window hidden, loads the question bank
// in its creation handler (reporting a load error in the error box), then shows the window and
// runs the event loop until it is closed. Returns the exit code, 0 in every ending.
int runGame(int& argc, char** argv, const ShownHook& onShown = {});

}  // namespace tracnghiem
