#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>
#include <cstdint>
#include <span>

namespace tracnghiem {

// A picture of assets/ compiled into the program as ready pixels when it is built
// (cmake/picture-pixels.cmake): width x height 0xAARRGGBB words, rows from top to bottom. An icon
// keeps its alpha straight (not premultiplied); a bitmap is opaque (alpha 0xFF).
struct CompiledPicture {
    const char* file;  // its file in assets/, "choi.bmp"; every size of an icon has the icon's
    int width;
    int height;
    bool hasAlpha;
    const std::uint32_t* argb;
};

// Every compiled picture: the sizes of the program's icon and the pictures the first frame
// shows besides the background (the menu's buttons).
std::span<const CompiledPicture> compiledPictures();

// A read-only image over the compiled pixels: nothing is decoded or copied.
QImage compiledImage(const CompiledPicture& picture);

// The compiled picture of a resource of the program (":/assets/choi.bmp"), as a pixmap sharing
// the compiled pixels; null when that picture is not compiled in.
QPixmap compiledPixmap(const QString& resource);

}  // namespace tracnghiem
