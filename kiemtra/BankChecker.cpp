#include "kiemtra/BankChecker.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <set>
#include <system_error>

#include "authoring/BankFormats.h"
#include "authoring/bank/QuestionChecks.h"
#include "authoring/bytes/Transcoder.h"
#include "authoring/files/BoundedReader.h"
#include "authoring/files/MemoryBudget.h"
#include "core/BankFile.h"
#include "core/MemorySource.h"
#include "kiemtra/OptionNames.h"

namespace tracnghiem {

namespace {

using Level = Diagnostic::Level;

std::string hintFor(const IoError& error) {
    using Cause = IoError::Cause;
    switch (error.cause()) {
        case Cause::FileNotFound:
            return "không có tệp này; hãy kiểm tra tên tệp";
        case Cause::FolderNotFound:
            return "thư mục chứa tệp không tồn tại; hãy kiểm tra đường dẫn";
        case Cause::BadName:
            return "tên tệp không hợp lệ: một phần của đường dẫn không phải thư mục, hoặc tên quá "
                   "dài";
        case Cause::NoPermission:
            return "không được phép đọc tệp; hãy kiểm tra quyền đọc của tệp";
        case Cause::IsFolder:
            return "đây là một thư mục, không phải tệp";
        case Cause::NotRegularFile:
            return "đây không phải tệp thường mà là một thiết bị (như /dev/zero) hay một "
                   "kênh nối giữa các chương trình, nên trò chơi không đọc; hãy chỉ tới tệp ngân "
                   "hàng câu hỏi";
        case Cause::BadCount:
            return "dòng này phải bắt đầu bằng số câu hỏi, ví dụ 60";
        case Cause::SystemError:
            break;
    }
    if (error.systemError() == EIO) {
        return "lỗi đọc ghi trên ổ đĩa (ổ USB hỏng hoặc bị rút ra?); hãy chép tệp sang ổ khác "
               "rồi thử lại";
    }
    return "hệ thống báo lỗi khi đọc tệp (" + std::string(std::strerror(error.systemError())) + ")";
}

constexpr const char* kFixCommand = "tracnghiem-kiemtra --sua -o TỆP_RA TỆP";

// The one finding for a file the game cannot read as UTF-8: the encoding, why the game shows
// it garbled or refuses it, and the fix.
std::string encodingMessage(const ImportResult& imported, bool byteOrderMark) {
    const TextEncoding encoding = imported.encoding;
    const std::string name = Transcoder::displayName(encoding);
    const std::string fix = std::string("; hãy sửa bằng lệnh ") + kFixCommand;
    std::string message;
    switch (encoding) {
        case TextEncoding::Utf8:
            return {};
        case TextEncoding::Utf8Bom:
            message =
                "tệp bắt đầu bằng dấu BOM của UTF-8 (3 byte EF BB BF) nên trò chơi báo lỗi "
                "\"Invalid input\" (mã 106) khi đọc số câu hỏi" +
                fix +
                ", hoặc lưu lại tệp với bảng mã \"UTF-8\" chứ không phải \"UTF-8 with "
                "BOM\" (trong Notepad: File > Save As > Encoding: UTF-8)";
            break;
        case TextEncoding::Utf16Le:
        case TextEncoding::Utf16Be: {
            const bool mark = byteOrderMark;
            message = "tệp được lưu với bảng mã " + name +
                      " (Notepad gọi là \"Unicode\"), mỗi chữ hai byte, nên trò chơi " +
                      (mark ? "báo lỗi \"Invalid input\" (mã 106) khi đọc số câu hỏi"
                            : "đọc sai mọi dòng") +
                      fix +
                      ", hoặc lưu lại tệp với bảng mã UTF-8 (trong Notepad: File > Save As > "
                      "Encoding: UTF-8)";
            break;
        }
        case TextEncoding::Windows1258:
        case TextEncoding::Tcvn3:
        case TextEncoding::Vni:
            message = "tệp được lưu với bảng mã " + name +
                      (encoding == TextEncoding::Windows1258 ? " (Notepad gọi là \"ANSI\")" : "") +
                      " chứ không phải UTF-8, nên trò chơi sẽ bị lỗi phông (chữ có dấu hiện thành "
                      "ký tự lạ)" +
                      fix + ", hoặc lưu lại tệp với bảng mã UTF-8";
            break;
    }
    if (!imported.encodingAlternatives.empty()) {
        message += "; chưa chắc chắn: có thể là " +
                   OptionNames::encodingChoice(encoding, imported.encodingAlternatives);
    }
    return message;
}

// The one finding for a file in another format, with its encoding when that is not UTF-8.
std::string formatMessage(const ImportResult& imported) {
    const TextEncoding encoding = imported.encoding;
    const std::string saved = encoding == TextEncoding::Utf8 || encoding == TextEncoding::Utf8Bom
                                  ? ""
                                  : ", lưu với bảng mã " + Transcoder::displayName(encoding) + ",";
    const BankFormat* format = BankFormats::named(imported.format);
    if (format == nullptr || format->fileIs().empty()) {
        return {};  // the game's own layout
    }
    return "tệp " + format->fileIs() + saved +
           " chứ không phải ngân hàng câu hỏi của trò chơi, nên trò chơi không đọc được; hãy "
           "chuyển bằng lệnh " +
           std::string(kFixCommand);
}

}  // namespace

Diagnostic BankChecker::readError(const IoError& error, std::uint64_t line) {
    // The English message and the code are the ones the game's error box shows.
    return {line, Level::Error,
            "không đọc được ngân hàng câu hỏi: " + std::string(error.what()) + " (mã " +
                std::to_string(error.code()) + "); " + hintFor(error)};
}

BankChecker::BankChecker(const std::filesystem::path& path, const ImportOptions& options) {
    try {
        std::string bytes;
        try {
            // The whole file, read once: a pipe cannot be read twice. A file larger than the
            // free memory can hold while it is read is refused before reading; a pipe once what
            // came from it is.
            bytes = BoundedReader::readAll(path, BankFile::Accept::RegularFilesAndPipes);
            read_ = true;
        } catch (const IoError& error) {
            diagnostics_.push_back(readError(error));
            return;
        } catch (const ReadRefused& refused) {
            diagnostics_.push_back({1, Level::Error, refused.what()});
            return;
        }
        check(std::move(bytes), options);
    } catch (const std::bad_alloc&) {
        // Free what was read, then say so: the findings so far are of no use.
        imported_ = {};
        read_ = false;
        diagnostics_ = {{1, Level::Error, MemoryBudget::outOfMemory()}};
    }
}

void BankChecker::check(std::string&& bytes, const ImportOptions& options) {
    std::optional<IoError> loadError;
    try {
        MemorySource source(bytes);
        bank_.load(source);
        loaded_ = true;
    } catch (const IoError& error) {
        loadError = error;
    }
    const bool byteOrderMark = bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
    // The importer takes the bytes over and frees them once it has the text.
    imported_ = BankImporter::importOwned(std::move(bytes), options);
    diagnostics_ = imported_.findings;

    // One finding for the whole file when it is not the game's format or encoding; the count
    // the game then cannot read is part of it.
    bool explained = false;
    if (std::string message = formatMessage(imported_); !message.empty()) {
        diagnostics_.push_back({1, Level::Error, std::move(message)});
        explained = true;
    } else if (std::string message = encodingMessage(imported_, byteOrderMark); !message.empty()) {
        diagnostics_.push_back({1, Level::Error, std::move(message)});
        const TextEncoding encoding = imported_.encoding;
        explained = encoding == TextEncoding::Utf8Bom || encoding == TextEncoding::Utf16Le ||
                    encoding == TextEncoding::Utf16Be;
    }
    if (loadError && !(loadError->cause() == IoError::Cause::BadCount && explained)) {
        diagnostics_.push_back(
            readError(*loadError, std::max<std::uint64_t>(bank_.countLine(), 1)));
    }

    // The content checks, on the questions the teacher meant. Keys are the importer's: it
    // reads every form of them and says what is wrong once.
    // A line the importer found broken is told once, by the importer.
    std::set<std::uint64_t> brokenLines;
    for (const Diagnostic& finding : imported_.findings) {
        if (finding.level == Level::Error) {
            brokenLines.insert(finding.line);
        }
    }
    const std::uint64_t countLine = std::max<std::uint64_t>(bank_.countLine(), 1);
    const auto firstLine = [this](int question) {
        return imported_.lines[static_cast<std::size_t>(question - 1)][0];
    };
    for (const QuestionFinding& finding : QuestionChecks::check(imported_.questions, firstLine)) {
        std::uint64_t line = countLine;
        if (finding.question > 0) {
            const auto lines = imported_.lines[static_cast<std::size_t>(finding.question - 1)];
            line = lines[static_cast<std::size_t>(std::max(finding.field, 0))];
        }
        if (finding.field != kKeyField && !brokenLines.contains(line)) {
            diagnostics_.push_back({line, finding.level, finding.message});
        }
    }
    // By line; on one line the errors first.
    std::stable_sort(
        diagnostics_.begin(), diagnostics_.end(), [](const Diagnostic& a, const Diagnostic& b) {
            return a.line != b.line ? a.line < b.line
                                    : a.level == Level::Error && b.level != Level::Error;
        });
}

int BankChecker::count(Level level) const {
    return static_cast<int>(std::count_if(diagnostics_.begin(), diagnostics_.end(),
                                          [&](const Diagnostic& d) { return d.level == level; }));
}

int BankChecker::exitStatus() const {
    return count(Level::Error) > 0 ? kErrors : count(Level::Warning) > 0 ? kWarnings : kClean;
}

}  // namespace tracnghiem
