#include "authoring/LineList.h"

namespace tracnghiem {

void LineList::push_back(const TextLine& line) {
    if (numbers_.empty() && line.number != texts_.size() + 1) {
        numbers_.reserve(texts_.capacity());
        for (std::size_t i = 0; i < texts_.size(); ++i) {
            numbers_.push_back(i + 1);
        }
    }
    if (!numbers_.empty()) {
        numbers_.push_back(line.number);
    }
    texts_.push_back(line.text);
}

}  // namespace tracnghiem
