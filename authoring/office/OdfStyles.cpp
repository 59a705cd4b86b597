/*
 * Turns the style elements of an OpenDocument part into run formatting and list numbering that can
 * be looked up by style name. Each load adds to the same maps, and an entry of the same name from
 * a later part overwrites the earlier one. Parents are stored as names and followed at lookup
 * time, so a child may be loaded before its parent. Resolved formats are cached in chains_, which
 * load empties because new styles can change an old result.
 */
#include "authoring/office/OdfStyles.h"

#include <string_view>
#include <vector>

namespace tracnghiem {

namespace {

// Parent names come from the document and may form a loop: A based on B based on A ends after 32
// steps instead of running forever.
constexpr int kMaxChain = 32;

// Called for attributes that are present, so an explicit "normal" gives Off, while a missing
// attribute leaves the field as RunFormat constructs it.
std::int8_t onOff(bool on) {
    return on ? RunFormat::On : RunFormat::Off;
}

bool isPlainColour(std::string_view value) {
    return value == "#000000" || value == "transparent" || value == "#ffffff" || value == "#FFFFFF";
}

}  // namespace

RunFormat OdfStyles::textProperties(const pugi::xml_node properties) {
    RunFormat format;
    if (const pugi::xml_attribute weight = properties.attribute("fo:font-weight")) {
        const std::string_view value = weight.as_string();
        // Weights come as words or numbers. "700" passes the 600 test and "500" does not, while
        // "normal" converts to 0 and gives Off.
        format.bold = onOff(value == "bold" || value == "bolder" || weight.as_int(0) >= 600);
    }
    if (const pugi::xml_attribute style = properties.attribute("fo:font-style")) {
        const std::string_view value = style.as_string();
        format.italic = onOff(value == "italic" || value == "oblique");
    }
    if (const pugi::xml_attribute underline = properties.attribute("style:text-underline-style")) {
        format.underline = onOff(std::string_view(underline.as_string()) != "none");
    }
    if (const pugi::xml_attribute colour = properties.attribute("fo:color")) {
        format.colour = onOff(!isPlainColour(colour.as_string()));
    }
    if (const pugi::xml_attribute background = properties.attribute("fo:background-color")) {
        format.highlight = onOff(!isPlainColour(background.as_string()));
    }
    // "super 58%", "sub 58%", or a percentage of the line height, raised when above 0.
    if (const pugi::xml_attribute position = properties.attribute("style:text-position")) {
        const std::string_view value = position.as_string();
        // Without a space, find returns npos and the whole value is kept. "-33% 58%" gives "-33%"
        // and so Subscript, "33% 58%" gives Superscript, and "0% 100%" gives Baseline.
        const std::string_view first = value.substr(0, value.find(' '));
        format.script = first == "super"                                  ? RunFormat::Superscript
                        : first == "sub" || first.starts_with('-')        ? RunFormat::Subscript
                        : !first.empty() && first != "0%" && first != "0" ? RunFormat::Superscript
                                                                          : RunFormat::Baseline;
    }
    if (const pugi::xml_attribute display = properties.attribute("text:display")) {
        format.hidden = onOff(std::string_view(display.as_string()) == "none");
    }
    return format;
}

void OdfStyles::load(const pugi::xml_node root, bool named) {
    chains_.clear();
    for (const char* group : {"office:styles", "office:automatic-styles"}) {
        const bool automatic = std::string_view(group) == "office:automatic-styles";
        for (const pugi::xml_node element : root.child(group).children()) {
            const std::string_view kind = element.name();
            if (kind == "style:default-style" &&
                std::string_view(element.attribute("style:family").as_string()) == "paragraph") {
                defaults_ = textProperties(element.child("style:text-properties"));
            } else if (kind == "style:style") {
                Style& style = styles_[element.attribute("style:name").as_string()];
                style.parent = element.attribute("style:parent-style-name").as_string();
                style.format = textProperties(element.child("style:text-properties"));
                style.listStyle = element.attribute("style:list-style-name").as_string();
                // A part loaded with `named` false has its styles marked automatic even when they
                // stand under office:styles.
                style.automatic = automatic || !named;
            } else if (kind == "text:list-style") {
                ListStyle& levels = lists_[element.attribute("style:name").as_string()];
                for (const pugi::xml_node level : element.children()) {
                    // Levels count from 1 in the file and from 0 in the array. A missing level
                    // gives -1 and level 11 gives 10, and both are skipped before the array is
                    // indexed.
                    const int index = level.attribute("text:level").as_int(0) - 1;
                    if (index < 0 || index >= kLevels) {
                        continue;
                    }
                    ListLevel& entry = levels[static_cast<std::size_t>(index)];
                    entry.bullet = std::string_view(level.name()) == "text:list-level-style-bullet";
                    entry.format = level.attribute("style:num-format").as_string();
                    entry.prefix = level.attribute("style:num-prefix").as_string();
                    entry.suffix = level.attribute("style:num-suffix").as_string();
                    entry.start = level.attribute("text:start-value").as_int(1);
                    entry.displayLevels = level.attribute("text:display-levels").as_int(1);
                }
            }
        }
    }
}

RunFormat OdfStyles::format(const std::string& name) const {
    // Every run asks for its style: the chains are walked once per style.
    if (const auto cached = chains_.find(name); cached != chains_.end()) {
        return cached->second;
    }
    std::vector<const Style*> found;
    std::string id = name;
    while (!id.empty() && found.size() < kMaxChain) {
        const auto style = styles_.find(id);
        if (style == styles_.end()) {
            break;
        }
        found.push_back(&style->second);
        id = style->second.parent;
    }
    RunFormat result;
    // The walk collected the style first and its farthest ancestor last, so going backwards lays
    // the ancestor down first and lets each descendant override it.
    for (auto style = found.rbegin(); style != found.rend(); ++style) {
        result.overlay((*style)->format);
    }
    // An unknown name is cached too, with a default RunFormat; a parent that is missing just ends
    // the chain there.
    chains_.emplace(name, result);
    return result;
}

// For an automatic style that is bold and based on "Heading", the base holds Heading's format
// without the bold, so comparing a run with it shows the difference. An unknown name takes the
// else branch and yields the document defaults.
RunFormat OdfStyles::paragraphBase(const std::string& name) const {
    RunFormat base = defaults_;
    const auto style = styles_.find(name);
    if (style != styles_.end() && style->second.automatic) {
        base.overlay(format(style->second.parent));
    } else {
        base.overlay(format(name));
    }
    return base;
}

// Unlike format, this stops at the nearest style that names a list. An absent attribute and an
// empty one are both stored as "", so either sends the search on to the parent.
std::string OdfStyles::paragraphList(const std::string& name) const {
    std::string id = name;
    for (int depth = 0; !id.empty() && depth < kMaxChain; ++depth) {
        const auto style = styles_.find(id);
        if (style == styles_.end()) {
            break;
        }
        if (!style->second.listStyle.empty()) {
            return style->second.listStyle;
        }
        id = style->second.parent;
    }
    return {};
}

// The pointer refers to the map's own entry: it stays valid when later loads insert other styles,
// but not beyond the life of this object. Unknown names give nullptr.
const OdfStyles::ListStyle* OdfStyles::list(const std::string& name) const {
    const auto found = lists_.find(name);
    return found == lists_.end() ? nullptr : &found->second;
}

}  // namespace tracnghiem
