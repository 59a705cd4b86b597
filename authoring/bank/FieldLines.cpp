/*
 * Keeps six line numbers a question in 32 bits each until one does not fit, then moves the whole
 * list to 64 bits, where it stays, so that adding, reserving and reading all branch on the same
 * flag.
 */
#include "authoring/bank/FieldLines.h"

#include <algorithm>
#include <limits>

namespace tracnghiem {

void FieldLines::push_back(const Lines& lines) {
    if (!wide_ && std::any_of(lines.begin(), lines.end(), [](std::uint64_t line) {
            return line > std::numeric_limits<std::uint32_t>::max();
        })) {
        wideLines_.reserve(lines_.capacity());
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            wideLines_.push_back((*this)[i]);
        }
        lines_ = {};
        // Set only after the loop above: operator[] must still read the narrow list while it is
        // being copied.
        wide_ = true;
    }
    if (wide_) {
        wideLines_.push_back(lines);
        return;
    }
    std::array<std::uint32_t, 6> narrow{};
    std::copy(lines.begin(), lines.end(), narrow.begin());
    lines_.push_back(narrow);
}

void FieldLines::reserve(std::size_t questions) {
    if (wide_) {
        wideLines_.reserve(questions);
    } else {
        lines_.reserve(questions);
    }
}

FieldLines::Lines FieldLines::operator[](std::size_t index) const {
    if (wide_) {
        return wideLines_[index];
    }
    Lines lines{};
    std::copy(lines_[index].begin(), lines_[index].end(), lines.begin());
    return lines;
}

}  // namespace tracnghiem
