#include "IoError.h"

#include <cstdio>

namespace tracnghiem {

IoError::IoError(int code, const std::string& message) : std::runtime_error(message), code_(code) {
}

IoError IoError::fromCode(int code) {
    switch (code) {
        case kFileNotFound:
            return IoError(code, "File not found");
        case kInvalidFilename:
            return IoError(code, "Invalid filename");
        case kAccessDenied:
            return IoError(code, "Access denied");
        case kInvalidInput:
            return IoError(code, "Invalid input");
        default:
            return unknown(code);
    }
}

IoError IoError::unknown(int systemError) {
    char text[48];
    std::snprintf(text, sizeof text, "Unknown Run-Time error : %3.3d", systemError);
    return IoError(systemError, text);
}

}  // namespace tracnghiem
