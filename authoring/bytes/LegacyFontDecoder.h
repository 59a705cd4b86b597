#pragma once

#include <unicode/unistr.h>

#include <string_view>

namespace tracnghiem {

// Decodes the two Vietnamese font encodings of 1990s Windows that neither ICU nor glibc iconv
// carries: TCVN3 (ABC) and VNI-Windows. The result is not yet composed; Transcoder puts it in
// NFC.
class LegacyFontDecoder {
public:
    static icu::UnicodeString tcvn3(std::string_view bytes);
    // The one character a TCVN3 byte stands for (U+FFFD for a byte it leaves unused).
    static char16_t tcvn3Character(unsigned char byte);
    static icu::UnicodeString vni(std::string_view bytes);
};

}  // namespace tracnghiem
