#pragma once

#include <QPixmap>

#include "ui/ClickableWidget.h"

namespace tracnghiem {

// A picture control: draws its picture at its top-left corner at the picture's own size,
// never scaled or centred, cut off at the control's edges. Where the picture does not reach,
// it paints nothing, so whatever lies beneath shows through; clicks count there too.
// The picture comes from an image file (a resource) and is decoded the first time it is needed,
// so pictures hidden at start-up cost nothing until they are shown; a picture compiled into the
// program as ready pixels (CompiledPictures.h) is taken from there instead, undecoded.
class PictureBox : public ClickableWidget {
    Q_OBJECT
    Q_PROPERTY(QString pictureFile READ pictureFile WRITE setPictureFile)

public:
    explicit PictureBox(QWidget* parent = nullptr);

    const QString& pictureFile() const { return pictureFile_; }
    void setPictureFile(const QString& file);

    // The decoded picture; null when the file cannot be read.
    const QPixmap& picture() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString pictureFile_;
    mutable QPixmap picture_;
    mutable bool decoded_ = false;
};

}  // namespace tracnghiem
