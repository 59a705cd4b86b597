#include "ui/MessageBox.h"

#include <QMessageBox>

namespace tracnghiem {

namespace {

// Texts are always plain: markup in a bank's text is shown as it is written.
int run(QMessageBox::Icon icon, const QString& title, const QString& text,
        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton escape, QWidget* owner) {
    QMessageBox box(icon, title, text, buttons, owner);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(escape);
    box.setWindowModality(Qt::ApplicationModal);
    return box.exec();
}

}  // namespace

void MessageBox::information(QWidget* owner, const QString& text, const QString& title) {
    run(QMessageBox::NoIcon, title, text, QMessageBox::Ok, QMessageBox::Ok, owner);
}

bool MessageBox::error(const QString& text, const QString& title) {
    return run(QMessageBox::Critical, title, text, QMessageBox::Ok | QMessageBox::Cancel,
               QMessageBox::Cancel, nullptr) == QMessageBox::Ok;
}

}  // namespace tracnghiem
