#include "authoring/BankImporter.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <optional>

#include "authoring/BankFormats.h"
#include "authoring/bank/ImportCollector.h"
#include "authoring/bank/Wording.h"
#include "authoring/bytes/EncodingDetector.h"
#include "authoring/bytes/TextLines.h"
#include "authoring/bytes/Transcoder.h"
#include "authoring/bytes/Utf8.h"

namespace tracnghiem {

namespace {

// TCVN3 has no capitals with a tone: ABC documents show them by setting the small letter in
// an upper-case ".VnXxxH" font, and the file keeps the small letter. A question or answer that
// starts with one may have been a capital.
void noteSmallFirstLetters(ImportCollector& out, const ImportResult& result) {
    static constexpr std::string_view kToned =
        "àảãáạằẳẵắặầẩẫấậèẻẽéẹềểễếệìỉĩíịòỏõóọồổỗốộờởỡớợùủũúụừửữứựỳỷỹýỵ";
    for (std::size_t index = 0; index < result.questions.size(); ++index) {
        for (std::size_t field = 0; field < 5; ++field) {
            const std::string_view text = result.questions.field(index, field);
            const std::size_t length = text.empty() ? 0 : Utf8::sequenceLength(text, 0);
            if (length < 2 || kToned.find(text.substr(0, length)) == std::string_view::npos) {
                continue;
            }
            const std::string name = "câu " + std::to_string(index + 1);
            out.note(ImportCollector::Cause::Tcvn3Capital, result.lines[index][field],
                     name +
                         (field == 0
                              ? ", nội dung câu hỏi"
                              : ", đáp án " + std::string(1, static_cast<char>('A' + field - 1))) +
                         " bắt đầu bằng chữ thường \"" + std::string(text.substr(0, length)) +
                         "\": bảng mã TCVN3 không có chữ hoa có dấu (phông .VnTimeH hiện chữ "
                         "thường thành chữ hoa) nên có thể đây là chữ hoa; hãy kiểm tra lại",
                     name);
        }
    }
}

std::string hexByte(unsigned char byte) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned>(byte));
    return text;
}

// Lines the conversion to NFC changed, in a file that was UTF-8 already. The two texts are
// walked side by side, without a list of their lines: both are as large as the file.
std::size_t recomposedLines(std::string_view bytes, std::string_view text) {
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);  // the mark is no line's text
    }
    if (bytes == text) {
        return 0;
    }
    const auto nextLine = [](std::string_view& rest) {
        const std::size_t end = rest.find_first_of("\r\n");
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos   ? rest.size()
                           : rest.substr(end, 2) == "\r\n" ? end + 2
                                                           : end + 1);
        return line;
    };
    bytes = bytes.substr(0, bytes.find('\x1a'));
    text = text.substr(0, text.find('\x1a'));
    std::size_t changed = 0;
    while (!bytes.empty() && !text.empty()) {
        const std::string_view original = nextLine(bytes);
        if (original != nextLine(text) && Utf8::firstInvalid(original) == std::string_view::npos) {
            ++changed;
        }
    }
    return changed;
}

// True when the line holds a Vietnamese letter written in UTF-8: a Latin letter with marks,
// U+00C0 to U+024F (lead bytes C3 to C9) or U+1EA0 to U+1EF9 (E1 BA / E1 BB).
bool hasVietnameseUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8::sequenceLength(text, i);
        const auto lead = static_cast<unsigned char>(text[i]);
        if ((length == 2 && lead >= 0xC3 && lead <= 0xC9) ||
            (length == 3 && lead == 0xE1 &&
             (static_cast<unsigned char>(text[i + 1]) & 0xFE) == 0xBA)) {
            return true;
        }
        i += length == 0 ? 1 : length;
    }
    return false;
}

// "tệp trộn hai bảng mã: dòng 2 viết bằng UTF-8, còn dòng 4 viết bằng bảng mã TCVN3 (ABC)…",
// said at line `at`.
void refuseTwoEncodings(std::uint64_t at, const std::vector<std::uint64_t>& utf8Lines,
                        const std::vector<std::uint64_t>& otherLines,
                        const std::vector<TextEncoding>& encodings, ImportCollector& out) {
    std::vector<std::string> names;
    for (const TextEncoding encoding : encodings) {
        names.push_back(Transcoder::displayName(encoding));
    }
    const auto some = [](const std::vector<std::uint64_t>& numbers) {
        std::vector<std::string> named;
        for (std::size_t i = 0; i < numbers.size() && i < 3; ++i) {
            named.push_back("dòng " + std::to_string(numbers[i]));
        }
        if (numbers.size() > 3) {
            named.push_back(std::to_string(numbers.size() - 3) + " dòng khác");
        }
        return Wording::listed(named);
    };
    out.blocker(at, "tệp trộn hai bảng mã: " + some(utf8Lines) + " viết bằng UTF-8, còn " +
                        some(otherLines) + " viết bằng bảng mã " + Wording::listed(names, "hoặc") +
                        ", nên đọc theo bảng mã nào cũng làm sai chữ ở phần kia; hãy mở tệp bằng "
                        "chương trình soạn thảo, chuyển toàn bộ sang một bảng mã (Unicode) rồi lưu "
                        "lại");
}

// Lines already in UTF-8 with Vietnamese letters, in a file read as an 8-bit encoding: the file
// mixes two encodings (text pasted from another document), and whichever is chosen garbles the
// other's lines. Only the teacher can save it in one.
void refuseMixedEncodings(std::string_view bytes, TextEncoding encoding, ImportCollector& out) {
    std::vector<std::uint64_t> utf8Lines;
    std::vector<std::uint64_t> otherLines;
    for (const TextLine& line : TextLines::split(bytes).lines) {
        const std::string_view text = line.text;
        if (std::all_of(text.begin(), text.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
            continue;
        }
        if (Utf8::firstInvalid(text) == std::string_view::npos) {
            if (hasVietnameseUtf8(text)) {
                utf8Lines.push_back(line.number);
            }
        } else {
            otherLines.push_back(line.number);
        }
    }
    if (!utf8Lines.empty() && !otherLines.empty()) {
        refuseTwoEncodings(std::min(utf8Lines.front(), otherLines.front()), utf8Lines, otherLines,
                           {encoding}, out);
    }
}

// The 8-bit encodings in which text reads best as Vietnamese words, if any does: more than one
// when they read it equally well.
std::vector<TextEncoding> vietnameseIn(std::string_view text) {
    const auto readings = EncodingDetector::eightBitReadings(text);
    std::vector<TextEncoding> best;
    // Named in the order of how common they were: TCVN3, VNI, then Windows-1258.
    for (const TextEncoding encoding :
         {TextEncoding::Tcvn3, TextEncoding::Vni, TextEncoding::Windows1258}) {
        const auto reading = std::find_if(readings.begin(), readings.end(),
                                          [&](const auto& r) { return r.encoding == encoding; });
        if (reading->syllables > 0 && reading->score > 0 && reading->score == readings[0].score) {
            best.push_back(encoding);
        }
    }
    return best;
}

// Stray bytes in a UTF-8 file: one finding a line, with the first byte and its column. Lines
// whose every byte above ASCII is stray, and that read as Vietnamese in an 8-bit encoding, were
// pasted from an older document: beside Vietnamese written in UTF-8 the file mixes two
// encodings, and is refused rather than read half wrong.
void reportInvalidBytes(std::string_view bytes, ImportCollector& out) {
    if (Utf8::firstInvalid(bytes) == std::string_view::npos) {
        return;
    }
    std::vector<Diagnostic> strays;
    std::vector<std::uint64_t> utf8Lines;
    std::vector<std::uint64_t> eightBitLines;
    std::string eightBitText;
    std::size_t replaced = 0;
    for (const TextLine& line : TextLines::split(bytes).lines) {
        const std::size_t bad = Utf8::firstInvalid(line.text);
        if (bad == std::string_view::npos) {
            if (hasVietnameseUtf8(line.text)) {
                utf8Lines.push_back(line.number);
            }
            continue;
        }
        const std::size_t count = Utf8::invalidCount(line.text);
        const std::size_t high =
            static_cast<std::size_t>(std::count_if(line.text.begin(), line.text.end(), [](char c) {
                return static_cast<unsigned char>(c) >= 0x80;
            }));
        if (count == high) {
            eightBitLines.push_back(line.number);
            eightBitText.append(line.text).append("\n");
        }
        replaced += count;
        strays.push_back(Diagnostic{
            line.number, Diagnostic::Level::Warning,
            "byte " + hexByte(static_cast<unsigned char>(line.text[bad])) + " ở cột " +
                std::to_string(bad + 1) + " (đếm theo byte) không phải UTF-8 hợp lệ" +
                (count > 1 ? " (dòng này còn " + std::to_string(count - 1) + " byte như vậy)"
                           : "") +
                " nên trò chơi hiện ký tự lạ; hãy gõ lại chữ ở chỗ này"});
    }
    if (!utf8Lines.empty() && !eightBitLines.empty()) {
        if (const auto encodings = vietnameseIn(eightBitText); !encodings.empty()) {
            // At the first pasted line, the one to retype.
            refuseTwoEncodings(eightBitLines.front(), utf8Lines, eightBitLines, encodings, out);
            return;
        }
    }
    for (Diagnostic& stray : strays) {
        out.add(std::move(stray));
    }
    if (replaced > 0) {
        out.change("đã thay " + std::to_string(replaced) +
                   " byte không phải UTF-8 bằng ký tự thay thế \"�\"");
    }
}

// Text copied from a web page brings non-breaking spaces (U+00A0), which hide the shapes every
// reader looks for ("Đáp án: B", "A. Huế"), and zero-width spaces (U+200B, U+2060, U+FEFF)
// that nobody sees. The first become spaces and the others go, in place and said; the game
// shows both the same either way.
void replaceWebSpaces(std::string& text, ImportCollector& out) {
    static constexpr std::string_view kNoBreak = "\xC2\xA0";
    static constexpr std::string_view kInvisible[] = {"\xE2\x80\x8B", "\xE2\x81\xA0",
                                                      "\xEF\xBB\xBF"};
    const std::string_view view = text;
    const bool some =
        view.find(kNoBreak) != std::string_view::npos ||
        std::any_of(std::begin(kInvisible), std::end(kInvisible), [&](std::string_view mark) {
            return view.find(mark) != std::string_view::npos;
        });
    if (!some) {
        return;
    }
    std::size_t spaces = 0;
    std::size_t removed = 0;
    std::size_t to = 0;
    for (std::size_t from = 0; from < text.size();) {
        const std::string_view rest = view.substr(from);
        if (rest.starts_with(kNoBreak)) {
            text[to++] = ' ';
            from += kNoBreak.size();
            ++spaces;
        } else if (std::any_of(std::begin(kInvisible), std::end(kInvisible),
                               [&](std::string_view mark) { return rest.starts_with(mark); })) {
            from += 3;
            ++removed;
        } else {
            text[to++] = text[from++];
        }
    }
    text.resize(to);
    if (spaces > 0) {
        out.change("đã đổi " + std::to_string(spaces) +
                   " khoảng trắng không ngắt (thường có khi chép từ trang web) thành khoảng "
                   "trắng thường");
    }
    if (removed > 0) {
        out.change("đã bỏ " + std::to_string(removed) +
                   " ký tự vô hình (khoảng trắng độ rộng 0, thường có khi chép từ trang web)");
    }
}

// Broken UTF-16: a half of a surrogate pair without the other half, or an odd byte at the
// end. Converting makes each a replacement character "�"; like stray bytes in UTF-8, each line
// that holds one is told, with the column in characters.
void reportBrokenUtf16(std::string_view bytes, TextEncoding encoding, ImportCollector& out) {
    const bool little = encoding == TextEncoding::Utf16Le;
    if (bytes.starts_with(little ? "\xFF\xFE" : "\xFE\xFF")) {
        bytes.remove_prefix(2);
    }
    const auto unitAt = [&](std::size_t i) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char16_t>(little ? first | (second << 8) : (first << 8) | second);
    };
    const std::size_t units = bytes.size() / 2;
    std::uint64_t line = 1;
    std::size_t column = 1;
    std::size_t replaced = 0;
    std::uint64_t toldLine = 0;
    const auto tell = [&](std::string what) {
        ++replaced;
        if (toldLine == line) {
            return;
        }
        toldLine = line;
        out.add(Diagnostic{line, Diagnostic::Level::Warning,
                           what + " ở cột " + std::to_string(column) +
                               " (đếm theo ký tự) không phải UTF-16 hợp lệ nên trò chơi hiện ký "
                               "tự lạ; hãy gõ lại chữ ở chỗ này"});
    };
    for (std::size_t i = 0; i < units; ++i, ++column) {
        const char16_t unit = unitAt(2 * i);
        if (unit == u'\n' || (unit == u'\r' && (i + 1 == units || unitAt(2 * i + 2) != u'\n'))) {
            ++line;
            column = 0;
        } else if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units &&
                   unitAt(2 * i + 2) >= 0xDC00 && unitAt(2 * i + 2) <= 0xDFFF) {
            ++i;  // a whole pair: one character
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(unit));
            tell("nửa cặp ký tự U+" + std::string(hex));
        }
    }
    if (bytes.size() % 2 != 0) {
        tell("byte lẻ " + hexByte(static_cast<unsigned char>(bytes.back())) + " ở cuối tệp");
    }
    if (replaced > 0) {
        out.change("đã thay " + std::to_string(replaced) +
                   " ký tự UTF-16 hỏng bằng ký tự thay thế \"�\"");
    }
}

}  // namespace

std::string BankImporter::formatName(std::string_view name) {
    const BankFormat* format = BankFormats::named(name);
    return format != nullptr ? format->displayName() : std::string();
}

// A Word, LibreOffice or Excel file is known by its content whatever its name, and is never
// read as text in some encoding.
ImportResult BankImporter::import(std::string_view bytes, const ImportOptions& options) {
    if (const BankFormat* container = containerOf(bytes)) {
        return importContainer(*container, bytes);
    }
    return importText(std::string(bytes), options);
}

ImportResult BankImporter::importOwned(std::string&& bytes, const ImportOptions& options) {
    if (const BankFormat* container = containerOf(bytes)) {
        return importContainer(*container, bytes);
    }
    return importText(std::move(bytes), options);
}

const BankFormat* BankImporter::containerOf(std::string_view bytes) {
    for (const BankFormat* format : BankFormats::all()) {
        if (format->reads() == BankFormat::Reads::Bytes &&
            format->recognise(BankSource{bytes, {}, {}, nullptr}) != BankFormat::Sureness::No) {
            return format;
        }
    }
    return nullptr;
}

ImportResult BankImporter::importContainer(const BankFormat& format, std::string_view bytes) {
    ImportResult result;
    result.encoding = TextEncoding::Utf8;
    result.format = format.name();
    ImportCollector out(result, format.lettersAreSyntax());
    format.read(BankSource{bytes, {}, {}, nullptr}, out);
    out.finish();
    return result;
}

const BankFormat& BankImporter::textFormatOf(const BankSource& source,
                                             const ImportOptions& options) {
    if (options.format) {
        const BankFormat* chosen = BankFormats::named(*options.format);
        if (chosen != nullptr && chosen->reads() == BankFormat::Reads::Text) {
            return *chosen;
        }
    }
    // The surest format reads the text; on a tie, the one the table lists first.
    const BankFormat* best = &BankFormats::gameLayout();
    BankFormat::Sureness bestSureness = BankFormat::Sureness::No;
    for (const BankFormat* format : BankFormats::all()) {
        if (format->reads() != BankFormat::Reads::Text) {
            continue;
        }
        if (const BankFormat::Sureness sureness = format->recognise(source);
            sureness > bestSureness) {
            best = format;
            bestSureness = sureness;
        }
    }
    return *best;
}

ImportResult BankImporter::importText(std::string&& bytes, const ImportOptions& options) {
    ImportResult result;
    bool wellFormed = false;
    bool composed = false;
    if (options.encoding) {
        result.encoding = *options.encoding;
    } else {
        EncodingGuess guess = EncodingDetector::detect(bytes);
        result.encoding = guess.encoding;
        result.encodingAlternatives = std::move(guess.alternatives);
        wellFormed = guess.wellFormedUtf8;
        composed = guess.composedUtf8;
    }
    // What is said about the bytes as they are comes first; the format is known later.
    ImportCollector out(result);
    const bool utf8 =
        result.encoding == TextEncoding::Utf8 || result.encoding == TextEncoding::Utf8Bom;
    if (result.encoding != TextEncoding::Utf8) {
        out.change(result.encoding == TextEncoding::Utf8Bom
                       ? std::string("đã bỏ ba byte đánh dấu UTF-8 ở đầu tệp")
                       : "đã chuyển bảng mã " + Transcoder::displayName(result.encoding) +
                             " sang UTF-8");
    }
    if (result.encoding == TextEncoding::Utf8 && !wellFormed) {
        reportInvalidBytes(bytes, out);
    }
    if (result.encoding == TextEncoding::Utf16Le || result.encoding == TextEncoding::Utf16Be) {
        reportBrokenUtf16(bytes, result.encoding, out);
    }
    const bool eightBit = result.encoding == TextEncoding::Windows1258 ||
                          result.encoding == TextEncoding::Tcvn3 ||
                          result.encoding == TextEncoding::Vni;
    if (eightBit && !options.encoding) {
        refuseMixedEncodings(bytes, result.encoding, out);
    }

    // The text every reader reads, kept by the questions read from it: the bytes themselves
    // when they are NFC UTF-8 already, else their conversion, and then the bytes are freed.
    auto owned = std::make_shared<std::string>();
    if (composed || Transcoder::alreadyUtf8Nfc(bytes, result.encoding, wellFormed)) {
        *owned = std::move(bytes);
    } else {
        *owned = Transcoder::toUtf8Nfc(bytes, result.encoding, wellFormed);
        if (utf8) {
            if (const std::size_t lines = recomposedLines(bytes, *owned); lines > 0) {
                out.change("đã chuyển " + std::to_string(lines) +
                           " dòng từ Unicode tổ hợp sang Unicode dựng sẵn, như trò chơi cần");
            }
        }
        std::string().swap(bytes);
    }
    replaceWebSpaces(*owned, out);
    const std::shared_ptr<const std::string> source = owned;
    const std::string_view text = *source;
    result.questions = QuestionList(source);
    const TextLines::Split split = TextLines::split(text);

    if (split.windowsLineEnds + split.macLineEnds > 0) {
        out.change("đã đổi " + std::to_string(split.windowsLineEnds + split.macLineEnds) +
                   " chỗ xuống dòng kiểu " +
                   (split.windowsLineEnds > 0 ? "Windows" : "máy Mac cũ") +
                   " thành kiểu xuống dòng trò chơi đọc");
    }
    if (split.stoppedAtCtrlZ && split.textAfterCtrlZ) {
        // The game reads nothing after it: whether the text after it was meant, only the
        // teacher knows.
        out.blocker(split.ctrlZLine,
                    "dòng " + std::to_string(split.ctrlZLine) +
                        " có ký tự Ctrl-Z, mà trò chơi không đọc gì sau ký tự này, trong khi sau "
                        "nó tệp còn chữ; hãy xóa ký tự này nếu phần sau là câu hỏi, hoặc xóa "
                        "phần sau nếu không cần");
    }
    // Every reader sees the text up to the Ctrl-Z, as the game does.
    const std::string_view readable =
        std::string_view(text).substr(0, std::min(text.size(), text.find('\x1a')));

    const BankSource textSource{{}, readable, text, &split.lines};
    const BankFormat& format = textFormatOf(textSource, options);
    result.format = format.name();
    out.setLettersAreSyntax(format.lettersAreSyntax());
    // Room for a question every six lines, as in the game's layout: the lists are not copied
    // while they grow. Room that is never filled is never touched, so it costs no memory.
    result.questions.reserve(split.lines.size() / 6 + 1);
    result.lines.reserve(split.lines.size() / 6 + 1);
    format.read(textSource, out);
    if (result.encoding == TextEncoding::Tcvn3) {
        noteSmallFirstLetters(out, result);
    }
    out.finish();
    return result;
}

}  // namespace tracnghiem
