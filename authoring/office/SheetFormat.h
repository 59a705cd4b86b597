#pragma once

#include "authoring/bank/BankFormat.h"

namespace tracnghiem {

// A spreadsheet, .xlsx from Excel or .ods from LibreOffice: the visible sheet that holds
// questions read as a table of one question a row, as the cells show; two sheets of questions
// are refused, naming both. Known by its content, never by its name; an old .xls is known too,
// and refused with what to save it as.
class SheetFormat final : public BankFormat {
public:
    std::string_view name() const override { return "sheet"; }
    std::string displayName() const override { return "bảng tính Excel hoặc LibreOffice"; }
    std::string fileIs() const override { return "là " + displayName(); }
    std::vector<std::string_view> filePatterns() const override { return {"*.xlsx", "*.ods"}; }
    Reads reads() const override { return Reads::Bytes; }
    Sureness recognise(const BankSource& source) const override;
    void read(const BankSource& source, ImportCollector& out) const override;
};

}  // namespace tracnghiem
