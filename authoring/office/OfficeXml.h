#pragma once

#include <functional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace tracnghiem {

class ZipArchive;

// Reading the XML parts of an office document safely: no entity expansion, bounded depth, and
// the helpers the Word, LibreOffice and spreadsheet readers share.
class OfficeXml {
public:
    // Deeper than any document a program writes; deeper parts are refused so that the
    // readers, which walk the tree recursively, keep to a small stack.
    static constexpr int kMaxDepth = 160;

    // Parses a part into doc, keeping text that is only spaces (Word's " " runs). Throws
    // OfficeError when the XML is malformed or too deeply nested.
    static void parse(const std::string& text, pugi::xml_document& doc);
    // Reads and parses a part of the archive; false when the archive has no such part.
    static bool load(ZipArchive& archive, const std::string& name, pugi::xml_document& doc);

    // The target of the first relationship of the given type (the type URI's last segment,
    // e.g. "officeDocument", "styles") in a .rels part, resolved against the folder of the part
    // the relationships belong to. Empty when there is none.
    static std::string relationshipTarget(ZipArchive& archive, const std::string& ownerPart,
                                          std::string_view type);

    // The target of the relationship with the given id ("rId3"), resolved the same way.
    static std::string relationshipById(ZipArchive& archive, const std::string& ownerPart,
                                        std::string_view id);

    // Word's on/off value: on unless it says "false", "0" or "off".
    static bool isOn(pugi::xml_node element, const char* attribute = "w:val");

private:
    static std::string findRelationship(ZipArchive& archive, const std::string& ownerPart,
                                        const std::function<bool(pugi::xml_node)>& wanted);
};

}  // namespace tracnghiem
