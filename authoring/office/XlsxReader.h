#pragma once

#include <string>
#include <vector>

namespace tracnghiem {

class ZipArchive;

// Reads the first sheet of an Excel workbook (.xlsx) as rows of cell text: shared and inline
// strings as typed, numbers as stored, formulas by their last computed value.
class XlsxReader {
public:
    // Throws OfficeError when the workbook cannot be read.
    static std::vector<std::vector<std::string>> read(ZipArchive& archive);
};

}  // namespace tracnghiem
