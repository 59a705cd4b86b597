#include "ui/ClickableWidget.h"

#include <QApplication>
#include <QMetaMethod>
#include <QMouseEvent>

namespace tracnghiem {

ClickableWidget::ClickableWidget(QWidget* parent) : QWidget(parent) {
}

bool ClickableWidget::reactsToClicks() const {
    return isSignalConnected(QMetaMethod::fromSignal(&ClickableWidget::clicked));
}

bool ClickableWidget::clickableNow() const {
    const QWidget* modal = QApplication::activeModalWidget();
    return reactsToClicks() && isVisible() && (modal == nullptr || modal->window() == window());
}

void ClickableWidget::click() {
    if (clickableNow()) {
        emit clicked();
    }
}

void ClickableWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
        lastPress_ = ++pressEvents_;
        event->accept();
    } else {
        QWidget::mousePressEvent(event);
    }
}

void ClickableWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const bool click = pressed_ && rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click) {
        emit clicked();
    }
}

void ClickableWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt delivers the second press of a double click as this event. When this control's press
    // was the last one and nothing came between, it is a true double click: swallowing it
    // keeps the following release from counting as a second click. Otherwise it is a first
    // press that merely came soon after another.
    if (event->button() == Qt::LeftButton && lastPress_ != pressEvents_) {
        mousePressEvent(event);
        return;
    }
    pressed_ = false;
    event->accept();
}

}  // namespace tracnghiem
