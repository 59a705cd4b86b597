// Text helpers: every caption in the artwork is set in DejaVu Sans Bold,
// which covers all Vietnamese letters (including stacked marks like "ố", "ề").
#pragma once

#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QRect>
#include <QString>

namespace artwork {

// Registers DejaVu Sans Bold with Qt's font database (from the system font
// folder) and checks that it is really what Qt will use. Returns false and
// fills `error` if the font is missing, so the tool never silently falls
// back to a face that lacks Vietnamese glyphs.
bool loadCaptionFont(QString *error);

// DejaVu Sans Bold at the given pixel size.
QFont captionFont(int pixelSize);

// Outline of `text` with its baseline on y = 0 and pen start at x = 0.
// Drawing glyphs as filled outlines keeps placement exact to the sub-pixel
// and independent of the platform's hinting settings.
QPainterPath textOutline(const QString &text, const QFont &font);

// Smallest rectangle inside `area` holding every pixel whose colour differs
// from `background`; empty if there is none.
QRect inkBounds(const QImage &image, QRgb background, const QRect &area);

} // namespace artwork
