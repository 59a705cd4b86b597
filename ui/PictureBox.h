#pragma once

#include <QPixmap>

#include "ClickableWidget.h"

namespace tracnghiem {

// A picture control: draws its picture at its top-left corner at the picture's own size,
// never scaled or centred, cut off at the control's edges. Where the picture does not reach,
// it paints nothing, so whatever lies beneath shows through; clicks count there too.
class PictureBox : public ClickableWidget {
    Q_OBJECT
    Q_PROPERTY(QPixmap picture READ picture WRITE setPicture)

public:
    explicit PictureBox(QWidget* parent = nullptr);

    const QPixmap& picture() const { return picture_; }
    void setPicture(const QPixmap& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
};

}  // namespace tracnghiem
