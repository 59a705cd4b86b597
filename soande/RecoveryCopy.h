#pragma once

#include <QString>
#include <optional>

#include "authoring/bank/QuestionList.h"

namespace tracnghiem {

// The file in which the editor keeps its unsaved work for after a crash. It holds the editor's
// own state exactly, not a bank: a question without a key, an empty field, a field with a line
// break or any byte stays what it was, where a bank would shift or merge questions. Each text
// is written with its length before it:
//
//     tracnghiem-soande bản giữ 1
//     <length of the original file's name>  then the name
//     <number of questions>
//     for each question, six times: <length>, then the field's bytes
//
// every length and every text ending with a line break.
class RecoveryCopy {
public:
    struct Content {
        QuestionList questions;
        QString originalFile;  // where the work belonged; empty for a new bank
    };

    // Writes the copy through SafeFileWriter; throws SaveError when it cannot.
    static void write(const QString& path, const QuestionList& questions,
                      const QString& originalFile);
    // The whole copy, or nothing when it cannot be read or is not such a copy.
    static std::optional<Content> read(const QString& path);
    // Only the original file's name, without reading the questions.
    static std::optional<QString> readOriginalFile(const QString& path);
};

}  // namespace tracnghiem
