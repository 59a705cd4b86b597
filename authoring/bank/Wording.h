#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tracnghiem {

// Small pieces of the Vietnamese messages that several checks share.
class Wording {
public:
    // "a", "a và b", "a, b và c"; with "hoặc", "a, b hoặc c".
    static std::string listed(const std::vector<std::string>& items,
                              std::string_view conjunction = "và");
    // "câu 3".
    static std::string question(int number);
    // "dòng 12".
    static std::string line(std::uint64_t number);
    // What follows a key the game can never match.
    static constexpr const char* kNeverRight = " nên câu này không bao giờ trả lời đúng được";
};

}  // namespace tracnghiem
