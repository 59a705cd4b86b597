#pragma once

#include <stdexcept>
#include <string>

namespace tracnghiem {

// An input/output failure while reading the question bank. It carries the numeric code the
// player sees reported with the message, so both travel together to the error box, and the
// kind of failure, so that tools can explain it: several causes share one code (a folder and
// a device are both "Access denied"), and an unknown system error may carry any number.
class IoError : public std::runtime_error {
public:
    static constexpr int kFileNotFound = 2;
    static constexpr int kInvalidFilename = 3;
    static constexpr int kAccessDenied = 5;
    static constexpr int kInvalidInput = 106;

    enum class Cause {
        FileNotFound,    // no such file in an existing folder
        FolderNotFound,  // the folder the file should be in does not exist
        BadName,         // a part of the path is not a folder, or the name is too long
        NoPermission,    // the user may not read the file
        IsFolder,        // the path names a folder
        NotRegularFile,  // a pipe, a device or a socket where a file should be
        BadCount,        // the first line does not start with a number
        SystemError,     // any other failure the system reports, by its error number
    };

    IoError(int code, const std::string& message, Cause cause, int systemError = 0);

    // The error for one of the causes above that has a code of its own, with its standard
    // message; SystemError needs the error number and goes through `unknown`.
    static IoError fromCause(Cause cause);
    // Any other failure of the system, reported by its error number.
    static IoError unknown(int systemError);
    // The error for a failed open, read or close, from the system's error number. A missing
    // file is told from a missing folder by `folderExists`, which matters only for ENOENT.
    static IoError fromSystemError(int systemError, bool folderExists);

    int code() const noexcept { return code_; }
    Cause cause() const noexcept { return cause_; }
    // The system's error number behind the failure, or 0 when the system reported none.
    int systemError() const noexcept { return systemError_; }

private:
    int code_;
    Cause cause_;
    int systemError_;
};

}  // namespace tracnghiem
