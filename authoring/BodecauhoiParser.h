#pragma once

#include <vector>

#include "authoring/ImportCollector.h"
#include "authoring/TextLines.h"

namespace tracnghiem {

// Reads the game's own format as teachers really write it: the count, then six lines a
// question, but also with blank lines between questions, a question over two lines, numbered
// questions, lettered answers, keys written "Đáp án: B", and no count at all.
//
// Questions are found by their key lines: the key of a question stands five lines after its
// first line. Where it does not, the lines around say why: a blank line before the question or
// inside it (the questions after it shift by one line), a question written over more lines
// (the key comes later), or a missing line (the key comes sooner).
class BodecauhoiParser {
public:
    static void parse(const std::vector<TextLine>& lines, ImportCollector& out);
};

}  // namespace tracnghiem
