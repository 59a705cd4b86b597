#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tracnghiem {

// For each question read, the line of the file each of its six fields came from, kept in 24
// bytes a question while the lines are numbered below 2^32 (any file that fits in memory),
// else in 48.
class FieldLines {
public:
    using Lines = std::array<std::uint64_t, 6>;

    void push_back(const Lines& lines);
    void reserve(std::size_t questions);
    std::size_t size() const { return wide_ ? wideLines_.size() : lines_.size(); }
    // The lines of question `index`, a copy.
    Lines operator[](std::size_t index) const;

private:
    bool wide_ = false;
    std::vector<std::array<std::uint32_t, 6>> lines_;
    std::vector<Lines> wideLines_;
};

}  // namespace tracnghiem
