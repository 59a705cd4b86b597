/*
 * Builds message fragments as new strings, joining items or putting a noun before a number.
 */
#include "authoring/bank/Wording.h"

namespace tracnghiem {

std::string Wording::listed(const std::vector<std::string>& items, std::string_view conjunction) {
    std::string result;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Being first is tested before being last, so a single item gets no conjunction.
        result += i == 0 ? "" : i + 1 == items.size() ? " " + std::string(conjunction) + " " : ", ";
        result += items[i];
    }
    return result;
}

std::string Wording::question(int number) {
    return "câu " + std::to_string(number);
}

std::string Wording::line(std::uint64_t number) {
    return "dòng " + std::to_string(number);
}

}  // namespace tracnghiem
