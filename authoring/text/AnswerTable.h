#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "authoring/bank/ImportCollector.h"
#include "authoring/bytes/TextLines.h"

namespace tracnghiem {

// The answer table a worksheet gives after its questions: rows "1-B 2-C" (or "1.B, 2.C", "1B
// 2C", "1a 2b") on one or several lines, or a grid, a line "Câu<TAB>1<TAB>2…" over a line
// "Đáp án<TAB>B<TAB>C…". It must name every question exactly once and agree with a key written
// at the question; anything else is refused at the table's line.
class AnswerTable {
public:
    // A question the table gives its key to: its number as written (or its place), its line,
    // the key it has so far (set from the table), and whether it is refused.
    struct Question {
        int number = 0;
        std::uint64_t line = 0;
        std::optional<char>* key = nullptr;
        bool* refused = nullptr;
    };

    // Reads lines[i] as a row of the table, or lines[i] and the next filled line as a grid
    // (then i moves to that line). False when it is neither.
    bool read(const LineList& lines, std::size_t& i, ImportCollector& out);
    void apply(const std::vector<Question>& questions, ImportCollector& out) const;

    bool empty() const { return entries_.empty(); }
    std::uint64_t firstLine() const { return entries_.empty() ? 0 : entries_.front().line; }

private:
    struct Entry {
        int number;
        char key;
        std::uint64_t line;
    };
    std::vector<Entry> entries_;
};

}  // namespace tracnghiem
