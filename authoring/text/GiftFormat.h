#pragma once

#include <vector>

#include "authoring/bank/BankFormat.h"
#include "authoring/bank/ImportCollector.h"
#include "authoring/bytes/TextLines.h"

namespace tracnghiem {

// Reads multiple-choice questions in Moodle's GIFT format: "::tên:: câu hỏi { =đúng ~sai ~sai
// ~sai }", over one or several lines, questions separated by blank lines, "//" comments. The
// right answer is the one written with "=". Other kinds of GIFT question (true/false, numbers,
// matching, short answers, partial credit) have no place in the game and are refused at their
// line.
class GiftFormat final : public BankFormat {
public:
    std::string_view name() const override { return "gift"; }
    std::string displayName() const override { return "GIFT"; }
    std::string fileIs() const override;
    std::vector<std::string_view> filePatterns() const override { return {"*.gift", "*.txt"}; }
    // Likely when a line holds "{" and the answers that follow hold "=" and "~".
    Sureness recognise(const BankSource& source) const override;
    void read(const BankSource& source, ImportCollector& out) const override;

private:
    static void parse(const LineList& lines, ImportCollector& out);
};

}  // namespace tracnghiem
