/*
 * Turns the numbering definitions of a document into the label text of each numbered paragraph.
 * load copies the level definitions and the lists that point to them into two maps. next then
 * follows a list to its definition, moves that definition's counters on and fills the level's
 * pattern with the formatted numbers. The counters live in the definition, so each call to next
 * changes what later calls return, and load has to come first.
 */
#include "authoring/office/WordNumbering.h"

#include <algorithm>
#include <string_view>

#include "authoring/office/ListNumberFormat.h"

namespace tracnghiem {

namespace {

// Counters stop here: no list is longer, and a hostile start value stays harmless.
constexpr long kMaxCounter = 1'000'000;

// Single digits in "decimalZero" are padded here, so 7 gives "07", while 12 falls through to plain
// decimal.
std::string formatNumber(long value, std::string_view format) {
    using Style = ListNumberFormat::Style;
    if (format == "decimalZero" && value >= 0 && value < 10) {
        return "0" + std::to_string(value);
    }
    const Style style = format == "upperLetter"   ? Style::UpperLetter
                        : format == "lowerLetter" ? Style::LowerLetter
                        : format == "upperRoman"  ? Style::UpperRoman
                        : format == "lowerRoman"  ? Style::LowerRoman
                        : format == "none"        ? Style::None
                                                  : Style::Decimal;  // also other scripts' formats
    return ListNumberFormat::format(value, style);
}

}  // namespace

// Everything kept is copied out of the XML, so the caller may drop the document afterwards. A
// missing part of a level leaves a usable default, such as decimal format or a start of 1.
void WordNumbering::load(const pugi::xml_document& document) {
    const pugi::xml_node root = document.child("w:numbering");
    for (const pugi::xml_node abstractNum : root.children("w:abstractNum")) {
        Abstract& entry = abstracts_[abstractNum.attribute("w:abstractNumId").as_int(-1)];
        for (const pugi::xml_node lvl : abstractNum.children("w:lvl")) {
            const int index = lvl.attribute("w:ilvl").as_int(-1);
            if (index < 0 || index >= kLevels) {
                continue;
            }
            Level& level = entry.levels[static_cast<std::size_t>(index)];
            if (const pugi::xml_node format = lvl.child("w:numFmt")) {
                level.format = format.attribute("w:val").as_string("decimal");
            }
            level.text = lvl.child("w:lvlText").attribute("w:val").as_string();
            level.start = std::clamp(lvl.child("w:start").attribute("w:val").as_int(1), 0,
                                     static_cast<int>(kMaxCounter));
            level.legal = static_cast<bool>(lvl.child("w:isLgl"));
            const std::string_view suffix = lvl.child("w:suff").attribute("w:val").as_string();
            // Only "nothing" joins the label to the text; a tab, a space or a missing w:suff all
            // become one space.
            level.suffix = suffix == "nothing" ? "" : " ";
        }
    }
    for (const pugi::xml_node num : root.children("w:num")) {
        Instance& instance = instances_[num.attribute("w:numId").as_int(0)];
        instance.abstractId = num.child("w:abstractNumId").attribute("w:val").as_int(-1);
        for (const pugi::xml_node override : num.children("w:lvlOverride")) {
            const int index = override.attribute("w:ilvl").as_int(-1);
            const pugi::xml_node start = override.child("w:startOverride");
            if (index >= 0 && index < kLevels && start) {
                // Stored + 1, so that 0 means none.
                instance.startOverride[static_cast<std::size_t>(index)] =
                    std::clamp(start.attribute("w:val").as_int(0), 0,
                               static_cast<int>(kMaxCounter)) +
                    1;
            }
        }
    }
}

// Unknown lists and levels outside 0 to 8 return empty before any counter moves, so they don't
// disturb later labels.
std::string WordNumbering::next(int numId, int level) {
    const auto instance = instances_.find(numId);
    if (numId == 0 || instance == instances_.end() || level < 0 || level >= kLevels) {
        return {};
    }
    const auto found = abstracts_.find(instance->second.abstractId);
    if (found == abstracts_.end()) {
        return {};
    }
    Abstract& list = found->second;
    const auto index = static_cast<std::size_t>(level);

    // Lists sharing one definition count on together; a list that says "restart at" starts
    // again the first time it is used.
    if (list.lastNumId != numId) {
        // lastNumId begins at 0, which was refused above, so a definition's first use also takes
        // this branch.
        list.lastNumId = numId;
        for (std::size_t i = 0; i < kLevels; ++i) {
            if (instance->second.startOverride[i] != 0) {
                // Takes off the stored 1 and one more, because the step below adds 1 before the
                // label is made: "restart at 5" is stored as 6, gives 4 here and shows 5.
                list.counters[i] = instance->second.startOverride[i] - 2;
                list.started[i] = true;
            }
        }
    }
    if (list.started[index]) {
        list.counters[index] = std::min(list.counters[index] + 1, kMaxCounter);
    } else {
        list.counters[index] = list.levels[index].start;
        list.started[index] = true;
    }
    // A paragraph at this level makes the deeper ones begin again: after 1.1 and 1.2, a new 2 is
    // followed by 2.1.
    for (std::size_t deeper = index + 1; deeper < kLevels; ++deeper) {
        list.started[deeper] = false;
    }

    const Level& current = list.levels[index];
    // The counters have already moved by now, for bullets as well. The level's own sign is
    // replaced by a plain bullet.
    if (current.format == "bullet") {
        return current.text.empty() ? std::string() : "•" + current.suffix;
    }
    std::string label;
    const std::string& pattern = current.text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' &&
            pattern[i + 1] <= '9') {
            // "%1" to "%9" name levels 0 to 8, which kLevels covers. Any other character,
            // including a lone "%", is copied as it stands.
            const auto referred = static_cast<std::size_t>(pattern[i + 1] - '1');
            // A higher level not used yet shows its start value without being marked as started,
            // so its own first paragraph still gets that number.
            const long value =
                list.started[referred] ? list.counters[referred] : list.levels[referred].start;
            // With w:isLgl, a Roman II above turns "II.1" into "2.1"; the level's own number keeps
            // its format.
            const std::string_view format = current.legal && referred < index
                                                ? std::string_view("decimal")
                                                : std::string_view(list.levels[referred].format);
            label += formatNumber(value, format);
            ++i;
        } else {
            label += pattern[i];
        }
    }
    // An empty label gets no separator, so the paragraph doesn't begin with a stray space.
    return label.empty() ? label : label + current.suffix;
}

}  // namespace tracnghiem
