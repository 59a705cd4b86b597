#include "Startup.h"

#include <QByteArray>

#include "Application.h"
#include "trangchu.h"

namespace tracnghiem {

int runGame(int& argc, char** argv, const ShownHook& onShown) {
    // The window is laid out in screen pixels and is not scaled for the screen's resolution.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    Application application(argc, argv);

    Tindex window;
    index = &window;
    application.guard([&window] { window.FormCreate(); });
    window.show();
    if (onShown) {
        onShown(window);
    }
    Application::exec();
    index = nullptr;
    return 0;
}

}  // namespace tracnghiem
