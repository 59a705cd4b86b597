#pragma once

#include "authoring/bank/BankFormat.h"

namespace tracnghiem {

// A word processor's document, .docx from Word or .odt from LibreOffice: read as a worksheet,
// one paragraph or table row a line, with the right answer marked by a tick or by its look.
// Known by its content, never by its name; an old .doc or a PDF is known too, and refused with
// what to save it as.
class WordFormat final : public BankFormat {
public:
    std::string_view name() const override { return "word"; }
    std::string displayName() const override { return "văn bản Word hoặc LibreOffice"; }
    std::string fileIs() const override { return "là " + displayName(); }
    std::vector<std::string_view> filePatterns() const override { return {"*.docx", "*.odt"}; }
    Reads reads() const override { return Reads::Bytes; }
    bool lettersAreSyntax() const override { return false; }
    Sureness recognise(const BankSource& source) const override;
    void read(const BankSource& source, ImportCollector& out) const override;
};

}  // namespace tracnghiem
