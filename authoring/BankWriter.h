#pragma once

#include <string>
#include <vector>

#include "core/cauhoi.h"

namespace tracnghiem {

// Writes questions out as bytes.
class BankWriter {
public:
    // A clean bank: UTF-8 without BOM, LF line ends, the count on line 1, six lines a
    // question. The fields are written as they are. Throws std::invalid_argument when a field
    // holds a line break or a Ctrl-Z, which would shift or end the bank for the game.
    static std::string bodecauhoi(const std::vector<cauhoi>& questions);
    // A spreadsheet export in the columns the importer reads: UTF-8 with BOM so spreadsheet
    // programs detect UTF-8, the header row "Câu hỏi,Đáp án A,Đáp án B,Đáp án C,Đáp án D,Đáp án
    // đúng", comma-separated, CR LF line ends, quoted as RFC 4180 wants.
    static std::string csv(const std::vector<cauhoi>& questions);

    static constexpr const char* kCsvHeader =
        "Câu hỏi,Đáp án A,Đáp án B,Đáp án C,Đáp án D,Đáp án đúng";
};

}  // namespace tracnghiem
