#include "ui/WindowPlacement.h"

#include <algorithm>

namespace tracnghiem {

namespace {

const QPoint kHome(248, 44);

// The start of a span of `length` as close to `wanted` as the range first..first+room allows,
// or `first` when it does not fit at all.
int closestStart(int wanted, int length, int first, int room) {
    const int last = first + room - length;
    return last < first ? first : std::clamp(wanted, first, last);
}

}  // namespace

QPoint placement(const QRect& available, const QSize& frame) {
    return {closestStart(kHome.x(), frame.width(), available.left(), available.width()),
            closestStart(kHome.y(), frame.height(), available.top(), available.height())};
}

}  // namespace tracnghiem
