/*
 * Cuts a text into numbered lines without copying it, and trims blanks from views. Splitting drops
 * everything from the first Ctrl-Z on, counts line ends to size the list, then walks from one line
 * end to the next, handing each line to the list and tallying CR LF and lone CR endings. The lines
 * point into the caller's text, which must outlive them.
 */
#include "authoring/bytes/TextLines.h"

#include <algorithm>
#include <cstring>

namespace tracnghiem {

bool TextLines::isBlank(std::string_view text) {
    return trimmed(text).empty();
}

std::string_view TextLines::trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

TextLines::Split TextLines::split(std::string_view text) {
    // Built on the uncut text: a cut at Ctrl-Z leaves a prefix of it, so the lines still lie
    // inside.
    Split result{LineList(text)};
    const std::size_t stop = text.find('\x1a');
    if (stop != std::string_view::npos) {
        result.stoppedAtCtrlZ = true;
        result.textAfterCtrlZ =
            text.substr(stop + 1).find_first_not_of(" \t\r\n\x1a") != std::string_view::npos;
        text = text.substr(0, stop);
    }
    // Most files have no CR at all: then memchr finds each LF at memory speed.
    const bool carriageReturns = std::memchr(text.data(), '\r', text.size()) != nullptr;
    const auto lineEnd = [&](std::size_t from) -> std::size_t {
        if (!carriageReturns) {
            const void* at = std::memchr(text.data() + from, '\n', text.size() - from);
            return at ? static_cast<std::size_t>(static_cast<const char*>(at) - text.data())
                      : std::string_view::npos;
        }
        for (std::size_t i = from; i < text.size(); ++i) {
            if (text[i] == '\n' || text[i] == '\r') {
                return i;
            }
        }
        return std::string_view::npos;
    };
    // One line more than there are line ends, counted first so the list is allocated once.
    result.lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) +
                         (carriageReturns
                              ? static_cast<std::size_t>(std::count(text.begin(), text.end(), '\r'))
                              : 0) +
                         1);
    std::uint64_t number = 1;
    std::size_t begin = 0;
    // A final line end opens no further line: "a\n" gives one line, "a\n\nb" gives three.
    while (begin < text.size()) {
        const std::size_t end = lineEnd(begin);
        if (end == std::string_view::npos) {
            result.lines.push_back({text.substr(begin), number});
            begin = text.size();
            break;
        }
        result.lines.push_back({text.substr(begin, end - begin), number++});
        // The pair is taken as one end; otherwise its LF would add an empty line.
        if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') {
            ++result.windowsLineEnds;
            begin = end + 2;
        } else {
            result.macLineEnds += text[end] == '\r' ? 1 : 0;
            begin = end + 1;
        }
    }
    // An unfinished last line does not advance the number, so "a\nb" and "a\n" before a Ctrl-Z
    // both give 2. Set even when no Ctrl-Z was found.
    result.ctrlZLine = number;
    return result;
}

}  // namespace tracnghiem
