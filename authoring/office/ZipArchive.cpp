/*
 * Reads parts of a zip file held in memory into strings through libzip, with limits on how much
 * may be inflated. open() gives an archive object that owns the libzip handle; contains() and
 * read() both find a part through locate(). A missing part gives an empty result, while a damaged,
 * encrypted, oddly compressed or oversized one throws an OfficeError with a message for the user.
 * The running total in totalRead_ belongs to the archive and grows over all reads, so many
 * moderate parts cannot add up beyond the total limit.
 */
#include "authoring/office/ZipArchive.h"

#include <zip.h>

#include <memory>
#include <utility>

#include "authoring/office/OfficeError.h"

namespace tracnghiem {

namespace {

const char* const kDamaged =
    "Tệp bị hỏng, không đọc được. Hãy mở lại bằng Word, Excel hoặc LibreOffice rồi lưu thành "
    "tệp mới.";
const char* const kTooLarge =
    "Tệp có phần nội dung quá lớn (trên 64 MiB khi giải nén), có thể là tệp hỏng hoặc tệp "
    "độc hại. Hãy chép phần câu hỏi sang một tệp mới rồi lưu lại.";

// Lets unique_ptr close the part on every way out of read(), including the throws inside its loop.
struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

}  // namespace

std::optional<ZipArchive> ZipArchive::open(std::string_view bytes) {
    // "PK\3\4" starts every zip file an office program writes; anything else is not worth
    // handing to libzip.
    if (bytes.size() < 22 || bytes.substr(0, 4) != std::string_view("PK\x03\x04", 4)) {
        return std::nullopt;
    }
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer. It does not copy it either, so the caller must
    // keep the bytes alive and unchanged as long as the archive is in use.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source == nullptr) {
        zip_error_fini(&error);
        return std::nullopt;
    }
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    zip_error_fini(&error);
    if (archive == nullptr) {
        // A successful open takes over the source; after a failed one it still belongs to this
        // function and must be freed here.
        zip_source_free(source);
        return std::nullopt;
    }
    return ZipArchive(archive);
}

// The source is left with a null handle, so that only one object discards the archive. The total
// moves along, so moving does not reset the limit.
ZipArchive::ZipArchive(ZipArchive&& other) noexcept
    : archive_(std::exchange(other.archive_, nullptr)), totalRead_(other.totalRead_) {
}

ZipArchive& ZipArchive::operator=(ZipArchive&& other) noexcept {
    if (this != &other) {
        if (archive_ != nullptr) {
            // Discarding closes the archive without trying to write anything back.
            zip_discard(archive_);
        }
        archive_ = std::exchange(other.archive_, nullptr);
        totalRead_ = other.totalRead_;
    }
    return *this;
}

ZipArchive::~ZipArchive() {
    if (archive_ != nullptr) {
        zip_discard(archive_);
    }
}

std::int64_t ZipArchive::locate(const std::string& name) const {
    // The exact name is tried first, so it wins when two parts differ only in letter case.
    std::int64_t index = zip_name_locate(archive_, name.c_str(), 0);
    if (index < 0) {
        // Some programs write the part names in other letter cases.
        index = zip_name_locate(archive_, name.c_str(), ZIP_FL_NOCASE);
    }
    return index;
}

bool ZipArchive::contains(const std::string& name) const {
    return locate(name) >= 0;
}

std::optional<std::string> ZipArchive::read(const std::string& name) {
    const std::int64_t index = locate(name);
    if (index < 0) {
        return std::nullopt;
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) != 0) {
        throw OfficeError(kDamaged);
    }
    // libzip sets a bit in valid for each field it could fill in, so a field is looked at only
    // when its bit is set.
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && stat.encryption_method != ZIP_EM_NONE) {
        throw OfficeError(
            "Tệp được đặt mật khẩu. Hãy mở bằng Word, Excel hoặc LibreOffice, gỡ mật khẩu rồi "
            "lưu lại.");
    }
    if ((stat.valid & ZIP_STAT_COMP_METHOD) != 0 && stat.comp_method != ZIP_CM_STORE &&
        stat.comp_method != ZIP_CM_DEFLATE) {
        throw OfficeError(
            "Tệp được nén theo cách chương trình không đọc được. Hãy mở bằng Word, Excel hoặc "
            "LibreOffice rồi lưu lại.");
    }
    // The size the zip announces may lie: it only lets an honest large part be refused early.
    // Reading below stops at the limit whatever the part really inflates to.
    if ((stat.valid & ZIP_STAT_SIZE) != 0 && stat.size > kMaxPartSize) {
        throw OfficeError(kTooLarge);
    }
    std::unique_ptr<zip_file_t, FileCloser> file(
        zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0));
    if (!file) {
        throw OfficeError(kDamaged);
    }
    std::string content;
    char buffer[64 * 1024];
    for (;;) {
        const zip_int64_t got = zip_fread(file.get(), buffer, sizeof buffer);
        if (got < 0) {
            throw OfficeError(kDamaged);  // also a wrong checksum at the end of the part
        }
        if (got == 0) {
            break;
        }
        const auto size = static_cast<std::uint64_t>(got);
        // Checked before appending, so content never grows past the part limit. Reading the same
        // part twice counts twice towards the total.
        if (content.size() + size > kMaxPartSize || totalRead_ + size > kMaxTotalSize) {
            throw OfficeError(kTooLarge);
        }
        content.append(buffer, static_cast<std::size_t>(size));
        totalRead_ += size;
    }
    return content;
}

}  // namespace tracnghiem
