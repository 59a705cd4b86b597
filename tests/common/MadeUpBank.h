#pragma once

#include <array>
#include <functional>
#include <string>

// Banks of made-up questions for the core's tests: question k reads "Qk", its answers "Ak" to
// "Dk", so that every field tells where it came from.
class MadeUpBank {
public:
    // The six lines of question k, with its key.
    static std::array<std::string, 6> question(int k, const std::string& key) {
        const std::string s = std::to_string(k);
        return {"Q" + s, "A" + s, "B" + s, "C" + s, "D" + s, key};
    }

    // A whole bank: the count `count`, then questions 1 to `count`, each with the key
    // `keyOf(k)`, every line ended by LF.
    static std::string text(int count, const std::function<std::string(int)>& keyOf) {
        std::string text = std::to_string(count) + "\n";
        for (int k = 1; k <= count; ++k) {
            for (const std::string& line : question(k, keyOf(k))) {
                text += line + "\n";
            }
        }
        return text;
    }

    // Keys that rotate a, b, c, d over the questions, so that neighbours never share a key.
    static std::string rotatingKey(int k) {
        return std::string(1, static_cast<char>('a' + (k - 1) % 4));
    }
};
