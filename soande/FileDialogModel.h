#pragma once

#include <QHash>
#include <QIdentityProxyModel>
#include <QString>

class QDateTime;
class QFileDialog;

namespace tracnghiem {

// The columns of Qt's file dialog in Vietnamese. Qt writes a file's size and date in the
// system's locale ("12 bytes", "120.56 KiB", "16 Dec 2026"), whatever language its texts are
// in, and names a file's type as the MIME database does, in English where it has no Vietnamese
// name. This model sits between the dialog and its file list and writes them as a Vietnamese
// teacher reads them: sizes in KB, MB and GB, dates as 16/12/2026 05:20, the kinds of file the
// editor opens by their own names.
class FileDialogModel : public QIdentityProxyModel {
    Q_OBJECT

public:
    explicit FileDialogModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role) const override;

    // Puts the model into `dialog` and widens the columns and the side bar so that no heading
    // or value is cut. Does nothing to a dialog of the desktop, which has its own list.
    static void install(QFileDialog& dialog);

    // "0 KB", "1 KB", "1.023 KB", "1,5 MB", "2,1 GB": as Windows writes sizes in Vietnamese.
    static QString sizeText(qint64 bytes);
    // "16/12/2026 05:20", in local time.
    static QString dateText(const QDateTime& time);
    // The kind of a file named `fileName`, in Vietnamese: "Ngân hàng câu hỏi", "Bảng tính
    // Excel"; otherwise the MIME database's Vietnamese name, or "Tệp XYZ" when it has none, and
    // "Tệp" for a name without a suffix.
    QString typeText(const QString& fileName) const;

private:
    mutable QHash<QString, QString> typesBySuffix_;
};

}  // namespace tracnghiem
