#pragma once

#include <optional>
#include <string_view>

namespace tracnghiem {

// The characters of the symbol fonts (Symbol, Wingdings, Wingdings 2) that teachers put beside
// answers or in formulas: ticks, check boxes, arrows, the Symbol font's Greek letters and
// mathematical signs, as Unicode. Word stores such a
// character as its code in the font, which means nothing in another font.
class SymbolFont {
public:
    // True for the fonts whose codes are not Unicode, whatever the code.
    static bool isSymbolFont(std::string_view font);
    // The Unicode form of `code` (0x20-0xFF, or Word's private-use form 0xF020-0xF0FF) in
    // `font`; empty for the characters not known here.
    static std::optional<char32_t> unicode(std::string_view font, char32_t code);
};

}  // namespace tracnghiem
