#pragma once

#include <QString>
#include <string_view>

namespace tracnghiem {

// The libraries below the editor speak UTF-8 in std::string; the editor shows QString.
inline QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace tracnghiem
