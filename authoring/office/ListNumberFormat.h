#pragma once

#include <string>

namespace tracnghiem {

// The numbers of automatic lists as Word and LibreOffice write them: 1, 2, 3; A, B, C; i, ii.
class ListNumberFormat {
public:
    enum class Style { Decimal, UpperLetter, LowerLetter, UpperRoman, LowerRoman, None };

    // Letters go A..Z, then AA..ZZ, then AAA..: the letter repeated (at most ten times).
    // Numbers below 1, and Roman numbers from 4000 on, are written in decimal.
    static std::string format(long value, Style style);
};

}  // namespace tracnghiem
