#include "soande/GuideDialog.h"

#include <QDialogButtonBox>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace tracnghiem {

GuideDialog::GuideDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("guideDialog"));
    setWindowTitle(QStringLiteral("Hướng dẫn"));
    setAccessibleName(QStringLiteral("Hướng dẫn"));
    setModal(false);

    auto* text = new QTextBrowser(this);
    text->setObjectName(QStringLiteral("guideText"));
    text->setAccessibleName(QStringLiteral("Nội dung hướng dẫn"));
    text->setOpenLinks(false);
    text->setHtml(html());

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(buttons);
    resize(560, 520);
}

QString GuideDialog::html() {
    return QStringLiteral(
        "<h2>Soạn đề trắc nghiệm</h2>"
        "<h3>1. Viết một câu hỏi</h3>"
        "<p>Bấm <b>Thêm câu hỏi</b> (Ctrl+Enter). Ở bên phải, gõ câu hỏi vào ô câu hỏi, rồi "
        "gõ bốn đáp án vào bốn ô A, B, C, D. Mỗi ô chỉ chứa một dòng: phím Enter chuyển sang ô "
        "tiếp theo.</p>"
        "<h3>2. Chọn đáp án đúng</h3>"
        "<p>Bấm nút tròn trước đáp án đúng, hoặc bấm Alt+A, Alt+B, Alt+C, Alt+D. Mỗi câu hỏi "
        "có đúng một đáp án đúng.</p>"
        "<h3>3. Lưu</h3>"
        "<p>Bấm <b>Lưu</b> (Ctrl+S). Trò chơi đọc câu hỏi từ tệp <b>DATA/data.bodecauhoi</b> "
        "trong thư mục của trò chơi: chọn <b>Tệp, Lưu vào thư mục trò chơi…</b> rồi chọn thư "
        "mục đó, chương trình sẽ ghi đúng chỗ. Câu hỏi nào còn thiếu (chưa chọn đáp án đúng, ô "
        "còn trống) thì có dấu trong danh sách bên trái. Vẫn lưu được để soạn tiếp lần sau "
        "(chương trình hỏi lại một lần), nhưng trò chơi chỉ chơi đúng câu đó khi đã sửa "
        "xong.</p>"
        "<h3>4. Chơi thử</h3>"
        "<p>Bấm <b>Chơi thử</b> (F5): chương trình lưu rồi mở trò chơi với các câu hỏi vừa "
        "soạn.</p>"
        "<h3>5. Lấy câu hỏi từ tệp Word hoặc bảng tính</h3>"
        "<p>Bấm <b>Mở…</b> (Ctrl+O) rồi chọn tệp. Chương trình mở được:</p>"
        "<ul>"
        "<li>ngân hàng câu hỏi (.bodecauhoi) và văn bản (.txt) ở mọi bảng mã: Unicode "
        "(UTF-8, UTF-16), Windows-1258, TCVN3 (ABC), VNI;</li>"
        "<li>bảng tính CSV (.csv);</li>"
        "<li>tệp Aiken và GIFT (của Moodle);</li>"
        "<li>tệp Word (.docx);</li>"
        "<li>tệp LibreOffice (.odt, .ods);</li>"
        "<li>bảng tính Excel (.xlsx).</li>"
        "</ul>"
        "<p>Tệp Word hay Excel cũ (.doc, .xls): mở bằng Word, Excel hoặc LibreOffice rồi lưu "
        "thành .docx hay .xlsx. Trong tệp Word hay văn bản, viết câu hỏi như khi ra đề, chẳng "
        "hạn:</p>"
        "<pre>Câu 1. Thủ đô của Việt Nam là thành phố nào?\n"
        "A. Hà Nội\nB. Huế\nC. Đà Nẵng\nD. Cần Thơ\nĐáp án: A</pre>"
        "<p>Bốn đáp án có thể viết mỗi đáp án một dòng, hai đáp án một dòng, hay cả bốn trên "
        "một dòng (kể cả ngay sau câu hỏi), cách nhau bằng phím Tab hoặc dấu cách. Đáp án đúng "
        "có thể ghi “Đáp án: A”, đánh dấu * trước đáp án, tô đậm, gạch chân, tô màu hay đặt "
        "dấu ✓ trong tệp Word, hoặc ghi bảng đáp án sau câu cuối (“1-A 2-C …”). Điểm ghi cạnh "
        "số câu, như “Câu 1 (0,25 điểm):”, được bỏ đi cùng số câu.</p>"
        "<p>Trong bảng tính, mỗi dòng là một câu hỏi: cột câu hỏi, bốn cột đáp án A đến D, "
        "rồi cột đáp án đúng.</p>"
        "<p>Chương trình đọc các câu hỏi trong tệp. Chỗ nào chưa đọc được, chương trình nói "
        "rõ dòng nào cần sửa: sửa trong tệp rồi mở lại, hoặc sửa ngay trong cửa sổ soạn đề.</p>"
        "<h3>Xóa câu hỏi</h3>"
        "<p>Chọn câu trong danh sách rồi bấm Delete, hoặc bấm Ctrl+Shift+Del ở bất cứ đâu. "
        "Chương trình không hỏi lại: bấm Ctrl+Z để lấy lại câu vừa xóa. Trong ô chữ, Ctrl+Del "
        "xóa từ đứng sau con trỏ.</p>"
        "<h3>Sửa nhầm?</h3>"
        "<p>Ctrl+Z để hoàn tác, Ctrl+Y để làm lại.</p>");
}

void showGuide(QWidget* parent) {
    auto* guide = parent != nullptr
                      ? parent->findChild<GuideDialog*>(QString(), Qt::FindDirectChildrenOnly)
                      : nullptr;
    if (guide == nullptr) {
        guide = new GuideDialog(parent);
        guide->setAttribute(Qt::WA_DeleteOnClose);
    }
    guide->show();
    guide->raise();
    guide->activateWindow();
}

QString versionText() {
    return QStringLiteral("tracnghiem-soande " TRACNGHIEM_VERSION
                          "\nSoạn ngân hàng câu hỏi cho trò chơi trắc nghiệm tracnghiem.");
}

}  // namespace tracnghiem
