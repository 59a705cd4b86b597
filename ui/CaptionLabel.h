#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QTextLayout>
#include <string_view>

#include "ui/ClickableWidget.h"

namespace tracnghiem {

// A text label control. It optionally fills its rectangle with a background colour, then draws
// its caption in black from its top-left corner, with no margin. A fixed box wraps between
// words at its width; a word wider than the box is not split, and whatever does not fit is cut
// at the edges. An auto-sized label instead takes the size of its text set on one line,
// keeping its top-left corner; given a maximum width, a text wider than that wraps there and
// the label grows downward, up to its maximum height. An "&" underlines the next character and
// "&&" draws one "&". The caption is always plain text: markup in it is drawn as it is
// written. A hidden label lays out its caption, and takes its size, when it is shown.
//
// Only the part of a caption that can be shown is kept: at most 20,000 characters, with every
// word cut to twice the box's width in characters (such a word overflows the box and is cut at
// its edge anyway). A text of any length therefore costs the window, and a screen reader that
// reads the caption, no more than a screenful.
class CaptionLabel : public ClickableWidget {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(bool autoSize READ autoSize WRITE setAutoSize)
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(int charHeight READ charHeight WRITE setCharHeight)

public:
    // A caption with its ampersands resolved: the text to draw and the characters to underline.
    struct Mnemonics {
        QString text;
        QList<int> underlined;
    };
    static Mnemonics parseMnemonics(const QString& caption);

    explicit CaptionLabel(QWidget* parent = nullptr);

    // The part of the caption that the label shows.
    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption);
    // Sets the caption from UTF-8 text, of which only the part that can be shown is decoded.
    void setCaptionText(std::string_view utf8);

    // The start of `utf8` as text: at most `maxLength` characters, every word of more than
    // `maxWord` characters shortened to that many.
    static QString shownPart(std::string_view utf8, qsizetype maxWord, qsizetype maxLength);

    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool autoSize);

    // The background colour; an invalid colour (the default) leaves the label transparent.
    const QColor& color() const { return color_; }
    void setColor(const QColor& color);

    // The family labels draw with: Tahoma where it has the Vietnamese letters, otherwise the
    // nearest sans-serif that does. A label takes it when first shown: finding it fills Qt's
    // font database, the costliest step of start-up, and the menu shows no label.
    static QString fontFamily();

    // The font's character height in pixels (its em size).
    int charHeight() const { return font().pixelSize(); }
    void setCharHeight(int pixels);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void invalidateLayout();
    void relayout();

    QString caption_;
    bool autoSize_ = false;
    QColor color_;
    QTextLayout layout_;
    bool layoutPending_ = true;
    bool familyChosen_ = false;
};

}  // namespace tracnghiem
