#include "soande/Translations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>

namespace tracnghiem {

namespace {

const QString kQtTranslation = QStringLiteral("qtbase_vi.qm");

// Installs the translation in `folder` when it is there. Translators are asked last installed
// first, so a later one wins over an earlier one for the texts both translate.
bool installFrom(QCoreApplication& application, const QString& folder) {
    const QString path = folder + QLatin1Char('/') + kQtTranslation;
    if (!QFileInfo::exists(path)) {
        return false;
    }
    auto* translator = new QTranslator(&application);
    if (!translator->load(path) || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

}  // namespace

bool installVietnameseQtTranslations(QCoreApplication& application) {
    // Qt names file types in the default locale's language (the file dialog's "Loại" column).
    QLocale::setDefault(QLocale(QLocale::Vietnamese, QLocale::Vietnam));
    // Debian's first, so that ours is asked first: ours uses the editor's own words (tệp, thư
    // mục, Không lưu) and is checked against this Qt, while a general translation may say
    // "tập tin" and miss texts of a newer Qt. Debian's still answers what ours leaves out, such
    // as the print dialogs.
    installFrom(application, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // The installed copy can be corrected without building the program again; the one built
    // into the program serves the build tree.
    return installFrom(application, QCoreApplication::applicationDirPath() +
                                        QStringLiteral("/" TRACNGHIEM_TRANSLATIONS_FROM_BINDIR)) ||
           installFrom(application, QStringLiteral(":/translations"));
}

}  // namespace tracnghiem
