#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "authoring/bytes/LineList.h"

namespace tracnghiem {

class ImportCollector;

// What a format reads. A container (a Word or Excel file) is read from its bytes as they came,
// before any decoding; a text format reads the text decoded to NFC UTF-8, up to a Ctrl-Z as the
// game reads it, and its lines.
struct BankSource {
    std::string_view bytes;  // the container's bytes; empty for a text format
    std::string_view text;   // the decoded text; empty for a container
    // The decoded text also past a Ctrl-Z, which a format may look at to know its own shape.
    std::string_view wholeText;
    const LineList* lines = nullptr;  // the text's lines; null for a container
};

// One format a bank is read from: one class each, registered once in the table of formats
// (BankFormats), which the importer, the checker's "--tu" and the editor's Open dialog read.
// The importer asks each format how sure it is that a file is written in it, and the surest
// reads it; on a tie, the one listed first.
class BankFormat {
public:
    enum class Sureness { No, Fallback, Possible, Likely, Certain };
    enum class Reads { Bytes, Text };

    virtual ~BankFormat() = default;

    // The format's word for the checker's "--tu" and the import's result ("csv").
    virtual std::string_view name() const = 0;
    // As a teacher calls it ("bảng tính CSV").
    virtual std::string displayName() const = 0;
    // What the checker says a file in this format is, after "tệp ", when the game cannot read
    // it as it is ("là bảng tính CSV"); empty for the game's own format.
    virtual std::string fileIs() const = 0;
    // The file names the editor's Open dialog shows for it ("*.csv").
    virtual std::vector<std::string_view> filePatterns() const = 0;
    virtual Reads reads() const { return Reads::Text; }
    // True when answer letters, "ANSWER: B" and a question over several lines are the format's
    // own way of writing, cleaned without a word.
    virtual bool lettersAreSyntax() const { return true; }

    virtual Sureness recognise(const BankSource& source) const = 0;
    // Reads the questions into `out`, with one change line that says what was read.
    virtual void read(const BankSource& source, ImportCollector& out) const = 0;
};

}  // namespace tracnghiem
