#include "authoring/office/LineBuilder.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>

#include "authoring/office/OfficeError.h"

namespace tracnghiem {

namespace {

const icu::Normalizer2& nfcInstance() {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* normalizer = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status) || normalizer == nullptr) {
        throw OfficeError("Không chuẩn hoá được chữ tiếng Việt (thiếu thư viện ICU).");
    }
    return *normalizer;
}

bool isAscii(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string LineBuilder::nfc(const std::string& text) {
    if (isAscii(text)) {
        return text;
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString normalized =
        nfcInstance().normalize(icu::UnicodeString::fromUTF8(text), status);
    if (U_FAILURE(status)) {
        return text;
    }
    std::string result;
    normalized.toUTF8String(result);
    return result;
}

namespace {

// How many leading bytes of text are code points that join the character before them (a
// combining tone mark written in its own run): they must be normalised with that character.
std::size_t joiningPrefix(const std::string& text) {
    const icu::Normalizer2& normalizer = nfcInstance();
    std::size_t offset = 0;
    while (offset < text.size()) {
        std::int32_t next = static_cast<std::int32_t>(offset);
        UChar32 c = 0;
        U8_NEXT(text.data(), next, static_cast<std::int32_t>(text.size()), c);
        if (c < 0 || normalizer.hasBoundaryBefore(c)) {
            break;
        }
        offset = static_cast<std::size_t>(next);
    }
    return offset;
}

// The superscript or subscript form of an ASCII character, or nothing when Unicode has none
// that reads as the same character raised or lowered.
std::string_view scriptForm(char c, bool superscript) {
    static constexpr std::string_view kSuperDigits[] = {"⁰", "¹", "²", "³", "⁴",
                                                        "⁵", "⁶", "⁷", "⁸", "⁹"};
    static constexpr std::string_view kSubDigits[] = {"₀", "₁", "₂", "₃", "₄",
                                                      "₅", "₆", "₇", "₈", "₉"};
    if (c >= '0' && c <= '9') {
        return (superscript ? kSuperDigits : kSubDigits)[c - '0'];
    }
    switch (c) {
        case '+':
            return superscript ? "⁺" : "₊";
        case '-':
            return superscript ? "⁻" : "₋";
        case '=':
            return superscript ? "⁼" : "₌";
        case '(':
            return superscript ? "⁽" : "₍";
        case ')':
            return superscript ? "⁾" : "₎";
        case 'n':
            return superscript ? "ⁿ" : "";
        default:
            return {};
    }
}

}  // namespace

void LineBuilder::appendScript(std::string_view text, unsigned emphasis, bool superscript) {
    static constexpr std::string_view kMinus = "−";  // U+2212, Word's minus sign
    std::string forms;
    std::size_t converted = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ') {
            forms += ' ';
            continue;
        }
        const bool minus = text.substr(i).starts_with(kMinus);
        const std::string_view form = scriptForm(minus ? '-' : text[i], superscript);
        if (form.empty()) {
            // Kept as written, so that the line still reads as the document; the import refuses
            // it, naming what was raised or lowered.
            if (unscripted_.empty()) {
                unscripted_ = std::string(text.substr(0, 40));
            }
            append(text, emphasis);
            return;
        }
        forms += form;
        ++converted;
        i += minus ? kMinus.size() - 1 : 0;
    }
    scripted_ += converted;
    append(forms, emphasis);
}

void LineBuilder::count(std::size_t bytes) {
    bytes_ += bytes;
    if (bytes_ > kMaxBytes) {
        throw OfficeError(
            "Tệp chứa quá nhiều chữ (trên 64 MiB). Hãy chia thành nhiều tệp nhỏ hơn.");
    }
}

void LineBuilder::append(std::string_view text, unsigned emphasis) {
    if (text.empty()) {
        return;
    }
    count(text.size());
    if (pieces_.empty() || pieces_.back().second != emphasis) {
        pieces_.emplace_back(std::string(), emphasis);
    }
    std::string& piece = pieces_.back().first;
    const std::size_t start = piece.size();
    piece.append(text);
    // A line end written inside a run's text shows as a space; lines end only in endLine().
    for (std::size_t i = start; i < piece.size(); ++i) {
        if (piece[i] == '\n' || piece[i] == '\r') {
            piece[i] = ' ';
        }
    }
}

void LineBuilder::endLine() {
    if (text_.lines.size() >= kMaxLines) {
        throw OfficeError("Tệp có quá nhiều dòng (trên một triệu). Hãy chia thành nhiều tệp.");
    }
    // Each piece must start where normalisation may cut; marks that join the previous piece's
    // last letter move over to it, so normalising piece by piece equals normalising the line.
    for (std::size_t i = 1; i < pieces_.size(); ++i) {
        const std::size_t joining = joiningPrefix(pieces_[i].first);
        if (joining > 0) {
            pieces_[i - 1].first.append(pieces_[i].first, 0, joining);
            pieces_[i].first.erase(0, joining);
        }
    }
    DocumentText::Line line;
    line.number = text_.lines.size() + 1;
    line.picture = picture_;
    line.equation = equation_;
    line.symbol = std::move(symbol_);
    line.scripted = scripted_;
    line.unscripted = std::move(unscripted_);
    line.floating = std::move(floating_);
    for (const auto& [piece, emphasis] : pieces_) {
        if (piece.empty()) {
            continue;
        }
        const std::size_t begin = line.text.size();
        line.text += nfc(piece);
        if (emphasis == 0) {
            continue;
        }
        if (!line.runs.empty() && line.runs.back().end == begin &&
            line.runs.back().emphasis == emphasis) {
            line.runs.back().end = line.text.size();
        } else {
            line.runs.push_back({begin, line.text.size(), emphasis});
        }
    }
    text_.lines.push_back(std::move(line));
    pieces_.clear();
    picture_ = false;
    equation_ = false;
    symbol_.clear();
    scripted_ = 0;
    unscripted_.clear();
    floating_.clear();
}

LineBuilder LineBuilder::continuing(const LineBuilder& outer) {
    LineBuilder inner;
    inner.bytes_ = outer.bytes_;
    return inner;
}

void LineBuilder::addFloating(LineBuilder&& box) {
    // The box counted on from this builder: its count is the document's so far.
    const std::size_t counted = box.bytes_;
    const DocumentText text = box.finish();
    for (const DocumentText::Line& line : text.lines) {
        floating_.push_back(line.text);
        for (const std::string& inner : line.floating) {
            count(inner.size());  // copied once more, one level up
            floating_.push_back(inner);
        }
    }
    bytes_ = std::max(bytes_, counted);
    count(0);
}

DocumentText LineBuilder::finish() {
    if (!lineEmpty()) {
        endLine();
    }
    return std::move(text_);
}

}  // namespace tracnghiem
