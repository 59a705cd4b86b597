#include "ReadBack.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QStringList>

namespace artwork {

namespace {

quint32 readU32(const QByteArray& b, int at) {
    return static_cast<quint8>(b[at]) | (static_cast<quint8>(b[at + 1]) << 8) |
           (static_cast<quint8>(b[at + 2]) << 16) |
           (static_cast<quint32>(static_cast<quint8>(b[at + 3])) << 24);
}

quint16 readU16(const QByteArray& b, int at) {
    return static_cast<quint16>(static_cast<quint8>(b[at]) | (static_cast<quint8>(b[at + 1]) << 8));
}

}  // namespace

bool checkBmp(const QString& path, QSize expected, QString* report, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot reopen %1").arg(path);
        return false;
    }
    const QByteArray b = file.readAll();
    const int stride = ((expected.width() * 3 + 3) / 4) * 4;
    const bool ok = b.size() == 54 + stride * expected.height() && b.startsWith("BM") &&
                    readU32(b, 2) == static_cast<quint32>(b.size()) && readU32(b, 10) == 54 &&
                    readU32(b, 14) == 40 && static_cast<int>(readU32(b, 18)) == expected.width() &&
                    static_cast<int>(readU32(b, 22)) == expected.height() && readU16(b, 26) == 1 &&
                    readU16(b, 28) == 24 && readU32(b, 30) == 0;
    if (!ok) {
        *error = QStringLiteral("%1 is not a %2x%3 24-bit BI_RGB bitmap")
                     .arg(path)
                     .arg(expected.width())
                     .arg(expected.height());
        return false;
    }
    *report = QStringLiteral("%1: %2 bytes, BMP %3x%4, BITMAPINFOHEADER, 24 bpp, BI_RGB")
                  .arg(QFileInfo(path).fileName())
                  .arg(b.size())
                  .arg(expected.width())
                  .arg(expected.height());
    return true;
}

bool checkIco(const QString& path, std::span<const int> sizes, QString* report, QString* error) {
    QImageReader reader(path, "ico");
    if (reader.imageCount() != static_cast<int>(sizes.size())) {
        *error = QStringLiteral("%1: Qt sees %2 images, expected %3")
                     .arg(path)
                     .arg(reader.imageCount())
                     .arg(sizes.size());
        return false;
    }
    QStringList seen;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        if (!reader.jumpToImage(static_cast<int>(i))) {
            *error = QStringLiteral("%1: cannot seek to image %2").arg(path).arg(i);
            return false;
        }
        const QImage image = reader.read();
        if (image.size() != QSize(sizes[i], sizes[i]) || !image.hasAlphaChannel()) {
            *error = QStringLiteral("%1: image %2 reads back as %3x%4")
                         .arg(path)
                         .arg(i)
                         .arg(image.width())
                         .arg(image.height());
            return false;
        }
        seen << QString::number(sizes[i]);
    }
    *report = QStringLiteral("%1: %2 bytes, %3 images read back by Qt (%4 px)")
                  .arg(QFileInfo(path).fileName())
                  .arg(QFileInfo(path).size())
                  .arg(sizes.size())
                  .arg(seen.join(QStringLiteral(", ")));
    return true;
}

bool checkPng(const QString& path, int size, QString* report, QString* error) {
    QImageReader reader(path, "png");
    const QImage image = reader.read();
    if (image.size() != QSize(size, size) || !image.hasAlphaChannel()) {
        *error = QStringLiteral("%1 does not read back as a %2x%2 PNG with alpha: %3")
                     .arg(path)
                     .arg(size)
                     .arg(image.isNull()
                              ? reader.errorString()
                              : QStringLiteral("%1x%2").arg(image.width()).arg(image.height()));
        return false;
    }
    *report = QStringLiteral("%1: %2 bytes, PNG %3x%3 RGBA")
                  .arg(QFileInfo(path).fileName())
                  .arg(QFileInfo(path).size())
                  .arg(size);
    return true;
}

}  // namespace artwork
