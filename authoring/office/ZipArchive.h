#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct zip;

namespace tracnghiem {

// A zip file held in memory, as Word, Excel and LibreOffice save their documents. Parts are
// read whole, but never more than a fixed number of bytes each and in total: a part that
// inflates beyond that (a zip bomb), an encrypted part or one packed in a way documents never
// use ends in an OfficeError instead.
class ZipArchive {
public:
    static constexpr std::uint64_t kMaxPartSize = 64u << 20;
    static constexpr std::uint64_t kMaxTotalSize = 128u << 20;

    // Opens the bytes, which must outlive the archive; nullopt when they are no zip file.
    static std::optional<ZipArchive> open(std::string_view bytes);

    ZipArchive(ZipArchive&& other) noexcept;
    ZipArchive& operator=(ZipArchive&& other) noexcept;
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;
    ~ZipArchive();

    bool contains(const std::string& name) const;
    // The part's bytes; nullopt when there is no such part. Throws OfficeError when the part
    // cannot be read safely.
    std::optional<std::string> read(const std::string& name);

private:
    explicit ZipArchive(zip* archive) : archive_(archive) {}
    std::int64_t locate(const std::string& name) const;

    zip* archive_ = nullptr;
    std::uint64_t totalRead_ = 0;
};

}  // namespace tracnghiem
