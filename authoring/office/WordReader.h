#pragma once

#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/office/DocumentText.h"
#include "authoring/office/LineBuilder.h"
#include "authoring/office/WordNumbering.h"
#include "authoring/office/WordStyles.h"

namespace tracnghiem {

class ZipArchive;

// Reads the body of a Word document (.docx) as a reader sees it: runs joined, list numbers
// written out, each table row one line with tabs between its cells, deleted and hidden text,
// headers, footers, footnotes and comments left out. Pictures and equations mark their line.
// A text box in line with the text is read where it stands; one that floats on the page is
// kept beside the line it is anchored to. Symbol-font characters are read as Unicode where
// their form is known, else they mark their line.
class WordReader {
public:
    // Throws OfficeError when the document cannot be read.
    static DocumentText read(ZipArchive& archive);

private:
    void blocks(pugi::xml_node parent);
    void table(pugi::xml_node tbl);
    void cell(pugi::xml_node tc, const RunFormat& format);
    void paragraph(pugi::xml_node p);
    void inlines(pugi::xml_node parent, const RunFormat& base);
    void run(pugi::xml_node r, const RunFormat& base);
    void object(pugi::xml_node element);
    void textBoxes(pugi::xml_node element, const std::vector<pugi::xml_node>& boxes);
    void symbol(pugi::xml_node sym, unsigned emphasis);
    void symbolText(std::string_view text, const std::string& font, unsigned emphasis);
    void symbolCharacter(const std::string& font, char32_t code, unsigned emphasis);
    void lineBreak();
    void tab();

    WordStyles styles_;
    WordNumbering numbering_;
    LineBuilder lines_;
    int tableDepth_ = 0;    // inside a table a row is one line: breaks and tabs become spaces
    RunFormat cellFormat_;  // what the table style sets the current cell's text in
};

}  // namespace tracnghiem
