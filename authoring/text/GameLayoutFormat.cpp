#include "authoring/text/GameLayoutFormat.h"

#include <algorithm>

#include "authoring/bank/ImportCollector.h"
#include "authoring/bank/KeyForm.h"
#include "authoring/bytes/TextLines.h"
#include "authoring/text/BodecauhoiParser.h"
#include "authoring/text/StructuredTextReader.h"
#include "core/BankReader.h"

namespace tracnghiem {

namespace {

// A bank in the game's own layout: a count on the first line, then each question's key exactly
// six lines after the last. Such a file is read as the game reads it, whatever its texts hold
// ("ANSWER: B", commas): a clean bank reads back as itself.
bool isGameBank(const LineList& lines) {
    if (lines.empty()) {
        return false;
    }
    const auto count = BankReader::parseCount(lines[0].text);
    if (!count || *count <= 0 || lines.size() < 1 + 6 * static_cast<std::size_t>(*count)) {
        return false;
    }
    for (std::size_t k = 0; k < static_cast<std::size_t>(*count); ++k) {
        if (KeyForm::problem(lines[6 + 6 * k].text) != KeyForm::Problem::None) {
            return false;
        }
    }
    return true;
}

// Room for a question every six lines: the lists are not copied while they grow (a copy held
// twice is most of the peak memory on a large bank). Room that is never filled is never
// touched, so it costs no memory.
void reserveFor(ImportResult& result, const LineList& lines) {
    result.questions.reserve(lines.size() / 6 + 1);
    result.lines.reserve(lines.size() / 6 + 1);
}

std::ptrdiff_t errors(const ImportResult& read) {
    return std::count_if(read.findings.begin(), read.findings.end(), [](const Diagnostic& finding) {
        return finding.level == Diagnostic::Level::Error;
    });
}

}  // namespace

BankFormat::Sureness GameLayoutFormat::recognise(const BankSource& source) const {
    return isGameBank(*source.lines) ? Sureness::Certain : Sureness::Fallback;
}

void GameLayoutFormat::read(const BankSource& source, ImportCollector& out) const {
    const LineList& lines = *source.lines;
    // The game's own layout when it reads without a refusal; otherwise a worksheet's
    // structure, when the file shows one, says more precisely what is wrong.
    // When neither reads the file whole, the one with fewer refusals explains it better.
    ImportResult plain = out.emptyResult();
    reserveFor(plain, lines);
    ImportCollector plainOut(plain);
    BodecauhoiParser::parse(lines, plainOut);
    plainOut.finish();
    if (plain.complete || !StructuredTextReader::recognises(lines)) {
        out.absorb(std::move(plain));
        return;
    }
    ImportResult worksheet = out.emptyResult();
    reserveFor(worksheet, lines);
    ImportCollector worksheetOut(worksheet);
    StructuredTextReader::read(lines, worksheetOut);
    worksheetOut.finish();
    // On a tie, a file that starts with a count is in the game's layout.
    const auto first = std::find_if(lines.begin(), lines.end(), [](const TextLine& line) {
        return !TextLines::isBlank(line.text);
    });
    const bool counted =
        first != lines.end() && BankReader::parseCount(TextLines::trimmed(first->text)).has_value();
    const bool structured = worksheet.complete || errors(worksheet) < errors(plain) ||
                            (errors(worksheet) == errors(plain) && !counted);
    out.absorb(structured ? std::move(worksheet) : std::move(plain));
}

}  // namespace tracnghiem
