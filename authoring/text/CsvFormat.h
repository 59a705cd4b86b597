#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/bank/BankFormat.h"
#include "authoring/bank/ImportCollector.h"

namespace tracnghiem {

// Reads a spreadsheet export: one question a row, in the columns question, answer A to D,
// key; comma, semicolon or tab between fields; quoted fields as RFC 4180 writes them; with
// a header row or none, and optionally a first column of row numbers.
class CsvFormat final : public BankFormat {
public:
    std::string_view name() const override { return "csv"; }
    std::string displayName() const override { return "bảng tính CSV"; }
    std::string fileIs() const override { return "là bảng tính CSV"; }
    std::vector<std::string_view> filePatterns() const override { return {"*.csv", "*.tsv"}; }
    // Possible when the text reads as a table of six columns or more and does not start with
    // a count, as the game's layout does.
    Sureness recognise(const BankSource& source) const override;
    void read(const BankSource& source, ImportCollector& out) const override;

    struct Record {
        std::vector<std::string> fields;
        std::uint64_t line = 0;       // the line the row starts on
        std::uint64_t breakLine = 0;  // the line of a line break inside a quoted field, or 0
        std::size_t brokenField = 0;  // and which field holds it
        // The line of a quote that opens a field and is never closed: the rest of the text
        // then went into that field. 0 when every quote is closed.
        std::uint64_t unclosedQuoteLine = 0;
    };

    // The field separator when `text` reads as a table of at least six columns in most rows.
    static std::optional<char> separator(std::string_view text);
    // The rows of the table, at most `limit` of them.
    static std::vector<Record> records(std::string_view text, char separator,
                                       std::size_t limit = SIZE_MAX);
    // Reads the questions; `describe` receives e.g. "dấu chấm phẩy, có dòng tiêu đề".
    static void parse(std::string_view text, char separator, ImportCollector& out,
                      std::string& describe);
    // How the table reader names a place of the table in its messages. Unset functions name
    // a CSV file's: "dòng 3 của bảng tính", "dòng 3 của bảng tính: ô thứ 2".
    struct Places {
        std::function<std::string(std::uint64_t line)> row;
        std::function<std::string(std::uint64_t line, std::size_t field)> cell;
        std::string rowWord = "dòng";     // one row: "dòng", or a sheet's "hàng"
        std::string table = "bảng tính";  // what the rows are in, after "ở đầu"
    };

    // Reads the questions from a table's rows, one a row; true when it has a header row. One
    // to three title rows above the header (a single cell each, as a merged title is) are
    // skipped and said.
    static bool readTable(std::vector<Record> table, ImportCollector& out, const Places& places);
    static bool readTable(std::vector<Record> table, ImportCollector& out);
    static std::string separatorName(char separator);
};

}  // namespace tracnghiem
