#pragma once

#include <string>
#include <vector>

namespace tracnghiem {

// Small pieces of the Vietnamese messages that several checks share.
class Wording {
public:
    // "a", "a và b", "a, b và c".
    static std::string listed(const std::vector<std::string>& items);
    // "câu 3".
    static std::string question(int number);
    // What follows a key the game can never match.
    static constexpr const char* kNeverRight = " nên câu này không bao giờ trả lời đúng được";
};

}  // namespace tracnghiem
