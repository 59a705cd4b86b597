#include "authoring/SafeFileWriter.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace tracnghiem {

namespace {

// The folder's name as the teacher typed it, or "hiện tại" for the working folder.
std::string folderName(const std::filesystem::path& folder) {
    return folder == "." ? "thư mục hiện tại" : "thư mục \"" + folder.string() + "\"";
}

// What went wrong, in the teacher's words, with what to do about it.
std::string reason(int error, const std::filesystem::path& target,
                   const std::filesystem::path& folder) {
    switch (error) {
        case EACCES:
        case EPERM:
            return "không có quyền ghi vào " + folderName(folder) +
                   "; hãy lưu vào một thư mục khác, ví dụ thư mục của bạn";
        case EROFS:
            return folderName(folder) + " nằm trên ổ chỉ đọc; hãy lưu vào một ổ khác";
        case ENOENT:
        case ENOTDIR:
            return folderName(folder) +
                   " không tồn tại; hãy tạo thư mục trước hoặc chọn thư mục "
                   "khác";
        case ENOSPC:
        case EDQUOT:
            return "ổ đĩa đã đầy; hãy xóa bớt tệp hoặc lưu vào ổ khác";
        case EISDIR:
            return "\"" + target.string() + "\" là một thư mục; hãy chọn tên tệp khác";
        case EIO:
            return "lỗi đọc ghi trên ổ đĩa (ổ USB bị rút ra hoặc hỏng?); hãy thử lưu vào ổ khác";
        case ENAMETOOLONG:
            return "tên tệp quá dài; hãy chọn tên ngắn hơn";
        default:
            return "hệ thống báo lỗi: " + std::string(std::strerror(error));
    }
}

}  // namespace

void SafeFileWriter::write(const std::filesystem::path& target, std::string_view bytes,
                           FileSystem& fs) {
    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    const std::string prefix = "không lưu được \"" + target.string() + "\": ";
    std::error_code ignored;
    if (std::filesystem::is_directory(target, ignored)) {
        throw SaveError(prefix + reason(EISDIR, target, folder));
    }
    // A hidden name in the same folder: a rename within one file system replaces the target
    // in one step.
    std::string temporary = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = fs.openTemporary(temporary);
    if (fd < 0) {
        throw SaveError(prefix + reason(errno, target, folder));
    }
    const auto fail = [&](int error, bool open) {
        if (open) {
            fs.close(fd);
        }
        fs.remove(temporary);
        throw SaveError(prefix + reason(error, target, folder));
    };
    for (std::size_t written = 0; written < bytes.size();) {
        const long count = fs.write(fd, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            fail(count < 0 ? errno : ENOSPC, true);
        }
        written += static_cast<std::size_t>(count);
    }
    if (fs.sync(fd) != 0) {
        fail(errno, true);
    }
    if (fs.close(fd) != 0) {
        fail(errno, false);
    }
    if (fs.rename(temporary, target.string()) != 0) {
        fail(errno, false);
    }
    // The file is saved; flushing the folder only makes the new name survive a power cut.
    fs.syncFolder(folder.string());
}

}  // namespace tracnghiem
