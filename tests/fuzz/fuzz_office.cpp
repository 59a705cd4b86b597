// libFuzzer target for the office reader. The first input byte chooses what the rest is:
//   0..3    the XML parts of a .docx, .odt, .xlsx or .ods, separated by NUL bytes, packed here
//           into a valid zip (so that the mutations reach the XML readers instead of failing
//           the zip's checksums)
//   4..255  a whole file, handed to the reader as it is
// Every result must be an error or a reading that keeps DocumentText's promises; an escaping
// exception, a crash or a sanitizer report stops the run.
//
// Run: scripts/fuzz.sh builds it; then
//   build/fuzz/tests/fuzz/fuzz_office -max_total_time=300 -rss_limit_mb=2048 -timeout=20 \
//       WORKDIR tests/fuzz/corpus-office

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/office/OfficeReader.h"

namespace {

using tracnghiem::DocumentText;
using tracnghiem::OfficeReader;
using tracnghiem::OfficeReadResult;

// Aborts rather than returning, so that libFuzzer takes the input for a crash and saves it; the
// leading newline keeps the message apart from the fuzzer's progress output.
[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "\n==== office reader finding: %s\n", what);
    std::abort();
}

// The CRC-32 that zip uses: the register starts as all ones and is inverted at the end, so an
// empty part gets 0. storedZip writes the value with each part, so a mutated part still carries a
// matching checksum.
std::uint32_t crc32(std::string_view bytes) {
    // A static local is built on the first call only, so later inputs in the same process reuse
    // the table.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int bit = 0; bit < 8; ++bit) {
                // One bit of the division, lowest bit first. For entry 128, seven plain shifts
                // bring c down to 1 and the eighth step gives 0xEDB88320; for entry 0 it stays 0.
                c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            entries[i] = c;
        }
        return entries;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc = table[(crc ^ static_cast<unsigned char>(c)) & 0xFFu] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

// Writes the low byte first whatever the byte order of the machine, as zip wants; bits above the
// lowest 16 are dropped.
void put16(std::string& out, std::uint32_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

// The low half goes first, so 0x04034b50 comes out as the bytes 50 4b 03 04, the "PK" mark of a
// local header.
void put32(std::string& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// A zip of stored (uncompressed) parts, as small as the format allows.
std::string storedZip(const std::vector<std::pair<std::string, std::string>>& parts) {
    std::string zip;
    // Collects the central directory entries while the loop appends the parts to zip; the
    // directory has to follow the last part, so it is kept apart until then.
    std::string directory;
    for (const auto& [name, data] : parts) {
        // Taken before this part appends anything, so it is where its local header starts (0 for
        // the first part). The directory entry has to give this position, not that of the data.
        const auto offset = static_cast<std::uint32_t>(zip.size());
        const std::uint32_t crc = crc32(data);
        const auto size = static_cast<std::uint32_t>(data.size());
        const auto nameSize = static_cast<std::uint32_t>(name.size());
        put32(zip, 0x04034b50);
        // The third value is the method, 0 for stored, which is why the compressed and
        // uncompressed sizes written below are the same number.
        for (const std::uint32_t field : {20u, 0u, 0u, 0u, 0u}) {  // version .. date
            put16(zip, field);
        }
        put32(zip, crc);
        put32(zip, size);
        put32(zip, size);
        put16(zip, nameSize);
        put16(zip, 0);
        zip += name;
        zip += data;

        put32(directory, 0x02014b50);
        for (const std::uint32_t field : {20u, 20u, 0u, 0u, 0u, 0u}) {  // versions .. date
            put16(directory, field);
        }
        put32(directory, crc);
        put32(directory, size);
        put32(directory, size);
        put16(directory, nameSize);
        for (int i = 0; i < 4; ++i) {  // extra, comment, disk, internal attributes
            put16(directory, 0);
        }
        put32(directory, 0);
        put32(directory, offset);
        directory += name;
    }
    // Must be read before the directory is appended, since the end record has to point to the
    // directory's first byte.
    const auto directoryOffset = static_cast<std::uint32_t>(zip.size());
    zip += directory;
    put32(zip, 0x06054b50);
    put16(zip, 0);
    put16(zip, 0);
    // The count is written twice, for this disk and for the whole archive; packParts passes two to
    // five parts, far below the 16-bit limit.
    put16(zip, static_cast<std::uint32_t>(parts.size()));
    put16(zip, static_cast<std::uint32_t>(parts.size()));
    put32(zip, static_cast<std::uint32_t>(directory.size()));
    put32(zip, directoryOffset);
    put16(zip, 0);
    return zip;
}

const char* const kWordRels =
    "<Relationships><Relationship Id=\"r1\" Type=\"x/styles\" Target=\"styles.xml\"/>"
    "<Relationship Id=\"r2\" Type=\"x/numbering\" Target=\"numbering.xml\"/></Relationships>";
// The id r1 ties this sheet to worksheets/sheet1.xml in both relationship tables below; changing
// it in one place would cut off the mutated sheet.
const char* const kWorkbook = "<workbook><sheets><sheet r:id=\"r1\"/></sheets></workbook>";
const char* const kWorkbookRels =
    "<Relationships><Relationship Id=\"r1\" Type=\"x/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
    "<Relationship Id=\"r2\" Type=\"x/sharedStrings\" Target=\"sharedStrings.xml\"/>"
    "</Relationships>";

// kWorkbookRels with a styles entry added. It is separate so that a workbook packed without
// xl/styles.xml has no relationship to a part that is absent.
const char* const kWorkbookStylesRels =
    "<Relationships><Relationship Id=\"r1\" Type=\"x/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
    "<Relationship Id=\"r2\" Type=\"x/sharedStrings\" Target=\"sharedStrings.xml\"/>"
    "<Relationship Id=\"r3\" Type=\"x/styles\" Target=\"styles.xml\"/></Relationships>";

// Cuts the input at its first two NULs at most, so later NULs stay in the third piece:
// "A\0B\0C\0D" gives "A", "B" and "C\0D". Pieces that are not there become empty strings.
std::string packParts(unsigned kind, std::string_view rest) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (pieces.size() < 2) {
        const std::size_t nul = rest.find('\0', start);
        if (nul == std::string_view::npos) {
            break;
        }
        pieces.emplace_back(rest.substr(start, nul - start));
        start = nul + 1;
    }
    // After a NUL at the very end, start equals rest.size(), which substr accepts and answers with
    // an empty view.
    pieces.emplace_back(rest.substr(start));
    // There are one to three pieces here, so this only ever adds empty ones and makes the indexes
    // 0 to 2 valid below.
    pieces.resize(3);
    switch (kind) {
        case 0:
            return storedZip({{"word/document.xml", pieces[0]},
                              {"word/_rels/document.xml.rels", kWordRels},
                              {"word/numbering.xml", pieces[1]},
                              {"word/styles.xml", pieces[2]}});
        case 1:
            return storedZip({{"mimetype", "application/vnd.oasis.opendocument.text"},
                              {"content.xml", pieces[0]},
                              {"styles.xml", pieces[1]},
                              {"META-INF/manifest.xml", pieces[2]}});
        case 2:
            // A third piece is the styles part, with the cells' number formats.
            if (!pieces[2].empty()) {
                return storedZip({{"xl/workbook.xml", kWorkbook},
                                  {"xl/_rels/workbook.xml.rels", kWorkbookStylesRels},
                                  {"xl/worksheets/sheet1.xml", pieces[0]},
                                  {"xl/sharedStrings.xml", pieces[1]},
                                  {"xl/styles.xml", pieces[2]}});
            }
            return storedZip({{"xl/workbook.xml", kWorkbook},
                              {"xl/_rels/workbook.xml.rels", kWorkbookRels},
                              {"xl/worksheets/sheet1.xml", pieces[0]},
                              {"xl/sharedStrings.xml", pieces[1]}});
        // Kind 3 comes here; only its first piece is used.
        default:
            return storedZip({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                              {"content.xml", pieces[0]}});
    }
}

// A result may hold an error, text or sheets, but no two of them together. One that holds none of
// the three passes.
void check(const OfficeReadResult& result) {
    if (!result.error.empty()) {
        if (result.text || !result.sheets.empty()) {
            fail("an error with a reading");
        }
        return;
    }
    if (result.text && !result.sheets.empty()) {
        fail("both text and rows");
    }
    for (const tracnghiem::SheetCells& sheet : result.sheets) {
        std::size_t width = 0;
        for (const std::vector<std::string>& row : sheet.rows) {
            // Rows may differ in length, so the widest one decides how many columns the sheet must
            // have.
            width = std::max(width, row.size());
        }
        // Each column of the rows is one of the sheet's own, in order.
        if (sheet.columns.size() < width ||
            !std::is_sorted(sheet.columns.begin(), sheet.columns.end())) {
            fail("a column of the rows without its place in the sheet");
        }
    }
    if (!result.text) {
        return;
    }
    // Lines have to be numbered 1, 2, 3 without a gap; the increment comes before the comparison.
    std::uint64_t number = 0;
    for (const DocumentText::Line& line : result.text->lines) {
        if (line.number != ++number) {
            fail("line numbers out of order");
        }
        if (line.text.find('\n') != std::string::npos ||
            line.text.find('\r') != std::string::npos) {
            fail("a line end inside a line");
        }
        std::size_t end = 0;
        for (const DocumentText::Run& run : line.runs) {
            // Runs may touch but not overlap: in a line of 10 bytes, 0-4 then 4-10 passes, while
            // 0-4 then 3-10 fails because 3 < 4. An empty run fails too, and emphasis must have at
            // least one of its five low bits and nothing above them (1 to 31).
            if (run.begin < end || run.begin >= run.end || run.end > line.text.size() ||
                run.emphasis == 0 || run.emphasis >= (1u << 5)) {
                fail("a run out of its line");
            }
            end = run.end;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // The size is at least 1 here, so stepping over the first byte stays inside the input; an
    // input of one byte leaves an empty rest.
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string bytes = data[0] < 4 ? packParts(data[0], rest) : std::string(rest);
    (void)OfficeReader::recognise(bytes);
    // The answer of recognise is dropped, as that call is there only to be run; the reading is
    // what gets checked. Nothing is caught here, so an exception ends the run.
    check(OfficeReader::read(bytes));
    return 0;
}
