/*
 * Gathers the pairs of question number and key that a worksheet lists apart from its questions,
 * then gives each key to its question. Reading comes first and may take many calls, each adding
 * entries in file order; applying then matches all of them by number. The questions themselves
 * belong to the caller and are changed through the pointers in Question. Contradictions become
 * blockers in the ImportCollector.
 */
#include "authoring/text/AnswerTable.h"

#include <algorithm>
#include <map>
#include <string>

#include "authoring/bank/Wording.h"
#include "authoring/text/LineClassifier.h"

namespace tracnghiem {

// On success i rests on the last line used, not past it. On false, i and the entries are
// unchanged, so the caller can try the line as something else.
bool AnswerTable::read(const LineList& lines, std::size_t& i, ImportCollector& out) {
    const TextLine& line = lines[i];
    if (const auto numbers = LineClassifier::gridNumbers(line.text)) {
        std::size_t next = i + 1;
        while (next < lines.size() && TextLines::isBlank(lines[next].text)) {
            ++next;
        }
        const auto keys =
            next < lines.size() ? LineClassifier::gridKeys(lines[next].text) : std::nullopt;
        // A line of numbers with no keys under it is not tried as a row afterwards.
        if (!keys) {
            return false;
        }
        // A mismatch is reported, yet the pairs that exist are kept: five numbers over four keys
        // give four entries, and true is still returned because both lines belong to the table.
        if (keys->size() != numbers->size()) {
            out.blocker(lines[next].number, "bảng đáp án: " + Wording::line(line.number) + " có " +
                                                std::to_string(numbers->size()) + " số câu nhưng " +
                                                Wording::line(lines[next].number) + " có " +
                                                std::to_string(keys->size()) +
                                                " đáp án; hãy ghi mỗi câu một đáp án");
        }
        for (std::size_t k = 0; k < std::min(keys->size(), numbers->size()); ++k) {
            entries_.push_back({(*numbers)[k], (*keys)[k], lines[next].number});
        }
        i = next;
        return true;
    }
    const auto row = LineClassifier::tableRow(line.text);
    if (row.empty()) {
        return false;
    }
    for (const auto& [number, key] : row) {
        entries_.push_back({number, key, line.number});
    }
    return true;
}

// Each question's key pointer must be set, and its refused pointer too, since a conflict writes
// through it.
void AnswerTable::apply(const std::vector<Question>& questions, ImportCollector& out) const {
    if (entries_.empty()) {
        return;
    }
    std::map<int, std::size_t> byNumber;
    for (std::size_t k = 0; k < questions.size(); ++k) {
        // emplace keeps the first index when a number repeats, so the message can name both lines.
        // The return comes before any key is written, because a repeated number no longer tells
        // which question is meant.
        const auto [at, fresh] = byNumber.emplace(questions[k].number, k);
        if (!fresh) {
            out.blocker(entries_.front().line, "bảng đáp án ghi theo số câu, mà đề có hai câu số " +
                                                   std::to_string(questions[k].number) + " (" +
                                                   Wording::line(questions[at->second].line) +
                                                   " và " + Wording::line(questions[k].line) +
                                                   "); hãy đánh số các câu liên tục");
            return;
        }
    }
    std::map<int, std::uint64_t> seen;
    for (const Entry& entry : entries_) {
        const auto found = byNumber.find(entry.number);
        if (found == byNumber.end()) {
            out.blocker(entry.line, "bảng đáp án ở " + Wording::line(entry.line) + " ghi câu " +
                                        std::to_string(entry.number) +
                                        " mà đề không có câu số này; hãy sửa bảng đáp án");
            continue;
        }
        // The first entry for a number wins; a second is reported even when its letter is the
        // same.
        if (const auto [at, fresh] = seen.emplace(entry.number, entry.line); !fresh) {
            out.blocker(entry.line, "bảng đáp án ghi câu " + std::to_string(entry.number) +
                                        " hai lần (" + Wording::line(at->second) + " và " +
                                        Wording::line(entry.line) + "); hãy giữ một");
            continue;
        }
        const Question& question = questions[found->second];
        // The first star reaches the question's optional key, the second its letter. Keys are
        // lower case, so 'b' - 'a' + 'A' prints as B. On a conflict the question is refused, and
        // the table's key still replaces the one written there.
        if (*question.key && **question.key != entry.key) {
            out.blocker(entry.line,
                        "bảng đáp án ở " + Wording::line(entry.line) + " ghi câu " +
                            std::to_string(entry.number) + " là " +
                            std::string(1, static_cast<char>(entry.key - 'a' + 'A')) +
                            " nhưng ở câu hỏi (" + Wording::line(question.line) +
                            ") đáp án đúng là " +
                            std::string(1, static_cast<char>(**question.key - 'a' + 'A')) +
                            "; hãy sửa cho khớp");
            *question.refused = true;
        }
        *question.key = entry.key;
    }
    // Looks the other way round: with questions 1 to 5 and entries for 1 to 4, question 5 is
    // reported at the table's first line.
    for (const Question& question : questions) {
        if (!seen.contains(question.number)) {
            out.blocker(entries_.front().line,
                        "bảng đáp án ở " + Wording::line(entries_.front().line) + " không có câu " +
                            std::to_string(question.number) + " (" + Wording::line(question.line) +
                            "); hãy thêm đáp án đúng của câu này vào bảng");
        }
    }
}

}  // namespace tracnghiem
