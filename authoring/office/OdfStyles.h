#pragma once

#include <array>
#include <map>
#include <pugixml.hpp>
#include <string>

#include "authoring/office/RunFormat.h"

namespace tracnghiem {

// The styles of a LibreOffice document: what text each paragraph and text style is set in,
// and how each list style numbers its levels. Named styles come from styles.xml; automatic
// styles (LibreOffice's record of direct formatting) from either part.
class OdfStyles {
public:
    static constexpr int kLevels = 10;

    struct ListLevel {
        bool bullet = false;
        std::string format;  // style:num-format: "1", "A", "a", "I", "i" or "" for none
        std::string prefix;
        std::string suffix;
        int start = 1;
        int displayLevels = 1;
    };
    using ListStyle = std::array<ListLevel, kLevels>;

    // Reads the styles of a part (office:styles and office:automatic-styles).
    void load(const pugi::xml_node root, bool named);

    // The body text of a paragraph in the style: for an automatic style, the named style it
    // is based on, so that direct formatting of a whole paragraph still counts as emphasis.
    RunFormat paragraphBase(const std::string& name) const;
    // The formatting of a style with everything it inherits.
    RunFormat format(const std::string& name) const;
    // The list style a paragraph style carries (style:list-style-name), empty when none.
    std::string paragraphList(const std::string& name) const;
    const ListStyle* list(const std::string& name) const;

private:
    struct Style {
        std::string parent;
        RunFormat format;
        std::string listStyle;
        bool automatic = false;
    };
    static RunFormat textProperties(pugi::xml_node properties);

    RunFormat defaults_;
    std::map<std::string, Style> styles_;
    mutable std::map<std::string, RunFormat> chains_;  // each style's chain, once walked
    std::map<std::string, ListStyle> lists_;
};

}  // namespace tracnghiem
