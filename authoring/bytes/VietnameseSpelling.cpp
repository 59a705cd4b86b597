/*
 * Judges decoded text by its words: score cuts the text at characters that are neither letters nor
 * marks and passes each word holding something outside ASCII to isSyllable. That strips tone and
 * case, then matches the rest against tables of initial consonants, vowel clusters and final
 * consonants. The shape alone is judged, so a syllable no dictionary has can pass. The tables hold
 * composed lower-case letters, which is why isSyllable must normalize before looking anything up.
 */
#include "authoring/bytes/VietnameseSpelling.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>

#include <array>
#include <string>
#include <string_view>

namespace tracnghiem {

namespace {

using Letters = std::u16string_view;

constexpr std::array<Letters, 27> kOnsets = {
    u"ngh", u"ng", u"gh", u"gi", u"kh", u"nh", u"ph", u"th", u"tr", u"ch", u"qu", u"b", u"c", u"d",
    u"đ",   u"g",  u"h",  u"k",  u"l",  u"m",  u"n",  u"p",  u"r",  u"s",  u"t",  u"v", u"x"};

constexpr std::array<Letters, 9> kCodas = {u"", u"c", u"ch", u"m", u"n", u"ng", u"nh", u"p", u"t"};

// Every vowel cluster of a Vietnamese syllable, without its tone.
constexpr std::array<Letters, 52> kNuclei = {
    u"a",   u"ă",   u"â",   u"e",   u"ê",   u"i",   u"o",   u"ô",  u"ơ",  u"u",  u"ư",
    u"y",   u"ai",  u"ao",  u"au",  u"ay",  u"âu",  u"ây",  u"eo", u"êu", u"ia", u"iê",
    u"iu",  u"oa",  u"oă",  u"oe",  u"oi",  u"ôi",  u"ơi",  u"oo", u"ua", u"uâ", u"uă",
    u"uê",  u"ui",  u"uô",  u"uơ",  u"uy",  u"ưa",  u"ưi",  u"ươ", u"ưu", u"yê", u"iêu",
    u"oai", u"oay", u"oeo", u"uây", u"uôi", u"ươi", u"ươu", u"uyê"};
constexpr std::array<Letters, 3> kMoreNuclei = {u"yêu", u"uya", u"uyu"};

// Grave, acute, tilde, hook above and dot below. Circumflex, breve and horn are left out because
// they make other vowels (ê, ă, ơ), not tones.
bool isTone(UChar32 c) {
    return c == 0x0300 || c == 0x0301 || c == 0x0303 || c == 0x0309 || c == 0x0323;
}

bool isVowel(char16_t c) {
    return std::u16string_view(u"aăâeêioôơuưy").find(c) != std::u16string_view::npos;
}

template <std::size_t N>
bool contains(const std::array<Letters, N>& list, Letters text) {
    for (const Letters item : list) {
        if (item == text) {
            return true;
        }
    }
    return false;
}

bool isNucleus(Letters text) {
    return contains(kNuclei, text) || contains(kMoreNuclei, text);
}

// `rest` split into a vowel cluster and a final consonant, both known.
bool isRhyme(Letters rest) {
    std::size_t vowels = 0;
    // Takes the longest run of vowels: "iêng" gives "iê" and "ng". An unlisted run is refused
    // whole, not tried shorter.
    while (vowels < rest.size() && isVowel(rest[vowels])) {
        ++vowels;
    }
    return vowels > 0 && isNucleus(rest.substr(0, vowels)) && contains(kCodas, rest.substr(vowels));
}

// A lower-case syllable without its tone: ă â ê ô ơ ư đ composed, nothing else outside a-z.
bool isToneless(Letters base) {
    if (isRhyme(base)) {
        return true;
    }
    for (const Letters onset : kOnsets) {
        if (!base.starts_with(onset)) {
            continue;
        }
        if (isRhyme(base.substr(onset.size()))) {
            return true;
        }
        // "gì" and "quá": the i of gi and the u of qu may also be the vowel.
        if ((onset == u"gi" || onset == u"qu") && isRhyme(base.substr(1))) {
            // In "gin", "gi" leaves just "n", which is no rhyme, but "in" from the second letter
            // is one.
            return true;
        }
    }
    return false;
}

bool isWordCharacter(UChar32 c) {
    return u_isalpha(c) || u_getCombiningClass(c) > 0 || u_charType(c) == U_NON_SPACING_MARK;
}

}  // namespace

// For example "Tiếng": NFD sets the acute apart, it is counted and dropped, and lower-casing and
// NFC leave "tiêng", which splits into t, iê and ng. Where the tone stood is not checked, so "hòa"
// and "hoà" both pass.
bool VietnameseSpelling::isSyllable(const icu::UnicodeString& word) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) {
        return false;
    }
    const icu::UnicodeString decomposed = nfd->normalize(word, status);
    icu::UnicodeString toneless;
    int tones = 0;
    for (int32_t i = 0; i < decomposed.length();) {
        const UChar32 c = decomposed.char32At(i);
        i += U16_LENGTH(c);
        if (isTone(c)) {
            ++tones;
        } else {
            toneless.append(u_tolower(c));
        }
    }
    const icu::UnicodeString base = nfc->normalize(toneless, status);
    // Two tones cannot belong to one syllable; base is empty for an empty word or one made of tone
    // marks alone.
    if (U_FAILURE(status) || tones > 1 || base.isEmpty()) {
        return false;
    }
    std::u16string letters(static_cast<std::size_t>(base.length()), u'\0');
    base.extract(0, base.length(), letters.data());
    for (const char16_t c : letters) {
        const bool plain =
            c >= u'a' && c <= u'z' && c != u'f' && c != u'j' && c != u'w' && c != u'z';
        if (!plain && !isVowel(c) && c != u'đ') {
            return false;
        }
    }
    return isToneless(letters);
}

VietnameseSpelling::Score VietnameseSpelling::score(const icu::UnicodeString& text) {
    Score score;
    icu::UnicodeString word;
    bool outsideAscii = false;
    const auto finishWord = [&] {
        // A word of plain ASCII is dropped uncounted, and so is the empty word between two
        // separators.
        if (outsideAscii) {
            ++(isSyllable(word) ? score.syllables : score.garbled);
        }
        word.remove();
        outsideAscii = false;
    };
    for (int32_t i = 0; i < text.length();) {
        const UChar32 c = text.char32At(i);
        i += U16_LENGTH(c);
        // µ is a letter to ICU, so it stays in its word and makes that word garbled; signs such as
        // « reach the test below.
        if (isWordCharacter(c)) {
            word.append(c);
            outsideAscii = outsideAscii || c >= 0x80;
            continue;
        }
        // U+FFFD, C1 controls and the Latin-1 signs (« ® ¸ µ ...) are what a wrong table
        // makes of letters; no Vietnamese text needs them.
        if (c == 0xFFFD || (c >= 0x80 && c <= 0x9F) || (c >= 0xA1 && c <= 0xBF)) {
            ++score.garbled;
        }
        finishWord();
    }
    // The last word may have no separator after it.
    finishWord();
    return score;
}

}  // namespace tracnghiem
