#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/ImportCollector.h"

namespace tracnghiem {

// Reads a spreadsheet export: one question a row, in the columns question, answer A to D,
// key; comma, semicolon or tab between fields; quoted fields as RFC 4180 writes them; with
// a header row or none, and optionally a first column of row numbers.
class CsvParser {
public:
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
    static std::string separatorName(char separator);
};

}  // namespace tracnghiem
