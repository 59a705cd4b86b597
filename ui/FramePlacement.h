#pragma once

#include <QObject>

class QEvent;
class QWidget;

namespace tracnghiem {

// Places a top-level window once more when its frame becomes known, so that the frame, not only
// the client area, keeps to the window's place on the screen (placement()). Before the window is
// shown no frame is known and the window is placed as if it had none; a window manager that
// draws a frame then adds it around that place, and on a small screen the frame's right border
// and the window's right columns can end up off the screen although the whole frame would fit.
// The frame is known once the window manager has framed the window: at the first configure or
// expose after that Qt reads it from _NET_FRAME_EXTENTS, or from the frame window's geometry
// where the manager sets no such property. The window is then moved, frame included, if it has
// to be. Only once: from then on the window stays where the player puts it.
class FramePlacement : public QObject {
public:
    // Watches `window`, which owns the watch.
    explicit FramePlacement(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeFrame();

    QWidget& window_;
    bool placed_ = false;
};

}  // namespace tracnghiem
