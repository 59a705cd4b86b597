/*
 * Turns questions into one in-memory string, either as the game's line-per-field bank or as a CSV
 * table; both walk kCauhoiFields, so the order of that table sets the order of lines and columns.
 */
#include "authoring/BankWriter.h"

#include <stdexcept>
#include <string_view>

namespace tracnghiem {

namespace {

// Quotes a field when a spreadsheet program would otherwise split it or lose its blanks.
std::string csvField(std::string_view text) {
    const bool plain = text.find_first_of(",\"\r\n") == std::string_view::npos &&
                       (text.empty() || (text.front() != ' ' && text.back() != ' '));
    if (plain) {
        return std::string(text);
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        // Doubling keeps an inner quote from ending the field: say "hi" comes out as "say ""hi""".
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

}  // namespace

std::string BankWriter::bodecauhoi(const std::vector<cauhoi>& questions) {
    std::string bank = std::to_string(questions.size()) + "\n";
    for (std::size_t index = 0; index < questions.size(); ++index) {
        for (std::string cauhoi::*field : kCauhoiFields) {
            const std::string& text = questions[index].*field;
            // Throwing here drops the partly built text, so a caller gets a whole bank or none.
            if (text.find_first_of("\r\n\x1a") != std::string::npos) {
                throw std::invalid_argument("question " + std::to_string(index + 1) +
                                            " has a line break or Ctrl-Z in a field");
            }
            // An empty field still writes its line end, which keeps later fields at their places.
            bank.append(text).push_back('\n');
        }
    }
    return bank;
}

std::string BankWriter::csv(const std::vector<cauhoi>& questions) {
    std::string table = "\xEF\xBB\xBF";
    table.append(kCsvHeader).append("\r\n");
    for (const cauhoi& question : questions) {
        for (std::size_t i = 0; i < kCauhoiFields.size(); ++i) {
            // Line breaks inside a field are kept here, within quotes, where bodecauhoi throws.
            table += (i == 0 ? "" : ",") + csvField(question.*kCauhoiFields[i]);
        }
        table += "\r\n";
    }
    return table;
}

}  // namespace tracnghiem
