#pragma once

#include <cstdint>

namespace tracnghiem {

// The emphasis a run of text is set in, each property on, off or not said (so that a style,
// then a character style, then the run's own settings can be laid over each other).
struct RunFormat {
    enum : std::int8_t { Unset = -1, Off = 0, On = 1 };
    std::int8_t bold = Unset;
    std::int8_t italic = Unset;
    std::int8_t underline = Unset;
    std::int8_t colour = Unset;
    std::int8_t highlight = Unset;
    std::int8_t hidden = Unset;  // Word's w:vanish, LibreOffice's text:display="none"
    // Raised or lowered as an exponent or an index: Baseline, Superscript, Subscript or Unset.
    enum Script : std::int8_t { Baseline = 0, Superscript = 1, Subscript = 2 };
    std::int8_t script = Unset;

    // Lays the properties said in over on top of these.
    void overlay(const RunFormat& over);
    // The DocumentText::Emphasis bits on here but not in base.
    unsigned emphasisOver(const RunFormat& base) const;
};

}  // namespace tracnghiem
