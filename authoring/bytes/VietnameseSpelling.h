#pragma once

#include <unicode/unistr.h>

namespace tracnghiem {

// Tells Vietnamese words from mojibake. A file in an 8-bit encoding decoded with the right
// table gives words that are Vietnamese syllables; decoded with a wrong one it gives letters
// Vietnamese does not have, two tones in a word or vowel clusters no syllable has.
class VietnameseSpelling {
public:
    struct Score {
        int syllables = 0;  // words with a letter outside ASCII that are Vietnamese syllables
        int garbled = 0;    // words with a letter outside ASCII that are not, and U+FFFD
    };

    // True when `word` (letters and combining marks, any case, any normalization form) is one
    // Vietnamese syllable: an initial consonant, a vowel cluster, a final consonant and at
    // most one tone.
    static bool isSyllable(const icu::UnicodeString& word);
    // Scores every word of `text` that is not plain ASCII.
    static Score score(const icu::UnicodeString& text);
};

}  // namespace tracnghiem
