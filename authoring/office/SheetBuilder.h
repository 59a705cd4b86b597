#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace tracnghiem {

// A cell whose text as shown cannot be told for sure: it is refused at its place.
struct SheetProblem {
    std::uint64_t row = 0;     // 0-based, as the sheet numbers it
    std::uint64_t column = 0;  // 0-based: 0 is column A
    std::string message;       // Vietnamese, after "trang "Đề", ô B3: "
};

// One visible sheet of a spreadsheet, its cells as the teacher sees them.
struct SheetCells {
    std::string name;  // as its tab shows it
    // Row i is the sheet's row i + 1; a hidden row is left empty, a hidden column taken out.
    std::vector<std::vector<std::string>> rows;
    std::vector<std::uint64_t> columns;  // for each column of `rows`, the sheet's own (0 = A)
    std::vector<std::string> skipped;    // one line for the hidden rows, one for the columns
    std::vector<SheetProblem> problems;  // in the visible cells
};

// The cells of a spreadsheet's sheets as rows of text, filled in any order. Empty cells cost
// nothing, so that the million empty rows a spreadsheet program may declare at the end are
// harmless; cells with text are bounded in number, position and size over the whole document,
// counted as they are written out (a cell repeated 999 times counts 999 times).
class SheetBuilder {
public:
    static constexpr std::uint64_t kMaxRows = 100'000;
    static constexpr std::uint64_t kMaxColumns = 1'000;
    static constexpr std::size_t kMaxCells = 1'000'000;
    static constexpr std::size_t kMaxBytes = 64u << 20;

    // Starts the next sheet; the bounds go on counting over all sheets.
    void begin(std::string name);
    void hideRow(std::uint64_t row) { hiddenRows_.insert(row); }
    void hideColumn(std::uint64_t column) { hiddenColumns_.insert(column); }
    // Counts `bytes` of text about to be written out `copies` times against the document's
    // bound; throws OfficeError, naming `row` and `column`, when it would go beyond it. The
    // readers call it before they expand repeated cells, so that nothing is built first.
    void reserve(std::uint64_t bytes, std::uint64_t copies, std::uint64_t row,
                 std::uint64_t column);
    // Sets the cell at 0-based row and column; empty text is ignored. Throws OfficeError when
    // the sheet grows beyond the bounds.
    void set(std::uint64_t row, std::uint64_t column, const std::string& text);
    // A visible cell whose text is not sure, with why and what to do.
    void problem(std::uint64_t row, std::uint64_t column, std::string message);
    // The sheet begun last, its hidden columns taken out.
    SheetCells finish();

    // "A", "Z", "AA" for 0, 25, 26.
    static std::string columnName(std::uint64_t column);
    // "trang "Đề", ô B3".
    static std::string cellName(const std::string& sheet, std::uint64_t row, std::uint64_t column);

private:
    [[noreturn]] void tooMuchText(std::uint64_t row, std::uint64_t column) const;

    SheetCells sheet_;
    std::set<std::uint64_t> hiddenRows_;
    std::set<std::uint64_t> hiddenColumns_;
    std::set<std::uint64_t> hiddenRowsWithText_;
    std::set<std::uint64_t> hiddenColumnsWithText_;
    std::size_t cells_ = 0;
    std::uint64_t bytes_ = 0;     // text set, over the document
    std::uint64_t reserved_ = 0;  // text about to be expanded, over the document
};

}  // namespace tracnghiem
