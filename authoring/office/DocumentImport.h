#pragma once

#include "authoring/bank/ImportCollector.h"
#include "authoring/office/DocumentText.h"

namespace tracnghiem {

// Reads the questions of a Word or LibreOffice document, whose text the office reader gives
// line by line with its emphasis. Teachers mark the right answer by its look: the one answer
// (or only its letter) that is bold, italic, underlined, coloured or highlighted where the
// other three are not. Such a mark becomes the star the worksheet reader knows ("*B. …"), so
// that a mark and a written key that disagree, or two marked answers, are refused as the star
// is. A tick beside an answer marks it the same way (AnswerMarks). A picture, an equation or a
// symbol without a Unicode form inside the questions is refused: the game shows text only; so
// is a text box floating on the page, whose place among the lines is not known.
class DocumentImport {
public:
    static void read(const DocumentText& document, ImportCollector& out);
};

}  // namespace tracnghiem
