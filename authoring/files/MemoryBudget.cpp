/*
 * Estimates from the free memory in /proc/meminfo whether a file can be read, and words the
 * refusal. An unknown amount of free memory counts as a fit, so a system without that entry
 * refuses nothing here.
 */
#include "authoring/files/MemoryBudget.h"

#include <fstream>
#include <sstream>

namespace tracnghiem {

namespace {

// Rounds up to whole units of 2^20 bytes: 1 byte gives "1 MB", 1048577 bytes give "2 MB", and 0
// stays "0 MB".
std::string megabytes(std::uintmax_t bytes) {
    return std::to_string((bytes + (1u << 20) - 1) >> 20) + " MB";
}

}  // namespace

std::optional<std::uintmax_t> MemoryBudget::available() {
    // Linux: "MemAvailable:   1234567 kB", what can be given without swapping.
    std::ifstream meminfo("/proc/meminfo");
    std::string line;
    while (std::getline(meminfo, line)) {
        std::istringstream fields(line);
        std::string name;
        std::uintmax_t kilobytes = 0;
        if (fields >> name >> kilobytes && name == "MemAvailable:") {
            return kilobytes * 1024;
        }
    }
    return std::nullopt;
}

std::optional<std::string> MemoryBudget::tooLarge(std::uintmax_t fileSize) {
    const auto free = available();
    return free ? tooLarge(fileSize, *free) : std::nullopt;
}

std::optional<std::string> MemoryBudget::tooLarge(std::uintmax_t fileSize,
                                                  std::uintmax_t available) {
    // Dividing keeps the test free of overflow for a huge fileSize. With 100 bytes available the
    // limit is 100 / 12 = 8, so 9 is refused.
    if (fileSize <= available / kPeakPerFileByte) {
        return std::nullopt;
    }
    return "tệp nặng " + megabytes(fileSize) + ", đọc tệp cần tới " +
           megabytes(fileSize * kPeakPerFileByte) + " bộ nhớ mà máy chỉ còn " +
           megabytes(available) +
           " trống; hãy chia tệp thành nhiều tệp nhỏ hơn, hoặc đóng bớt chương trình khác rồi "
           "thử lại";
}

std::string MemoryBudget::outOfMemory() {
    return "máy không đủ bộ nhớ để đọc tệp này; hãy chia tệp thành nhiều tệp nhỏ hơn, hoặc đóng "
           "bớt chương trình khác rồi thử lại";
}

}  // namespace tracnghiem
