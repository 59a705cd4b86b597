#pragma once

#include <stdexcept>
#include <string>

namespace tracnghiem {

// Why an office document could not be read, in words a teacher understands, with the fix.
// The readers throw it; OfficeReader turns it into its result's error.
class OfficeError : public std::runtime_error {
public:
    explicit OfficeError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace tracnghiem
