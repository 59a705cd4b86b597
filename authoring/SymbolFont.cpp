#include "authoring/SymbolFont.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <utility>

namespace tracnghiem {

namespace {

// The font's name in small letters without spaces, up to twelve letters ("wingdings2"):
// every run of a document names its font, so this must cost no allocation.
struct FoldedName {
    char letters[12] = {};
    std::size_t size = 0;
    bool whole = true;  // false when the name was longer than the buffer

    explicit FoldedName(std::string_view font) {
        for (const char c : font) {
            if (c == ' ') {
                continue;
            }
            if (size == sizeof letters) {
                whole = false;
                break;
            }
            letters[size++] = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    bool operator==(std::string_view name) const {
        return whole && std::string_view(letters, size) == name;
    }
};

using Entry = std::pair<unsigned char, char32_t>;

// Only marks and arrows: a wrong letter in a question is worse than a refusal.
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

constexpr Entry kWingdings2[] = {
    {0x4F, U'\u2717'},  // ✗
    {0x50, U'\u2713'},  // ✓
    {0x51, U'\u2612'},  // ☒ (a box with a script X)
    {0x52, U'\u2611'},  // ☑
    {0x53, U'\u2612'},  // ☒ (a light X)
    {0x54, U'\u2612'},  // ☒
    {0xA3, U'\u25A1'},  // □
};

constexpr Entry kSymbol[] = {
    {0xAB, U'\u2194'},  // ↔
    {0xAC, U'\u2190'},  // ←
    {0xAD, U'\u2191'},  // ↑
    {0xAE, U'\u2192'},  // →
    {0xAF, U'\u2193'},  // ↓
    {0xDB, U'\u21D4'},  // ⇔
    {0xDC, U'\u21D0'},  // ⇐
    {0xDD, U'\u21D1'},  // ⇑
    {0xDE, U'\u21D2'},  // ⇒
    {0xDF, U'\u21D3'},  // ⇓
};

template <std::size_t N>
std::optional<char32_t> find(const Entry (&table)[N], unsigned char code) {
    const auto* found = std::find_if(std::begin(table), std::end(table),
                                     [code](const Entry& entry) { return entry.first == code; });
    if (found == std::end(table)) {
        return std::nullopt;
    }
    return found->second;
}

}  // namespace

bool SymbolFont::isSymbolFont(std::string_view font) {
    // A quick no for the usual fonts: Times New Roman, Arial, Calibri...
    const std::size_t first = font.find_first_not_of(' ');
    if (first == std::string_view::npos ||
        std::string_view("sSwW").find(font[first]) == std::string_view::npos) {
        return false;
    }
    const FoldedName name(font);
    return name == "symbol" || name == "wingdings" || name == "wingdings2" ||
           name == "wingdings3" || name == "webdings";
}

std::optional<char32_t> SymbolFont::unicode(std::string_view font, char32_t code) {
    if (code >= 0xF000 && code <= 0xF0FF) {
        code -= 0xF000;
    }
    if (code < 0x20 || code > 0xFF) {
        return std::nullopt;
    }
    const auto byte = static_cast<unsigned char>(code);
    const FoldedName name(font);
    if (name == "wingdings") {
        return find(kWingdings, byte);
    }
    if (name == "wingdings2") {
        return find(kWingdings2, byte);
    }
    if (name == "symbol") {
        return find(kSymbol, byte);
    }
    return std::nullopt;
}

}  // namespace tracnghiem
