/*
 * Turns the styles XML of a Word document into text properties and numbering that can be looked up
 * by style id. load() comes first: it stores the document defaults and, for each style, only what
 * its own element says. The format lookups then follow the based-on links through ancestry() and
 * lay the formats over each other from the root style down, so the nearest style wins. Unset
 * properties and a numId or level of -1 mean "not said here" and let an inherited value through.
 */
#include "authoring/office/WordStyles.h"

#include <string_view>
#include <vector>

#include "authoring/office/OfficeXml.h"

namespace tracnghiem {

namespace {

// A style chain longer than this is a loop (a style based on itself) or hostile.
constexpr int kMaxChain = 32;

// Gives On or Off but never Unset, so a property that an element states, even as off, can override
// what a parent style sets.
std::int8_t onOff(bool on) {
    return on ? RunFormat::On : RunFormat::Off;
}

// Black counts as no colour, so a style that writes 000000 over a red parent gives colour Off
// instead of marking its text as coloured.
bool isPlainColour(std::string_view value) {
    return value.empty() || value == "auto" || value == "000000";
}

}  // namespace

RunFormat WordStyles::runFormat(const pugi::xml_node rPr) {
    RunFormat format;
    if (!rPr) {
        return format;
    }
    if (const pugi::xml_node b = rPr.child("w:b")) {
        format.bold = onOff(OfficeXml::isOn(b));
    }
    if (const pugi::xml_node i = rPr.child("w:i")) {
        format.italic = onOff(OfficeXml::isOn(i));
    }
    if (const pugi::xml_node u = rPr.child("w:u")) {
        const std::string_view value = u.attribute("w:val").as_string();
        format.underline = onOff(!value.empty() && value != "none");
    }
    if (const pugi::xml_node color = rPr.child("w:color")) {
        format.colour = onOff(!isPlainColour(color.attribute("w:val").as_string()));
    }
    if (const pugi::xml_node highlight = rPr.child("w:highlight")) {
        const std::string_view value = highlight.attribute("w:val").as_string();
        format.highlight = onOff(!value.empty() && value != "none");
    }
    // Shading shares the highlight flag. A visible fill turns it on, even after a highlight of
    // "none"; a white or automatic fill writes Off only where w:highlight said nothing, so a
    // yellow highlight with white shading stays On.
    if (const pugi::xml_node shading = rPr.child("w:shd")) {
        const std::string_view fill = shading.attribute("w:fill").as_string();
        const bool shaded = !fill.empty() && fill != "auto" && fill != "FFFFFF" && fill != "ffffff";
        if (shaded || format.highlight == RunFormat::Unset) {
            format.highlight = onOff(shaded);
        }
    }
    if (const pugi::xml_node align = rPr.child("w:vertAlign")) {
        const std::string_view value = align.attribute("w:val").as_string();
        format.script = value == "superscript" ? RunFormat::Superscript
                        : value == "subscript" ? RunFormat::Subscript
                                               : RunFormat::Baseline;
    }
    if (const pugi::xml_node vanish = rPr.child("w:vanish")) {
        format.hidden = onOff(OfficeXml::isOn(vanish));
    }
    return format;
}

// A missing child keeps -1, while a child without a value counts as 0. A w:numPr that holds only a
// w:ilvl of 2 therefore gives {-1, 2}, and styleList() looks for the numId further up the chain.
WordListRef WordStyles::listRef(const pugi::xml_node numPr) {
    WordListRef ref{-1, -1};
    if (const pugi::xml_node numId = numPr.child("w:numId")) {
        ref.numId = numId.attribute("w:val").as_int(0);
    }
    if (const pugi::xml_node level = numPr.child("w:ilvl")) {
        ref.level = level.attribute("w:val").as_int(0);
    }
    return ref;
}

void WordStyles::load(const pugi::xml_document& document) {
    chains_.clear();
    const pugi::xml_node root = document.child("w:styles");
    defaults_ = runFormat(root.child("w:docDefaults").child("w:rPrDefault").child("w:rPr"));
    for (const pugi::xml_node style : root.children("w:style")) {
        const std::string id = style.attribute("w:styleId").as_string();
        const std::string_view type = style.attribute("w:type").as_string();
        if (type != "paragraph" && type != "character" && type != "table") {
            continue;
        }
        Style& entry = styles_[id];
        entry.basedOn = style.child("w:basedOn").attribute("w:val").as_string();
        entry.format = runFormat(style.child("w:rPr"));
        for (const pugi::xml_node area : style.children("w:tblStylePr")) {
            const std::string_view kind = area.attribute("w:type").as_string();
            const unsigned bit = kind == "firstRow"   ? FirstRow
                                 : kind == "lastRow"  ? LastRow
                                 : kind == "firstCol" ? FirstColumn
                                 : kind == "lastCol"  ? LastColumn
                                                      : 0u;  // bands and corners are not read
            if (bit != 0) {
                entry.areas[bit] = runFormat(area.child("w:rPr"));
            }
        }
        if (const pugi::xml_node numPr = style.child("w:pPr").child("w:numPr")) {
            entry.list = listRef(numPr);
        }
        // The attribute itself must be there too, so a style that does not mention w:default is
        // not taken as the default. If several paragraph styles claim it, the last one read wins.
        if (type == "paragraph" && OfficeXml::isOn(style, "w:default") &&
            style.attribute("w:default")) {
            defaultParagraph_ = id;
        }
    }
}

// The pointers lead into the nodes of styles_, so they hold as long as those entries are not
// removed. An unknown id ends the list, which is empty when styleId itself is unknown. Two styles
// based on each other give kMaxChain entries, not an endless walk.
std::vector<const WordStyles::Style*> WordStyles::ancestry(const std::string& styleId) const {
    std::vector<const Style*> found;
    std::string id = styleId;
    while (!id.empty() && found.size() < kMaxChain) {
        const auto style = styles_.find(id);
        if (style == styles_.end()) {
            break;
        }
        found.push_back(&style->second);
        id = style->second.basedOn;
    }
    return found;
}

RunFormat WordStyles::chain(const std::string& styleId) const {
    // Every run asks for its style: the chains are walked once per style.
    if (const auto cached = chains_.find(styleId); cached != chains_.end()) {
        return cached->second;
    }
    const std::vector<const Style*> found = ancestry(styleId);
    RunFormat format;
    // Reverse order starts at the root: if the root says bold and the asked style says bold off,
    // the result is off.
    for (auto style = found.rbegin(); style != found.rend(); ++style) {
        format.overlay((*style)->format);
    }
    // An id without a style is stored too, as a format with nothing set.
    chains_.emplace(styleId, format);
    return format;
}

RunFormat WordStyles::tableFormat(const std::string& styleId, unsigned areas) const {
    const std::vector<const Style*> found = ancestry(styleId);
    RunFormat format = chain(styleId);
    // Word lays the columns' formatting over the rows'.
    for (const unsigned bit : {FirstRow, LastRow, FirstColumn, LastColumn}) {
        if ((areas & bit) == 0) {
            continue;
        }
        // Within one area the ancestors go first, so a style's own first-row format beats the one
        // it inherits.
        for (auto style = found.rbegin(); style != found.rend(); ++style) {
            if (const auto area = (*style)->areas.find(bit); area != (*style)->areas.end()) {
                format.overlay(area->second);
            }
        }
    }
    return format;
}

// The table format sits under the paragraph style, so bold from a table style shows only where the
// paragraph style's chain leaves bold unset.
RunFormat WordStyles::paragraphBase(const std::string& styleId, const RunFormat& table) const {
    RunFormat format = defaults_;
    format.overlay(table);
    format.overlay(chain(styleId.empty() ? defaultParagraph_ : styleId));
    return format;
}

RunFormat WordStyles::characterStyle(const std::string& styleId) const {
    return chain(styleId);
}

// Number and level are sought separately, each in the nearest style that states it: a style with
// only level 1, based on one with numId 5 and level 0, gives {5, 1}. A stated numId of 0 also ends
// the search, which lets a style drop the numbering of its parent.
WordListRef WordStyles::styleList(const std::string& styleId) const {
    WordListRef ref{-1, -1};
    std::string id = styleId.empty() ? defaultParagraph_ : styleId;
    for (int depth = 0; !id.empty() && depth < kMaxChain; ++depth) {
        const auto style = styles_.find(id);
        if (style == styles_.end()) {
            break;
        }
        if (ref.numId < 0) {
            ref.numId = style->second.list.numId;
        }
        if (ref.level < 0) {
            ref.level = style->second.list.level;
        }
        id = style->second.basedOn;
    }
    return {ref.numId < 0 ? 0 : ref.numId, ref.level < 0 ? 0 : ref.level};
}

}  // namespace tracnghiem
