#include "authoring/BankFormats.h"

#include <memory>
#include <vector>

#include "authoring/office/SheetFormat.h"
#include "authoring/office/WordFormat.h"
#include "authoring/text/AikenFormat.h"
#include "authoring/text/CsvFormat.h"
#include "authoring/text/GameLayoutFormat.h"
#include "authoring/text/GiftFormat.h"

namespace tracnghiem {

namespace {

// Containers first: a Word or Excel file is never read as text. Among text formats, the game's
// layout is certain when its keys stand every six lines, Aiken and GIFT have lines no other
// text has, and a table of six columns is a spreadsheet export.
std::vector<std::unique_ptr<const BankFormat>> rows() {
    std::vector<std::unique_ptr<const BankFormat>> rows;
    rows.push_back(std::make_unique<WordFormat>());
    rows.push_back(std::make_unique<SheetFormat>());
    rows.push_back(std::make_unique<GameLayoutFormat>());
    rows.push_back(std::make_unique<AikenFormat>());
    rows.push_back(std::make_unique<GiftFormat>());
    rows.push_back(std::make_unique<CsvFormat>());
    return rows;
}

struct Table {
    std::vector<std::unique_ptr<const BankFormat>> owned = rows();
    std::vector<const BankFormat*> formats;
    Table() {
        for (const auto& format : owned) {
            formats.push_back(format.get());
        }
    }
};

// Made on first use, so that no other static's start-up can see it half made.
const Table& table() {
    static const Table kTable;
    return kTable;
}

}  // namespace

std::span<const BankFormat* const> BankFormats::all() {
    return table().formats;
}

const BankFormat* BankFormats::named(std::string_view name) {
    for (const BankFormat* format : table().formats) {
        if (format->name() == name) {
            return format;
        }
    }
    return nullptr;
}

const BankFormat& BankFormats::gameLayout() {
    return *named("bodecauhoi");
}

}  // namespace tracnghiem
