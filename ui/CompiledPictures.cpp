#include "ui/CompiledPictures.h"

namespace tracnghiem {

QImage compiledImage(const CompiledPicture& picture) {
    return QImage(reinterpret_cast<const uchar*>(picture.argb), picture.width, picture.height,
                  picture.width * qsizetype(sizeof(std::uint32_t)),
                  picture.hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

QPixmap compiledPixmap(const QString& resource) {
    const QLatin1String folder(":/assets/");
    if (!resource.startsWith(folder)) {
        return QPixmap();
    }
    const QStringView file = QStringView(resource).sliced(folder.size());
    for (const CompiledPicture& picture : compiledPictures()) {
        if (file == QLatin1String(picture.file)) {
            // The pixmap keeps the image's format, so it shares the compiled pixels.
            return QPixmap::fromImage(compiledImage(picture), Qt::NoFormatConversion);
        }
    }
    return QPixmap();
}

}  // namespace tracnghiem
