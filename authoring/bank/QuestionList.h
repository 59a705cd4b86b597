#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/bytes/IndexIterator.h"
#include "core/cauhoi.h"

namespace tracnghiem {

// A list of questions kept compactly: a bank of hundreds of megabytes must fit in a few times
// its size. A field that lies in the text the questions were read from (most do: a line, or
// a line without its number) is kept as a place in that text, shared with the reader; any
// other field (joined lines, a key rewritten, an edit) is copied into a buffer of the list's
// own. A question costs 72 bytes beside its text, where six strings cost 192 and a heap block
// for each long one.
//
// Questions are handed out as copies (`operator[]`, iteration) or as views of one field
// (`field`), which stay valid until the list next changes.
class QuestionList {
public:
    using Fields = std::array<std::string_view, 6>;

    QuestionList() = default;
    // Questions read from `source`: fields inside it are kept as places in it.
    explicit QuestionList(std::shared_ptr<const std::string> source);
    QuestionList(std::initializer_list<cauhoi> questions);
    explicit QuestionList(const std::vector<cauhoi>& questions);

    // An empty list whose questions may lie in the same source.
    QuestionList sharingSource() const { return QuestionList(source_); }

    std::size_t size() const { return places_.size(); }
    bool empty() const { return places_.empty(); }
    // Field 0 to 5 of question `index`, in the order of kCauhoiFields.
    std::string_view field(std::size_t index, std::size_t field) const;
    Fields fields(std::size_t index) const;
    // A copy of question `index`; `at` throws std::out_of_range for an index past the end.
    cauhoi operator[](std::size_t index) const;
    cauhoi at(std::size_t index) const;

    // Adds a question at the end; views that lie in the source are not copied.
    void add(const Fields& fields);
    void push_back(const cauhoi& question);
    void insert(std::size_t index, const cauhoi& question);
    // Removes question `index` and returns it.
    cauhoi take(std::size_t index);
    // Moves question `from` so that it stands at `to`.
    void move(std::size_t from, std::size_t to);
    void setField(std::size_t index, std::size_t field, std::string_view text);
    void reserve(std::size_t questions) { places_.reserve(questions); }
    void clear();

    std::vector<cauhoi> toVector() const;
    bool operator==(const QuestionList& other) const;
    bool operator==(const std::vector<cauhoi>& other) const;

    // Iterates over copies of the questions.
    using const_iterator = IndexIterator<QuestionList, cauhoi>;
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    // Where a field's bytes are: in the source, or in the list's own buffer. Packed to 12
    // bytes, six to a question: on a bank of short lines the places weigh as much as the text.
#pragma pack(push, 4)
    struct Place {
        std::uint64_t start : 63;
        std::uint64_t own : 1;
        std::uint32_t length;
    };
#pragma pack(pop)
    static_assert(sizeof(Place) == 12);
    using Places = std::array<Place, 6>;

    static void checkLength(std::string_view text);
    Place placeOf(std::string_view text);
    Places placesOf(const cauhoi& question);
    // Counts a field's own bytes as no longer used, and rebuilds the buffer when most of it is
    // unused (after many edits).
    void release(const Place& place);
    void compact();

    std::shared_ptr<const std::string> source_;
    std::string own_;
    std::size_t unused_ = 0;  // bytes of own_ that no field uses any more
    std::vector<Places> places_;
};

}  // namespace tracnghiem
