#pragma once

#include <string>
#include <vector>

namespace tracnghiem {

class ZipArchive;

// Reads the first sheet of a LibreOffice Calc file (.ods) as rows of cell text, each cell as
// it is shown. Repeated rows and cells are written out only where they hold text.
class OdsReader {
public:
    // Throws OfficeError when the file cannot be read.
    static std::vector<std::vector<std::string>> read(ZipArchive& archive);
};

}  // namespace tracnghiem
