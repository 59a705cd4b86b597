#pragma once

#include <QIcon>
#include <cstdint>
#include <span>

namespace tracnghiem {

// One size of the program's icon: side x side straight (not premultiplied) 0xAARRGGBB pixels,
// rows from top to bottom.
struct IconPixels {
    int side;
    const std::uint32_t* argb;
};

// Every size of assets/tracnghiem.ico (256, 128, 64, 48, 32 and 16 pixels), turned into pixels
// when the program is built by cmake/icon-pixels.cmake, in the file's order.
std::span<const IconPixels> gameIconPixels();

// The program's icon with all its sizes, for the window manager and the menus. The pixmaps
// stand on the pixels compiled into the program: no image plugin is loaded, nothing is decoded
// or copied, and they stay in the straight ARGB32 format that X11 takes for a window's icon
// (_NET_WM_ICON), so Qt hands them over without converting a pixel.
QIcon gameIcon();

}  // namespace tracnghiem
