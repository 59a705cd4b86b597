#include "textutil.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

#include <algorithm>

namespace artwork {

namespace {
QString g_family = QStringLiteral("DejaVu Sans");
}

bool loadCaptionFont(QString *error)
{
    const QStringList candidates = {
        QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"),
        QStringLiteral("/usr/share/fonts/TTF/DejaVuSans-Bold.ttf"),
        QStringLiteral("/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf"),
    };
    for (const QString &file : candidates) {
        const int id = QFontDatabase::addApplicationFont(file);
        if (id >= 0) {
            const QStringList families = QFontDatabase::applicationFontFamilies(id);
            if (!families.isEmpty())
                g_family = families.first();
            break;
        }
    }
    const QFontInfo info(captionFont(20));
    if (!info.family().startsWith(QStringLiteral("DejaVu Sans")) || !info.bold()) {
        *error = QStringLiteral("DejaVu Sans Bold is not available (Qt picked \"%1\"); "
                                "install the DejaVu fonts")
                     .arg(info.family());
        return false;
    }
    return true;
}

QFont captionFont(int pixelSize)
{
    QFont font(g_family);
    font.setBold(true);
    font.setPixelSize(pixelSize);
    font.setKerning(true);
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

QPainterPath textOutline(const QString &text, const QFont &font)
{
    QPainterPath path;
    path.addText(QPointF(0, 0), font, text);
    return path;
}

QRect inkBounds(const QImage &image, QRgb background, const QRect &area)
{
    int left = area.right() + 1, right = area.left() - 1;
    int top = area.bottom() + 1, bottom = area.top() - 1;
    const QRect clipped = area.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) != (background & 0xFFFFFF)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < left)
        return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace artwork
