#pragma once

#include <vector>

#include "authoring/bank/BankFormat.h"
#include "authoring/bank/ImportCollector.h"
#include "authoring/bytes/TextLines.h"

namespace tracnghiem {

// Reads the Aiken format of learning platforms (Moodle and others): a question, its answers
// "A." (or "A)") to "D.", then "ANSWER: B", with blank lines between questions.
class AikenFormat final : public BankFormat {
public:
    std::string_view name() const override { return "aiken"; }
    std::string displayName() const override { return "Aiken"; }
    std::string fileIs() const override;
    std::vector<std::string_view> filePatterns() const override { return {"*.txt"}; }
    // Likely when a line starts with "ANSWER:", which only Aiken files have.
    Sureness recognise(const BankSource& source) const override;
    void read(const BankSource& source, ImportCollector& out) const override;

private:
    static void parse(const LineList& lines, ImportCollector& out);
};

}  // namespace tracnghiem
