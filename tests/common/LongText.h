#pragma once

#include <cstddef>
#include <string>

// `bytes` bytes of Vietnamese words on one line, for the very long questions of hostile banks
// and benchmarks. The last word may be cut, even inside a letter.
inline std::string longVietnameseLine(std::size_t bytes) {
    const std::string words = "câu hỏi rất dài ";
    std::string line;
    line.reserve(bytes + words.size());
    while (line.size() < bytes) {
        line += words;
    }
    line.resize(bytes);
    return line;
}
