#include "authoring/WordReader.h"

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/OfficeError.h"
#include "authoring/OfficeXml.h"
#include "authoring/ZipArchive.h"

namespace tracnghiem {

namespace {

bool named(pugi::xml_node node, const char* name) {
    return std::string_view(node.name()) == name;
}

// Elements that only wrap content: content controls, custom XML, smart tags, links,
// inserted and moved-here text, simple fields (whose children are the field's result).
bool isWrapper(std::string_view name) {
    return name == "w:sdt" || name == "w:sdtContent" || name == "w:customXml" ||
           name == "w:smartTag" || name == "w:hyperlink" || name == "w:ins" || name == "w:moveTo" ||
           name == "w:fldSimple" || name == "w:bdo" || name == "w:dir";
}

}  // namespace

DocumentText WordReader::read(ZipArchive& archive) {
    std::string mainPart = OfficeXml::relationshipTarget(archive, "", "officeDocument");
    if (mainPart.empty() || !archive.contains(mainPart)) {
        mainPart = "word/document.xml";
    }
    pugi::xml_document document;
    if (!OfficeXml::load(archive, mainPart, document)) {
        throw OfficeError(
            "Tệp Word thiếu phần nội dung chính, không đọc được. Hãy mở bằng Word hoặc "
            "LibreOffice rồi lưu lại thành .docx.");
    }
    WordReader reader;
    {
        pugi::xml_document part;
        const std::string styles = OfficeXml::relationshipTarget(archive, mainPart, "styles");
        if (!styles.empty() && OfficeXml::load(archive, styles, part)) {
            reader.styles_.load(part);
        }
    }
    {
        pugi::xml_document part;
        const std::string numbering = OfficeXml::relationshipTarget(archive, mainPart, "numbering");
        if (!numbering.empty() && OfficeXml::load(archive, numbering, part)) {
            reader.numbering_.load(part);
        }
    }
    reader.blocks(document.child("w:document").child("w:body"));
    return reader.lines_.finish();
}

void WordReader::blocks(const pugi::xml_node parent) {
    for (const pugi::xml_node child : parent.children()) {
        const std::string_view name = child.name();
        if (name == "w:p") {
            paragraph(child);
        } else if (name == "w:tbl") {
            table(child);
        } else if (isWrapper(name)) {
            blocks(child);
        }
    }
}

void WordReader::table(const pugi::xml_node tbl) {
    // The table style's areas (header row, first column...) that this table turns on, by its
    // w:tblLook: the attributes of Word 2010 and later, else the older bit mask.
    const pugi::xml_node tblPr = tbl.child("w:tblPr");
    const std::string styleId = tblPr.child("w:tblStyle").attribute("w:val").as_string();
    const pugi::xml_node look = tblPr.child("w:tblLook");
    const unsigned long mask = std::strtoul(look.attribute("w:val").as_string(), nullptr, 16);
    const auto on = [&](const char* attribute, unsigned bit) {
        const pugi::xml_attribute value = look.attribute(attribute);
        return value ? OfficeXml::isOn(look, attribute) : (mask & bit) != 0;
    };
    unsigned areasOn = 0;
    areasOn |= on("w:firstRow", 0x0020) ? WordStyles::FirstRow : 0u;
    areasOn |= on("w:lastRow", 0x0040) ? WordStyles::LastRow : 0u;
    areasOn |= on("w:firstColumn", 0x0080) ? WordStyles::FirstColumn : 0u;
    areasOn |= on("w:lastColumn", 0x0100) ? WordStyles::LastColumn : 0u;

    // Rows and cells may sit inside content controls; walk down to them.
    std::vector<pugi::xml_node> rowNodes;
    const auto collectRows = [&](auto&& self, pugi::xml_node parent) -> void {
        for (const pugi::xml_node child : parent.children()) {
            if (named(child, "w:tr")) {
                if (!child.child("w:trPr").child("w:del")) {  // a deleted row is left out
                    rowNodes.push_back(child);
                }
            } else if (isWrapper(child.name())) {
                self(self, child);
            }
        }
    };
    collectRows(collectRows, tbl);

    ++tableDepth_;
    for (std::size_t row = 0; row < rowNodes.size(); ++row) {
        std::vector<pugi::xml_node> cells;
        const auto collectCells = [&](auto&& self, pugi::xml_node parent) -> void {
            for (const pugi::xml_node child : parent.children()) {
                if (named(child, "w:tc")) {
                    cells.push_back(child);
                } else if (isWrapper(child.name())) {
                    self(self, child);
                }
            }
        };
        collectCells(collectCells, rowNodes[row]);
        for (std::size_t column = 0; column < cells.size(); ++column) {
            if (column > 0) {
                lines_.append(tableDepth_ > 1 ? " " : "\t");
            }
            unsigned areas = 0;
            areas |= row == 0 ? WordStyles::FirstRow : 0u;
            areas |= row + 1 == rowNodes.size() ? WordStyles::LastRow : 0u;
            areas |= column == 0 ? WordStyles::FirstColumn : 0u;
            areas |= column + 1 == cells.size() ? WordStyles::LastColumn : 0u;
            cell(cells[column], styles_.tableFormat(styleId, areas & areasOn));
        }
        if (tableDepth_ > 1) {
            lines_.append(" ");  // a table inside a cell stays in that cell
        } else {
            lines_.endLine();
        }
    }
    --tableDepth_;
}

void WordReader::cell(const pugi::xml_node tc, const RunFormat& format) {
    const RunFormat outer = cellFormat_;
    cellFormat_ = format;
    // Several paragraphs in one cell read as one line, separated by spaces.
    bool first = true;
    const auto walk = [&](auto&& self, pugi::xml_node parent) -> void {
        for (const pugi::xml_node child : parent.children()) {
            const std::string_view name = child.name();
            if (name == "w:p" || name == "w:tbl") {
                if (!first) {
                    lines_.append(" ");
                }
                first = false;
                if (name == "w:p") {
                    paragraph(child);
                } else {
                    table(child);
                }
            } else if (isWrapper(name)) {
                self(self, child);
            }
        }
    };
    walk(walk, tc);
    cellFormat_ = outer;
}

void WordReader::paragraph(const pugi::xml_node p) {
    const pugi::xml_node pPr = p.child("w:pPr");
    const std::string styleId = pPr.child("w:pStyle").attribute("w:val").as_string();
    const RunFormat base =
        styles_.paragraphBase(styleId, tableDepth_ > 0 ? cellFormat_ : RunFormat{});

    WordListRef list = styles_.styleList(styleId);
    if (const pugi::xml_node numPr = pPr.child("w:numPr")) {
        const WordListRef direct = WordStyles::listRef(numPr);
        if (direct.numId >= 0) {
            list.numId = direct.numId;
        }
        if (direct.level >= 0) {
            list.level = direct.level;
        }
    }
    if (list.numId > 0) {
        lines_.append(numbering_.next(list.numId, list.level));
    }
    inlines(p, base);
    if (tableDepth_ == 0) {
        lines_.endLine();
    }
}

void WordReader::inlines(const pugi::xml_node parent, const RunFormat& base) {
    for (const pugi::xml_node child : parent.children()) {
        const std::string_view name = child.name();
        if (name == "w:r") {
            run(child, base);
        } else if (name == "m:oMath" || name == "m:oMathPara") {
            lines_.markEquation();
        } else if (isWrapper(name)) {
            inlines(child, base);
        } else if (name == "mc:AlternateContent") {
            // The first choice is what Word shows; the fallback repeats it for older programs.
            inlines(child.child("mc:Choice"), base);
        }
        // Deleted and moved-away text, comment and bookmark marks and the paragraph's
        // properties are not part of the text.
    }
}

void WordReader::run(const pugi::xml_node r, const RunFormat& base) {
    const pugi::xml_node rPr = r.child("w:rPr");
    RunFormat format = base;
    format.overlay(styles_.characterStyle(rPr.child("w:rStyle").attribute("w:val").as_string()));
    format.overlay(WordStyles::runFormat(rPr));
    if (format.hidden == RunFormat::On) {
        return;
    }
    const unsigned emphasis = format.emphasisOver(base);
    for (const pugi::xml_node child : r.children()) {
        const std::string_view name = child.name();
        if (name == "w:t") {
            lines_.append(child.text().get(), emphasis);
        } else if (name == "w:tab" || name == "w:ptab") {
            tab();
        } else if (name == "w:br" || name == "w:cr") {
            lineBreak();
        } else if (name == "w:noBreakHyphen") {
            lines_.append("-", emphasis);
        } else if (name == "w:drawing" || name == "w:pict" || name == "w:object") {
            object(child);
        } else if (name == "mc:AlternateContent") {
            for (const pugi::xml_node inner : child.child("mc:Choice").children()) {
                object(inner);
            }
        }
        // Field instructions, footnote and comment references, deleted text and soft hyphens
        // are not seen by a reader.
    }
}

void WordReader::object(const pugi::xml_node element) {
    // Equation editors (Microsoft Equation 3, MathType) embed their formulas as OLE objects.
    const pugi::xml_node ole = element.child("o:OLEObject");
    if (ole && std::string_view(ole.attribute("ProgID").as_string()).starts_with("Equation")) {
        lines_.markEquation();
    } else if (named(element, "w:drawing") || named(element, "w:pict") ||
               named(element, "w:object")) {
        lines_.markPicture();
    }
}

void WordReader::lineBreak() {
    if (tableDepth_ > 0) {
        lines_.append(" ");
    } else {
        lines_.endLine();
    }
}

void WordReader::tab() {
    lines_.append(tableDepth_ > 0 ? " " : "\t");
}

}  // namespace tracnghiem
