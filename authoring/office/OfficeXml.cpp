/*
 * Loads the XML parts of an office package and finds parts through the package's relationships. A
 * part is read from the archive, parsed, checked for nesting depth and then renamed to one fixed
 * set of namespace prefixes, so the readers can compare plain names such as "text:p". The order
 * matters: the walks made here use no recursion, while code that gets the document afterwards may
 * recurse up to the checked depth. Relationship lookups share one search that takes the test as a
 * function and turns the target into a path from the package root.
 */
#include "authoring/office/OfficeXml.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "authoring/office/OfficeError.h"
#include "authoring/office/ZipArchive.h"

namespace tracnghiem {

namespace {

// The deepest element under root, walked without recursion.
int depthOf(const pugi::xml_node root) {
    // Children of root are at depth 0, so a holding b holding c gives 2; text nodes count as a
    // level too. Recursion here would spend the stack on the very nesting that parse() means to
    // refuse.
    int depth = 0;
    int deepest = 0;
    pugi::xml_node node = root.first_child();
    while (node && node != root) {
        if (node.first_child()) {
            node = node.first_child();
            ++depth;
            if (depth > deepest) {
                deepest = depth;
                // parse() needs to know only that the limit was passed, so the walk stops here and
                // the value returned need not be the full depth.
                if (deepest > OfficeXml::kMaxDepth) {
                    return deepest;
                }
            }
            continue;
        }
        // Climbs to the nearest ancestor that has a next sibling, or to root, which ends the walk.
        while (node != root && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        if (node != root) {
            node = node.next_sibling();
        }
    }
    return deepest;
}

// The prefix the readers look for, by namespace. Word, Excel and LibreOffice use these, but
// other programs may choose their own ("x:" for Excel's, none for Word's); "" is no prefix.
const std::map<std::string_view, std::string_view>& canonicalPrefixes() {
    // The transitional and strict forms of an OOXML namespace have different URIs but map to one
    // prefix, so the readers need a single spelling. The keys are views of string literals, which
    // last as long as the program.
    static const std::map<std::string_view, std::string_view> prefixes = {
        {"http://schemas.openxmlformats.org/wordprocessingml/2006/main", "w"},
        {"http://purl.oclc.org/ooxml/wordprocessingml/main", "w"},
        {"http://schemas.openxmlformats.org/officeDocument/2006/math", "m"},
        {"http://purl.oclc.org/ooxml/officeDocument/math", "m"},
        {"http://schemas.openxmlformats.org/officeDocument/2006/relationships", "r"},
        {"http://purl.oclc.org/ooxml/officeDocument/relationships", "r"},
        {"http://schemas.openxmlformats.org/markup-compatibility/2006", "mc"},
        {"urn:schemas-microsoft-com:office:office", "o"},
        {"urn:schemas-microsoft-com:vml", "v"},
        {"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing", "wp"},
        {"http://purl.oclc.org/ooxml/drawingml/wordprocessingDrawing", "wp"},
        {"http://schemas.openxmlformats.org/drawingml/2006/main", "a"},
        {"http://purl.oclc.org/ooxml/drawingml/main", "a"},
        {"http://schemas.openxmlformats.org/drawingml/2006/picture", "pic"},
        {"http://purl.oclc.org/ooxml/drawingml/picture", "pic"},
        {"http://schemas.openxmlformats.org/drawingml/2006/chart", "c"},
        {"http://purl.oclc.org/ooxml/drawingml/chart", "c"},
        {"http://schemas.openxmlformats.org/spreadsheetml/2006/main", ""},
        {"http://purl.oclc.org/ooxml/spreadsheetml/main", ""},
        {"http://schemas.openxmlformats.org/package/2006/relationships", ""},
        {"urn:oasis:names:tc:opendocument:xmlns:office:1.0", "office"},
        {"urn:oasis:names:tc:opendocument:xmlns:style:1.0", "style"},
        {"urn:oasis:names:tc:opendocument:xmlns:text:1.0", "text"},
        {"urn:oasis:names:tc:opendocument:xmlns:table:1.0", "table"},
        {"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0", "draw"},
        {"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0", "fo"},
        {"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0", "manifest"},
        {"http://www.w3.org/1999/xlink", "xlink"},
        {"http://www.w3.org/1998/Math/MathML", "math"},
    };
    return prefixes;
}

// The result is a view into name and holds only while that name is unchanged.
std::string_view prefixOf(std::string_view name) {
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? std::string_view() : name.substr(0, colon);
}

// The + 1 skips the colon. Prefix "x" with canonical "" turns "x:row" into "row"; an empty prefix
// with canonical "w" turns "body" into "w:body".
std::string renamed(std::string_view name, std::string_view prefix, std::string_view canonical) {
    const std::string_view local = prefix.empty() ? name : name.substr(prefix.size() + 1);
    return canonical.empty() ? std::string(local)
                             : std::string(canonical) + ":" + std::string(local);
}

// Calls visit on every element under root, walking without recursion.
template <typename Visit>
void forEachElement(const pugi::xml_node root, Visit visit) {
    // Parents are visited before their children. visit may rename the node it is given, as the
    // walk follows only the links between nodes, but it must not remove it.
    pugi::xml_node node = root.first_child();
    while (node) {
        if (node.type() == pugi::node_element) {
            visit(node);
        }
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node && node != root && !node.next_sibling()) {
            node = node.parent();
        }
        if (!node || node == root) {
            break;
        }
        node = node.next_sibling();
    }
}

// Renames elements and attributes to the prefixes the readers look for, when the part binds
// a known namespace to another prefix. Declarations are gathered over the whole part: a
// prefix bound to two namespaces in one part is not worth the cost of tracking scopes.
void canonicalise(pugi::xml_document& doc) {
    // Filled completely before any name changes, since a declaration may come later in the part
    // than the first use of the same prefix elsewhere. std::less<> lets find() take a string_view.
    std::map<std::string, std::string, std::less<>> renames;  // prefix → canonical prefix
    forEachElement(doc, [&](const pugi::xml_node element) {
        for (const pugi::xml_attribute attribute : element.attributes()) {
            const std::string_view name = attribute.name();
            std::string_view prefix;
            if (name.starts_with("xmlns:")) {
                prefix = name.substr(6);
            } else if (name != "xmlns") {
                continue;
            }
            // For a plain xmlns, prefix is still empty here, which stands for elements without a
            // prefix.
            const auto known = canonicalPrefixes().find(attribute.value());
            if (known != canonicalPrefixes().end() && known->second != prefix) {
                // emplace() keeps the first binding when a later declaration gives the same prefix
                // another namespace.
                renames.emplace(std::string(prefix), std::string(known->second));
            }
        }
    });
    if (renames.empty()) {
        return;  // the usual case: the part uses the usual prefixes
    }
    forEachElement(doc, [&](pugi::xml_node element) {
        const std::string_view prefix = prefixOf(element.name());
        if (const auto rename = renames.find(prefix); rename != renames.end()) {
            // prefix looks into the element's own name, whose storage set_name() may reuse.
            // renamed() has built a separate string by then, and prefix must not be used after
            // this line.
            element.set_name(renamed(element.name(), prefix, rename->second).c_str());
        }
        for (pugi::xml_attribute attribute : element.attributes()) {
            // When Word's namespace is the default one, renames maps "" to "w"; without the test
            // for an empty prefix, an attribute "val" would wrongly become "w:val".
            const std::string_view attributePrefix = prefixOf(attribute.name());
            // Attributes without a prefix belong to no namespace and keep their names.
            if (attributePrefix.empty() || attributePrefix == "xmlns") {
                continue;
            }
            if (const auto rename = renames.find(attributePrefix); rename != renames.end()) {
                attribute.set_name(
                    renamed(attribute.name(), attributePrefix, rename->second).c_str());
            }
        }
    });
}

// "word/document.xml" + "../media/x.png" → "media/x.png"; a leading "/" is from the root.
std::string resolve(const std::string& ownerPart, std::string target) {
    if (!target.empty() && target.front() == '/') {
        return target.substr(1);
    }
    // A ".." removes the segment before it and is ignored at the root, so a relative target cannot
    // climb above the package. Empty segments and "." are dropped.
    std::vector<std::string> segments;
    const std::size_t slash = ownerPart.rfind('/');
    std::string path =
        slash == std::string::npos ? target : ownerPart.substr(0, slash + 1) + target;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) {
            end = path.size();
        }
        const std::string segment = path.substr(start, end - start);
        if (segment == "..") {
            if (!segments.empty()) {
                segments.pop_back();
            }
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = end + 1;
    }
    std::string resolved;
    for (const std::string& segment : segments) {
        if (!resolved.empty()) {
            resolved += '/';
        }
        resolved += segment;
    }
    return resolved;
}

}  // namespace

void OfficeXml::parse(const std::string& text, pugi::xml_document& doc) {
    // Without parse_doctype no entity is ever declared, so none can be expanded.
    const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata;
    // load_buffer() works on its own copy, so text may go away while doc lives on, as it does in
    // load().
    const pugi::xml_parse_result result =
        doc.load_buffer(text.data(), text.size(), options, pugi::encoding_auto);
    if (!result) {
        throw OfficeError(
            "Nội dung tệp bị hỏng, không đọc được. Hãy mở lại bằng Word, Excel hoặc LibreOffice "
            "rồi lưu thành tệp mới.");
    }
    // Must come before the document reaches the readers, whose recursion follows the nesting of
    // the elements.
    if (depthOf(doc) > kMaxDepth) {
        throw OfficeError(
            "Tệp lồng quá nhiều lớp (bảng trong bảng...), không đọc được. Hãy chép phần câu hỏi "
            "sang một tệp mới rồi lưu lại.");
    }
    canonicalise(doc);
}

// False means only that the part is absent, which a caller may accept: OdtReader goes on without
// styles.xml but not without content.xml. A part that is there and cannot be parsed throws from
// parse().
bool OfficeXml::load(ZipArchive& archive, const std::string& name, pugi::xml_document& doc) {
    const std::optional<std::string> text = archive.read(name);
    if (!text) {
        return false;
    }
    parse(*text, doc);
    return true;
}

std::string OfficeXml::relationshipTarget(ZipArchive& archive, const std::string& ownerPart,
                                          std::string_view type) {
    return findRelationship(archive, ownerPart, [&](const pugi::xml_node relation) {
        const std::string_view relationType = relation.attribute("Type").as_string();
        // Only the last segment of the type is compared, so its transitional and strict forms,
        // which differ before that, both match. A Type without a slash does not.
        const std::size_t last = relationType.rfind('/');
        return last != std::string_view::npos && relationType.substr(last + 1) == type;
    });
}

std::string OfficeXml::relationshipById(ZipArchive& archive, const std::string& ownerPart,
                                        std::string_view id) {
    return findRelationship(archive, ownerPart, [&](const pugi::xml_node relation) {
        // A relationship without an Id reads as "", which an empty id would match, so an empty id
        // is refused.
        return !id.empty() && id == relation.attribute("Id").as_string();
    });
}

std::string OfficeXml::findRelationship(ZipArchive& archive, const std::string& ownerPart,
                                        const std::function<bool(pugi::xml_node)>& wanted) {
    // The relationships of "word/document.xml" are in "word/_rels/document.xml.rels"; an empty
    // ownerPart gives "_rels/.rels", those of the package itself.
    const std::size_t slash = ownerPart.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : ownerPart.substr(0, slash + 1);
    const std::string file = slash == std::string::npos ? ownerPart : ownerPart.substr(slash + 1);
    pugi::xml_document rels;
    if (!load(archive, folder + "_rels/" + file + ".rels", rels)) {
        return {};
    }
    for (const pugi::xml_node relation : rels.child("Relationships").children("Relationship")) {
        // An external target is an address outside the package and not a part. The first match
        // wins; no match and a missing relationships part both give an empty string.
        if (wanted(relation) &&
            std::string_view(relation.attribute("TargetMode").as_string()) != "External") {
            return resolve(ownerPart, relation.attribute("Target").as_string());
        }
    }
    return {};
}

// Word's on/off elements count as on when the value is left out, so a missing attribute gives
// true. A null element does too, so callers have to test separately that the element, or an
// attribute that is off by default, is there.
bool OfficeXml::isOn(const pugi::xml_node element, const char* attribute) {
    const pugi::xml_attribute value = element.attribute(attribute);
    if (!value) {
        return true;
    }
    const std::string_view text = value.as_string();
    return text != "false" && text != "0" && text != "off";
}

}  // namespace tracnghiem
