/*
 * Splits separated text into rows and turns each row into a question. The separator is chosen by
 * trying each candidate on the start of the text and seeing which gives a regular, wide enough
 * table; the whole text is then split with it. The resulting rows are cleared of empty and title
 * rows, checked for a header and a row-number column, and passed one by one to the
 * ImportCollector. Rows carry their own line numbers from the start, so dropping some never shifts
 * the places named in messages.
 */
#include "authoring/text/CsvFormat.h"

#include <algorithm>
#include <map>

#include "authoring/bank/KeyForm.h"
#include "authoring/bytes/TextLines.h"
#include "authoring/bytes/Utf8.h"

namespace tracnghiem {

namespace {

// The question, four answers and the key, so the key is at index 5, or at index 6 when a column of
// row numbers comes first.
constexpr std::size_t kColumns = 6;
// How many rows the separator is chosen from.
constexpr std::size_t kSampleRows = 500;
// Bounds the sample when rows are very long. The cut can fall inside a row, which then looks short
// or has an open quote; the choice of separator tolerates a few such rows.
constexpr std::size_t kSampleBytes = 1 << 20;

// A blank line is split into one empty field, so it counts as empty too.
bool isEmptyRecord(const CsvFormat::Record& record) {
    return std::all_of(record.fields.begin(), record.fields.end(),
                       [](const std::string& field) { return TextLines::isBlank(field); });
}

// The field count most non-empty rows have, and how many have it.
std::pair<std::size_t, std::size_t> commonWidth(const std::vector<CsvFormat::Record>& records) {
    std::map<std::size_t, std::size_t> widths;
    for (const auto& record : records) {
        if (!isEmptyRecord(record)) {
            ++widths[record.fields.size()];
        }
    }
    // The map goes from narrow to wide and only a strictly larger count replaces the best, so on a
    // tie the narrower width wins: three rows of 6 and three of 7 give 6. Without filled rows the
    // result is {0, 0}.
    std::pair<std::size_t, std::size_t> best{0, 0};
    for (const auto& [width, rows] : widths) {
        if (rows > best.second) {
            best = {width, rows};
        }
    }
    return best;
}

// The text of a title row: its one filled cell.
std::string_view titleText(const CsvFormat::Record& record) {
    // The view points into the record, so it must be used before that row is erased.
    for (const std::string& field : record.fields) {
        if (!TextLines::isBlank(field)) {
            return TextLines::trimmed(field);
        }
    }
    return {};
}

// Digits only: " 12 " is a row number, "12." and a blank cell are not.
bool isRowNumber(std::string_view text) {
    text = TextLines::trimmed(text);
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string CsvFormat::separatorName(char separator) {
    return separator == ';' ? "dấu chấm phẩy" : separator == '\t' ? "dấu tab" : "dấu phẩy";
}

// Walks the text once with a quoted/unquoted state. Separators and line ends inside quotes are
// text; outside they end a field or a row. `line` counts the lines of the text, not rows, so a row
// after a cell with a break still gets its true line. At most `limit` rows are returned and the
// rest is not looked at.
std::vector<CsvFormat::Record> CsvFormat::records(std::string_view text, char separator,
                                                  std::size_t limit) {
    std::vector<Record> result;
    std::uint64_t line = 1;
    std::size_t i = 0;
    // "\r\n" counts as one line end of length 2, so `line` goes up once for it. `at` must be
    // inside the text.
    const auto lineEnd = [&](std::size_t at) {
        // The length of the line end at `at`, 0 when there is none.
        if (text[at] == '\r') {
            return at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
        }
        return text[at] == '\n' ? 1 : 0;
    };
    // A final line end adds no empty row, because the position is tested before a new record
    // starts.
    while (i < text.size() && result.size() < limit) {
        Record record;
        record.line = line;
        std::string field;
        bool quoted = false;
        bool atFieldStart = true;
        std::uint64_t quoteLine = 0;
        for (;;) {
            // The last field is stored even when empty, so "a," gives two fields. A quote still
            // open here is marked by its line; lines start at 1, so 0 means none.
            if (i == text.size()) {
                record.fields.push_back(std::move(field));
                if (quoted) {
                    record.unclosedQuoteLine = quoteLine;
                }
                break;
            }
            const char c = text[i];
            if (quoted) {
                // A doubled quote stands for one quote: "a ""b""" in quotes reads as a "b". This
                // must be tested before the single quote, which closes the cell.
                if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    i += 2;
                } else if (c == '"') {
                    // atFieldStart stays false, so text after the closing quote joins the same
                    // field and cannot open a new quoted part.
                    quoted = false;
                    ++i;
                } else if (const int end = lineEnd(i); end > 0) {
                    // Only the first break is kept. Fields are read left to right, so if it lies
                    // beyond the needed columns, later ones do too.
                    if (record.breakLine == 0) {
                        record.breakLine = line;
                        record.brokenField = record.fields.size();
                    }
                    field.append(text.substr(i, static_cast<std::size_t>(end)));
                    i += static_cast<std::size_t>(end);
                    ++line;
                } else {
                    // The run up to the next quote or line end, at once.
                    const std::size_t stop = std::min(text.size(), text.find_first_of("\"\r\n", i));
                    field.append(text.substr(i, stop - i));
                    i = stop;
                }
                continue;
            }
            // A quote opens a quoted cell only as the field's first character; in 5" pipe it is
            // ordinary text.
            if (c == '"' && atFieldStart) {
                quoted = true;
                quoteLine = line;
                atFieldStart = false;
                ++i;
            } else if (c == separator) {
                record.fields.push_back(std::move(field));
                // A moved-from string has an unspecified value, so it is emptied before the next
                // field.
                field.clear();
                atFieldStart = true;
                ++i;
            } else if (const int end = lineEnd(i); end > 0) {
                record.fields.push_back(std::move(field));
                i += static_cast<std::size_t>(end);
                ++line;
                break;
            } else {
                // The final '\0' ends the array as a C string for find_first_of. The search starts
                // at i + 1 because the current character is already known to be text, so each turn
                // moves forward; npos becomes the end of the text.
                const char stops[] = {separator, '\r', '\n', '\0'};
                const std::size_t stop = std::min(text.size(), text.find_first_of(stops, i + 1));
                field.append(text.substr(i, stop - i));
                atFieldStart = false;
                i = stop;
            }
        }
        result.push_back(std::move(record));
    }
    return result;
}

// Returns nullopt when no candidate gives a regular table of at least six columns.
std::optional<char> CsvFormat::separator(std::string_view text) {
    std::optional<char> best;
    std::size_t bestRows = 0;
    for (const char candidate : {',', ';', '\t'}) {
        // The first rows tell the shape; a huge file is not read three times for it.
        const auto table =
            records(text.substr(0, std::min(text.size(), kSampleBytes)), candidate, kSampleRows);
        const auto [width, rows] = commonWidth(table);
        // At least 80 percent of these rows must share the common width, computed in whole
        // numbers: of 10 filled rows, 8 suffice (40 >= 40) and 7 do not (35 < 40).
        const auto filled = static_cast<std::size_t>(
            std::count_if(table.begin(), table.end(), [](const Record& record) {
                // A quote never closed swallows the rest: that row is told apart later.
                return !isEmptyRecord(record) && record.unclosedQuoteLine == 0;
            }));
        // Most rows alike, and wide enough for a question: a text with a comma here and there
        // is not a table.
        if (width >= kColumns && rows * 5 >= filled * 4 && rows > bestRows) {
            // Only more matching rows replace an earlier candidate, so a tie goes to the comma
            // first, then the semicolon.
            best = candidate;
            bestRows = rows;
        }
    }
    return best;
}

BankFormat::Sureness CsvFormat::recognise(const BankSource& source) const {
    std::string_view first;
    for (const TextLine& line : *source.lines) {
        if (!TextLines::isBlank(line.text)) {
            first = TextLines::trimmed(line.text);
            break;
        }
    }
    // A first filled line without any separator, such as the count "60", rules the file out before
    // a table is tried.
    const bool countFirst = !first.empty() && first.find_first_of(",;\t") == std::string_view::npos;
    return !countFirst && separator(source.wholeText) ? Sureness::Possible : Sureness::No;
}

void CsvFormat::read(const BankSource& source, ImportCollector& out) const {
    std::string describe;
    // When no separator fits, the comma is used, so the text still goes through readTable() and
    // gets its messages there. parse() must run before the change is written, as it fills both the
    // count and `describe`.
    parse(source.text, separator(source.wholeText).value_or(','), out, describe);
    out.change("đã đọc " + std::to_string(out.count()) + " câu hỏi từ bảng tính CSV (" + describe +
               ")");
}

void CsvFormat::parse(std::string_view text, char separator, ImportCollector& out,
                      std::string& describe) {
    const bool header = readTable(records(text, separator), out);
    describe =
        separatorName(separator) + (header ? ", có dòng tiêu đề" : ", không có dòng tiêu đề");
}

bool CsvFormat::readTable(std::vector<Record> table, ImportCollector& out) {
    return readTable(std::move(table), out, Places{});
}

// Takes the table by value because rows are erased from it. Returns whether a header row was
// found. `places` may supply its own row and cell names; without them, the wording for a
// spreadsheet's lines is used.
bool CsvFormat::readTable(std::vector<Record> table, ImportCollector& out, const Places& places) {
    // Done first, so that blank rows are not taken for titles or questions and front() below has a
    // filled cell.
    std::erase_if(table, isEmptyRecord);
    if (table.empty()) {
        return false;
    }
    const auto rowName = [&](std::uint64_t line) {
        return places.row ? places.row(line) : "dòng " + std::to_string(line) + " của bảng tính";
    };
    const auto cellName = [&](std::uint64_t line, std::size_t field, std::size_t first) {
        // Counts cells from 1, leaving out the row-number column: with first = 1, index 2 is cell
        // 2, answer A.
        return places.cell ? places.cell(line, field)
                           : rowName(line) + ": ô thứ " + std::to_string(field + 1 - first);
    };
    const std::size_t width = commonWidth(table).first;
    // A header row: its key column is no key, while the rows below have keys.
    const auto keyColumnReads = [&](const Record& record, std::size_t first) {
        // The size test must come first, as it guards the index of the key column.
        return record.fields.size() >= first + kColumns &&
               KeyForm::read(record.fields[first + kColumns - 1]).has_value();
    };
    // The first column holds row numbers when every row below the header has one.
    const auto firstColumn = [&](std::size_t header) -> std::size_t {
        // With six columns or fewer, each is needed for the question, so none can hold numbers.
        // Rows up to and including `header` are not tested, since a header cell holds a title and
        // not a number.
        if (width <= kColumns) {
            return 0;
        }
        const bool numbered =
            std::all_of(table.begin() + static_cast<std::ptrdiff_t>(header) + 1, table.end(),
                        [](const Record& record) {
                            return !record.fields.empty() && isRowNumber(record.fields.front());
                        });
        return numbered ? 1 : 0;
    };
    const auto isHeader = [&](std::size_t at, std::size_t first) {
        // At least one readable key is needed below. If no row has one, the first row is treated
        // as a question, so its problem gets reported.
        return !keyColumnReads(table[at], first) &&
               std::any_of(table.begin() + static_cast<std::ptrdiff_t>(at) + 1, table.end(),
                           [&](const Record& r) { return keyColumnReads(r, first); });
    };
    // Title rows: one cell of text each (a merged title keeps its text in its first cell),
    // above a header or the first question; else they are read as before.
    const auto filled = [](const Record& record) {
        return std::count_if(record.fields.begin(), record.fields.end(),
                             [](const std::string& field) { return !TextLines::isBlank(field); });
    };
    std::size_t titles = 0;
    // Takes at most three candidates and leaves at least one row below them.
    while (titles < 3 && titles + 1 < table.size() && filled(table[titles]) == 1) {
        ++titles;
    }
    // Below the titles, a header or the first question.
    while (titles > 0 && !(filled(table[titles]) > 1 &&
                           (isHeader(titles, firstColumn(titles)) ||
                            keyColumnReads(table[titles], firstColumn(titles - 1))))) {
        // The row under the titles did not qualify, so one title fewer is tried, down to none. A
        // header is judged by the numbers below it, while a first question must have its own
        // number, hence firstColumn(titles - 1), which starts testing at that very row.
        --titles;
    }
    if (titles > 0) {
        const std::uint64_t firstLine = table.front().line;
        const std::uint64_t lastLine = table[titles - 1].line;
        out.change("đã bỏ " + std::to_string(titles) + " " + places.rowWord + " tiêu đề ở đầu " +
                   places.table + " (" + places.rowWord + " " + std::to_string(firstLine) +
                   (lastLine != firstLine
                        ? " đến " + places.rowWord + " " + std::to_string(lastLine)
                        : "") +
                   ": " + Utf8::quoted(titleText(table.front())) + ")");
        // Comes after the message, which still reads the title's text and lines from the table.
        table.erase(table.begin(), table.begin() + static_cast<std::ptrdiff_t>(titles));
    }
    // Worked out again, because after the erase index 0 is the header or the first question.
    const std::size_t first = firstColumn(0);
    const bool header = isHeader(0, first);
    for (std::size_t row = header ? 1 : 0; row < table.size(); ++row) {
        const Record& record = table[row];
        const std::string where = rowName(record.line);
        // Tested before the column count: an open quote has swallowed the rest of the text, so
        // missing columns and breaks in this row only follow from it. Each refusal moves on to the
        // next row, so one run reports every bad row, and none of these is added to the count.
        if (record.unclosedQuoteLine != 0) {
            out.blocker(record.unclosedQuoteLine,
                        "dòng " + std::to_string(record.unclosedQuoteLine) +
                            ": dấu ngoặc kép mở ở đây chưa được đóng, nên mọi chữ từ đây đến "
                            "hết tệp bị đọc thành một ô; hãy thêm dấu ngoặc kép đóng ở cuối ô "
                            "này, hoặc xóa dấu ngoặc kép mở");
            continue;
        }
        // With a row-number column seven fields are needed, otherwise six. Extra columns on the
        // right are ignored.
        if (record.fields.size() < first + kColumns) {
            out.blocker(record.line, where + " chỉ có " + std::to_string(record.fields.size()) +
                                         " cột, mà mỗi câu cần sáu cột: câu hỏi, đáp án A, B, C, "
                                         "D và đáp án đúng; hãy viết đủ các cột");
            continue;
        }
        // A break in a column after the key does no harm, since that cell is not used: with first
        // = 0, index 6 passes.
        if (record.breakLine != 0 && record.brokenField < first + kColumns) {
            out.blocker(record.breakLine,
                        cellName(record.line, record.brokenField, first) +
                            " có xuống dòng bên trong, mà trò chơi đọc mỗi dòng là một mục; hãy "
                            "viết nội dung ô này trên một dòng");
            continue;
        }
        // All six texts carry the row's first line, so later findings about any of them point to
        // that row.
        RawQuestion raw;
        raw.question.push_back({record.fields[first], record.line});
        for (std::size_t j = 0; j < 4; ++j) {
            raw.answers[j] = {record.fields[first + 1 + j], record.line};
        }
        raw.key = {record.fields[first + 5], record.line};
        out.add(raw);
    }
    return header;
}

}  // namespace tracnghiem
