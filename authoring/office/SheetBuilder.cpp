/*
 * Collects the cells of one sheet at a time into rows of text and tells which hidden rows and
 * columns held any. begin clears the sheet, the hidden rows and columns must be named before the
 * cells they cover, set stores or notes each text, and finish takes out the hidden columns and
 * hands the sheet over. The counts of cells and bytes outlive begin, so one builder has to serve
 * the whole document.
 */
#include "authoring/office/SheetBuilder.h"

#include <algorithm>

#include "authoring/office/LineBuilder.h"
#include "authoring/office/OfficeError.h"

namespace tracnghiem {

namespace {

// "hàng 4, hàng 7 đến hàng 9" for rows 3, 6, 7, 8 (0-based); `name` gives one place's name.
template <typename Name>
std::string ranges(const std::set<std::uint64_t>& places, Name name) {
    std::string text;
    for (auto it = places.begin(); it != places.end();) {
        const std::uint64_t first = *it;
        std::uint64_t last = first;
        // The test itself moves the iterator on, so the outer loop has no step of its own: after
        // 6, 7, 8 it already stands at the start of the next range.
        while (++it != places.end() && *it == last + 1) {
            last = *it;
        }
        text += (text.empty() ? "" : ", ") + name(first);
        if (last != first) {
            text += " đến " + name(last);
        }
    }
    return text;
}

}  // namespace

std::string SheetBuilder::columnName(std::uint64_t column) {
    std::string name;
    // The letters count from 1 to 26 with no zero, hence n - 1: column 27 gives n = 28, writes B,
    // goes on with n = 1 and puts A in front, "AB".
    for (std::uint64_t n = column + 1; n > 0; n = (n - 1) / 26) {
        name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
    }
    return name;
}

std::string SheetBuilder::cellName(const std::string& sheet, std::uint64_t row,
                                   std::uint64_t column) {
    return "trang \"" + sheet + "\", ô " + columnName(column) + std::to_string(row + 1);
}

void SheetBuilder::begin(std::string name) {
    sheet_ = SheetCells{};
    sheet_.name = LineBuilder::nfc(name);
    hiddenRows_.clear();
    hiddenColumns_.clear();
    hiddenRowsWithText_.clear();
    hiddenColumnsWithText_.clear();
}

void SheetBuilder::tooMuchText(std::uint64_t row, std::uint64_t column) const {
    throw OfficeError("Bảng tính có quá nhiều chữ (quá 64 MiB khi viết ra mọi ô lặp lại; đến " +
                      cellName(sheet_.name, row, column) +
                      "). Hãy xóa các ô thừa hoặc chia các câu hỏi thành nhiều tệp nhỏ hơn.");
}

void SheetBuilder::reserve(std::uint64_t bytes, std::uint64_t copies, std::uint64_t row,
                           std::uint64_t column) {
    // Dividing the room left avoids a product that could overflow: with nothing reserved, 1000
    // copies of 67,108 bytes pass and of 67,109 are refused. Zero copies must skip the division.
    if (copies != 0 &&
        bytes > (kMaxBytes - std::min<std::uint64_t>(reserved_, kMaxBytes)) / copies) {
        tooMuchText(row, column);
    }
    reserved_ += bytes * copies;
}

void SheetBuilder::set(std::uint64_t row, std::uint64_t column, const std::string& text) {
    if (text.empty()) {
        return;
    }
    if (row >= kMaxRows || column >= kMaxColumns) {
        throw OfficeError(
            "Bảng tính quá lớn (quá 100 000 hàng hoặc 1 000 cột có chữ). Hãy chép phần câu hỏi "
            "sang một trang tính mới rồi lưu lại.");
    }
    // Counted before the hidden tests, so hidden text uses up the bounds too, as does setting one
    // cell twice.
    bytes_ += text.size();
    if (++cells_ > kMaxCells || bytes_ > kMaxBytes) {
        tooMuchText(row, column);
    }
    // The row is tested first, so text hidden both ways is reported under its row alone.
    if (hiddenRows_.contains(row)) {
        hiddenRowsWithText_.insert(row);
        return;
    }
    if (hiddenColumns_.contains(column)) {
        hiddenColumnsWithText_.insert(column);
        return;
    }
    if (sheet_.rows.size() <= row) {
        sheet_.rows.resize(static_cast<std::size_t>(row) + 1);
    }
    std::vector<std::string>& cells = sheet_.rows[static_cast<std::size_t>(row)];
    if (cells.size() <= column) {
        cells.resize(static_cast<std::size_t>(column) + 1);
    }
    cells[static_cast<std::size_t>(column)] = LineBuilder::nfc(text);
}

void SheetBuilder::problem(std::uint64_t row, std::uint64_t column, std::string message) {
    if (!hiddenRows_.contains(row) && !hiddenColumns_.contains(column)) {
        sheet_.problems.push_back({row, column, std::move(message)});
    }
}

SheetCells SheetBuilder::finish() {
    std::size_t width = 0;
    for (const std::vector<std::string>& cells : sheet_.rows) {
        width = std::max(width, cells.size());
    }
    for (std::uint64_t column = 0; column < width; ++column) {
        if (!hiddenColumns_.contains(column)) {
            sheet_.columns.push_back(column);
        }
    }
    // The sizes differ only when a column was left out: with B hidden, a row of x, empty, z
    // becomes x, z and columns holds 0 and 2.
    if (sheet_.columns.size() != width) {
        for (std::vector<std::string>& cells : sheet_.rows) {
            std::vector<std::string> shown;
            for (const std::uint64_t column : sheet_.columns) {
                // Rows differ in length and the kept columns ascend, so the first one past the end
                // finishes the row.
                if (column >= cells.size()) {
                    break;
                }
                shown.push_back(std::move(cells[static_cast<std::size_t>(column)]));
            }
            cells = std::move(shown);
        }
    }
    const std::string where = " bị ẩn ở trang \"" + sheet_.name + "\"";
    if (!hiddenRowsWithText_.empty()) {
        sheet_.skipped.push_back(
            "đã bỏ " +
            ranges(hiddenRowsWithText_,
                   [](std::uint64_t row) { return "hàng " + std::to_string(row + 1); }) +
            where);
    }
    if (!hiddenColumnsWithText_.empty()) {
        sheet_.skipped.push_back(
            "đã bỏ " +
            ranges(hiddenColumnsWithText_,
                   [](std::uint64_t column) { return "cột " + columnName(column); }) +
            where);
    }
    // A member is not moved by a plain return; afterwards begin must reset it before the next
    // sheet.
    return std::move(sheet_);
}

}  // namespace tracnghiem
