/*
 * Reads a file or pipe whole into a string, in blocks, and refuses it by exception when it exceeds
 * the memory budget. The free memory is taken once, before reading; a regular file is judged by
 * its size on disk, and input that cannot seek by the running total.
 */
#include "authoring/files/BoundedReader.h"

#include <system_error>

#include "authoring/files/MemoryBudget.h"

namespace tracnghiem {

std::string BoundedReader::readAll(const std::filesystem::path& path, BankFile::Accept accept,
                                   std::optional<std::chrono::milliseconds> idle) {
    return readAll(path, accept, idle, MemoryBudget::available());
}

std::string BoundedReader::readAll(const std::filesystem::path& path, BankFile::Accept accept,
                                   std::optional<std::chrono::milliseconds> idle,
                                   std::optional<std::uintmax_t> available) {
    const auto refuseWhenTooLarge = [&](std::uintmax_t size) {
        if (!available) {
            return;
        }
        if (const auto tooLarge = MemoryBudget::tooLarge(size, *available)) {
            throw ReadRefused(*tooLarge);
        }
    };
    std::error_code sizeError;
    std::uintmax_t size = 0;
    if (std::filesystem::is_regular_file(path, sizeError)) {
        size = std::filesystem::file_size(path, sizeError);
        // On failure file_size returns the largest possible value, which would look like a huge
        // file, so 0 is judged instead.
        refuseWhenTooLarge(sizeError ? 0 : size);
    }
    BankFile file(path, accept);
    std::string bytes;
    if (file.seekable() && !sizeError) {
        bytes.reserve(static_cast<std::size_t>(size));
    }
    std::string buffer(64 * 1024, '\0');
    for (;;) {
        // The wait comes before each read, so idle limits each silent gap, not the whole transfer.
        if (idle && !file.waitReadable(*idle)) {
            const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(*idle).count();
            throw ReadRefused(
                "đây là một kênh nối giữa các chương trình, và chương trình ghi vào "
                "đó không gửi gì trong " +
                std::to_string(seconds) +
                " giây; hãy mở lại khi chương trình đó đã ghi xong, hoặc chọn tệp "
                "khác");
        }
        const std::size_t count = file.read(buffer.data(), buffer.size());
        if (count == 0) {
            break;
        }
        bytes.append(buffer, 0, count);
        // The total is judged after each block, so at most one 64 KiB buffer is held beyond the
        // limit.
        if (!file.seekable()) {
            refuseWhenTooLarge(bytes.size());
        }
    }
    file.close();
    return bytes;
}

}  // namespace tracnghiem
