#pragma once

#include <cstdint>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "authoring/office/RunFormat.h"

namespace tracnghiem {

// A paragraph's place in a numbered list, as Word's w:numPr says it.
struct WordListRef {
    int numId = 0;  // 0: not numbered
    int level = 0;
};

// Word's styles part: the default text properties, and each paragraph and character style
// with what it inherits from the style it is based on.
class WordStyles {
public:
    void load(const pugi::xml_document& styles);

    // Reads a w:rPr element.
    static RunFormat runFormat(pugi::xml_node rPr);
    // Reads a w:numPr element; numId stays -1 when the element does not say it.
    static WordListRef listRef(pugi::xml_node numPr);

    // The id of the paragraph style a paragraph without w:pStyle has.
    const std::string& defaultParagraphStyle() const { return defaultParagraph_; }
    // Where a table cell stands, for the parts of a table style that apply only there.
    enum TableArea : unsigned {
        FirstRow = 1u << 0,
        LastRow = 1u << 1,
        FirstColumn = 1u << 2,
        LastColumn = 1u << 3,
    };
    // What a table style (w:tblStyle) sets the text of a cell in the given areas in.
    RunFormat tableFormat(const std::string& styleId, unsigned areas) const;

    // The body text of a paragraph in the style: the defaults, the table style's text for a
    // paragraph in a table, then the paragraph style's chain.
    RunFormat paragraphBase(const std::string& styleId, const RunFormat& table = {}) const;
    // What a character style (w:rStyle) adds.
    RunFormat characterStyle(const std::string& styleId) const;
    // The numbering a paragraph style carries ("List Number"), numId 0 when none.
    WordListRef styleList(const std::string& styleId) const;

private:
    struct Style {
        std::string basedOn;
        RunFormat format;
        WordListRef list{-1, -1};
        // A table style's text in its conditional areas, by TableArea bit.
        std::map<unsigned, RunFormat> areas;
    };
    RunFormat chain(const std::string& styleId) const;
    // The style and those it is based on, the style itself first.
    std::vector<const Style*> ancestry(const std::string& styleId) const;

    RunFormat defaults_;
    std::string defaultParagraph_;
    std::map<std::string, Style> styles_;
    mutable std::map<std::string, RunFormat> chains_;  // each style's chain, once walked
};

}  // namespace tracnghiem
