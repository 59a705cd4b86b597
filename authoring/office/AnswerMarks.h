#pragma once

#include <optional>
#include <vector>

#include "authoring/bank/ImportCollector.h"
#include "authoring/office/DocumentText.h"

namespace tracnghiem {

// The ticks, check boxes and crosses teachers put beside answers in a document ("B. Huế ✓",
// "☑ C. Vinh", "☐ A. Huế"). A tick right before an answer's letter or right after its text
// marks that answer as the right one; an empty box is only layout. When a mark could belong to
// two answers, or a cross could mean the right answer or a wrong one, it is refused with both
// readings. A mark inside an answer's or a question's text is part of that text.
class AnswerMarks {
public:
    // For each line of the document, the letters (0 for A) that a tick marks.
    using Ticked = std::vector<std::vector<int>>;

    // The document with the marks beside answers taken out, or nothing when it has none.
    static std::optional<DocumentText> take(const DocumentText& document, Ticked& ticked,
                                            ImportCollector& out);
};

}  // namespace tracnghiem
