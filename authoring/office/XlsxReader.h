#pragma once

#include <string>
#include <vector>

#include "authoring/office/SheetBuilder.h"

namespace tracnghiem {

class ZipArchive;

// Reads the visible sheets of an Excel workbook (.xlsx) as rows of cell text as Excel shows
// them: shared and inline strings as typed, numbers through their number formats, formulas by
// their last computed value. Hidden sheets, rows and columns are left out, each said in
// `skipped` or the sheet's own list; a cell whose text is not sure is refused at its place.
class XlsxReader {
public:
    // Throws OfficeError when the workbook cannot be read.
    static std::vector<SheetCells> read(ZipArchive& archive, std::vector<std::string>& skipped);
};

}  // namespace tracnghiem
