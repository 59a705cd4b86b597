#pragma once

#include <stdexcept>
#include <string>

namespace tracnghiem {

// An input/output failure while reading the question bank. It carries the numeric code the
// player sees reported with the message, so both travel together to the error box.
class IoError : public std::runtime_error {
public:
    static constexpr int kFileNotFound = 2;
    static constexpr int kInvalidFilename = 3;
    static constexpr int kAccessDenied = 5;
    static constexpr int kInvalidInput = 106;

    IoError(int code, const std::string& message);

    // The error for one of the codes above, with its standard message.
    static IoError fromCode(int code);
    // Any other failure of the system, reported by its error number.
    static IoError unknown(int systemError);

    int code() const noexcept { return code_; }

private:
    int code_;
};

}  // namespace tracnghiem
