#pragma once

#include "authoring/bank/BankFormat.h"

namespace tracnghiem {

// The game's own layout, as a teacher writes it: a count, then six lines a question. A file
// whose keys stand exactly every six lines is read as the game reads it, whatever its texts
// hold; any other text is read both as the game's layout and, when it shows numbered questions
// and lettered answers, as a worksheet, and the reading that explains it better is kept.
class GameLayoutFormat final : public BankFormat {
public:
    std::string_view name() const override { return "bodecauhoi"; }
    std::string displayName() const override { return "ngân hàng câu hỏi"; }
    std::string fileIs() const override { return {}; }
    std::vector<std::string_view> filePatterns() const override {
        return {"*.bodecauhoi", "*.txt"};
    }
    bool lettersAreSyntax() const override { return false; }
    // Certain for the game's layout, else the fallback for any text.
    Sureness recognise(const BankSource& source) const override;
    void read(const BankSource& source, ImportCollector& out) const override;
};

}  // namespace tracnghiem
