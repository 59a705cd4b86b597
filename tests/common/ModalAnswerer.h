#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>

// Answers the programs' modal boxes in tests, in place of a player or a teacher: each box that
// opens is recorded, an optional check runs while it is open, then the next queued button is
// pressed (the default button when nothing is queued, else OK).
class ModalAnswerer : public QObject {
public:
    struct Box {
        QString title;
        QString text;
        QMessageBox::Icon icon;
        QStringList buttons;
        QString defaultButton;
        QWidget* owner;
    };

    ModalAnswerer() {
        timer_.setInterval(5);
        connect(&timer_, &QTimer::timeout, this, &ModalAnswerer::poll);
        timer_.start();
    }

    void queue(QMessageBox::StandardButton button) { answers_.append(button); }
    // Runs while each box is open, before it is answered.
    void whileOpen(std::function<void(QMessageBox&)> check) { whileOpen_ = std::move(check); }

    QList<Box> boxes;

private:
    void poll() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible() || box->property("answered").toBool()) {
            return;
        }
        box->setProperty("answered", true);
        QStringList buttons;
        for (QAbstractButton* button : box->buttons()) {
            buttons << button->text().remove(u'&');
        }
        boxes.append({box->windowTitle(), box->text(), box->icon(), buttons,
                      box->defaultButton() ? box->defaultButton()->text().remove(u'&') : QString(),
                      box->parentWidget()});
        if (whileOpen_) {
            whileOpen_(*box);
        }
        QAbstractButton* answer = !answers_.isEmpty() ? box->button(answers_.takeFirst())
                                  : box->defaultButton() != nullptr ? box->defaultButton()
                                                                    : box->button(QMessageBox::Ok);
        answer->click();
    }

    QTimer timer_;
    QList<QMessageBox::StandardButton> answers_;
    std::function<void(QMessageBox&)> whileOpen_;
};
