#pragma once

#include "authoring/bank/BankFormat.h"
#include "authoring/office/DocumentText.h"

namespace tracnghiem {

// A quiz written in Markdown, as teachers and students share them in notes and on the web:
// "### Câu 1", "**Câu 1: …?**", answers as list items, the right answer in **bold** or
// checked in a checklist ("- [x] Hà Nội" among "- [ ] …", answers without letters), "**Đáp án:
// B**", callouts ("> **Đáp án: C**"), rules, tables, front matter. The markup is taken off each
// line, its emphasis kept as the look of the text, and the lines are read as a document is: a
// bold answer among plain ones is the key, as in Word.
class MarkdownFormat final : public BankFormat {
public:
    std::string_view name() const override { return "markdown"; }
    std::string displayName() const override { return "Markdown"; }
    std::string fileIs() const override { return "là ghi chú Markdown"; }
    std::vector<std::string_view> filePatterns() const override { return {"*.md", "*.markdown"}; }
    bool lettersAreSyntax() const override { return false; }
    // Possible when lines have Markdown's own marks (headings "#", "**", checklists, front
    // matter) and the text has the shape of a worksheet or a checklist.
    Sureness recognise(const BankSource& source) const override;
    void read(const BankSource& source, ImportCollector& out) const override;

    // The lines without their markup, numbered as in the file; what was taken off whole (front
    // matter, picture placeholders) is said in `out`.
    static DocumentText document(const LineList& lines, ImportCollector& out);
};

}  // namespace tracnghiem
