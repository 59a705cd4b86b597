#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tracnghiem {

// The cells of a sheet as rows of text, filled in any order. Empty cells cost nothing, so
// that the million empty rows a spreadsheet program may declare at the end are harmless;
// cells with text are bounded in number, position and size.
class SheetBuilder {
public:
    static constexpr std::uint64_t kMaxRows = 100'000;
    static constexpr std::uint64_t kMaxColumns = 1'000;
    static constexpr std::size_t kMaxCells = 1'000'000;
    static constexpr std::size_t kMaxBytes = 64u << 20;

    // Sets the cell at 0-based row and column; empty text is ignored. Throws OfficeError when
    // the sheet grows beyond the bounds.
    void set(std::uint64_t row, std::uint64_t column, const std::string& text);
    std::vector<std::vector<std::string>> finish() { return std::move(rows_); }

private:
    std::vector<std::vector<std::string>> rows_;
    std::size_t cells_ = 0;
    std::size_t bytes_ = 0;
};

}  // namespace tracnghiem
