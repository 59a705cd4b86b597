/*
 * Stores each line as a 32-bit start and length within one text while it can, and as a string view
 * otherwise. The first line from elsewhere moves the earlier ones to views, for good. Either way
 * the bytes are not copied, so they must outlive the list.
 */
#include "authoring/bytes/LineList.h"

#include <functional>
#include <limits>

namespace tracnghiem {

LineList::LineList(std::string_view text)
    : text_(text), places_(text.size() <= std::numeric_limits<std::uint32_t>::max()) {
}

void LineList::reserve(std::size_t lines) {
    if (places_) {
        starts_.reserve(lines);
        lengths_.reserve(lines);
    } else {
        texts_.reserve(lines);
    }
}

void LineList::keepViews() {
    texts_.reserve(starts_.capacity());
    for (std::size_t i = 0; i < starts_.size(); ++i) {
        texts_.push_back(text_.substr(starts_[i], lengths_[i]));
    }
    // Cleared only now, because the loop above rebuilds each view from them.
    starts_ = {};
    lengths_ = {};
    places_ = false;
}

void LineList::push_back(const TextLine& line) {
    if (numbers_.empty() && line.number != size() + 1) {
        numbers_.reserve(places_ ? starts_.capacity() : texts_.capacity());
        for (std::size_t i = 0; i < size(); ++i) {
            numbers_.push_back(i + 1);
        }
    }
    if (!numbers_.empty()) {
        numbers_.push_back(line.number);
    }
    if (places_) {
        // Compared through std::less, which orders any two pointers.
        const std::less<const char*> before;
        const char* end = text_.data() + text_.size();
        // A line touching the end still counts as inside: with the text "ab\ncd", the line "cd"
        // becomes start 3, length 2.
        if (!before(line.text.data(), text_.data()) &&
            !before(end, line.text.data() + line.text.size())) {
            starts_.push_back(static_cast<std::uint32_t>(line.text.data() - text_.data()));
            lengths_.push_back(static_cast<std::uint32_t>(line.text.size()));
            return;
        }
        keepViews();
    }
    texts_.push_back(line.text);
}

}  // namespace tracnghiem
