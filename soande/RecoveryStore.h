#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>
#include <optional>

namespace tracnghiem {

class BankDocument;

// A copy of the unsaved work in the user's data folder, written every little while, so that
// the typing of the last minutes comes back after the editor or the machine died. Each running
// editor keeps one copy named by its process number; a copy whose process no longer runs is
// what a crash left behind. The copy is written every 30 seconds while the document has
// unsaved changes, and removed once they are saved or given up.
class RecoveryStore : public QObject {
    Q_OBJECT

public:
    explicit RecoveryStore(BankDocument& document, QObject* parent = nullptr);

    // Where the copies live; by default "recovery" in the user's data folder for the editor.
    void setFolder(const QString& folder) { folder_ = folder; }
    // Writes the copy now when there are changes it does not hold yet. Returns false when it
    // could not be written; the work itself is untouched.
    bool keepNow();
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

    BankDocument& document_;
    QString folder_;
    QTimer timer_;
    int keptUndoIndex_ = -1;  // the undo step the copy holds
};

}  // namespace tracnghiem
