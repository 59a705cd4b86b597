#pragma once

#include <string>
#include <string_view>

namespace tracnghiem {

// How Excel shows a cell through its number format, for the formats that show the same on
// every computer: numbers with fixed decimals, percentages, dates and times written with
// digits, literal text. A format whose look depends on the computer's settings (the short date
// of format 14, thousands separators, month and day names, currencies) or that this reader does
// not know is not guessed: the cell is refused, with why.
class NumberFormat {
public:
    struct Shown {
        std::string text;     // as the cell shows it, when `problem` is empty
        std::string problem;  // why it cannot be told for sure, and the fix (Vietnamese)
    };

    // The format code of a built-in format id that shows the same everywhere ("0.00%" for 10);
    // empty when the id's look depends on the computer, or is not known.
    static std::string builtIn(unsigned id);
    // A number as stored in the file ("0.25") shown through `code` (empty for "General").
    // `date1904`: the workbook counts days from 1904, as old Mac workbooks do.
    static Shown number(std::string_view stored, std::string_view code, bool date1904);
    // A text cell shown through `code`: the text itself, with the format's literal words when
    // its text section has some.
    static Shown text(const std::string& text, std::string_view code);
};

}  // namespace tracnghiem
