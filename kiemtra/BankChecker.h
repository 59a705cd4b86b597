#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Diagnostic.h"
#include "IoError.h"
#include "QuestionBank.h"

namespace tracnghiem {

// Checks a question-bank file as the game reads it. The file is loaded with the game's own
// loader, and what the loader keeps (the count, each slot's six fields and the lines they came
// from) is checked for what would stop the game or make it play wrongly.
//
// Errors, the game refuses the file: every load failure the game reports in its error box, with
// its code and message, and a UTF-8 byte-order mark at the start, which spoils the count.
// Warnings, the file loads but plays wrongly: no question to play (a count of 0 or below), a
// count above 60, questions the file ends before, a key that is not exactly a, b, c or d, an
// empty question or answer, bytes that are not UTF-8, two equal answers in one question and a
// question asked twice. Texts that differ only by spaces or tabs at their ends count as equal,
// since the player cannot tell them apart.
class BankChecker {
public:
    // Exit statuses of the checker.
    static constexpr int kClean = 0;
    static constexpr int kWarnings = 1;
    static constexpr int kErrors = 2;

    // Loads and checks the bank file at `path`; only reads it.
    explicit BankChecker(const std::filesystem::path& path);

    // True when the game would load the file.
    bool loaded() const { return loaded_; }
    // The bank as the game loads it; after a failure, what was read before it.
    const QuestionBank& bank() const { return bank_; }
    // The findings ordered by line; findings on one line keep the order they were made in.
    const std::vector<Diagnostic>& diagnostics() const { return diagnostics_; }
    int count(Diagnostic::Level level) const;
    // kClean, kWarnings when there are warnings only, kErrors when there is an error.
    int exitStatus() const;

private:
    // True when the file starts with the three bytes of a UTF-8 byte-order mark.
    static bool startsWithByteOrderMark(const std::filesystem::path& path);
    void reportLoadError(const IoError& error, bool byteOrderMark);
    void checkCount();
    void checkMissingQuestions();
    void checkFields(int slot);
    void checkQuestions();
    // The line of the count, or line 1 when the file holds none.
    std::uint64_t countLine() const;
    void add(std::uint64_t line, Diagnostic::Level level, std::string message);

    QuestionBank bank_;
    bool loaded_ = false;
    std::vector<Diagnostic> diagnostics_;
};

}  // namespace tracnghiem
