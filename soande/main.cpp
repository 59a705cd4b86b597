#include <QApplication>
#include <QIcon>
#include <QStatusBar>
#include <QStyle>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "soande/CommandLine.h"
#include "soande/EditorWindow.h"
#include "soande/GuideDialog.h"
#include "soande/Translations.h"

namespace {

using tracnghiem::CommandLine;

// Qt's messages while the application starts, held back: a fatal one (a display named but not
// answering) ends the program with our one line instead of Qt's lines, an abort and a core dump.
std::vector<std::pair<QtMsgType, QString>> startupMessages;

void startupMessageHandler(QtMsgType type, const QMessageLogContext& /*context*/,
                           const QString& message) {
    if (type == QtFatalMsg) {
        std::fputs(CommandLine::noDisplayLine(), stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    startupMessages.emplace_back(type, message);
}

}  // namespace

// tracnghiem-soande [TỆP]: the question-bank editor, with the bank to open, if any.
int main(int argc, char** argv) {
    const CommandLine commandLine =
        CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc));
    switch (commandLine.request) {
        case CommandLine::Request::Help:
            std::cout << CommandLine::helpText();
            return 0;
        case CommandLine::Request::Version:
            std::cout << tracnghiem::versionText().toStdString() << '\n';
            return 0;
        case CommandLine::Request::Mistake:
            std::cerr << "tracnghiem-soande: " << commandLine.mistake << '\n'
                      << "Hãy chạy 'tracnghiem-soande --help' để xem cách dùng.\n";
            return 2;
        case CommandLine::Request::Edit:
            break;
    }
    if (CommandLine::displayIsMissing()) {
        std::fputs(CommandLine::noDisplayLine(), stderr);
        return 1;
    }

    // Qt sees none of the arguments: they were read above.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    const QtMessageHandler previous = qInstallMessageHandler(startupMessageHandler);
    QApplication application(qtArgc, qtArgv);
    qInstallMessageHandler(previous);
    for (const auto& [type, message] : std::exchange(startupMessages, {})) {
        qt_message_output(type, QMessageLogContext(), message);
    }
    tracnghiem::installVietnameseQtTranslations(application);
    QApplication::setOrganizationName(QStringLiteral("tracnghiem"));
    QApplication::setApplicationName(QStringLiteral("tracnghiem-soande"));
    QApplication::setApplicationDisplayName(QStringLiteral("Soạn đề trắc nghiệm"));
    QApplication::setDesktopFileName(QStringLiteral("vn.tracnghiem.SoanDe"));
    QApplication::setWindowIcon(
        QIcon::fromTheme(QStringLiteral("tracnghiem-soande"),
                         QApplication::style()->standardIcon(QStyle::SP_FileDialogDetailedView)));

    tracnghiem::EditorWindow window;
    window.show();
    // Unsaved work a crash left comes first; the file named, if any, waits for the next start.
    if (window.offerRecovery()) {
        if (!commandLine.files.empty()) {
            window.statusBar()->showMessage(
                QStringLiteral("Đã mở lại bài đang soạn dở; tệp ghi trên dòng lệnh chưa được mở."));
        }
    } else if (!commandLine.files.empty()) {
        // The name as its bytes, as the game takes it: an old archive's name need not be UTF-8.
        window.openFile(std::filesystem::path(commandLine.files.front()));
    }
    if (commandLine.files.size() > 1) {
        window.statusBar()->showMessage(
            QStringLiteral("Mỗi lần chỉ mở được một tệp: các tệp sau tệp đầu tiên bị bỏ qua."));
    }
    return QApplication::exec();
}
