/*
 * Turns an Excel workbook into one SheetCells for each visible sheet. The reader first finds the
 * workbook part, then loads what all sheets share: the date system, the shared strings and the
 * number formats, since cells refer to the last two by index. Each sheet is then walked cell by
 * cell: its position is worked out, its text is made by shownText(), and both go to a SheetBuilder
 * that is reused from sheet to sheet between begin() and finish(). A doubtful cell is recorded as
 * a problem at its position and reading goes on, while a workbook or sheet part that cannot be
 * loaded ends the whole read with an OfficeError.
 */
#include "authoring/office/XlsxReader.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <map>
#include <pugixml.hpp>
#include <string_view>

#include "authoring/office/NumberFormat.h"
#include "authoring/office/OfficeError.h"
#include "authoring/office/OfficeXml.h"
#include "authoring/office/ZipArchive.h"

namespace tracnghiem {

namespace {

// Used when the workbook part or a visible sheet's part cannot be loaded, and when the workbook
// lists no sheets.
const char* const kNoSheet =
    "Tệp Excel không có trang tính nào đọc được. Hãy mở bằng Excel hoặc LibreOffice rồi lưu "
    "lại thành .xlsx.";

// The text of a shared or inline string: its own text, or the text of its formatted pieces;
// the phonetic guides of East Asian text are left out.
std::string stringItem(const pugi::xml_node item) {
    // A plain string has its text directly under the item, a formatted one in r pieces. Only these
    // two places are read, so text under other children, such as phonetic runs, stays out.
    std::string text = item.child("t").text().get();
    for (const pugi::xml_node piece : item.children("r")) {
        text += piece.child("t").text().get();
    }
    return text;
}

// "BC12" → row 11, column 54 (0-based); false when it is no cell reference.
bool parseReference(std::string_view reference, std::uint64_t& row, std::uint64_t& column) {
    // Letters are digits in base 26 that run from 1 to 26, with no zero: "BC" is 2 * 26 + 3 = 55,
    // so column 54 counted from 0. Row and column are written only on success, and callers rely on
    // keeping their old values otherwise.
    std::size_t i = 0;
    std::uint64_t letters = 0;
    while (i < reference.size() && reference[i] >= 'A' && reference[i] <= 'Z') {
        letters = letters * 26 + static_cast<std::uint64_t>(reference[i] - 'A' + 1);
        // Six letters and nine digits are the most accepted, which keeps both sums far from
        // overflowing 64 bits.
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
    // Both parts must be present and nothing may follow them. Row 0 is refused as well, since
    // digits - 1 would wrap around to a huge number.
    if (letters == 0 || digits == 0 || i != reference.size()) {
        return false;
    }
    row = digits - 1;
    column = letters - 1;
    return true;
}

// A whole number written with digits only, as Excel writes indexes: not "-1", "1.9", "0x1".
bool parseIndex(std::string_view text, std::uint64_t& value) {
    // Ten digits always fit in 64 bits, so a text that passes this test converts without overflow.
    // Callers still have to check the value against the size of their list.
    if (text.empty() || text.size() > 10 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    return std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc();
}

bool isTrue(const pugi::xml_attribute attribute) {
    const std::string_view value = attribute.as_string();
    return value == "1" || value == "true";
}

// The number formats of the workbook's styles: for each cell style, its format code.
class Styles {
public:
    // A workbook without a readable styles part leaves both lists empty, and formatOf() then
    // treats plain cells as having format 0.
    Styles(ZipArchive& archive, const std::string& workbookPart) {
        const std::string part = OfficeXml::relationshipTarget(archive, workbookPart, "styles");
        pugi::xml_document styles;
        if (part.empty() || !OfficeXml::load(archive, part, styles)) {
            return;
        }
        const pugi::xml_node sheet = styles.child("styleSheet");
        for (const pugi::xml_node format : sheet.child("numFmts").children("numFmt")) {
            custom_[format.attribute("numFmtId").as_uint(0)] =
                format.attribute("formatCode").as_string();
        }
        // The position in cellXfs is the number a cell's s attribute refers to, so every xf must
        // be pushed, even one without a numFmtId, or later styles would shift.
        for (const pugi::xml_node xf : sheet.child("cellXfs").children("xf")) {
            if (formats_.size() >= SheetBuilder::kMaxCells) {
                break;
            }
            formats_.push_back(xf.attribute("numFmtId").as_uint(0));
        }
    }

    // The cell style's format id, or nothing when the style is not in the file.
    std::optional<unsigned> formatOf(const pugi::xml_node cell) const {
        const pugi::xml_attribute style = cell.attribute("s");
        // A cell that names no style has the first one, or format 0 when the workbook lists none.
        if (!style) {
            return formats_.empty() ? 0u : formats_.front();
        }
        std::uint64_t index = 0;
        // Without a result here the cell is reported as broken instead of being shown in a guessed
        // format.
        if (!parseIndex(style.as_string(), index) || index >= formats_.size()) {
            return formats_.empty() && index == 0 ? std::optional<unsigned>(0) : std::nullopt;
        }
        return formats_[static_cast<std::size_t>(index)];
    }

    // The code of a format id; empty when the id shows differently from computer to computer
    // or is not known.
    std::string codeOf(unsigned id) const {
        // 14 and 22 are the computer's own short date, whatever code the file writes.
        if (id == 14 || id == 22) {
            return {};
        }
        if (const auto found = custom_.find(id); found != custom_.end()) {
            return found->second;
        }
        return NumberFormat::builtIn(id);
    }

private:
    std::map<unsigned, std::string> custom_;
    std::vector<unsigned> formats_;
};

// What a cell shows, or why that is not sure.
NumberFormat::Shown shownText(const pugi::xml_node cell, const std::vector<std::string>& shared,
                              const Styles& styles, bool date1904) {
    // A filled problem means the text is not sure. The style is checked before the type, so even a
    // text cell is refused when its style is not in the file.
    NumberFormat::Shown shown;
    const std::string_view type = cell.attribute("t").as_string();
    // pugixml gives an empty string, not null, for a missing v element, so value can be
    // dereferenced below.
    const char* value = cell.child("v").text().get();
    const std::optional<unsigned> format = styles.formatOf(cell);
    if (!format) {
        shown.problem =
            "ô dùng một kiểu định dạng không có trong tệp; tệp bị hỏng: hãy mở bằng Excel, "
            "kiểm tra ô này rồi lưu lại";
        return shown;
    }
    const std::string code = styles.codeOf(*format);
    if (type == "s") {
        std::uint64_t index = 0;
        // The index is text from the file, so it is checked before it is used. When the shared
        // strings part is absent the list is empty, and each cell of this type ends up here as a
        // problem.
        if (!parseIndex(value, index) || index >= shared.size()) {
            shown.problem = "ô ghi số thứ tự \"" + std::string(value) +
                            "\" của một chuỗi chữ dùng chung, mà tệp không có chuỗi nào mang số "
                            "đó; tệp bị hỏng: hãy mở bằng Excel, gõ lại nội dung ô này rồi lưu lại";
            return shown;
        }
        return NumberFormat::text(shared[static_cast<std::size_t>(index)], code);
    }
    if (type == "inlineStr") {
        return NumberFormat::text(stringItem(cell.child("is")), code);
    }
    if (type == "str") {
        return NumberFormat::text(value, code);  // a formula's text
    }
    if (type == "b") {
        // A cell without a value shows nothing, "1" shows TRUE and any other value shows FALSE.
        shown.text = *value == '\0' ? "" : std::string_view(value) == "1" ? "TRUE" : "FALSE";
        return shown;
    }
    if (type == "e") {
        shown.text = value;  // "#DIV/0!", as Excel shows it
        return shown;
    }
    // From here on the cell is a number: either it has no type or the type is "n".
    if (type != "" && type != "n") {
        shown.problem = "ô có kiểu giá trị \"" + std::string(type) +
                        "\" mà chương trình không đọc được; hãy gõ nội dung ô thành chữ (thêm "
                        "dấu ' ở đầu) rồi lưu lại";
        return shown;
    }
    // This has to come before the format check: an empty cell that merely carries a
    // computer-dependent date format shows nothing and is no problem.
    if (*value == '\0') {
        return shown;
    }
    // An empty code means codeOf() could not name one fixed format. Format 0 is let through to
    // NumberFormat::number() with whatever code it has.
    if (code.empty() && *format != 0) {
        // The date as the two usual settings show it, so that the teacher sees why.
        const NumberFormat::Shown dayFirst = NumberFormat::number(value, "dd/mm/yyyy", date1904);
        const NumberFormat::Shown monthFirst = NumberFormat::number(value, "m/d/yyyy", date1904);
        // The two readings are quoted only if both could be made. The value 45000 in the 1900 date
        // system gives 15/03/2023 and 3/15/2023; a value that is no valid date falls to the
        // general message.
        if ((*format == 14 || *format == 22) && dayFirst.problem.empty() &&
            monthFirst.problem.empty()) {
            shown.problem = "ngày tháng hiện theo cài đặt của từng máy (\"" + dayFirst.text +
                            "\" hay \"" + monthFirst.text +
                            "\"); hãy định dạng ô theo kiểu dd/mm/yyyy (Định dạng ô > Tùy chỉnh) "
                            "rồi lưu lại";
        } else {
            shown.problem = "không rõ ô hiện giá trị " + std::string(value) +
                            " thế nào (kiểu định dạng số " + std::to_string(*format) +
                            " hiện khác nhau tùy máy); hãy chọn định dạng khác cho ô này, hoặc "
                            "gõ nội dung ô thành chữ (thêm dấu ' ở đầu) rồi lưu lại";
        }
        return shown;
    }
    return NumberFormat::number(value, code, date1904);
}

void readSheet(const pugi::xml_node worksheet, const std::vector<std::string>& shared,
               const Styles& styles, bool date1904, SheetBuilder& rows) {
    // Hidden column ranges summed as differences, so that any number of ranges costs one
    // pass over the columns a sheet may fill.
    std::vector<int> starts(SheetBuilder::kMaxColumns + 1);
    for (const pugi::xml_node column : worksheet.child("cols").children("col")) {
        // The file counts columns from 1 with max included, here they count from 0 with end
        // excluded. Hidden columns 2 to 4 give first 1 and end 4: +1 at index 1 and -1 at index 4,
        // so the running sum is positive for indexes 1, 2 and 3. A range without max has end 0 and
        // is passed over.
        const std::uint64_t first = std::max(1u, column.attribute("min").as_uint(1)) - 1;
        const std::uint64_t end =
            std::min<std::uint64_t>(column.attribute("max").as_uint(0), SheetBuilder::kMaxColumns);
        if (isTrue(column.attribute("hidden")) && first < end) {
            ++starts[first];
            // The end may equal kMaxColumns, which is why starts has one element more than there
            // are columns.
            --starts[end];
        }
    }
    int open = 0;
    for (std::uint64_t column = 0; column < SheetBuilder::kMaxColumns; ++column) {
        // Overlapping ranges add up, so a column stays hidden until the last range over it has
        // closed.
        open += starts[column];
        if (open > 0) {
            rows.hideColumn(column);
        }
    }
    std::uint64_t rowIndex = 0;
    for (const pugi::xml_node row : worksheet.child("sheetData").children("row")) {
        // A row without a number follows the one before it: after row 7 it is row 8.
        if (const unsigned number = row.attribute("r").as_uint(0); number > 0) {
            rowIndex = number - 1;
        }
        // A row beyond the bound holds no text without refusing the sheet: it need not be
        // kept as hidden.
        const bool hidden = isTrue(row.attribute("hidden")) && rowIndex < SheetBuilder::kMaxRows;
        if (hidden) {
            rows.hideRow(rowIndex);
        }
        std::uint64_t columnIndex = 0;
        for (const pugi::xml_node cell : row.children("c")) {
            std::uint64_t cellRow = rowIndex;
            if (const pugi::xml_attribute reference = cell.attribute("r")) {
                // A cell without a usable reference takes the column after the previous cell, or
                // the first column at the start of a row, and stays in its parent's row.
                if (!parseReference(reference.as_string(), cellRow, columnIndex)) {
                    cellRow = rowIndex;
                }
            }
            // A reference may place the cell in another row than its parent element. That row is
            // then hidden too, so that text from a hidden row does not show up elsewhere.
            if (hidden && cellRow != rowIndex && cellRow < SheetBuilder::kMaxRows) {
                rows.hideRow(cellRow);
            }
            NumberFormat::Shown shown = shownText(cell, shared, styles, date1904);
            if (!shown.problem.empty()) {
                rows.problem(cellRow, columnIndex, std::move(shown.problem));
            }
            rows.set(cellRow, columnIndex, shown.text);
            ++columnIndex;
        }
        ++rowIndex;
    }
}

}  // namespace

std::vector<SheetCells> XlsxReader::read(ZipArchive& archive, std::vector<std::string>& skipped) {
    std::string workbookPart = OfficeXml::relationshipTarget(archive, "", "officeDocument");
    // Falls back to the usual place of the workbook when the package relationships do not lead to
    // a part that exists.
    if (workbookPart.empty() || !archive.contains(workbookPart)) {
        workbookPart = "xl/workbook.xml";
    }
    pugi::xml_document workbook;
    if (!OfficeXml::load(archive, workbookPart, workbook)) {
        throw OfficeError(kNoSheet);
    }
    const pugi::xml_node book = workbook.child("workbook");
    const bool date1904 = isTrue(book.child("workbookPr").attribute("date1904"));

    std::vector<std::string> shared;
    const std::string sharedPart =
        OfficeXml::relationshipTarget(archive, workbookPart, "sharedStrings");
    pugi::xml_document sharedStrings;
    // The strings are optional, as a workbook may hold only numbers or inline strings. Items are
    // kept in file order, even empty ones, because cells refer to them by position.
    if (!sharedPart.empty() && OfficeXml::load(archive, sharedPart, sharedStrings)) {
        for (const pugi::xml_node item : sharedStrings.child("sst").children("si")) {
            if (shared.size() >= SheetBuilder::kMaxCells) {
                throw OfficeError(
                    "Bảng tính có quá nhiều chữ. Hãy chia các câu hỏi thành nhiều tệp nhỏ hơn.");
            }
            shared.push_back(stringItem(item));
        }
    }
    const Styles styles(archive, workbookPart);

    std::vector<SheetCells> sheets;
    SheetBuilder rows;
    bool first = true;
    for (const pugi::xml_node entry : book.child("sheets").children("sheet")) {
        const std::string name = entry.attribute("name").as_string();
        const std::string_view state = entry.attribute("state").as_string();
        if (state == "hidden" || state == "veryHidden") {
            skipped.push_back("đã bỏ trang tính ẩn \"" + name + "\"");
            // A hidden sheet uses up the first place as well, so the sheet1.xml fallback below is
            // not tried for a later sheet.
            first = false;
            continue;
        }
        std::string sheetPart =
            OfficeXml::relationshipById(archive, workbookPart, entry.attribute("r:id").as_string());
        if (sheetPart.empty() && first) {
            // "xl/workbook.xml" leads to "xl/worksheets/sheet1.xml". For a workbook part without a
            // slash, npos + 1 wraps to 0 and the folder is empty. Only the first sheet listed may
            // use this guess, or several sheets could be read from the same part.
            const std::size_t slash = workbookPart.rfind('/');
            sheetPart = workbookPart.substr(0, slash + 1) + "worksheets/sheet1.xml";
        }
        first = false;
        pugi::xml_document sheet;
        // One unreadable visible sheet fails the whole workbook, so the caller does not get a
        // partial list of sheets.
        if (sheetPart.empty() || !OfficeXml::load(archive, sheetPart, sheet)) {
            throw OfficeError(kNoSheet);
        }
        rows.begin(name);
        readSheet(sheet.child("worksheet"), shared, styles, date1904, rows);
        sheets.push_back(rows.finish());
    }
    if (sheets.empty()) {
        // Entries in skipped are taken to mean that hidden sheets were passed over, so the caller
        // should hand in an empty list.
        throw OfficeError(skipped.empty()
                              ? kNoSheet
                              : "Mọi trang của bảng tính đều bị ẩn. Hãy hiện trang có câu hỏi "
                                "(chuột phải vào tên trang > Hiện) rồi lưu lại.");
    }
    return sheets;
}

}  // namespace tracnghiem
