// The game's real start-up path, the one main() runs, ending after the first frame.

#include "bench/FirstFrameQuit.h"
#include "ui/Startup.h"

int main(int argc, char** argv) {
    return tracnghiem::runGame(argc, argv, [](QWidget& window) { new FirstFrameQuit(window); });
}
