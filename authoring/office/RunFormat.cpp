/*
 * Layers run settings and finds the emphasis a run adds: overlay fills one format level by level,
 * later levels winning, and emphasisOver then compares the result with a base.
 */
#include "authoring/office/RunFormat.h"

#include "authoring/office/DocumentText.h"

namespace tracnghiem {

namespace {

void lay(std::int8_t& value, std::int8_t over) {
    if (over != RunFormat::Unset) {
        value = over;
    }
}

}  // namespace

void RunFormat::overlay(const RunFormat& over) {
    lay(bold, over.bold);
    lay(italic, over.italic);
    lay(underline, over.underline);
    lay(colour, over.colour);
    lay(highlight, over.highlight);
    lay(hidden, over.hidden);
    lay(script, over.script);
}

unsigned RunFormat::emphasisOver(const RunFormat& base) const {
    unsigned emphasis = 0;
    const auto add = [&](std::int8_t mine, std::int8_t theirs, unsigned bit) {
        // Unset in the base counts as not on, so On over Unset sets the bit, while Off over On
        // sets none.
        if (mine == On && theirs != On) {
            emphasis |= bit;
        }
    };
    // hidden and script take no part in the result.
    add(bold, base.bold, DocumentText::Bold);
    add(italic, base.italic, DocumentText::Italic);
    add(underline, base.underline, DocumentText::Underline);
    add(colour, base.colour, DocumentText::Colour);
    add(highlight, base.highlight, DocumentText::Highlight);
    return emphasis;
}

}  // namespace tracnghiem
