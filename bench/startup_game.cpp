// The game's real start-up path, the one main() runs, ending after the first frame.

#include "FirstFrameQuit.h"
#include "Startup.h"

int main(int argc, char** argv) {
    return tracnghiem::runGame(argc, argv, [](QWidget& window) { new FirstFrameQuit(window); });
}
