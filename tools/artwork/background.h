// The game's window background: a framed pale olive board with a grinning
// cartoon face on it.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

namespace artwork {

// Size of the background picture; the game window uses it 1:1.
inline constexpr int kBackgroundWidth = 1004;
inline constexpr int kBackgroundHeight = 608;

// The plain board inside the frame (inclusive pixels x 31..965, y 22..567).
// The game lays its panels and buttons out against this rectangle.
inline constexpr QRect kBoardRect{31, 22, 935, 546};
inline constexpr QRgb kBoardColour = 0xFFE1E4B5;

QImage drawBackground();

} // namespace artwork
