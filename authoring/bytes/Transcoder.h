#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "authoring/bytes/TextEncoding.h"

namespace tracnghiem {

// Converts a bank file's bytes from the encoding it was written in to what the game reads:
// UTF-8 without a byte-order mark, in Unicode's composed form (NFC), so that a letter with its
// tone is one character. ICU's converters and normalizer do the work; TCVN3 and VNI, which no
// library has, go through LegacyFontDecoder.
class Transcoder {
public:
    // Every encoding, in the order they are listed to the user.
    static constexpr std::array<TextEncoding, 7> kAll = {
        TextEncoding::Utf8,    TextEncoding::Utf8Bom,     TextEncoding::Utf16Le,
        TextEncoding::Utf16Be, TextEncoding::Windows1258, TextEncoding::Tcvn3,
        TextEncoding::Vni};

    // The name a teacher knows the encoding by, e.g. "TCVN3 (ABC)", "VNI-Windows",
    // "Windows-1258", "UTF-16 LE".
    static std::string displayName(TextEncoding encoding);
    // The bytes converted to UTF-8 in Unicode NFC, a byte-order mark at the start dropped.
    // Bytes that have no meaning in the encoding become U+FFFD. `wellFormed` says UTF-8 bytes
    // were already checked to be well-formed, which spares checking them again.
    static std::string toUtf8Nfc(std::string_view bytes, TextEncoding from,
                                 bool wellFormed = false);
    // True when the bytes are already what toUtf8Nfc gives: UTF-8 without a mark, well-formed
    // (or known to be, `wellFormed`) and in NFC. Such a text need not be copied.
    static bool alreadyUtf8Nfc(std::string_view bytes, TextEncoding from, bool wellFormed = false);
};

}  // namespace tracnghiem
