/*
 * Keeps each question as six places, each an offset and a length into either the shared source
 * text or the list's own buffer, and turns them back into views or strings on request. New fields
 * go through `placeOf`, which chooses between the two. Removing or replacing a field only counts
 * its bytes as unused; `compact` later rebuilds the buffer and rewrites the offsets. Every place
 * must therefore be up to date before `compact` runs, and views of the own buffer must not be held
 * across a change.
 */
#include "authoring/bank/QuestionList.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <new>
#include <stdexcept>

namespace tracnghiem {

namespace {

// Below this, a buffer with unused bytes is not worth rebuilding.
constexpr std::size_t kCompactAbove = 1 << 20;

}  // namespace

QuestionList::QuestionList(std::shared_ptr<const std::string> source) : source_(std::move(source)) {
}

QuestionList::QuestionList(std::initializer_list<cauhoi> questions) {
    for (const cauhoi& question : questions) {
        push_back(question);
    }
}

QuestionList::QuestionList(const std::vector<cauhoi>& questions) {
    places_.reserve(questions.size());
    for (const cauhoi& question : questions) {
        push_back(question);
    }
}

// The index is not checked here. A place with `own` at 0 exists only while `source_` is set:
// `placeOf` makes one only then, and `clear` drops both together.
std::string_view QuestionList::field(std::size_t index, std::size_t field) const {
    const Place& place = places_[index][field];
    const std::string& buffer = place.own ? own_ : *source_;
    return std::string_view(buffer).substr(place.start, place.length);
}

QuestionList::Fields QuestionList::fields(std::size_t index) const {
    Fields all;
    for (std::size_t f = 0; f < all.size(); ++f) {
        all[f] = field(index, f);
    }
    return all;
}

cauhoi QuestionList::operator[](std::size_t index) const {
    cauhoi question;
    for (std::size_t f = 0; f < kCauhoiFields.size(); ++f) {
        question.*kCauhoiFields[f] = std::string(field(index, f));
    }
    return question;
}

cauhoi QuestionList::at(std::size_t index) const {
    if (index >= size()) {
        throw std::out_of_range("QuestionList::at");
    }
    return (*this)[index];
}

// Empty text is put in the own buffer with length 0, so it never depends on a source. Otherwise
// the whole view must lie inside the source: text of 10 bytes starting at byte 40 becomes start
// 40, own 0, length 10, with nothing copied.
QuestionList::Place QuestionList::placeOf(std::string_view text) {
    checkLength(text);
    // A view into the source is kept where it lies. The comparison goes through std::less,
    // which orders any two pointers.
    if (source_ && !text.empty()) {
        const char* begin = source_->data();
        const char* end = begin + source_->size();
        const std::less<const char*> before;
        if (!before(text.data(), begin) && !before(end, text.data() + text.size())) {
            return {static_cast<std::uint64_t>(text.data() - begin), 0,
                    static_cast<std::uint32_t>(text.size())};
        }
    }
    // The start is read before the append, while the buffer's size is still the offset of the new
    // bytes.
    const std::size_t start = own_.size();
    own_.append(text);
    return {start, 1, static_cast<std::uint32_t>(text.size())};
}

QuestionList::Places QuestionList::placesOf(const cauhoi& question) {
    Places places;
    for (std::size_t f = 0; f < places.size(); ++f) {
        places[f] = placeOf(question.*kCauhoiFields[f]);
    }
    return places;
}

// The question joins the list only once all six places exist, so a field that is too long never
// leaves a partial question behind.
void QuestionList::add(const Fields& fields) {
    Places places;
    for (std::size_t f = 0; f < places.size(); ++f) {
        places[f] = placeOf(fields[f]);
    }
    places_.push_back(places);
}

void QuestionList::push_back(const cauhoi& question) {
    places_.push_back(placesOf(question));
}

// An index past the end is clamped, which makes the insertion an append.
void QuestionList::insert(std::size_t index, const cauhoi& question) {
    const Places places = placesOf(question);
    places_.insert(places_.begin() + static_cast<std::ptrdiff_t>(std::min(index, size())), places);
}

cauhoi QuestionList::take(std::size_t index) {
    // `at` throws for a bad index before anything is changed, and it copies the text out while the
    // places are still there.
    cauhoi question = at(index);
    for (const Place& place : places_[index]) {
        release(place);
    }
    places_.erase(places_.begin() + static_cast<std::ptrdiff_t>(index));
    // Runs after the erase; earlier, it would copy the removed question's bytes into the new
    // buffer and then set the unused count to 0.
    compact();
    return question;
}

// Only places are rotated; the text stays put. In A B C D, moving 0 to 2 gives B C A D, and moving
// 3 to 1 gives A D B C. Bad or equal indexes do nothing.
void QuestionList::move(std::size_t from, std::size_t to) {
    if (from >= size() || to >= size() || from == to) {
        return;
    }
    const auto first = places_.begin();
    if (from < to) {
        std::rotate(first + static_cast<std::ptrdiff_t>(from),
                    first + static_cast<std::ptrdiff_t>(from) + 1,
                    first + static_cast<std::ptrdiff_t>(to) + 1);
    } else {
        std::rotate(first + static_cast<std::ptrdiff_t>(to),
                    first + static_cast<std::ptrdiff_t>(from),
                    first + static_cast<std::ptrdiff_t>(from) + 1);
    }
}

void QuestionList::setField(std::size_t index, std::size_t field, std::string_view text) {
    Place& place = places_.at(index).at(field);
    // `text` may be a view of this list's own buffer, which the append below can move.
    checkLength(text);
    const std::string copy(text);
    // The old place must be counted before the next line overwrites it, or its bytes would never
    // be known as unused.
    release(place);
    place = {own_.size(), 1, static_cast<std::uint32_t>(copy.size())};
    own_.append(copy);
    compact();
}

void QuestionList::checkLength(std::string_view text) {
    // A field of 4 GiB or more (one line of a file larger than that) does not fit a place: it
    // is told as memory that could not be had, which the readers say is too little.
    if (text.size() > std::numeric_limits<std::uint32_t>::max()) {
        throw std::bad_alloc();
    }
}

// The source is let go too, so questions added afterwards are copied into the own buffer.
void QuestionList::clear() {
    places_.clear();
    own_.clear();
    unused_ = 0;
    source_.reset();
}

void QuestionList::release(const Place& place) {
    if (place.own) {
        unused_ += place.length;
    }
}

void QuestionList::compact() {
    // Rebuilds only when at least 1 MiB is unused and that is at least half the buffer: with 3 MiB
    // held, 1.2 MiB unused is left alone and 1.5 MiB triggers it. This keeps small edits from
    // copying everything each time.
    if (unused_ < kCompactAbove || unused_ < own_.size() / 2) {
        return;
    }
    std::string kept;
    kept.reserve(own_.size() - unused_);
    for (Places& places : places_) {
        for (Place& place : places) {
            // Places in the source keep their offsets, as that text is never rewritten.
            if (place.own) {
                const std::size_t start = kept.size();
                kept.append(own_, place.start, place.length);
                place.start = start;
            }
        }
    }
    own_ = std::move(kept);
    unused_ = 0;
}

std::vector<cauhoi> QuestionList::toVector() const {
    return std::vector<cauhoi>(begin(), end());
}

// Compares the text of the fields, not their places, so a list reading from a source can equal one
// holding copies.
bool QuestionList::operator==(const QuestionList& other) const {
    if (size() != other.size()) {
        return false;
    }
    for (std::size_t i = 0; i < size(); ++i) {
        if (fields(i) != other.fields(i)) {
            return false;
        }
    }
    return true;
}

bool QuestionList::operator==(const std::vector<cauhoi>& other) const {
    if (size() != other.size()) {
        return false;
    }
    for (std::size_t i = 0; i < size(); ++i) {
        for (std::size_t f = 0; f < kCauhoiFields.size(); ++f) {
            if (field(i, f) != other[i].*kCauhoiFields[f]) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace tracnghiem
