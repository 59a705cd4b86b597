#include "soande/BankDocument.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <exception>
#include <new>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "authoring/bank/BankWriter.h"
#include "authoring/files/BoundedReader.h"
#include "authoring/files/MemoryBudget.h"
#include "authoring/files/SafeFileWriter.h"
#include "core/BankFile.h"
#include "core/IoError.h"
#include "soande/ImportReport.h"
#include "soande/QtText.h"
#include "soande/QuestionListModel.h"
#include "soande/RecoveryCopy.h"

namespace tracnghiem {

namespace {

const QString kCannotOpen = QStringLiteral("Không mở được tệp");
const QString kCannotSave = QStringLiteral("Không lưu được");
// How long a pipe may send nothing before opening it is given up.
constexpr std::chrono::seconds kPipeWait{5};

QString shown(const std::filesystem::path& path) {
    return QDir::toNativeSeparators(QFile::decodeName(QByteArray::fromStdString(path.native())));
}

std::filesystem::path fromQString(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

std::filesystem::path absolutePath(const std::filesystem::path& path) {
    std::error_code ignored;
    const std::filesystem::path result = std::filesystem::absolute(path, ignored);
    return result.empty() ? path : result.lexically_normal();
}

// Why a file could not be read, in the teacher's words.
QString readError(const IoError& error, const std::filesystem::path& path) {
    const QString name = shown(path);
    switch (error.cause()) {
        case IoError::Cause::FileNotFound:
        case IoError::Cause::FolderNotFound:
        case IoError::Cause::BadName:
            return QStringLiteral("Không tìm thấy tệp %1.").arg(name);
        case IoError::Cause::IsFolder:
            return QStringLiteral("%1 là một thư mục, không phải tệp.").arg(name);
        case IoError::Cause::NoPermission:
            return QStringLiteral("Không có quyền đọc tệp %1.").arg(name);
        case IoError::Cause::NotRegularFile:
            return QStringLiteral(
                       "%1 không phải một tệp trên đĩa (có thể là một thiết bị). Hãy "
                       "chọn tệp ngân hàng câu hỏi, bảng tính hoặc văn bản.")
                .arg(name);
        default:
            return QStringLiteral("Không đọc được tệp %1.").arg(name);
    }
}

}  // namespace

BankDocument::BankDocument(QObject* parent) : QObject(parent), model_(new QuestionListModel(this)) {
    connect(&undoStack_, &QUndoStack::cleanChanged, this, &BankDocument::stateChanged);
    // Editors and copies often replace a file rather than write into it: the folder is
    // watched too, and the file again after each change.
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &BankDocument::fileWatched);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &BankDocument::fileWatched);
    clear();
}

BankDocument::~BankDocument() {
    // The undo stack says "clean" as it goes; nobody may hear it while the document dies.
    undoStack_.disconnect();
}

void BankDocument::clear() {
    undoStack_.clear();
    model_->setQuestions({cauhoi{}});
    openedBytes_.clear();
    openedPath_.clear();
    lastImport_ = {};
    setFile({}, {});
    undoStack_.setClean();
}

std::optional<DocumentError> BankDocument::open(const QString& path) {
    return open(fromQString(path));
}

std::optional<DocumentError> BankDocument::open(const std::filesystem::path& path) {
    return take(opening(path)());
}

BankDocument::Reader BankDocument::opening(const std::filesystem::path& path) {
    return [path]() -> ReadOutcome {
        std::string bytes;
        if (auto error = readFile(path, BankFile::Accept::RegularFilesAndPipes, bytes)) {
            return *error;
        }
        return importBytes(std::move(bytes), absolutePath(path), {});
    };
}

std::optional<DocumentError> BankDocument::readFile(const std::filesystem::path& path,
                                                    BankFile::Accept accept, std::string& bytes) {
    try {
        // A file too large for the memory is refused before it is read, a pipe once what came
        // is; a pipe that sends nothing is given up after a while, so that the window is never
        // stuck waiting for it.
        bytes = BoundedReader::readAll(path, accept, kPipeWait);
    } catch (const IoError& error) {
        return DocumentError{kCannotOpen, readError(error, path)};
    } catch (const ReadRefused& refused) {
        return DocumentError{
            kCannotOpen, QStringLiteral("Không mở được tệp %1: %2")
                             .arg(shown(path), ImportReport::sentence(fromUtf8(refused.what())))};
    } catch (const std::bad_alloc&) {
        return DocumentError{kCannotOpen, QStringLiteral("Tệp %1 quá lớn, máy không đủ bộ nhớ "
                                                         "để mở.")
                                              .arg(shown(path))};
    }
    return std::nullopt;
}

std::optional<DocumentError> BankDocument::openRecovered(const QString& copy) {
    std::optional<RecoveryCopy::Content> content;
    try {
        content = RecoveryCopy::read(copy);
    } catch (const std::bad_alloc&) {
        return DocumentError{kCannotOpen,
                             ImportReport::sentence(fromUtf8(MemoryBudget::outOfMemory()))};
    }
    if (!content) {
        return DocumentError{kCannotOpen,
                             QStringLiteral("Bản giữ %1 bị hỏng hoặc không đọc được; nó vẫn được "
                                            "giữ nguyên ở đó.")
                                 .arg(QDir::toNativeSeparators(copy))};
    }
    // The questions exactly as the editor held them, not read again as a bank: a question
    // without a key or a field a bank cannot hold comes back as it was.
    undoStack_.clear();
    model_->setQuestions(std::move(content->questions));
    openedPath_.clear();
    openedBytes_.clear();
    lastImport_ = {};
    const QString originalFile = content->originalFile;
    setFile({}, originalFile.isEmpty() ? QString() : QFileInfo(originalFile).fileName());
    suggestedFile_ = fromQString(originalFile);
    undoStack_.resetClean();
    emit stateChanged();
    return std::nullopt;
}

std::optional<DocumentError> BankDocument::reopen(TextEncoding encoding) {
    if (openedPath_.empty()) {
        return std::nullopt;
    }
    return take(reopening(encoding)());
}

BankDocument::Reader BankDocument::reopening(TextEncoding encoding) const {
    return [path = openedPath_, fromPipe = openedFromPipe_, pipeBytes = openedBytes_,
            hash = openedHash_, encoding]() -> ReadOutcome {
        ImportOptions options;
        options.encoding = encoding;
        // A pipe's bytes were kept; a file is read again, as long as it still holds what was
        // read.
        std::string bytes = pipeBytes;
        if (!fromPipe) {
            if (auto error = readFile(path, BankFile::Accept::RegularFiles, bytes)) {
                return *error;
            }
            if (sha256(bytes) != hash) {
                return DocumentError{
                    kCannotOpen,
                    QStringLiteral("Tệp %1 đã bị chương trình khác thay đổi từ lúc mở, nên không "
                                   "đọc lại theo bảng mã khác được. Hãy mở lại tệp.")
                        .arg(shown(path))};
            }
        }
        return importBytes(std::move(bytes), path, options);
    };
}

BankDocument::ReadOutcome BankDocument::importBytes(std::string bytes,
                                                    const std::filesystem::path& path,
                                                    const ImportOptions& options) {
    // What a pipe gave cannot be read again: its bytes are kept for another encoding. A file's
    // are not (it may be hundreds of megabytes): its hash says whether it still holds them.
    ReadBank read;
    read.path = path;
    std::error_code statusError;
    read.fromPipe = !std::filesystem::is_regular_file(path, statusError);
    read.hash = sha256(bytes);
    if (read.fromPipe) {
        read.pipeBytes = bytes;
    }
    try {
        read.result = BankImporter::importOwned(std::move(bytes), options);
    } catch (const std::bad_alloc&) {
        return DocumentError{
            kCannotOpen,
            QStringLiteral("Không đọc được tệp %1: %2")
                .arg(shown(path), ImportReport::sentence(fromUtf8(MemoryBudget::outOfMemory())))};
    } catch (const std::exception& error) {
        return DocumentError{kCannotOpen,
                             QStringLiteral("Không đọc được tệp %1: %2")
                                 .arg(shown(path), ImportReport::sentence(fromUtf8(error.what())))};
    }
    return read;
}

std::optional<DocumentError> BankDocument::take(ReadOutcome outcome) {
    if (auto* error = std::get_if<DocumentError>(&outcome)) {
        return std::move(*error);
    }
    ReadBank& read = std::get<ReadBank>(outcome);
    ImportResult& result = read.result;
    const std::filesystem::path& path = read.path;
    openedBytes_ = std::move(read.pipeBytes);
    openedFromPipe_ = read.fromPipe;
    openedHash_ = read.hash;
    openedPath_ = path;
    undoStack_.clear();
    model_->setQuestions(std::move(result.questions));
    const QString name = QFile::decodeName(QByteArray::fromStdString(path.filename().native()));
    if (result.format == "bodecauhoi" && result.complete) {
        setFile(path, name);
        rememberDiskContent(read.hash);
    } else {
        // Never write a clean bank over a spreadsheet, or a partial one over its source.
        std::filesystem::path suggested = path;
        suggested.replace_extension();
        suggested += result.complete ? ".bodecauhoi" : "-sua.bodecauhoi";
        setFile({}, name);
        suggestedFile_ = suggested;
    }
    // Opened and not changed: no "*" and no question on closing. The bar says when the file
    // must be saved for the game to read it.
    undoStack_.setClean();
    firstLines_.clear();
    firstLines_.reserve(result.lines.size());
    for (std::size_t k = 0; k < result.lines.size(); ++k) {
        const auto lines = result.lines[k];
        firstLines_.push_back(*std::min_element(
            lines.begin(), lines.end(),
            [](std::uint64_t a, std::uint64_t b) { return a != 0 && (b == 0 || a < b); }));
    }
    lastImport_ = std::move(result);  // the model holds the questions; the rest is the report
    lastImport_.lines = {};           // the fields' lines: the report names them in its findings
    emit stateChanged();
    return std::nullopt;
}

int BankDocument::questionAtLine(std::uint64_t line) const {
    // The questions stand in the file in order: the last one starting at or before the line.
    if (undoStack_.index() != 0 ||
        firstLines_.size() != static_cast<std::size_t>(model_->rowCount())) {
        return -1;
    }
    const auto after = std::upper_bound(firstLines_.begin(), firstLines_.end(), line);
    return after == firstLines_.begin() ? -1 : static_cast<int>(after - firstLines_.begin()) - 1;
}

std::optional<QString> BankDocument::savingBlocker() const {
    if (model_->rowCount() == 0) {
        return QStringLiteral("Ngân hàng câu hỏi chưa có câu hỏi nào. Hãy thêm ít nhất một câu.");
    }
    return std::nullopt;
}

std::vector<int> BankDocument::questionsWithoutKey() const {
    std::vector<int> rows;
    for (int row = 0; row < model_->rowCount(); ++row) {
        for (const QuestionFinding& finding : model_->findingsOf(row)) {
            // A key that is none of a-d could never be answered right.
            if (finding.field == kKeyField) {
                rows.push_back(row);
                break;
            }
        }
    }
    return rows;
}

std::optional<DocumentError> BankDocument::saveAs(const QString& path) {
    return saveAs(fromQString(path));
}

std::optional<DocumentError> BankDocument::saveAs(const std::filesystem::path& path) {
    QByteArray hash;
    if (auto error = writeBank(path, &hash)) {
        return error;
    }
    openedPath_.clear();  // the bank now lives in its own file
    openedBytes_.clear();
    lastImport_ = {};
    const std::filesystem::path saved = absolutePath(path);
    setFile(saved, QFile::decodeName(QByteArray::fromStdString(saved.filename().native())));
    rememberDiskContent(hash);
    undoStack_.setClean();
    return std::nullopt;
}

std::optional<DocumentError> BankDocument::exportToGameFolder(const QString& folder) {
    const QDir gameFolder(folder);
    if (!gameFolder.mkpath(QStringLiteral("DATA"))) {
        return DocumentError{
            kCannotSave,
            QStringLiteral("Không tạo được thư mục %1. Hãy chọn thư mục mà bạn có quyền ghi.")
                .arg(QDir::toNativeSeparators(gameFolder.filePath(QStringLiteral("DATA"))))};
    }
    return writeBank(fromQString(gameFolder.filePath(QStringLiteral("DATA/data.bodecauhoi"))));
}

std::optional<DocumentError> BankDocument::exportCsv(const QString& path) {
    return write(fromQString(path), [this](const BankWriter::Sink& sink) {
        BankWriter::csv(model_->questions(), sink);
    });
}

std::optional<DocumentError> BankDocument::writeBank(const std::filesystem::path& path,
                                                     QByteArray* hash) {
    QCryptographicHash written(QCryptographicHash::Sha256);
    try {
        if (auto error = write(path, [&](const BankWriter::Sink& sink) {
                BankWriter::bodecauhoi(model_->questions(), [&](std::string_view piece) {
                    written.addData(QByteArrayView(piece.data(), piece.size()));
                    sink(piece);
                });
            })) {
            return error;
        }
    } catch (const std::invalid_argument&) {
        // The fields take out line breaks and Ctrl-Z as they are typed; this is the last guard,
        // so that such a character can never end the editor and lose the work.
        return DocumentError{kCannotSave,
                             QStringLiteral("Có một ô chứa ký tự xuống dòng hoặc Ctrl-Z, mà "
                                            "trò chơi không đọc được. Hãy xoá ký tự đó rồi lưu "
                                            "lại.")};
    }
    if (hash != nullptr) {
        *hash = written.result();
    }
    return std::nullopt;
}

std::optional<DocumentError> BankDocument::write(
    const std::filesystem::path& path, const std::function<void(const BankWriter::Sink&)>& pieces) {
    // Only a file that was there is said to be kept: a folder in its place is no old file.
    std::error_code ignored;
    const bool existed = std::filesystem::is_regular_file(path, ignored);
    try {
        // The bank goes out a piece at a time: the questions stay its only copy in memory.
        SafeFileWriter::write(path, pieces, *fileSystem_);
        return std::nullopt;
    } catch (const std::invalid_argument&) {
        throw;
    } catch (const std::exception& error) {
        const QString reason = ImportReport::sentence(fromUtf8(error.what()));
        return DocumentError{
            kCannotSave,
            existed ? reason + QStringLiteral("\n\nTệp cũ vẫn còn nguyên, không mất gì.") : reason};
    }
}

QString BankDocument::file() const {
    return file_.empty() ? QString() : QFile::decodeName(QByteArray::fromStdString(file_.native()));
}

QString BankDocument::lastImportPath() const {
    return shown(openedPath_);
}

QString BankDocument::shownName() const {
    return shownName_;
}

QString BankDocument::suggestedFile() const {
    return suggestedFile_.empty()
               ? QString()
               : QFile::decodeName(QByteArray::fromStdString(suggestedFile_.native()));
}

QByteArray BankDocument::diskHash() const {
    try {
        return sha256(BankFile::readAll(file_, BankFile::Accept::RegularFiles));
    } catch (const std::exception&) {
        return QByteArrayLiteral("removed or unreadable");
    }
}

bool BankDocument::changedOnDisk() const {
    // A file gone has nothing to write over: saving makes it again, or says why it cannot.
    return !file_.empty() && !diskHash_.isEmpty() && fileGone().isEmpty() &&
           diskHash() != diskHash_;
}

QString BankDocument::fileGone() const {
    if (file_.empty() || diskHash_.isEmpty()) {
        return {};
    }
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file_, error);
    const QString name = shown(file_);
    const QString kept = QStringLiteral(
        "\n\nNgân hàng câu hỏi vẫn còn nguyên trong cửa sổ này nhưng chưa được lưu ở đâu cả.");
    if (status.type() == std::filesystem::file_type::not_found) {
        return QStringLiteral("Tệp %1 đã bị xoá hoặc đổi tên từ lúc mở.").arg(name) + kept +
               QStringLiteral(" Hãy lưu lại để không mất.");
    }
    if (status.type() == std::filesystem::file_type::directory) {
        return QStringLiteral("Tệp %1 đã bị thay bằng một thư mục cùng tên.").arg(name) + kept +
               QStringLiteral(" Hãy lưu với tên khác (Lưu thành) để không mất.");
    }
    if (!error && status.type() != std::filesystem::file_type::regular) {
        return QStringLiteral("Tệp %1 đã bị thay bằng một thứ không phải tệp.").arg(name) + kept +
               QStringLiteral(" Hãy lưu với tên khác (Lưu thành) để không mất.");
    }
    return {};
}

QByteArray BankDocument::sha256(const std::string& bytes) {
    return QCryptographicHash::hash(QByteArrayView(bytes.data(), bytes.size()),
                                    QCryptographicHash::Sha256);
}

void BankDocument::rememberDiskContent(const QByteArray& hash) {
    diskHash_ = hash;
    announcedHash_.clear();
    if (!watcher_.files().isEmpty()) {
        watcher_.removePaths(watcher_.files());
    }
    if (!watcher_.directories().isEmpty()) {
        watcher_.removePaths(watcher_.directories());
    }
    const QString name = file();
    watcher_.addPath(name);
    watcher_.addPath(QFileInfo(name).absolutePath());
}

void BankDocument::fileWatched() {
    const QString name = file();
    if (!name.isEmpty() && !watcher_.files().contains(name) && QFileInfo::exists(name)) {
        watcher_.addPath(name);
    }
    if (file_.empty() || diskHash_.isEmpty()) {
        return;
    }
    // Each new content is announced once, however many times the folder changes after it.
    const QString gone = fileGone();
    const QByteArray now = gone.isEmpty() ? diskHash() : gone.toUtf8();
    if (now != diskHash_ && now != announcedHash_) {
        announcedHash_ = now;
        if (!gone.isEmpty()) {
            // The bank now lives only here: closing asks to save it, as any unsaved work.
            undoStack_.resetClean();
        }
        emit fileChangedOnDisk();
    }
}

void BankDocument::setFile(const std::filesystem::path& path, const QString& shownName) {
    if (path != file_) {
        diskHash_.clear();
    }
    file_ = path;
    shownName_ = shownName;
    if (!path.empty()) {
        suggestedFile_.clear();
    }
    emit stateChanged();
}

}  // namespace tracnghiem
