#pragma once

#include <vector>

#include "authoring/ImportCollector.h"
#include "authoring/TextLines.h"

namespace tracnghiem {

// Reads multiple-choice questions in Moodle's GIFT format: "::tên:: câu hỏi { =đúng ~sai ~sai
// ~sai }", over one or several lines, questions separated by blank lines, "//" comments. The
// right answer is the one written with "=". Other kinds of GIFT question (true/false, numbers,
// matching, short answers, partial credit) have no place in the game and are refused at their
// line.
class GiftParser {
public:
    // True when a line holds "{" and the answers that follow hold "=" and "~".
    static bool recognises(const LineList& lines);
    static void parse(const LineList& lines, ImportCollector& out);
};

}  // namespace tracnghiem
