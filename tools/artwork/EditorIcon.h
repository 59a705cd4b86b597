// The icon of the bank editor, tracnghiem-soande: a sheet of questions with a pencil writing on
// it, in the colours of the game's icon (leather, gold and cream) so that the two read as one
// family while staying distinct at every size.
#pragma once

#include <QImage>

#include "CaptionFont.h"

namespace artwork {

// The icon at `size` pixels square, with alpha. Each size is drawn on its own grid rather than
// scaled down, and the small ones leave out details that would only blur.
QImage drawEditorIcon(const CaptionFont& captionFont, int size);

}  // namespace artwork
