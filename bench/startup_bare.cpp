// The floor for the game's start-up: a bare Qt window showing the same 1004 x 608 background
// bitmap from resources, ending after its first frame.

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include "bench/FirstFrameQuit.h"

namespace {

class BareWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawPixmap(0, 0, background_);
    }

private:
    QPixmap background_{QStringLiteral(":/assets/nen.bmp")};
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication application(argc, argv);
    BareWindow window;
    window.setGeometry(248, 44, 1002, 608);
    window.show();
    new FirstFrameQuit(window);
    return QApplication::exec();
}
