// The picture buttons of the game: "Chơi game", "Thoát" and "Về menu".
#pragma once

#include <QImage>
#include <QString>

#include "CaptionFont.h"

namespace artwork {

// A 194 x 65 pale olive box with a black border and `caption` centred in it. All buttons share
// one baseline whatever their accents.
QImage drawButton(const CaptionFont& captionFont, const QString& caption);

}  // namespace artwork
