#include "ImportReport.h"

#include <QStringList>

#include "Transcoder.h"

namespace tracnghiem {

namespace {

// Enough lines to show what happened without pushing the list out of the window.
constexpr std::size_t kShownFindings = 6;

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool isUnicode(TextEncoding encoding) {
    return encoding == TextEncoding::Utf8 || encoding == TextEncoding::Utf8Bom ||
           encoding == TextEncoding::Utf16Le || encoding == TextEncoding::Utf16Be;
}

}  // namespace

bool ImportReport::changesFile(const ImportResult& result) {
    return result.encoding != TextEncoding::Utf8 || result.format != BankFormat::Bodecauhoi ||
           !result.changes.empty() || !result.complete;
}

QString ImportReport::describe(const ImportResult& result) {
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
    if (result.format == BankFormat::Csv) {
        lines << QStringLiteral(
                     "Tệp là bảng tính CSV, đã đọc thành %1 câu hỏi; lưu thành tệp "
                     ".bodecauhoi để trò chơi dùng được.")
                     .arg(result.questions.size());
    } else if (result.format == BankFormat::Aiken) {
        lines << QStringLiteral(
                     "Tệp viết theo dạng Aiken, đã đọc thành %1 câu hỏi; lưu thành "
                     "tệp .bodecauhoi để trò chơi dùng được.")
                     .arg(result.questions.size());
    }
    if (!result.complete) {
        lines << QStringLiteral(
            "Không đọc được trọn tệp: danh sách chỉ có những câu hỏi đọc "
            "được. Tệp gốc sẽ không bị ghi đè; hãy lưu thành tệp khác.");
    }
    for (const std::string& change : result.changes) {
        QString text = fromUtf8(change);
        if (!text.isEmpty()) {
            text[0] = text[0].toUpper();
        }
        lines << QStringLiteral("• ") + text +
                     (text.endsWith(u'.') ? QString() : QStringLiteral("."));
    }
    for (std::size_t i = 0; i < result.findings.size() && i < kShownFindings; ++i) {
        const Diagnostic& finding = result.findings[i];
        lines << QStringLiteral("• Dòng %1 (%2): %3")
                     .arg(finding.line)
                     .arg(QString::fromUtf8(finding.levelName()))
                     .arg(fromUtf8(finding.message));
    }
    if (result.findings.size() > kShownFindings) {
        lines
            << QStringLiteral("• … và %1 điều khác.").arg(result.findings.size() - kShownFindings);
    }
    return lines.join(u'\n');
}

}  // namespace tracnghiem
