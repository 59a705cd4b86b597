#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <vector>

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
    TextLine front() const { return (*this)[0]; }
    TextLine back() const { return (*this)[size() - 1]; }

    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = TextLine;
        using difference_type = std::ptrdiff_t;
        using reference = TextLine;
        // What `->` points at: the line, held by the iterator's result.
        struct pointer {
            TextLine line;
            const TextLine* operator->() const { return &line; }
        };

        const_iterator() = default;
        const_iterator(const LineList* list, std::size_t index) : list_(list), index_(index) {}
        TextLine operator*() const { return (*list_)[index_]; }
        pointer operator->() const { return {**this}; }
        TextLine operator[](difference_type n) const { return *(*this + n); }
        const_iterator& operator++() {
            ++index_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++index_;
            return before;
        }
        const_iterator& operator--() {
            --index_;
            return *this;
        }
        const_iterator operator--(int) {
            const_iterator before = *this;
            --index_;
            return before;
        }
        const_iterator& operator+=(difference_type n) {
            index_ = static_cast<std::size_t>(static_cast<difference_type>(index_) + n);
            return *this;
        }
        const_iterator& operator-=(difference_type n) { return *this += -n; }
        const_iterator operator+(difference_type n) const { return const_iterator(*this) += n; }
        const_iterator operator-(difference_type n) const { return const_iterator(*this) -= n; }
        difference_type operator-(const const_iterator& other) const {
            return static_cast<difference_type>(index_) -
                   static_cast<difference_type>(other.index_);
        }
        bool operator==(const const_iterator& other) const { return index_ == other.index_; }
        auto operator<=>(const const_iterator& other) const { return index_ <=> other.index_; }

    private:
        const LineList* list_ = nullptr;
        std::size_t index_ = 0;
    };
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
