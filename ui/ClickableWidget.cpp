#include "ClickableWidget.h"

#include <QMetaMethod>
#include <QMouseEvent>

namespace tracnghiem {

ClickableWidget::ClickableWidget(QWidget* parent) : QWidget(parent) {
}

bool ClickableWidget::reactsToClicks() const {
    return isSignalConnected(QMetaMethod::fromSignal(&ClickableWidget::clicked));
}

void ClickableWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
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
    // Qt delivers the second press of a double click as this event; swallowing it keeps the
    // following release from counting as a second click.
    pressed_ = false;
    event->accept();
}

}  // namespace tracnghiem
