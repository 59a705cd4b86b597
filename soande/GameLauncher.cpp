#include "soande/GameLauncher.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace tracnghiem {

QString GameLauncher::findGame(const QString& editorFolder) {
    const QDir folder(editorFolder);
    for (const QString& candidate : {folder.filePath(QStringLiteral("tracnghiem")),
                                     folder.filePath(QStringLiteral("../ui/tracnghiem"))}) {
        const QFileInfo file(candidate);
        if (file.isFile() && file.isExecutable()) {
            return file.canonicalFilePath();
        }
    }
    return QStandardPaths::findExecutable(QStringLiteral("tracnghiem"));
}

bool GameLauncher::startDetached(const QString& program, const QStringList& arguments,
                                 const QString& workingDirectory) {
    return QProcess::startDetached(program, arguments, workingDirectory);
}

}  // namespace tracnghiem
