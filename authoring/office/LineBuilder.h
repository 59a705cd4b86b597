#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "authoring/office/DocumentText.h"

namespace tracnghiem {

// Collects a document's text piece by piece into DocumentText lines: pieces with the same
// emphasis become one run, each line is brought to Unicode NFC with its runs kept on the same
// letters, and the whole text is bounded so that a hostile file cannot fill the memory.
class LineBuilder {
public:
    static constexpr std::size_t kMaxLines = 1'000'000;
    static constexpr std::size_t kMaxBytes = 64u << 20;

    LineBuilder() = default;
    // A builder for text read apart from the document's flow (a floating text box), which
    // counts on from what the document holds already: the bound is the whole document's, so
    // that boxes nested in boxes cannot each take as much.
    static LineBuilder continuing(const LineBuilder& outer);

    // The text in Unicode NFC (composed Vietnamese letters).
    static std::string nfc(const std::string& text);

    void append(std::string_view text, unsigned emphasis = 0);
    // Text set as an exponent or an index: digits and signs become their Unicode forms (x², 10⁻³,
    // CO₂), which the game shows; text that has none is kept as written and told on its line.
    void appendScript(std::string_view text, unsigned emphasis, bool superscript);
    void markPicture() { picture_ = true; }
    void markEquation() { equation_ = true; }
    void markSymbol(std::string symbol) { symbol_ = std::move(symbol); }
    // Text that floats beside the current line, one entry a paragraph, read by `box`, a builder
    // made by continuing() from this one.
    void addFloating(LineBuilder&& box);
    // True when the current line holds nothing yet.
    bool lineEmpty() const {
        return pieces_.empty() && !picture_ && !equation_ && symbol_.empty() && floating_.empty() &&
               unscripted_.empty();
    }
    // Ends the current line, even an empty one: every paragraph keeps its line number.
    void endLine();
    // The lines so far; a line still open is ended first if it holds anything.
    DocumentText finish();

private:
    void count(std::size_t bytes);

    std::vector<std::pair<std::string, unsigned>> pieces_;
    bool picture_ = false;
    bool equation_ = false;
    std::string symbol_;
    std::size_t scripted_ = 0;
    std::string unscripted_;
    std::vector<std::string> floating_;
    std::size_t bytes_ = 0;
    DocumentText text_;
};

}  // namespace tracnghiem
