/*
 * Works out the text a spreadsheet cell shows for a stored value under its format code, and
 * reports a problem to the user where the look is not certain. A code is split into sections at
 * ";", the one that fits the value is cut into tokens, and the tokens are rendered as a date if
 * one of them is a date part, otherwise as a number. The helpers don't word their refusals: they
 * lower a "known" flag or return nothing, and number() and text() turn that into a message. A
 * result with a problem carries no text.
 */
#include "authoring/office/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace tracnghiem {

namespace {

struct Token {
    // Digit is one placeholder, not a digit of the value: "#,##0.00" becomes Digit, Comma, three
    // Digits, Point and two Digits. A Date token is a whole run of one letter, because the run's
    // length decides how the part is written.
    enum class Kind { Literal, Digit, Point, Comma, Percent, Text, General, Date };
    Kind kind;
    std::string text;  // the literal; the placeholder "0" or "#"; the date part ("mm", "yyyy")
};

// A section of a format code, or nothing when it holds what this reader does not know.
struct Section {
    std::vector<Token> tokens;
    // Once this is false, the tokens cover only what came before the unknown part, so a text built
    // from them would be cut short.
    bool known = true;
};

// Only `text` is folded, and only its ASCII letters, so `prefix` must be given in lower case.
bool startsCaseless(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const char a =
            text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (a != prefix[i]) {
            return false;
        }
    }
    return true;
}

// The length of the UTF-8 character at `text[at]`.
std::size_t characterLength(std::string_view text, std::size_t at) {
    // A lead byte below 0xC0 counts as one byte, which takes in ASCII and stray continuation
    // bytes. The minimum below keeps a character cut off at the end of the code from reaching past
    // it. `at` must be inside the text.
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return std::min(length, text.size() - at);
}

// The sections of a code, split at ";" outside quotes, brackets and escapes.
std::vector<std::string_view> sectionsOf(std::string_view code) {
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (code[i] == '"') {
            // An unclosed quote or bracket swallows the rest of the code, so a ";" after it does
            // not split. tokenize() then meets the same unclosed mark and refuses the section.
            const std::size_t end = code.find('"', i + 1);
            i = end == std::string_view::npos ? code.size() : end;
        } else if (code[i] == '[') {
            const std::size_t end = code.find(']', i + 1);
            i = end == std::string_view::npos ? code.size() : end;
        } else if (code[i] == '\\') {
            ++i;
        } else if (code[i] == ';') {
            sections.push_back(code.substr(start, i - start));
            start = i + 1;
        }
    }
    // The last section is added even when empty, so "0;" gives "0" and "", and the result has at
    // least one entry. number() relies on that when it takes entry 0.
    sections.push_back(code.substr(std::min(start, code.size())));
    return sections;
}

bool isColour(std::string_view name) {
    for (const std::string_view colour :
         {"black", "blue", "cyan", "green", "magenta", "red", "white", "yellow", "color"}) {
        // A match on the start of the name is enough, so "color" also covers the numbered colours.
        if (startsCaseless(name, colour)) {
            return true;
        }
    }
    return false;
}

// Cuts one section into tokens and stops at the first thing it can't render. Colours are dropped,
// since they don't change the text. Whether a token makes sense beside the others is left to
// renderDate(), renderNumber() and text().
Section tokenize(std::string_view code) {
    Section section;
    const auto literal = [&](std::string_view text) {
        // Neighbouring literals are joined, so a later check on a literal can't tell quoted
        // characters from bare ones.
        if (!section.tokens.empty() && section.tokens.back().kind == Token::Kind::Literal) {
            section.tokens.back().text += text;
        } else {
            section.tokens.push_back({Token::Kind::Literal, std::string(text)});
        }
    };
    std::size_t i = 0;
    while (i < code.size() && section.known) {
        const char c = code[i];
        if (c == '"') {
            const std::size_t end = code.find('"', i + 1);
            if (end == std::string_view::npos) {
                section.known = false;
                break;
            }
            literal(code.substr(i + 1, end - i - 1));
            i = end + 1;
        } else if (c == '\\' || c == '_' || c == '*') {
            if (i + 1 >= code.size()) {
                section.known = false;
                break;
            }
            const std::size_t length = characterLength(code, i + 1);
            if (c == '\\') {
                literal(code.substr(i + 1, length));
            } else if (c == '_') {
                literal(" ");  // the width of the next character, left blank
            } else if (code[i + 1] != ' ') {
                section.known = false;  // a fill to the column's width
            }
            // Steps over the mark and the whole character after it, so that a multi-byte character
            // is not split. A fill with spaces, "* ", also gets here, having written nothing.
            i += 1 + length;
        } else if (c == '[') {
            const std::size_t end = code.find(']', i + 1);
            if (end == std::string_view::npos) {
                section.known = false;
                break;
            }
            const std::string_view inside = code.substr(i + 1, end - i - 1);
            if (inside.starts_with('$')) {
                // [$€-407]: a currency sign and a language; [$-42A]: a language only.
                literal(inside.substr(1, inside.find('-') == std::string_view::npos
                                             ? std::string_view::npos
                                             : inside.find('-') - 1));
            } else if (!isColour(inside)) {
                section.known = false;  // a condition, or elapsed time
            }
            i = end + 1;
        } else if (c == '0' || c == '#') {
            section.tokens.push_back({Token::Kind::Digit, std::string(1, c)});
            ++i;
        } else if (c == '.') {
            section.tokens.push_back({Token::Kind::Point, "."});
            ++i;
        } else if (c == ',') {
            section.tokens.push_back({Token::Kind::Comma, ","});
            ++i;
        } else if (c == '%') {
            section.tokens.push_back({Token::Kind::Percent, "%"});
            ++i;
        } else if (c == '@') {
            section.tokens.push_back({Token::Kind::Text, "@"});
            ++i;
        } else if (startsCaseless(code.substr(i), "general")) {
            section.tokens.push_back({Token::Kind::General, "General"});
            i += 7;
        } else if (std::strchr("yYmMdDhHsS", c) != nullptr) {
            const char lower = static_cast<char>(c | 0x20);
            std::size_t end = i;
            // Setting bit 0x20 folds an ASCII letter to lower case, so "MM" and "mm" give the same
            // token.
            while (end < code.size() && (code[end] | 0x20) == lower) {
                ++end;
            }
            section.tokens.push_back({Token::Kind::Date, std::string(end - i, lower)});
            i = end;
        } else if (std::strchr(" $-+/():!^&'~{}<>=", c) != nullptr) {
            // "/" has to pass here because dates such as "dd/mm/yyyy" use it; renderNumber()
            // refuses it in a number, where it would mean a fraction.
            literal(code.substr(i, 1));
            ++i;
        } else {
            section.known = false;  // "?", fractions' "/", "E+", AM/PM, other letters
        }
    }
    return section;
}

// |value| rounded half away from zero to `decimals` places, from its 15 significant digits as
// Excel keeps them: the integer digits without leading zeros ("" for none) and exactly
// `decimals` fraction digits.
std::pair<std::string, std::string> rounded(double value, int decimals) {
    // "%.14e" writes one digit, the decimal point and 14 more digits for a finite value, so the 15
    // digits sit at buffer[0] and from buffer + 2. The sign is dropped by fabs and is left to the
    // caller.
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    std::string digits(1, buffer[0]);
    digits.append(buffer + 2, 14);
    const int exponent = std::atoi(std::strchr(buffer, 'e') + 1);
    // The digits of |value| * 10^decimals up to the point, and the next one.
    const int kept = exponent + decimals + 1;
    // For 2.345 to 2 places the exponent is 0 and 3 digits are kept: "234", with "5" next, becomes
    // "235" and is split into "2" and "35". Positions past the 15 digits are filled with zeros.
    std::string whole;
    for (int k = 0; k < kept; ++k) {
        whole += k < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(k)] : '0';
    }
    // With kept == 0 the first significant digit itself decides: 0.05 to 1 place keeps nothing,
    // sees "5" and rounds up to "1", giving the fraction "1". With kept below 0 the value is too
    // small to round up, so "0" stands in.
    const char next = kept >= 0 && kept < static_cast<int>(digits.size())
                          ? digits[static_cast<std::size_t>(kept)]
                          : '0';
    if (next >= '5') {
        // Carries through the nines: 9.99 to 1 place keeps "99", which turns to "00" and gets a
        // "1" in front, giving "10" and "0". Working on decimal text avoids a second rounding in
        // binary.
        int at = static_cast<int>(whole.size()) - 1;
        while (at >= 0 && whole[static_cast<std::size_t>(at)] == '9') {
            whole[static_cast<std::size_t>(at--)] = '0';
        }
        if (at < 0) {
            whole.insert(whole.begin(), '1');
        } else {
            ++whole[static_cast<std::size_t>(at)];
        }
    }
    // Small values have fewer digits than places: 0.012 to 3 places keeps "12", padded to "012".
    // Without this the split below would underflow.
    if (static_cast<int>(whole.size()) < decimals) {
        whole.insert(0, static_cast<std::size_t>(decimals) - whole.size(), '0');
    }
    std::string integer = whole.substr(0, whole.size() - static_cast<std::size_t>(decimals));
    // When the integer part is all zeros the search returns npos, and the minimum turns that into
    // the full length, so it becomes empty. renderNumber() decides from the placeholders whether a
    // "0" is shown.
    integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
    return {integer, whole.substr(whole.size() - static_cast<std::size_t>(decimals))};
}

// Excel's "General": the number's 15 significant digits, without an exponent; nothing when it
// needs more than the 11 characters a column of standard width shows, which Excel rounds to
// the column's width.
std::optional<std::string> generalText(double value) {
    if (value == 0) {
        return "0";
    }
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    std::string digits(1, buffer[0]);
    digits.append(buffer + 2, 14);
    digits.erase(digits.find_last_not_of('0') + 1);
    const int exponent = std::atoi(std::strchr(buffer, 'e') + 1);
    std::string text = value < 0 ? "-" : "";
    // Leaves early for sizes that can't fit in 11 characters, which also bounds the runs of zeros
    // added below.
    if (exponent > 11 || exponent < -11) {
        return std::nullopt;
    }
    if (exponent >= 0) {
        const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
        std::string integer = digits.substr(0, std::min(integerDigits, digits.size()));
        // Puts back the zeros stripped above when they belong to the integer: 1200 has the digits
        // "12" and exponent 3, so "12" is widened to "1200".
        integer.resize(integerDigits, '0');
        text += integer;
        if (digits.size() > integerDigits) {
            text += "." + digits.substr(integerDigits);
        }
    } else {
        // 0.05 has exponent -2, so one zero goes between the point and the digit "5".
        text += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    // The sign and the point count too: 12345678901 just fits, while -12345678901 is refused.
    if (text.size() > 11) {
        return std::nullopt;
    }
    return text;
}

// Days since 1970-01-01 to a date (the proleptic Gregorian calendar).
void civil(std::int64_t days, std::int64_t& year, unsigned& month, unsigned& day) {
    // Moves day 0 to 1 March of year 0. Years that start in March have the leap day at their end,
    // so month lengths follow one formula. An era is 400 years, 146097 days, after which the
    // calendar repeats.
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // March to July make 153 days, and that five-month pattern repeats, hence the 153 and 5. For
    // 1970-01-01 the day of the year is 306, which gives shifted = 10 and so day 1, month 1;
    // January and February belong to the next calendar year, which the last line adds.
    const unsigned shifted = (5 * dayOfYear + 2) / 153;
    day = dayOfYear - (153 * shifted + 2) / 5 + 1;
    month = shifted < 10 ? shifted + 3 : shifted - 9;
    year = static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0);
}

// The width is a minimum: day 5 gives "5" for "d" and "05" for "dd", and a longer number is kept
// whole. Callers pass no negative value, whose sign would land behind the zeros.
std::string padded(std::int64_t value, std::size_t width) {
    std::string text = std::to_string(value);
    if (text.size() < width) {
        text.insert(0, width - text.size(), '0');
    }
    return text;
}

// The text counts only when `known` is true and `grouped` is false; a refusal can leave it half
// written. `grouped` comes back with `known` still true, so the two have to be tested separately.
struct Rendering {
    std::string text;
    bool known = true;
    bool grouped = false;  // a thousands separator would have been written
};

Rendering renderDate(const Section& section, double value, bool date1904) {
    Rendering out;
    if (value < 0 || value >= 2958466) {  // Excel shows "####" outside 1900 to 9999
        out.known = false;
        return out;
    }
    // Rounds to whole seconds before splitting off the day, so a carry reaches every part:
    // 1.999999 days is 172799.9 seconds, rounds to 172800 and reads as day 2 at 0:00:00, not as
    // day 1 with 60 seconds.
    const auto total = static_cast<std::int64_t>(std::llround(value * 86400.0));
    const std::int64_t serial = total / 86400;
    const std::int64_t seconds = total % 86400;
    const std::vector<Token>& tokens = section.tokens;
    // "m" is minutes after an hour or before seconds, else the month.
    const auto isMinute = [&](std::size_t at) {
        // Only the nearest date token on each side counts, with literals skipped. In "h:mm" the
        // one before is "h", and in "mm:ss" the one after is "ss", so both are minutes; in
        // "dd/mm/yyyy" neither holds and "mm" is the month.
        for (std::size_t k = at; k-- > 0;) {
            if (tokens[k].kind == Token::Kind::Date) {
                if (tokens[k].text[0] == 'h') {
                    return true;
                }
                break;
            }
        }
        for (std::size_t k = at + 1; k < tokens.size(); ++k) {
            if (tokens[k].kind == Token::Kind::Date) {
                return tokens[k].text[0] == 's';
            }
        }
        return false;
    };
    std::int64_t year = 0;
    unsigned month = 0;
    unsigned day = 0;
    bool dated = false;
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        const Token& token = tokens[k];
        if (token.kind == Token::Kind::Literal || token.kind == Token::Kind::Comma ||
            token.kind == Token::Kind::Point) {
            out.text += token.text;
            continue;
        }
        if (token.kind != Token::Kind::Date) {
            out.known = false;  // fractions of a second, a percent in a date
            return out;
        }
        const char part = token.text[0];
        const std::size_t length = token.text.size();
        const bool minute = part == 'm' && isMinute(k);
        // The calendar date is worked out once, and only when a token asks for it. So 0.5 under
        // "h:mm" shows "12:00", although its day 0 would be refused as a date.
        if (!dated && (part == 'y' || part == 'd' || (part == 'm' && !minute))) {
            // Day 60 of the 1900 system is 29 February 1900, which never was; day 0 is
            // "0 January 1900". Both are refused rather than shown as Excel does.
            if (date1904) {
                // In the 1904 system serial 0 is 1 January 1904, 24107 days before 1970.
                civil(serial - 24107, year, month, day);
            } else if (serial < 1 || serial == 60) {
                out.known = false;
                return out;
            } else {
                // Serial 25569 is 1 January 1970. Serials below 60 come before the day that never
                // was and need an offset one smaller: 1 gives 1 January 1900, and 61 gives 1 March
                // 1900.
                civil(serial - (serial < 60 ? 25568 : 25569), year, month, day);
            }
            dated = true;
        }
        if (part == 'y' && (length == 2 || length == 4)) {
            out.text += length == 2 ? padded(year % 100, 2) : padded(year, 4);
        } else if (part == 'm' && minute && length <= 2) {
            out.text += padded(seconds / 60 % 60, length);
        } else if (part == 'm' && length <= 2) {
            out.text += padded(month, length);
        } else if (part == 'd' && length <= 2) {
            out.text += padded(day, length);
        } else if (part == 'h' && length <= 2) {
            out.text += padded(seconds / 3600, length);
        } else if (part == 's' && length <= 2) {
            out.text += padded(seconds % 60, length);
        } else {
            out.known = false;  // names of months and days, which the language decides
            return out;
        }
    }
    return out;
}

// `minus` says whether a negative value gets its sign here. It is false when the code has its own
// section for negative values, which number() passes with the value already made positive.
Rendering renderNumber(const Section& section, double value, bool minus) {
    Rendering out;
    const std::vector<Token>& tokens = section.tokens;
    std::size_t point = tokens.size();
    int percents = 0;
    bool general = false;
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        switch (tokens[k].kind) {
            case Token::Kind::Point:
                // `point` equal to tokens.size() means none has been seen, so this catches a
                // second one. The same sentinel later makes every placeholder count as an integer
                // one when the code has no point.
                if (point != tokens.size()) {
                    out.known = false;
                    return out;
                }
                point = k;
                break;
            case Token::Kind::Percent:
                ++percents;
                break;
            case Token::Kind::General:
                general = true;
                break;
            case Token::Kind::Text:
            case Token::Kind::Date:
                out.known = false;
                return out;
            case Token::Kind::Literal:
                if (tokens[k].text.find('/') != std::string::npos) {
                    out.known = false;  // a fraction
                    return out;
                }
                break;
            default:
                break;
        }
    }
    // Scales before rounding, so 0.125 under "0%" becomes 12.5 and shows "13%". Any binary noise
    // from the multiplication beyond the 15th digit is cut off in rounded().
    for (int p = 0; p < percents; ++p) {
        value *= 100;
    }
    // These hold positions in `tokens`, not digits, so that the digits can be put back between the
    // literals.
    std::vector<std::size_t> integer;
    std::vector<std::size_t> fraction;
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        if (tokens[k].kind == Token::Kind::Digit) {
            (k < point ? integer : fraction).push_back(k);
        }
    }
    if (general) {
        // General brings its own digits and point, so placeholders beside it are refused, while
        // literals around it are kept: General" kg" shows 5 as "5 kg".
        if (!integer.empty() || !fraction.empty() || point != tokens.size()) {
            out.known = false;
            return out;
        }
        const std::optional<std::string> shown = generalText(minus ? value : std::fabs(value));
        if (!shown) {
            out.known = false;
            return out;
        }
        for (const Token& token : tokens) {
            out.text += token.kind == Token::Kind::General ? *shown : token.text;
        }
        return out;
    }
    // A comma between two digit placeholders groups thousands; anywhere else it divides by a
    // thousand or is a mistake.
    bool grouped = false;
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        if (tokens[k].kind != Token::Kind::Comma) {
            continue;
        }
        // In "#,##0" the comma at 1 lies between the placeholders at 0 and 4. In "0," it follows
        // the last one and is refused.
        const bool between = !integer.empty() && k > integer.front() && k < integer.back();
        if (!between) {
            out.known = false;
            return out;
        }
        grouped = true;
    }
    if (integer.empty() && point != tokens.size()) {
        out.known = false;  // ".00": where the integer digits go is not sure
        return out;
    }
    auto [whole, part] = rounded(value, static_cast<int>(fraction.size()));
    const bool zero = whole.empty() && part.find_first_not_of('0') == std::string::npos;
    if (value < 0 && minus && zero) {
        out.known = false;  // a small negative number rounded to zero: "-0" or "0"
        return out;
    }
    // Looks at the rounded digits, so 999.6 under "#,##0" counts as 1000 and is refused here.
    if (grouped && whole.size() > 3) {
        out.grouped = true;
        return out;
    }
    // The integer digits fill the placeholders from the right; the first takes the rest.
    std::vector<std::string> filled(tokens.size());
    std::size_t left = whole.size();
    // For 1234 under "00-00" the last three placeholders take "4", "3" and "2" and the first takes
    // "1", giving "12-34"; under "00" the first takes "123", so no digit is lost. For 5 under
    // "000" the placeholders left empty each become "0", giving "005", where "#" would stay blank.
    for (std::size_t p = integer.size(); p-- > 0;) {
        const std::size_t k = integer[p];
        if (p == 0) {
            filled[k] = whole.substr(0, left);
            left = 0;
        } else if (left > 0) {
            filled[k] = whole.substr(--left, 1);
        }
        if (filled[k].empty() && tokens[k].text == "0") {
            filled[k] = "0";
        }
    }
    // Fraction digits left to right; trailing zeros under "#" are left out.
    std::size_t shown = part.size();
    // For 2.5 under "0.0#" the part "50" loses its last zero and "2.5" is shown. For 2 under
    // "0.##" both zeros go, but the point is a token of its own and stays: "2.".
    while (shown > 0 && part[shown - 1] == '0' && tokens[fraction[shown - 1]].text == "#") {
        --shown;
    }
    for (std::size_t p = 0; p < shown; ++p) {
        filled[fraction[p]] = part.substr(p, 1);
    }
    // The sign goes before everything, literals included: -5 under "$0" is "-$5".
    if (value < 0 && minus) {
        out.text += '-';
    }
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        switch (tokens[k].kind) {
            case Token::Kind::Digit:
                out.text += filled[k];
                break;
            case Token::Kind::Comma:
                break;  // no group of thousands is written (checked above)
            default:
                out.text += tokens[k].text;
                break;
        }
    }
    return out;
}

// `stored` goes into the message as given: number() passes the bare value, and text() adds quotes
// first.
std::string unsure(std::string_view stored, std::string_view code) {
    return "không rõ ô hiện giá trị " + std::string(stored) + " thế nào (định dạng \"" +
           std::string(code) +
           "\"); hãy gõ nội dung ô thành chữ như muốn hiện (thêm dấu ' ở đầu) rồi lưu lại";
}

}  // namespace

// An empty result means the look of this id is not fixed here. number() reads an empty code as
// General, so a caller must check for it before passing the code on.
std::string NumberFormat::builtIn(unsigned id) {
    switch (id) {
        case 0:
            return "General";
        case 1:
            return "0";
        case 2:
            return "0.00";
        case 3:
            return "#,##0";
        case 4:
            return "#,##0.00";
        case 9:
            return "0%";
        case 10:
            return "0.00%";
        case 20:
            return "h:mm";
        case 21:
            return "h:mm:ss";
        case 45:
            return "mm:ss";
        case 49:
            return "@";
        default:
            // 14 and 22 show the date as the computer's settings say, 15 to 17 month names,
            // 5 to 8 and 41 to 44 the computer's currency, 27 to 36 and 50 to 58 East Asian
            // calendars; 11, 12, 13, 48 exponents and fractions.
            return {};
    }
}

NumberFormat::Shown NumberFormat::number(std::string_view stored, std::string_view code,
                                         bool date1904) {
    Shown shown;
    double value = 0;
    const char* end = stored.data() + stored.size();
    // from_chars ignores the locale and reads the point as the decimal mark on any machine. The
    // whole string must be used up, so "12abc" is a problem, and isfinite is needed because
    // from_chars also accepts "inf" and "nan".
    const auto [stop, error] = std::from_chars(stored.data(), end, value);
    if (error != std::errc() || stop != end || !std::isfinite(value)) {
        shown.problem = "ô ghi giá trị \"" + std::string(stored) +
                        "\" mà không phải là số; tệp bị hỏng: hãy mở bằng Excel, sửa ô này rồi "
                        "lưu lại";
        return shown;
    }
    if (code.empty() || (startsCaseless(code, "general") && code.size() == 7)) {
        if (const std::optional<std::string> plain = generalText(value)) {
            shown.text = *plain;
        } else {
            shown.problem = "số " + std::string(stored) +
                            " hiện ra tùy độ rộng của cột; hãy định dạng ô với số chữ số thập "
                            "phân cố định (Định dạng ô > Số) rồi lưu lại";
        }
        return shown;
    }
    const std::vector<std::string_view> sections = sectionsOf(code);
    std::size_t chosen = 0;
    bool minus = true;
    // The sections are positive, negative, zero and text, in that order. A negative section writes
    // its own sign, so -5 under "0;(0)" is passed on as 5 and shows "(5)"; with one section the
    // sign is added by renderNumber(). Zero falls back to the first section when there is no
    // third.
    if (value < 0 && sections.size() >= 2) {
        chosen = 1;
        minus = false;
        value = -value;
    } else if (value == 0 && sections.size() >= 3) {
        chosen = 2;
    }
    // Only the chosen section is read, so an unknown part in another one does not matter for this
    // value.
    const Section section = tokenize(sections[chosen]);
    const bool dated =
        std::any_of(section.tokens.begin(), section.tokens.end(),
                    [](const Token& token) { return token.kind == Token::Kind::Date; });
    // A number in a cell formatted as text after it was typed shows as "General" does.
    const bool asText = section.tokens.size() == 1 && section.tokens[0].kind == Token::Kind::Text;
    Rendering rendering;
    if (asText && section.known && sections.size() == 1) {
        return number(stored, "", date1904);
    }
    if (!section.known || sections.size() > 4) {
        rendering.known = false;
    } else if (dated) {
        rendering = renderDate(section, value, date1904);
    } else {
        rendering = renderNumber(section, value, minus);
    }
    // Checked first because it has its own message: the digits are certain, but the separator
    // depends on the computer's settings.
    if (rendering.grouped) {
        shown.problem = "số " + std::string(stored) +
                        " hiện với dấu phân cách hàng nghìn, là dấu phẩy hay dấu chấm tùy cài đặt "
                        "của máy; hãy bỏ dấu phân cách hàng nghìn ở ô này (Định dạng ô > Số), hoặc "
                        "gõ số thành chữ (thêm dấu ' ở đầu) rồi lưu lại";
    } else if (!rendering.known) {
        shown.problem = unsure(stored, code);
    } else {
        // "_)" keeps the width of a character blank at the ends: nothing to read there.
        const std::size_t begin = rendering.text.find_first_not_of(' ');
        const std::size_t end = rendering.text.find_last_not_of(' ');
        // A text of blanks only has no first character to keep and becomes empty.
        shown.text =
            begin == std::string::npos ? "" : rendering.text.substr(begin, end - begin + 1);
    }
    return shown;
}

// Text takes the fourth section, or a single section that has "@". Under @" kg" the text 5 shows
// as "5 kg", and an empty fourth section, as in ";;;", hides it.
NumberFormat::Shown NumberFormat::text(const std::string& text, std::string_view code) {
    Shown shown;
    const std::vector<std::string_view> sections = sectionsOf(code);
    std::string_view own;
    if (sections.size() == 4) {
        own = sections[3];
    } else if (sections.size() == 1 && code.find('@') != std::string_view::npos) {
        own = sections[0];
    } else {
        shown.text = text;  // a number format: text is shown as it is
        return shown;
    }
    const Section section = tokenize(own);
    for (const Token& token : section.tokens) {
        if (token.kind == Token::Kind::Text) {
            shown.text += text;
        } else if (token.kind == Token::Kind::Literal) {
            shown.text += token.text;
        } else {
            // Drops what was already joined, so that a problem does not come with half a text.
            shown.text.clear();
            shown.problem = unsure("\"" + text + "\"", code);
            return shown;
        }
    }
    // tokenize() stops at the unknown part, so the loop above may have built a text from the
    // tokens before it; it is cleared for the same reason.
    if (!section.known) {
        shown.text.clear();
        shown.problem = unsure("\"" + text + "\"", code);
    }
    return shown;
}

}  // namespace tracnghiem
