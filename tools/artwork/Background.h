// The game's window background: a framed pale olive board with a grinning
// cartoon face on it.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

namespace artwork {

// Size of the background picture; the game window uses it 1:1.
inline constexpr int kBackgroundWidth = 1004;
inline constexpr int kBackgroundHeight = 608;

// The plain board inside the frame (inclusive pixels x 31..965, y 22..567).
// The game lays its panels and buttons out against this rectangle.
inline constexpr QRect kBoardRect{31, 22, 935, 546};
inline constexpr QRgb kBoardColour = 0xFFE1E4B5;

QImage drawBackground();

// The board must stay plain all round its edge: nothing from the frame or the face may spill
// onto it. Fails, filling `error` with the first pixel that differs, when something does.
bool checkBoardEdge(const QImage& background, QString* error);

}  // namespace artwork
