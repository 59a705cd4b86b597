#include "authoring/office/SheetBuilder.h"

#include "authoring/office/LineBuilder.h"
#include "authoring/office/OfficeError.h"

namespace tracnghiem {

void SheetBuilder::set(std::uint64_t row, std::uint64_t column, const std::string& text) {
    if (text.empty()) {
        return;
    }
    if (row >= kMaxRows || column >= kMaxColumns) {
        throw OfficeError(
            "Bảng tính quá lớn (quá 100 000 hàng hoặc 1 000 cột có chữ). Hãy chép phần câu hỏi "
            "sang một trang tính mới rồi lưu lại.");
    }
    bytes_ += text.size();
    if (++cells_ > kMaxCells || bytes_ > kMaxBytes) {
        throw OfficeError(
            "Bảng tính có quá nhiều chữ. Hãy chia các câu hỏi thành nhiều tệp nhỏ hơn.");
    }
    if (rows_.size() <= row) {
        rows_.resize(static_cast<std::size_t>(row) + 1);
    }
    std::vector<std::string>& cells = rows_[static_cast<std::size_t>(row)];
    if (cells.size() <= column) {
        cells.resize(static_cast<std::size_t>(column) + 1);
    }
    cells[static_cast<std::size_t>(column)] = LineBuilder::nfc(text);
}

}  // namespace tracnghiem
