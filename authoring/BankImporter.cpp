#include "BankImporter.h"

#include "BankReader.h"
#include "EncodingDetector.h"
#include "KeyForm.h"
#include "MemorySource.h"
#include "Transcoder.h"

namespace tracnghiem {

std::string BankImporter::formatName(BankFormat format) {
    switch (format) {
        case BankFormat::Bodecauhoi:
            return "ngân hàng câu hỏi";
        case BankFormat::Csv:
            return "bảng tính CSV";
        case BankFormat::Aiken:
            return "Aiken";
    }
    return {};
}

std::optional<BankFormat> BankImporter::formatFromOptionName(std::string_view name) {
    if (name == "bodecauhoi") {
        return BankFormat::Bodecauhoi;
    }
    if (name == "csv") {
        return BankFormat::Csv;
    }
    if (name == "aiken") {
        return BankFormat::Aiken;
    }
    return std::nullopt;
}

ImportResult BankImporter::import(std::string_view bytes, const ImportOptions& options) {
    ImportResult result;
    if (options.encoding) {
        result.encoding = *options.encoding;
    } else {
        const EncodingGuess guess = EncodingDetector::detect(bytes);
        result.encoding = guess.encoding;
        result.encodingAlternatives = guess.alternatives;
    }
    result.format = options.format.value_or(BankFormat::Bodecauhoi);
    const std::string text = Transcoder::toUtf8Nfc(bytes, result.encoding);
    MemorySource source(text);
    BankReader reader(source);
    const std::int32_t count = reader.readCount();
    result.complete = true;
    for (std::int32_t number = 1; number <= count && !reader.atEnd(); ++number) {
        cauhoi question;
        std::array<std::uint64_t, 6> lines{};
        for (std::size_t field = 0; field < kCauhoiFields.size(); ++field) {
            lines[field] = reader.line();
            question.*kCauhoiFields[field] = reader.readLine();
        }
        if (const auto key = KeyForm::read(question.da)) {
            question.da = std::string(1, *key);
        } else {
            result.complete = false;
            result.findings.push_back(
                {lines[5], Diagnostic::Level::Error,
                 "câu " + std::to_string(number) + ", " + KeyForm::describe(question.da)});
        }
        result.questions.push_back(std::move(question));
        result.lines.push_back(lines);
    }
    return result;
}

}  // namespace tracnghiem
