#include "authoring/bank/Wording.h"

namespace tracnghiem {

std::string Wording::listed(const std::vector<std::string>& items, std::string_view conjunction) {
    std::string result;
    for (std::size_t i = 0; i < items.size(); ++i) {
        result += i == 0 ? "" : i + 1 == items.size() ? " " + std::string(conjunction) + " " : ", ";
        result += items[i];
    }
    return result;
}

std::string Wording::question(int number) {
    return "câu " + std::to_string(number);
}

namespace {

thread_local bool paragraphs = false;

}  // namespace

std::string Wording::line(std::uint64_t number) {
    return std::string(lineWord()) + " " + std::to_string(number);
}

std::string_view Wording::lineWord() {
    return paragraphs ? "đoạn" : "dòng";
}

Wording::Paragraphs::Paragraphs() : outer_(paragraphs) {
    paragraphs = true;
}

Wording::Paragraphs::~Paragraphs() {
    paragraphs = outer_;
}

}  // namespace tracnghiem
