#include "authoring/bytes/LegacyFontDecoder.h"

#include <unicode/ucnv.h>

#include <array>
#include <new>

namespace tracnghiem {

namespace {

constexpr UChar32 kReplacement = 0xFFFD;

// Bytes 0x80 to 0xFF as Windows-1252 reads them. Both font encodings were typed in programs
// that store text in the Windows "ANSI" code page, so the bytes the fonts leave alone (curly
// quotes, dashes, the ellipsis from a word processor) keep their Windows-1252 meaning.
const std::array<UChar32, 128>& windows1252High() {
    static const std::array<UChar32, 128> table = [] {
        std::array<UChar32, 128> result{};
        UErrorCode status = U_ZERO_ERROR;
        UConverter* converter = ucnv_open("windows-1252", &status);
        for (int byte = 0x80; byte <= 0xFF; ++byte) {
            const char in = static_cast<char>(byte);
            UChar out[4] = {};
            UErrorCode convertStatus = U_ZERO_ERROR;
            const int32_t length =
                U_SUCCESS(status) ? ucnv_toUChars(converter, out, 4, &in, 1, &convertStatus) : 0;
            result[static_cast<std::size_t>(byte - 0x80)] =
                U_SUCCESS(convertStatus) && length == 1 && out[0] != 0x1A ? out[0] : kReplacement;
        }
        ucnv_close(converter);
        return result;
    }();
    return table;
}

// TCVN3 (ABC), the encoding of the ".Vn" fonts: the table VN3 of TCVN 5712:1993. Checked byte
// by byte against table VN1 of the same standard as glibc ships it
// (/usr/share/i18n/charmaps/TCVN5712-1.gz), whose positions VN3 keeps for its lower-case
// letters and the capitals Ă Â Ê Ô Ơ Ư Đ, and against the TCVN3 column of "Unicode &
// Vietnamese Legacy Character Encodings" (Vietnamese Unicode FAQs,
// vietunicode.sourceforge.net/charset). glibc's TCVN5712-1 converter is not used: VN1 puts
// capitals with tones on 0x01-0x17 and 0x80-0x9F, where a TCVN3 file holds control characters
// and Windows-1252 quotes and dashes, which it would turn into letters. TCVN3 has no capitals
// with tones at all: ABC documents show them by setting the lower-case codes in an upper-case
// ".VnXxxH" font, so the file cannot tell them apart and they decode as lower case.
// 0 marks a byte TCVN3 leaves unused.
constexpr std::array<char16_t, 0x60> kTcvn3A0 = {
    // A0-AF: no-break space, Ă Â Ê Ô Ơ Ư Đ, ă â ê ô ơ ư đ
    0x00A0, 0x0102, 0x00C2, 0x00CA, 0x00D4, 0x01A0, 0x01AF, 0x0110,  //
    0x0103, 0x00E2, 0x00EA, 0x00F4, 0x01A1, 0x01B0, 0x0111, 0,       //
    // B0-BF: the five tone marks alone, à ả ã á ạ, ằ ẳ ẵ ắ
    0x0300, 0x0309, 0x0303, 0x0301, 0x0323, 0x00E0, 0x1EA3, 0x00E3,  //
    0x00E1, 0x1EA1, 0, 0x1EB1, 0x1EB3, 0x1EB5, 0x1EAF, 0,            //
    // C0-CF: ặ, ầ ẩ ẫ ấ ậ, è ẻ ẽ
    0, 0, 0, 0, 0, 0, 0x1EB7, 0x1EA7,                           //
    0x1EA9, 0x1EAB, 0x1EA5, 0x1EAD, 0x00E8, 0, 0x1EBB, 0x1EBD,  //
    // D0-DF: é ẹ, ề ể ễ ế ệ, ì ỉ ĩ í ị, ò
    0x00E9, 0x1EB9, 0x1EC1, 0x1EC3, 0x1EC5, 0x1EBF, 0x1EC7, 0x00EC,  //
    0x1EC9, 0, 0, 0, 0x0129, 0x00ED, 0x1ECB, 0x00F2,                 //
    // E0-EF: ỏ õ ó ọ, ồ ổ ỗ ố ộ, ờ ở ỡ ớ ợ, ù
    0, 0x1ECF, 0x00F5, 0x00F3, 0x1ECD, 0x1ED3, 0x1ED5, 0x1ED7,       //
    0x1ED1, 0x1ED9, 0x1EDD, 0x1EDF, 0x1EE1, 0x1EDB, 0x1EE3, 0x00F9,  //
    // F0-FF: ủ ũ ú ụ, ừ ử ữ ứ ự, ỳ ỷ ỹ ý ỵ
    0, 0x1EE7, 0x0169, 0x00FA, 0x1EE5, 0x1EEB, 0x1EED, 0x1EEF,  //
    0x1EE9, 0x1EF1, 0x1EF3, 0x1EF7, 0x1EF9, 0x00FD, 0x1EF5, 0,  //
};

// VNI-Windows, the encoding of the "VNI-" fonts: a base letter followed by one mark byte for
// its vowel sign, its tone or both; i, y with a dot below, ơ, ư and đ are single bytes.
// Checked against the VNI columns of "Unicode & Vietnamese Legacy Character Encodings"
// (Vietnamese Unicode FAQs, vietunicode.sourceforge.net/charset) and of "Bảng đối chiếu
// encoding các bộ chữ hiện hành với Unicode". The capital forms of the marks are the small
// ones minus 0x20 (0xF9 after a small letter, 0xD9 after a capital). Decoding a mark byte
// to combining characters and composing to NFC afterwards gives the precomposed letter.
struct VniByte {
    unsigned char byte;
    char16_t first;
    char16_t second;  // 0 when the byte stands for one character
};
constexpr char16_t kGrave = 0x0300, kAcute = 0x0301, kCircumflex = 0x0302, kTilde = 0x0303,
                   kBreve = 0x0306, kHook = 0x0309, kDotBelow = 0x0323;
constexpr VniByte kVniBytes[] = {
    // Marks after a small letter.
    {0xF9, kAcute, 0},
    {0xF8, kGrave, 0},
    {0xFB, kHook, 0},
    {0xF5, kTilde, 0},
    {0xEF, kDotBelow, 0},
    {0xE2, kCircumflex, 0},
    {0xE1, kCircumflex, kAcute},
    {0xE0, kCircumflex, kGrave},
    {0xE5, kCircumflex, kHook},
    {0xE3, kCircumflex, kTilde},
    {0xE4, kCircumflex, kDotBelow},
    {0xEA, kBreve, 0},
    {0xE9, kBreve, kAcute},
    {0xE8, kBreve, kGrave},
    {0xFA, kBreve, kHook},
    {0xFC, kBreve, kTilde},
    {0xEB, kBreve, kDotBelow},
    // Marks after a capital.
    {0xD9, kAcute, 0},
    {0xD8, kGrave, 0},
    {0xDB, kHook, 0},
    {0xD5, kTilde, 0},
    {0xCF, kDotBelow, 0},
    {0xC2, kCircumflex, 0},
    {0xC1, kCircumflex, kAcute},
    {0xC0, kCircumflex, kGrave},
    {0xC5, kCircumflex, kHook},
    {0xC3, kCircumflex, kTilde},
    {0xC4, kCircumflex, kDotBelow},
    {0xCA, kBreve, 0},
    {0xC9, kBreve, kAcute},
    {0xC8, kBreve, kGrave},
    {0xDA, kBreve, kHook},
    {0xDC, kBreve, kTilde},
    {0xCB, kBreve, kDotBelow},
    // Letters of one byte: í ì ỉ ĩ ị ỵ ơ ư đ and their capitals.
    {0xED, 0x00ED, 0},
    {0xEC, 0x00EC, 0},
    {0xE6, 0x1EC9, 0},
    {0xF3, 0x0129, 0},
    {0xF2, 0x1ECB, 0},
    {0xEE, 0x1EF5, 0},
    {0xF4, 0x01A1, 0},
    {0xF6, 0x01B0, 0},
    {0xF1, 0x0111, 0},
    {0xCD, 0x00CD, 0},
    {0xCC, 0x00CC, 0},
    {0xC6, 0x1EC8, 0},
    {0xD3, 0x0128, 0},
    {0xD2, 0x1ECA, 0},
    {0xCE, 0x1EF4, 0},
    {0xD4, 0x01A0, 0},
    {0xD6, 0x01AF, 0},
    {0xD1, 0x0110, 0},
};

}  // namespace

char16_t LegacyFontDecoder::tcvn3Character(unsigned char byte) {
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> result{};
        const auto& fallback = windows1252High();
        for (std::size_t byte = 0; byte < result.size(); ++byte) {
            if (byte < 0x80) {
                result[byte] = static_cast<char16_t>(byte);
            } else if (byte < 0xA0) {
                result[byte] = static_cast<char16_t>(fallback[byte - 0x80]);
            } else {
                const char16_t mapped = kTcvn3A0[byte - 0xA0];
                result[byte] = mapped != 0 ? mapped : static_cast<char16_t>(kReplacement);
            }
        }
        return result;
    }();
    return table[byte];
}

icu::UnicodeString LegacyFontDecoder::tcvn3(std::string_view bytes) {
    // One UTF-16 unit a byte, written straight into the string's buffer.
    icu::UnicodeString text;
    const auto length = static_cast<int32_t>(bytes.size());
    UChar* units = text.getBuffer(length);
    if (units == nullptr) {
        throw std::bad_alloc();
    }
    for (int32_t i = 0; i < length; ++i) {
        units[i] = tcvn3Character(static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]));
    }
    text.releaseBuffer(length);
    return text;
}

icu::UnicodeString LegacyFontDecoder::vni(std::string_view bytes) {
    static const std::array<VniByte, 128> table = [] {
        std::array<VniByte, 128> result{};
        for (const VniByte& entry : kVniBytes) {
            result[entry.byte - 0x80] = entry;
        }
        return result;
    }();
    const auto& fallback = windows1252High();
    // At most two UTF-16 units a byte, written straight into the string's buffer.
    icu::UnicodeString text;
    UChar* units = text.getBuffer(static_cast<int32_t>(2 * bytes.size()));
    if (units == nullptr) {
        throw std::bad_alloc();
    }
    int32_t length = 0;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            units[length++] = byte;
            continue;
        }
        const VniByte& entry = table[byte - 0x80];
        if (entry.first == 0) {
            units[length++] = static_cast<UChar>(fallback[byte - 0x80]);
            continue;
        }
        units[length++] = entry.first;
        if (entry.second != 0) {
            units[length++] = entry.second;
        }
    }
    text.releaseBuffer(length);
    return text;
}

}  // namespace tracnghiem
