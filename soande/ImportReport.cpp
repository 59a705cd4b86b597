#include "soande/ImportReport.h"

#include <QStringList>
#include <algorithm>

#include "authoring/Transcoder.h"
#include "soande/QtText.h"

namespace tracnghiem {

namespace {

bool isUnicode(TextEncoding encoding) {
    return encoding == TextEncoding::Utf8 || encoding == TextEncoding::Utf8Bom ||
           encoding == TextEncoding::Utf16Le || encoding == TextEncoding::Utf16Be;
}

}  // namespace

bool ImportReport::changesFile(const ImportResult& result) {
    return result.encoding != TextEncoding::Utf8 || result.format != BankFormat::Bodecauhoi ||
           !result.changes.empty() || !result.complete;
}

QString ImportReport::describe(const ImportResult& result, std::size_t maximumFindings) {
    QStringList lines;
    const QString encoding = fromUtf8(Transcoder::displayName(result.encoding));
    if (!isUnicode(result.encoding)) {
        lines << QStringLiteral(
                     "Tệp dùng bảng mã %1, đã chuyển sang Unicode; lưu lại để trò chơi đọc đúng.")
                     .arg(encoding);
    } else if (result.encoding != TextEncoding::Utf8) {
        lines << QStringLiteral(
                     "Tệp dùng bảng mã %1, đã chuyển sang UTF-8; lưu lại để trò chơi "
                     "đọc đúng.")
                     .arg(encoding);
    }
    if (result.format != BankFormat::Bodecauhoi) {
        // How many questions were read is the first of the importer's changes.
        lines << QStringLiteral(
                     "Tệp là %1, không phải ngân hàng câu hỏi của trò chơi; lưu "
                     "thành tệp .bodecauhoi để trò chơi dùng được.")
                     .arg(fromUtf8(BankImporter::formatName(result.format)));
    }
    if (!result.complete) {
        lines << QStringLiteral(
            "Tệp có chỗ chưa tự sửa được (xem các dòng dưới): hãy sửa ở đây rồi lưu thành tệp "
            "mới; tệp gốc không bị ghi đè.");
    }
    for (const std::string& change : result.changes) {
        lines << QStringLiteral("• ") + sentence(fromUtf8(change));
    }
    // The findings that say why a file could not be fixed come first.
    std::vector<const Diagnostic*> findings;
    for (const Diagnostic::Level level : {Diagnostic::Level::Error, Diagnostic::Level::Warning}) {
        for (const Diagnostic& finding : result.findings) {
            if (finding.level == level) {
                findings.push_back(&finding);
            }
        }
    }
    const std::size_t shown = std::min(findings.size(), maximumFindings);
    for (std::size_t i = 0; i < shown; ++i) {
        const Diagnostic& finding = *findings[i];
        const bool error = finding.level == Diagnostic::Level::Error;
        const QString message = sentence(fromUtf8(finding.message));
        // Some findings name their line themselves ("Dòng 8 trống thừa"): not twice.
        if (message.startsWith(QStringLiteral("Dòng %1 ").arg(finding.line))) {
            lines << (error ? QStringLiteral("• Lỗi: ") : QStringLiteral("• ")) + message;
        } else {
            lines << (error ? QStringLiteral("• Dòng %1, lỗi: %2")
                            : QStringLiteral("• Dòng %1: %2"))
                         .arg(finding.line)
                         .arg(message);
        }
    }
    if (findings.size() > shown) {
        lines << QStringLiteral("• … và %1 điều khác (để chuột lên đây để xem hết).")
                     .arg(findings.size() - shown);
    }
    return lines.join(u'\n');
}

QString ImportReport::sentence(QString text) {
    if (!text.isEmpty()) {
        text[0] = text[0].toUpper();
        if (!text.endsWith(u'.')) {
            text += u'.';
        }
    }
    return text;
}

}  // namespace tracnghiem
