#include "soande/ImportReport.h"

#include <QStringList>
#include <algorithm>

#include "authoring/bytes/Transcoder.h"
#include "soande/QtText.h"

namespace tracnghiem {

namespace {

bool isUnicode(TextEncoding encoding) {
    return encoding == TextEncoding::Utf8 || encoding == TextEncoding::Utf8Bom ||
           encoding == TextEncoding::Utf16Le || encoding == TextEncoding::Utf16Be;
}

}  // namespace

QString ImportReport::describe(const ImportResult& result, std::size_t maximumFindings,
                               Detail detail) {
    QStringList lines;
    if (!result.complete) {
        lines << QStringLiteral(
            "Có chỗ chương trình chưa tự sửa được (xem bên dưới). Hãy sửa rồi lưu thành tệp mới; "
            "tệp gốc vẫn giữ nguyên.");
    }
    // What is left to do comes first: the findings, errors before warnings.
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
        lines << QStringLiteral("• … và %1 điều khác (rê chuột vào đây để xem hết).")
                     .arg(findings.size() - shown);
    }
    // Then the one step that makes the file the game's: saving it as a bank.
    const QString encoding = fromUtf8(Transcoder::displayName(result.encoding));
    if (result.format != "bodecauhoi") {
        lines << QStringLiteral(
                     "Tệp là %1, trò chơi chưa dùng được: hãy lưu thành ngân hàng câu "
                     "hỏi (.bodecauhoi).")
                     .arg(fromUtf8(BankImporter::formatName(result.format)));
    } else if (!isUnicode(result.encoding)) {
        lines << QStringLiteral(
                     "Tệp viết theo bảng mã %1, trò chơi sẽ hiện sai chữ có dấu: hãy "
                     "lưu lại để chuyển sang Unicode.")
                     .arg(encoding);
    } else if (result.encoding != TextEncoding::Utf8 || !result.changes.empty()) {
        lines << QStringLiteral(
            "Trò chơi cần tệp ở dạng gọn hơn: hãy lưu lại để trò chơi đọc "
            "đúng.");
    }
    // What was done on the way, for whoever wants to know: in the full view only.
    if (detail == Detail::WithChanges && !result.changes.empty()) {
        lines << QStringLiteral("Khi đọc tệp, chương trình đã:");
        for (const std::string& change : result.changes) {
            lines << QStringLiteral("• ") + fromUtf8(change);
        }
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
