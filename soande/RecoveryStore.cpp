#include "soande/RecoveryStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUuid>
#include <exception>

#include "soande/BankDocument.h"
#include "soande/QuestionListModel.h"
#include "soande/RecoveryCopy.h"

namespace tracnghiem {

namespace {

const QString kCopySuffix = QStringLiteral(".bangiu");
const QString kLockSuffix = QStringLiteral(".khoa");

void release(int& fd) {
    if (fd >= 0) {
        ::close(fd);  // closing lets the lock go
        fd = -1;
    }
}

}  // namespace

RecoveryStore::RecoveryStore(BankDocument& document, QObject* parent)
    : QObject(parent),
      document_(document),
      folder_(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
              QStringLiteral("/recovery")),
      id_(QUuid::createUuid().toString(QUuid::WithoutBraces)) {
    timer_.setInterval(30 * 1000);
    connect(&timer_, &QTimer::timeout, this, &RecoveryStore::keepNow);
    timer_.start();
    connect(&document_.undoStack(), &QUndoStack::cleanChanged, this, [this](bool clean) {
        if (clean) {
            discard();
        }
    });
}

RecoveryStore::~RecoveryStore() {
    // The copy stays, as after a crash, unless the window removed it on closing; the lock
    // goes with the editor.
    release(ownLock_);
    release(offeredLock_);
}

QString RecoveryStore::ownName(const char* suffix) const {
    return QDir(folder_).filePath(id_ + QLatin1String(suffix));
}

int RecoveryStore::lock(const QString& id) const {
    const QByteArray path = QFile::encodeName(QDir(folder_).filePath(id + kLockSuffix));
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        return -1;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool RecoveryStore::keepNow() {
    QUndoStack& undo = document_.undoStack();
    if (!document_.isModified() || undo.index() == keptUndoIndex_) {
        return true;
    }
    const QString originalFile =
        document_.file().isEmpty() ? document_.suggestedFile() : document_.file();
    if (!QDir().mkpath(folder_)) {
        return false;
    }
    QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                       QFileDevice::ExeOwner);  // answer keys stay private
    // The lock first, the copy after: a copy is never seen without its editor's lock.
    if (ownLock_ < 0 && (ownLock_ = lock(id_)) < 0) {
        return false;
    }
    try {
        // Written a piece at a time: a large bank is not held twice.
        RecoveryCopy::write(ownName(".bangiu"), document_.model().questions(), originalFile);
        keptUndoIndex_ = undo.index();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void RecoveryStore::discard() {
    keptUndoIndex_ = -1;
    QFile::remove(ownName(".bangiu"));
    if (ownLock_ >= 0) {
        QFile::remove(ownName(".khoa"));
        release(ownLock_);
    }
}

std::optional<RecoveryStore::LeftOver> RecoveryStore::leftOver() {
    letGo();
    const QDir folder(folder_);
    // Newest first: the first one whose editor is gone is offered.
    for (const QFileInfo& copy :
         folder.entryInfoList({QStringLiteral("*") + kCopySuffix}, QDir::Files, QDir::Time)) {
        const QString id = copy.completeBaseName();
        if (id == id_) {
            continue;
        }
        const int held = lock(id);
        if (held < 0) {
            continue;  // its editor runs
        }
        // The copy may have been taken over and removed while the lock was being taken.
        const auto original = RecoveryCopy::readOriginalFile(copy.absoluteFilePath());
        if (!original) {
            ::close(held);
            continue;
        }
        offeredLock_ = held;
        return LeftOver{copy.absoluteFilePath(), *original, copy.lastModified()};
    }
    return std::nullopt;
}

void RecoveryStore::remove(const LeftOver& copy) {
    const QFileInfo bank(copy.bank);
    QFile::remove(copy.bank);
    QFile::remove(bank.dir().filePath(bank.completeBaseName() + kLockSuffix));
    release(offeredLock_);
}

void RecoveryStore::letGo() {
    release(offeredLock_);
}

}  // namespace tracnghiem
