#pragma once

#include <stdexcept>

namespace tracnghiem {

// A file was not read: it is too large for the machine's memory, or a pipe sent nothing for too
// long. what() is a short Vietnamese sentence saying so and what to do.
class ReadRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace tracnghiem
