#include "authoring/bytes/Transcoder.h"

#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "authoring/bytes/LegacyFontDecoder.h"
#include "authoring/bytes/Utf8.h"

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

// An encoding of one character a byte (TCVN3, Windows-1258), converted straight to UTF-8 by a
// table. Each character that is already in NFC on its own and never composes with the one
// before it is written as it is; a run of the others (the tone marks these encodings keep as
// separate bytes) is composed with the character before it through ICU. The result is what
// normalizing the whole text gives, for a fraction of the work.
class SingleByteTable {
public:
    explicit SingleByteTable(TextEncoding encoding) {
        UErrorCode status = U_ZERO_ERROR;
        UConverter* converter =
            encoding == TextEncoding::Windows1258 ? ucnv_open("windows-1258", &status) : nullptr;
        for (int byte = 0; byte < 256; ++byte) {
            UChar32 character = 0xFFFD;
            if (encoding == TextEncoding::Tcvn3) {
                character = LegacyFontDecoder::tcvn3Character(static_cast<unsigned char>(byte));
            } else if (converter != nullptr) {
                const char in = static_cast<char>(byte);
                UChar out[4] = {};
                UErrorCode convertStatus = U_ZERO_ERROR;
                ucnv_reset(converter);
                const int32_t length = ucnv_toUChars(converter, out, 4, &in, 1, &convertStatus);
                if (U_SUCCESS(convertStatus) && length == 1) {
                    character = out[0];
                }
            }
            const auto index = static_cast<std::size_t>(byte);
            composes_[index] = u_getCombiningClass(character) != 0 ||
                               u_getIntPropertyValue(character, UCHAR_NFC_QUICK_CHECK) != UNORM_YES;
            int32_t length = 0;
            U8_APPEND_UNSAFE(utf8_[index].data(), length, character);
            utf8Length_[index] = static_cast<unsigned char>(length);
        }
        ucnv_close(converter);
        if (U_FAILURE(status)) {
            throw std::runtime_error(std::string("ICU windows-1258: ") + u_errorName(status));
        }
    }

    // The bytes' length in UTF-8 before composing, which composing never lengthens.
    std::size_t utf8Size(std::string_view bytes) const {
        std::size_t size = 0;
        for (const char byte : bytes) {
            size += utf8Length_[static_cast<unsigned char>(byte)];
        }
        return size;
    }

    void appendNfc(std::string_view bytes, const icu::Normalizer2& nfc, std::string& out) const {
        // Written through a pointer into room for the bytes' UTF-8 length, which composing only
        // shortens; cut to the length written at the end. Room for more would make the text
        // outgrow what was reserved for it and be copied, the whole file held three times.
        std::size_t at = out.size();
        std::size_t rest = utf8Size(bytes);  // of the bytes not yet converted
        out.resize(at + rest + 3);
        std::size_t segment = at;  // where the last character that cannot compose starts
        std::string run;
        std::string composed;
        for (std::size_t i = 0; i < bytes.size();) {
            const auto byte = static_cast<unsigned char>(bytes[i]);
            if (!composes_[byte]) {
                segment = at;
                std::memcpy(out.data() + at, utf8_[byte].data(), 3);
                at += utf8Length_[byte];
                rest -= utf8Length_[byte];
                ++i;
                continue;
            }
            // The letter before the run (one character, or none at the start) and the run.
            run.assign(out, segment, at - segment);
            for (; i < bytes.size() && composes_[static_cast<unsigned char>(bytes[i])]; ++i) {
                const auto mark = static_cast<unsigned char>(bytes[i]);
                run.append(utf8_[mark].data(), utf8Length_[mark]);
                rest -= utf8Length_[mark];
            }
            composed.clear();
            UErrorCode status = U_ZERO_ERROR;
            icu::StringByteSink<std::string> sink(&composed);
            nfc.normalizeUTF8(0, icu::StringPiece(run.data(), static_cast<int32_t>(run.size())),
                              sink, nullptr, status);
            if (U_FAILURE(status)) {
                throw std::runtime_error(std::string("ICU NFC: ") + u_errorName(status));
            }
            const std::size_t room = segment + composed.size() + rest + 3;
            if (room > out.size()) {
                out.resize(room);
            }
            std::memcpy(out.data() + segment, composed.data(), composed.size());
            at = segment + composed.size();
        }
        out.resize(at);
    }

private:
    std::array<std::array<char, 4>, 256> utf8_{};
    std::array<unsigned char, 256> utf8Length_{};
    std::array<bool, 256> composes_{};
};

const SingleByteTable* singleByteTable(TextEncoding encoding) {
    if (encoding == TextEncoding::Tcvn3) {
        static const SingleByteTable tcvn3(TextEncoding::Tcvn3);
        return &tcvn3;
    }
    if (encoding == TextEncoding::Windows1258) {
        static const SingleByteTable windows1258(TextEncoding::Windows1258);
        return &windows1258;
    }
    return nullptr;
}

// True when a piece of UTF-8 is well-formed (or known to be) and already in NFC.
bool composedUtf8(const icu::Normalizer2& nfc, std::string_view piece, bool wellFormed) {
    if (!wellFormed && Utf8::firstInvalid(piece) != std::string_view::npos) {
        return false;
    }
    UErrorCode status = U_ZERO_ERROR;
    const bool composed = nfc.isNormalizedUTF8(
        icu::StringPiece(piece.data(), static_cast<int32_t>(piece.size())), status);
    return composed && U_SUCCESS(status);
}

}  // namespace

std::string Transcoder::displayName(TextEncoding encoding) {
    return namesOf(encoding).display;
}

bool Transcoder::alreadyUtf8Nfc(std::string_view bytes, TextEncoding from, bool wellFormed) {
    if ((from != TextEncoding::Utf8 && from != TextEncoding::Utf8Bom) ||
        byteOrderMarkLength(bytes, from) > 0) {
        return false;
    }
    if (Utf8::isPlainLatin(bytes)) {
        return true;  // nearly every Vietnamese bank: no need for ICU's check
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) {
        return false;
    }
    // One piece at a time, like the conversion, so that a length never overflows ICU's int32.
    for (std::size_t begin = 0; begin < bytes.size();) {
        const std::size_t end = pieceEnd(bytes, begin, from);
        if (!composedUtf8(*nfc, bytes.substr(begin, end - begin), wellFormed)) {
            return false;
        }
        begin = end;
    }
    return true;
}

std::string Transcoder::toUtf8Nfc(std::string_view bytes, TextEncoding from, bool wellFormed) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) {
        throw std::runtime_error(std::string("ICU NFC: ") + u_errorName(status));
    }
    bytes.remove_prefix(byteOrderMarkLength(bytes, from));
    std::string result;
    const SingleByteTable* table = singleByteTable(from);
    // Reserved once: a text that outgrows its room is copied, and is held twice meanwhile.
    result.reserve(table ? table->utf8Size(bytes) + 3 : bytes.size());
    for (std::size_t begin = 0; begin < bytes.size();) {
        const std::size_t end = pieceEnd(bytes, begin, from);
        const std::string_view piece = bytes.substr(begin, end - begin);
        // Well-formed UTF-8 already in NFC, nearly every bank saved today, is kept as it is:
        // checking is several times faster than a round trip through UTF-16.
        if ((from == TextEncoding::Utf8 || from == TextEncoding::Utf8Bom) &&
            composedUtf8(*nfc, piece, wellFormed)) {
            result += piece;
            begin = end;
            continue;
        }
        if (table) {
            table->appendNfc(piece, *nfc, result);
            begin = end;
            continue;
        }
        icu::UnicodeString text = decode(piece, from);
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
