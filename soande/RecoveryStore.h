#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

#include "core/cauhoi.h"

namespace tracnghiem {

// A copy of the unsaved work in the user's data folder, written every little while, so that
// the typing of the last minutes comes back after the editor or the machine died. Each running
// editor keeps one copy named by its process number; a copy whose process no longer runs is
// what a crash left behind.
class RecoveryStore {
public:
    // `folder` empty: "recovery" in the user's data folder for the editor.
    explicit RecoveryStore(QString folder = {});

    // Writes the questions and the name of the file they belong to (empty for a new bank).
    // Returns false when the copy could not be written; the work itself is untouched.
    bool keep(const std::vector<cauhoi>& questions, const QString& originalFile);
    // Removes this editor's copy: the work was saved or given up.
    void discard();

    struct LeftOver {
        QString bank;          // the copy, a bank file the editor opens
        QString originalFile;  // where the work belonged; empty for a new bank
        QDateTime written;
    };
    // The newest copy left by an editor that no longer runs.
    std::optional<LeftOver> leftOver() const;
    static void remove(const LeftOver& copy);

private:
    QString ownName(const char* suffix) const;

    QString folder_;
};

}  // namespace tracnghiem
