#pragma once

#include <QString>
#include <cstddef>

#include "authoring/BankImporter.h"

namespace tracnghiem {

// What the bar above the question list says after a file was opened, in plain words: what
// could not be read, what is left to fix, and whether the file must be saved as a bank for the
// game to read it. Empty when the file was already a clean bank.
class ImportReport {
public:
    enum class Detail { LeftToDo, WithChanges };
    // What is left to do: at most `maximumFindings` of the importer's findings, how many more
    // there are, and whether the file must be saved for the game to read it. WithChanges also
    // lists what the importer changed on the way.
    static QString describe(const ImportResult& result, std::size_t maximumFindings,
                            Detail detail = Detail::LeftToDo);
    // A message of the libraries as a sentence: a capital first and a full stop last.
    static QString sentence(QString text);
};

}  // namespace tracnghiem
