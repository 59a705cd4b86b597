#pragma once

#include <vector>

#include "authoring/ImportCollector.h"
#include "authoring/TextLines.h"

namespace tracnghiem {

// Reads the Aiken format of learning platforms (Moodle and others): a question, its answers
// "A." (or "A)") to "D.", then "ANSWER: B", with blank lines between questions.
class AikenParser {
public:
    // True when the lines hold an "ANSWER:" line, which only Aiken files have.
    static bool recognises(const LineList& lines);
    static void parse(const LineList& lines, ImportCollector& out);
};

}  // namespace tracnghiem
