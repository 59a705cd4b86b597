// Word, LibreOffice and spreadsheet files read from memory: each fixture's lines as a reader
// sees them, with their emphasis, pictures and equations; each sheet's rows; and the old,
// damaged and hostile files each refused with its own message.

#include <QFile>
#include <QtTest>
#include <string>

#include "authoring/office/ListNumberFormat.h"
#include "authoring/office/OfficeReader.h"
#include "authoring/office/SymbolFont.h"

using tracnghiem::DocumentText;
using tracnghiem::ListNumberFormat;
using tracnghiem::OfficeKind;
using tracnghiem::OfficeReader;
using tracnghiem::OfficeReadResult;

Q_DECLARE_METATYPE(OfficeKind)
Q_DECLARE_METATYPE(ListNumberFormat::Style)

namespace {

QByteArray fixture(const char* name) {
    QFile file(QStringLiteral(OFFICE_FIXTURES "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("missing fixture %s", name);
    }
    return file.readAll();
}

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
    std::size_t at = 0;
    for (const DocumentText::Run& run : line.runs) {
        text += QString::fromStdString(line.text.substr(at, run.begin - at));
        QString kinds;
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
    return text + QString::fromStdString(line.text.substr(at));
}

// The five questions of the exam fixtures, one paragraph a line.
QStringList examLines() {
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

class OfficeReaderTest : public QObject {
    Q_OBJECT

private slots:
    void documents_data();
    void documents();
    void sheets_data();
    void sheets();
    void refusals_data();
    void refusals();
    void listNumbers_data();
    void listNumbers();
    void symbolFontCharacters_data();
    void symbolFontCharacters();
};

void OfficeReaderTest::documents_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<OfficeKind>("kind");
    QTest::addColumn<QStringList>("lines");

    // The fifth question's "ầ" is "â" and a combining grave in the next run: one letter in NFC.
    QTest::newRow("exam.docx") << fixture("exam.docx") << OfficeKind::Docx << examLines();
    QTest::newRow("exam.odt") << fixture("exam.odt") << OfficeKind::Odt << examLines();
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
    QTest::newRow("right answer marked")
        << fixture("emphasis.docx") << OfficeKind::Docx
        << QStringList{"Đề kiểm tra",    "Câu 1: Thủ đô của Việt Nam là thành phố nào?",
                       "A. {u:Hà Nội}",  "B. {b:Huế}",
                       "C. {c:Đà Nẵng}", "D. {h:Cần Thơ}",
                       "E. Vinh",        "F. {b:Hải Phòng}{bi: (cả hai)}",
                       "G. chữ to"};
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
    QTest::newRow("headers, notes, comments, deletions left out")
        << fixture("hidden.docx") << OfficeKind::Docx
        << QStringList{"Câu 1: Thủ đô của Việt Nam?", "A. Hà Nội", "B. Huế", "C. Đà Nẵng",
                       "D. Cần Thơ\tE. Vinh",         "Đáp án: A"};
    QTest::newRow("other namespace prefixes")
        << fixture("prefixes.docx") << OfficeKind::Docx << QStringList{"Câu 1: Một?", "{b:A. Có}"};
    QTest::newRow("main part under another name")
        << fixture("renamed.docx") << OfficeKind::Docx
        << QStringList{"Câu 1: Thủ đô của Việt Nam?", "A. Hà Nội", "B. Huế", "C. Đà Nẵng",
                       "D. Cần Thơ"};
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

    QCOMPARE(OfficeReader::recognise(view(file)), kind);
    const OfficeReadResult result = OfficeReader::read(view(file));
    QCOMPARE(QString::fromStdString(result.error), QString());
    QVERIFY(result.text.has_value());
    QVERIFY(result.rows.empty());
    QStringList read;
    std::uint64_t number = 0;
    for (const DocumentText::Line& line : result.text->lines) {
        QCOMPARE(line.number, ++number);
        std::size_t end = 0;
        for (const DocumentText::Run& run : line.runs) {
            QVERIFY(run.begin >= end && run.begin < run.end && run.end <= line.text.size());
            QVERIFY(run.emphasis != 0);
            end = run.end;
        }
        read << render(line);
    }
    QCOMPARE(read, lines);
}

void OfficeReaderTest::sheets_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<OfficeKind>("kind");
    QTest::addColumn<QStringList>("rows");  // cells separated by "|"

    // The second sheet is not read; an empty row and empty cells keep their places.
    QTest::newRow("exam.xlsx") << fixture("exam.xlsx") << OfficeKind::Xlsx
                               << examRows("6.5") + QStringList{"", "|||||||ghi chú"};
    QTest::newRow("Excel's namespace as x:")
        << fixture("prefixes.xlsx") << OfficeKind::Xlsx << QStringList{"Câu 1: Một?|1"};
    // Numbers as shown; repeated cells written out; LibreOffice's million empty rows dropped.
    QTest::newRow("exam.ods") << fixture("exam.ods") << OfficeKind::Ods
                              << examRows("6,5") + QStringList{"x|x||dòng một\ndòng hai"};
}

void OfficeReaderTest::sheets() {
    QFETCH(QByteArray, file);
    QFETCH(OfficeKind, kind);
    QFETCH(QStringList, rows);

    QCOMPARE(OfficeReader::recognise(view(file)), kind);
    const OfficeReadResult result = OfficeReader::read(view(file));
    QCOMPARE(QString::fromStdString(result.error), QString());
    QVERIFY(!result.text.has_value());
    QStringList read;
    for (const std::vector<std::string>& row : result.rows) {
        QStringList cells;
        for (const std::string& cell : row) {
            cells << QString::fromStdString(cell);
        }
        read << cells.join(QLatin1Char('|'));
    }
    QCOMPARE(read, rows);
}

void OfficeReaderTest::refusals_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<OfficeKind>("kind");
    QTest::addColumn<QString>("error");  // how the message starts

    const QByteArray ole("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    const auto utf16 = [](const char* name) {
        QByteArray wide;
        for (const char* c = name; *c != '\0'; ++c) {
            wide += *c;
            wide += '\0';
        }
        return wide;
    };
    QTest::newRow("old Word") << ole + QByteArray(500, '\0') + utf16("WordDocument")
                              << OfficeKind::LegacyDoc
                              << "Đây là tệp Word cũ (.doc). Hãy mở bằng Word hoặc LibreOffice "
                                 "rồi lưu thành .docx";
    QTest::newRow("old Excel") << ole + QByteArray(500, '\0') + utf16("Workbook")
                               << OfficeKind::LegacyXls << "Đây là tệp Excel cũ (.xls)";
    QTest::newRow("old Office file of another program")
        << ole + QByteArray(500, '\0') + utf16("PowerPoint Document") << OfficeKind::LegacyDoc
        << "Đây là tệp Word hoặc Excel cũ (97-2003).";
    QTest::newRow("Office file with a password")
        << ole + QByteArray(500, '\0') + utf16("EncryptedPackage") << OfficeKind::LegacyDoc
        << "Tệp được đặt mật khẩu. Hãy mở bằng Word hoặc Excel, gỡ mật khẩu";
    QTest::newRow("PDF") << QByteArray("%PDF-1.7\n%\xE2\xE3\n1 0 obj") << OfficeKind::Pdf
                         << "Đây là tệp PDF";
    QTest::newRow("plain text") << QByteArray("Câu 1: ...") << OfficeKind::None
                                << "Tệp không phải tệp Word, Excel hay LibreOffice";
    QTest::newRow("zip bomb") << fixture("bomb.docx") << OfficeKind::Docx
                              << "Tệp có phần nội dung quá lớn (trên 64 MiB khi giải nén)";
    QTest::newRow("wrong checksum")
        << fixture("corrupt.docx") << OfficeKind::Docx << "Tệp bị hỏng, không đọc được.";
    QTest::newRow("cut short") << fixture("truncated.docx") << OfficeKind::None
                               << "Tệp không phải tệp Word, Excel hay LibreOffice, hoặc đã bị hỏng";
    QTest::newRow("malformed XML")
        << fixture("malformed.docx") << OfficeKind::Docx << "Nội dung tệp bị hỏng";
    QTest::newRow("deep nesting") << fixture("deep.docx") << OfficeKind::Docx
                                  << "Tệp lồng quá nhiều lớp";
    QTest::newRow("encrypted part")
        << fixture("encrypted.docx") << OfficeKind::Docx << "Tệp được đặt mật khẩu.";
    QTest::newRow("bzip2 part") << fixture("bzip2.docx") << OfficeKind::Docx
                                << "Tệp được nén theo cách chương trình không đọc được.";
    QTest::newRow("LibreOffice password") << fixture("locked.odt") << OfficeKind::Odt
                                          << "Tệp được đặt mật khẩu. Hãy mở bằng LibreOffice";
    QTest::newRow("a million repeated rows")
        << fixture("repeat.ods") << OfficeKind::Ods << "Bảng tính quá lớn";
}

void OfficeReaderTest::refusals() {
    QFETCH(QByteArray, file);
    QFETCH(OfficeKind, kind);
    QFETCH(QString, error);

    QCOMPARE(OfficeReader::recognise(view(file)), kind);
    const OfficeReadResult result = OfficeReader::read(view(file));
    const QString message = QString::fromStdString(result.error);
    QVERIFY2(message.startsWith(error), qPrintable(message));
    QVERIFY(!result.text.has_value());
    QVERIFY(result.rows.empty());
}

void OfficeReaderTest::listNumbers_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<ListNumberFormat::Style>("style");
    QTest::addColumn<QString>("label");

    using Style = ListNumberFormat::Style;
    QTest::newRow("A") << 1 << Style::UpperLetter << "A";
    QTest::newRow("Z") << 26 << Style::UpperLetter << "Z";
    QTest::newRow("after Z, the letter twice") << 28 << Style::UpperLetter << "BB";
    QTest::newRow("small letter") << 4 << Style::LowerLetter << "d";
    QTest::newRow("roman") << 1994 << Style::UpperRoman << "MCMXCIV";
    QTest::newRow("small roman") << 9 << Style::LowerRoman << "ix";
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
    QTest::newRow("pi") << "Symbol" << 0xF070u << 0x3C0u;
    QTest::newRow("alpha, as text in the font") << "Symbol" << 0x61u << 0x3B1u;
    QTest::newRow("capital delta") << "Symbol" << 0xF044u << 0x394u;
    QTest::newRow("omega") << "symbol" << 0xF077u << 0x3C9u;
    QTest::newRow("a digit keeps its meaning") << "Symbol" << 0x32u << 0x32u;
    QTest::newRow("minus") << "Symbol" << 0xF02Du << 0x2212u;
    QTest::newRow("plus or minus") << "Symbol" << 0xF0B1u << 0xB1u;
    QTest::newRow("less or equal") << "Symbol" << 0xF0A3u << 0x2264u;
    QTest::newRow("square root") << "Symbol" << 0xF0D6u << 0x221Au;
    QTest::newRow("tick") << "Wingdings" << 0xF0FCu << 0x2713u;
    QTest::newRow("smiley, not known") << "Wingdings" << 0xF04Au << 0u;
    QTest::newRow("Symbol's Euro slot, not known") << "Symbol" << 0xF0A0u << 0u;
    QTest::newRow("not a symbol font") << "Times New Roman" << 0x70u << 0u;
}

void OfficeReaderTest::symbolFontCharacters() {
    QFETCH(QString, font);
    QFETCH(uint, code);
    QFETCH(uint, unicode);
    const auto read = tracnghiem::SymbolFont::unicode(font.toStdString(), code);
    QCOMPARE(read ? static_cast<uint>(*read) : 0u, unicode);
}

QTEST_GUILESS_MAIN(OfficeReaderTest)
#include "tst_officereader.moc"
