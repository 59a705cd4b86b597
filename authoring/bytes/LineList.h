#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "authoring/bytes/IndexIterator.h"

namespace tracnghiem {

// One line of a bank's text: its bytes without the line end, and its 1-based number.
struct TextLine {
    std::string_view text;
    std::uint64_t number = 0;
};

// The lines of a text for the readers, handed out as copies. Lines of one text, numbered 1, 2,
// 3... in order as a file's lines are, cost 8 bytes each (where they start in the text and how
// long they are), where a list of TextLine costs 24: on a bank of short lines the list of its
// lines would be as large as the text itself. Any other line is kept as a view of its own, and
// any other number as given.
class LineList {
public:
    LineList() = default;
    // Lines that lie in `text` (under 4 GiB) are kept as places in it.
    explicit LineList(std::string_view text);

    void push_back(const TextLine& line);
    void reserve(std::size_t lines);

    std::size_t size() const { return places_ ? starts_.size() : texts_.size(); }
    bool empty() const { return size() == 0; }
    TextLine operator[](std::size_t index) const {
        return {places_ ? text_.substr(starts_[index], lengths_[index]) : texts_[index],
                numbers_.empty() ? index + 1 : numbers_[index]};
    }

    using const_iterator = IndexIterator<LineList, TextLine>;
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    // Keeps every line as a view from now on: a line came that is not in the text.
    void keepViews();

    std::string_view text_;
    bool places_ = false;  // the lines are kept as places in text_
    std::vector<std::uint32_t> starts_;
    std::vector<std::uint32_t> lengths_;
    std::vector<std::string_view> texts_;
    std::vector<std::uint64_t> numbers_;  // empty while each line's number is its place + 1
};

}  // namespace tracnghiem
