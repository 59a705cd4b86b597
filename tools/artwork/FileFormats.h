// Writers for the exact file layouts the game ships with.
//
// The game loads its pictures as plain 24-bit Windows bitmaps and its program
// icon as a multi-size .ico, so these are written byte by byte here instead of
// relying on whatever a particular Qt version's image plugins happen to emit.
#pragma once

#include <QImage>
#include <QString>
#include <vector>

namespace artwork {

// Writes `image` as an uncompressed bottom-up 24-bit BMP
// (BITMAPFILEHEADER + BITMAPINFOHEADER, BI_RGB). Any alpha is dropped.
// Returns false and fills `error` if the file cannot be written.
bool writeBmp24(const QImage& image, const QString& path, QString* error);

// Writes a PNG with Qt's encoder. The output carries no time stamp, so the
// same image always gives the same bytes.
bool writePng(const QImage& image, const QString& path, QString* error);

// Writes an .ico holding every image in `images` (square, at most 256 px).
// Every entry, 256 px included, is a 32-bpp BMP with straight alpha plus the
// 1-bpp AND mask that older readers still look at. Uncompressed entries cost
// the game almost nothing to decode at start-up, where a PNG entry cost more
// than all the other icon sizes together.
bool writeIco(const std::vector<QImage>& images, const QString& path, QString* error);

}  // namespace artwork
