#include "authoring/OfficeXml.h"

#include <optional>
#include <vector>

#include "authoring/OfficeError.h"
#include "authoring/ZipArchive.h"

namespace tracnghiem {

namespace {

// The deepest element under root, walked without recursion.
int depthOf(const pugi::xml_node root) {
    int depth = 0;
    int deepest = 0;
    pugi::xml_node node = root.first_child();
    while (node && node != root) {
        if (node.first_child()) {
            node = node.first_child();
            ++depth;
            if (depth > deepest) {
                deepest = depth;
                if (deepest > OfficeXml::kMaxDepth) {
                    return deepest;
                }
            }
            continue;
        }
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

// "word/document.xml" + "../media/x.png" → "media/x.png"; a leading "/" is from the root.
std::string resolve(const std::string& ownerPart, std::string target) {
    if (!target.empty() && target.front() == '/') {
        return target.substr(1);
    }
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
    const pugi::xml_parse_result result =
        doc.load_buffer(text.data(), text.size(), options, pugi::encoding_auto);
    if (!result) {
        throw OfficeError(
            "Nội dung tệp bị hỏng, không đọc được. Hãy mở lại bằng Word, Excel hoặc LibreOffice "
            "rồi lưu thành tệp mới.");
    }
    if (depthOf(doc) > kMaxDepth) {
        throw OfficeError(
            "Tệp lồng quá nhiều lớp (bảng trong bảng...), không đọc được. Hãy chép phần câu hỏi "
            "sang một tệp mới rồi lưu lại.");
    }
}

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
    const std::size_t slash = ownerPart.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : ownerPart.substr(0, slash + 1);
    const std::string file = slash == std::string::npos ? ownerPart : ownerPart.substr(slash + 1);
    pugi::xml_document rels;
    if (!load(archive, folder + "_rels/" + file + ".rels", rels)) {
        return {};
    }
    for (const pugi::xml_node relation : rels.child("Relationships").children("Relationship")) {
        const std::string_view relationType = relation.attribute("Type").as_string();
        const std::size_t last = relationType.rfind('/');
        if (last != std::string_view::npos && relationType.substr(last + 1) == type &&
            std::string_view(relation.attribute("TargetMode").as_string()) != "External") {
            return resolve(ownerPart, relation.attribute("Target").as_string());
        }
    }
    return {};
}

bool OfficeXml::isOn(const pugi::xml_node element, const char* attribute) {
    const pugi::xml_attribute value = element.attribute(attribute);
    if (!value) {
        return true;
    }
    const std::string_view text = value.as_string();
    return text != "false" && text != "0" && text != "off";
}

}  // namespace tracnghiem
