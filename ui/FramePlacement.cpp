#include "ui/FramePlacement.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "ui/WindowPlacement.h"

namespace tracnghiem {

FramePlacement::FramePlacement(QWidget& window) : QObject(&window), window_(window) {
    window_.installEventFilter(this);
}

bool FramePlacement::eventFilter(QObject* watched, QEvent* event) {
    if (placed_) {
        return false;
    }
    if (watched == &window_) {
        switch (event->type()) {
            case QEvent::Show:
                // The native window exists from here on; its expose events tell when it is on
                // screen, framed, even where the frame did not move the client area.
                if (QWindow* handle = window_.windowHandle()) {
                    handle->removeEventFilter(this);
                    handle->installEventFilter(this);
                }
                break;
            case QEvent::Move:
            case QEvent::Resize:
                placeFrame();
                break;
            default:
                break;
        }
    } else if (watched == window_.windowHandle() && event->type() == QEvent::Expose) {
        placeFrame();
    }
    return false;
}

void FramePlacement::placeFrame() {
    QWindow* handle = window_.windowHandle();
    if (handle == nullptr || !window_.isVisible() || handle->frameMargins().isNull()) {
        return;  // no frame known yet, or none at all: the client area was placed as the frame
    }
    placed_ = true;
    handle->removeEventFilter(this);
    window_.removeEventFilter(this);
    const QMargins margins = handle->frameMargins();
    const QRect frame = handle->geometry().marginsAdded(margins);
    const QPoint wanted = placement(handle->screen()->availableGeometry(), frame.size());
    if (wanted != frame.topLeft()) {
        // Asked as the client area's place, which the window manager keeps exactly (static
        // gravity) and frames around; managers read a frame's own place differently (twm puts
        // the inside of the frame's border there).
        handle->setPosition(wanted + QPoint(margins.left(), margins.top()));
    }
}

}  // namespace tracnghiem
