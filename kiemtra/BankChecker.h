#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "authoring/BankImporter.h"
#include "authoring/bank/Diagnostic.h"
#include "core/IoError.h"
#include "core/QuestionBank.h"

namespace tracnghiem {

// Checks a question-bank file. The file is read once, whatever it is (a file, a pipe, a
// shell's process substitution); devices and sockets are refused at once. The bytes are then
// looked at twice: loaded with the game's own loader, exactly as the game reads them, and
// read by the bank importer, which reads the whole file (also past the lines the game stops
// at) and finds what the teacher meant.
//
// The findings say each cause once, with its line: an encoding other than UTF-8, a
// spreadsheet or Aiken file, blank lines and questions over two lines that shift the
// questions after them, a count that differs from the questions written, numbers before the
// questions, letters before the answers, keys that are not exactly a to d; then the content
// checks on the questions (QuestionChecks). Errors: the game refuses the file or shows it
// garbled, or no correct bank can be made from it without the teacher's help. Warnings: the
// game plays it wrongly.
class BankChecker {
public:
    // Exit statuses of the checker.
    static constexpr int kClean = 0;
    static constexpr int kWarnings = 1;
    static constexpr int kErrors = 2;

    // Reads and checks the bank file at `path`; only reads it.
    explicit BankChecker(const std::filesystem::path& path, const ImportOptions& options = {});

    // True when the file could be read.
    bool read() const { return read_; }
    // True when the game would load the file.
    bool loaded() const { return loaded_; }
    // The bank as the game loads it; after a failure, what was read before it.
    const QuestionBank& bank() const { return bank_; }
    // What the teacher meant: the questions a clean bank holds.
    const ImportResult& imported() const { return imported_; }
    // The findings ordered by line; findings on one line keep the order they were made in.
    const std::vector<Diagnostic>& diagnostics() const { return diagnostics_; }
    int count(Diagnostic::Level level) const;
    // kClean, kWarnings when there are warnings only, kErrors when there is an error.
    int exitStatus() const;

    // The finding for a file that cannot be read, with a hint chosen by the kind of failure.
    static Diagnostic readError(const IoError& error, std::uint64_t line = 1);

private:
    void check(std::string&& bytes, const ImportOptions& options);

    QuestionBank bank_;
    ImportResult imported_;
    bool read_ = false;
    bool loaded_ = false;
    std::vector<Diagnostic> diagnostics_;
};

}  // namespace tracnghiem
