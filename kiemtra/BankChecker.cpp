#include "BankChecker.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <string_view>

#include "Utf8.h"

namespace tracnghiem {

namespace {

using Level = Diagnostic::Level;

// The six fields of a question in file order, and the names a teacher knows them by.
constexpr const auto& kFields = kCauhoiFields;
constexpr std::array<const char*, 6> kFieldNames = {"nội dung câu hỏi", "đáp án A", "đáp án B",
                                                    "đáp án C",         "đáp án D", "đáp án đúng"};
constexpr int kKeyField = 5;
constexpr int kFieldCount = 6;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kNeverRight = " nên câu này không bao giờ trả lời đúng được";

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// The text without the spaces and tabs at its ends: what the player tells apart.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string hexByte(unsigned char byte) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned>(byte));
    return text;
}

// A short text in quotes for a message: tabs, other control characters and bytes that are not
// UTF-8 are spelled out, so that nothing invisible or broken reaches the terminal.
std::string shown(std::string_view text) {
    constexpr int kMaxCharacters = 30;
    std::string result = "\"";
    int characters = 0;
    for (std::size_t position = 0; position < text.size(); ++characters) {
        if (characters == kMaxCharacters) {
            result += "…";
            break;
        }
        const std::size_t length = Utf8::sequenceLength(text, position);
        const auto byte = static_cast<unsigned char>(text[position]);
        if (byte == '\t') {
            result += "<TAB>";
        } else if (length == 0 || byte < 0x20 || byte == 0x7F) {
            result.append("<").append(hexByte(byte)).append(">");
        } else {
            result += text.substr(position, length);
        }
        position += length == 0 ? 1 : length;
    }
    return result + "\"";
}

// "dấu cách", "dấu tab" or both, for the blanks in `blanks`.
std::string blankKinds(std::string_view blanks) {
    const bool space = blanks.find(' ') != std::string_view::npos;
    const bool tab = blanks.find('\t') != std::string_view::npos;
    return space && tab ? "dấu cách và dấu tab" : space ? "dấu cách" : "dấu tab";
}

// "a", "a và b", "a, b và c".
std::string listed(const std::vector<std::string>& items) {
    std::string result;
    for (std::size_t i = 0; i < items.size(); ++i) {
        result += i == 0 ? "" : i + 1 == items.size() ? " và " : ", ";
        result += items[i];
    }
    return result;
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
            checkEqualAnswers(slot);
            checkKey(slot);
        }
        checkRepeatedQuestions();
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
                    listed(missing) + std::string(kNeverRight) +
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
        // An empty key is told apart by the key check.
        if (field != kKeyField && trimmed(text).empty()) {
            add(line, Level::Warning,
                where + (text.empty() ? " để trống" : " chỉ có khoảng trắng") +
                    " nên người chơi không thấy chữ nào");
        }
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

void BankChecker::checkEqualAnswers(int slot) {
    const cauhoi& q = bank_.mang(slot);
    const auto& origin = bank_.origin(slot);
    const int lastAnswer = std::min(origin.linesPresent - 1, 4);
    for (int later = 2; later <= lastAnswer; ++later) {
        const std::string_view text = trimmed(q.*kFields[later]);
        for (int earlier = 1; earlier < later && !text.empty(); ++earlier) {
            if (trimmed(q.*kFields[earlier]) == text) {
                add(origin.firstLine + static_cast<std::uint64_t>(later), Level::Warning,
                    question(slot) + ", " + kFieldNames[later] + " trùng với " +
                        kFieldNames[earlier] + " (dòng " +
                        std::to_string(origin.firstLine + static_cast<std::uint64_t>(earlier)) +
                        ") nên người chơi không phân biệt được hai đáp án này");
                break;
            }
        }
    }
}

void BankChecker::checkKey(int slot) {
    const auto& origin = bank_.origin(slot);
    const std::string& key = bank_.mang(slot).da;
    if (origin.linesPresent < kFieldCount || key == "a" || key == "b" || key == "c" || key == "d") {
        return;
    }
    const std::uint64_t line = origin.firstLine + kKeyField;
    const std::string where = question(slot) + ", ";
    const std::string_view letter = trimmed(key);
    if (letter.empty()) {
        add(line, Level::Warning,
            where +
                (key.empty() ? "dòng đáp án đúng để trống"
                             : "dòng đáp án đúng " + shown(key) + " chỉ có khoảng trắng") +
                std::string(kNeverRight) + "; hãy ghi một trong các chữ a, b, c, d");
        return;
    }
    // The game compares the key byte for byte with "a" to "d": say each way it differs.
    std::vector<std::string> reasons;
    const std::size_t leading = key.find_first_not_of(" \t");
    const std::size_t trailing = key.find_last_not_of(" \t") + 1;
    if (leading > 0) {
        reasons.push_back("thừa " + blankKinds(std::string_view(key).substr(0, leading)) +
                          " ở đầu dòng");
    }
    if (trailing < key.size()) {
        reasons.push_back("thừa " + blankKinds(std::string_view(key).substr(trailing)) +
                          " ở cuối dòng");
    }
    std::string fix = "hãy ghi chữ của đáp án đúng: a, b, c hoặc d";
    if (letter.size() == 1 && letter[0] >= 'A' && letter[0] <= 'D') {
        reasons.emplace_back("viết hoa, mà trò chơi chỉ nhận chữ thường");
        fix = "hãy sửa thành \"" + std::string(1, static_cast<char>(letter[0] - 'A' + 'a')) + "\"";
    } else if (letter.size() == 1 && letter[0] >= 'a' && letter[0] <= 'd') {
        fix = "hãy sửa thành \"" + std::string(letter) + "\"";
    } else {
        reasons.emplace_back("không phải một trong các chữ a, b, c, d");
    }
    add(line, Level::Warning,
        where + "đáp án đúng " + shown(key) + " " + listed(reasons) + std::string(kNeverRight) +
            "; " + fix);
}

void BankChecker::checkRepeatedQuestions() {
    std::map<std::string_view, int> firstSlot;
    for (int slot = 1; slot <= bank_.playable(); ++slot) {
        const std::string_view text = trimmed(bank_.mang(slot).nd);
        if (bank_.origin(slot).linesPresent == 0 || text.empty()) {
            continue;
        }
        const auto [found, inserted] = firstSlot.emplace(text, slot);
        if (!inserted) {
            add(bank_.origin(slot).firstLine, Level::Warning,
                question(slot) + " trùng nội dung với " + question(found->second) + " (dòng " +
                    std::to_string(bank_.origin(found->second).firstLine) +
                    ") nên người chơi có thể gặp lại cùng một câu hỏi");
        }
    }
}

}  // namespace tracnghiem
