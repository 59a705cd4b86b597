#pragma once

#include <stdexcept>

namespace tracnghiem {

// Saving a file failed; what() is a short Vietnamese message saying why and what to do.
class SaveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace tracnghiem
