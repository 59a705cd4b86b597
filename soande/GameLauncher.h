#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace tracnghiem {

// Starts the game on a bank, as a program of its own that outlives the editor.
class GameLauncher {
public:
    // Starts `program` with `arguments` in `workingDirectory`; true when it started.
    using Starter = std::function<bool(const QString& program, const QStringList& arguments,
                                       const QString& workingDirectory)>;

    // The game program: the one installed beside the editor, else the one built beside it in
    // the build tree, else the first `tracnghiem` on PATH. Empty when there is none.
    static QString findGame(const QString& editorFolder);
    // QProcess::startDetached: the arguments go to the program as they are, with no shell.
    static bool startDetached(const QString& program, const QStringList& arguments,
                              const QString& workingDirectory);
};

}  // namespace tracnghiem
