#include "kiemtra/OptionNames.h"

#include <algorithm>
#include <utility>

#include "authoring/BankFormats.h"
#include "authoring/bank/Wording.h"
#include "authoring/bytes/Transcoder.h"

namespace tracnghiem {

namespace {

constexpr std::pair<TextEncoding, const char*> kEncodings[] = {
    {TextEncoding::Utf8, "utf8"},
    {TextEncoding::Utf8Bom, "utf8-bom"},
    {TextEncoding::Utf16Le, "utf16le"},
    {TextEncoding::Utf16Be, "utf16be"},
    {TextEncoding::Windows1258, "cp1258"},
    {TextEncoding::Tcvn3, "tcvn3"},
    {TextEncoding::Vni, "vni"},
};

}  // namespace

std::optional<std::string> OptionNames::format(std::string_view name) {
    const BankFormat* format = BankFormats::named(name);
    if (format == nullptr || format->reads() != BankFormat::Reads::Text) {
        return std::nullopt;
    }
    return std::string(name);
}

std::string OptionNames::formatNames() {
    std::string names;
    for (const BankFormat* format : BankFormats::all()) {
        if (format->reads() == BankFormat::Reads::Text) {
            names += (names.empty() ? "" : ", ") + std::string(format->name());
        }
    }
    return names;
}

std::optional<TextEncoding> OptionNames::encoding(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    for (const auto& [encoding, option] : kEncodings) {
        if (lower == option) {
            return encoding;
        }
    }
    return std::nullopt;
}

std::string OptionNames::encodingName(TextEncoding encoding) {
    for (const auto& [known, option] : kEncodings) {
        if (known == encoding) {
            return option;
        }
    }
    return {};
}

std::string OptionNames::encodingChoice(TextEncoding guess,
                                        const std::vector<TextEncoding>& alternatives) {
    std::vector<std::string> names{Transcoder::displayName(guess)};
    std::vector<std::string> options{"--bang-ma " + encodingName(guess)};
    for (const TextEncoding other : alternatives) {
        names.push_back(Transcoder::displayName(other));
        options.push_back("--bang-ma " + encodingName(other));
    }
    return Wording::listed(names, "hoặc") + "; hãy chọn bằng " + Wording::listed(options, "hoặc");
}

}  // namespace tracnghiem
