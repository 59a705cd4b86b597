#include "BankChecker.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string_view>

#include "QuestionChecks.h"
#include "Utf8.h"
#include "Wording.h"

namespace tracnghiem {

namespace {

using Level = Diagnostic::Level;

// The six fields of a question in file order, and the names a teacher knows them by.
constexpr const auto& kFields = kCauhoiFields;
constexpr std::array<const char*, 6> kFieldNames = {"nội dung câu hỏi", "đáp án A", "đáp án B",
                                                    "đáp án C",         "đáp án D", "đáp án đúng"};
constexpr int kFieldCount = 6;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string hexByte(unsigned char byte) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned>(byte));
    return text;
}

std::string question(int slot) {
    return "câu " + std::to_string(slot);
}

}  // namespace

BankChecker::BankChecker(const std::filesystem::path& path) {
    std::optional<IoError> loadError;
    try {
        bank_.LoadFile(path);
        loaded_ = true;
    } catch (const IoError& error) {
        loadError = error;
    }
    // Peeked after the load, so that the loader reads the file from its start even when it is
    // a pipe. The game reads a byte-order mark as part of the count.
    const bool byteOrderMark = startsWithByteOrderMark(path);
    if (loadError) {
        reportLoadError(*loadError, byteOrderMark);
    }
    if (byteOrderMark) {
        add(1, Level::Error,
            "tệp bắt đầu bằng dấu BOM của UTF-8 (3 byte EF BB BF) nên trò chơi không đọc được "
            "số câu hỏi; hãy lưu lại tệp với bảng mã \"UTF-8\" chứ không phải \"UTF-8 with BOM\" "
            "(trong Notepad: File > Save As > Encoding: UTF-8)");
    }
    if (loaded_) {
        checkCount();
        checkMissingQuestions();
        for (int slot = 1; slot <= bank_.playable(); ++slot) {
            checkFields(slot);
        }
        checkQuestions();
    }
    std::stable_sort(diagnostics_.begin(), diagnostics_.end(),
                     [](const Diagnostic& a, const Diagnostic& b) { return a.line < b.line; });
}

int BankChecker::count(Level level) const {
    return static_cast<int>(std::count_if(diagnostics_.begin(), diagnostics_.end(),
                                          [&](const Diagnostic& d) { return d.level == level; }));
}

int BankChecker::exitStatus() const {
    return count(Level::Error) > 0 ? kErrors : count(Level::Warning) > 0 ? kWarnings : kClean;
}

std::uint64_t BankChecker::countLine() const {
    return bank_.countLine() > 0 ? bank_.countLine() : 1;
}

void BankChecker::add(std::uint64_t line, Level level, std::string message) {
    diagnostics_.push_back({line, level, std::move(message)});
}

void BankChecker::reportLoadError(const IoError& error, bool byteOrderMark) {
    // The line the loader had reached, as near as the bank tells it: the slot it was filling,
    // else the count.
    std::uint64_t line = countLine();
    if (bank_.playable() > 0) {
        const auto& origin = bank_.origin(bank_.playable());
        line = origin.firstLine + static_cast<std::uint64_t>(std::max(origin.linesPresent, 1) - 1);
    }
    std::string hint;
    switch (error.code()) {
        case IoError::kFileNotFound:
            hint = "không có tệp này";
            break;
        case IoError::kInvalidFilename:
            hint = "thư mục chứa tệp không tồn tại, hoặc tên tệp không hợp lệ";
            break;
        case IoError::kAccessDenied:
            hint = "không được phép đọc tệp, hoặc đây là một thư mục";
            break;
        case IoError::kInvalidInput:
            hint = byteOrderMark ? "số câu hỏi bị dấu BOM dính vào, xem thông báo sau"
                                 : "dòng này phải bắt đầu bằng số câu hỏi, ví dụ 60";
            break;
        default:
            hint = "hệ thống báo lỗi khi đọc tệp";
    }
    // The English message and the code are the ones the game's error box shows.
    add(line, Level::Error,
        "không đọc được ngân hàng câu hỏi: " + std::string(error.what()) + " (mã " +
            std::to_string(error.code()) + "); " + hint);
}

bool BankChecker::startsWithByteOrderMark(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::array<char, 3> head{};
    return file.read(head.data(), head.size()) &&
           std::string_view(head.data(), head.size()) == kByteOrderMark;
}

void BankChecker::checkCount() {
    const std::int32_t n = bank_.n();
    if (bank_.countLine() == 0) {
        add(1, Level::Warning,
            "không tìm thấy số câu hỏi: tệp trống hoặc chỉ có khoảng trắng, nên trò chơi không có "
            "câu nào để chơi; dòng đầu tiên phải là số câu hỏi, ví dụ 60");
    } else if (n == 0) {
        add(countLine(), Level::Warning, "số câu hỏi là 0 nên trò chơi không có câu nào để chơi");
    } else if (n < 0) {
        add(countLine(), Level::Warning,
            "số câu hỏi đọc được là " + std::to_string(n) +
                ", một số âm, nên trò chơi không có câu nào để chơi");
    } else if (n > QuestionBank::kSlots) {
        add(countLine(), Level::Warning,
            "số câu hỏi là " + std::to_string(n) +
                ", nhiều hơn 60: trò chơi chỉ dùng 60 câu đầu, các câu sau câu 60 bị bỏ qua");
    }
}

void BankChecker::checkMissingQuestions() {
    // The file ends once: before it every slot is whole, after it every slot is empty, and at
    // most one slot in between is cut short.
    int whole = 0;
    int firstAbsent = 0;
    for (int slot = 1; slot <= bank_.playable(); ++slot) {
        const auto& origin = bank_.origin(slot);
        if (origin.linesPresent == kFieldCount) {
            ++whole;
        } else if (origin.linesPresent > 0) {
            std::vector<std::string> missing;
            for (int field = origin.linesPresent; field < kFieldCount; ++field) {
                missing.emplace_back(kFieldNames[field]);
            }
            add(origin.firstLine, Level::Warning,
                "tệp hết giữa " + question(slot) + ": câu này chỉ có " +
                    std::to_string(origin.linesPresent) + " trong 6 dòng, thiếu " +
                    Wording::listed(missing) + Wording::kNeverRight +
                    "; hãy viết đủ các dòng còn thiếu");
        } else if (firstAbsent == 0) {
            firstAbsent = slot;
        }
    }
    if (firstAbsent == 0) {
        return;
    }
    const int last = bank_.playable();
    const bool one = firstAbsent == last;
    add(countLine(), Level::Warning,
        "số câu hỏi là " + std::to_string(bank_.n()) + " nhưng tệp hết trước " +
            question(firstAbsent) + ": " +
            (one ? question(last) : question(firstAbsent) + " đến " + question(last)) +
            " không có trong tệp, trò chơi vẫn rút " + (one ? "câu này" : "những câu này") +
            " ra với ô trống và không thể trả lời đúng; hãy thêm câu hỏi" +
            (whole > 0 ? " hoặc sửa số câu hỏi thành " + std::to_string(whole) : ""));
}

void BankChecker::checkFields(int slot) {
    const cauhoi& q = bank_.mang(slot);
    const auto& origin = bank_.origin(slot);
    for (int field = 0; field < origin.linesPresent; ++field) {
        const std::string& text = q.*kFields[field];
        const std::uint64_t line = origin.firstLine + static_cast<std::uint64_t>(field);
        const std::string where = question(slot) + ", " + kFieldNames[field];
        const std::size_t bad = Utf8::firstInvalid(text);
        if (bad != std::string_view::npos) {
            const std::size_t others = Utf8::invalidCount(text) - 1;
            add(line, Level::Warning,
                where + ": byte " + hexByte(static_cast<unsigned char>(text[bad])) + " ở cột " +
                    std::to_string(bad + 1) + " (đếm theo byte) không phải UTF-8 hợp lệ" +
                    (others > 0 ? " (dòng này còn " + std::to_string(others) + " byte như vậy)"
                                : "") +
                    " nên trò chơi hiện ký tự lạ; hãy lưu tệp với bảng mã UTF-8 (tệp có thể đang "
                    "dùng bảng mã cũ như TCVN3 hay VNI)");
        }
    }
}

void BankChecker::checkQuestions() {
    // The content checks look at the questions the file holds whole; a question cut short is
    // reported by checkMissingQuestions.
    std::vector<cauhoi> whole;
    std::vector<int> slots;
    for (int slot = 1; slot <= bank_.playable(); ++slot) {
        if (bank_.origin(slot).linesPresent == kFieldCount) {
            whole.push_back(bank_.mang(slot));
            slots.push_back(slot);
        }
    }
    for (const QuestionFinding& finding : QuestionChecks::check(whole)) {
        std::uint64_t line = countLine();
        if (finding.question > 0) {
            const auto& origin =
                bank_.origin(slots[static_cast<std::size_t>(finding.question - 1)]);
            line = origin.firstLine + static_cast<std::uint64_t>(std::max(finding.field, 0));
        }
        add(line, finding.level, finding.message);
    }
}

}  // namespace tracnghiem
