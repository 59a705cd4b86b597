#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/trangchu.h"

class QWidget;

namespace tracnghiem {

// The main window for the program's arguments: with none it plays DATA/data.bodecauhoi in the
// working directory, with one it plays that file. Its creation handler has run, and a load
// error or a command line that is not one file name has been reported in the error box (the
// window then holds an empty bank). Needs the Application.
std::unique_ptr<Tindex> createMainWindow(const std::vector<std::string>& arguments);

// Shows the main window with the application's icon, all its sizes, handed to the window system
// once. On X11 Qt sends a window's icon when it makes the native window and again when the
// widget applies it: the window takes the icon as its own, and the application lets go of it
// while the native window is made, so the second sending is the only one.
void showMainWindow(QWidget& window);

// Called with the main window right after it is shown, before the event loop runs. The game
// itself passes none; the start-up benchmark uses it to quit after the first frame.
using ShownHook = std::function<void(QWidget& window)>;

// The program: starts the application, builds the main window hidden, loads the question bank
// in its creation handler (reporting a load error in the error box), then shows the window and
// runs the event loop until it is closed. Returns the exit code, 0 in every ending.
int runGame(int& argc, char** argv, const ShownHook& onShown = {});

}  // namespace tracnghiem
