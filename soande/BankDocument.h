#pragma once

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QUndoStack>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "authoring/BankImporter.h"
#include "authoring/bank/BankWriter.h"
#include "authoring/files/FileSystem.h"
#include "core/BankFile.h"

namespace tracnghiem {

class QuestionListModel;

// Why an operation on the bank failed, for a box: its title and what to do, in Vietnamese.
struct DocumentError {
    QString title;
    QString text;
};

// A file read and imported, ready to become the document's bank (BankDocument::take).
struct ReadBank {
    std::filesystem::path path;  // absolute
    ImportResult result;
    // What the document keeps to read the file again in another encoding: a pipe's bytes,
    // which cannot be read twice, and the hash of the bytes read.
    bool fromPipe = false;
    std::string pipeBytes;
    QByteArray hash;
};

// The bank being edited, without any window: its questions and their undo history, the file
// it lives in, the format it was read from and whether it changed since. It opens whatever the
// importer reads and writes only through SafeFileWriter. It never writes over a file that is
// not a bank of its own: a spreadsheet or a file that could not be read wholly gets no file
// until the teacher names one, so that Save asks where. Each operation returns why it failed,
// or nothing when it succeeded; the window shows the reason.
class BankDocument : public QObject {
    Q_OBJECT

public:
    explicit BankDocument(QObject* parent = nullptr);
    ~BankDocument() override;

    QuestionListModel& model() { return *model_; }
    const QuestionListModel& model() const { return *model_; }
    QUndoStack& undoStack() { return undoStack_; }

    // What reading a file gives: the bank read, or why it could not be read.
    using ReadOutcome = std::variant<ReadBank, DocumentError>;
    // Reads and imports a file. It holds copies of all it needs and touches no document, so
    // that a large file is read in another thread while the window stays usable.
    using Reader = std::function<ReadOutcome()>;

    // An empty bank with one empty question, no file, nothing to save.
    void clear();
    // Reads the file the name's bytes give (regular files and pipes; a device or a folder is
    // refused at once, so that nothing hangs or fills the memory).
    std::optional<DocumentError> open(const std::filesystem::path& path);
    std::optional<DocumentError> open(const QString& path);
    // The reading that open() and reopen() do, to run elsewhere; take() makes its outcome the
    // document, or returns the reason it failed.
    static Reader opening(const std::filesystem::path& path);
    Reader reopening(TextEncoding encoding) const;
    std::optional<DocumentError> take(ReadOutcome outcome);
    // Opens the copy of unsaved work a crash left (RecoveryCopy), as unsaved work on the file it
    // names (none for a new bank): Save asks where, offering that file.
    std::optional<DocumentError> openRecovered(const QString& copy);
    // Reads the last opened file's bytes again in another encoding, dropping the edits.
    std::optional<DocumentError> reopen(TextEncoding encoding);
    bool canReopen() const { return !openedPath_.empty(); }
    // What the importer said about the last opened file, and its name.
    const ImportResult& lastImport() const { return lastImport_; }
    // The question the line `line` of the opened file went into, while the bank is as it was
    // opened; -1 when none did or the questions changed since.
    int questionAtLine(std::uint64_t line) const;
    QString lastImportPath() const;

    // Why the bank cannot be written at all (it has no question), or nothing.
    std::optional<QString> savingBlocker() const;
    // The rows of the questions whose right answer is not chosen yet. A half-done bank is
    // saved all the same when the teacher agrees: nothing typed may be lost, the rows stay
    // marked in the list and the checker reports them.
    std::vector<int> questionsWithoutKey() const;
    // Writes the bank to `path`, which becomes the document's file. The bank must be savable.
    std::optional<DocumentError> saveAs(const std::filesystem::path& path);
    std::optional<DocumentError> saveAs(const QString& path);
    // Writes a copy into the game's folder (the one the game is started from, holding DATA/),
    // as DATA/data.bodecauhoi; the document keeps its own file and its unsaved state.
    std::optional<DocumentError> exportToGameFolder(const QString& folder);
    // Writes the bank as a spreadsheet export; the document keeps its own file.
    std::optional<DocumentError> exportCsv(const QString& path);

    // Where Save writes; empty until the bank has a .bodecauhoi file of its own.
    QString file() const;
    const std::filesystem::path& filePath() const { return file_; }
    // The name in the title: the file's, or the opened file's while it has none yet.
    QString shownName() const;
    // What Save As offers when the bank has no file yet ("lop10.bodecauhoi" beside "lop10.csv").
    QString suggestedFile() const;
    bool isModified() const { return !undoStack_.isClean(); }
    // True when the document's file is no longer what was last read or written: another
    // program or a copy changed, replaced or removed it. Compared by content, so that a file
    // only touched does not count.
    bool changedOnDisk() const;
    // What became of the document's file when it is gone (removed, renamed) or no longer a
    // file (a folder in its place), in a sentence for the teacher; empty while it is a file.
    // The document is then unsaved work: its bank lives only in the editor.
    QString fileGone() const;

    // For tests: the calls saving goes through.
    void setFileSystem(FileSystem& fileSystem) { fileSystem_ = &fileSystem; }

signals:
    // The file, the shown name or the modified state changed: the title needs redrawing.
    void stateChanged();
    // Another program changed the document's file (see changedOnDisk).
    void fileChangedOnDisk();

private:
    // Reads the whole file into `bytes`, or says why it cannot.
    static std::optional<DocumentError> readFile(const std::filesystem::path& path,
                                                 BankFile::Accept accept, std::string& bytes);
    static ReadOutcome importBytes(std::string bytes, const std::filesystem::path& path,
                                   const ImportOptions& options);
    // Writes the bank to `path`; `hash`, when given, receives the hash of what was written.
    std::optional<DocumentError> writeBank(const std::filesystem::path& path,
                                           QByteArray* hash = nullptr);
    std::optional<DocumentError> write(const std::filesystem::path& path,
                                       const std::function<void(const BankWriter::Sink&)>& pieces);
    void setFile(const std::filesystem::path& path, const QString& shownName);
    // Remembers the hash of what the file holds now, and watches it for changes.
    void rememberDiskContent(const QByteArray& hash);
    static QByteArray sha256(const std::string& bytes);
    void fileWatched();
    // The hash of what the file holds now.
    QByteArray diskHash() const;

    QuestionListModel* model_;
    QUndoStack undoStack_;
    std::filesystem::path file_;
    QString shownName_;
    std::filesystem::path suggestedFile_;
    // The last opened file, to read it again in another encoding: its bytes when it was a pipe,
    // else the hash of its bytes, to make sure it still holds them.
    std::string openedBytes_;
    bool openedFromPipe_ = false;
    QByteArray openedHash_;
    std::filesystem::path openedPath_;
    ImportResult lastImport_;
    std::vector<std::uint64_t> firstLines_;  // each opened question's first line in the file
    QByteArray diskHash_;                    // of the file's content when last read or written
    QByteArray announcedHash_;               // of the last outside change announced
    QFileSystemWatcher watcher_;
    FileSystem* fileSystem_ = &FileSystem::real();
};

}  // namespace tracnghiem
