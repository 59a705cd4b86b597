#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>

#include "soande/BankDocument.h"

class QProgressDialog;
class QWidget;

namespace tracnghiem {

// Reads a file in a worker thread, so that the window is drawn, answers and can be closed while
// a large file is read. When reading takes longer than half a second, a small box over the
// window names the file, with a button to cancel. A read that is cancelled, replaced by another
// or outlived by its window is left to end on its own and what it read is thrown away: the
// importer has no way to stop halfway, and the worker holds only its own copies, so nothing of
// the window or the document is touched after it was let go.
class FileReading : public QObject {
    Q_OBJECT

public:
    explicit FileReading(QWidget* window);
    ~FileReading() override;

    // Starts `reader`; `name` is the file's name the box shows. A read still running is let go.
    void start(BankDocument::Reader reader, const QString& name);
    bool isRunning() const { return watcher_ != nullptr; }
    // The name of the file read last.
    const QString& name() const { return name_; }
    // Lets the running read go: finished() is not emitted for it.
    void abandon();
    // What the read gave, once finished() was emitted.
    BankDocument::ReadOutcome takeOutcome();

    // For tests: what the worker does before it reads, to make reading slow.
    void setBeforeReading(std::function<void()> wait) { beforeReading_ = std::move(wait); }

signals:
    void finished();
    // The teacher pressed "Hủy" (or closed the box): the read was let go.
    void cancelled(const QString& name);

private:
    void showProgress();

    QWidget* window_;
    QFutureWatcher<BankDocument::ReadOutcome>* watcher_ = nullptr;
    QPointer<QProgressDialog> progress_;
    QTimer delay_;
    QString name_;
    std::optional<BankDocument::ReadOutcome> outcome_;
    std::function<void()> beforeReading_;
};

}  // namespace tracnghiem
