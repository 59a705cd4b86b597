#include "authoring/office/SheetFormat.h"

#include <algorithm>

#include "authoring/bank/ImportCollector.h"
#include "authoring/bank/KeyForm.h"
#include "authoring/office/OfficeReader.h"
#include "authoring/text/CsvFormat.h"

namespace tracnghiem {

namespace {

// The sheet's rows as a table, each row numbered as the spreadsheet numbers it, and a cell with
// a line break inside told as the table reader tells one in a CSV file.
std::vector<CsvFormat::Record> records(std::vector<std::vector<std::string>>&& rows) {
    std::vector<CsvFormat::Record> table;
    table.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        CsvFormat::Record record;
        record.line = i + 1;
        for (std::size_t column = 0; column < rows[i].size(); ++column) {
            if (record.breakLine == 0 &&
                rows[i][column].find_first_of("\r\n") != std::string::npos) {
                record.breakLine = record.line;
                record.brokenField = column;
            }
        }
        record.fields = std::move(rows[i]);
        table.push_back(std::move(record));
    }
    return table;
}

// A sheet holds questions when a row of six cells or more has a key in its sixth cell, or in
// its seventh after a column of numbers.
bool holdsQuestions(const SheetCells& sheet) {
    return std::any_of(sheet.rows.begin(), sheet.rows.end(), [](const auto& row) {
        return (row.size() >= 6 && KeyForm::read(row[5])) ||
               (row.size() >= 7 && KeyForm::read(row[6]));
    });
}

bool holdsText(const SheetCells& sheet) {
    return std::any_of(sheet.rows.begin(), sheet.rows.end(),
                       [](const auto& row) { return !row.empty(); });
}

std::string quotedName(const SheetCells& sheet) {
    return "\"" + sheet.name + "\"";
}

}  // namespace

BankFormat::Sureness SheetFormat::recognise(const BankSource& source) const {
    switch (OfficeReader::recognise(source.bytes)) {
        case OfficeKind::Xlsx:
        case OfficeKind::Ods:
        case OfficeKind::LegacyXls:
            return Sureness::Certain;
        case OfficeKind::None:
            // A zip that does not open is a damaged office file, never a text bank: it is
            // refused as what its part names say it was.
            return OfficeReader::damagedZip(source.bytes) &&
                           OfficeReader::namesSheet(source.bytes) == true
                       ? Sureness::Certain
                       : Sureness::No;
        default:
            return Sureness::No;
    }
}

void SheetFormat::read(const BankSource& source, ImportCollector& out) const {
    OfficeReadResult read = OfficeReader::read(source.bytes);
    if (!read.error.empty()) {
        out.blocker(1, read.error);
        return;
    }
    for (std::string& skipped : read.skippedSheets) {
        out.change(std::move(skipped));
    }
    if (read.sheets.empty()) {
        out.blocker(1,
                    "bảng tính không có trang tính nào; hãy mở bằng Excel hoặc LibreOffice, "
                    "chép các câu hỏi vào một trang rồi lưu lại");
        return;
    }
    // The sheet that holds questions; when none does, the first, whose rows then say why.
    std::vector<std::size_t> holding;
    for (std::size_t i = 0; i < read.sheets.size(); ++i) {
        if (holdsQuestions(read.sheets[i])) {
            holding.push_back(i);
        }
    }
    if (holding.size() > 1) {
        std::string names;
        for (std::size_t k = 0; k < holding.size(); ++k) {
            names += (k == 0                    ? ""
                      : k + 1 == holding.size() ? " và "
                                                : ", ") +
                     std::string("trang ") + quotedName(read.sheets[holding[k]]);
        }
        out.blocker(1, "bảng tính có câu hỏi ở " + std::to_string(holding.size()) +
                           " trang: " + names +
                           ", nên không rõ nên đọc trang nào; hãy chép các câu hỏi vào một "
                           "trang, hoặc xóa các trang thừa, rồi lưu lại");
        return;
    }
    const std::size_t chosen = holding.empty() ? 0 : holding.front();
    SheetCells& sheet = read.sheets[chosen];
    for (std::size_t i = 0; i < read.sheets.size(); ++i) {
        if (i != chosen && holdsText(read.sheets[i])) {
            out.change("đã bỏ trang " + quotedName(read.sheets[i]) + " (không có câu hỏi)");
        }
    }
    for (std::string& skipped : sheet.skipped) {
        out.change(std::move(skipped));
    }
    const auto column = [&](std::size_t field) {
        return field < sheet.columns.size() ? sheet.columns[field] : field;
    };
    for (SheetProblem& problem : sheet.problems) {
        out.blocker(problem.row + 1,
                    SheetBuilder::cellName(sheet.name, problem.row, problem.column) + ": " +
                        problem.message);
    }
    CsvFormat::Places places;
    places.row = [&](std::uint64_t line) {
        return "trang " + quotedName(sheet) + ", hàng " + std::to_string(line);
    };
    places.cell = [&](std::uint64_t line, std::size_t field) {
        return SheetBuilder::cellName(sheet.name, line - 1, column(field));
    };
    places.rowWord = "hàng";
    places.table = "trang " + quotedName(sheet);
    CsvFormat::readTable(records(std::move(sheet.rows)), out, places);
    out.change("đã đọc " + std::to_string(out.count()) + " câu hỏi từ trang " + quotedName(sheet) +
               " của bảng tính");
}

}  // namespace tracnghiem
