#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace tracnghiem {

// The place of the window's top-left corner, frame included, on a screen whose area free of
// panels is `available`. The window opens at 248,44 wherever the whole of it fits there. Where
// it does not, each direction on its own keeps as close to that place as the screen allows, and
// a window larger than the screen in a direction starts at the screen's left or top edge: the
// title bar and the left of the window, where the play and answer controls begin, stay visible.
QPoint placement(const QRect& available, const QSize& frame);

}  // namespace tracnghiem
