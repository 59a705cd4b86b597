#pragma once

#include <filesystem>
#include <string_view>

#include "authoring/FileSystem.h"
#include "authoring/SaveError.h"

namespace tracnghiem {

// Saving never loses the old file, and never leaves half a file. The bytes go to a new
// temporary file in the target's folder, are flushed to the disk (fsync), and only then is the
// temporary file renamed over the target, which the system does in one step. On any failure
// the target is untouched, the temporary file is removed, and SaveError says why in Vietnamese
// and what to do (no permission to write in that folder, disk full, ...).
class SafeFileWriter {
public:
    static void write(const std::filesystem::path& target, std::string_view bytes,
                      FileSystem& fs = FileSystem::real());
};

}  // namespace tracnghiem
