#pragma once

#include <array>
#include <cstdint>
#include <filesystem>

#include "core/ByteSource.h"
#include "core/cauhoi.h"

namespace tracnghiem {

// The question bank: a table of 60 question slots, numbered 1 to 60, filled once from the bank
// file and then only read. The count is kept as the file announces it; only the first 60
// questions are ever loaded, so no slot outside 1 to 60 is written or read.
class QuestionBank {
public:
    static constexpr int kSlots = 60;
    // The game's bank, relative to the working directory.
    static inline const std::filesystem::path kPath =
        std::filesystem::path("DATA") / "data.bodecauhoi";

    // Where a slot's lines stand in the file, for tools that report by line number.
    struct SlotOrigin {
        std::uint64_t firstLine = 0;  // the line of the question text
        int linesPresent = 0;         // 0 to 6: how many of its six lines the file holds
    };

    // Loads the game's bank. Throws IoError; what was read before a failure stays loaded.
    void LoadFile();
    // Loads the bank file at `path`, with the same rules.
    void LoadFile(const std::filesystem::path& path);
    // Loads a bank from any byte stream. Reads no further than the lines it needs.
    void load(ByteSource& source);

    // The count as the file announces it, also when it is negative or above 60.
    std::int32_t n() const { return n_; }
    // How many slots the last load reached (0 to 60): the slots a game may draw from. A count
    // above 60 plays the first 60; a load that failed stops at the slot it was filling.
    int playable() const { return playable_; }
    // Slot 1 to 60; throws std::out_of_range for any other number.
    const cauhoi& mang(int slot) const { return mang_.at(index(slot)); }
    const SlotOrigin& origin(int slot) const { return origins_.at(index(slot)); }
    // The line holding the count (after any blank lines before it).
    std::uint64_t countLine() const { return countLine_; }

private:
    static std::size_t index(int slot) { return static_cast<std::size_t>(slot) - 1; }

    std::array<cauhoi, kSlots> mang_{};
    std::array<SlotOrigin, kSlots> origins_{};
    std::int32_t n_ = 0;
    int playable_ = 0;
    std::uint64_t countLine_ = 0;
};

}  // namespace tracnghiem
