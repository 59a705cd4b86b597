#include "CaptionFont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

namespace artwork {

std::optional<CaptionFont> CaptionFont::load(QString* error) {
    const QStringList candidates = {
        QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"),
        QStringLiteral("/usr/share/fonts/TTF/DejaVuSans-Bold.ttf"),
        QStringLiteral("/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf"),
    };
    QString family = QStringLiteral("DejaVu Sans");
    for (const QString& file : candidates) {
        const int id = QFontDatabase::addApplicationFont(file);
        if (id >= 0) {
            const QStringList families = QFontDatabase::applicationFontFamilies(id);
            if (!families.isEmpty()) {
                family = families.first();
            }
            break;
        }
    }
    CaptionFont caption(family);
    const QFontInfo info(caption.font(20));
    if (!info.family().startsWith(QStringLiteral("DejaVu Sans")) || !info.bold()) {
        *error = QStringLiteral(
                     "DejaVu Sans Bold is not available (Qt picked \"%1\"); install the DejaVu "
                     "fonts")
                     .arg(info.family());
        return std::nullopt;
    }
    return caption;
}

QFont CaptionFont::font(int pixelSize) const {
    QFont font(family_);
    font.setBold(true);
    font.setPixelSize(pixelSize);
    font.setKerning(true);
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

QPainterPath CaptionFont::outline(const QString& text, int pixelSize) const {
    QPainterPath path;
    path.addText(QPointF(0, 0), font(pixelSize), text);
    return path;
}

}  // namespace artwork
