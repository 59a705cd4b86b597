#include "core/IoError.h"

#include <cerrno>
#include <cstdio>

namespace tracnghiem {

IoError::IoError(int code, const std::string& message, Cause cause, int systemError)
    : std::runtime_error(message), code_(code), cause_(cause), systemError_(systemError) {
}

IoError IoError::fromCause(Cause cause) {
    switch (cause) {
        case Cause::FileNotFound:
            return IoError(kFileNotFound, "File not found", cause);
        case Cause::FolderNotFound:
        case Cause::BadName:
            return IoError(kInvalidFilename, "Invalid filename", cause);
        case Cause::NoPermission:
        case Cause::IsFolder:
        case Cause::NotRegularFile:
            return IoError(kAccessDenied, "Access denied", cause);
        case Cause::BadCount:
            return IoError(kInvalidInput, "Invalid input", cause);
        case Cause::SystemError:
            break;
    }
    return unknown(0);
}

IoError IoError::unknown(int systemError) {
    char text[48];
    std::snprintf(text, sizeof text, "Unknown Run-Time error : %3.3d", systemError);
    return IoError(systemError, text, Cause::SystemError, systemError);
}

IoError IoError::fromSystemError(int systemError, bool folderExists) {
    Cause cause = Cause::SystemError;
    switch (systemError) {
        case ENOENT:
            cause = folderExists ? Cause::FileNotFound : Cause::FolderNotFound;
            break;
        case ENOTDIR:
        case ENAMETOOLONG:
            cause = Cause::BadName;
            break;
        case EACCES:
        case EPERM:
            cause = Cause::NoPermission;
            break;
        case EISDIR:
            cause = Cause::IsFolder;
            break;
        case ENXIO:  // opening a socket, or a device with no driver behind it
            cause = Cause::NotRegularFile;
            break;
        default:
            return unknown(systemError);
    }
    IoError error = fromCause(cause);
    error.systemError_ = systemError;
    return error;
}

}  // namespace tracnghiem
