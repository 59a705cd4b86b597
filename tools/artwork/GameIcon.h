// The game's program icon: a brown leather tile with a gold rim and a bold white question mark,
// matching the frame of the game window.
#pragma once

#include <QImage>

#include "CaptionFont.h"

namespace artwork {

// The icon at `size` pixels square, with alpha. Each size is drawn on its own grid rather than
// scaled down, so the small ones stay sharp.
QImage drawGameIcon(const CaptionFont& captionFont, int size);

}  // namespace artwork
