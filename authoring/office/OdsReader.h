#pragma once

#include <string>
#include <vector>

#include "authoring/office/SheetBuilder.h"

namespace tracnghiem {

class ZipArchive;

// Reads the visible sheets of a LibreOffice Calc file (.ods) as rows of cell text, each cell
// as LibreOffice shows it (it stores that text beside the value). Hidden sheets, rows and
// columns are left out, each said in `skipped` or the sheet's own list. Repeated rows and cells
// are written out only where they hold text, counted against one bound for the document before
// they are.
class OdsReader {
public:
    // Throws OfficeError when the file cannot be read or expands beyond the bounds.
    static std::vector<SheetCells> read(ZipArchive& archive, std::vector<std::string>& skipped);
};

}  // namespace tracnghiem
