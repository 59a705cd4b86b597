#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/Diagnostic.h"
#include "authoring/FieldLines.h"
#include "authoring/QuestionList.h"
#include "authoring/TextEncoding.h"

namespace tracnghiem {

// The file formats a bank is read from. Numbered questions and lettered answers ("Câu 1:",
// "A.") are read as Bodecauhoi.
enum class BankFormat { Bodecauhoi, Csv, Aiken, Gift, Document, Spreadsheet };

struct ImportOptions {
    std::optional<BankFormat> format;      // as the teacher chose; detected when empty
    std::optional<TextEncoding> encoding;  // as the teacher chose; detected when empty
};

struct ImportResult {
    // What a clean bank holds: NFC UTF-8, keys exactly a-d, numbering prefixes and blank lines
    // removed; ALL questions written in the file (also beyond the count and beyond 60). Their
    // fields mostly lie in the text read, which the list keeps.
    QuestionList questions;
    // For each question, the line of the file each of its six fields came from (0 when none).
    FieldLines lines;
    TextEncoding encoding = TextEncoding::Utf8;
    // Other encodings the file may be in, when the detector could not tell.
    std::vector<TextEncoding> encodingAlternatives;
    BankFormat format = BankFormat::Bodecauhoi;
    // Each cause once, Vietnamese, with its source line.
    std::vector<Diagnostic> findings;
    // One Vietnamese line per kind of change, with counts ("đã chuyển bảng mã TCVN3 (ABC) sang
    // UTF-8", "đã bỏ 3 dòng trống thừa", "đã sửa 2 đáp án đúng viết hoa" ...).
    std::vector<std::string> changes;
    // False when no correct bank can be made (a field with a line break inside, a question
    // without four answers, a key it cannot read); the Level::Error findings say why, naming
    // the line.
    bool complete = false;
};

// Reads a bank from what teachers have: a .bodecauhoi file in any encoding the detector knows,
// with the shapes teachers write (blank lines between questions, a question over two lines,
// numbered questions, lettered answers, keys written "Đáp án: B"), a spreadsheet export (CSV)
// or the Aiken and GIFT formats of learning platforms.
class BankImporter {
public:
    static ImportResult import(std::string_view bytes, const ImportOptions& options = {});
    // The same, taking the bytes over: they are freed as soon as the text is read from them,
    // so that a large bank is never held twice.
    static ImportResult importOwned(std::string&& bytes, const ImportOptions& options = {});

    // "ngân hàng câu hỏi", "bảng tính CSV", "Aiken", "GIFT".
    static std::string formatName(BankFormat format);

private:
    // A file that is no office document, read as text.
    static ImportResult importText(std::string&& bytes, const ImportOptions& options);
};

}  // namespace tracnghiem
