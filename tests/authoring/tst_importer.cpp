// The importer over every layout teachers write: each row is a file and either the clean bank
// it must give, byte for byte, or the line of the first refusal and a part of its message.
// Whatever the input, the importer ends, and a bank it calls complete can be written.

#include <QtTest>
#include <algorithm>
#include <string>

#include "authoring/BankImporter.h"
#include "authoring/bank/BankWriter.h"
#include "authoring/bank/ImportCollector.h"
#include "authoring/office/DocumentImport.h"

using tracnghiem::BankImporter;
using tracnghiem::BankWriter;
using tracnghiem::Diagnostic;
using tracnghiem::ImportResult;

namespace {

// The clean bank of the questions given as "question|A|B|C|D|key" rows.
QByteArray cleanBank(const QStringList& rows) {
    // The bank opens with the number of questions, then gives one field a line, so a question
    // takes six lines. The row "Q|1|2|3|4|a" alone becomes "1\nQ\n1\n2\n3\n4\na\n". Even an empty
    // list gives "0\n", so the result is never an empty array, which the tables below keep for
    // "must be refused".
    QByteArray bank = QByteArray::number(rows.size()) + "\n";
    for (const QString& row : rows) {
        // The bar is the separator and has no escape, so no question or answer text in a row may
        // contain one. split keeps empty parts, so two bars in a row would give a blank line in
        // the bank.
        for (const QString& field : row.split('|')) {
            // The expected bytes are UTF-8 whatever encoding the row's input is in, which is how
            // the TCVN3 and UTF-16 rows can share this helper.
            bank += field.toUtf8() + "\n";
        }
    }
    return bank;
}

// Gives a pointer into result.findings, valid while that result lives and its findings are not
// changed. "First" means first in the order of the findings, not the lowest line number, and
// warnings are passed over. With no error the answer is null, so callers must test it before use.
const Diagnostic* firstError(const ImportResult& result) {
    for (const Diagnostic& finding : result.findings) {
        if (finding.level == Diagnostic::Level::Error) {
            return &finding;
        }
    }
    return nullptr;
}

// What the import says it changed, and what the bank leaves out (a warning that stays after
// the bank is written).
QStringList changesAndOmissions(const ImportResult& result) {
    // Each change and each omission stays an entry of its own, because the callers count the
    // entries that hold the expected text and want exactly one.
    QStringList said;
    for (const std::string& change : result.changes) {
        said << QString::fromStdString(change);
    }
    for (const Diagnostic& omission : result.omissions) {
        said << QString::fromStdString(omission.message);
    }
    return said;
}

// Text for a failed check: one finding to a line with its line number, level and message, warnings
// included. It is empty when there are no findings.
QString describe(const ImportResult& result) {
    QString text;
    for (const Diagnostic& finding : result.findings) {
        // The level and the message go in through one arg call, which fills %2 and %3 in a single
        // pass. A message that itself holds a percent sign and a digit is therefore printed as it
        // is and not taken for a marker.
        text += QString("\n%1: %2: %3")
                    .arg(finding.line)
                    .arg(QString::fromUtf8(finding.levelName()),
                         QString::fromStdString(finding.message));
    }
    return text;
}

}  // namespace

// Qt Test runs the private slots and pairs a test with the slot of the same name ending in _data:
// that one is called first to fill the table, then the test runs once for each row. QFETCH finds a
// column by its name and type at run time, so renaming a column means changing both slots of the
// pair.
class ImporterTest : public QObject {
    Q_OBJECT

private slots:
    // Raw bytes written in the table go through BankImporter::import. Clean results are also
    // written and imported a second time, to show that the output is stable.
    void layouts_data();
    void layouts();
    // The same entry point on documents read from disk, since Word, LibreOffice and spreadsheet
    // files are containers that cannot be spelled out in a table.
    void officeFiles_data();
    void officeFiles();
    // Here no file is involved: the lines and their bold runs are built by hand and given to
    // DocumentImport, so a failure points at the reading of marks and not at the unpacking of a
    // document.
    void answersMarkedByTheirLook_data();
    void answersMarkedByTheirLook();
};

// A row must stream four values in the order of the columns, with their exact types, or Qt Test
// stops. That is why inputs are wrapped in QByteArray: a bare string literal is stored as a
// QString, which suits the message column but not the first two.
void ImporterTest::layouts_data() {
    // Bytes and not a QString, because many inputs hold bytes that are not UTF-8, and decoding
    // them is part of what is tested.
    QTest::addColumn<QByteArray>("file");
    // The clean bank it must give; empty when it must be refused.
    QTest::addColumn<QByteArray>("bank");
    // For a refusal: the line of the first error and a part of its message. For a clean bank,
    // the message is a part of one of the changes or of what the bank leaves out, when given.
    QTest::addColumn<int>("line");
    // Matched as a substring, so a row can quote just the telling part of a long message. Left
    // empty for a clean bank, it switches the check off.
    QTest::addColumn<QString>("message");

    // The empty array is the sign for a refusal: layouts() chooses its branch by bank.isEmpty().
    const QByteArray none;
    // Serves both as an expected bank and, in the "game format" row, as the input itself.
    const QByteArray capital = cleanBank({"Thủ đô của Việt Nam?|Hà Nội|Huế|Đà Nẵng|Vinh|a"});

    // Soundness: inputs that once crashed or ran for ever.
    QTest::newRow("seven blank lines before a key")
        << QByteArray("Q\n\n\n\n\n\n\na\n") << none << 1 << "chỉ có 1 dòng trước đáp án đúng";
    QTest::newRow("four lines and blanks before a key")
        << QByteArray("Q\nx\ny\nz\n\n\n\na\n") << none << 1 << "chỉ có 4 dòng trước đáp án đúng";
    QTest::newRow("spreadsheet with an unclosed quote")
        << QByteArray(
               "Câu hỏi,A,B,C,D,Đáp án\nQ1,1,2,3,4,a\nQ2,1,2,3,4,b\n\"Q3,1,2,3,4,c\nQ4,1,2,"
               "3,4,d\n")
        << none << 4 << "dòng 4: dấu ngoặc kép mở ở đây chưa được đóng";
    QTest::newRow("spreadsheet field with a line break")
        << QByteArray("Câu hỏi,A,B,C,D,Đáp án\nQ1,1,2,3,4,a\n\"Q\n2\",1,2,3,4,b\nQ3,1,2,3,4,c\n")
        << none << 3 << "ô thứ 1 có xuống dòng bên trong";
    // Title rows, a single cell each, above the header or the first question.
    QTest::newRow("spreadsheet with a title row above the header")
        << QByteArray(
               "ĐỀ KIỂM TRA 15 PHÚT,,,,,\nCâu hỏi,A,B,C,D,Đáp án\n"
               "Thủ đô của Việt Nam?,Hà Nội,Huế,Đà Nẵng,Vinh,a\n")
        << capital << 0 << "đã bỏ 1 dòng tiêu đề ở đầu bảng tính (dòng 1: \"ĐỀ KIỂM TRA 15 PHÚT\")";
    // The second title stands in column B, so what makes a title row is having a single filled
    // cell, not which cell it is. With no header to end the titles, the first full row has to be
    // taken as question 1.
    QTest::newRow("spreadsheet with two title rows and no header")
        << QByteArray(
               "TRƯỜNG THPT LÊ LỢI,,,,,\n,ĐỀ KIỂM TRA,,,,\n"
               "Thủ đô của Việt Nam?,Hà Nội,Huế,Đà Nẵng,Vinh,a\n"
               "Sông dài nhất Việt Nam?,Sông Hồng,Sông Đà,Sông Mê Kông,Sông Cả,c\n")
        << cleanBank({"Thủ đô của Việt Nam?|Hà Nội|Huế|Đà Nẵng|Vinh|a",
                      "Sông dài nhất Việt Nam?|Sông Hồng|Sông Đà|Sông Mê Kông|Sông Cả|c"})
        << 0 << "đã bỏ 2 dòng tiêu đề ở đầu bảng tính (dòng 1 đến dòng 2";
    // The byte 0x1A is the whole content of one answer cell. The row is refused at its own line,
    // with good rows before and after it, so the data is neither cut off there nor passed on with
    // the byte in it.
    QTest::newRow("spreadsheet field with Ctrl-Z")
        << QByteArray("Câu hỏi,A,B,C,D,Đáp án\nQ1,1,2,3,4,a\nQ2,1,\x1a,3,4,b\nQ3,1,2,3,4,c\n")
        << none << 3 << "dòng 3 có ký tự Ctrl-Z";
    QTest::newRow("text after Ctrl-Z")
        << QByteArray("1\nQ\nA\nB\nC\nD\na\n\x1a\nQ2\n") << none << 8 << "có ký tự Ctrl-Z";

    // The key of question 2 left empty, as the editor saves a question without one: the game
    // reads three questions; so does the importer, refusing the empty key at its line rather
    // than merging questions 2 and 3.
    QTest::newRow("a question without a key between two others")
        << QByteArray("3\nQ1\n1\n2\n3\n4\na\nQ2\n1\n2\n3\n4\n\nQ3\n1\n2\n3\n4\nc\n") << none << 13
        << "câu 2, dòng đáp án đúng để trống";

    // "Thủ đô" in TCVN3 on line 2, "Hà Nội" in UTF-8 on line 3.
    QTest::newRow("two encodings in one file")
        << QByteArray(
               "1\nTh\xf1 \xae\xab c\xf1"
               "a Vi\xd6t Nam l\xb5 th\xb5nh ph\xe8 n\xb5o?\nHà Nội\nHu\xd5\n\xae\xb5 "
               "N\xb5ng\nVinh\na\n")
        << none << 2 << "tệp trộn hai bảng mã: dòng 3 viết bằng UTF-8, còn dòng 2";
    // Mostly UTF-8, with "Huế" pasted in TCVN3 on line 4: refused, not read with "Hu�".
    QTest::newRow("a line in TCVN3 in a UTF-8 file")
        << QByteArray(
               "1\nThủ đô của Việt Nam là thành phố nào?\nHà Nội\nHu\xd5\nĐà Nẵng\nVinh\na\n")
        << none << 4
        << "tệp trộn hai bảng mã: dòng 2, dòng 3 và dòng 5 viết bằng UTF-8, còn dòng 4 viết "
           "bằng bảng mã TCVN3 (ABC)";
    // A stray byte that reads as no Vietnamese word in any encoding stays a stray byte.
    QTest::newRow("a stray byte in a UTF-8 file")
        << QByteArray(
               "1\nThủ đô của Việt Nam là thành phố nào?\nHà Nội\nHuế\nĐà Nẵng\nVinh\xff\na\n")
        << cleanBank({"Thủ đô của Việt Nam là thành phố nào?|Hà Nội|Huế|Đà Nẵng|Vinh�|a"}) << 0
        << "đã thay 1 byte không phải UTF-8";

    // UTF-16 with half of a surrogate pair: converted to "�", and said, like a stray byte.
    {
        // The letter X occurs once in this text and only holds a place: the next line swaps it for
        // a code unit that UTF-8 text cannot carry.
        QString text = QString::fromUtf8("1\nThủ đô?\nHà Nội\nXuế\nĐà Nẵng\nVinh\na\n");
        // 0xD800 is a high surrogate, which is valid only before a low one. Here the letter "u"
        // follows, so the pair is left half done.
        text[text.indexOf('X')] = QChar(0xD800);
        // FF FE is the byte order mark of little-endian UTF-16. It holds no zero byte, so building
        // the array from a C string keeps both bytes.
        QByteArray utf16("\xFF\xFE");
        for (const QChar c : text) {
            // Low byte first, to agree with the mark: "V" (U+0056) becomes 56 00 and "ủ" (U+1EE7)
            // becomes E7 1E. The zero bytes are appended as single characters, so they do not end
            // the array.
            utf16.append(static_cast<char>(c.unicode() & 0xFF));
            utf16.append(static_cast<char>(c.unicode() >> 8));
        }
        QTest::newRow("UTF-16 with half a surrogate pair")
            << utf16 << cleanBank({"Thủ đô?|Hà Nội|�uế|Đà Nẵng|Vinh|a"}) << 0
            << "đã thay 1 ký tự UTF-16 hỏng";
    }

    // The game's own format reads as the game reads it.
    QTest::newRow("game format") << capital << capital << 0 << QString();
    // The key is brought to a small letter without a message being asked for, so the result equals
    // the bank of the row before.
    QTest::newRow("game format, key in capitals")
        << QByteArray("1\nThủ đô của Việt Nam?\nHà Nội\nHuế\nĐà Nẵng\nVinh\nA\n") << capital << 0
        << QString();
    // Worksheets: numbered questions, lettered answers, keys in every place teachers put them.
    const QByteArray two = cleanBank({"Thủ đô của Việt Nam?|Hà Nội|Huế|Đà Nẵng|Vinh|a",
                                      "Sông dài nhất Việt Nam?|Sông Hồng|Sông Đà|Sông Mê Kông|Sông "
                                      "Cả|c"});
    const QByteArray answersAndKeys = "A. Hà Nội\nB. Huế\nC. Đà Nẵng\nD. Vinh\nĐáp án: A\n";
    // The same five lines for question 2, again without its question line, so a row can put its
    // own numbering or wrapping in front.
    const QByteArray second = "A. Sông Hồng\nB. Sông Đà\nC. Sông Mê Kông\nD. Sông Cả\nĐáp án: C\n";
    // The marks a worksheet gives beside the number belong to the number.
    for (const char* number : {"Câu 1:", "Câu 1.", "Câu 1)", "Bài 1.", "Question 1.", "1.", "1)",
                               "Câu 1 (0,25 điểm):", "Câu 1. (0.5đ)", "1. (1 Điểm)",
                               "Câu 1 [NB]:", "Câu 1 (TH):", "Câu 1: [2H1-1.1-1]", "Câu 1. (VDC)",
                               "Câu 1 [NB] (0,25 điểm):"}) {
        // Replaces each 1 in the mark, not just the number: "Câu 1: [2H1-1.1-1]" becomes "Câu 2:
        // [2H2-2.2-2]" and "1. (1 Điểm)" becomes "2. (2 Điểm)". The marks stay well formed, and
        // the second question carries the number that comes next.
        QByteArray next = QByteArray(number).replace('1', '2');
        // addRow formats its name like printf, so a failure shows which numbering style broke.
        QTest::addRow("numbered \"%s\"", number)
            << QByteArray(number) + " Thủ đô của Việt Nam?\n" + answersAndKeys + "\n" + next +
                   " Sông dài nhất Việt Nam?\n" + second
            << two << 0 << QString();
    }
    // The loop above checks that the tags are gone from the questions; this row checks that their
    // removal is reported. The bracketed and the parenthesised form count together, hence 2.
    QTest::newRow("level tags are said")
        << QByteArray("Câu 1 [NB]: Thủ đô của Việt Nam?\n" + answersAndKeys +
                      "Câu 2 (TH): Sông dài nhất Việt Nam?\n" + second)
        << two << 0 << "đã bỏ nhãn mức độ (như [NB], (TH)) ở đầu 2 câu hỏi";
    // Non-breaking spaces around the key's label, a zero-width space after the question.
    QTest::newRow("text copied from a web page")
        << QByteArray(
               "Câu 1: Thủ đô của Việt Nam?\xE2\x80\x8B\nA.\xC2\xA0Hà Nội\nB. Huế\n"
               "C. Đà Nẵng\nD. Vinh\nĐáp\xC2\xA0án:\xC2\xA0"
               "A\n" +
               QByteArray("Câu 2: Sông dài nhất Việt Nam?\n") + second)
        << two << 0 << "đã đổi 3 khoảng trắng không ngắt";
    // "Lời giải" after each question ends where the next question starts.
    QTest::newRow("an explanation after each question")
        << QByteArray("Câu 1: Thủ đô của Việt Nam?\n" + answersAndKeys +
                      "Lời giải\nChọn A\nHà Nội là thủ đô từ năm 1010.\n"
                      "Câu 2: Sông dài nhất Việt Nam?\n" +
                      second + "Lời giải\nChọn C\n")
        << two << 0
        << "đã bỏ 2 phần lời giải (như \"Lời giải\"): dòng 7 đến dòng 9 và dòng 16 đến dòng 17";
    QTest::newRow("an answer that is only a star")
        << QByteArray(
               "Câu 1: Thủ đô của Việt Nam?\nA. Hà Nội\nB. *\nC. Đà Nẵng\nD. Vinh\n"
               "Đáp án: B\n")
        << none << 3 << "đáp án B ở dòng 3 không có chữ nào ngoài dấu *";
    // The step from four digits to five must not turn the second label into question text. Both
    // labels are removed and counted.
    QTest::newRow("question numbers past 9999")
        << QByteArray("Câu 9999: Thủ đô của Việt Nam?\n" + answersAndKeys +
                      "Câu 10000: Sông dài nhất Việt Nam?\n" + second)
        << two << 0 << "đã bỏ số thứ tự ở đầu 2 câu hỏi";
    // The 2025 exam: four choices, then true/false statements and short answers, each part
    // with its keys after "HẾT". Only Phần I is played; the others are left out and said.
    QTest::newRow("the 2025 exam's three parts")
        << QByteArray(
               "SỞ GD&ĐT HÀ NỘI\nĐỀ KIỂM TRA CUỐI HỌC KỲ I\nPHẦN I. Câu trắc nghiệm nhiều "
               "phương án lựa chọn. Thí sinh trả lời từ câu 1 đến câu 2.\nMỗi câu hỏi thí sinh "
               "chỉ chọn một phương án.\nCâu 1. Thủ đô của Việt Nam?\nA. Hà Nội\nB. Huế\nC. "
               "Đà Nẵng\nD. Vinh\nCâu 2. Sông dài nhất Việt Nam?\nA. Sông Hồng\nB. Sông "
               "Đà\nC. Sông Mê Kông\nD. Sông Cả\nPHẦN II. Câu trắc nghiệm đúng sai. Trong mỗi "
               "ý a), b), c), d) ở mỗi câu, thí sinh chọn đúng hoặc sai.\nCâu 1. Cho hàm số y = "
               "x².\na) Hàm số đồng biến trên (0; +∞).\nb) Đồ thị đi qua gốc tọa độ.\nc) "
               "y(2) = 4.\nd) y(−1) = −1.\nCâu 2. Cho dãy số 1, 2, 3.\na) Tăng.\nb) "
               "Giảm.\nc) Có 3 số hạng.\nd) Tổng là 6.\nPHẦN III. Câu trắc nghiệm trả lời "
               "ngắn.\nCâu 1. Tính 2 + 3.\nCâu 2. Tính 2 × 3.\nCâu 3. Tính 2 − 3.\n----- "
               "HẾT -----\nĐÁP ÁN\nPHẦN I\n1-A 2-C\nPHẦN II\nCâu 1: a) Đ b) S c) Đ d) "
               "S\nCâu 2: a) Đ b) S c) Đ d) Đ\nPHẦN III\nCâu 1: 5\nCâu 2: 6\nCâu 3: −1\n")
        << two << 0
        << "đã bỏ phần II (đúng/sai, 2 câu, dòng 15 đến dòng 25) và phần III (trả lời ngắn, 3 "
           "câu, dòng 26 đến dòng 29): trò chơi chỉ chơi câu bốn đáp án";
    QTest::newRow("a part named on the instruction under its heading")
        << QByteArray(
               "PHẦN I. TRẮC NGHIỆM\nCâu 1. Thủ đô của Việt Nam?\nA. Hà Nội\nB. Huế\nC. Đà "
               "Nẵng\nD. Vinh\nCâu 2. Sông dài nhất Việt Nam?\nA. Sông Hồng\nB. Sông Đà\nC. "
               "Sông Mê Kông\nD. Sông Cả\nPHẦN II\nCâu trắc nghiệm đúng sai. Thí sinh chọn đúng "
               "hoặc sai ở mỗi ý.\nCâu 1. Cho hàm số y = x.\na) Đồng biến.\nb) Nghịch biến.\nc) "
               "Qua gốc.\nd) Là hằng.\nĐÁP ÁN\nPhần I: 1-A 2-C\nPhần II\nCâu 1: a) Đ b) S c) Đ "
               "d) S\n")
        << two << 0 << "đã bỏ phần II (đúng/sai, 1 câu, dòng 12 đến dòng 18)";
    // The number stands alone in a heading with the question on the next line, and the key is a
    // bare letter on the quoted line after the callout's title.
    QTest::newRow("Markdown, the key in a folded callout")
        << QByteArray(
               "## Câu 1\nThủ đô của Việt Nam?\n- A. Hà Nội\n- B. Huế\n- C. Đà Nẵng\n- D. "
               "Vinh\n\n> [!success]- Đáp án\n> A\n")
        << capital << 0 << "đã đọc 1 câu hỏi từ ghi chú Markdown";
    QTest::newRow("the keys of the parts left out")
        << QByteArray(
               "PHẦN I. TRẮC NGHIỆM\nCâu 1. Thủ đô của Việt Nam?\nA. Hà Nội\nB. Huế\nC. Đà "
               "Nẵng\nD. Vinh\nCâu 2. Sông dài nhất Việt Nam?\nA. Sông Hồng\nB. Sông Đà\nC. "
               "Sông Mê Kông\nD. Sông Cả\nPHẦN II. TỰ LUẬN\nCâu 1 (2,0 điểm). Giải phương "
               "trình x + 2 = 5.\nĐÁP ÁN\nPHẦN I\n1-A 2-C\nPHẦN II\nCâu 1: x = 3\n")
        << two << 0 << "đã bỏ đáp án của phần đã bỏ ở dòng 17 đến dòng 18 (\"PHẦN II\")";
    // Section headings lettered like answers, an essay part with a) and b) items.
    QTest::newRow("sections lettered A and B, an essay part")
        << QByteArray("A. TRẮC NGHIỆM (3 điểm)\nCâu 1: Thủ đô của Việt Nam?\n" + answersAndKeys +
                      "Câu 2: Sông dài nhất Việt Nam?\n" + second +
                      "B. TỰ LUẬN (7 điểm)\nCâu 1 (2,0 điểm). Trình bày vai trò của sông.\na) "
                      "Với nông nghiệp.\nb) Với giao thông.\nCâu 2 (5,0 điểm). Viết đoạn văn "
                      "về quê hương.\n")
        << two << 0
        << "đã bỏ phần B (tự luận, 2 câu, dòng 14 đến dòng 18): trò chơi chỉ chơi câu bốn đáp án";
    // The counterpart of the row before last kind of heading: "B. Tự luận" has the letter and the
    // words of an essay section, but here it follows answer A of an open question, so it must not
    // end the questions.
    QTest::newRow("\"Tự luận\" as an answer stays an answer")
        << QByteArray(
               "Câu 1: Hình thức thi nào chấm bằng máy?\nA. Trắc nghiệm\nB. Tự luận\nC. Vấn "
               "đáp\nD. Thực hành\nĐáp án: A\nCâu 2: Sông dài nhất Việt Nam?\n" +
               second)
        << cleanBank({"Hình thức thi nào chấm bằng máy?|Trắc nghiệm|Tự luận|Vấn đáp|Thực hành|a",
                      "Sông dài nhất Việt Nam?|Sông Hồng|Sông Đà|Sông Mê Kông|Sông Cả|c"})
        << 0 << QString();
    // An explanation after the last question of Phần I ends at the next part's heading.
    QTest::newRow("an explanation before an essay part")
        << QByteArray("I. TRẮC NGHIỆM\nCâu 1: Thủ đô của Việt Nam?\n" + answersAndKeys +
                      "Câu 2: Sông dài nhất Việt Nam?\n" + second +
                      "Lời giải\nChọn C.\nII. TỰ LUẬN\nCâu 1. Vẽ bản đồ.\n")
        << two << 0 << "đã bỏ phần II (tự luận, 1 câu, dòng 16 đến dòng 17)";
    // Instructions under a heading between two parts are said, not refused.
    QTest::newRow("instructions under a part's heading")
        << QByteArray("Câu 1: Thủ đô của Việt Nam?\n" + answersAndKeys +
                      "PHẦN 2. TRẮC NGHIỆM\nThí sinh chọn một phương án.\nCâu 2: Sông dài nhất "
                      "Việt Nam?\n" +
                      second)
        << two << 0
        << "đã bỏ dòng 8 (\"Thí sinh chọn một phương án.\"…): lời dặn dưới tiêu đề phần";
    // Leaving out the essay part leaves nothing to play. That is a refusal, not a complete bank
    // with zero questions.
    QTest::newRow("an exam with only an essay part")
        << QByteArray("PHẦN II. TỰ LUẬN\nCâu 1. Vẽ bản đồ.\n") << none << 1 << "không có câu hỏi";
    // Markdown as notes share quizzes: front matter, headings, a bold question left open, a
    // bold answer, a checklist, a callout with the key and an explanation, a picture's
    // placeholder, an ordered list with indented answers.
    {
        // OFFICE_FIXTURES has to be a string literal, because it is joined to the file name by
        // literal concatenation.
        QFile quiz(QStringLiteral(OFFICE_FIXTURES "/quiz.md"));
        // QVERIFY returns from the function it stands in, so if the file cannot be opened the rows
        // below are not added.
        QVERIFY(quiz.open(QIODevice::ReadOnly));
        QTest::newRow("Markdown quiz")
            << quiz.readAll()
            << cleanBank({"Thủ đô của Việt Nam là thành phố nào?|Hà Nội|Huế|Đà Nẵng|Vinh|a",
                          "Sông dài nhất chảy qua Việt Nam?|Sông Hồng|Sông Đà|Sông Mê Kông|Sông "
                          "Cả|c",
                          "Đỉnh núi cao nhất Việt Nam?|Bà Đen|Fansipan|Bạch Mã|Langbiang|b",
                          "Biển Đông thuộc đại dương nào?|Ấn Độ Dương|Thái Bình Dương|Đại Tây "
                          "Dương|Bắc Băng Dương|b"})
            << 0 << "đã lấy đáp án đúng của 1 câu từ dấu [x] và 1 câu từ chữ in đậm";
    }
    // The four letters are bold alike, so their look says nothing about the key. The key comes
    // from the last line, which must be recognised with the bold signs still around it.
    QTest::newRow("Markdown, letters all bold, the key written in bold")
        << QByteArray(
               "### Câu 1\nThủ đô của Việt Nam?\n\n**A.** Hà Nội\n**B.** Huế\n**C.** Đà "
               "Nẵng\n**D.** Vinh\n\n**Đáp án: A**\n")
        << capital << 0 << "đã đọc 1 câu hỏi từ ghi chú Markdown";
    QTest::newRow("Markdown, an answer key as a table")
        << QByteArray(
               "## Câu 1: Thủ đô của Việt Nam?\n- A. Hà Nội\n- B. Huế\n- C. Đà Nẵng\n- D. "
               "Vinh\n\n## Đáp án\n| Câu | 1 |\n|---|---|\n| Đáp án | A |\n")
        << capital << 0 << "đã lấy đáp án đúng từ bảng đáp án ở dòng 10";
    QTest::newRow("Markdown, two answers checked")
        << QByteArray(
               "**Câu 1: Thủ đô của Việt Nam?**\n- [x] Hà Nội\n- [ ] Huế\n- [x] Đà "
               "Nẵng\n- [ ] Vinh\n")
        << none << 4 << "có hai đáp án được đánh dấu";
    // A Latin name in italics may be the answer's style: the key is never taken from it alone.
    QTest::newRow("Markdown, one answer in italics")
        << QByteArray(
               "**Câu 1: Loài cây nào là lúa?**\n- A. *Oryza sativa*\n- B. Ngô\n- C. "
               "Khoai\n- D. Sắn\n")
        << none << 2 << "chỉ có đáp án A in nghiêng";
    // In the file the last pair is written \*x\*, the Markdown escape, so the backslashes go and
    // the stars stay. The underscores inside the name and the stars between spaces are no emphasis
    // and must come through unchanged.
    QTest::newRow("Markdown, snake_case and stars kept as written")
        << QByteArray(
               "# Câu 1: Biến my_var_name bằng 2 * 3 * 4 hay \\*x\\*?\n- A. 24\n- B. 9\n- C. "
               "0\n- D. 1\n\nĐáp án: A\n")
        << cleanBank({"Biến my_var_name bằng 2 * 3 * 4 hay *x*?|24|9|0|1|a"}) << 0 << QString();
    // A passage for several questions would reach only the first: refused, never given to one.
    const QByteArray river =
        "Câu 2: Sông bắt nguồn từ đâu?\nA. Trung Quốc\nB. Lào\nC. Campuchia\nD. Thái "
        "Lan\nĐáp án: A\nCâu 3: Sông chảy ra đâu?\nA. Biển Đông\nB. Biển Hồ\nC. Hồ "
        "Tây\nD. Hồ Gươm\nĐáp án: A\n";
    QTest::newRow("a passage numbered for two questions")
        << "Câu 1: Thủ đô của Việt Nam?\n" + answersAndKeys +
               "Câu 2 - 3: Cho đoạn văn: Sông Hồng bắt nguồn từ Trung Quốc.\n" + river
        << none << 7 << "là đoạn dẫn chung cho câu 2 và câu 3";
    QTest::newRow("a passage announced in words")
        << "Câu 1: Thủ đô của Việt Nam?\n" + answersAndKeys +
               "Đọc đoạn văn sau và trả lời các câu hỏi từ 2 đến 3:\nSông Hồng bắt nguồn từ "
               "Trung Quốc.\n" +
               river
        << none << 7 << "là đoạn dẫn chung cho câu 2 và câu 3";
    QTest::newRow("a passage in the header")
        << "ĐỀ ÔN TẬP\nDùng thông tin sau cho câu 2 và câu 3: Sông Hồng bắt nguồn từ Trung "
           "Quốc.\n" +
               river
        << none << 2 << "là đoạn dẫn chung cho câu 2 và câu 3";
    // A part numbered from 1 again: the refusal gives the teacher's number beside the count.
    QTest::newRow("the teacher's own number in a refusal")
        << QByteArray(
               "PHẦN I\nCâu 1: Thủ đô?\nA. Hà Nội\nB. Huế\nC. Vinh\nD. Sa Pa\nĐáp án: "
               "A\nPHẦN II. TRẮC NGHIỆM\nCâu 1 (0,5 điểm): Sông dài nhất?\nA. Hồng\nB. "
               "Đà\nC. Mã\n")
        << none << 9 << "câu 2 (ghi là \"Câu 1\", dòng 9) chỉ có 3 đáp án";
    // A question numbered again from 1 after an explanation is no explanation: refused, never
    // dropped with it.
    QTest::newRow("a question inside an explanation")
        << QByteArray("Câu 1: Thủ đô của Việt Nam?\n" + answersAndKeys +
                      "Lời giải\nChọn A vì Hà Nội là thủ đô.\nCâu 1: Sông dài nhất Việt Nam?\n" +
                      second)
        << none << 9 << "trông như một câu hỏi có đủ bốn đáp án A, B, C, D nhưng nằm trong phần";
    // Question 1 separates its answers with single spaces and question 2 with tabs. Both lines run
    // from A to D, which lets a single space count as a separator.
    QTest::newRow("answers on the question's own line")
        << QByteArray(
               "Câu 1: Thủ đô của Việt Nam? A. Hà Nội B. Huế C. Đà Nẵng D. Vinh\n"
               "Đáp án: A\nCâu 2: Sông dài nhất Việt Nam?\tA. Sông Hồng\tB. Sông Đà\t"
               "C. Sông Mê Kông\tD. Sông Cả\nĐáp án: C\n")
        << two << 0 << QString();
    // "vuông tại A. Biết …" could be where answer A starts as well as "A. 5 cm": both readings.
    QTest::newRow("an \"A.\" inside the question on the answers' line")
        << QByteArray(
               "Câu 1. Cho tam giác ABC vuông tại A. Biết AB = 3 cm, AC = 4 cm. Độ dài BC "
               "là A. 5 cm B. 6 cm C. 7 cm D. 8 cm\nĐáp án: A\n")
        << none << 1 << "có thể đọc hai cách ở dòng 1";
    // The fifth answer must be noticed on the shared line. If the split stopped at D, "E. Huế"
    // would end up inside answer D and the question would look valid.
    QTest::newRow("five answers on the question's own line")
        << QByteArray(
               "Câu 1: Thủ đô của Việt Nam? A. Hà Nội B. Huế C. Đà Nẵng D. Vinh E. Huế\n"
               "Đáp án: A\n")
        << none << 1 << "có 5 đáp án (A đến E)";
    // The three header lines are dropped and a question running over two lines is joined with one
    // space, whatever the indent: "Sông dài nhất" and "   Việt Nam?" give "Sông dài nhất Việt
    // Nam?".
    QTest::newRow("question over two lines, blank lines, header")
        << QByteArray(
               "TRƯỜNG THPT NGUYỄN DU\nHọ và tên: ............ Lớp: ....\nThời gian: 15 "
               "phút\n\nCâu 1: Thủ đô của\nViệt Nam?\n\n") +
               answersAndKeys + "\nCâu 2: Sông dài nhất\n   Việt Nam?\n" + second
        << two << 0 << QString();
    // After question 1 the next number would be 2, so "1945." starts nothing and the line is
    // joined to the question.
    QTest::newRow("a number of its own in the question text")
        << QByteArray(
               "Câu 1: Sự kiện nào sau đây?\n1945. Năm nào?\nA. a\nB. b\nC. c\nD. d\nĐáp "
               "án: B\n")
        << cleanBank({"Sự kiện nào sau đây? 1945. Năm nào?|a|b|c|d|b"}) << 0 << QString();
    // The same rule with a small number: after 1 comes 2, so "3. Tháng nào?" is still text of
    // question 1. Starting a question there would leave question 1 without answers.
    QTest::newRow("a bare number only when it is the next one")
        << QByteArray("1. Năm nào?\n3. Tháng nào?\nA. a\nB. b\nC. c\nD. d\nĐáp án: B\n")
        << cleanBank({"Năm nào? 3. Tháng nào?|a|b|c|d|b"}) << 0 << QString();
    QTest::newRow("all four answers on one line, two questions, keys after")
        << QByteArray(
               "Câu 1: Thủ đô của Việt Nam?\nA. Hà Nội B. Huế C. Đà Nẵng D. Vinh\nĐáp án: "
               "A\nCâu 2: Sông dài nhất Việt Nam?\nA. Sông Hồng B. Sông Đà C. Sông Mê Kông "
               "D. Sông Cả\nĐáp án: C\n")
        << two << 0 << QString();
    // With two answers on a line the gap has to be a tab or several spaces. The row tries one tab,
    // two tabs, four spaces and two spaces.
    QTest::newRow("two answers a line, tabs and spaces")
        << QByteArray(
               "Câu 1: Thủ đô của Việt Nam?\nA. Hà Nội\tB. Huế\nC. Đà Nẵng\t\tD. Vinh\nĐáp "
               "án: A\nCâu 2: Sông dài nhất Việt Nam?\nA. Sông Hồng    B. Sông Đà\nC. Sông "
               "Mê Kông  D. Sông Cả\nĐáp án: C\n")
        << two << 0 << QString();
    // "A." appears again after a single space inside answer A. The text must stay whole, as
    // splitting there would give a second answer A.
    QTest::newRow("a letter inside an answer is no split")
        << QByteArray(
               "Câu 1: Vì sao?\nA. Thiếu vitamin A. Bạn nên ăn cà rốt\nB. b\nC. c\nD. "
               "d\nĐáp án: A\n")
        << cleanBank({"Vì sao?|Thiếu vitamin A. Bạn nên ăn cà rốt|b|c|d|a"}) << 0 << QString();
    // The line starts at C, so its single spaces separate nothing and "D. sai" stays part of
    // answer C. The real answer D is on the next line.
    QTest::newRow("a single space splits only a line from A to D")
        << QByteArray("Câu 1: Q?\nA. a\nB. b\nC. Cả A và D. sai\nD. d\nĐáp án: C\n")
        << cleanBank({"Q?|a|b|Cả A và D. sai|d|c"}) << 0 << QString();
    // Question 2 comes after "II. TỰ LUẬN" and a bare "Phần 2", yet it has four answers and a key,
    // so the row expects it to be kept. The letters use ")" in one question and "/" in the other,
    // with "Đáp án đúng:" and "ĐA:" as key labels.
    QTest::newRow("sections, Bài, small letters")
        << QByteArray(
               "PHẦN I. TRẮC NGHIỆM (3 điểm)\nBài 1. Thủ đô của Việt Nam?\na) Hà Nội\nb) "
               "Huế\nc) Đà Nẵng\nd) Vinh\nĐáp án đúng: a\nII. TỰ LUẬN\nPhần 2\nBài 2. Sông "
               "dài nhất Việt Nam?\na/ Sông Hồng\nb/ Sông Đà\nc/ Sông Mê Kông\nd/ Sông "
               "Cả\nĐA: C\n")
        << two << 0 << QString();
    // There is no written key, so each key comes from the star alone, once before the letter and
    // once after it. The star must then be gone from the answer's text.
    QTest::newRow("stars before the letter and the text")
        << QByteArray(
               "Câu 1: Thủ đô của Việt Nam?\n*A. Hà Nội\nB. Huế\nC. Đà Nẵng\nD. Vinh\nCâu "
               "2: Sông dài nhất Việt Nam?\nA. Sông Hồng\nB. Sông Đà\nC. *Sông Mê Kông\nD. "
               "Sông Cả\n")
        << two << 0 << QString();
    const QByteArray unkeyed =
        "Câu 1: Thủ đô của Việt Nam?\nA. Hà Nội\nB. Huế\nC. Đà Nẵng\nD. Vinh\nCâu 2: Sông dài "
        "nhất Việt Nam?\nA. Sông Hồng\nB. Sông Đà\nC. Sông Mê Kông\nD. Sông Cả\n";
    // Different ways to write the same two keys, so they share one expected bank. The last begins
    // like a question's own key line, but the numbers before the letters make it a table.
    for (const char* table :
         {"1-A 2-C", "1.A, 2.C", "1A 2C", "1a 2c", "1-A\n2-C", "ĐÁP ÁN\nCâu\t1\t2\nĐáp án\tA\tC",
          "ĐÁP ÁN: 1-A, 2-C", "Phần I: 1-A 2-C", "Đáp án: 1A 2C"}) {
        QTest::addRow("answer table \"%s\"", table) << unkeyed + "\n" + table + "\n"
                                                    << two << 0 << QString();
    }
    // After "HƯỚNG DẪN GIẢI" come lines that look like a question and its answer A. They must be
    // skipped as explanation, since a question after the answer table is otherwise refused.
    QTest::newRow("end, footer and explanation skipped")
        << unkeyed +
               "----- HẾT -----\nCán bộ coi thi không giải thích gì thêm.\nĐÁP ÁN\n1A "
               "2C\nHƯỚNG DẪN GIẢI\nCâu 1: Hà Nội là thủ đô.\nA. sai\n"
        << two << 0 << QString();
    QTest::newRow("Answer: in English")
        << QByteArray(
               "Question 1. Thủ đô của Việt Nam?\nA. Hà Nội\nB. Huế\nC. Đà Nẵng\nD. "
               "Vinh\nAnswer: A\n")
        << cleanBank({"Thủ đô của Việt Nam?|Hà Nội|Huế|Đà Nẵng|Vinh|a"}) << 0 << QString();

    // In GIFT "=" marks the right answer and "~" a wrong one, and the key letter follows from the
    // position: "=Sông Mê Kông" is third, so the key is c. The title, the comment line and the
    // "#sai" feedback must not reach the text.
    QTest::newRow("GIFT")
        << QByteArray(
               "// Địa lí\n::Thủ đô:: Thủ đô của Việt Nam? { =Hà Nội ~Huế ~Đà Nẵng ~Vinh "
               "}\n\n::Sông::Sông dài nhất\nViệt Nam? {\n~Sông Hồng\n~Sông Đà #sai\n=Sông Mê "
               "Kông\n~Sông Cả\n}\n")
        << two << 0 << "đã đọc 2 câu hỏi từ tệp định dạng GIFT";
    // Each kind of dropped text has its own count, and they are expected together in one message.
    QTest::newRow("GIFT's titles, feedback, comments and category said")
        << QByteArray(
               "$CATEGORY: dia-li\n// Địa lí\n::Thủ đô:: Thủ đô của Việt Nam? { =Hà Nội #Đúng "
               "~Huế ~Đà Nẵng ~Vinh }\n")
        << capital << 0
        << "đã bỏ tên của 1 câu hỏi (\"::tên::\"), 1 lời phản hồi (\"#…\"), 1 dòng chú thích "
           "(\"//\") và 1 dòng \"$CATEGORY\"";
    // The braces hold both "=" and "~", the very signs of GIFT answers. The numbered question and
    // lettered answers must win, with the braces left in the text.
    QTest::newRow("braces and signs in a worksheet are no GIFT")
        << QByteArray("Câu 1: Tập {x: x = 1 ~ 2} là gì?\nA. a\nB. b\nC. c\nD. d\nĐáp án: A\n")
        << cleanBank({"Tập {x: x = 1 ~ 2} là gì?|a|b|c|d|a"}) << 0 << QString();
    QTest::newRow("a true/false sign in a worksheet is no GIFT")
        << QByteArray("Câu 1: Đúng hay sai {T}\nA. a\nB. b\nC. c\nD. d\nĐáp án: A\n")
        << cleanBank({"Đúng hay sai {T}|a|b|c|d|a"}) << 0 << QString();
    // Wrong answers stand beside two right ones, so this is a multiple choice question with an
    // unclear key and is refused. Braces with nothing but "=" answers are another kind, a short
    // answer, and are left out in a later row.
    QTest::newRow("GIFT with two right answers")
        << QByteArray("::a:: Q? { =1 ~2 =3 ~4 }\n") << none << 1 << "có 2 đáp án đúng viết với";
    QTest::newRow("GIFT with five answers")
        << QByteArray("::a:: Q? { =1 ~2 ~3 ~4 }\n\nR?\n{ =1 ~2 ~3 ~4 ~5 }\n") << none << 3
        << "câu 2 (dòng 3) có 5 đáp án";
    // GIFT's escapes undone; a backslash before any other letter is the text's own.
    QTest::newRow("GIFT escapes, recognised and undone")
        << QByteArray(
               "::Kí hiệu:: Tập \\{1; 2\\} có \\= hay \\~ không? { =có\\: cả hai ~C\\# ~ổ D:\\temp "
               "~a \\\\ b }\n")
        << cleanBank({"Tập {1; 2} có = hay ~ không?|có: cả hai|C#|ổ D:\\temp|a \\ b|a"}) << 0
        << "đã đọc 1 câu hỏi từ tệp định dạng GIFT";
    // The file holds a backslash and the letter n, not a real line break. Since a bank field must
    // stay on one line, the pair becomes a space and the change is reported with its line.
    QTest::newRow("GIFT line break written \\n")
        << QByteArray("::a:: Đọc câu thơ:\\nTrăm năm trong cõi người ta? { =Nguyễn Du ~b ~c ~d }\n")
        << cleanBank({"Đọc câu thơ: Trăm năm trong cõi người ta?|Nguyễn Du|b|c|d|a"}) << 0
        << "đã thay \"\\n\" (xuống dòng) bằng dấu cách ở dòng 1";
    // A weight of 100% makes a "~" answer the right one; 0%, -50% and no weight all read as wrong.
    // The first answer is thus the key, and the weights must not stay in the text.
    QTest::newRow("GIFT weights, recognised")
        << QByteArray(
               "::a:: Thủ đô của Việt Nam? {\n~%100%Hà Nội\n~%0%Huế #sai\n~%-50%Đà "
               "Nẵng\n~Vinh\n}\n")
        << capital << 0 << "đã đọc 1 câu hỏi từ tệp định dạng GIFT";
    QTest::newRow("GIFT partial weight")
        << QByteArray(
               "::a:: Thủ đô của Việt Nam? {\n~%100%Hà Nội\n~%50%Thăng Long\n~Huế\n~Vinh\n}\n")
        << none << 3
        << "đáp án \"Thăng Long\" được 50% số điểm: đọc là đáp án đúng thì câu có 2 đáp án "
           "đúng, đọc là đáp án sai thì mất phần điểm này";
    // The kinds differ by what the braces hold: T or FALSE is true/false, "->" pairs are matching,
    // "=" answers alone are short answer, a leading "#" is a number, empty braces are an essay,
    // and a paragraph without braces is a description. One four-answer question is left, which is
    // enough for a complete bank.
    QTest::newRow("GIFT kinds the game cannot play left out")
        << QByteArray(
               "// Đề Moodle\nPhần I: Địa lí\n\n::a:: Thủ đô của Việt Nam? { =Hà Nội ~Huế ~Đà Nẵng "
               "~Vinh }\n\n::b:: Huế là cố đô? {T}\n\n::c:: Hà Nội có biển? {FALSE#sai}\n\n"
               "::d:: Ghép tỉnh với thủ phủ {\n=Nghệ An -> Vinh\n=Thừa Thiên Huế -> Huế\n}\n\n"
               "::e:: Thủ đô của Việt Nam là? {=Hà Nội =Ha Noi}\n\n::f:: Năm nào? {#1010}\n\n"
               "::g:: Tả Hà Nội. {}\n")
        << capital << 0
        << "đã bỏ 1 đoạn mô tả (dòng 2), 2 câu đúng/sai (dòng 6, dòng 8), 1 câu ghép đôi "
           "(dòng 10), 1 câu trả lời ngắn (dòng 15), 1 câu điền số (dòng 17) và 1 câu tự luận "
           "(dòng 19): trò chơi chỉ chơi câu bốn đáp án";
    // The same kinds as in the row that leaves them out, but here no question remains. The result
    // turns into a refusal that still lists what was left out and where.
    QTest::newRow("GIFT without a four-answer question")
        << QByteArray("::a:: Hà Nội là thủ đô? {T}\n\n::b:: Huế là thủ đô? {FALSE}\n") << none << 1
        << "tệp GIFT không có câu hỏi bốn đáp án nào: đã bỏ 2 câu đúng/sai (dòng 1, dòng 3)";
    QTest::newRow("GIFT format markers")
        << QByteArray("::a::[html]Thủ đô của Việt Nam? { =Hà Nội ~Huế ~Đà Nẵng ~Vinh }\n")
        << capital << 0 << "đã đọc 1 câu hỏi từ tệp định dạng GIFT";
    QTest::newRow("GIFT html with tags")
        << QByteArray(
               "::a::[html]Thủ đô của Việt Nam? { =Hà Nội ~Huế ~Đà Nẵng ~Vinh }\n\n"
               "::b::[html]<p>Sông dài nhất?</p> { =Mê Kông ~Hồng ~Đà ~Cả }\n")
        << none << 3 << "câu 2 (dòng 3) viết bằng HTML (\"<p>\")";

    // Refusals, at the line to fix.
    QTest::newRow("five answers")
        << QByteArray(
               "Câu 1: Q?\nA. a\nB. b\nC. c\nD. d\nĐáp án: A\nCâu 2: Hỏi?\nA. a\nB. b\nC. "
               "c\nD. d\nE. e\nĐáp án: B\n")
        << none << 7 << "câu 2 (dòng 7) có 5 đáp án (A đến E)";
    QTest::newRow("three answers") << QByteArray("Câu 1: Q?\nA. a\nB. b\nC. c\nĐáp án: A\n") << none
                                   << 1 << "câu 1 (dòng 1) chỉ có 3 đáp án";
    QTest::newRow("two answers on one line") << QByteArray("Câu 1: Q?\nA. a\tB. b\nĐáp án: A\n")
                                             << none << 1 << "câu 1 (dòng 1) chỉ có 2 đáp án";
    QTest::newRow("an answer missing in the middle")
        << QByteArray("Câu 1: Q?\nA. a\nC. c\nD. d\nĐáp án: A\n") << none << 3
        << "có đáp án C ở dòng 3 ngay sau đáp án A, thiếu đáp án B";
    QTest::newRow("a line after the answers")
        << QByteArray("Câu 1: Q?\nA. a\nB. b\nC. c\nD. d\nvà còn nữa\nĐáp án: A\n") << none << 6
        << "có thể là phần tiếp của đáp án D";
    QTest::newRow("no key anywhere") << QByteArray("Câu 1: Q?\nA. a\nB. b\nC. c\nD. d\n") << none
                                     << 1 << "câu 1 (dòng 1) không có đáp án đúng";
    QTest::newRow("two stars") << QByteArray("Câu 1: Q?\n*A. a\n*B. b\nC. c\nD. d\n") << none << 3
                               << "có hai đáp án đánh dấu *";
    QTest::newRow("star against the key line")
        << QByteArray("Câu 1: Q?\n*A. a\nB. b\nC. c\nD. d\nĐáp án: B\n") << none << 6
        << "có đáp án A đánh dấu * ở dòng 2 nhưng dòng 6 ghi đáp án đúng là B";
    QTest::newRow("table misses a question")
        << unkeyed + "1-A\n"
        << none << 11 << "bảng đáp án ở dòng 11 không có câu 2";
    // Both entries for question 2 say C, and the table is refused all the same: the repetition may
    // be a slip in the number.
    QTest::newRow("table names a question twice") << unkeyed + "1-A 2-C 2-C\n"
                                                  << none << 11 << "bảng đáp án ghi câu 2 hai lần";
    QTest::newRow("table against a written key")
        << QByteArray("Câu 1: Q?\nA. a\nB. b\nC. c\nD. d\nĐáp án: A\n1-B\n") << none << 7
        << "bảng đáp án ở dòng 7 ghi câu 1 là B nhưng ở câu hỏi (dòng 1) đáp án đúng là A";
    QTest::newRow("first question without its number, under a header")
        << QByteArray(
               "ĐỀ KIỂM TRA\nThủ đô của Việt Nam?\nA. Hà Nội\nB. Huế\nC. Đà Nẵng\nD. "
               "Vinh\nĐáp án: A\n")
        << none << 3 << "không rõ câu hỏi đầu tiên bắt đầu từ dòng nào";
    QTest::newRow("a number twice") << QByteArray(
                                           "Câu 1: Câu 2: Q?\nA. a\nB. b\nC. c\nD. d\nĐáp "
                                           "án: A\n")
                                    << none << 1 << "câu 1 còn số thứ tự \"Câu 2:\"";
    QTest::newRow("a letter twice")
        << QByteArray("Câu 1: Q?\nA. A. Hà Nội\nB. b\nC. c\nD. d\nĐáp án: A\n") << none << 2
        << "đáp án A còn chữ cái";
    QTest::newRow("a question after the answer table") << unkeyed + "1-A 2-C\nCâu 3: Q?\n"
                                                       << none << 12 << "nằm sau bảng đáp án";
    // In the game's format a leading "1945." is no question number and must stay, in contrast to
    // the "Câu 1:" of the next row.
    QTest::newRow("game format, a question starting with a year")
        << QByteArray("1\n1945. Năm nào?\nA\nB\nC\nD\na\n")
        << cleanBank({"1945. Năm nào?|A|B|C|D|a"}) << 0 << QString();
    QTest::newRow("game format, a number twice")
        << QByteArray("1\nCâu 1: Câu 2: Q?\nA\nB\nC\nD\na\n") << none << 2
        << "câu 1 còn số thứ tự \"Câu 2:\"";
    QTest::newRow("game format, a letter twice")
        << QByteArray("1\nQ?\nA. A. a\nB. b\nC. c\nD. d\na\n") << none << 3
        << "đáp án A còn chữ cái \"A. a\"";
    QTest::newRow("game format, a question over two lines")
        << QByteArray("1\nThủ đô của\nViệt Nam?\nHà Nội\nHuế\nĐà Nẵng\nVinh\na\n") << none << 2
        << "có thể câu hỏi viết trên 2 dòng (dòng 2 đến dòng 3), cũng có thể một đáp án";
}

void ImporterTest::layouts() {
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, bank);
    QFETCH(int, line);
    QFETCH(QString, message);

    // The view carries an explicit length, so the zero bytes of the UTF-16 row are read like
    // others. It points into file, which stays alive through the call.
    const ImportResult result = BankImporter::import(
        std::string_view(file.constData(), static_cast<std::size_t>(file.size())));
    const Diagnostic* error = firstError(result);
    if (bank.isEmpty()) {
        QVERIFY2(!result.complete, qPrintable(describe(result)));
        // Must come before the message is read: a failed QVERIFY2 returns from the test, so the
        // pointer is not null below.
        QVERIFY2(error != nullptr, qPrintable(describe(result)));
        QVERIFY2(QString::fromStdString(error->message).contains(message),
                 qPrintable(describe(result)));
        // Exact, and for the first error alone: later errors may follow from the first and are not
        // compared.
        QCOMPARE(error->line, static_cast<std::uint64_t>(line));
        return;
    }
    // Warnings are allowed here; just an error or an incomplete result fails the row.
    QVERIFY2(result.complete && error == nullptr, qPrintable(describe(result)));
    if (!message.isEmpty()) {
        const QStringList changes = changesAndOmissions(result);
        // Exactly one entry may hold the text, so a change reported twice fails just like one not
        // reported at all.
        QVERIFY2(changes.filter(message).size() == 1, qPrintable(changes.join('\n')));
    }
    const std::string written = BankWriter::bodecauhoi(result.questions);
    QCOMPARE(QByteArray::fromStdString(written), bank);
    // One pass is final: the clean bank reads back as itself, with nothing to say.
    const ImportResult again = BankImporter::import(written);
    // Stricter than for the first import: even a warning or a harmless change fails, since it
    // would mean that the writer's output still needed cleaning.
    QVERIFY2(again.complete && again.findings.empty() && again.changes.empty(),
             qPrintable(describe(again)));
    QCOMPARE(QByteArray::fromStdString(BankWriter::bodecauhoi(again.questions)), bank);
}

void ImporterTest::officeFiles_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bank");  // empty when it must be refused
    // For a refusal, 0 accepts an error at any line. For Word files the number counts paragraphs
    // ("đoạn 7"), and for spreadsheets rows, as "ô B2" at 2 shows.
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("message");
    const QByteArray none;
    // Shared by two documents with the same questions, one with the keys marked by their look and
    // one with the written key as well, so both must give the same bank.
    const QByteArray threeMarked =
        cleanBank({"Thủ đô của Việt Nam là thành phố nào?|Hà Nội|Huế|Đà Nẵng|Cần Thơ|a",
                   "2 + 3 bằng bao nhiêu?|4|5|6|7|b",
                   "Sông nào dài nhất Việt Nam?|Sông Hồng|Sông Đà|Sông Mê Kông|Sông Mã|c"});
    QTest::newRow("Word exam, keys written") << "exam.docx"
                                             << cleanBank({
                                                    "Thủ đô của Việt Nam là thành phố nào?|Hà "
                                                    "Nội|Huế|Đà Nẵng|Cần Thơ|a",
                                                    "2 + 3 bằng bao nhiêu?|4|5|6|7|b",
                                                    "Sông nào dài nhất Việt Nam?|Sông Hồng|Sông "
                                                    "Đà|Sông Mê Kông|Sông Mã|c",
                                                    "Năm 1945 có sự kiện gì?|Cách mạng tháng "
                                                    "Tám|Chiến thắng Điện Biên Phủ|Thống nhất đất "
                                                    "nước|Đổi mới|a",
                                                    "Một tuần có mấy ngày?|5|6|8|7|d",
                                                })
                                             << 0 << "";
    QTest::newRow("keys marked bold, underlined, by the letter")
        << "marked.docx" << threeMarked << 0 << "";
    QTest::newRow("a red key agreeing with the written one")
        << "marked-agrees.docx" << threeMarked << 0 << "";
    // A marked answer and a written key that differ are refused, like a star against a key line.
    // The error is expected at paragraph 7, where the written key stands.
    QTest::newRow("a marked key against the written one")
        << "marked-disagrees.docx" << none << 7 << "đoạn 7 ghi đáp án đúng là B";
    QTest::newRow("two answers marked")
        << "marked-two.docx" << none << 4 << "hai đáp án được đánh dấu (dấu *, in đậm";
    // Phần II's statements a) to d) are no answers: the part is left out, and said.
    QTest::newRow("the 2025 exam in Word")
        << "exam2025.docx"
        << cleanBank({"Thủ đô của Việt Nam là thành phố nào?|Hà Nội|Huế|Đà Nẵng|Cần Thơ|a",
                      "Sông nào dài nhất chảy qua Việt Nam?|Sông Hồng|Sông Đà|Sông Mê Kông|Sông "
                      "Mã|c"})
        << 0
        << "đã bỏ phần II (đúng/sai, 2 câu, đoạn 9 đến đoạn 19) và phần III (trả lời ngắn, 2 "
           "câu, đoạn 20 đến đoạn 22)";
    QTest::newRow("a picture among the questions") << "picture.docx" << none << 0 << "hình ảnh";
    // A tick after an answer, a ticked box among empty ones, a tick in an answer's column, a
    // tick agreeing with the written key, a tick typed in the Wingdings font; an arrow of the
    // Symbol font in a question; signs that are the answers themselves.
    QTest::newRow("ticks and symbols")
        << "symbols.docx"
        << cleanBank({"Thủ đô của Việt Nam là thành phố nào?|Hà Nội|Huế|Đà Nẵng|Cần Thơ|a",
                      "2 + 3 bằng bao nhiêu?|4|5|6|7|b",
                      "Sông nào dài nhất Việt Nam?|Sông Hồng|Sông Đà|Sông Mê Kông|Sông Mã|c",
                      "Trong phản ứng Fe + CuSO4 → FeSO4 + Cu, chất nào nhường "
                      "electron?|Fe|CuSO4|FeSO4|Cu|a",
                      "Một tuần có mấy ngày?|5|6|8|7|d", "Ký hiệu nào là dấu tích?|✓|✗|□|→|a"})
        << 0 << "";
    // The rows on marks-unsure.docx each look for a different error in the same document. This
    // works because officeFiles() searches all the errors and does not stop at the first.
    QTest::newRow("a tick between two answers")
        << "marks-unsure.docx" << none << 2
        << "không rõ dấu chỉ đáp án A (dấu đứng sau A) hay đáp án B (dấu đứng trước B)";
    QTest::newRow("a cross beside an answer")
        << "marks-unsure.docx" << none << 6 << "chỉ đáp án đúng hay đáp án sai";
    QTest::newRow("a tick on a line of its own")
        << "marks-unsure.docx" << none << 11 << "ở đoạn trên hay đoạn dưới";
    QTest::newRow("a tick and a star by hand") << "marks-unsure.docx" << none << 24
                                               << "hai đáp án được đánh dấu (dấu *, in đậm, in "
                                                  "nghiêng, gạch chân, tô màu hay dấu ✓) (A và D)";
    QTest::newRow("a symbol with no Unicode form")
        << "marks-unsure.docx" << none << 16
        << "ký hiệu của phông chữ ký hiệu (\"Wingdings F04A\")";
    QTest::newRow("text boxes in line, read once")
        << "textbox.docx"
        << cleanBank({"Thủ đô của Việt Nam là thành phố nào?|Hà Nội|Huế|Đà Nẵng|Cần Thơ|a",
                      "2 + 3 bằng bao nhiêu?|4|5|6|7|b"})
        << 0 << "";
    // The file gives two errors and each has its own row: the box with a whole question at 1 and
    // the one with a hint at 2. A floating box has no sure place in the order of the text, so it
    // is not merged in.
    QTest::newRow("a question in a floating text box")
        << "textbox-floating.docx" << none << 1 << "hộp văn bản đặt tự do trên trang (\"Câu 1:";
    QTest::newRow("a floating text box among the questions")
        << "textbox-floating.docx" << none << 2 << "hộp văn bản đặt tự do trên trang (\"Gợi ý";
    QTest::newRow("LibreOffice text boxes in line, read once")
        << "textbox.odt"
        << cleanBank({"Thủ đô của Việt Nam là thành phố nào?|Hà Nội|Huế|Đà Nẵng|Cần Thơ|a",
                      "2 + 3 bằng bao nhiêu?|4|5|6|7|b"})
        << 0 << "";
    QTest::newRow("a question in a floating LibreOffice text box")
        << "textbox-floating.odt" << none << 1 << "hộp văn bản đặt tự do trên trang (\"Câu 1:";
    QTest::newRow("a floating LibreOffice text box among the questions")
        << "textbox-floating.odt" << none << 2 << "hộp văn bản đặt tự do trên trang (\"Gợi ý";
    QTest::newRow("a zip bomb") << "bomb.docx" << none << 1 << "quá lớn";
    // A look every answer shares is style; the one that differs marks the key, and is said.
    QTest::newRow("every letter bold, the key underlined")
        << "bold-letters.docx"
        << cleanBank({"Thủ đô của Việt Nam?|Hà Nội|Huế|Đà Nẵng|Vinh|a",
                      "2 + 3 bằng bao nhiêu?|4|5|6|7|b"})
        << 0 << "đã lấy đáp án đúng của 2 câu từ chữ gạch chân";
    // Italics set Latin names too: alone, they give no key; beside a written key, they are style.
    QTest::newRow("one answer in italics, no written key")
        << "italic-only.docx" << none << 2 << "chỉ có đáp án A in nghiêng";
    // The italic answer is A, "Oryza sativa", and the written key is b. Unlike bold or underline,
    // italics raise no conflict with the written key.
    QTest::newRow("one answer in italics beside its written key")
        << "italic-keyed.docx"
        << cleanBank({"Loài nào là cá?|Oryza sativa|Cá chép|Cây lúa mì|Cây ngô|b"}) << 0 << "";
    // A zip that does not open is a damaged office file, never a bank in some 8-bit encoding.
    QTest::newRow("a Word file cut short") << "truncated.docx" << none << 1 << "đã bị hỏng";
    // 40 boxes in boxes of 2 MB of spaces each: the bound is the document's, not each box's.
    QTest::newRow("text boxes nested 40 deep")
        << "nested-boxes.odt" << none << 1 << "quá nhiều chữ (trên 64 MiB)";
    // Exponents and indices typed with the superscript and subscript buttons keep their meaning.
    const QByteArray scripts =
        cleanBank({"Giá trị của 10⁻³ là bao nhiêu?|0,001|0,01|1000|−1000|a",
                   "Khí nào có công thức CO₂?|x²|Khí cacbonic|Khí oxi|Khí nitơ|b"});
    // Four characters change: the minus and the 3 of 10⁻³, the 2 of CO₂ and the 2 of x². Without
    // the change the first question would read "10-3", which means something else.
    QTest::newRow("Word superscript and subscript digits")
        << "scripts.docx" << scripts << 0 << "đã đổi 4 ký tự viết ở chỉ số trên hoặc dưới";
    QTest::newRow("LibreOffice raised and lowered digits")
        << "scripts.odt" << scripts << 0 << "đã đổi 4 ký tự viết ở chỉ số trên hoặc dưới";
    // Digits have raised forms in Unicode and the rows above use them, but this raised "o" is
    // refused at paragraph 2 instead of being flattened into the text.
    QTest::newRow("a raised letter has no Unicode form")
        << "degree.docx" << none << 2 << "chỉ số trên hoặc dưới (\"o\")";

    // Spreadsheets read as the teacher sees them.
    const QStringList examRows = {
        "Thủ đô của Việt Nam là thành phố nào?|Hà Nội|Huế|Đà Nẵng|Cần Thơ|a",
        "2 + 3 bằng bao nhiêu?|4|5|6|7|b",
        "Sông nào dài nhất Việt Nam?|Sông Hồng|Sông Đà|Sông Mê Kông|Sông Mã|c",
        "Năm 1945 có sự kiện gì?|Cách mạng tháng Tám|Chiến thắng Điện Biên Phủ|Thống nhất đất "
        "nước|Đổi mới|a",
        "Một tuần có mấy ngày?|5|6|8|7|d"};
    // The rows are kept as a list apart from the bank so that the LibreOffice sheet can add a
    // sixth question; the count on the first line then follows by itself.
    const QByteArray exam = cleanBank(examRows);
    QTest::newRow("a hidden first sheet left out")
        << "hidden-sheet.xlsx" << exam << 0 << "đã bỏ trang tính ẩn \"Đề cũ\"";
    // This row and the next read the same file and expect the same bank, because a row can check
    // one message and the file has two things to report.
    QTest::newRow("a hidden row left out")
        << "hidden-rows.xlsx" << exam << 0 << "đã bỏ hàng 4 bị ẩn ở trang \"Đề\"";
    QTest::newRow("a hidden column left out")
        << "hidden-rows.xlsx" << exam << 0 << "đã bỏ cột F bị ẩn ở trang \"Đề\"";
    QTest::newRow("LibreOffice: hidden sheet, row and column, a title, percentages")
        << "sheets.ods" << cleanBank(examRows + QStringList{"Một phần tư là?|25%|50%|75%|100%|a"})
        << 0 << "đã bỏ trang tính ẩn \"Đề cũ\"";
    // Two sheets with questions leave it open which one is meant, so the file is refused. A second
    // sheet without questions is simply left out, as the row after this shows.
    QTest::newRow("two sheets of questions")
        << "two-sheets.xlsx" << none << 0 << "trang \"Đề 1\" và trang \"Đề 2\"";
    // The bank must hold what the cell shows, not what is stored: spreadsheets keep 25% as 0.25
    // and a date as a count of days. The decimals shown count too, so "12.50%" and "50.00%" keep
    // their zeros.
    QTest::newRow("number formats: percentages, dates, decimals, times")
        << "formats.xlsx"
        << cleanBank({"Một phần tư là bao nhiêu phần trăm?|25%|50%|75%|100%|a",
                      "Cách mạng tháng Tám thành công ngày nào?|19/08/1945|02/09/1945|07/05/"
                      "1954|30/04/1975|a",
                      "Số pi gần bằng|3.14|2.72|1.41|1.73|a",
                      "Tiết một bắt đầu lúc|7:00|7:45|8:30|9:15|a",
                      "Tỉ lệ học sinh giỏi|12.50%|50.00%|5.25%|-10.00%|c"})
        << 0 << "đã bỏ trang \"Ghi chú\" (không có câu hỏi)";
    // A format that depends on the computer's settings does not say what the teacher saw, so the
    // cell is refused by its address instead of being given some fixed form.
    QTest::newRow("a date shown as the computer's settings say")
        << "formats-unsure.xlsx" << none << 2 << "trang \"Đề\", ô B2";
    QTest::newRow("thousands shown as the computer's settings say")
        << "formats-unsure.xlsx" << none << 3 << "trang \"Đề\", ô B3";
    // An index into the shared strings must be a plain whole number. A lenient parser would read
    // 1.9 as 1 and fetch the text of another cell, which would look like a valid answer.
    QTest::newRow("shared string index 1.9")
        << "bad-shared.xlsx" << none << 3 << "trang \"Đề\", ô C3";
    QTest::newRow("shared string index 0x1")
        << "bad-shared.xlsx" << none << 4 << "trang \"Đề\", ô D4";
    QTest::newRow("shared string index -1")
        << "bad-shared.xlsx" << none << 5 << "trang \"Đề\", ô E5";
    QTest::newRow("shared string index past the end")
        << "shared-range.xlsx" << none << 2 << "trang \"Đề\", ô E2";
    QTest::newRow("a LibreOffice number without its shown text")
        << "novalue.ods" << none << 2 << "trang \"Đề\", ô C2: ô có giá trị mà tệp không ghi";
    QTest::newRow("two title rows above the header")
        << "title.xlsx" << exam << 0 << "đã bỏ 2 hàng tiêu đề ở đầu trang \"Đề\"";
}

void ImporterTest::officeFiles() {
    QFETCH(QString, file);
    QFETCH(QByteArray, bank);
    QFETCH(int, line);
    QFETCH(QString, message);
    // The two literals join before QStringLiteral sees them, and the row's file name is added at
    // run time.
    QFile source(QStringLiteral(OFFICE_FIXTURES "/") + file);
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = source.readAll();
    // The importer gets the bytes and not the file name, so it has to tell Word from a spreadsheet
    // by the content.
    const ImportResult result =
        BankImporter::import(std::string_view(bytes.constData(), bytes.size()));
    if (!bank.isEmpty()) {
        QVERIFY2(result.complete, qPrintable(describe(result)));
        QCOMPARE(QByteArray::fromStdString(BankWriter::bodecauhoi(result.questions)), bank);
        // Never its own file, never overwritten.
        const bool sheet = file.endsWith(".xlsx") || file.endsWith(".ods");
        // The expected kind is taken from the extension, which the importer has not seen. .docx
        // and .odt both count as "word", .xlsx and .ods as "sheet".
        QCOMPARE(QString::fromStdString(result.format), sheet ? "sheet" : "word");
        if (!message.isEmpty()) {
            const QStringList changes = changesAndOmissions(result);
            QVERIFY2(changes.filter(message).size() == 1, qPrintable(changes.join('\n')));
        }
        return;
    }
    QVERIFY(!result.complete);
    bool found = false;
    for (const Diagnostic& finding : result.findings) {
        // Any error with the right text will do, unlike in layouts(), since one document may hold
        // several faults, each with its own row. A warning with the same text does not count.
        found = found || (finding.level == Diagnostic::Level::Error &&
                          (line == 0 || finding.line == static_cast<std::uint64_t>(line)) &&
                          QString::fromStdString(finding.message).contains(message));
    }
    QVERIFY2(found, qPrintable(describe(result)));
}

// The one answer set apart by its look is the key; a look all four answers share is the body's,
// no mark: the written key stands, and no "two answers marked" refusal comes of it.
void ImporterTest::answersMarkedByTheirLook_data() {
    // Letters of the answers to set in bold, tested one by one, so "ABD" means three bold answers
    // and C plain.
    QTest::addColumn<QString>("emphasised");  // the letters of the answers set in bold
    QTest::addColumn<QString>("writtenKey");  // the line after the answers; empty for none
    QTest::addColumn<QString>("key");         // the key read; empty when the question is refused

    QTest::newRow("one answer bold") << "C" << QString() << "c";
    QTest::newRow("one answer bold, the same key written") << "B"
                                                           << "Đáp án: B"
                                                           << "b";
    // The bold says nothing when all four share it, so the written B stands and no message about
    // marks may appear.
    QTest::newRow("all four bold, key written") << "ABCD"
                                                << "Đáp án: B"
                                                << "b";
    // Three bold answers are neither one mark nor a shared style. The question is refused even
    // though the written key B is among them.
    QTest::newRow("three bold, key written") << "ABD"
                                             << "Đáp án: B" << QString();
}

void ImporterTest::answersMarkedByTheirLook() {
    QFETCH(QString, emphasised);
    QFETCH(QString, writtenKey);
    QFETCH(QString, key);

    tracnghiem::DocumentText document;
    // The number is taken from the lines already stored, counting from 1, so a line has to be
    // pushed before the next one is made. The question gets 1, the answers 2 to 5 and the written
    // key 6.
    const auto line = [&](std::string text) {
        tracnghiem::DocumentText::Line made;
        made.text = std::move(text);
        made.number = document.lines.size() + 1;
        return made;
    };
    document.lines.push_back(line("Câu 1: Thủ đô của Việt Nam?"));
    const char* answers[] = {"Hà Nội", "Huế", "Đà Nẵng", "Vinh"};
    for (int letter = 0; letter < 4; ++letter) {
        // The loop runs from 0 to 3, which gives the letters A to D.
        const QChar name(u'A' + letter);
        tracnghiem::DocumentText::Line answer =
            line(QString("%1. ").arg(name).toStdString() + answers[letter]);
        if (emphasised.contains(name)) {
            // The run starts at byte 3, past the letter, the dot and the space, so the answer's
            // text is bold and its letter is not. Sizes are in UTF-8 bytes: "B. Huế" has 8, since
            // "ế" takes three.
            answer.runs.push_back({3, answer.text.size(), tracnghiem::DocumentText::Bold});
        }
        // Moved last, once the text has been measured for the run, as the line is not used again
        // afterwards.
        document.lines.push_back(std::move(answer));
    }
    if (!writtenKey.isEmpty()) {
        document.lines.push_back(line(writtenKey.toStdString()));
    }
    tracnghiem::ImportResult result;
    // The collector works on result, so result is declared first and outlives it. finish() is
    // called before anything is read from result.
    tracnghiem::ImportCollector out(result);
    tracnghiem::DocumentImport::read(document, out);
    out.finish();

    QStringList findings;
    for (const auto& finding : result.findings) {
        findings << QString::fromStdString(finding.message);
    }
    // The question is collected even when it is refused, so the count is 1 in each row and
    // complete alone tells the two outcomes apart.
    QCOMPARE(result.questions.size(), std::size_t{1});
    QCOMPARE(result.complete, !key.isEmpty());
    if (!key.isEmpty()) {
        QCOMPARE(QString::fromStdString(result.questions.at(0).da), key);
        // Reading the right key is not enough: a leftover message about marked answers, even a
        // warning, would mean that the shared look was taken for a mark.
        QVERIFY2(findings.filter("đánh dấu").isEmpty(), qPrintable(findings.join('\n')));
    } else {
        // Makes sure that the refusal is about the marks and not about some other fault in the
        // lines built above.
        QVERIFY2(!findings.filter("đánh dấu").isEmpty(), qPrintable(findings.join('\n')));
    }
}

// The guiless main creates a QCoreApplication, so the tests run without a display. The moc output
// is included after it because a class with Q_OBJECT defined in a .cpp file needs its generated
// code in the same file, after the class.
QTEST_GUILESS_MAIN(ImporterTest)
#include "tst_importer.moc"
