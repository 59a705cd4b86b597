#pragma once

#include <array>
#include <map>
#include <pugixml.hpp>
#include <string>

namespace tracnghiem {

// Word's automatic list numbering (numbering.xml): the labels ("Câu 1:", "A.") Word draws in
// front of numbered paragraphs, which the paragraphs' text does not hold. Paragraphs must be
// labelled in reading order, since each label counts on from the ones before it.
class WordNumbering {
public:
    static constexpr int kLevels = 9;

    void load(const pugi::xml_document& numbering);
    // The label of the next paragraph in the list and level, followed by the separator Word
    // puts after it (a tab is written as a space, so that it does not look like a table
    // cell); empty when the list does not exist or shows no number.
    std::string next(int numId, int level);

private:
    struct Level {
        std::string format = "decimal";  // w:numFmt
        std::string text;                // w:lvlText, e.g. "Câu %1:"
        int start = 1;
        std::string suffix = " ";
        bool legal = false;  // w:isLgl: the numbers of higher levels in decimal
    };
    struct Abstract {
        std::array<Level, kLevels> levels;
        std::array<long, kLevels> counters{};
        std::array<bool, kLevels> started{};
        int lastNumId = 0;
    };
    struct Instance {
        int abstractId = 0;
        std::array<int, kLevels> startOverride{};  // 0: none
    };

    std::map<int, Abstract> abstracts_;
    std::map<int, Instance> instances_;
};

}  // namespace tracnghiem
