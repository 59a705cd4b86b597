#include "ui/PictureBox.h"

#include <QPainter>

#include "ui/CompiledPictures.h"

namespace tracnghiem {

PictureBox::PictureBox(QWidget* parent) : ClickableWidget(parent) {
}

void PictureBox::setPictureFile(const QString& file) {
    pictureFile_ = file;
    picture_ = QPixmap();
    decoded_ = false;
    update();
}

const QPixmap& PictureBox::picture() const {
    if (!decoded_) {
        picture_ = compiledPixmap(pictureFile_);
        if (picture_.isNull()) {
            picture_.load(pictureFile_);
        }
        decoded_ = true;
    }
    return picture_;
}

void PictureBox::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture());
}

}  // namespace tracnghiem
