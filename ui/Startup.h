#pragma once

namespace tracnghiem {

// The program: starts the application, builds the main window hidden, loads the question bank
// in its creation handler (reporting a load error in the error box), then shows the window and
// runs the event loop until it is closed. Returns the exit code, 0 in every ending.
int runGame(int& argc, char** argv);

}  // namespace tracnghiem
