#include "authoring/bank/BankWriter.h"

#include <stdexcept>

namespace tracnghiem {

namespace {

constexpr std::size_t kPiece = 64 * 1024;

// Collects small writes into pieces of about kPiece bytes for the sink.
class PieceBuffer {
public:
    explicit PieceBuffer(const BankWriter::Sink& sink) : sink_(sink) { buffer_.reserve(kPiece); }
    PieceBuffer& operator<<(std::string_view text) {
        buffer_.append(text);
        if (buffer_.size() >= kPiece) {
            flush();
        }
        return *this;
    }
    void flush() {
        if (!buffer_.empty()) {
            sink_(buffer_);
            buffer_.clear();
        }
    }

private:
    const BankWriter::Sink& sink_;
    std::string buffer_;
};

// Quotes a field when a spreadsheet program would otherwise split it or lose its blanks.
void csvField(std::string_view text, PieceBuffer& out) {
    const bool plain = text.find_first_of(",\"\r\n") == std::string_view::npos &&
                       (text.empty() || (text.front() != ' ' && text.back() != ' '));
    if (plain) {
        out << text;
        return;
    }
    out << "\"";
    for (std::size_t quote = text.find('"'); quote != std::string_view::npos;
         quote = text.find('"')) {
        out << text.substr(0, quote + 1) << "\"";
        text.remove_prefix(quote + 1);
    }
    out << text << "\"";
}

std::string collected(void (*write)(const QuestionList&, const BankWriter::Sink&),
                      const QuestionList& questions) {
    std::string bytes;
    write(questions, [&](std::string_view piece) { bytes.append(piece); });
    return bytes;
}

}  // namespace

std::string BankWriter::bodecauhoi(const QuestionList& questions) {
    return collected(&BankWriter::bodecauhoi, questions);
}

void BankWriter::bodecauhoi(const QuestionList& questions, const Sink& sink) {
    for (std::size_t index = 0; index < questions.size(); ++index) {
        for (std::size_t field = 0; field < kCauhoiFields.size(); ++field) {
            if (questions.field(index, field).find_first_of("\r\n\x1a") != std::string_view::npos) {
                throw std::invalid_argument("question " + std::to_string(index + 1) +
                                            " has a line break or Ctrl-Z in a field");
            }
        }
    }
    PieceBuffer out(sink);
    out << std::to_string(questions.size()) << "\n";
    for (std::size_t index = 0; index < questions.size(); ++index) {
        for (std::size_t field = 0; field < kCauhoiFields.size(); ++field) {
            out << questions.field(index, field) << "\n";
        }
    }
    out.flush();
}

std::string BankWriter::csv(const QuestionList& questions) {
    return collected(&BankWriter::csv, questions);
}

void BankWriter::csv(const QuestionList& questions, const Sink& sink) {
    PieceBuffer out(sink);
    out << "\xEF\xBB\xBF" << kCsvHeader << "\r\n";
    for (std::size_t index = 0; index < questions.size(); ++index) {
        for (std::size_t field = 0; field < kCauhoiFields.size(); ++field) {
            if (field > 0) {
                out << ",";
            }
            csvField(questions.field(index, field), out);
        }
        out << "\r\n";
    }
    out.flush();
}

}  // namespace tracnghiem
