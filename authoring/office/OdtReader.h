#pragma once

#include <array>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <string>

#include "authoring/office/DocumentText.h"
#include "authoring/office/LineBuilder.h"
#include "authoring/office/OdfStyles.h"

namespace tracnghiem {

class ZipArchive;

// Reads the body of a LibreOffice Writer document (.odt) as a reader sees it, the same way
// WordReader reads Word's: list numbers written out, each table row one line with tabs
// between its cells, notes, annotations and tracked deletions left out.
class OdtReader {
public:
    // Throws OfficeError when the document cannot be read.
    static DocumentText read(ZipArchive& archive);

private:
    struct Counters {
        std::array<long, OdfStyles::kLevels> values{};
        std::array<bool, OdfStyles::kLevels> started{};
    };

    void blocks(pugi::xml_node parent);
    void list(pugi::xml_node element, int level, const std::string& styleName);
    void table(pugi::xml_node element);
    void paragraph(pugi::xml_node p, const std::string& label);
    void inlines(pugi::xml_node parent, const RunFormat& base, const RunFormat& format);
    void frame(pugi::xml_node element);
    void textBox(pugi::xml_node frame, pugi::xml_node box);
    void append(std::string_view text, unsigned emphasis);
    std::string nextLabel(const std::string& styleName, int level, long startValue);

    OdfStyles styles_;
    std::set<std::string> formulas_;  // the objects the manifest says are formulas
    std::map<std::string, Counters> counters_;
    LineBuilder lines_;
    int tableDepth_ = 0;
    bool atParagraphStart_ = true;  // ODF drops white space at the start of a paragraph
    bool lastWasSpace_ = false;
};

}  // namespace tracnghiem
