#include "authoring/WordReader.h"

#include <string_view>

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
    ++tableDepth_;
    // Rows and cells may sit inside content controls; walk down to them.
    const auto rows = [&](auto&& self, pugi::xml_node parent) -> void {
        for (const pugi::xml_node child : parent.children()) {
            if (named(child, "w:tr")) {
                if (child.child("w:trPr").child("w:del")) {
                    continue;  // a deleted row
                }
                bool first = true;
                const auto cells = [&](auto&& inner, pugi::xml_node row) -> void {
                    for (const pugi::xml_node tc : row.children()) {
                        if (named(tc, "w:tc")) {
                            if (!first) {
                                lines_.append(tableDepth_ > 1 ? " " : "\t");
                            }
                            first = false;
                            cell(tc);
                        } else if (isWrapper(tc.name())) {
                            inner(inner, tc);
                        }
                    }
                };
                cells(cells, child);
                if (tableDepth_ > 1) {
                    lines_.append(" ");  // a table inside a cell stays in that cell
                } else {
                    lines_.endLine();
                }
            } else if (isWrapper(child.name())) {
                self(self, child);
            }
        }
    };
    rows(rows, tbl);
    --tableDepth_;
}

void WordReader::cell(const pugi::xml_node tc) {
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
}

void WordReader::paragraph(const pugi::xml_node p) {
    const pugi::xml_node pPr = p.child("w:pPr");
    const std::string styleId = pPr.child("w:pStyle").attribute("w:val").as_string();
    const RunFormat base = styles_.paragraphBase(styleId);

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
    if (format.hidden) {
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
