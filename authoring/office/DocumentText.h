#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tracnghiem {

// A document's text as a reader sees it, one line after another, with the emphasis a teacher
// may have used to mark the right answer. Word and LibreOffice documents arrive in this form:
// runs joined, automatic list numbering written out ("Câu 1.", "A."), each table row one line
// with its cells separated by tabs, headers, footers, footnotes and comments left out.
struct DocumentText {
    // What a stretch of text is set in. Only what differs from the body text counts.
    enum Emphasis : unsigned {
        Bold = 1u << 0,
        Italic = 1u << 1,
        Underline = 1u << 2,
        Colour = 1u << 3,     // a font colour other than the automatic one or black
        Highlight = 1u << 4,  // a highlight or shading behind the text
    };

    // A byte range [begin, end) of a line's text and its emphasis (never 0).
    struct Run {
        std::size_t begin = 0;
        std::size_t end = 0;
        unsigned emphasis = 0;
    };

    struct Line {
        std::string text;  // UTF-8 in Unicode NFC, no line end; tabs kept as separators
        // 1-based; the number a message names ("dòng 12"): paragraphs and table rows are
        // counted in reading order, and a manual line break starts a new line.
        std::uint64_t number = 0;
        std::vector<Run> runs;  // ordered, not overlapping; only runs with some emphasis
        bool picture = false;   // a picture, drawing, chart or embedded object stands here
        bool equation = false;  // an equation (Word's OMML, ODF's MathML) stands here
        // A character of a symbol font that has no Unicode form here, as "Wingdings F04A".
        std::string symbol;
        // Raised or lowered characters written as their Unicode forms ("x²", "CO₂"), and the
        // first raised or lowered text that has none ("o" raised for a degree), as written.
        std::size_t scripted = 0;
        std::string unscripted;
        // The paragraphs of text boxes anchored here that float on the page, apart from the
        // lines: where a reader meets them is not known.
        std::vector<std::string> floating;
    };

    std::vector<Line> lines;
};

}  // namespace tracnghiem
