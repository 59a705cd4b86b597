#include "ui/WindowDestroyedWatch.h"

#include <xcb/xcb.h>

#include <QMetaObject>
#include <QWidget>

namespace tracnghiem {

WindowDestroyedWatch::WindowDestroyedWatch(QWidget& window) : window_(window) {
}

bool WindowDestroyedWatch::nativeEventFilter(const QByteArray& eventType, void* message,
                                             qintptr* /*result*/) {
    if (eventType != "xcb_generic_event_t") {
        return false;  // only X11 lets another program destroy our window
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & ~0x80) != XCB_DESTROY_NOTIFY) {
        return false;
    }
    const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
    if (window_.internalWinId() != 0 && destroyed->window == window_.internalWinId()) {
        // Queued: the close must not run inside the platform's event handling.
        QMetaObject::invokeMethod(&window_, &QWidget::close, Qt::QueuedConnection);
    }
    return false;
}

}  // namespace tracnghiem
