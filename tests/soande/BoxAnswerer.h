#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

// Answers the editor's message boxes in place of a teacher: records each box that opens and
// presses the next queued button (the default button when nothing is queued).
class BoxAnswerer : public QObject {
public:
    struct Box {
        QString title;
        QString text;
        QStringList buttons;
    };

    BoxAnswerer() {
        timer_.setInterval(5);
        connect(&timer_, &QTimer::timeout, this, &BoxAnswerer::poll);
        timer_.start();
    }

    void queue(QMessageBox::StandardButton button) { answers_.append(button); }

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
            buttons << button->text();
        }
        boxes.append({box->windowTitle(), box->text(), buttons});
        QAbstractButton* answer = answers_.isEmpty()
                                      ? static_cast<QAbstractButton*>(box->defaultButton())
                                      : box->button(answers_.takeFirst());
        answer->click();
    }

    QTimer timer_;
    QList<QMessageBox::StandardButton> answers_;
};
