#pragma once

#include <QIcon>
#include <QMessageBox>
#include <QString>
#include <QStyle>

class QWidget;

namespace tracnghiem {

// The editor's small dialogs, each in the teacher's language: a question with Vietnamese
// button labels, the choice of a file or a folder, and the icons of the actions.
class EditorDialogs {
public:
    // A box with plain text (never markup from a file) and Vietnamese buttons.
    static QMessageBox::StandardButton ask(QWidget* parent, QMessageBox::Icon icon,
                                           const QString& title, const QString& text,
                                           QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton defaultButton);
    // A box that only tells something, closed with "Đóng".
    static void tell(QWidget* parent, const QString& title, const QString& text);
    // The name of a file to open or to save, or empty when the teacher cancelled. Saving over
    // another existing file than `currentFile` is asked first.
    static QString askFileName(QWidget* parent, bool forSaving, const QString& title,
                               const QString& filter, const QString& suggested,
                               const QString& suffix, const QString& currentFile);
    // A folder, or empty when the teacher cancelled.
    static QString askFolder(QWidget* parent, const QString& title, const QString& start);
    // The desktop's icon for `name`, or the style's own when the desktop has none.
    static QIcon themeIcon(const char* name, QStyle::StandardPixmap fallback);
    // Where the desktop names no icon theme (a bare X session), Adwaita's icons are used when
    // they are installed; otherwise each action keeps the style's own icon.
    static void useInstalledIconTheme();
};

}  // namespace tracnghiem
