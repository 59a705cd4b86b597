#pragma once

#include <QString>
#include <cstddef>

#include "authoring/BankImporter.h"

namespace tracnghiem {

// What the bar above the question list says after a file was opened: which encoding and
// which kind of file were found and converted, what was changed on the way, and what could
// not be read. Empty when the file was already a clean bank.
class ImportReport {
public:
    // At most `maximumFindings` of the importer's findings are listed, and how many more
    // there are.
    static QString describe(const ImportResult& result, std::size_t maximumFindings);
    // True when the file was not a clean bank of the game: saving it changes the file.
    static bool changesFile(const ImportResult& result);
    // A message of the libraries as a sentence: a capital first and a full stop last.
    static QString sentence(QString text);
};

}  // namespace tracnghiem
