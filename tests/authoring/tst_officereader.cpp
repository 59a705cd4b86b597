// Word, LibreOffice and spreadsheet files read from memory: each fixture's lines as a reader
// sees them, with their emphasis, pictures and equations; each sheet's rows; and the old,
// damaged and hostile files each refused with its own message.

#include <QFile>
#include <QtTest>
#include <string>

#include "authoring/office/ListNumberFormat.h"
#include "authoring/office/NumberFormat.h"
#include "authoring/office/OfficeReader.h"
#include "authoring/office/SheetBuilder.h"
#include "authoring/office/SymbolFont.h"

using tracnghiem::DocumentText;
using tracnghiem::ListNumberFormat;
using tracnghiem::NumberFormat;
using tracnghiem::OfficeKind;
using tracnghiem::OfficeReader;
using tracnghiem::OfficeReadResult;

// Test data tables carry their values in QVariant, so an enum used as a column type must be
// declared to Qt's type system. The macro has to stand outside any namespace and before the first
// addColumn or QFETCH that names the type.
Q_DECLARE_METATYPE(OfficeKind)
Q_DECLARE_METATYPE(ListNumberFormat::Style)

namespace {

// OFFICE_FIXTURES must be a string literal set by the build, since it is joined to "/" at compile
// time. The whole file is returned as raw bytes, damaged ones included.
QByteArray fixture(const char* name) {
    QFile file(QStringLiteral(OFFICE_FIXTURES "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly)) {
        // qFatal ends the whole run. Returning an empty array instead would hand the reader zero
        // bytes, and a row expecting a refusal could then fail for the wrong reason.
        qFatal("missing fixture %s", name);
    }
    return file.readAll();
}

// Borrows the bytes without copying them, so the array must outlive the view. The length is passed
// on because zip and OLE data hold zero bytes, at which a plain C string would end.
std::string_view view(const QByteArray& bytes) {
    return std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// A line as the expectations write it: "[hình] " and "[công thức] " in front when the line
// holds a picture or an equation, "[ký hiệu Wingdings F04A] " for a symbol with no Unicode form,
// "[hộp: …] " with the paragraphs of a floating text box anchored there, each emphasised stretch in
// braces with its kinds
// ("{bu:Hà Nội}": bold and underlined).
QString render(const DocumentText::Line& line) {
    QString text;
    // The marks come out in this fixed order (picture, equation, symbol, box), whatever their
    // order in the document, so an expected line has to list them the same way.
    if (line.picture) {
        text += QStringLiteral("[hình] ");
    }
    if (line.equation) {
        text += QStringLiteral("[công thức] ");
    }
    if (!line.symbol.empty()) {
        text += QStringLiteral("[ký hiệu %1] ").arg(QString::fromStdString(line.symbol));
    }
    if (!line.floating.empty()) {
        QStringList box;
        for (const std::string& paragraph : line.floating) {
            box << QString::fromStdString(paragraph);
        }
        text += QStringLiteral("[hộp: %1] ").arg(box.join(QStringLiteral(" | ")));
    }
    // Everything before this offset is already written. Offsets count UTF-8 bytes, not letters: in
    // "A. {u:Hà Nội}" the run goes from 3 to 12, as "Hà Nội" takes 9 bytes. Runs must be in order
    // and apart; with run.begin below this offset the subtraction would wrap round and copy the
    // rest of the line. documents() checks that before it calls here.
    std::size_t at = 0;
    for (const DocumentText::Run& run : line.runs) {
        text += QString::fromStdString(line.text.substr(at, run.begin - at));
        QString kinds;
        // The place of a letter is the number of its bit in the mask, so a mask of 3 gives "bi",
        // and the letters always come in this order. A sixth kind needs a letter here and a higher
        // bound in the loop; without them its bit would leave no trace in the output.
        const char letters[] = "biuch";
        for (unsigned bit = 0; bit < 5; ++bit) {
            if ((run.emphasis & (1u << bit)) != 0) {
                kinds += QLatin1Char(letters[bit]);
            }
        }
        text += QLatin1Char('{') + kinds + QLatin1Char(':') +
                QString::fromStdString(line.text.substr(run.begin, run.end - run.begin)) +
                QLatin1Char('}');
        at = run.end;
    }
    // The plain text after the last run, or the whole line when it has no runs. An offset equal to
    // the length gives an empty string; one beyond it would throw.
    return text + QString::fromStdString(line.text.substr(at));
}

// The five questions of the exam fixtures, one paragraph a line.
QStringList examLines() {
    // Shared by the .docx and the .odt row, so both formats have to give exactly the same lines.
    // There are no braces, so any emphasis reported in either file fails its row.
    return {"Câu 1: Thủ đô của Việt Nam là thành phố nào?",
            "A. Hà Nội",
            "B. Huế",
            "C. Đà Nẵng",
            "D. Cần Thơ",
            "Đáp án: A",
            "Câu 2: 2 + 3 bằng bao nhiêu?",
            "A. 4",
            "B. 5",
            "C. 6",
            "D. 7",
            "Đáp án: B",
            "Câu 3: Sông nào dài nhất Việt Nam?",
            "A. Sông Hồng",
            "B. Sông Đà",
            "C. Sông Mê Kông",
            "D. Sông Mã",
            "Đáp án: C",
            "Câu 4: Năm 1945 có sự kiện gì?",
            "A. Cách mạng tháng Tám",
            "B. Chiến thắng Điện Biên Phủ",
            "C. Thống nhất đất nước",
            "D. Đổi mới",
            "Đáp án: A",
            "Câu 5: Một tuần có mấy ngày?",
            "A. 5",
            "B. 6",
            "C. 8",
            "D. 7",
            "Đáp án: D"};
}

// The rows of the exam sheet as sheets() joins them, header first and without the "[name]" line.
// The parameter is the one cell that differs between the fixtures: "6.5" in exam.xlsx, "6,5" in
// exam.ods and "6" in those with hidden parts.
QStringList examRows(const QString& sixPointFive) {
    return {"Câu hỏi|A|B|C|D|Đáp án",
            "Thủ đô của Việt Nam là thành phố nào?|Hà Nội|Huế|Đà Nẵng|Cần Thơ|A",
            "2 + 3 bằng bao nhiêu?|4|5|" + sixPointFive + "|7|B",
            "Sông nào dài nhất Việt Nam?|Sông Hồng|Sông Đà|Sông Mê Kông|Sông Mã|C",
            "Năm 1945 có sự kiện gì?|Cách mạng tháng Tám|Chiến thắng Điện Biên Phủ|Thống nhất đất "
            "nước|Đổi mới|A",
            "Một tuần có mấy ngày?|5|6|8|7|D"};
}

}  // namespace

// Qt Test runs each slot once for every row built by the slot of the same name with "_data" added,
// so the two names must change together. The first three pairs put whole files through
// OfficeReader: documents() expects lines, sheets() expects cells, refusals() expects an error and
// neither of them. The last three call the number, list label and symbol converters directly,
// where a single value is easier to pin down than in a file.
class OfficeReaderTest : public QObject {
    Q_OBJECT

private slots:
    void documents_data();
    void documents();
    void sheets_data();
    void sheets();
    void refusals_data();
    void refusals();
    void numberFormats_data();
    void numberFormats();
    void listNumbers_data();
    void listNumbers();
    void symbolFontCharacters_data();
    void symbolFontCharacters();
};

// Each row gives the bytes of a file, the kind recognise() must name, and every line as render()
// writes it. The whole list is compared, so a line too many fails as surely as one missing.
void OfficeReaderTest::documents_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<OfficeKind>("kind");
    QTest::addColumn<QStringList>("lines");

    // The fifth question's "ầ" is "â" and a combining grave in the next run: one letter in NFC.
    QTest::newRow("exam.docx") << fixture("exam.docx") << OfficeKind::Docx << examLines();
    QTest::newRow("exam.odt") << fixture("exam.odt") << OfficeKind::Odt << examLines();
    // Counting has to start again at the right places: letters go back to A under each question,
    // questions go back to 1 under "Phần II", and the last two items count 1, 2 on their own.
    QTest::newRow("Word numbering") << fixture("numbered.docx") << OfficeKind::Docx
                                    << QStringList{"Phần I",
                                                   "Câu 1: Thủ đô của Việt Nam là thành phố nào?",
                                                   "A. Hà Nội",
                                                   "B. Huế",
                                                   "C. Đà Nẵng",
                                                   "D. Cần Thơ",
                                                   "Câu 2: 2 + 3 bằng bao nhiêu?",
                                                   "A. 4",
                                                   "B. 5",
                                                   "C. 6",
                                                   "D. 7",
                                                   "Câu 3: Sông nào dài nhất Việt Nam?",
                                                   "A. Sông Hồng",
                                                   "B. Sông Đà",
                                                   "C. Sông Mê Kông",
                                                   "D. Sông Mã",
                                                   "Phần II",
                                                   "Câu 1: Năm 1945 có sự kiện gì?",
                                                   "A. Cách mạng tháng Tám",
                                                   "B. Chiến thắng Điện Biên Phủ",
                                                   "1. Mục một",
                                                   "2. Mục hai"};
    // The table style sets the first row and column in bold: bold there is no emphasis.
    QTest::newRow("answers in a 2x2 table")
        << fixture("table.docx") << OfficeKind::Docx
        << QStringList{"Câu 1: Thủ đô của Việt Nam là thành phố nào?", "A. Hà Nội\tB. Huế",
                       "{u:C. Đà Nẵng}\tD. Cần Thơ (hai dòng)", "Đáp án: A"};
    // Two stretches that touch but differ in kind stay two runs, as in F, where the space belongs
    // to the second. E and G are expected with no run at all: larger letters, as in G, do not
    // count as emphasis.
    QTest::newRow("right answer marked")
        << fixture("emphasis.docx") << OfficeKind::Docx
        << QStringList{"Đề kiểm tra",    "Câu 1: Thủ đô của Việt Nam là thành phố nào?",
                       "A. {u:Hà Nội}",  "B. {b:Huế}",
                       "C. {c:Đà Nẵng}", "D. {h:Cần Thơ}",
                       "E. Vinh",        "F. {b:Hải Phòng}{bi: (cả hai)}",
                       "G. chữ to"};
    // A paragraph holding only a picture still gives a line, with empty text. The equation's own
    // content is not in the text, only the words around it, so the spaces at the ends of these
    // expected strings matter.
    QTest::newRow("picture and equation")
        << fixture("picture.docx") << OfficeKind::Docx
        << QStringList{"Câu 1: Hình dưới đây là hình gì?", "[hình] ",
                       "[công thức] Câu 2: Giải phương trình ", "A. x = 1"};
    // Ticks and boxes are text here; which answer a tick marks is the importer's question.
    QTest::newRow("symbol fonts")
        << fixture("symbols.docx") << OfficeKind::Docx
        << QStringList{"ĐỀ KIỂM TRA",
                       "Câu 1: Thủ đô của Việt Nam là thành phố nào?",
                       "A. Hà Nội ✓",
                       "B. Huế",
                       "C. Đà Nẵng",
                       "D. Cần Thơ",
                       "Câu 2: 2 + 3 bằng bao nhiêu?",
                       "◻ A. 4",
                       "☑ B. 5",
                       "◻ C. 6",
                       "◻ D. 7",
                       "Câu 3: Sông nào dài nhất Việt Nam?",
                       "A. Sông Hồng\tB. Sông Đà",
                       "C. Sông Mê Kông ✓\tD. Sông Mã",
                       "Câu 4: Trong phản ứng Fe + CuSO4 → FeSO4 + Cu, chất nào nhường electron?",
                       "✔A. Fe",
                       "B. CuSO4",
                       "C. FeSO4",
                       "D. Cu",
                       "Đáp án: A",
                       "Câu 5: Một tuần có mấy ngày?",
                       "A. 5",
                       "B. 6",
                       "C. 8",
                       "D. 7 ✓",
                       "Câu 6: Ký hiệu nào là dấu tích?",
                       "A. ✓",
                       "B. ✗",
                       "C. □",
                       "D. →",
                       "Đáp án: A"};
    // F04A in Wingdings is the same character that symbolFontCharacters_data() expects to be
    // unknown. Here the line must keep its font and code beside the text "A. r2", so that the loss
    // can be noticed, while the known ticks become ordinary characters. A tick alone in its
    // paragraph is a line of its own.
    QTest::newRow("a symbol with no Unicode form")
        << fixture("marks-unsure.docx") << OfficeKind::Docx
        << QStringList{"Câu 1: Thủ đô của Việt Nam là thành phố nào?",
                       "A. Hà Nội ✓   B. Huế",
                       "C. Đà Nẵng\tD. Cần Thơ",
                       "Câu 2: 2 + 3 bằng bao nhiêu?",
                       "A. 4",
                       "B. 5 ☒",
                       "C. 6",
                       "D. 7",
                       "Câu 3: Sông nào dài nhất Việt Nam?",
                       "A. Sông Hồng",
                       "✓",
                       "B. Sông Đà",
                       "C. Sông Mê Kông",
                       "D. Sông Mã",
                       "Câu 4: Diện tích hình tròn bán kính r là",
                       "[ký hiệu Wingdings F04A] A. r2",
                       "B. 2r",
                       "C. r2",
                       "D. 4r",
                       "Câu 5: Một tuần có mấy ngày?",
                       "*A. 5",
                       "B. 6",
                       "C. 8",
                       "D. 7✓"};
    // Word stores a box's text twice, for new and old programs: it is read once. A box in line
    // with the text is read where it stands; a floating one is kept beside its anchor's line.
    QTest::newRow("text boxes") << fixture("textbox.docx") << OfficeKind::Docx
                                << QStringList{"[hộp: Mã đề 101] ĐỀ KIỂM TRA",
                                               "Câu 1: Thủ đô của Việt Nam là thành phố nào?",
                                               "A. Hà Nội",
                                               "B. Huế",
                                               "C. Đà Nẵng",
                                               "D. Cần Thơ",
                                               "",
                                               "Đáp án: A",
                                               "Câu 2: 2 + 3 bằng bao nhiêu?",
                                               "A. 4",
                                               "B. 5",
                                               "C. 6",
                                               "D. 7",
                                               "Đáp án: B",
                                               ""};
    // What is left out shows only by its absence: any text taken from those places would add a
    // line or change one, and the comparison of the whole list would fail.
    QTest::newRow("headers, notes, comments, deletions left out")
        << fixture("hidden.docx") << OfficeKind::Docx
        << QStringList{"Câu 1: Thủ đô của Việt Nam?", "A. Hà Nội", "B. Huế", "C. Đà Nẵng",
                       "D. Cần Thơ\tE. Vinh",         "Đáp án: A"};
    // XML lets a file bind any prefix to a namespace, so elements have to be matched by namespace.
    // A reader looking for the usual "w:" would find nothing in this file.
    QTest::newRow("other namespace prefixes")
        << fixture("prefixes.docx") << OfficeKind::Docx << QStringList{"Câu 1: Một?", "{b:A. Có}"};
    // A reader that opened the main part by its customary path would fail on this file; the part
    // has to be found by what the package says about it.
    QTest::newRow("main part under another name")
        << fixture("renamed.docx") << OfficeKind::Docx
        << QStringList{"Câu 1: Thủ đô của Việt Nam?", "A. Hà Nội", "B. Huế", "C. Đà Nẵng",
                       "D. Cần Thơ"};
    // The two spaces before the coloured run and the tab after it must survive, while "y" begins a
    // new line. In the table it is the other way round: a row is one line with its cells parted by
    // tabs, and a cell of two lines is joined with a space.
    QTest::newRow("LibreOffice lists, emphasis, table")
        << fixture("features.odt") << OfficeKind::Odt
        << QStringList{"Đề kiểm tra",
                       "Câu 1: Thủ đô của Việt Nam?",
                       "A. {b:Hà Nội}",
                       "B. Huế",
                       "C. {u:Đà Nẵng}",
                       "D. Cần  {c:Thơ}\tx",
                       "y",
                       "Đoạn chen giữa",
                       "[hình] Câu 2: Hình gì?",
                       "[công thức] Câu 3: Tính ",
                       "A. 1\tB. 2",
                       "C. 3\tD. 4 (hai dòng)"};
}

void OfficeReaderTest::documents() {
    QFETCH(QByteArray, file);
    QFETCH(OfficeKind, kind);
    QFETCH(QStringList, lines);

    // Checked apart from read(), because a file can be refused and still have its kind recognised.
    // Neither call is given a file name, so the kind can come only from the bytes.
    QCOMPARE(OfficeReader::recognise(view(file)), kind);
    const OfficeReadResult result = OfficeReader::read(view(file));
    // An empty error means success. It is compared rather than tested for emptiness so that a
    // failure prints the reader's message.
    QCOMPARE(QString::fromStdString(result.error), QString());
    // Must stay ahead of the loop, which dereferences the optional; a failed QVERIFY leaves the
    // function at once.
    QVERIFY(result.text.has_value());
    QVERIFY(result.sheets.empty());
    QStringList read;
    std::uint64_t number = 0;
    for (const DocumentText::Line& line : result.text->lines) {
        // Line numbers begin at 1 and have no gaps. Empty lines are counted as well, such as the
        // two in the text box row.
        QCOMPARE(line.number, ++number);
        std::size_t end = 0;
        for (const DocumentText::Run& run : line.runs) {
            // A run is never empty, stays within the text and does not overlap the one before it.
            // Touching is allowed: in "F. {b:Hải Phòng}{bi: (cả hai)}" the first run ends at byte
            // 15 and the second begins there. render() relies on these rules, so this check has to
            // come before it.
            QVERIFY(run.begin >= end && run.begin < run.end && run.end <= line.text.size());
            // Plain text is expected to have no run at all, rather than a run with an empty mask,
            // which render() would write as "{:…}".
            QVERIFY(run.emphasis != 0);
            end = run.end;
        }
        read << render(line);
    }
    QCOMPARE(read, lines);
}

// sheets() flattens a whole workbook into one list of strings, so each row here fixes the order of
// the sheets, their rows and the notes as well as the cell texts.
void OfficeReaderTest::sheets_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<OfficeKind>("kind");
    // "[name]" before each visible sheet's rows (cells separated by "|"), then what it left
    // out ("bỏ: …") and its cells refused ("lỗi trang "Đề", ô B2"); hidden sheets first.
    QTest::addColumn<QStringList>("rows");

    const QString header = "Câu hỏi|A|B|C|D|Đáp án";
    // Every visible sheet is read; the importer chooses among them. An empty row and empty
    // cells keep their places.
    QTest::newRow("exam.xlsx") << fixture("exam.xlsx") << OfficeKind::Xlsx
                               << QStringList{"[Đề]"} + examRows("6.5") +
                                      QStringList{"", "|||||||ghi chú", "[Nháp]",
                                                  "không đọc trang này"};
    QTest::newRow("Excel's namespace as x:")
        << fixture("prefixes.xlsx") << OfficeKind::Xlsx << QStringList{"[Đề]", "Câu 1: Một?|1"};
    // Numbers as shown; repeated cells written out; LibreOffice's million empty rows dropped.
    QTest::newRow("exam.ods") << fixture("exam.ods") << OfficeKind::Ods
                              << QStringList{"[Đề]"} + examRows("6,5") +
                                     QStringList{"x|x||dòng một\ndòng hai", "[Nháp]",
                                                 "không đọc trang này"};
    // The question rows without their header, since the rows below put the header in themselves,
    // one of them after a title line.
    QStringList exam = examRows("6");
    exam.removeFirst();
    QTest::newRow("a hidden sheet")
        << fixture("hidden-sheet.xlsx") << OfficeKind::Xlsx
        << QStringList{"bỏ: đã bỏ trang tính ẩn \"Đề cũ\"", "[Đề]", header} + exam;
    // A hidden row is left empty, so that the rows below keep their numbers; a hidden column
    // is taken out.
    QStringList rows = QStringList{"[Đề]", header} + exam;
    // The sheet name takes index 0, so an index in this list equals the row number in the sheet:
    // the header is 1, the first two questions are 2 and 3, and the hidden row is 4. The column
    // notes need no such gap: with hidden column F taken out, the answers in G close up to D.
    rows.insert(4, "");
    QTest::newRow("a hidden row and column")
        << fixture("hidden-rows.xlsx") << OfficeKind::Xlsx
        << rows + QStringList{"bỏ: đã bỏ hàng 4 bị ẩn ở trang \"Đề\"",
                              "bỏ: đã bỏ cột F bị ẩn ở trang \"Đề\""};
    rows = QStringList{"[Đề]", "ĐỀ KIỂM TRA 15 PHÚT", header} + exam;
    // Still sheet row 4, but the title now takes row 1, so the gap falls after the first question
    // instead of the second.
    rows.insert(4, "");
    QTest::newRow("LibreOffice: a hidden sheet, row and column")
        << fixture("sheets.ods") << OfficeKind::Ods
        << QStringList{"bỏ: đã bỏ trang tính ẩn \"Đề cũ\""} + rows +
               QStringList{"Một phần tư là?|25%|50%|75%|100%|A",
                           "bỏ: đã bỏ hàng 4 bị ẩn ở trang \"Đề\"",
                           "bỏ: đã bỏ cột F bị ẩn ở trang \"Đề\""};
    // A workbook stores percentages, dates and times as bare numbers and keeps their look in a
    // format code, so these texts have to be worked out: 0.25 becomes 25%, and day 16682 becomes
    // 02/09/1945. numberFormats_data() tries the same rules one by one.
    QTest::newRow("number formats")
        << fixture("formats.xlsx") << OfficeKind::Xlsx
        << QStringList{"[Đề]",
                       header,
                       "Một phần tư là bao nhiêu phần trăm?|25%|50%|75%|100%|A",
                       "Cách mạng tháng Tám thành công ngày nào?|19/08/1945|02/09/1945|07/05/"
                       "1954|30/04/1975|A",
                       "Số pi gần bằng|3.14|2.72|1.41|1.73|A",
                       "Tiết một bắt đầu lúc|7:00|7:45|8:30|9:15|A",
                       "Tỉ lệ học sinh giỏi|12.50%|50.00%|5.25%|-10.00%|C",
                       "[Ghi chú]",
                       "Đề dành cho lớp 10A"};
    // A cell whose look is not sure is left empty and refused at its place.
    QTest::newRow("formats that depend on the computer")
        << fixture("formats-unsure.xlsx") << OfficeKind::Xlsx
        << QStringList{"[Đề]",
                       header,
                       "Ngày Quốc khánh?||Một|Hai|Ba|A",
                       "Dân số (nghìn người)?||2|3|4|A",
                       "lỗi trang \"Đề\", ô B2",
                       "lỗi trang \"Đề\", ô B3"};
    // Only the cell in question is lost. C2 is the third cell of the second row, so it is the gap
    // between 4 and 6, and the rest of the row is read as usual.
    QTest::newRow("a LibreOffice number without its shown text")
        << fixture("novalue.ods") << OfficeKind::Ods
        << QStringList{"[Đề]", header, "2 + 3 bằng bao nhiêu?|4||6|7|B", "lỗi trang \"Đề\", ô C2"};
    // A text cell in .xlsx normally holds an index into a table of strings kept in another part.
    // Each bad index costs one cell, C3, D4 and E5, and reading goes on: all three are reported,
    // and their neighbours keep their places.
    QTest::newRow("shared string indexes that are no index")
        << fixture("bad-shared.xlsx") << OfficeKind::Xlsx
        << QStringList{"[Đề]",
                       header,
                       "Thủ đô?|Hà Nội|Huế|Đà Nẵng|Cần Thơ|A",
                       "Cố đô?|Hà Nội||Đà Nẵng|Cần Thơ|B",
                       "Thành phố biển?|Hà Nội|Huế||Cần Thơ|C",
                       "Miền Tây?|Hà Nội|Huế|Đà Nẵng||D",
                       "lỗi trang \"Đề\", ô C3",
                       "lỗi trang \"Đề\", ô D4",
                       "lỗi trang \"Đề\", ô E5"};
}

// Writes the result as a list in a fixed order: sheets left out, then for each sheet its name,
// rows, things left out and refused cells. Expected rows must follow the same order.
void OfficeReaderTest::sheets() {
    QFETCH(QByteArray, file);
    QFETCH(OfficeKind, kind);
    QFETCH(QStringList, rows);

    QCOMPARE(OfficeReader::recognise(view(file)), kind);
    const OfficeReadResult result = OfficeReader::read(view(file));
    QCOMPARE(QString::fromStdString(result.error), QString());
    // Text and sheets exclude each other: a workbook leaves the text unset, just as documents()
    // requires the sheets to be empty.
    QVERIFY(!result.text.has_value());
    QStringList read;
    for (const std::string& skipped : result.skippedSheets) {
        read << "bỏ: " + QString::fromStdString(skipped);
    }
    for (const tracnghiem::SheetCells& sheet : result.sheets) {
        read << "[" + QString::fromStdString(sheet.name) + "]";
        // Empty cells are kept as empty strings, so "x|x||dòng một" has its third cell empty. A
        // row with no cells and a row with one empty cell both come out as "", and this test
        // cannot tell them apart.
        for (const std::vector<std::string>& row : sheet.rows) {
            QStringList cells;
            for (const std::string& cell : row) {
                cells << QString::fromStdString(cell);
            }
            read << cells.join(QLatin1Char('|'));
        }
        for (const std::string& skipped : sheet.skipped) {
            read << "bỏ: " + QString::fromStdString(skipped);
        }
        // Only the place of a refused cell is compared; its message just has to exist. The row and
        // column go to cellName() as they are stored, so a mix-up in where counting starts would
        // show as a wrong cell name.
        for (const tracnghiem::SheetProblem& problem : sheet.problems) {
            QVERIFY(!problem.message.empty());
            read << "lỗi " + QString::fromStdString(tracnghiem::SheetBuilder::cellName(
                                 sheet.name, problem.row, problem.column));
        }
    }
    QCOMPARE(read, rows);
}

// The error column holds only the beginning of the message, so the advice after it can be reworded
// without touching the rows. It must be long enough to tell one refusal from another.
void OfficeReaderTest::refusals_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<OfficeKind>("kind");
    QTest::addColumn<QString>("error");  // how the message starts

    // The signature that opens an OLE compound file, the container of the old .doc and .xls
    // formats.
    const QByteArray ole("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    // Names inside a compound file are stored as UTF-16, low byte first, so each letter is
    // followed by a zero byte: "Wo" becomes 57 00 6F 00. Doubling bytes this way is right for
    // ASCII names only.
    const auto utf16 = [](const char* name) {
        QByteArray wide;
        for (const char* c = name; *c != '\0'; ++c) {
            wide += *c;
            wide += '\0';
        }
        return wide;
    };
    // Not a real compound file but 8 bytes of signature, 500 zeros and a 24-byte name, 532 in all.
    // The reader must tell the program from that name without needing a valid directory around it.
    QTest::newRow("old Word") << ole + QByteArray(500, '\0') + utf16("WordDocument")
                              << OfficeKind::LegacyDoc
                              << "Đây là tệp Word cũ (.doc). Hãy mở bằng Word hoặc LibreOffice "
                                 "rồi lưu thành .docx";
    QTest::newRow("old Excel") << ole + QByteArray(500, '\0') + utf16("Workbook")
                               << OfficeKind::LegacyXls << "Đây là tệp Excel cũ (.xls)";
    // With no Word or Excel name to go by, the kind falls back to LegacyDoc and the message speaks
    // of both programs.
    QTest::newRow("old Office file of another program")
        << ole + QByteArray(500, '\0') + utf16("PowerPoint Document") << OfficeKind::LegacyDoc
        << "Đây là tệp Word hoặc Excel cũ (97-2003).";
    // Office wraps a password-protected .docx or .xlsx in an OLE container, so it starts like an
    // old file. The kind is LegacyDoc here too; only the message tells the user that a password is
    // the cause.
    QTest::newRow("Office file with a password")
        << ole + QByteArray(500, '\0') + utf16("EncryptedPackage") << OfficeKind::LegacyDoc
        << "Tệp được đặt mật khẩu. Hãy mở bằng Word hoặc Excel, gỡ mật khẩu";
    QTest::newRow("PDF") << QByteArray("%PDF-1.7\n%\xE2\xE3\n1 0 obj") << OfficeKind::Pdf
                         << "Đây là tệp PDF";
    QTest::newRow("plain text") << QByteArray("Câu 1: ...") << OfficeKind::None
                                << "Tệp không phải tệp Word, Excel hay LibreOffice";
    // In this row and others below, the kind is still Docx though the file is refused: recognise()
    // can name a file whose contents read() then turns down.
    QTest::newRow("zip bomb") << fixture("bomb.docx") << OfficeKind::Docx
                              << "Tệp có phần nội dung quá lớn (trên 64 MiB khi giải nén)";
    QTest::newRow("wrong checksum")
        << fixture("corrupt.docx") << OfficeKind::Docx << "Tệp bị hỏng, không đọc được.";
    // A zip archive keeps its directory at the end, so a file cut short has lost the list of its
    // parts. That is why the kind is None here, unlike the file with a wrong checksum, whose
    // directory can still be read.
    QTest::newRow("cut short") << fixture("truncated.docx") << OfficeKind::None
                               << "Tệp không phải tệp Word, Excel hay LibreOffice, hoặc đã bị hỏng";
    // The archive itself opens; it is the XML inside that cannot be parsed, hence a message about
    // the contents and not about the file.
    QTest::newRow("malformed XML")
        << fixture("malformed.docx") << OfficeKind::Docx << "Nội dung tệp bị hỏng";
    QTest::newRow("deep nesting") << fixture("deep.docx") << OfficeKind::Docx
                                  << "Tệp lồng quá nhiều lớp";
    // The expected text stops at the sentence shared by the password messages. The OLE and
    // LibreOffice rows go further, because each names the program to open the file with.
    QTest::newRow("encrypted part")
        << fixture("encrypted.docx") << OfficeKind::Docx << "Tệp được đặt mật khẩu.";
    // The zip format allows several ways to compress a part. One that is not supported gets its
    // own message, so that an intact file is not reported as damaged.
    QTest::newRow("bzip2 part") << fixture("bzip2.docx") << OfficeKind::Docx
                                << "Tệp được nén theo cách chương trình không đọc được.";
    QTest::newRow("LibreOffice password") << fixture("locked.odt") << OfficeKind::Odt
                                          << "Tệp được đặt mật khẩu. Hãy mở bằng LibreOffice";
    // Unlike the million empty rows of exam.ods, which are dropped, this repetition has to be
    // refused.
    QTest::newRow("a million repeated rows")
        << fixture("repeat.ods") << OfficeKind::Ods << "Bảng tính quá lớn";
    // 1 KB each: the first expands to a 1 200-byte text in 999 columns and 1 000 rows (1.2 GB),
    // the second to a million spaces in each of 1 000 cells (1 GB). Both are stopped by one
    // bound for the document before anything is written out.
    QTest::newRow("a long text repeated over columns and rows")
        << fixture("repeat-columns.ods") << OfficeKind::Ods
        << "Bảng tính có quá nhiều chữ (quá 64 MiB khi viết ra mọi ô lặp lại; đến trang \"Đề\", "
           "ô A";
    // By size alone, 67 cells of a million spaces make 67 000 000 bytes, just under the 67 108 864
    // of 64 MiB, and the 68th goes over. The expected text ends before the cell's name, so this
    // row does not fix where reading stops.
    QTest::newRow("spaces written as text:s c=1000")
        << fixture("spaces.ods") << OfficeKind::Ods
        << "Bảng tính có quá nhiều chữ (quá 64 MiB khi viết ra mọi ô lặp lại; đến trang \"Đề\", "
           "ô ";
}

// A number as Excel stores it shown through a format code as Excel shows it, or refused
// (shown "?") when its look depends on the computer or is not known here.
void OfficeReaderTest::numberFormats_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("shown");

    QTest::newRow("General") << "3.14159"
                             << ""
                             << "3.14159";
    QTest::newRow("General, an exponent as stored") << "1E-3"
                                                    << "General"
                                                    << "0.001";
    // The stored text has 17 significant digits. Rounded to 15 it is 0.300000000000000, and the
    // trailing zeros go.
    QTest::newRow("General, 15 digits") << "0.30000000000000004"
                                        << ""
                                        << "0.3";
    // Rounding to 15 digits does not shorten this one, so what Excel shows depends on the width of
    // the column, which the number and its format do not tell.
    QTest::newRow("General, as wide as the column") << "0.33333333333333331"
                                                    << ""
                                                    << "?";
    // Twelve digits, one more than Excel's General format shows in full in a cell.
    QTest::newRow("General, large") << "123456789012"
                                    << ""
                                    << "?";
    QTest::newRow("percent") << "0.25"
                             << "0%"
                             << "25%";
    QTest::newRow("percent with decimals, negative") << "-0.1"
                                                     << "0.00%"
                                                     << "-10.00%";
    // An exact tie: rounding half to even, as printf commonly does, would give 0.12.
    QTest::newRow("half away from zero") << "0.125"
                                         << "0.00"
                                         << "0.13";
    QTest::newRow("half away from zero, negative") << "-2.5"
                                                   << "0"
                                                   << "-3";
    // The nearest double lies just below 9.995 and would round to 9.99, so the rounding has to
    // work on the decimal digits as stored. The carry also lengthens the whole part from one digit
    // to two.
    QTest::newRow("carry into a new digit") << "9.995"
                                            << "0.00"
                                            << "10.00";
    // "#" writes a digit only where there is one, so both the zero before the point and the second
    // decimal are missing. The point itself is always written, which gives "7." in the next row.
    QTest::newRow("optional decimals") << "0.3"
                                       << "#.##"
                                       << ".3";
    QTest::newRow("optional decimals, none") << "7"
                                             << "#.##"
                                             << "7.";
    QTest::newRow("zeros before") << "7"
                                  << "000"
                                  << "007";
    QTest::newRow("literal words") << "12"
                                   << "\"Câu \"0"
                                   << "Câu 12";
    // The code is 0\đ_) once C++ has read the string. The backslash makes the next character
    // literal; "_)" asks for a blank as wide as ")", and that blank is left out of the text.
    QTest::newRow("escaped and padded") << "5"
                                        << "0\\đ_)"
                                        << "5đ";
    QTest::newRow("a colour") << "5"
                              << "[Red]0"
                              << "5";
    // The second section, after the semicolon, serves negative numbers and supplies its own sign,
    // here the brackets. The number goes in without its minus, or the result would be "(-5.00)".
    QTest::newRow("negative section") << "-5"
                                      << "0.00;(0.00)"
                                      << "(5.00)";
    QTest::newRow("zero section") << "0"
                                  << "0;-0;\"không\""
                                  << "không";
    QTest::newRow("a number in a text cell") << "6.5"
                                             << "@"
                                             << "6.5";
    QTest::newRow("the last day Excel shows") << "2958465"
                                              << "dd/mm/yyyy"
                                              << "31/12/9999";
    QTest::newRow("after the year 9999") << "2958466"
                                         << "dd/mm/yyyy"
                                         << "?";
    // Only the sign between "$" and "-" is shown; the 407 after it is a locale code and leaves
    // nothing in the text.
    QTest::newRow("a currency sign") << "5"
                                     << "[$€-407]0"
                                     << "€5";
    // Below a thousand no separator is written, so the result is the same on every computer. The
    // next row needs one, and the character depends on regional settings, so it is refused.
    QTest::newRow("thousands, small") << "999"
                                      << "#,##0"
                                      << "999";
    QTest::newRow("thousands, as the computer says") << "1500"
                                                     << "#,##0"
                                                     << "?";
    // A comma after the last digit place does not group digits but divides by a thousand, so
    // writing "1500" here would be wrong; the format is refused instead.
    QTest::newRow("a thousand divider") << "1500"
                                        << "0,"
                                        << "?";
    QTest::newRow("date") << "16682"
                          << "dd/mm/yyyy"
                          << "02/09/1945";
    QTest::newRow("short date") << "16682"
                                << "d/m/yy"
                                << "2/9/45";
    QTest::newRow("first day") << "1"
                               << "dd/mm/yyyy"
                               << "01/01/1900";
    QTest::newRow("last day of February 1900") << "59"
                                               << "dd/mm/yyyy"
                                               << "28/02/1900";
    // Excel counts a 29 February 1900 that the calendar does not have. January and February give
    // days 1 to 59, day 60 is the false date, and 1 March is stored as 61 though it was the 60th
    // day of the year. Dates from 61 on must therefore be moved back by one, and 60 has no true
    // date to show.
    QTest::newRow("29 February 1900, which never was") << "60"
                                                       << "dd/mm/yyyy"
                                                       << "?";
    QTest::newRow("first of March 1900") << "61"
                                         << "dd/mm/yyyy"
                                         << "01/03/1900";
    // The whole part is the day and the fraction the time: 0.5 of 24 hours is 12:00. The same "mm"
    // is the month after "dd/" but the minutes after "hh:".
    QTest::newRow("date and time") << "45000.5"
                                   << "dd/mm/yyyy hh:mm"
                                   << "15/03/2023 12:00";
    QTest::newRow("time") << "0.75"
                          << "hh:mm:ss"
                          << "18:00:00";
    // With no hour before it, "mm" still means minutes because "ss" follows. The fraction times 86
    // 400 seconds is a hair over 900, which has to come out as exactly 15:00.
    QTest::newRow("minutes and seconds") << "0.0104166666666667"
                                         << "mm:ss"
                                         << "15:00";
    // Names of months depend on the language of the computer, as the AM/PM marks do in the next
    // row, so neither is guessed.
    QTest::newRow("month names") << "16682"
                                 << "dd mmm yyyy"
                                 << "?";
    QTest::newRow("AM/PM") << "0.5"
                           << "h:mm AM/PM"
                           << "?";
    QTest::newRow("a condition") << "5"
                                 << "[>3]0"
                                 << "?";
    QTest::newRow("a fraction") << "1.5"
                                << "# ?/?"
                                << "?";
    QTest::newRow("an exponent") << "1"
                                 << "0.0E+00"
                                 << "?";
    QTest::newRow("no number") << "abc"
                               << "0"
                               << "?";
}

void OfficeReaderTest::numberFormats() {
    QFETCH(QString, stored);
    QFETCH(QString, code);
    QFETCH(QString, shown);
    const NumberFormat::Shown result =
        NumberFormat::number(stored.toStdString(), code.toStdString(), false);
    // A refusal must give a reason and no text, so that no doubtful value can slip through beside
    // it. The return keeps "?" from being compared as if it were the shown text.
    if (shown == "?") {
        QVERIFY2(!result.problem.empty() && result.text.empty(), result.text.c_str());
        return;
    }
    QCOMPARE(QString::fromStdString(result.problem), QString());
    QCOMPARE(QString::fromStdString(result.text), shown);
}

// A refused file must yield nothing else: no lines and no sheets from the part read before the
// fault was met. A missing error also fails, since every row expects a message that is not empty.
void OfficeReaderTest::refusals() {
    QFETCH(QByteArray, file);
    QFETCH(OfficeKind, kind);
    QFETCH(QString, error);

    QCOMPARE(OfficeReader::recognise(view(file)), kind);
    const OfficeReadResult result = OfficeReader::read(view(file));
    const QString message = QString::fromStdString(result.error);
    QVERIFY2(message.startsWith(error), qPrintable(message));
    QVERIFY(!result.text.has_value());
    QVERIFY(result.sheets.empty());
}

void OfficeReaderTest::listNumbers_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<ListNumberFormat::Style>("style");
    QTest::addColumn<QString>("label");

    using Style = ListNumberFormat::Style;
    QTest::newRow("A") << 1 << Style::UpperLetter << "A";
    QTest::newRow("Z") << 26 << Style::UpperLetter << "Z";
    // Past Z the letter is repeated, as in Word's lists, and not counted on as spreadsheet columns
    // are, where 28 would be "AB". 27 letters after A is once round the alphabet and one more: the
    // letter B, written twice.
    QTest::newRow("after Z, the letter twice") << 28 << Style::UpperLetter << "BB";
    QTest::newRow("small letter") << 4 << Style::LowerLetter << "d";
    // Built from the subtractive pairs: M 1000, CM 900, XC 90, IV 4.
    QTest::newRow("roman") << 1994 << Style::UpperRoman << "MCMXCIV";
    QTest::newRow("small roman") << 9 << Style::LowerRoman << "ix";
    // Roman numerals in plain letters stop at 3999. Beyond that, and for a zero in letters in the
    // next row, the label falls back to ordinary digits rather than to nothing.
    QTest::newRow("roman too large") << 4000 << Style::UpperRoman << "4000";
    QTest::newRow("zero as a letter") << 0 << Style::UpperLetter << "0";
    QTest::newRow("no number") << 3 << Style::None << "";
}

void OfficeReaderTest::listNumbers() {
    QFETCH(int, value);
    QFETCH(ListNumberFormat::Style, style);
    QFETCH(QString, label);
    QCOMPARE(QString::fromStdString(ListNumberFormat::format(value, style)), label);
}

// A character of a symbol font as Word stores it (the font's code, or its private-use form)
// and what it reads as; 0 when it is not known, and the question holding it is refused.
void OfficeReaderTest::symbolFontCharacters_data() {
    QTest::addColumn<QString>("font");
    QTest::addColumn<uint>("code");
    QTest::addColumn<uint>("unicode");
    // The private-use form is F000 plus the font's own code: F070 stands for 70, the place of "p",
    // which Symbol draws as pi. The next row gives the bare code 61 instead, and both forms must
    // work.
    QTest::newRow("pi") << "Symbol" << 0xF070u << 0x3C0u;
    QTest::newRow("alpha, as text in the font") << "Symbol" << 0x61u << 0x3B1u;
    QTest::newRow("capital delta") << "Symbol" << 0xF044u << 0x394u;
    // The font name is in small letters here, so names have to match whatever their case.
    QTest::newRow("omega") << "symbol" << 0xF077u << 0x3C9u;
    QTest::newRow("a digit keeps its meaning") << "Symbol" << 0x32u << 0x32u;
    // The result is the true minus sign, not the hyphen 2D that the low byte would be in ASCII.
    QTest::newRow("minus") << "Symbol" << 0xF02Du << 0x2212u;
    QTest::newRow("plus or minus") << "Symbol" << 0xF0B1u << 0xB1u;
    QTest::newRow("less or equal") << "Symbol" << 0xF0A3u << 0x2264u;
    QTest::newRow("square root") << "Symbol" << 0xF0D6u << 0x221Au;
    QTest::newRow("tick") << "Wingdings" << 0xF0FCu << 0x2713u;
    QTest::newRow("smiley, not known") << "Wingdings" << 0xF04Au << 0u;
    QTest::newRow("Symbol's Euro slot, not known") << "Symbol" << 0xF0A0u << 0u;
    // The code 70 would be pi in Symbol. In an ordinary font it is just the letter "p" and must
    // not be translated, so the answer is "not known".
    QTest::newRow("not a symbol font") << "Times New Roman" << 0x70u << 0u;
}

void OfficeReaderTest::symbolFontCharacters() {
    QFETCH(QString, font);
    QFETCH(uint, code);
    QFETCH(uint, unicode);
    const auto read = tracnghiem::SymbolFont::unicode(font.toStdString(), code);
    // unicode() gives an optional, and 0 stands for its empty state so that one column can hold
    // both outcomes. A converter that returned an actual 0 would pass as "not known".
    QCOMPARE(read ? static_cast<uint>(*read) : 0u, unicode);
}

// Runs with an application object that needs no display, so the tests also work on a machine
// without a screen. The .moc include after it is needed because the Q_OBJECT class is defined in
// this source file and not in a header.
QTEST_GUILESS_MAIN(OfficeReaderTest)
#include "tst_officereader.moc"
