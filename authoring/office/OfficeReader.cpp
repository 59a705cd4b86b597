/*
 * Tells from the bytes alone what kind of file was handed in and passes zip-based documents to the
 * matching reader. Recognition tries the PDF signature, then the old Office container, then the
 * zip and its parts. read() makes the first two tests itself to choose a message, then opens the
 * archive and turns an OfficeError or a lack of memory into the result's error text. damagedZip()
 * builds on recognise(), while namesSheet() searches the raw bytes.
 */
#include "authoring/office/OfficeReader.h"

#include <new>

#include "authoring/office/OdsReader.h"
#include "authoring/office/OdtReader.h"
#include "authoring/office/OfficeError.h"
#include "authoring/office/OfficeXml.h"
#include "authoring/office/WordReader.h"
#include "authoring/office/XlsxReader.h"
#include "authoring/office/ZipArchive.h"

namespace tracnghiem {

namespace {

const std::string_view kOle2Magic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

// An old Office file keeps its streams in a small file system whose directory names them in
// UTF-16: "WordDocument" in Word's files, "Workbook" or "Book" in Excel's.
bool namesStream(std::string_view bytes, std::string_view name) {
    // A zero byte after each ASCII letter gives little-endian UTF-16: "Book" is searched as B 0 o
    // 0 o 0 k 0. Case counts, so "Book" is not found inside "Workbook" and both have to be asked
    // for.
    std::string wide;
    for (const char c : name) {
        wide += c;
        wide += '\0';
    }
    return bytes.find(wide) != std::string_view::npos;
}

OfficeKind zipKind(ZipArchive& archive) {
    // LibreOffice names its kind in the "mimetype" part.
    if (const std::optional<std::string> mimetype = archive.read("mimetype")) {
        // Only the beginning is compared, so a type ending in "opendocument.text-template" counts
        // as Odt too.
        if (mimetype->starts_with("application/vnd.oasis.opendocument.text")) {
            return OfficeKind::Odt;
        }
        if (mimetype->starts_with("application/vnd.oasis.opendocument.spreadsheet")) {
            return OfficeKind::Ods;
        }
    }
    if (archive.contains("word/document.xml")) {
        return OfficeKind::Docx;
    }
    if (archive.contains("xl/workbook.xml")) {
        return OfficeKind::Xlsx;
    }
    // Some programs name the main part otherwise; the package's relationships point to it.
    const std::string main = OfficeXml::relationshipTarget(archive, "", "officeDocument");
    // When no relationship is found, main is empty, fails both prefix tests and the result is
    // None.
    if (main.starts_with("word/") && archive.contains(main)) {
        return OfficeKind::Docx;
    }
    if (main.starts_with("xl/") && archive.contains(main)) {
        return OfficeKind::Xlsx;
    }
    return OfficeKind::None;
}

// LibreOffice encrypts the parts of a file with a password itself and says so in the
// manifest; the zip's own encryption flag stays off.
void refuseEncryptedOdf(ZipArchive& archive) {
    // Must run before the ODF readers: an encrypted content.xml is not readable XML, and the file
    // would be reported as damaged and not as locked. A file without a manifest passes.
    const std::optional<std::string> manifest = archive.read("META-INF/manifest.xml");
    if (manifest && manifest->find("encryption-data") != std::string::npos) {
        throw OfficeError(
            "Tệp được đặt mật khẩu. Hãy mở bằng LibreOffice, bỏ mật khẩu (Tệp > Thuộc tính > "
            "Bảo mật) rồi lưu lại.");
    }
}

const char* const kLegacyDoc =
    "Đây là tệp Word cũ (.doc). Hãy mở bằng Word hoặc LibreOffice rồi lưu thành .docx hoặc văn "
    "bản thuần (.txt).";
const char* const kLegacyXls =
    "Đây là tệp Excel cũ (.xls). Hãy mở bằng Excel hoặc LibreOffice rồi lưu thành .xlsx hoặc "
    "CSV (.csv).";
const char* const kPdf =
    "Đây là tệp PDF, chương trình không đọc được câu hỏi trong đó. Hãy mở tệp gốc (Word...) "
    "rồi lưu thành .docx hoặc văn bản thuần (.txt).";

}  // namespace

OfficeKind OfficeReader::recognise(std::string_view bytes) {
    if (bytes.starts_with("%PDF-")) {
        return OfficeKind::Pdf;
    }
    if (bytes.starts_with(kOle2Magic)) {
        // Without a workbook stream the file counts as LegacyDoc even when no Word stream is
        // named; read() looks for "WordDocument" itself to word its message.
        if (namesStream(bytes, "Workbook") || namesStream(bytes, "Book")) {
            return OfficeKind::LegacyXls;
        }
        return OfficeKind::LegacyDoc;
    }
    try {
        std::optional<ZipArchive> archive = ZipArchive::open(bytes);
        return archive ? zipKind(*archive) : OfficeKind::None;
    } catch (const OfficeError&) {
        return OfficeKind::None;  // a "mimetype" part that cannot be read
    }
}

OfficeReadResult OfficeReader::read(std::string_view bytes) {
    OfficeReadResult result;
    if (bytes.starts_with("%PDF-")) {
        result.error = kPdf;
        return result;
    }
    if (bytes.starts_with(kOle2Magic)) {
        // Asked first, because a locked .docx or .xlsx sits in the same container and would
        // otherwise be reported as an old file.
        if (namesStream(bytes, "EncryptedPackage")) {
            // Word and Excel keep a document with a password to open in an old Office file.
            result.error =
                "Tệp được đặt mật khẩu. Hãy mở bằng Word hoặc Excel, gỡ mật khẩu (Tệp > Thông "
                "tin > Bảo vệ) rồi lưu lại.";
        } else if (recognise(bytes) == OfficeKind::LegacyXls) {
            result.error = kLegacyXls;
        } else if (namesStream(bytes, "WordDocument")) {
            result.error = kLegacyDoc;
        } else {
            result.error =
                "Đây là tệp Word hoặc Excel cũ (97-2003). Hãy mở bằng Word, Excel hoặc "
                "LibreOffice rồi lưu thành .docx, .xlsx hoặc văn bản thuần (.txt).";
        }
        return result;
    }
    try {
        std::optional<ZipArchive> archive = ZipArchive::open(bytes);
        if (!archive) {
            result.error =
                "Tệp không phải tệp Word, Excel hay LibreOffice, hoặc đã bị hỏng. Hãy mở lại "
                "bằng chương trình đã tạo ra nó rồi lưu thành .docx hoặc .xlsx.";
            return result;
        }
        // zipKind() returns one of these four kinds or None, so default stands for a zip of
        // something else.
        switch (zipKind(*archive)) {
            case OfficeKind::Docx:
                result.text = WordReader::read(*archive);
                break;
            case OfficeKind::Odt:
                refuseEncryptedOdf(*archive);
                result.text = OdtReader::read(*archive);
                break;
            case OfficeKind::Xlsx:
                result.sheets = XlsxReader::read(*archive, result.skippedSheets);
                break;
            case OfficeKind::Ods:
                refuseEncryptedOdf(*archive);
                result.sheets = OdsReader::read(*archive, result.skippedSheets);
                break;
            default:
                result.error =
                    "Tệp nén này không chứa tài liệu Word, Excel hay LibreOffice. Hãy chọn tệp "
                    ".docx, .odt, .xlsx hoặc .ods.";
                break;
        }
    } catch (const OfficeError& error) {
        // skippedSheets is passed by reference and may already hold entries when a reader throws;
        // starting again from an empty result keeps an error from arriving with part of a file.
        result = OfficeReadResult{};
        result.error = error.what();
    } catch (const std::bad_alloc&) {
        result = OfficeReadResult{};
        result.error = "Tệp quá lớn, không đủ bộ nhớ để đọc. Hãy chia thành nhiều tệp nhỏ hơn.";
    }
    return result;
}

// The signature is tested first, so bytes that do not begin like a zip are answered without the
// cost of recognise().
bool OfficeReader::damagedZip(std::string_view bytes) {
    return bytes.starts_with("PK\x03\x04") && recognise(bytes) == OfficeKind::None;
}

// Does not open the archive, so it still works when the zip's directory is cut off. Other bytes
// that happen to hold "xl/" match as well, so the answer means something only for bytes known to
// begin as a zip.
bool OfficeReader::namesSheet(std::string_view bytes) {
    return bytes.find("xl/") != std::string_view::npos ||
           bytes.find("opendocument.spreadsheet") != std::string_view::npos;
}

}  // namespace tracnghiem
