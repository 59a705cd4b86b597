#include "authoring/office/OdsReader.h"

#include <algorithm>
#include <cstdint>
#include <pugixml.hpp>
#include <string_view>

#include "authoring/office/OfficeError.h"
#include "authoring/office/OfficeXml.h"
#include "authoring/office/SheetBuilder.h"
#include "authoring/office/ZipArchive.h"

namespace tracnghiem {

namespace {

// A repeat count beyond this is cut to it: a sheet never has more rows.
constexpr std::uint64_t kMaxRepeat = 1u << 20;
constexpr std::uint64_t kMaxSpaces = 1000;

std::uint64_t repeatOf(const pugi::xml_node node, const char* attribute) {
    const unsigned long long count = node.attribute(attribute).as_ullong(1);
    return std::clamp<std::uint64_t>(count, 1, kMaxRepeat);
}

// The text of a paragraph with ODF's white space rules: runs of spaces, tabs and line ends in
// the XML count as one space, text:s, text:tab and text:line-break are kept.
void paragraphText(const pugi::xml_node parent, std::string& text) {
    for (const pugi::xml_node child : parent.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            for (const char c : std::string_view(child.value())) {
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
            text.append(std::min<std::uint64_t>(child.attribute("text:c").as_ullong(1), kMaxSpaces),
                        ' ');
        } else if (name == "text:tab") {
            text += '\t';
        } else if (name == "text:line-break") {
            text += '\n';
        } else if (name == "text:span" || name == "text:a" || name == "text:meta" ||
                   name == "text:ruby-base") {
            paragraphText(child, text);
        }
        // Notes and annotations are not part of what the cell shows.
    }
}

class SheetWalker {
public:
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
    SheetBuilder builder;

private:
    void row(const pugi::xml_node element) {
        const std::uint64_t repeat = repeatOf(element, "table:number-rows-repeated");
        std::vector<std::pair<std::uint64_t, std::string>> cells;
        std::uint64_t column = 0;
        for (const pugi::xml_node cell : element.children()) {
            const std::string_view name = cell.name();
            if (name != "table:table-cell" && name != "table:covered-table-cell") {
                continue;
            }
            const std::uint64_t columns = repeatOf(cell, "table:number-columns-repeated");
            std::string text;
            for (const pugi::xml_node paragraph : cell.children("text:p")) {
                if (!text.empty() || paragraph.previous_sibling("text:p")) {
                    text += '\n';
                }
                paragraphText(paragraph, text);
            }
            while (!text.empty() && text.back() == ' ') {
                text.pop_back();
            }
            for (std::uint64_t i = 0; i < columns && !text.empty(); ++i) {
                if (column + i >= SheetBuilder::kMaxColumns) {
                    builder.set(next_, column + i, text);  // refuses the too wide sheet
                }
                cells.emplace_back(column + i, text);
            }
            column += columns;
        }
        // A repeated row is written out only when it holds text.
        for (std::uint64_t copy = 0; copy < repeat && !cells.empty(); ++copy) {
            for (const auto& [at, text] : cells) {
                builder.set(next_ + copy, at, text);
            }
        }
        next_ += repeat;
    }

    std::uint64_t next_ = 0;
};

}  // namespace

std::vector<std::vector<std::string>> OdsReader::read(ZipArchive& archive) {
    pugi::xml_document content;
    if (!OfficeXml::load(archive, "content.xml", content)) {
        throw OfficeError(
            "Tệp LibreOffice Calc thiếu phần nội dung, không đọc được. Hãy mở bằng LibreOffice "
            "rồi lưu lại thành .ods hoặc .xlsx.");
    }
    const pugi::xml_node table = content.child("office:document-content")
                                     .child("office:body")
                                     .child("office:spreadsheet")
                                     .child("table:table");
    SheetWalker walker;
    walker.rows(table);
    return walker.builder.finish();
}

}  // namespace tracnghiem
