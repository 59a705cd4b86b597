#include "ui/Startup.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QIcon>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/IoError.h"
#include "ui/Application.h"
#include "ui/WindowDestroyedWatch.h"

namespace tracnghiem {

namespace {

// Held while the application starts: Qt's own messages are kept back, and a fatal one (no
// display to open a window on) ends the program with one line of our own instead of an abort
// and a core dump.
QList<QPair<QtMsgType, QString>> startupMessages;

void startupMessageHandler(QtMsgType type, const QMessageLogContext& /*context*/,
                           const QString& message) {
    if (type == QtFatalMsg) {
        std::fputs(
            "tracnghiem: không mở được cửa sổ trò chơi vì không kết nối được với màn hình "
            "đồ họa; hãy chạy trò chơi từ giao diện đồ họa của máy (kiểm tra biến DISPLAY "
            "hoặc WAYLAND_DISPLAY).\n",
            stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    startupMessages.append({type, message});
}

// The bank named on the command line. The name is kept as the bytes it was given, which is what
// a file name is on this system. Throws with a message for the error box when the arguments are
// not one file name, or the name is empty.
std::filesystem::path bankFromArguments(const std::vector<std::string>& arguments) {
    std::vector<std::string> files;
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && argument.size() > 1 && argument.front() == '-') {
            throw std::runtime_error(
                ("Trò chơi không có tùy chọn \"" + QString::fromLocal8Bit(argument) +
                 "\"; cách dùng: tracnghiem [TỆP], với TỆP là tệp ngân hàng câu hỏi. Nếu tên "
                 "tệp bắt đầu bằng dấu -, hãy viết -- trước nó")
                    .toStdString());
        } else {
            files.push_back(argument);
        }
    }
    if (files.size() > 1) {
        throw std::runtime_error(
            "Trò chơi chỉ mở được một tệp ngân hàng câu hỏi mỗi lần; cách dùng: tracnghiem "
            "[TỆP]");
    }
    if (files.empty()) {
        return QuestionBank::kPath;
    }
    // An empty argument names no file at all: refused as the system refuses an empty path,
    // with the error a bad name gets, rather than opening the window on no bank in silence.
    if (files.front().empty()) {
        throw IoError::fromCause(IoError::Cause::BadName);
    }
    return files.front();
}

// Qt 6.4 asks for the runtime folder at start-up, only to look for a "flatpak-info" file in it,
// and when XDG_RUNTIME_DIR is not set it makes $TMPDIR/runtime-$USER (/tmp/runtime-$USER). The
// game writes nothing, so Qt is given no folder to make. A login session's runtime folder is
// /run/user/UID: when the variable was lost (su, sudo, a cron job) but that folder is there and
// private to this user, it is named instead. With no such folder (a daemon user, env -i, a
// display manager that starts no session) there is no runtime folder at all, and the temporary
// folder Qt would make one in is pointed at /dev/null, a file: the folder cannot be made under
// it, Qt goes on without one and so finds no flatpak-info, as is right outside a sandbox (a
// sandbox always names its runtime folder). The game has no temporary files either, so the
// setting stays for the whole run and nothing later can make the folder.
// Returns true in that last case, where Qt's warnings about the missing folder are expected.
bool keepQtFromMakingRuntimeFolder() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        return false;
    }
    const std::string folder = "/run/user/" + std::to_string(geteuid());
    struct stat status {};
    if (::stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
        status.st_uid == geteuid() && (status.st_mode & 0777) == 0700) {
        qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(folder));
        return false;
    }
    qputenv("TMPDIR", "/dev/null");
    return true;
}

}  // namespace

std::unique_ptr<Tindex> createMainWindow(const std::vector<std::string>& arguments) {
    auto& application = *static_cast<Application*>(QCoreApplication::instance());
    std::filesystem::path bank;
    application.guard([&] { bank = bankFromArguments(arguments); });
    auto window = std::make_unique<Tindex>(bank);
    if (!bank.empty()) {
        application.guard([&] { window->FormCreate(); });
    }
    return window;
}

void showMainWindow(QWidget& window) {
    const QIcon icon = QApplication::windowIcon();
    window.setWindowIcon(icon);
    QApplication::setWindowIcon(QIcon());
    window.show();
    // Message boxes and any later window take the icon from the application again.
    QApplication::setWindowIcon(icon);
}

int runGame(int& argc, char** argv, const ShownHook& onShown) {
    const bool noRuntimeFolder = keepQtFromMakingRuntimeFolder();
    // The window is laid out in screen pixels and is never scaled, whatever the screen or the
    // environment asks for.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    for (const char* scaling :
         {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR"}) {
        qunsetenv(scaling);
    }
    // Qt sees no argument of the player's: "-geometry", "-style" or "-reverse" would change
    // the fixed window. The game reads its own arguments below.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};

    const QtMessageHandler previous = qInstallMessageHandler(startupMessageHandler);
    Application application(qtArgc, qtArgv);
    qInstallMessageHandler(previous);
    for (const auto& [type, message] : std::as_const(startupMessages)) {
        // Qt's report that it found or made no runtime folder says nothing the player can act
        // on when the game kept it from making one.
        if (noRuntimeFolder && message.startsWith(QLatin1String("QStandardPaths: "))) {
            continue;
        }
        qt_message_output(type, QMessageLogContext(), message);
    }
    startupMessages.clear();

    const std::unique_ptr<Tindex> window = createMainWindow(arguments);
    index = window.get();
    WindowDestroyedWatch destroyedWatch(*window);
    application.installNativeEventFilter(&destroyedWatch);
    showMainWindow(*window);
    if (onShown) {
        onShown(*window);
    }
    Application::exec();
    index = nullptr;
    return 0;
}

}  // namespace tracnghiem
