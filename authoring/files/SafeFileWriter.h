#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "authoring/files/FileSystem.h"
#include "authoring/files/SaveError.h"

namespace tracnghiem {

// Saving never loses the old file, and never leaves half a file. The bytes go to a new
// temporary file in the target's folder, are flushed to the disk (fsync), and only then is the
// temporary file renamed over the target, which the system does in one step. On any failure
// the target is untouched, the temporary file is removed, and SaveError says why in Vietnamese
// and what to do (no permission to write in that folder, disk full, ...).
//
// The file stays what it was: a link stays a link and the file at the end of its chain is
// replaced (a link to a file not made yet makes it), also when the way to it goes through
// /proc (/proc/self/cwd/bank); the new file keeps the old one's mode, owner and group. A file
// the user could not write in place is refused before anything is written, as cp refuses it:
// one of another user (in a folder everybody may write in), or one's own read-only file. Root
// may replace any, keeping its owner. A new file gets the mode the umask allows.
//
// A pipe, a terminal, /dev/null or /dev/stdout is written into as it is, never replaced: a
// named pipe no program reads is refused at once rather than waited on, and a reader that
// stops early is a SaveError, not the end of the program. A folder, a disk or a socket is
// refused.
//
// Temporary files are named ".tracnghiem-XXXXXX", each save its own, locked while it lives. A
// save stopped by Ctrl-C, kill or a closed terminal removes its own on the way out; those left
// by a crash or a power cut (unlocked, unchanged for ten minutes, the user's own) are removed by
// a later save in that folder. A save running in another program is never disturbed.
class SafeFileWriter {
public:
    // Hands the bytes to write, a piece at a time, to `put`: a large file is written without
    // being held whole. What it throws ends the save as a failure would, the old file kept.
    using Pieces = std::function<void(const std::function<void(std::string_view)>& put)>;

    static void write(const std::filesystem::path& target, std::string_view bytes,
                      FileSystem& fs = FileSystem::real());
    static void write(const std::filesystem::path& target, const Pieces& pieces,
                      FileSystem& fs = FileSystem::real());
};

}  // namespace tracnghiem
