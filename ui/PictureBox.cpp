#include "PictureBox.h"

#include <QPainter>

namespace tracnghiem {

PictureBox::PictureBox(QWidget* parent) : ClickableWidget(parent) {
}

void PictureBox::setPicture(const QPixmap& picture) {
    picture_ = picture;
    update();
}

void PictureBox::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}

}  // namespace tracnghiem
