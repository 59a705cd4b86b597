/*
 * Finds tick, box and cross signs in a document's lines, ties each to the answer next to it, and
 * cuts the tied signs out of a copy of the document. For each line the signs are located first,
 * then the answers are looked up in the text without them, and positions in that stripped text
 * decide which answer owns a sign. Ticks are recorded by line index, boxes are dropped, and
 * crosses or ambiguous signs are reported as blockers. Cuts are collected in the original line's
 * offsets and applied together at the end of the line.
 */
#include "authoring/office/AnswerMarks.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "authoring/bytes/TextLines.h"
#include "authoring/text/LineClassifier.h"

namespace tracnghiem {

namespace {

// A Tick selects its answer, a Box is removed without selecting anything, and a Cross raises a
// blocker because it can mean right or wrong.
enum class Kind { Tick, Box, Cross };

struct MarkForm {
    std::string_view utf8;
    Kind kind;
};

constexpr MarkForm kForms[] = {
    {"\u2713", Kind::Tick},  {"\u2714", Kind::Tick},  {"\u2611", Kind::Tick},
    {"\u2610", Kind::Box},   {"\u25A1", Kind::Box},   {"\u25FB", Kind::Box},
    {"\u2717", Kind::Cross}, {"\u2718", Kind::Cross}, {"\u2612", Kind::Cross},
};

struct Mark {
    std::size_t begin = 0;  // in the line's text
    std::size_t end = 0;
    // Comparable with the offsets in Place, unlike begin and end. In "A. x ✓ B. y ✓" the second
    // mark begins at byte 14, and its at is 11, since the three bytes of the first are gone.
    std::size_t at = 0;  // where it stood in the text without any mark
    Kind kind = Kind::Tick;
};

// Returns the marks in text order, which the cuts built from them rely on. A 0xE2 byte that starts
// some other character matches no form and is passed over.
std::vector<Mark> marksIn(std::string_view text) {
    std::vector<Mark> marks;
    std::size_t removed = 0;
    // Every form is three bytes starting with 0xE2: a line without that byte has none.
    for (std::size_t at = text.find('\xE2'); at != std::string_view::npos;
         at = text.find('\xE2', at + 1)) {
        for (const MarkForm& form : kForms) {
            if (text.substr(at, form.utf8.size()) == form.utf8) {
                marks.push_back({at, at + form.utf8.size(), at - removed, form.kind});
                removed += form.utf8.size();
                break;
            }
        }
    }
    return marks;
}

bool onlySpace(std::string_view text) {
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

std::string letterName(int letter) {
    return std::string("đáp án ") + static_cast<char>('A' + letter);
}

// An answer in the text without marks: where its letter starts, where its text starts and ends.
struct Place {
    int letter = 0;
    std::size_t letterAt = 0;
    std::size_t textAt = 0;
    std::size_t textEnd = 0;
};

// The offsets come from subtracting pointers, so each answer's text must be a view into this same
// stripped string. For "A. x" the result is letterAt 0, textAt 3, textEnd 4.
std::vector<Place> placesOf(const std::string& stripped) {
    std::vector<Place> places;
    for (const LineClassifier::Answer& answer : LineClassifier::answers(stripped)) {
        Place place;
        place.letter = answer.letter;
        place.textAt = static_cast<std::size_t>(answer.text.data() - stripped.data());
        place.textEnd = place.textAt + answer.text.size();
        // Trailing blanks are left outside the answer, so that they count as the gap between it
        // and a following mark, where a tab matters.
        while (place.textEnd > place.textAt &&
               (stripped[place.textEnd - 1] == ' ' || stripped[place.textEnd - 1] == '\t')) {
            --place.textEnd;
        }
        // The letter stands before the text, after spaces and its ".", ")", "/" or ":".
        std::size_t letterAt = place.textAt;
        while (letterAt > 0 && std::string_view(" \t.):/(*").find(stripped[letterAt - 1]) !=
                                   std::string_view::npos) {
            --letterAt;
        }
        place.letterAt = letterAt > 0 ? letterAt - 1 : 0;
        places.push_back(place);
    }
    return places;
}

// The line's text with the byte ranges taken out, its emphasised runs kept on the same letters.
void erase(DocumentText::Line& line, const std::vector<std::pair<std::size_t, std::size_t>>& cuts) {
    const auto moved = [&](std::size_t position) {
        std::size_t shift = 0;
        for (const auto& [begin, end] : cuts) {
            if (position >= end) {
                shift += end - begin;
            } else if (position > begin) {
                // A position inside a cut lands on the cut's start. With a cut of 3 to 7, position
                // 5 becomes 3 and position 10 becomes 6.
                shift += position - begin;
            }
        }
        return position - shift;
    };
    std::vector<DocumentText::Run> runs;
    for (const DocumentText::Run& run : line.runs) {
        const DocumentText::Run kept{moved(run.begin), moved(run.end), run.emphasis};
        // A run that lay wholly inside a cut is now empty and is dropped.
        if (kept.begin < kept.end) {
            runs.push_back(kept);
        }
    }
    std::string text;
    std::size_t from = 0;
    for (const auto& [begin, end] : cuts) {
        text.append(line.text, from, begin - from);
        from = end;
    }
    text.append(line.text, from);
    line.text = std::move(text);
    line.runs = std::move(runs);
}

}  // namespace

// Returns the cleaned copy, or nothing when no mark was cut; blockers may have been reported in
// either case. The ticked list gets one entry per document line, empty where nothing was ticked,
// indexed by position and not by line.number.
std::optional<DocumentText> AnswerMarks::take(const DocumentText& document, Ticked& ticked,
                                              ImportCollector& out) {
    ticked.assign(document.lines.size(), {});
    std::optional<DocumentText> cleaned;
    const auto hasAnswers = [&](std::size_t index) {
        const std::string& text = document.lines[index].text;
        return !LineClassifier::answers(text).empty();
    };
    for (std::size_t i = 0; i < document.lines.size(); ++i) {
        const DocumentText::Line& line = document.lines[i];
        const std::vector<Mark> marks = marksIn(line.text);
        if (marks.empty()) {
            continue;
        }
        std::string stripped;
        std::size_t from = 0;
        for (const Mark& mark : marks) {
            stripped.append(line.text, from, mark.begin - from);
            from = mark.end;
        }
        stripped.append(line.text, from);
        const std::string where = "dòng " + std::to_string(line.number);
        const std::string_view first = std::string_view(line.text).substr(marks.front().begin, 3);

        // Such a line keeps its text in every case. A box first on the line is not reported, since
        // it selects nothing.
        if (TextLines::isBlank(stripped)) {
            // A mark on a line of its own, between answers: the one above or the one below?
            const bool nearAnswers = (i > 0 && hasAnswers(i - 1)) ||
                                     (i + 1 < document.lines.size() && hasAnswers(i + 1));
            if (nearAnswers && marks.front().kind != Kind::Box) {
                out.blocker(line.number, where + " chỉ có dấu " + std::string(first) +
                                             ", không rõ đánh dấu đáp án ở dòng trên hay dòng "
                                             "dưới; hãy đặt dấu ngay sau đáp án đúng, trên cùng "
                                             "dòng");
            }
            continue;
        }
        const std::vector<Place> places = placesOf(stripped);
        // One answer with empty text is enough to leave the whole line as it is, with no tick
        // taken from it.
        const bool markIsAnAnswer = std::any_of(
            places.begin(), places.end(), [](const Place& p) { return p.textEnd == p.textAt; });
        if (places.empty() || markIsAnAnswer) {
            continue;  // the marks are part of a question's text, or answers themselves ("A. ✓")
        }

        std::vector<std::pair<std::size_t, std::size_t>> cuts;
        for (const Mark& mark : marks) {
            const std::string_view sign = std::string_view(line.text).substr(mark.begin, 3);
            std::optional<int> after;   // the answer whose text ends right before the mark
            std::optional<int> before;  // the answer whose letter comes right after it
            std::optional<int> inside;  // the answer between whose letter and text it stands
            std::string_view gapAfter;
            std::string_view gapBefore;
            // Gaps are measured in the stripped text, so a neighbouring mark does not hide an
            // answer: in "A. x ✓✓" both marks stand at 5, one space after the end of A's text.
            for (const Place& place : places) {
                const std::string_view text(stripped);
                if (place.textEnd <= mark.at &&
                    onlySpace(text.substr(place.textEnd, mark.at - place.textEnd))) {
                    after = place.letter;
                    gapAfter = text.substr(place.textEnd, mark.at - place.textEnd);
                }
                if (mark.at <= place.letterAt && !before &&
                    onlySpace(text.substr(mark.at, place.letterAt - mark.at))) {
                    before = place.letter;
                    gapBefore = text.substr(mark.at, place.letterAt - mark.at);
                }
                // In "A✓. x" the mark is at 1, past the letter at 0 and before the text at 3, so
                // it belongs to A. In "✓A. x" it is at 0 and counts as before the letter.
                if (mark.at > place.letterAt && mark.at <= place.textAt) {
                    inside = place.letter;
                }
            }
            if (after && before) {
                // Between two answers on one line: a tab is where one answer's column ends.
                const bool tabAfter = gapAfter.find('\t') != std::string_view::npos;
                const bool tabBefore = gapBefore.find('\t') != std::string_view::npos;
                // The answer on the far side of the tab is dropped. In "A. x ✓", a tab, "B. y",
                // the tab is in the gap before B, so the mark goes to A. With a tab on both sides
                // or on neither, both stay and the mark is ambiguous.
                if (tabAfter && !tabBefore) {
                    after.reset();
                } else if (tabBefore && !tabAfter) {
                    before.reset();
                }
            }
            const std::optional<int> owner = inside ? inside : after ? after : before;
            if (!owner) {
                continue;  // inside an answer's text: part of it
            }
            // Out with the spaces before it; at the start of the line, with those after it.
            std::size_t begin = mark.begin;
            std::size_t end = mark.end;
            // Only spaces go, not tabs, so the tab that separates two answers' columns stays in
            // the cleaned line.
            while (begin > 0 && line.text[begin - 1] == ' ') {
                --begin;
            }
            if (begin == 0) {
                while (end < line.text.size() && line.text[end] == ' ') {
                    ++end;
                }
            }
            // Keeps the cuts disjoint, as erase needs. In "✓ ✓ A. x" the first cut is 0 to 4 and
            // takes the space; the second mark would reach back to 3 for that same space and is
            // held at 4.
            if (!cuts.empty() && cuts.back().second > begin) {
                begin = cuts.back().second;
            }
            cuts.emplace_back(begin, end);
            // The cut is already recorded, so a box disappears from the text without ticking its
            // answer. The marks reported below are cut as well.
            if (mark.kind == Kind::Box) {
                continue;
            }
            if (!inside && after && before) {
                const std::string a(1, static_cast<char>('A' + *after));
                const std::string b(1, static_cast<char>('A' + *before));
                out.blocker(line.number, where + " có dấu " + std::string(sign) + " giữa đáp án " +
                                             a + " và đáp án " + b + ": không rõ dấu chỉ đáp án " +
                                             a + " (dấu đứng sau " + a + ") hay đáp án " + b +
                                             " (dấu đứng trước " + b +
                                             "); hãy đặt dấu ngay sau đáp án đúng rồi một dấu tab "
                                             "trước đáp án kế tiếp");
            } else if (mark.kind == Kind::Cross) {
                out.blocker(line.number, where + " có dấu " + std::string(sign) + " cạnh " +
                                             letterName(*owner) +
                                             ": không rõ dấu này chỉ đáp án đúng hay đáp án sai; "
                                             "hãy dùng dấu ✓ hoặc in đậm đáp án đúng");
            } else {
                // Letters are added in mark order, 0 for A, and two ticks beside one answer add
                // its letter twice.
                ticked[i].push_back(*owner);
            }
        }
        if (cuts.empty()) {
            continue;
        }
        // The document is copied once, at the first line that needs a cut. Reading goes on from
        // the original, so the neighbour checks see uncut text.
        if (!cleaned) {
            cleaned = document;
        }
        erase(cleaned->lines[i], cuts);
    }
    return cleaned;
}

}  // namespace tracnghiem
