#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "authoring/bank/ImportCollector.h"
#include "authoring/bytes/TextLines.h"

namespace tracnghiem {

// Reads the game's own format: the count, then six lines a question (question, answers A to D,
// key), also with blank lines between questions, keys written "B" or "Đáp án: B", and no count.
//
// Questions are found by their key lines. A question whose key stands five lines after its
// first line is read as the game reads it. Otherwise the non-blank lines before the next key
// decide: five are a question and its answers with extra blank lines; fewer lack a line; more
// could be a question or an answer written over several lines, and since only the teacher
// knows which, the question is refused with both readings named. Every line is looked at a
// bounded number of times, so reading is linear in the file.
class BodecauhoiParser {
public:
    static void parse(const LineList& lines, ImportCollector& out);

    // What the count line says against the questions read: the change a clean bank makes and
    // the warnings about how the game uses the count. `count` is empty when the file has none.
    static void reportCount(ImportCollector& out, std::optional<std::int32_t> count,
                            std::uint64_t countLine, bool fileEndsInQuestion);
};

}  // namespace tracnghiem
