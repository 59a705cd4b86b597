#pragma once

#include <algorithm>
#include <string_view>

#include "core/ByteSource.h"

namespace tracnghiem {

// Bytes held in memory, handed out in pieces no larger than `chunk` so that callers also meet
// reads that end in the middle of a line.
class MemorySource : public ByteSource {
public:
    explicit MemorySource(std::string_view bytes, std::size_t chunk = 4096)
        : bytes_(bytes), chunk_(std::max<std::size_t>(chunk, 1)) {}

    std::size_t read(char* buffer, std::size_t capacity) override {
        const std::size_t count = std::min({capacity, chunk_, bytes_.size()});
        std::copy_n(bytes_.data(), count, buffer);
        bytes_.remove_prefix(count);
        return count;
    }

private:
    std::string_view bytes_;
    std::size_t chunk_;
};

}  // namespace tracnghiem
