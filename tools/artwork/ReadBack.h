// Read-back checks of the written files, so that a broken writer is caught here rather than in
// the game.
#pragma once

#include <QSize>
#include <QString>
#include <span>

namespace artwork {

// Checks that `path` is an uncompressed 24-bit BMP of the `expected` size with a
// BITMAPINFOHEADER. On success fills `report` with one line describing the file.
bool checkBmp(const QString& path, QSize expected, QString* report, QString* error);

// Checks that Qt reads `path` back as an .ico with one image of each of `sizes`, in that order,
// each with alpha. On success fills `report` with one line describing the file.
bool checkIco(const QString& path, std::span<const int> sizes, QString* report, QString* error);

// Checks that `path` reads back as a square PNG of `size` pixels with alpha. On success fills
// `report` with one line describing the file.
bool checkPng(const QString& path, int size, QString* report, QString* error);

}  // namespace artwork
