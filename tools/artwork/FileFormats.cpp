#include "FileFormats.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <cstdint>

namespace artwork {

namespace {

void putU8(QByteArray& out, std::uint8_t v) {
    out.append(static_cast<char>(v));
}

void putU16(QByteArray& out, std::uint16_t v) {
    putU8(out, static_cast<std::uint8_t>(v & 0xFF));
    putU8(out, static_cast<std::uint8_t>(v >> 8));
}

void putU32(QByteArray& out, std::uint32_t v) {
    putU16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    putU16(out, static_cast<std::uint16_t>(v >> 16));
}

void putI32(QByteArray& out, std::int32_t v) {
    putU32(out, static_cast<std::uint32_t>(v));
}

// BITMAPINFOHEADER (40 bytes). `height` is the value stored in biHeight,
// which for icon entries is twice the picture height (colour + mask).
void putInfoHeader(QByteArray& out, int width, int height, int bitCount, std::uint32_t imageSize,
                   std::int32_t pixelsPerMetre) {
    putU32(out, 40);                                    // biSize
    putI32(out, width);                                 // biWidth
    putI32(out, height);                                // biHeight (positive: bottom-up)
    putU16(out, 1);                                     // biPlanes
    putU16(out, static_cast<std::uint16_t>(bitCount));  // biBitCount
    putU32(out, 0);                                     // biCompression = BI_RGB
    putU32(out, imageSize);                             // biSizeImage
    putI32(out, pixelsPerMetre);                        // biXPelsPerMeter
    putI32(out, pixelsPerMetre);                        // biYPelsPerMeter
    putU32(out, 0);                                     // biClrUsed
    putU32(out, 0);                                     // biClrImportant
}

bool saveBytes(const QByteArray& bytes, const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *error = QStringLiteral("cannot open %1: %2").arg(path, file.errorString());
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

QByteArray encodePng(const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// One icon entry in the classic DIB form: BITMAPINFOHEADER, 32-bpp BGRA rows
// bottom-up, then the AND mask (1 = transparent), rows padded to 32 bits.
QByteArray encodeIconDib(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int size = image.width();
    const int maskStride = ((size + 31) / 32) * 4;
    const auto imageSize = static_cast<std::uint32_t>(size * size * 4 + maskStride * size);

    QByteArray out;
    putInfoHeader(out, size, size * 2, 32, imageSize, 0);
    for (int y = size - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < size; ++x) {
            putU8(out, static_cast<std::uint8_t>(qBlue(line[x])));
            putU8(out, static_cast<std::uint8_t>(qGreen(line[x])));
            putU8(out, static_cast<std::uint8_t>(qRed(line[x])));
            putU8(out, static_cast<std::uint8_t>(qAlpha(line[x])));
        }
    }
    for (int y = size - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QByteArray row(maskStride, '\0');
        for (int x = 0; x < size; ++x) {
            if (qAlpha(line[x]) == 0) {
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
            }
        }
        out.append(row);
    }
    return out;
}

}  // namespace

bool writeBmp24(const QImage& source, const QString& path, QString* error) {
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int width = image.width();
    const int height = image.height();
    const int stride = ((width * 3 + 3) / 4) * 4;
    const auto pixelBytes = static_cast<std::uint32_t>(stride * height);
    constexpr std::uint32_t headersSize = 14 + 40;
    constexpr std::int32_t dpi72 = 2835;  // 72 dots per inch, in dots per metre

    QByteArray out;
    out.reserve(static_cast<qsizetype>(headersSize + pixelBytes));
    // BITMAPFILEHEADER
    out.append("BM", 2);
    putU32(out, headersSize + pixelBytes);  // bfSize
    putU16(out, 0);                         // bfReserved1
    putU16(out, 0);                         // bfReserved2
    putU32(out, headersSize);               // bfOffBits
    putInfoHeader(out, width, height, 24, pixelBytes, dpi72);

    for (int y = height - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            putU8(out, static_cast<std::uint8_t>(qBlue(line[x])));
            putU8(out, static_cast<std::uint8_t>(qGreen(line[x])));
            putU8(out, static_cast<std::uint8_t>(qRed(line[x])));
        }
        for (int pad = width * 3; pad < stride; ++pad) {
            putU8(out, 0);
        }
    }
    return saveBytes(out, path, error);
}

bool writePng(const QImage& image, const QString& path, QString* error) {
    const QByteArray png = encodePng(image);
    if (png.isEmpty()) {
        *error = QStringLiteral("PNG encoder failed for %1").arg(path);
        return false;
    }
    return saveBytes(png, path, error);
}

bool writeIco(const std::vector<QImage>& images, const QString& path, QString* error) {
    std::vector<QByteArray> payloads;
    for (const QImage& image : images) {
        if (image.width() != image.height() || image.width() < 1 || image.width() > 256) {
            *error = QStringLiteral("icon images must be square and at most 256 px");
            return false;
        }
        payloads.push_back(encodeIconDib(image));
    }

    QByteArray out;
    // ICONDIR
    putU16(out, 0);  // reserved
    putU16(out, 1);  // type: icon
    putU16(out, static_cast<std::uint16_t>(images.size()));

    auto offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const int size = images[i].width();
        // ICONDIRENTRY; a width/height byte of 0 means 256.
        putU8(out, static_cast<std::uint8_t>(size == 256 ? 0 : size));
        putU8(out, static_cast<std::uint8_t>(size == 256 ? 0 : size));
        putU8(out, 0);    // colour count (0: not palettised)
        putU8(out, 0);    // reserved
        putU16(out, 1);   // colour planes
        putU16(out, 32);  // bits per pixel
        putU32(out, static_cast<std::uint32_t>(payloads[i].size()));
        putU32(out, offset);
        offset += static_cast<std::uint32_t>(payloads[i].size());
    }
    for (const QByteArray& payload : payloads) {
        out.append(payload);
    }
    return saveBytes(out, path, error);
}

}  // namespace artwork
