#pragma once

#include <QIcon>

namespace tracnghiem {

// The program's icon with every size of assets/tracnghiem.ico (256, 128, 64, 48, 32 and 16
// pixels), for the window manager and the menus. The pixmaps stand on the pixels compiled into
// the program: no image plugin is loaded, nothing is decoded or copied, and they stay in the
// straight ARGB32 format that X11 takes for a window's icon (_NET_WM_ICON), so Qt hands them
// over without converting a pixel.
QIcon gameIcon();

}  // namespace tracnghiem
