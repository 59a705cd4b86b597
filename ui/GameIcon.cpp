#include "ui/GameIcon.h"

#include <QPixmap>
#include <cstring>

#include "ui/CompiledPictures.h"

namespace tracnghiem {

QIcon gameIcon() {
    QIcon icon;
    for (const CompiledPicture& picture : compiledPictures()) {
        if (std::strcmp(picture.file, "tracnghiem.ico") == 0) {
            // Without NoFormatConversion the pixmap would premultiply every pixel, and Qt would
            // divide them back for _NET_WM_ICON, rounding the half-transparent edges.
            icon.addPixmap(QPixmap::fromImage(compiledImage(picture), Qt::NoFormatConversion));
        }
    }
    return icon;
}

}  // namespace tracnghiem
