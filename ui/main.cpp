#include "ui/Startup.h"

int main(int argc, char** argv) {
    return tracnghiem::runGame(argc, argv);
}
