#pragma once

#include <QIcon>

namespace tracnghiem {

// The program's icon with every size of assets/tracnghiem.ico (256, 128, 64, 48, 32 and 16
// pixels), for the window manager and the menus. The pixmaps stand on the pixels compiled into
// the program: no image plugin is loaded and nothing is decoded or copied. They keep the
// straight ARGB32 format that X11 takes for a window's icon (_NET_WM_ICON), so the window system
// gets the artwork's own pixels, not ones premultiplied and divided back.
QIcon gameIcon();

}  // namespace tracnghiem
