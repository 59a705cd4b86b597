#include "authoring/office/SheetFormat.h"

#include "authoring/bank/ImportCollector.h"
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
    CsvFormat::readTable(records(std::move(read.rows)), out);
    out.change("đã đọc " + std::to_string(out.count()) + " câu hỏi từ trang đầu của bảng tính");
}

}  // namespace tracnghiem
