#pragma once

#include <cstddef>

namespace tracnghiem {

// Where the bank reader takes its bytes from: the bank file, or memory in tests and tools.
class ByteSource {
public:
    virtual ~ByteSource() = default;

    // Copies up to `capacity` bytes into `buffer` and returns how many; 0 means the end.
    // A failure throws IoError.
    virtual std::size_t read(char* buffer, std::size_t capacity) = 0;
};

}  // namespace tracnghiem
