#pragma once

#include <string>
#include <string_view>

#include "authoring/bank/BankFormat.h"
#include "authoring/bank/ImportResult.h"

namespace tracnghiem {

// Reads a bank from what teachers have, in any format of the table of formats (BankFormats):
// a Word, LibreOffice or Excel file is known by its content and read from its bytes; any other
// file is text, whose encoding is found (or taken as the teacher chose) and decoded to NFC
// UTF-8, and then read by the format that is surest of it (or the one the teacher chose).
class BankImporter {
public:
    static ImportResult import(std::string_view bytes, const ImportOptions& options = {});
    // The same, taking the bytes over: they are freed as soon as the text is read from them,
    // so that a large bank is never held twice.
    static ImportResult importOwned(std::string&& bytes, const ImportOptions& options = {});

    // The format's name as a teacher calls it ("ngân hàng câu hỏi", "bảng tính CSV"), from its
    // short name ("bodecauhoi", "csv"); empty for a name no format has.
    static std::string formatName(std::string_view name);

private:
    // The container format (Word, Excel ...) the bytes are in, or null for text.
    static const BankFormat* containerOf(std::string_view bytes);
    static ImportResult importContainer(const BankFormat& format, std::string_view bytes);
    // A file that is no container, read as text.
    static ImportResult importText(std::string&& bytes, const ImportOptions& options);
    static const BankFormat& textFormatOf(const BankSource& source, const ImportOptions& options);
};

}  // namespace tracnghiem
