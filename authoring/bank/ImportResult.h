#pragma once

#include <optional>
#include <string>
#include <vector>

#include "authoring/bank/Diagnostic.h"
#include "authoring/bank/FieldLines.h"
#include "authoring/bank/QuestionList.h"
#include "authoring/bytes/TextEncoding.h"

namespace tracnghiem {

struct ImportOptions {
    // A format's name from the table of formats ("csv"), as the teacher chose; detected when
    // empty. Only formats read from text can be chosen: a Word or Excel file is known by its
    // content.
    std::optional<std::string> format;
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
    // The name of the format the file was read as ("bodecauhoi", "csv", "word" ...).
    std::string format = "bodecauhoi";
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

}  // namespace tracnghiem
