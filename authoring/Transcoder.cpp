#include "authoring/Transcoder.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <stdexcept>

#include "authoring/LegacyFontDecoder.h"
#include "authoring/Utf8.h"

namespace tracnghiem {

namespace {

// Text is converted a piece at a time, so that no more than a piece is ever held as UTF-16.
// Pieces end after a line feed, or failing that before an ASCII byte: normalization never
// joins characters across either.
constexpr std::size_t kPieceSize = 1 << 20;

struct Names {
    TextEncoding encoding;
    const char* display;
};
constexpr Names kNames[] = {
    {TextEncoding::Utf8, "UTF-8"},
    {TextEncoding::Utf8Bom, "UTF-8 có dấu đánh dấu ở đầu tệp"},
    {TextEncoding::Utf16Le, "UTF-16 LE"},
    {TextEncoding::Utf16Be, "UTF-16 BE"},
    {TextEncoding::Windows1258, "Windows-1258"},
    {TextEncoding::Tcvn3, "TCVN3 (ABC)"},
    {TextEncoding::Vni, "VNI-Windows"},
};

const Names& namesOf(TextEncoding encoding) {
    for (const Names& names : kNames) {
        if (names.encoding == encoding) {
            return names;
        }
    }
    throw std::invalid_argument("unknown text encoding");
}

bool isUtf16(TextEncoding encoding) {
    return encoding == TextEncoding::Utf16Le || encoding == TextEncoding::Utf16Be;
}

// The length of the byte-order mark `bytes` starts with, for this encoding.
std::size_t byteOrderMarkLength(std::string_view bytes, TextEncoding encoding) {
    switch (encoding) {
        case TextEncoding::Utf8:
        case TextEncoding::Utf8Bom:
            return bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
        case TextEncoding::Utf16Le:
            return bytes.starts_with("\xFF\xFE") ? 2 : 0;
        case TextEncoding::Utf16Be:
            return bytes.starts_with("\xFE\xFF") ? 2 : 0;
        default:
            return 0;
    }
}

// Where the piece starting at `begin` ends.
std::size_t pieceEnd(std::string_view bytes, std::size_t begin, TextEncoding encoding) {
    if (bytes.size() - begin <= kPieceSize) {
        return bytes.size();
    }
    const std::size_t unit = isUtf16(encoding) ? 2 : 1;
    const std::size_t low = encoding == TextEncoding::Utf16Le ? 0 : unit - 1;  // the ASCII byte
    const std::size_t high = encoding == TextEncoding::Utf16Le ? 1 : 0;        // the zero byte
    const auto asciiAt = [&](std::size_t position) {
        if (position + unit > bytes.size()) {
            return false;
        }
        const auto byte = static_cast<unsigned char>(bytes[position + low]);
        return byte < 0x80 && (unit == 1 || bytes[position + high] == 0);
    };
    std::size_t end = begin + kPieceSize;
    end -= (end - begin) % unit;
    // After a line feed if there is one in the last quarter of the piece, else before ASCII.
    for (std::size_t position = end - unit; position > end - kPieceSize / 4; position -= unit) {
        if (asciiAt(position) && bytes[position + low] == '\n') {
            return position + unit;
        }
    }
    for (std::size_t position = end; position > begin + unit; position -= unit) {
        if (asciiAt(position)) {
            return position;
        }
    }
    return end;
}

icu::UnicodeString decode(std::string_view piece, TextEncoding encoding) {
    const auto length = static_cast<int32_t>(piece.size());
    switch (encoding) {
        case TextEncoding::Utf8:
        case TextEncoding::Utf8Bom:
            return icu::UnicodeString::fromUTF8(icu::StringPiece(piece.data(), length));
        case TextEncoding::Utf16Le:
            return icu::UnicodeString(piece.data(), length, "UTF-16LE");
        case TextEncoding::Utf16Be:
            return icu::UnicodeString(piece.data(), length, "UTF-16BE");
        case TextEncoding::Windows1258:
            return icu::UnicodeString(piece.data(), length, "windows-1258");
        case TextEncoding::Tcvn3:
            return LegacyFontDecoder::tcvn3(piece);
        case TextEncoding::Vni:
            return LegacyFontDecoder::vni(piece);
    }
    return {};
}

}  // namespace

std::string Transcoder::displayName(TextEncoding encoding) {
    return namesOf(encoding).display;
}

std::string Transcoder::toUtf8Nfc(std::string_view bytes, TextEncoding from) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) {
        throw std::runtime_error(std::string("ICU NFC: ") + u_errorName(status));
    }
    bytes.remove_prefix(byteOrderMarkLength(bytes, from));
    std::string result;
    result.reserve(bytes.size());
    for (std::size_t begin = 0; begin < bytes.size();) {
        const std::size_t end = pieceEnd(bytes, begin, from);
        const std::string_view piece = bytes.substr(begin, end - begin);
        // Well-formed UTF-8 already in NFC, nearly every bank saved today, is kept as it is:
        // checking is several times faster than a round trip through UTF-16.
        if ((from == TextEncoding::Utf8 || from == TextEncoding::Utf8Bom) &&
            Utf8::firstInvalid(piece) == std::string_view::npos &&
            nfc->isNormalizedUTF8(
                icu::StringPiece(piece.data(), static_cast<int32_t>(piece.size())), status) &&
            U_SUCCESS(status)) {
            result += piece;
            begin = end;
            continue;
        }
        status = U_ZERO_ERROR;
        icu::UnicodeString text = decode(bytes.substr(begin, end - begin), from);
        const icu::UnicodeString composed = nfc->normalize(text, status);
        if (U_FAILURE(status)) {
            throw std::runtime_error(std::string("ICU NFC: ") + u_errorName(status));
        }
        composed.toUTF8String(result);
        begin = end;
    }
    return result;
}

}  // namespace tracnghiem
