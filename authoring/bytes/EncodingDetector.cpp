#include "authoring/bytes/EncodingDetector.h"

#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <string>

#include "authoring/bytes/Transcoder.h"
#include "authoring/bytes/Utf8.h"
#include "authoring/bytes/VietnameseSpelling.h"

namespace tracnghiem {

namespace {

// Enough text to judge by; a bank is rarely larger.
constexpr std::size_t kSampleSize = 1 << 20;
// Decoding three ways and spelling every word is slow: a larger file is judged by its lines
// with bytes above ASCII, the only ones where the three 8-bit encodings differ, up to this much.
constexpr std::size_t kSpellingSampleSize = 16 << 10;

std::string spellingSample(std::string_view bytes) {
    if (bytes.size() <= kSpellingSampleSize) {
        return std::string(bytes);
    }
    std::string sample;
    for (std::size_t begin = 0; begin < bytes.size() && sample.size() < kSpellingSampleSize;) {
        const std::size_t end = std::min(bytes.size(), bytes.find('\n', begin));
        const std::string_view line = bytes.substr(begin, end - begin);
        if (std::any_of(line.begin(), line.end(),
                        [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
            sample.append(line.substr(0, kSpellingSampleSize - sample.size())).append("\n");
        }
        begin = end + 1;
    }
    return sample;
}

// UTF-16 without a mark: text a teacher writes is mostly ASCII (digits, spaces, line ends,
// letters without marks), so one byte of most pairs is zero, always the same one.
std::optional<TextEncoding> utf16ByZeros(std::string_view sample) {
    std::size_t pairs = sample.size() / 2;
    if (pairs < 2) {
        return std::nullopt;
    }
    std::size_t zeroFirst = 0;
    std::size_t zeroSecond = 0;
    for (std::size_t i = 0; i + 1 < sample.size(); i += 2) {
        zeroFirst += sample[i] == '\0' ? 1 : 0;
        zeroSecond += sample[i + 1] == '\0' ? 1 : 0;
    }
    if (zeroSecond * 10 >= pairs * 3 && zeroFirst * 20 <= pairs) {
        return TextEncoding::Utf16Le;
    }
    if (zeroFirst * 10 >= pairs * 3 && zeroSecond * 20 <= pairs) {
        return TextEncoding::Utf16Be;
    }
    return std::nullopt;
}

// Mostly UTF-8 with a few stray bytes is still UTF-8: the stray bytes are reported one by one.
bool mostlyUtf8(std::string_view sample) {
    std::size_t sequences = 0;
    std::size_t invalid = 0;
    for (std::size_t position = 0; position < sample.size();) {
        const std::size_t length = Utf8::sequenceLength(sample, position);
        if (length == 0) {
            ++invalid;
            ++position;
        } else {
            sequences += length > 1 ? 1 : 0;
            position += length;
        }
    }
    return invalid == 0 || sequences >= 2 * invalid;
}

}  // namespace

EncodingGuess EncodingDetector::detect(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        return {TextEncoding::Utf8Bom, {}};
    }
    if (bytes.starts_with("\xFF\xFE")) {
        return {TextEncoding::Utf16Le, {}};
    }
    if (bytes.starts_with("\xFE\xFF")) {
        return {TextEncoding::Utf16Be, {}};
    }
    std::string_view sample = bytes.substr(0, kSampleSize);
    if (const auto utf16 = utf16ByZeros(sample)) {
        return {*utf16, {}};
    }
    // Do not judge by a sequence the sample cut in two.
    while (!sample.empty() && sample.size() < bytes.size() &&
           (static_cast<unsigned char>(sample.back()) & 0xC0) == 0x80) {
        sample.remove_suffix(1);
    }
    if (Utf8::isPlainLatin(bytes)) {
        return {TextEncoding::Utf8, {}, true, true};
    }
    if (Utf8::firstInvalid(bytes) == std::string_view::npos) {
        return {TextEncoding::Utf8, {}, true};
    }
    if (mostlyUtf8(sample)) {
        return {TextEncoding::Utf8, {}};
    }

    const auto candidates = eightBitReadings(spellingSample(bytes));
    EncodingGuess guess{candidates[0].encoding, {}};
    // Too close to call: a few words decide nothing, and a lead of a tenth is no proof.
    const int best = candidates[0].score;
    for (std::size_t i = 1; i < candidates.size(); ++i) {
        const int lead = best - candidates[i].score;
        if (lead < 3 || lead * 10 < std::abs(best)) {
            guess.alternatives.push_back(candidates[i].encoding);
        }
    }
    return guess;
}

std::array<EncodingDetector::Reading, 3> EncodingDetector::eightBitReadings(std::string_view text) {
    std::array<Reading, 3> readings = {
        {{TextEncoding::Windows1258}, {TextEncoding::Tcvn3}, {TextEncoding::Vni}}};
    for (Reading& reading : readings) {
        const auto words = VietnameseSpelling::score(
            icu::UnicodeString::fromUTF8(Transcoder::toUtf8Nfc(text, reading.encoding)));
        reading.syllables = words.syllables;
        reading.score = words.syllables - words.garbled;
    }
    std::stable_sort(readings.begin(), readings.end(),
                     [](const Reading& a, const Reading& b) { return a.score > b.score; });
    return readings;
}

}  // namespace tracnghiem
