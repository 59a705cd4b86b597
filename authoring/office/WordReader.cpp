#include "authoring/office/WordReader.h"

#include <unicode/utf8.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "authoring/office/OfficeError.h"
#include "authoring/office/OfficeXml.h"
#include "authoring/office/SymbolFont.h"
#include "authoring/office/ZipArchive.h"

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

// The text boxes of a drawing or a VML shape; a box inside a box is read with its outer box.
void collectTextBoxes(pugi::xml_node parent, std::vector<pugi::xml_node>& boxes) {
    for (const pugi::xml_node child : parent.children()) {
        if (named(child, "w:txbxContent")) {
            boxes.push_back(child);
        } else {
            collectTextBoxes(child, boxes);
        }
    }
}

// Whether a drawing or shape also shows a picture, a chart or an embedded object.
bool showsPicture(pugi::xml_node element) {
    for (const pugi::xml_node child : element.children()) {
        const std::string_view name = child.name();
        if (name == "w:txbxContent") {
            continue;  // a picture inside a box marks the box's own line
        }
        if (name == "a:blip" || name == "pic:pic" || name == "v:imagedata" || name == "c:chart" ||
            name == "o:OLEObject" || showsPicture(child)) {
            return true;
        }
    }
    return false;
}

// A DrawingML object lies in the line when Word wraps it "in line with text"; a VML shape
// when its style does not place it absolutely. Only the outer shapes count: the shapes of a
// group are always placed absolutely, within the group.
bool floatsOnPage(pugi::xml_node element) {
    if (named(element, "w:drawing")) {
        return !element.child("wp:inline");
    }
    for (const pugi::xml_node shape : element.children()) {
        const std::string_view style = shape.attribute("style").as_string();
        if (style.find("position:absolute") != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

std::string utf8(char32_t c) {
    char bytes[4];
    std::int32_t length = 0;
    U8_APPEND_UNSAFE(bytes, length, static_cast<UChar32>(c));
    return std::string(bytes, static_cast<std::size_t>(length));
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
    // Text typed in a symbol font shows that font's signs, not its letters ("ü" is a tick).
    std::string symbolFont;
    const pugi::xml_node fonts = rPr.child("w:rFonts");
    for (const auto& [which, theme] :
         {std::pair{"w:ascii", "w:asciiTheme"}, std::pair{"w:hAnsi", "w:hAnsiTheme"}}) {
        const std::string_view font = fonts.attribute(which).as_string();
        // A theme font, when named, is the one shown; symbol fonts are never theme fonts.
        if (symbolFont.empty() && !fonts.attribute(theme) && SymbolFont::isSymbolFont(font)) {
            symbolFont = font;
        }
    }
    for (const pugi::xml_node child : r.children()) {
        const std::string_view name = child.name();
        if (name == "w:t" && !symbolFont.empty()) {
            symbolText(child.text().get(), symbolFont, emphasis);
        } else if (name == "w:t" && (format.script == RunFormat::Superscript ||
                                     format.script == RunFormat::Subscript)) {
            lines_.appendScript(child.text().get(), emphasis,
                                format.script == RunFormat::Superscript);
        } else if (name == "w:t") {
            lines_.append(child.text().get(), emphasis);
        } else if (name == "w:tab" || name == "w:ptab") {
            tab();
        } else if (name == "w:br" || name == "w:cr") {
            lineBreak();
        } else if (name == "w:noBreakHyphen") {
            lines_.append("-", emphasis);
        } else if (name == "w:sym") {
            symbol(child, emphasis);
        } else if (name == "w:drawing" || name == "w:pict" || name == "w:object") {
            object(child);
        } else if (name == "mc:AlternateContent") {
            // The first choice is what Word shows; the fallback repeats it (a text box's text
            // too) for older programs, and is read only when there is no choice.
            pugi::xml_node shown = child.child("mc:Choice");
            if (!shown) {
                shown = child.child("mc:Fallback");
            }
            for (const pugi::xml_node inner : shown.children()) {
                object(inner);
            }
        }
        // Field instructions, footnote and comment references, deleted text and soft hyphens
        // are not seen by a reader.
    }
}

void WordReader::object(const pugi::xml_node element) {
    if (named(element, "w:drawing") || named(element, "w:pict")) {
        std::vector<pugi::xml_node> boxes;
        collectTextBoxes(element, boxes);
        if (!boxes.empty() && !showsPicture(element)) {
            textBoxes(element, boxes);
            return;
        }
    }
    // Equation editors (Microsoft Equation 3, MathType) embed their formulas as OLE objects.
    const pugi::xml_node ole = element.child("o:OLEObject");
    if (ole && std::string_view(ole.attribute("ProgID").as_string()).starts_with("Equation")) {
        lines_.markEquation();
    } else if (named(element, "w:drawing") || named(element, "w:pict") ||
               named(element, "w:object")) {
        lines_.markPicture();
    }
}

void WordReader::textBoxes(const pugi::xml_node element, const std::vector<pugi::xml_node>& boxes) {
    if (floatsOnPage(element)) {
        // Read apart, as a flow of its own, and kept beside the line it is anchored to.
        LineBuilder outer = std::move(lines_);
        const int outerDepth = tableDepth_;
        lines_ = LineBuilder::continuing(outer);
        tableDepth_ = 0;
        for (const pugi::xml_node box : boxes) {
            blocks(box);
        }
        LineBuilder box = std::move(lines_);
        lines_ = std::move(outer);
        tableDepth_ = outerDepth;
        lines_.addFloating(std::move(box));
        return;
    }
    // In line with the text: each paragraph of the box is a line where the box stands, and
    // what follows the box goes on the next line; inside a table all stays on the row's line.
    for (const pugi::xml_node box : boxes) {
        if (tableDepth_ > 0) {
            lines_.append(" ");
            cell(box, cellFormat_);
        } else {
            if (!lines_.lineEmpty()) {
                lines_.endLine();
            }
            blocks(box);
        }
    }
}

void WordReader::symbol(const pugi::xml_node sym, const unsigned emphasis) {
    const std::string font = sym.attribute("w:font").as_string();
    const std::string code = sym.attribute("w:char").as_string();
    char* end = nullptr;
    const unsigned long value = std::strtoul(code.c_str(), &end, 16);
    if (code.empty() || end == nullptr || *end != '\0' || value > 0x10FFFF) {
        lines_.markSymbol((font.empty() ? std::string("?") : font) + " " + code);
        return;
    }
    symbolCharacter(font, static_cast<char32_t>(value), emphasis);
}

void WordReader::symbolText(std::string_view text, const std::string& font,
                            const unsigned emphasis) {
    std::int32_t at = 0;
    const auto length = static_cast<std::int32_t>(text.size());
    while (at < length) {
        UChar32 c = 0;
        U8_NEXT(text.data(), at, length, c);
        if (c == ' ') {
            lines_.append(" ", emphasis);  // a space is a space in every font
        } else if (c >= 0) {
            symbolCharacter(font, static_cast<char32_t>(c), emphasis);
        }
    }
}

void WordReader::symbolCharacter(const std::string& font, const char32_t code,
                                 const unsigned emphasis) {
    const bool privateUse = code >= 0xE000 && code <= 0xF8FF;
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (!SymbolFont::isSymbolFont(font) && !privateUse && !surrogate && code >= 0x20) {
        // A character of an ordinary font, written by its Unicode code.
        lines_.append(utf8(code), emphasis);
        return;
    }
    if (const auto known = SymbolFont::unicode(font, code)) {
        lines_.append(utf8(*known), emphasis);
        return;
    }
    char shown[16];
    std::snprintf(shown, sizeof shown, "%04X", static_cast<unsigned>(code));
    lines_.markSymbol((font.empty() ? std::string("?") : font) + " " + shown);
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
