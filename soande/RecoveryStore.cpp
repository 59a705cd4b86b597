#include "soande/RecoveryStore.h"

#include <signal.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <exception>
#include <stdexcept>

#include "authoring/bank/BankWriter.h"
#include "authoring/files/SafeFileWriter.h"
#include "soande/BankDocument.h"
#include "soande/QuestionListModel.h"

namespace tracnghiem {

namespace {

const QString kBankSuffix = QStringLiteral(".bodecauhoi");
const QString kNameSuffix = QStringLiteral(".ten");

bool stillRunning(qint64 process) {
    return process > 0 && (::kill(static_cast<pid_t>(process), 0) == 0 || errno == EPERM);
}

}  // namespace

RecoveryStore::RecoveryStore(BankDocument& document, QObject* parent)
    : QObject(parent),
      document_(document),
      folder_(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
              QStringLiteral("/recovery")) {
    timer_.setInterval(30 * 1000);
    connect(&timer_, &QTimer::timeout, this, &RecoveryStore::keepNow);
    timer_.start();
    connect(&document_.undoStack(), &QUndoStack::cleanChanged, this, [this](bool clean) {
        if (clean) {
            discard();
        }
    });
}

QString RecoveryStore::ownName(const char* suffix) const {
    return QDir(folder_).filePath(QString::number(::getpid()) + QLatin1String(suffix));
}

bool RecoveryStore::keepNow() {
    QUndoStack& undo = document_.undoStack();
    if (!document_.isModified() || undo.index() == keptUndoIndex_) {
        return true;
    }
    const QuestionList& questions = document_.model().questions();
    const QString originalFile =
        document_.file().isEmpty() ? document_.suggestedFile() : document_.file();
    if (!QDir().mkpath(folder_)) {
        return false;
    }
    QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                       QFileDevice::ExeOwner);  // answer keys stay private
    try {
        // The fields never hold a line break or a Ctrl-Z; if one slipped in, the CSV form,
        // which quotes it, still keeps the work.
        // Written a piece at a time: a large bank is not held twice.
        const std::string copy = QFile::encodeName(ownName(".bodecauhoi")).toStdString();
        try {
            SafeFileWriter::write(
                copy, [&](const BankWriter::Sink& put) { BankWriter::bodecauhoi(questions, put); });
        } catch (const std::invalid_argument&) {
            SafeFileWriter::write(
                copy, [&](const BankWriter::Sink& put) { BankWriter::csv(questions, put); });
        }
        const QByteArray name = originalFile.toUtf8();
        SafeFileWriter::write(QFile::encodeName(ownName(".ten")).toStdString(),
                              std::string_view(name.constData(), name.size()));
        keptUndoIndex_ = undo.index();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void RecoveryStore::discard() {
    keptUndoIndex_ = -1;
    QFile::remove(ownName(".bodecauhoi"));
    QFile::remove(ownName(".ten"));
}

std::optional<RecoveryStore::LeftOver> RecoveryStore::leftOver() const {
    std::optional<LeftOver> newest;
    const QDir folder(folder_);
    for (const QFileInfo& bank :
         folder.entryInfoList({QStringLiteral("*") + kBankSuffix}, QDir::Files, QDir::Time)) {
        bool isNumber = false;
        const qint64 process = bank.completeBaseName().toLongLong(&isNumber);
        if (!isNumber || stillRunning(process)) {
            continue;
        }
        QFile name(folder.filePath(bank.completeBaseName() + kNameSuffix));
        const QString original =
            name.open(QIODevice::ReadOnly) ? QString::fromUtf8(name.readAll()) : QString();
        if (!newest || bank.lastModified() > newest->written) {
            newest = LeftOver{bank.absoluteFilePath(), original, bank.lastModified()};
        }
    }
    return newest;
}

void RecoveryStore::remove(const LeftOver& copy) {
    QFile::remove(copy.bank);
    const QFileInfo bank(copy.bank);
    QFile::remove(bank.dir().filePath(bank.completeBaseName() + kNameSuffix));
}

}  // namespace tracnghiem
