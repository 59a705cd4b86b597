#include "core/QuestionBank.h"

#include <algorithm>

#include "core/BankFile.h"
#include "core/BankReader.h"
#include "core/IoError.h"

namespace tracnghiem {

void QuestionBank::LoadFile() {
    LoadFile(kPath);
}

void QuestionBank::LoadFile(const std::filesystem::path& path) {
    BankFile file(path);
    load(file);
    file.close();
}

void QuestionBank::load(ByteSource& source) {
    BankReader reader(source);
    n_ = 0;
    playable_ = 0;
    try {
        n_ = reader.readCount();
    } catch (const IoError&) {
        countLine_ = reader.countLine();  // tools report where the bad count stands
        throw;
    }
    countLine_ = reader.countLine();
    const int slots = std::clamp<std::int32_t>(n_, 0, kSlots);
    for (int slot = 1; slot <= slots; ++slot) {
        playable_ = slot;
        cauhoi& question = mang_.at(index(slot));
        SlotOrigin& origin = origins_.at(index(slot));
        origin = {reader.line(), 0};
        for (std::string cauhoi::*field : kCauhoiFields) {
            (question.*field).clear();  // a read that fails leaves the field empty
            if (!reader.atEnd()) {
                ++origin.linesPresent;
            }
            question.*field = reader.readLine();
        }
    }
}

}  // namespace tracnghiem
