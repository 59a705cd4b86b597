#pragma once

#include <QAbstractNativeEventFilter>

class QWidget;

namespace tracnghiem {

// Closes a window whose X11 window another program destroyed (`xdotool windowclose`, a
// window manager's "force close"). Qt keeps running with no window on screen after that, so the
// player would be left with an invisible process; closing the window ends the program as any
// close does.
class WindowDestroyedWatch : public QAbstractNativeEventFilter {
public:
    explicit WindowDestroyedWatch(QWidget& window);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QWidget& window_;
};

}  // namespace tracnghiem
