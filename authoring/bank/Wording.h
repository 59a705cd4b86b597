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
    // "dòng 12", or "đoạn 12" while a document's paragraphs are read.
    static std::string line(std::uint64_t number);
    // "dòng", or "đoạn" while a document's paragraphs are read.
    static std::string_view lineWord();
    // While one lives (on this thread), the lines read are a Word or LibreOffice document's
    // paragraphs and table rows: a teacher finds "đoạn 12" by its paragraphs, where "dòng 12"
    // would send them counting the lines of the page.
    class Paragraphs {
    public:
        Paragraphs();
        ~Paragraphs();
        Paragraphs(const Paragraphs&) = delete;
        Paragraphs& operator=(const Paragraphs&) = delete;

    private:
        bool outer_;
    };
    // What follows a key the game can never match.
    static constexpr const char* kNeverRight = " nên câu này không bao giờ trả lời đúng được";
};

}  // namespace tracnghiem
