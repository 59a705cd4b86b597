#include "trangchu.h"

#include <QResizeEvent>

#include "MessageBox.h"

namespace tracnghiem {

Tindex::Tindex(QWidget* parent) : QWidget(parent) {
    setupUi(this);
    // The stored layout carries the size; the window opens at a fixed place, not centred.
    move(248, 44);
}

void Tindex::FormCreate() {
    bank_.LoadFile();
    game_.IntGame();
}

void Tindex::setCaption(Label label, const std::string& text) {
    CaptionLabel* target = nullptr;
    switch (label) {
        case Label::thutu:
            target = thutu;
            break;
        case Label::ndhoi:
            target = ndhoi;
            break;
        case Label::chona:
            target = chona;
            break;
        case Label::chonb:
            target = chonb;
            break;
        case Label::chonc:
            target = chonc;
            break;
        case Label::chond:
            target = chond;
            break;
        case Label::diemtang:
            target = diemtang;
            break;
    }
    target->setCaption(QString::fromStdString(text));
}

void Tindex::showMessage(const std::string& text, const std::string& title) {
    MessageBox::show(this, QString::fromStdString(text), QString::fromStdString(title));
}

void Tindex::AnGame() {
    game_.IntGame();
}

void Tindex::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The background control always covers the whole client area; its picture never stretches.
    nen->setGeometry(rect());
}

}  // namespace tracnghiem
