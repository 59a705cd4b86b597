#include "ui/GameIcon.h"

#include <QImage>
#include <QPixmap>

namespace tracnghiem {

QIcon gameIcon() {
    QIcon icon;
    for (const IconPixels& size : gameIconPixels()) {
        // Read-only image over the program's own data: a pixmap of the same format shares it.
        const QImage image(reinterpret_cast<const uchar*>(size.argb), size.side, size.side,
                           size.side * int(sizeof(std::uint32_t)), QImage::Format_ARGB32);
        // Without NoFormatConversion the pixmap would premultiply every pixel, and the window
        // system would have them divided back for _NET_WM_ICON.
        icon.addPixmap(QPixmap::fromImage(image, Qt::NoFormatConversion));
    }
    return icon;
}

}  // namespace tracnghiem
