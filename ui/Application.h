#pragma once

#include <QApplication>
#include <functional>

namespace tracnghiem {

// The application object. It gives every window the program's icon, and it reports any exception
// that escapes an event handler in the standard error box: OK drops the rest of the failed handler
// and goes on, Cancel ends the program at once with exit code 0.
class Application : public QApplication {
    Q_OBJECT

public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Runs `handler` under the same error reporting as the event handlers.
    void guard(const std::function<void()>& handler);

    // The error box for `message`. Returns only when the player chose OK.
    static void reportError(const QString& message);
    // The text of the error box for an exception's message.
    static QString errorText(const QString& message);
    // The title of the error box: the executable's name without folder and extension.
    static QString errorTitle();
};

}  // namespace tracnghiem
