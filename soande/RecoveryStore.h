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
// editor keeps one copy under an id of its own (never a process number, which the system gives
// again to another program), beside a lock file that it holds locked while it lives: a copy
// whose lock nobody holds is what a crash left behind, whatever runs now. The copy holds the
// editor's own state exactly (RecoveryCopy). It is written every 30 seconds while the document
// has unsaved changes, and removed once they are saved or given up; a copy left behind is
// removed only once its work is taken over by a new copy, or the teacher says to throw it away.
class RecoveryStore : public QObject {
    Q_OBJECT

public:
    explicit RecoveryStore(BankDocument& document, QObject* parent = nullptr);
    ~RecoveryStore() override;

    // Where the copies live; by default "recovery" in the user's data folder for the editor.
    void setFolder(const QString& folder) { folder_ = folder; }
    // Writes the copy now when there are changes it does not hold yet. Returns false when it
    // could not be written; the work itself is untouched.
    bool keepNow();
    // Removes this editor's copy: the work was saved or given up.
    void discard();

    struct LeftOver {
        QString bank;          // the copy (RecoveryCopy)
        QString originalFile;  // where the work belonged; empty for a new bank
        QDateTime written;
    };
    // The newest copy left by an editor that no longer runs. It stays locked by this editor
    // until it is removed or let go, so that no other editor offers it meanwhile.
    std::optional<LeftOver> leftOver();
    // Removes the copy leftOver() gave: its work is kept elsewhere now, or thrown away.
    void remove(const LeftOver& copy);
    // Lets the copy leftOver() gave go, kept for a later start.
    void letGo();

private:
    QString ownName(const char* suffix) const;
    // Takes the lock of the copy with this id; -1 when its editor still holds it.
    int lock(const QString& id) const;

    BankDocument& document_;
    QString folder_;
    QString id_;
    QTimer timer_;
    int keptUndoIndex_ = -1;  // the undo step the copy holds
    int ownLock_ = -1;        // held while this editor has a copy
    int offeredLock_ = -1;    // held while a left-over copy is offered
};

}  // namespace tracnghiem
