#include "soande/FileReading.h"

#include <QProgressDialog>
#include <QWidget>
#include <QtConcurrent>
#include <utility>

namespace tracnghiem {

FileReading::FileReading(QWidget* window) : window_(window) {
    // Most files are read sooner: the box would only flash.
    delay_.setSingleShot(true);
    delay_.setInterval(500);
    connect(&delay_, &QTimer::timeout, this, &FileReading::showProgress);
}

FileReading::~FileReading() {
    abandon();
}

void FileReading::start(BankDocument::Reader reader, const QString& name) {
    abandon();
    name_ = name;
    outcome_.reset();
    watcher_ = new QFutureWatcher<BankDocument::ReadOutcome>(this);
    connect(watcher_, &QFutureWatcherBase::finished, this, [this] {
        outcome_ = watcher_->future().takeResult();
        abandon();
        emit finished();
    });
    // The worker gets copies only: the reader holds the file's name and what it needs.
    watcher_->setFuture(QtConcurrent::run([reader = std::move(reader), before = beforeReading_] {
        if (before) {
            before();
        }
        return reader();
    }));
    delay_.start();
}

void FileReading::abandon() {
    delay_.stop();
    if (watcher_ != nullptr) {
        // The future runs on without anyone to hear it; its result goes with it.
        watcher_->disconnect(this);
        watcher_->deleteLater();
        watcher_ = nullptr;
    }
    if (progress_ != nullptr) {
        progress_->disconnect(this);
        progress_->hide();
        progress_->deleteLater();
    }
}

BankDocument::ReadOutcome FileReading::takeOutcome() {
    BankDocument::ReadOutcome outcome = std::move(*outcome_);
    outcome_.reset();
    return outcome;
}

void FileReading::showProgress() {
    progress_ = new QProgressDialog(QStringLiteral("Đang đọc tệp %1…").arg(name_),
                                    QStringLiteral("Hủy"), 0, 0, window_);
    progress_->setObjectName(QStringLiteral("readingProgress"));
    progress_->setWindowTitle(QStringLiteral("Đang mở tệp"));
    progress_->setWindowModality(Qt::WindowModal);
    progress_->setAutoReset(false);
    progress_->setAutoClose(false);
    progress_->setMinimumDuration(0);
    progress_->setMinimumWidth(progress_->fontMetrics().averageCharWidth() * 48);  // a long name
    connect(progress_, &QProgressDialog::canceled, this, [this] {
        const QString name = name_;
        abandon();
        emit cancelled(name);
    });
    progress_->show();
}

}  // namespace tracnghiem
