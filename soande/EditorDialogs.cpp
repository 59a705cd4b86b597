#include "soande/EditorDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <utility>

#include "soande/FileDialogModel.h"

namespace tracnghiem {

namespace {

// Qt's own file dialog speaks English unless told; a desktop's native dialog has its own words.
void setVietnameseLabels(QFileDialog& dialog, const QString& accept) {
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Thư mục:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Tên:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Loại tệp:"));
    dialog.setLabelText(QFileDialog::Accept, accept);
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Hủy"));
    FileDialogModel::install(dialog);
}

}  // namespace

QMessageBox::StandardButton EditorDialogs::ask(QWidget* parent, QMessageBox::Icon icon,
                                               const QString& title, const QString& text,
                                               QMessageBox::StandardButtons buttons,
                                               QMessageBox::StandardButton defaultButton) {
    QMessageBox box(icon, title, text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(defaultButton);
    const std::pair<QMessageBox::StandardButton, const char*> kTexts[] = {
        {QMessageBox::Ok, "Đóng"},
        {QMessageBox::Save, "Lưu"},
        {QMessageBox::Discard, "Không lưu"},
        {QMessageBox::Cancel, "Hủy"},
        {QMessageBox::Yes, "Có"},
        {QMessageBox::No, "Không"}};
    for (const auto& [button, label] : kTexts) {
        if (QAbstractButton* shown = box.button(button)) {
            shown->setText(QString::fromUtf8(label));
        }
    }
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void EditorDialogs::tell(QWidget* parent, const QString& title, const QString& text) {
    ask(parent, QMessageBox::Warning, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

QString EditorDialogs::askFileName(QWidget* parent, bool forSaving, const QString& title,
                                   const QString& filter, const QString& suggested,
                                   const QString& suffix, const QString& currentFile) {
    QFileDialog dialog(parent, title, suggested, filter);
    dialog.setAcceptMode(forSaving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(forSaving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);  // asked below, in Vietnamese
    dialog.setDefaultSuffix(suffix);
    setVietnameseLabels(dialog, forSaving ? QStringLiteral("Lưu") : QStringLiteral("Mở"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    const QString path = dialog.selectedFiles().constFirst();
    if (forSaving && QFileInfo::exists(path) && QFileInfo(path).absoluteFilePath() != currentFile &&
        ask(parent, QMessageBox::Question, QStringLiteral("Ghi đè tệp"),
            QStringLiteral("Tệp %1 đã có. Bạn có muốn ghi đè không?")
                .arg(QDir::toNativeSeparators(path)),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
        return {};
    }
    return path;
}

QString EditorDialogs::askFolder(QWidget* parent, const QString& title, const QString& start) {
    QFileDialog dialog(parent, title, start);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    setVietnameseLabels(dialog, QStringLiteral("Chọn"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

QIcon EditorDialogs::themeIcon(const char* name, QStyle::StandardPixmap fallback) {
    return QIcon::fromTheme(QLatin1String(name), QApplication::style()->standardIcon(fallback));
}

void EditorDialogs::useInstalledIconTheme() {
    const QString theme = QIcon::themeName();
    if (!theme.isEmpty() && theme != QLatin1String("hicolor")) {
        return;
    }
    QStringList folders = QIcon::themeSearchPaths();
    for (const QString& folder :
         QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                   QStandardPaths::LocateDirectory)) {
        if (!folders.contains(folder)) {
            folders << folder;
        }
    }
    for (const QString& folder : folders) {
        if (QFileInfo::exists(folder + QStringLiteral("/Adwaita/index.theme"))) {
            QIcon::setThemeSearchPaths(folders);
            QIcon::setThemeName(QStringLiteral("Adwaita"));
            return;
        }
    }
}

}  // namespace tracnghiem
