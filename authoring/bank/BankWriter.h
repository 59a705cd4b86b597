#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "authoring/bank/QuestionList.h"

namespace tracnghiem {

// Writes questions out as bytes.
class BankWriter {
public:
    // Takes the bytes written, a piece at a time.
    using Sink = std::function<void(std::string_view)>;

    // A clean bank: UTF-8 without BOM, LF line ends, the count on line 1, six lines a
    // question. The fields are written as they are. Throws std::invalid_argument, before
    // anything is written, when a field holds a line break or a Ctrl-Z, which would shift or
    // end the bank for the game.
    static std::string bodecauhoi(const QuestionList& questions);
    // The same, handed to `sink` in pieces of about 64 KiB: a large bank is never held twice.
    static void bodecauhoi(const QuestionList& questions, const Sink& sink);
    // A spreadsheet export in the columns the importer reads: UTF-8 with BOM so spreadsheet
    // programs detect UTF-8, the header row "Câu hỏi,Đáp án A,Đáp án B,Đáp án C,Đáp án D,Đáp án
    // đúng", comma-separated, CR LF line ends, quoted as RFC 4180 wants.
    static std::string csv(const QuestionList& questions);
    static void csv(const QuestionList& questions, const Sink& sink);

    static constexpr const char* kCsvHeader =
        "Câu hỏi,Đáp án A,Đáp án B,Đáp án C,Đáp án D,Đáp án đúng";
};

}  // namespace tracnghiem
