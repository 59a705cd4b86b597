/*
 * Recognises fonts that draw signs where other fonts have letters, and turns a character code set
 * in one of them into the Unicode character it shows. Both public functions fold the font's name
 * first, so capitals and spaces make no difference. isSymbolFont answers for five fonts, but
 * unicode has tables for three of them, so a font can be a symbol font and still give no
 * character. unicode brings the code down to one byte, picks the table by the folded name and
 * searches it; a code that is not listed gives an empty result instead of a guess. Nothing is kept
 * between calls.
 */
#include "authoring/office/SymbolFont.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <utility>

namespace tracnghiem {

namespace {

// The font's name in small letters without spaces, up to twelve letters ("wingdings2"):
// every run of a document names its font, so this must cost no allocation.
struct FoldedName {
    // Twelve letters leave room to spare, since the longest name compared in this code,
    // "wingdings2" or "wingdings3", has ten. A longer name added to the comparisons would never
    // match until the buffer grows. The letters are not closed by a zero once the buffer is full,
    // so they are read only together with size.
    char letters[12] = {};
    std::size_t size = 0;
    // Cleared at the thirteenth byte that is not a space, after which the rest of the name is not
    // looked at.
    bool whole = true;  // false when the name was longer than the buffer

    explicit FoldedName(std::string_view font) {
        for (const char c : font) {
            // Spaces are dropped wherever they stand, so "Wingdings 2" and " wingdings2" both fold
            // to "wingdings2". This comes before the test for a full buffer, so that spaces after
            // a twelfth letter do not make the name count as too long.
            if (c == ' ') {
                continue;
            }
            // sizeof gives the number of letters here because a char is one byte; the test must
            // come before the write below, which would otherwise go past the buffer.
            if (size == sizeof letters) {
                whole = false;
                break;
            }
            // tolower is undefined for negative values other than EOF, and char may be signed, so
            // a byte above 0x7F, as in a font name with accents, has to pass through unsigned
            // char.
            letters[size++] = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    bool operator==(std::string_view name) const {
        // Without whole, a long name cut to its first twelve letters would equal a twelve-letter
        // name that it merely starts with.
        return whole && std::string_view(letters, size) == name;
    }
};

using Entry = std::pair<unsigned char, char32_t>;

// Only marks and arrows: a wrong sign in a question is worse than a refusal.
constexpr Entry kWingdings[] = {
    {0x45, U'\u261C'},  // ☜
    {0x46, U'\u261E'},  // ☞
    {0x6F, U'\u25A1'},  // □
    {0xA8, U'\u25FB'},  // ◻
    {0xD8, U'\u27A2'},  // ➢
    {0xE8, U'\u2794'},  // ➔
    {0xEF, U'\u21E6'},  // ⇦
    {0xF0, U'\u21E8'},  // ⇨
    {0xFB, U'\u2717'},  // ✗
    {0xFC, U'\u2713'},  // ✓
    {0xFD, U'\u2612'},  // ☒
    {0xFE, U'\u2611'},  // ☑
};

// Several codes may share one character, as 0x51, 0x53 and 0x54 do here, so the tables cannot be
// read backwards to find a code. The same code also differs from font to font: 0xA3 is an empty
// box here and ≤ in Symbol, which is why the tables are kept apart.
constexpr Entry kWingdings2[] = {
    {0x4F, U'\u2717'},  // ✗
    {0x50, U'\u2713'},  // ✓
    {0x51, U'\u2612'},  // ☒ (a box with a script X)
    {0x52, U'\u2611'},  // ☑
    {0x53, U'\u2612'},  // ☒ (a light X)
    {0x54, U'\u2612'},  // ☒
    {0xA3, U'\u25A1'},  // □
};

// The Symbol font (Adobe's Symbol encoding): its Greek letters, which teachers of mathematics
// and physics type in it (π, Δ, Ω, λ…), the digits and signs that keep their meaning, and the
// mathematical signs of its upper half. Codes whose reading is not certain are left out.
constexpr Entry kSymbol[] = {
    {0x20, U' '},      {0x21, U'!'},      {0x22, U'\u2200'},  // ∀
    {0x23, U'#'},      {0x24, U'\u2203'},                     // ∃
    {0x25, U'%'},      {0x26, U'&'},      {0x27, U'\u220B'},  // ∋
    {0x28, U'('},      {0x29, U')'},      {0x2A, U'\u2217'},  // ∗
    {0x2B, U'+'},      {0x2C, U','},      {0x2D, U'\u2212'},  // −
    {0x2E, U'.'},      {0x2F, U'/'},      {0x30, U'0'},      {0x31, U'1'},      {0x32, U'2'},
    {0x33, U'3'},      {0x34, U'4'},      {0x35, U'5'},      {0x36, U'6'},      {0x37, U'7'},
    {0x38, U'8'},      {0x39, U'9'},      {0x3A, U':'},      {0x3B, U';'},      {0x3C, U'<'},
    {0x3D, U'='},      {0x3E, U'>'},      {0x3F, U'?'},      {0x40, U'\u2245'},  // ≅
    {0x41, U'\u0391'},                                                           // Α
    {0x42, U'\u0392'},                                                           // Β
    {0x43, U'\u03A7'},                                                           // Χ
    {0x44, U'\u0394'},                                                           // Δ
    {0x45, U'\u0395'},                                                           // Ε
    {0x46, U'\u03A6'},                                                           // Φ
    {0x47, U'\u0393'},                                                           // Γ
    {0x48, U'\u0397'},                                                           // Η
    {0x49, U'\u0399'},                                                           // Ι
    {0x4A, U'\u03D1'},                                                           // ϑ
    {0x4B, U'\u039A'},                                                           // Κ
    {0x4C, U'\u039B'},                                                           // Λ
    {0x4D, U'\u039C'},                                                           // Μ
    {0x4E, U'\u039D'},                                                           // Ν
    {0x4F, U'\u039F'},                                                           // Ο
    {0x50, U'\u03A0'},                                                           // Π
    {0x51, U'\u0398'},                                                           // Θ
    {0x52, U'\u03A1'},                                                           // Ρ
    {0x53, U'\u03A3'},                                                           // Σ
    {0x54, U'\u03A4'},                                                           // Τ
    {0x55, U'\u03A5'},                                                           // Υ
    {0x56, U'\u03C2'},                                                           // ς
    {0x57, U'\u03A9'},                                                           // Ω
    {0x58, U'\u039E'},                                                           // Ξ
    {0x59, U'\u03A8'},                                                           // Ψ
    {0x5A, U'\u0396'},                                                           // Ζ
    {0x5B, U'['},      {0x5C, U'\u2234'},                                        // ∴
    {0x5D, U']'},      {0x5E, U'\u22A5'},                                        // ⊥
    {0x5F, U'_'},      {0x61, U'\u03B1'},                                        // α
    {0x62, U'\u03B2'},                                                           // β
    {0x63, U'\u03C7'},                                                           // χ
    {0x64, U'\u03B4'},                                                           // δ
    {0x65, U'\u03B5'},                                                           // ε
    {0x66, U'\u03C6'},                                                           // φ
    {0x67, U'\u03B3'},                                                           // γ
    {0x68, U'\u03B7'},                                                           // η
    {0x69, U'\u03B9'},                                                           // ι
    {0x6A, U'\u03D5'},                                                           // ϕ
    {0x6B, U'\u03BA'},                                                           // κ
    {0x6C, U'\u03BB'},                                                           // λ
    {0x6D, U'\u03BC'},                                                           // μ
    {0x6E, U'\u03BD'},                                                           // ν
    {0x6F, U'\u03BF'},                                                           // ο
    {0x70, U'\u03C0'},                                                           // π
    {0x71, U'\u03B8'},                                                           // θ
    {0x72, U'\u03C1'},                                                           // ρ
    {0x73, U'\u03C3'},                                                           // σ
    {0x74, U'\u03C4'},                                                           // τ
    {0x75, U'\u03C5'},                                                           // υ
    {0x76, U'\u03D6'},                                                           // ϖ
    {0x77, U'\u03C9'},                                                           // ω
    {0x78, U'\u03BE'},                                                           // ξ
    {0x79, U'\u03C8'},                                                           // ψ
    {0x7A, U'\u03B6'},                                                           // ζ
    {0x7B, U'{'},      {0x7C, U'|'},      {0x7D, U'}'},      {0x7E, U'\u223C'},  // ∼
    {0xA3, U'\u2264'},                                                           // ≤
    {0xA5, U'\u221E'},                                                           // ∞
    {0xAB, U'\u2194'},                                                           // ↔
    {0xAC, U'\u2190'},                                                           // ←
    {0xAD, U'\u2191'},                                                           // ↑
    {0xAE, U'\u2192'},                                                           // →
    {0xAF, U'\u2193'},                                                           // ↓
    {0xB0, U'\u00B0'},                                                           // °
    {0xB1, U'\u00B1'},                                                           // ±
    {0xB3, U'\u2265'},                                                           // ≥
    {0xB4, U'\u00D7'},                                                           // ×
    {0xB5, U'\u221D'},                                                           // ∝
    {0xB6, U'\u2202'},                                                           // ∂
    {0xB7, U'\u2022'},                                                           // •
    {0xB8, U'\u00F7'},                                                           // ÷
    {0xB9, U'\u2260'},                                                           // ≠
    {0xBA, U'\u2261'},                                                           // ≡
    {0xBB, U'\u2248'},                                                           // ≈
    {0xC6, U'\u2205'},                                                           // ∅
    {0xC7, U'\u2229'},                                                           // ∩
    {0xC8, U'\u222A'},                                                           // ∪
    {0xC9, U'\u2283'},                                                           // ⊃
    {0xCA, U'\u2287'},                                                           // ⊇
    {0xCC, U'\u2282'},                                                           // ⊂
    {0xCD, U'\u2286'},                                                           // ⊆
    {0xCE, U'\u2208'},                                                           // ∈
    {0xCF, U'\u2209'},                                                           // ∉
    {0xD0, U'\u2220'},                                                           // ∠
    {0xD1, U'\u2207'},                                                           // ∇
    {0xD5, U'\u220F'},                                                           // ∏
    {0xD6, U'\u221A'},                                                           // √
    {0xD7, U'\u22C5'},                                                           // ⋅
    {0xD8, U'\u00AC'},                                                           // ¬
    {0xD9, U'\u2227'},                                                           // ∧
    {0xDA, U'\u2228'},                                                           // ∨
    {0xDB, U'\u21D4'},                                                           // ⇔
    {0xDC, U'\u21D0'},                                                           // ⇐
    {0xDD, U'\u21D1'},                                                           // ⇑
    {0xDE, U'\u21D2'},                                                           // ⇒
    {0xDF, U'\u21D3'},                                                           // ⇓
    {0xE5, U'\u2211'},                                                           // ∑
};

// The table is taken by reference to the array, so its length N comes from the type and an entry
// can be added without changing a count elsewhere.
template <std::size_t N>
std::optional<char32_t> find(const Entry (&table)[N], unsigned char code) {
    // The search goes from the front and needs no sorted order; were a code listed twice, the
    // first entry would win.
    const auto* found = std::find_if(std::begin(table), std::end(table),
                                     [code](const Entry& entry) { return entry.first == code; });
    // The end must be ruled out before found is read. An empty result also stays distinct from a
    // real space, which Symbol's 0x20 gives.
    if (found == std::end(table)) {
        return std::nullopt;
    }
    return found->second;
}

}  // namespace

// True does not promise that unicode can read the font's codes: "wingdings3" and "webdings" are
// known here but have no table, so a caller must still handle an empty result.
bool SymbolFont::isSymbolFont(std::string_view font) {
    // A quick no for the usual fonts: Times New Roman, Arial, Calibri...
    const std::size_t first = font.find_first_not_of(' ');
    // An empty name, or one of spaces alone, has no first letter and must be caught before
    // font[first] is read. The letters s and w, in both cases, cover the names compared below; a
    // font with another initial has to be added here as well, or it is turned away before its name
    // is compared.
    if (first == std::string_view::npos ||
        std::string_view("sSwW").find(font[first]) == std::string_view::npos) {
        return false;
    }
    // Fonts such as "Segoe UI" or "Verdana" part here: the first passes the quick test and is
    // folded and compared in full, the second has already been answered.
    const FoldedName name(font);
    return name == "symbol" || name == "wingdings" || name == "wingdings2" ||
           name == "wingdings3" || name == "webdings";
}

// Does not ask isSymbolFont first: an ordinary font also ends in an empty result, so that result
// alone does not tell a usual font from a sign that cannot be read.
std::optional<char32_t> SymbolFont::unicode(std::string_view font, char32_t code) {
    // The same sign may come as a plain byte or moved up into the private use area, and both must
    // meet the same table entry: 0xF0FC becomes 0xFC, which in Wingdings is ✓.
    if (code >= 0xF000 && code <= 0xF0FF) {
        code -= 0xF000;
    }
    // Checked after the shift, so 0xF01F, now 0x1F, is refused as well. It also keeps the cast
    // below from cutting a larger code: 0x1FC would turn into 0xFC and give a tick. A character
    // that is already Unicode, such as π at 0x3C0, gets an empty result too.
    if (code < 0x20 || code > 0xFF) {
        return std::nullopt;
    }
    const auto byte = static_cast<unsigned char>(code);
    const FoldedName name(font);
    // The font decides the reading: 0x50 has no entry in Wingdings, is ✓ in Wingdings 2 and is the
    // capital Π in Symbol.
    if (name == "wingdings") {
        return find(kWingdings, byte);
    }
    if (name == "wingdings2") {
        return find(kWingdings2, byte);
    }
    if (name == "symbol") {
        return find(kSymbol, byte);
    }
    // Reached by "wingdings3", "webdings" and every font that is not a symbol font.
    return std::nullopt;
}

}  // namespace tracnghiem
