// The typeface of every caption in the artwork: DejaVu Sans Bold, which covers all Vietnamese
// letters (including stacked marks like "ố", "ề").
#pragma once

#include <QFont>
#include <QPainterPath>
#include <QString>
#include <optional>

namespace artwork {

class CaptionFont {
public:
    // Registers DejaVu Sans Bold with Qt's font database (from the system font folder) and
    // checks that it is really what Qt will use. Returns nothing and fills `error` if the font
    // is missing, so the tool never silently falls back to a face that lacks Vietnamese glyphs.
    static std::optional<CaptionFont> load(QString* error);

    // The typeface at the given pixel size.
    QFont font(int pixelSize) const;

    // Outline of `text` with its baseline on y = 0 and pen start at x = 0. Drawing glyphs as
    // filled outlines keeps placement exact to the sub-pixel and independent of the platform's
    // hinting settings.
    QPainterPath outline(const QString& text, int pixelSize) const;

private:
    explicit CaptionFont(QString family) : family_(std::move(family)) {}

    QString family_;
};

}  // namespace artwork
