#pragma once

#include <span>
#include <string_view>

#include "authoring/bank/BankFormat.h"

namespace tracnghiem {

// The table of the formats a bank is read from. A new format is one class and one row here:
// the importer's detection, the checker's "--tu" and the editor's Open dialog all read it.
class BankFormats {
public:
    // In the order detection asks them, which settles a tie.
    static std::span<const BankFormat* const> all();
    // The format of that name ("csv"), or null.
    static const BankFormat* named(std::string_view name);
    // The game's own layout, which reads any text no other format claims.
    static const BankFormat& gameLayout();
};

}  // namespace tracnghiem
