#pragma once

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

// A copy of a program that the user "nobody" can run, for test cases about permissions, which
// must run as an ordinary user when the suite runs as root. The build folder itself may be closed
// to other users (a clone in a private temporary folder), so the program is copied into a folder
// every user may enter; it needs nothing else from the build folder.
class NobodyCopy {
public:
    explicit NobodyCopy(const QString& program)
        : copy_(folder_.filePath(QFileInfo(program).fileName())) {
        const auto everyone = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                              QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                              QFileDevice::ExeGroup | QFileDevice::ReadOther |
                              QFileDevice::ExeOther;
        ready_ = folder_.isValid() && QFile::setPermissions(folder_.path(), everyone) &&
                 QFile::copy(program, copy_) && QFile::setPermissions(copy_, everyone);
    }

    bool ready() const { return ready_; }
    // runuser's arguments that run the copy as nobody with `arguments`.
    QStringList runuserArguments(const QStringList& arguments) const {
        return QStringList{"-u", "nobody", "--", copy_} + arguments;
    }

private:
    QTemporaryDir folder_;
    QString copy_;
    bool ready_ = false;
};
