/*
 * Writes a list item's number in the style of its list. format() settles the plain cases first and
 * hands the rest to two helpers, which rely on it for a value of at least 1 and, for Roman
 * numerals, below 4000.
 */
#include "authoring/office/ListNumberFormat.h"

#include <algorithm>
#include <cctype>

namespace tracnghiem {

namespace {

std::string letters(long value, char first) {
    // Value 27 gives (27 - 1) / 26 + 1 = 2 repeats of the first letter, "AA", and 28 gives "BB".
    // The cap keeps a huge value from building a huge string.
    const long repeat = std::min<long>((value - 1) / 26 + 1, 10);
    return std::string(static_cast<std::size_t>(repeat),
                       static_cast<char>(first + (value - 1) % 26));
}

std::string roman(long value, bool upper) {
    static const struct {
        long value;
        const char* numeral;
    } kNumerals[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"},
                     {90, "xc"},  {50, "l"},   {40, "xl"}, {10, "x"},   {9, "ix"},
                     {5, "v"},    {4, "iv"},   {1, "i"}};
    std::string result;
    for (const auto& numeral : kNumerals) {
        // Works from the largest down, with the subtractive pairs in the table: 14 takes "x", then
        // "iv".
        while (value >= numeral.value) {
            result += numeral.numeral;
            value -= numeral.value;
        }
    }
    if (upper) {
        std::transform(result.begin(), result.end(), result.begin(),
                       [](char c) { return static_cast<char>(std::toupper(c)); });
    }
    return result;
}

}  // namespace

std::string ListNumberFormat::format(long value, Style style) {
    if (style == Style::None) {
        return {};
    }
    if (value < 1 || style == Style::Decimal ||
        ((style == Style::UpperRoman || style == Style::LowerRoman) && value >= 4000)) {
        return std::to_string(value);
    }
    switch (style) {
        case Style::UpperLetter:
            return letters(value, 'A');
        case Style::LowerLetter:
            return letters(value, 'a');
        case Style::UpperRoman:
            return roman(value, true);
        default:
            return roman(value, false);
    }
}

}  // namespace tracnghiem
