#include "ui/Application.h"

#include <QAccessible>
#include <QFileInfo>
#include <cstdlib>
#include <exception>

#include "ui/ControlAccessible.h"
#include "ui/GameIcon.h"
#include "ui/MessageBox.h"

namespace tracnghiem {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("tracnghiem"));
    setDesktopFileName(QStringLiteral("vn.tracnghiem.TracNghiem"));
    setWindowIcon(gameIcon());
    QAccessible::installFactory(&ControlAccessible::create);
}

namespace {

// Reports the exception being handled; called only from inside a catch block.
void reportCurrentException() {
    try {
        throw;
    } catch (const std::exception& error) {
        Application::reportError(QString::fromUtf8(error.what()));
    } catch (...) {
        Application::reportError(QStringLiteral("Unknown exception"));
    }
}

}  // namespace

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportCurrentException();
    }
    return false;
}

void Application::guard(const std::function<void()>& handler) {
    try {
        handler();
    } catch (...) {
        reportCurrentException();
    }
}

QString Application::errorText(const QString& message) {
    QString text = message;
    if (!text.endsWith(u'.')) {
        text += u'.';
    }
    return text + QStringLiteral(
                      "\n\nPress OK to ignore and risk data corruption.\n"
                      "Press Cancel to kill the program.");
}

QString Application::errorTitle() {
    const QString name = QFileInfo(applicationFilePath()).completeBaseName();
    return name.isEmpty() ? QStringLiteral("tracnghiem") : name;
}

void Application::reportError(const QString& message) {
    if (!MessageBox::error(errorText(message), errorTitle())) {
        std::exit(0);  // Cancel, Esc or the close button: end at once
    }
}

}  // namespace tracnghiem
