#pragma once

#include <compare>
#include <cstddef>
#include <iterator>

namespace tracnghiem {

// A random-access iterator over a list that hands out its elements as copies, by index: the
// compact lists (QuestionList, LineList) hold no element they could return a reference to.
template <typename List, typename Value>
class IndexIterator {
public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = Value;
    using difference_type = std::ptrdiff_t;
    using reference = Value;
    // What `->` points at: the element, held by the iterator's result.
    struct pointer {
        Value value;
        const Value* operator->() const { return &value; }
    };

    IndexIterator() = default;
    IndexIterator(const List* list, std::size_t index) : list_(list), index_(index) {}

    Value operator*() const { return (*list_)[index_]; }
    pointer operator->() const { return {**this}; }
    Value operator[](difference_type n) const { return *(*this + n); }
    IndexIterator& operator++() { return *this += 1; }
    IndexIterator operator++(int) {
        const IndexIterator before = *this;
        *this += 1;
        return before;
    }
    IndexIterator& operator--() { return *this -= 1; }
    IndexIterator operator--(int) {
        const IndexIterator before = *this;
        *this -= 1;
        return before;
    }
    IndexIterator& operator+=(difference_type n) {
        index_ = static_cast<std::size_t>(static_cast<difference_type>(index_) + n);
        return *this;
    }
    IndexIterator& operator-=(difference_type n) { return *this += -n; }
    IndexIterator operator+(difference_type n) const { return IndexIterator(*this) += n; }
    IndexIterator operator-(difference_type n) const { return IndexIterator(*this) -= n; }
    difference_type operator-(const IndexIterator& other) const {
        return static_cast<difference_type>(index_) - static_cast<difference_type>(other.index_);
    }
    bool operator==(const IndexIterator& other) const { return index_ == other.index_; }
    auto operator<=>(const IndexIterator& other) const { return index_ <=> other.index_; }

private:
    const List* list_ = nullptr;
    std::size_t index_ = 0;
};

}  // namespace tracnghiem
