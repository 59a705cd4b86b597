/*
 * Reads the visible tables of a spreadsheet's content.xml into one SheetCells each, taking cell
 * text from the paragraphs stored with the cell rather than formatting values itself. Hidden
 * tables are left out and reported to the caller by name. For each remaining table, a walker
 * passes over the columns and then the rows, keeping its own position because elements carry
 * repeat counts instead of coordinates. Text sizes are reserved with the shared SheetBuilder
 * before repeated cells are written out, so a short element with a huge count is measured before
 * it is expanded.
 */
#include "authoring/office/OdsReader.h"

#include <algorithm>
#include <cstdint>
#include <pugixml.hpp>
#include <set>
#include <string_view>

#include "authoring/office/OfficeError.h"
#include "authoring/office/OfficeXml.h"
#include "authoring/office/ZipArchive.h"

namespace tracnghiem {

namespace {

// A repeat count beyond this is cut to it: a sheet never has more rows.
constexpr std::uint64_t kMaxRepeat = 1u << 20;
// Limits what one text:s element can add, whatever count it states.
constexpr std::uint64_t kMaxSpaces = 1000;

// Gives at least 1, so position always moves forward: a missing attribute or "0" counts as 1, and
// 5000000 is cut to 1048576.
std::uint64_t repeatOf(const pugi::xml_node node, const char* attribute) {
    const unsigned long long count = node.attribute(attribute).as_ullong(1);
    return std::clamp<std::uint64_t>(count, 1, kMaxRepeat);
}

bool isHidden(const pugi::xml_node node) {
    const std::string_view visibility = node.attribute("table:visibility").as_string();
    return visibility == "collapse" || visibility == "filter";
}

// Serves a single table, since both positions start at 0 and are not reset. The builder is held by
// reference and must outlive the walker.
class SheetWalker {
public:
    explicit SheetWalker(SheetBuilder& builder) : builder_(builder) {}

    void columns(const pugi::xml_node parent) {
        for (const pugi::xml_node child : parent.children()) {
            const std::string_view name = child.name();
            if (name == "table:table-column") {
                const std::uint64_t repeat = repeatOf(child, "table:number-columns-repeated");
                if (isHidden(child)) {
                    // The last column element may repeat up to the sheet's edge or past it, so the
                    // end is clipped. With nextColumn_ 3 and repeat 2, columns 3 and 4 are hidden
                    // and the next element starts at 5.
                    const std::uint64_t end =
                        std::min(nextColumn_ + repeat, SheetBuilder::kMaxColumns);
                    for (std::uint64_t column = nextColumn_; column < end; ++column) {
                        builder_.hideColumn(column);
                    }
                }
                nextColumn_ += repeat;
            } else if (name == "table:table-columns" || name == "table:table-header-columns" ||
                       name == "table:table-column-group") {
                // Groups nest, and the recursion shares nextColumn_, so columns inside a group
                // continue the numbering of those before it.
                columns(child);
            }
        }
    }

    void rows(const pugi::xml_node parent) {
        for (const pugi::xml_node child : parent.children()) {
            const std::string_view name = child.name();
            if (name == "table:table-row") {
                row(child);
            } else if (name == "table:table-header-rows" || name == "table:table-rows" ||
                       name == "table:table-row-group") {
                rows(child);
            }
        }
    }

private:
    // A run of equal cells in a row: `count` copies of `text` from `column` on.
    struct Run {
        std::uint64_t column;
        std::uint64_t count;
        std::string text;
    };

    // The text of a paragraph with ODF's white space rules: runs of spaces, tabs and line ends
    // in the XML count as one space, text:s, text:tab and text:line-break are kept. The spaces
    // of text:s are counted against the document's bound as they are written.
    void paragraphText(const pugi::xml_node parent, std::string& text, std::uint64_t column) {
        for (const pugi::xml_node child : parent.children()) {
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
                for (const char c : std::string_view(child.value())) {
                    // `text` carries over between nodes and nested spans, so a space ending one
                    // span and another starting the next become one, and white space at the very
                    // start of the cell is dropped.
                    const bool space = c == ' ' || c == '\t' || c == '\n' || c == '\r';
                    if (!space) {
                        text += c;
                    } else if (!text.empty() && text.back() != ' ') {
                        text += ' ';
                    }
                }
                continue;
            }
            const std::string_view name = child.name();
            if (name == "text:s") {
                const std::uint64_t spaces =
                    std::min<std::uint64_t>(child.attribute("text:c").as_ullong(1), kMaxSpaces);
                // The cell's whole text is counted only once it is complete; without this step,
                // many text:s elements could build a very long string first.
                builder_.reserve(spaces, 1, next_, column);
                text.append(spaces, ' ');
            } else if (name == "text:tab") {
                text += '\t';
            } else if (name == "text:line-break") {
                text += '\n';
            } else if (name == "text:span" || name == "text:a" || name == "text:meta" ||
                       name == "text:ruby-base") {
                paragraphText(child, text, column);
            }
            // Notes and annotations are not part of what the cell shows.
        }
    }

    // Works in two stages: the cells are gathered once as runs and problems, then the runs are
    // written for each repeated row. next_ stays at the first copy until the end, so the positions
    // given to the builder meanwhile refer to that row.
    void row(const pugi::xml_node element) {
        const std::uint64_t repeat = repeatOf(element, "table:number-rows-repeated");
        std::vector<Run> runs;
        std::vector<std::pair<std::uint64_t, std::string>> problems;
        std::uint64_t column = 0;
        std::uint64_t rowBytes = 0;
        for (const pugi::xml_node cell : element.children()) {
            const std::string_view name = cell.name();
            // Covered cells, which lie under a merged one, must be counted as well, or the cells
            // after a merge would shift left.
            if (name != "table:table-cell" && name != "table:covered-table-cell") {
                continue;
            }
            const std::uint64_t columns = repeatOf(cell, "table:number-columns-repeated");
            std::string text;
            bool shown = false;
            for (const pugi::xml_node paragraph : cell.children("text:p")) {
                // The sibling test keeps the line break after an empty first paragraph: an empty
                // one followed by "a" gives a line end and then "a".
                if (!text.empty() || paragraph.previous_sibling("text:p")) {
                    text += '\n';
                }
                paragraphText(paragraph, text, column);
                shown = true;
            }
            while (!text.empty() && text.back() == ' ') {
                text.pop_back();
            }
            // LibreOffice writes what a number, date or percentage shows beside its value;
            // without it, how the value shows is not sure.
            const std::string_view type = cell.attribute("office:value-type").as_string();
            // `shown` records that a paragraph exists, not that it has text, so a number displayed
            // as nothing is accepted while one without a paragraph is reported.
            if (!shown && !type.empty() && type != "string") {
                problems.emplace_back(
                    column,
                    "ô có giá trị mà tệp không ghi nó hiện ra thế nào; hãy mở bằng "
                    "LibreOffice Calc rồi lưu lại");
            }
            // Cells without text just advance the column, so empty filler repeated to the edge of
            // the sheet takes no space and does not trigger the width check.
            if (!text.empty()) {
                if (column + columns > SheetBuilder::kMaxColumns) {
                    builder_.set(next_, column + columns - 1, text);  // refuses the wide sheet
                }
                builder_.reserve(text.size(), columns, next_, column);
                // The size of one row copy: "ab" repeated over 3 columns adds 6. This must come
                // before the next line, which moves the text away.
                rowBytes += text.size() * columns;
                runs.push_back({column, columns, std::move(text)});
            }
            column += columns;
        }
        // A repeated row is written out only when it holds text; its copies are counted
        // against the bound before any is.
        if (!runs.empty() && repeat > 1) {
            // The first copy was already counted cell by cell, hence repeat - 1: a 6-byte row
            // repeated 4 times reserves 6 bytes 3 more times.
            builder_.reserve(rowBytes, repeat - 1, next_, runs.front().column);
        }
        if (isHidden(element) && !runs.empty()) {
            // Rows beyond the bound refuse the sheet when they are written out.
            for (std::uint64_t row = next_; row < std::min(next_ + repeat, SheetBuilder::kMaxRows);
                 ++row) {
                builder_.hideRow(row);
            }
        }
        // The test on runs keeps a blank row repeated a million times from looping for nothing.
        for (std::uint64_t copy = 0; copy < repeat && !runs.empty(); ++copy) {
            for (const Run& run : runs) {
                for (std::uint64_t i = 0; i < run.count; ++i) {
                    builder_.set(next_ + copy, run.column + i, run.text);
                }
            }
        }
        // A problem is reported once, at the first row and first column of its repeats, and also
        // when the row holds no text.
        for (auto& [at, message] : problems) {
            builder_.problem(next_, at, std::move(message));
        }
        // Blank rows advance the position too, so text below a gap keeps its real row number.
        next_ += repeat;
    }

    SheetBuilder& builder_;
    std::uint64_t next_ = 0;
    std::uint64_t nextColumn_ = 0;
};

// The names of the table styles that hide their table (style:table-properties
// table:display="false").
std::set<std::string, std::less<>> hiddenTableStyles(const pugi::xml_node content) {
    // std::less<> lets read look up a string_view without building a std::string for it.
    std::set<std::string, std::less<>> names;
    for (const pugi::xml_node style :
         content.child("office:automatic-styles").children("style:style")) {
        if (std::string_view(
                style.child("style:table-properties").attribute("table:display").as_string()) ==
            "false") {
            names.insert(style.attribute("style:name").as_string());
        }
    }
    return names;
}

}  // namespace

std::vector<SheetCells> OdsReader::read(ZipArchive& archive, std::vector<std::string>& skipped) {
    pugi::xml_document content;
    if (!OfficeXml::load(archive, "content.xml", content)) {
        throw OfficeError(
            "Tệp LibreOffice Calc thiếu phần nội dung, không đọc được. Hãy mở bằng LibreOffice "
            "rồi lưu lại thành .ods hoặc .xlsx.");
    }
    // pugixml returns null nodes for missing elements, so a document without a spreadsheet body
    // runs the loop below zero times.
    const pugi::xml_node document = content.child("office:document-content");
    const auto hiddenStyles = hiddenTableStyles(document);
    std::vector<SheetCells> sheets;
    SheetBuilder builder;
    for (const pugi::xml_node table :
         document.child("office:body").child("office:spreadsheet").children("table:table")) {
        const std::string name = table.attribute("table:name").as_string();
        // A table can be hidden by its own attribute or through its style, so both are checked.
        if (std::string_view(table.attribute("table:display").as_string()) == "false" ||
            hiddenStyles.contains(
                std::string_view(table.attribute("table:style-name").as_string()))) {
            skipped.push_back("đã bỏ trang tính ẩn \"" + name + "\"");
            continue;
        }
        builder.begin(name);
        SheetWalker walker(builder);
        walker.columns(table);
        walker.rows(table);
        sheets.push_back(builder.finish());
    }
    // Throws when nothing was read but something was skipped. With no tables and `skipped` still
    // empty, the caller gets an empty list instead.
    if (sheets.empty() && !skipped.empty()) {
        throw OfficeError(
            "Mọi trang của bảng tính đều bị ẩn. Hãy hiện trang có câu hỏi (chuột phải vào tên "
            "trang > Hiện trang) rồi lưu lại.");
    }
    return sheets;
}

}  // namespace tracnghiem
