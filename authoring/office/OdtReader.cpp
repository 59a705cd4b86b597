/*
 * Walks the XML of a Writer document from top to bottom and hands its text to a LineBuilder line
 * by line. Styles and the manifest's formula list are gathered first, because the walk looks
 * things up in them. The methods for blocks, lists, tables, paragraphs, inline runs and frames
 * call one another recursively and share the reader's state: the table depth decides whether a
 * paragraph ends its line, two white-space flags carry across run borders, and the list counters
 * outlast a single list. The recursion is bounded because OfficeXml refuses a part nested too
 * deeply before the walk begins.
 */
#include "authoring/office/OdtReader.h"

#include <algorithm>
#include <string_view>

#include "authoring/office/ListNumberFormat.h"
#include "authoring/office/OfficeError.h"
#include "authoring/office/OfficeXml.h"
#include "authoring/office/ZipArchive.h"

namespace tracnghiem {

namespace {

// Ceiling for an item's own start value and for counting on, so the increment in nextLabel()
// cannot overflow; at the ceiling the number repeats.
constexpr long kMaxCounter = 1'000'000;
// Caps what a single text:s may ask for; without it one short attribute could demand gigabytes of
// spaces.
constexpr unsigned long long kMaxSpaces = 1000;

std::string formatNumber(long value, std::string_view format) {
    using Style = ListNumberFormat::Style;
    const Style style = format == "A"    ? Style::UpperLetter
                        : format == "a"  ? Style::LowerLetter
                        : format == "I"  ? Style::UpperRoman
                        : format == "i"  ? Style::LowerRoman
                        : format.empty() ? Style::None
                                         : Style::Decimal;  // "1" and other scripts' digits
    return ListNumberFormat::format(value, style);
}

// Wrappers whose content reads as part of the paragraph.
bool isInlineWrapper(std::string_view name) {
    // inlines() descends into these with the format unchanged. An element neither listed here nor
    // tested there loses its text, so a further field type has to be added here to show up.
    return name == "text:a" || name == "text:meta" || name == "text:ruby" ||
           name == "text:ruby-base" || name == "text:sequence" || name == "text:date" ||
           name == "text:time" || name == "text:page-number" || name == "text:chapter" ||
           name == "text:title" || name == "text:subject" || name == "text:author-name";
}

}  // namespace

// Only content.xml is required. Without styles.xml the walk uses the styles content.xml carries,
// and without a manifest a formula is known only by a math:math child in its frame.
DocumentText OdtReader::read(ZipArchive& archive) {
    OdtReader reader;
    pugi::xml_document styles;
    if (OfficeXml::load(archive, "styles.xml", styles)) {
        reader.styles_.load(styles.child("office:document-styles"), true);
    }
    pugi::xml_document manifest;
    if (OfficeXml::load(archive, "META-INF/manifest.xml", manifest)) {
        for (const pugi::xml_node entry : manifest.child("manifest:manifest").children()) {
            if (std::string_view(entry.attribute("manifest:media-type").as_string()) ==
                "application/vnd.oasis.opendocument.formula") {
                std::string path = entry.attribute("manifest:full-path").as_string();
                // Folders in the manifest end in a slash, while frame() looks up paths without
                // one: "Object 1/" is stored as "Object 1".
                if (!path.empty() && path.back() == '/') {
                    path.pop_back();
                }
                reader.formulas_.insert(path);
            }
        }
    }
    pugi::xml_document content;
    if (!OfficeXml::load(archive, "content.xml", content)) {
        throw OfficeError(
            "Tệp LibreOffice Writer thiếu phần nội dung, không đọc được. Hãy mở bằng LibreOffice "
            "rồi lưu lại thành .odt hoặc .docx.");
    }
    const pugi::xml_node root = content.child("office:document-content");
    // Fills the same styles_ as styles.xml above and must come before blocks(), which looks up
    // formats and list styles as it goes.
    reader.styles_.load(root, false);
    reader.blocks(root.child("office:body").child("office:text"));
    return reader.lines_.finish();
}

// Serves the body and, through textBox(), text boxes. Sections and indexes are read as if their
// children stood here; an element not named below is passed over with everything in it.
void OdtReader::blocks(const pugi::xml_node parent) {
    for (const pugi::xml_node child : parent.children()) {
        const std::string_view name = child.name();
        if (name == "text:p" || name == "text:h") {
            paragraph(child, {});
        } else if (name == "text:list") {
            list(child, 0, {});
        } else if (name == "table:table") {
            table(child);
        } else if (name == "text:section" || name == "text:table-of-content" ||
                   name == "text:index-body" || name == "text:alphabetical-index" ||
                   name == "text:illustration-index" || name == "text:table-index") {
            blocks(child);
        }
        // Tracked changes (the deleted text), forms and declarations are not read.
    }
}

// styleName is the enclosing list's style, empty for an outermost list; the list's own style wins
// over it. The chosen style is also the key of the counters, so a nested list without a style
// counts in its parent's Counters, one level down.
void OdtReader::list(const pugi::xml_node element, int level, const std::string& styleName) {
    std::string style = element.attribute("text:style-name").as_string();
    if (style.empty()) {
        style = styleName;
    }
    if (style.empty()) {
        // A list without a style takes the one its first paragraph's style carries.
        const pugi::xml_node first = element.child("text:list-item").child("text:p");
        style = styles_.paragraphList(first.attribute("text:style-name").as_string());
    }
    // isOn() answers true for a missing attribute, so its presence is tested too; otherwise a
    // plain list would go on from the one before it.
    const bool continues = OfficeXml::isOn(element, "text:continue-numbering") &&
                           element.attribute("text:continue-numbering");
    // Counters are kept by style, so a second list in the same style would begin at 4 after a list
    // of three if they were not erased. Nested lists are left to nextLabel(), which restarts the
    // deeper levels.
    if (level == 0 && !continues && !element.attribute("text:continue-list")) {
        counters_.erase(style);  // a new list starts counting again
    }
    for (const pugi::xml_node item : element.children()) {
        const std::string_view itemName = item.name();
        if (itemName != "text:list-item" && itemName != "text:list-header") {
            continue;
        }
        const bool numbered = itemName == "text:list-item";
        long startValue = item.attribute("text:start-value").as_int(0);
        bool labelled = false;
        for (const pugi::xml_node child : item.children()) {
            const std::string_view name = child.name();
            if (name == "text:p" || name == "text:h") {
                // Only an item's first paragraph shows the number.
                std::string label;
                if (numbered && !labelled) {
                    label = nextLabel(style, level, startValue);
                    labelled = true;
                }
                paragraph(child, label);
            } else if (name == "text:list") {
                // Lists nested past the deepest level share its entry, which keeps the index into
                // the level arrays within bounds.
                list(child, std::min(level + 1, OdfStyles::kLevels - 1), style);
            } else if (name == "table:table") {
                table(child);
            }
        }
    }
}

// Advances the counter and returns the label with a trailing space, or nothing when the style is
// unknown or the level shows nothing. Because it changes counters_, it must run just once for an
// item. An item without a paragraph or heading of its own never gets here and uses up no number.
std::string OdtReader::nextLabel(const std::string& styleName, int level, long startValue) {
    const OdfStyles::ListStyle* style = styles_.list(styleName);
    if (style == nullptr) {
        return {};
    }
    const auto index = static_cast<std::size_t>(level);
    const OdfStyles::ListLevel& current = (*style)[index];
    Counters& counters = counters_[styleName];
    // An explicit start wins, a level already counting adds one, and a level not yet started takes
    // the style's start.
    if (startValue > 0) {
        counters.values[index] = std::min(startValue, kMaxCounter);
    } else if (counters.started[index]) {
        counters.values[index] = std::min(counters.values[index] + 1, kMaxCounter);
    } else {
        counters.values[index] = current.start;
    }
    counters.started[index] = true;
    // Numbering an item restarts the levels below it: items of one style at levels 0, 1, 1, 0, 1,
    // with starts of 1, count 1, 1, 2, 2, 1.
    for (std::size_t deeper = index + 1; deeper < OdfStyles::kLevels; ++deeper) {
        counters.started[deeper] = false;
    }
    // Tested after the counting, so that a bulleted item restarts the levels below it as well.
    if (current.bullet) {
        return "• ";
    }
    if (current.format.empty() && current.prefix.empty() && current.suffix.empty()) {
        return {};
    }
    // "1.2." for a level that shows the levels above it.
    std::string numbers;
    // The clamp keeps the first index from wrapping below zero. At level 1 with two levels shown,
    // i runs from 1 + 1 - 2 = 0 to 1; decimal counters 1 and 2 with the suffix "." give "1.2. ".
    const int shown = std::clamp(current.displayLevels, 1, level + 1);
    for (std::size_t i = index + 1 - static_cast<std::size_t>(shown); i <= index; ++i) {
        // A level above may have no number yet, as when its item holds only a nested list; the
        // style's start value is shown for it.
        const long value = counters.started[i] ? counters.values[i] : (*style)[i].start;
        if (!numbers.empty()) {
            numbers += '.';
        }
        numbers += formatNumber(value, (*style)[i].format);
    }
    return current.prefix + numbers + current.suffix + " ";
}

// A row of an outer table is one line. In a nested table cells and rows are parted by spaces, so
// it stays on the outer row's line and adds no tab that would pass for a column border.
void OdtReader::table(const pugi::xml_node element) {
    ++tableDepth_;
    // A lambda cannot name itself, so it is handed itself as self to step into header rows and row
    // groups.
    const auto rows = [&](auto&& self, pugi::xml_node parent) -> void {
        for (const pugi::xml_node row : parent.children()) {
            const std::string_view name = row.name();
            if (name == "table:table-header-rows" || name == "table:table-rows" ||
                name == "table:table-row-group") {
                self(self, row);
                continue;
            }
            if (name != "table:table-row") {
                continue;
            }
            bool firstCell = true;
            for (const pugi::xml_node cell : row.children()) {
                const std::string_view cellName = cell.name();
                // A cell covered by a merged one still gets its separator, which keeps later
                // columns in place: A spanning two columns before B gives A, two tabs, B.
                if (cellName != "table:table-cell" && cellName != "table:covered-table-cell") {
                    continue;
                }
                if (!firstCell) {
                    append(tableDepth_ > 1 ? " " : "\t", 0);
                }
                firstCell = false;
                bool firstBlock = true;
                for (const pugi::xml_node block : cell.children()) {
                    const std::string_view blockName = block.name();
                    if (blockName != "text:p" && blockName != "text:h" &&
                        blockName != "text:list" && blockName != "table:table") {
                        continue;
                    }
                    if (!firstBlock) {
                        append(" ", 0);
                    }
                    firstBlock = false;
                    if (blockName == "text:list") {
                        list(block, 0, {});
                    } else if (blockName == "table:table") {
                        table(block);
                    } else {
                        paragraph(block, {});
                    }
                }
            }
            if (tableDepth_ > 1) {
                append(" ", 0);
            } else {
                lines_.endLine();
                atParagraphStart_ = true;
            }
        }
    };
    rows(rows, element);
    --tableDepth_;
}

void OdtReader::paragraph(const pugi::xml_node p, const std::string& label) {
    const std::string style = p.attribute("text:style-name").as_string();
    // base goes unchanged through nested spans while format gathers their overlays, so emphasis is
    // measured against one reference in the whole paragraph.
    const RunFormat base = styles_.paragraphBase(style);
    RunFormat format = base;
    format.overlay(styles_.format(style));
    atParagraphStart_ =
        true;  // white space at the start of a paragraph, also in a cell, is dropped
    lastWasSpace_ = false;
    // Written past append() so that atParagraphStart_ stays true: white space before the first
    // word is still dropped after a label such as "1. ".
    lines_.append(label, 0);
    inlines(p, base, format);
    // Within a table the line stays open for the cells that follow; table() ends it after the row.
    if (tableDepth_ == 0) {
        lines_.endLine();
        atParagraphStart_ = true;
    }
}

// Keeps both white-space flags in step with what was written. Empty text leaves them alone, and
// text.back() needs at least one character.
void OdtReader::append(std::string_view text, unsigned emphasis) {
    if (text.empty()) {
        return;
    }
    lines_.append(text, emphasis);
    atParagraphStart_ = false;
    lastWasSpace_ = text.back() == ' ';
}

void OdtReader::inlines(const pugi::xml_node parent, const RunFormat& base,
                        const RunFormat& format) {
    // Hidden text goes with everything nested in it, pictures and line breaks included.
    if (format.hidden == RunFormat::On) {
        return;
    }
    const unsigned emphasis = format.emphasisOver(base);
    for (const pugi::xml_node child : parent.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            // ODF collapses white space in the XML like a web page does.
            std::string text;
            for (const char c : std::string_view(child.value())) {
                if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                    // A run of white space becomes one space, or none at a paragraph's start or
                    // after a space already written. lastWasSpace_ carries this over node borders:
                    // "a " in one span and " b" in the next give "a b".
                    if (!(atParagraphStart_ && text.empty()) && !lastWasSpace_ &&
                        (text.empty() || text.back() != ' ')) {
                        text += ' ';
                    }
                } else {
                    text += c;
                }
                if (!text.empty()) {
                    lastWasSpace_ = text.back() == ' ';
                }
            }
            // Scripts do not go through append(), so the flags it would update are updated here.
            if (format.script == RunFormat::Superscript || format.script == RunFormat::Subscript) {
                if (!text.empty()) {
                    lines_.appendScript(text, emphasis, format.script == RunFormat::Superscript);
                    atParagraphStart_ = false;
                    lastWasSpace_ = text.back() == ' ';
                }
            } else {
                append(text, emphasis);
            }
            continue;
        }
        const std::string_view name = child.name();
        if (name == "text:span") {
            RunFormat inner = format;
            inner.overlay(styles_.format(child.attribute("text:style-name").as_string()));
            inlines(child, base, inner);
        } else if (isInlineWrapper(name)) {
            inlines(child, base, format);
        } else if (name == "text:s") {
            // These spaces are literal and skip the collapsing above. A missing text:c means one
            // space.
            const unsigned long long count =
                std::min(child.attribute("text:c").as_ullong(1), kMaxSpaces);
            append(std::string(static_cast<std::size_t>(count), ' '), emphasis);
        } else if (name == "text:tab") {
            // Inside a table a tab would read as a cell border, so it becomes a space.
            append(tableDepth_ > 0 ? " " : "\t", emphasis);
        } else if (name == "text:line-break") {
            if (tableDepth_ > 0) {
                append(" ", emphasis);
            } else {
                lines_.endLine();
                atParagraphStart_ = true;
                lastWasSpace_ = false;
            }
        } else if (name == "draw:frame" || name == "draw:a") {
            frame(child);
        } else if (name.starts_with("draw:")) {
            lines_.markPicture();  // shapes and drawings
        }
        // Notes, annotations, bookmarks and change marks are not part of the text.
    }
}

void OdtReader::frame(const pugi::xml_node element) {
    for (const pugi::xml_node child : element.children()) {
        const std::string_view name = child.name();
        if (name == "draw:frame") {
            frame(child);  // draw:a wraps a frame
        } else if (name == "draw:object") {
            std::string target = child.attribute("xlink:href").as_string();
            // "./Object 1" becomes "Object 1", the form read() stored from the manifest.
            if (target.starts_with("./")) {
                target.erase(0, 2);
            }
            if (child.child("math:math") || formulas_.count(target) > 0) {
                lines_.markEquation();
            } else {
                lines_.markPicture();  // a chart or another embedded object
            }
            return;  // the frame's replacement image shows the same object
        } else if (name == "draw:image" || name == "draw:object-ole" || name == "draw:plugin") {
            lines_.markPicture();
            return;
        } else if (name == "draw:text-box") {
            textBox(element, child);
            return;
        }
    }
}

void OdtReader::textBox(const pugi::xml_node frame, const pugi::xml_node box) {
    if (std::string_view(frame.attribute("text:anchor-type").as_string()) != "as-char") {
        // Anchored to the paragraph, a character or the page, the box floats: read apart, as a
        // flow of its own, and kept beside the line it is anchored to.
        LineBuilder outer = std::move(lines_);
        const int outerDepth = tableDepth_;
        lines_ = LineBuilder::continuing(outer);
        // The box counts as outside the table, so its paragraphs end their own lines even when it
        // is anchored in a cell.
        tableDepth_ = 0;
        blocks(box);
        LineBuilder box = std::move(lines_);
        // lines_ was moved from and must get the outer builder back before the box is attached to
        // it.
        lines_ = std::move(outer);
        tableDepth_ = outerDepth;
        lines_.addFloating(std::move(box));
        atParagraphStart_ = false;
        return;
    }
    // As a character, in line with the text: each paragraph of the box is a line where the box
    // stands; inside a table all stays on the row's line.
    if (tableDepth_ > 0) {
        append(" ", 0);
    } else if (!lines_.lineEmpty()) {
        lines_.endLine();
    }
    blocks(box);
    // White space right behind the box is dropped, as at the start of a paragraph.
    atParagraphStart_ = true;
    lastWasSpace_ = false;
}

}  // namespace tracnghiem
