#pragma once

#include <vector>

#include "authoring/bank/BankFormat.h"
#include "authoring/bank/ImportCollector.h"
#include "authoring/bytes/TextLines.h"

namespace tracnghiem {

// Reads multiple-choice questions in Moodle's GIFT format: "::tên:: câu hỏi { =đúng ~sai ~sai
// ~sai }", over one or several lines, questions separated by blank lines, "//" comments. The
// right answer is the one written with "=" or weighed "~%100%"; "~%0%" and negative weights are
// wrong answers, and a partial weight ("~%50%") is refused, the game having one right answer.
// GIFT's escapes ("\=", "\{", ...) are undone and "\n" becomes a space. A format marker
// ("[html]") is taken off, and markup it leaves is refused. Other kinds of GIFT question
// (true/false, matching, short answer, numerical, essay, description) have no place in the
// game: they are left out and said with their lines, and a file of nothing else is refused.
class GiftFormat final : public BankFormat {
public:
    std::string_view name() const override { return "gift"; }
    std::string displayName() const override { return "GIFT"; }
    std::string fileIs() const override;
    std::vector<std::string_view> filePatterns() const override { return {"*.gift", "*.txt"}; }
    // Likely when a "{" opens answers written with "=" or weights and "~"; possible when a
    // titled question of another GIFT kind ends its line with its braces.
    Sureness recognise(const BankSource& source) const override;
    void read(const BankSource& source, ImportCollector& out) const override;

private:
    static void parse(const LineList& lines, ImportCollector& out);
};

}  // namespace tracnghiem
