#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace tracnghiem {

// Where the bank reader takes its bytes from: the bank file, or memory in tests and tools.
class ByteSource {
public:
    virtual ~ByteSource() = default;

    // Copies up to `capacity` bytes into `buffer` and returns how many; 0 means the end.
    // A failure throws IoError.
    virtual std::size_t read(char* buffer, std::size_t capacity) = 0;

    // Sources that can go back (a file on disk) tell where the next read starts, and `seek`
    // returns there; the reader uses this to measure a long line before keeping it, so that
    // it holds no more memory than the line needs. Others answer nullopt and are never sought.
    virtual std::optional<std::uint64_t> position() { return std::nullopt; }
    virtual void seek(std::uint64_t /*position*/) {}
};

}  // namespace tracnghiem
