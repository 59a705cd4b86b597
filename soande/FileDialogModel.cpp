#include "soande/FileDialogModel.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QListView>
#include <QLocale>
#include <QMimeDatabase>
#include <QScreen>
#include <QTreeView>
#include <algorithm>

namespace tracnghiem {

namespace {

enum Column { kName, kSize, kType, kDate };

const QLocale& vietnamese() {
    static const QLocale locale(QLocale::Vietnamese, QLocale::Vietnam);
    return locale;
}

// The kinds of file the editor opens, and the old ones it explains, by their suffix.
const QHash<QString, QString>& ownTypes() {
    static const QHash<QString, QString> types = {
        {QStringLiteral("bodecauhoi"), QStringLiteral("Ngân hàng câu hỏi")},
        {QStringLiteral("txt"), QStringLiteral("Văn bản")},
        {QStringLiteral("csv"), QStringLiteral("Bảng tính CSV")},
        {QStringLiteral("gift"), QStringLiteral("Tệp GIFT")},
        {QStringLiteral("docx"), QStringLiteral("Tệp Word")},
        {QStringLiteral("doc"), QStringLiteral("Tệp Word cũ")},
        {QStringLiteral("odt"), QStringLiteral("Văn bản LibreOffice")},
        {QStringLiteral("ods"), QStringLiteral("Bảng tính LibreOffice")},
        {QStringLiteral("xlsx"), QStringLiteral("Bảng tính Excel")},
        {QStringLiteral("xls"), QStringLiteral("Bảng tính Excel cũ")},
    };
    return types;
}

bool isAscii(const QString& text) {
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

// Room for `text` in a header section: the text, the margins and the sort arrow.
int headerWidth(const QFontMetrics& metrics, const QString& text) {
    return metrics.horizontalAdvance(text) + 2 * metrics.height() + 16;
}

}  // namespace

FileDialogModel::FileDialogModel(QObject* parent) : QIdentityProxyModel(parent) {
}

QVariant FileDialogModel::data(const QModelIndex& index, int role) const {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (files == nullptr || role != Qt::DisplayRole || index.column() == kName) {
        return QIdentityProxyModel::data(index, role);
    }
    const QModelIndex source = mapToSource(index);
    // Folders and drives keep what Qt shows: an empty size and a translated type.
    if (files->isDir(source)) {
        return index.column() == kDate ? QVariant(dateText(files->lastModified(source)))
                                       : QIdentityProxyModel::data(index, role);
    }
    switch (index.column()) {
        case kSize:
            return sizeText(files->size(source));
        case kType:
            return typeText(files->fileName(source.siblingAtColumn(kName)));
        case kDate:
            return dateText(files->lastModified(source));
        default:
            return QIdentityProxyModel::data(index, role);
    }
}

QString FileDialogModel::sizeText(qint64 bytes) {
    constexpr qint64 kKilo = 1024;
    constexpr qint64 kMega = kKilo * kKilo;
    constexpr qint64 kGiga = kMega * kKilo;
    if (bytes < kMega) {
        // Whole KB, rounded up as Windows does: a file of a few bytes is "1 KB".
        return QStringLiteral("%1 KB").arg(vietnamese().toString((bytes + kKilo - 1) / kKilo));
    }
    const bool giga = bytes >= kGiga;
    const double amount = static_cast<double>(bytes) / static_cast<double>(giga ? kGiga : kMega);
    return QStringLiteral("%1 %2").arg(vietnamese().toString(amount, 'f', 1),
                                       giga ? QStringLiteral("GB") : QStringLiteral("MB"));
}

QString FileDialogModel::dateText(const QDateTime& time) {
    return time.isValid()
               ? vietnamese().toString(time.toLocalTime(), QStringLiteral("dd/MM/yyyy HH:mm"))
               : QString();
}

QString FileDialogModel::typeText(const QString& fileName) const {
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix.isEmpty()) {
        return QStringLiteral("Tệp");
    }
    if (const auto own = ownTypes().constFind(suffix); own != ownTypes().cend()) {
        return *own;
    }
    if (const auto known = typesBySuffix_.constFind(suffix); known != typesBySuffix_.cend()) {
        return *known;
    }
    // The database's name in the default locale, which the editor sets to Vietnamese; a name
    // without a Vietnamese letter is the English one, which the teacher is not shown.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
    QString name = type.isDefault() ? QString() : type.comment();
    if (name.isEmpty() || isAscii(name)) {
        name = QStringLiteral("Tệp %1").arg(suffix.toUpper());
    } else {
        name[0] = name[0].toUpper();
    }
    typesBySuffix_.insert(suffix, name);
    return name;
}

void FileDialogModel::install(QFileDialog& dialog) {
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (view == nullptr) {
        return;  // the desktop's own dialog
    }
    dialog.setProxyModel(new FileDialogModel(&dialog));
    const QFontMetrics metrics = view->fontMetrics();
    QHeaderView* header = view->header();
    const QDateTime lateInTheYear(QDate(2026, 12, 28), QTime(23, 59));
    QStringList types = ownTypes().values();
    types << QStringLiteral("Thư mục");
    const QStringList widest[] = {
        {},
        {QStringLiteral("1.023 KB"), QStringLiteral("999,9 MB")},
        types,
        {dateText(lateInTheYear)},
    };
    for (int column = kSize; column <= kDate; ++column) {
        int width =
            headerWidth(metrics, header->model()->headerData(column, Qt::Horizontal).toString());
        for (const QString& text : widest[column]) {
            width = std::max(width, metrics.horizontalAdvance(text) + 2 * metrics.height());
        }
        header->resizeSection(column, std::max(header->sectionSize(column), width));
    }
    // The side bar: its places ("Máy tính", the home folder) shown whole.
    int sidebarWidth = 0;
    if (auto* sidebar = dialog.findChild<QListView*>(QStringLiteral("sidebar"))) {
        for (int row = 0; row < sidebar->model()->rowCount(); ++row) {
            sidebarWidth = std::max(
                sidebarWidth,
                metrics.horizontalAdvance(sidebar->model()->index(row, 0).data().toString()));
        }
        sidebarWidth += sidebar->iconSize().width() + 3 * metrics.height();
        sidebar->setMinimumWidth(sidebarWidth);
    }
    // The long list of kinds in the filter would be cut; its name says them.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    // Wide enough for every column, as far as the screen allows: a small laptop's screen is
    // 1024×600.
    int width = sidebarWidth + 6 * metrics.height();
    for (int column = kName; column <= kDate; ++column) {
        width += header->sectionSize(column);
    }
    QSize wanted = dialog.size().expandedTo(QSize(width, 34 * metrics.height()));
    if (const QScreen* screen = dialog.screen()) {
        wanted = wanted.boundedTo(screen->availableGeometry().size() - QSize(16, 48));
    }
    dialog.resize(wanted);
}

}  // namespace tracnghiem
