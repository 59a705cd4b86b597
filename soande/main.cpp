#include <QApplication>
#include <QIcon>
#include <QStatusBar>
#include <QStyle>

#include "soande/EditorWindow.h"

// tracnghiem-soande [TỆP]: the question-bank editor, with the bank to open, if any.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("tracnghiem"));
    QApplication::setApplicationName(QStringLiteral("tracnghiem-soande"));
    QApplication::setApplicationDisplayName(QStringLiteral("Soạn đề trắc nghiệm"));
    QApplication::setDesktopFileName(QStringLiteral("vn.tracnghiem.SoanDe"));
    QApplication::setWindowIcon(
        QIcon::fromTheme(QStringLiteral("tracnghiem-soande"),
                         QApplication::style()->standardIcon(QStyle::SP_FileDialogDetailedView)));

    tracnghiem::EditorWindow window;
    window.show();
    // Qt has taken its own options out; what is left is the file to open.
    const QStringList files = QApplication::arguments().mid(1);
    if (!files.isEmpty()) {
        window.openFile(files.constFirst());
    }
    if (files.size() > 1) {
        window.statusBar()->showMessage(
            QStringLiteral("Mỗi lần chỉ mở được một tệp: các tệp sau tệp đầu tiên bị bỏ qua."));
    }
    return QApplication::exec();
}
