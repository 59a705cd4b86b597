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
    static icu::UnicodeString vni(std::string_view bytes);
};

}  // namespace tracnghiem
