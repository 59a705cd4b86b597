#include "authoring/office/WordFormat.h"

#include "authoring/bank/ImportCollector.h"
#include "authoring/office/DocumentImport.h"
#include "authoring/office/OfficeReader.h"

namespace tracnghiem {

BankFormat::Sureness WordFormat::recognise(const BankSource& source) const {
    switch (OfficeReader::recognise(source.bytes)) {
        case OfficeKind::Docx:
        case OfficeKind::Odt:
        case OfficeKind::LegacyDoc:
        case OfficeKind::Pdf:
            return Sureness::Certain;
        case OfficeKind::None:
            // A zip that does not open is a damaged office file, never a text bank: it is
            // refused as what its part names say it was.
            return OfficeReader::damagedZip(source.bytes) &&
                           OfficeReader::namesSheet(source.bytes) == false
                       ? Sureness::Certain
                       : Sureness::No;
        default:
            return Sureness::No;
    }
}

void WordFormat::read(const BankSource& source, ImportCollector& out) const {
    const OfficeReadResult read = OfficeReader::read(source.bytes);
    if (!read.error.empty()) {
        out.blocker(1, read.error);
        return;
    }
    if (read.text) {
        DocumentImport::read(*read.text, out);
    }
    out.change("đã đọc " + std::to_string(out.count()) + " câu hỏi từ văn bản");
}

}  // namespace tracnghiem
