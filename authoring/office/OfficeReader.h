#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/office/DocumentText.h"
#include "authoring/office/SheetBuilder.h"

namespace tracnghiem {

// The kinds of office files a teacher may hand in, told apart by their content.
enum class OfficeKind {
    None,       // not an office file: plain text, or a zip of something else
    Docx,       // Word 2007 and later
    Odt,        // LibreOffice Writer
    Xlsx,       // Excel 2007 and later
    Ods,        // LibreOffice Calc
    LegacyDoc,  // Word 97-2003 (.doc); also an old Office file whose program is not known
    LegacyXls,  // Excel 97-2003 (.xls)
    Pdf,
};

// What reading an office file gave: a document's text, or a spreadsheet's visible sheets, or
// an error a teacher can act on.
struct OfficeReadResult {
    std::optional<DocumentText> text;  // .docx and .odt
    std::vector<SheetCells> sheets;    // .xlsx and .ods: cells as shown, UTF-8 NFC, in tab order
    std::vector<std::string> skippedSheets;  // "đã bỏ trang tính ẩn "Đề cũ"", one a sheet
    std::string error;                       // empty on success; Vietnamese, with the fix
};

// Reads Word, LibreOffice and spreadsheet files from memory, bounded in time and memory
// whatever the bytes are: damaged or hostile files (zip bombs, deep nesting) end in an error.
class OfficeReader {
public:
    static OfficeKind recognise(std::string_view bytes);
    static OfficeReadResult read(std::string_view bytes);
    // True for bytes that start as a zip but that no office kind was recognised in: a damaged
    // (cut, or with bad sizes) Word, Excel or LibreOffice file, or a zip of something else.
    static bool damagedZip(std::string_view bytes);
    // True when the bytes name a spreadsheet's parts ("xl/", LibreOffice Calc's type), which a
    // damaged zip still shows in its local headers.
    static bool namesSheet(std::string_view bytes);
};

}  // namespace tracnghiem
