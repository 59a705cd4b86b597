#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/BankImporter.h"
#include "authoring/bytes/TextEncoding.h"

namespace tracnghiem {

// The words of the checker's command line for what the library reads: the formats `--tu`
// takes and the encodings `--bang-ma` takes. The library names neither flag; the checker does.
class OptionNames {
public:
    // The name of a text format of the table of formats (bodecauhoi, aiken, gift, csv), as given,
    // or empty for any other word. Word and Excel files are known by their content.
    static std::optional<std::string> format(std::string_view name);
    // The names `--tu` takes: "bodecauhoi, aiken, gift, csv".
    static std::string formatNames();
    // utf8, utf8-bom, utf16le, utf16be, cp1258, tcvn3, vni; letter case does not matter.
    static std::optional<TextEncoding> encoding(std::string_view name);
    static std::string encodingName(TextEncoding encoding);
    // The encodings a file may be in, and how to choose one: "TCVN3 (ABC) hoặc VNI-Windows;
    // hãy chọn bằng --bang-ma tcvn3 hoặc --bang-ma vni".
    static std::string encodingChoice(TextEncoding guess,
                                      const std::vector<TextEncoding>& alternatives);
};

}  // namespace tracnghiem
