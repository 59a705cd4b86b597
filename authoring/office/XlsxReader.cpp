#include "authoring/office/XlsxReader.h"

#include <cstdint>
#include <pugixml.hpp>
#include <string_view>

#include "authoring/office/OfficeError.h"
#include "authoring/office/OfficeXml.h"
#include "authoring/office/SheetBuilder.h"
#include "authoring/office/ZipArchive.h"

namespace tracnghiem {

namespace {

const char* const kNoSheet =
    "Tệp Excel không có trang tính nào đọc được. Hãy mở bằng Excel hoặc LibreOffice rồi lưu "
    "lại thành .xlsx.";

// The text of a shared or inline string: its own text, or the text of its formatted pieces;
// the phonetic guides of East Asian text are left out.
std::string stringItem(const pugi::xml_node item) {
    std::string text = item.child("t").text().get();
    for (const pugi::xml_node piece : item.children("r")) {
        text += piece.child("t").text().get();
    }
    return text;
}

// "BC12" → row 11, column 54 (0-based); false when it is no cell reference.
bool parseReference(std::string_view reference, std::uint64_t& row, std::uint64_t& column) {
    std::size_t i = 0;
    std::uint64_t letters = 0;
    while (i < reference.size() && reference[i] >= 'A' && reference[i] <= 'Z') {
        letters = letters * 26 + static_cast<std::uint64_t>(reference[i] - 'A' + 1);
        if (++i > 6) {
            return false;
        }
    }
    std::uint64_t digits = 0;
    const std::size_t firstDigit = i;
    while (i < reference.size() && reference[i] >= '0' && reference[i] <= '9') {
        digits = digits * 10 + static_cast<std::uint64_t>(reference[i] - '0');
        if (++i - firstDigit > 9) {
            return false;
        }
    }
    if (letters == 0 || digits == 0 || i != reference.size()) {
        return false;
    }
    row = digits - 1;
    column = letters - 1;
    return true;
}

}  // namespace

std::vector<std::vector<std::string>> XlsxReader::read(ZipArchive& archive) {
    std::string workbookPart = OfficeXml::relationshipTarget(archive, "", "officeDocument");
    if (workbookPart.empty() || !archive.contains(workbookPart)) {
        workbookPart = "xl/workbook.xml";
    }
    pugi::xml_document workbook;
    if (!OfficeXml::load(archive, workbookPart, workbook)) {
        throw OfficeError(kNoSheet);
    }
    const pugi::xml_node firstSheet = workbook.child("workbook").child("sheets").child("sheet");
    const std::string_view sheetId = firstSheet.attribute("r:id").as_string();

    std::string sheetPart = OfficeXml::relationshipById(archive, workbookPart, sheetId);
    if (sheetPart.empty()) {
        const std::size_t slash = workbookPart.rfind('/');
        sheetPart = workbookPart.substr(0, slash + 1) + "worksheets/sheet1.xml";
    }

    std::vector<std::string> shared;
    const std::string sharedPart =
        OfficeXml::relationshipTarget(archive, workbookPart, "sharedStrings");
    pugi::xml_document sharedStrings;
    if (!sharedPart.empty() && OfficeXml::load(archive, sharedPart, sharedStrings)) {
        for (const pugi::xml_node item : sharedStrings.child("sst").children("si")) {
            if (shared.size() >= SheetBuilder::kMaxCells) {
                throw OfficeError(
                    "Bảng tính có quá nhiều chữ. Hãy chia các câu hỏi thành nhiều tệp nhỏ hơn.");
            }
            shared.push_back(stringItem(item));
        }
    }

    pugi::xml_document sheet;
    if (!OfficeXml::load(archive, sheetPart, sheet)) {
        throw OfficeError(kNoSheet);
    }
    SheetBuilder rows;
    std::uint64_t rowIndex = 0;
    for (const pugi::xml_node row : sheet.child("worksheet").child("sheetData").children("row")) {
        if (const unsigned number = row.attribute("r").as_uint(0); number > 0) {
            rowIndex = number - 1;
        }
        std::uint64_t columnIndex = 0;
        for (const pugi::xml_node cell : row.children("c")) {
            std::uint64_t cellRow = rowIndex;
            if (const pugi::xml_attribute reference = cell.attribute("r")) {
                if (!parseReference(reference.as_string(), cellRow, columnIndex)) {
                    cellRow = rowIndex;
                }
            }
            const std::string_view type = cell.attribute("t").as_string();
            const char* value = cell.child("v").text().get();
            std::string text;
            if (type == "s") {
                const unsigned index = cell.child("v").text().as_uint(UINT32_MAX);
                if (index < shared.size()) {
                    text = shared[index];
                }
            } else if (type == "inlineStr") {
                text = stringItem(cell.child("is"));
            } else if (type == "b") {
                text = *value == '\0' ? "" : std::string_view(value) == "1" ? "TRUE" : "FALSE";
            } else {
                text = value;  // numbers, formula strings and errors as stored
            }
            rows.set(cellRow, columnIndex, text);
            ++columnIndex;
        }
        ++rowIndex;
    }
    return rows.finish();
}

}  // namespace tracnghiem
