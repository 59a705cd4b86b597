// The bank-reading library: the encoding tables over the whole Vietnamese alphabet, the
// detector where it must hesitate, key forms, and the writer read back by the importer. Saving
// is tested in tst_safefilewriter.

#include <fcntl.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/unorm2.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "authoring/BankImporter.h"
#include "authoring/bank/BankWriter.h"
#include "authoring/bank/KeyForm.h"
#include "authoring/bytes/EncodingDetector.h"
#include "authoring/bytes/LegacyFontDecoder.h"
#include "authoring/bytes/Transcoder.h"
#include "authoring/bytes/Utf8.h"
#include "authoring/files/BoundedReader.h"
#include "authoring/files/MemoryBudget.h"

using tracnghiem::BankImporter;
using tracnghiem::BankWriter;
using tracnghiem::cauhoi;
using tracnghiem::TextEncoding;
using tracnghiem::Transcoder;

Q_DECLARE_METATYPE(TextEncoding)

namespace {

// The twelve vowels and the tones in the order of the published tables: none, huyền (grave),
// hỏi (hook), ngã (tilde), sắc (acute), nặng (dot below).
const char* const kVowels[12] = {"a", "ă", "â", "e", "ê", "i", "o", "ô", "ơ", "u", "ư", "y"};
const char16_t kTones[6] = {0, 0x0300, 0x0309, 0x0303, 0x0301, 0x0323};
const char* const kToneNames[6] = {"", " huyền", " hỏi", " ngã", " sắc", " nặng"};

// TCVN3 (ABC), from the table VN3 of TCVN 5712:1993 as "Unicode & Vietnamese Legacy Character
// Encodings" (vietunicode.sourceforge.net/charset) lists it: the byte of each small letter.
// Capitals with a tone have no byte of their own: they are stored as the small letter.
const unsigned char kTcvn3[12][6] = {
    {'a', 0xB5, 0xB6, 0xB7, 0xB8, 0xB9},  {0xA8, 0xBB, 0xBC, 0xBD, 0xBE, 0xC6},
    {0xA9, 0xC7, 0xC8, 0xC9, 0xCA, 0xCB}, {'e', 0xCC, 0xCE, 0xCF, 0xD0, 0xD1},
    {0xAA, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6}, {'i', 0xD7, 0xD8, 0xDC, 0xDD, 0xDE},
    {'o', 0xDF, 0xE1, 0xE2, 0xE3, 0xE4},  {0xAB, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9},
    {0xAC, 0xEA, 0xEB, 0xEC, 0xED, 0xEE}, {'u', 0xEF, 0xF1, 0xF2, 0xF3, 0xF4},
    {0xAD, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9}, {'y', 0xFA, 0xFB, 0xFC, 0xFD, 0xFE}};
// The capitals TCVN3 has: the vowels without a tone.
const unsigned char kTcvn3Capitals[12] = {'A', 0xA1, 0xA2, 'E', 0xA3, 'I',
                                          'O', 0xA4, 0xA5, 'U', 0xA6, 'Y'};

// VNI-Windows, from the same table: the small letter's bytes; a capital is the capital base
// letter with each byte above 0x7F lowered by 0x20.
const char* const kVni[12][6] = {
    {"a", "a\xF8", "a\xFB", "a\xF5", "a\xF9", "a\xEF"},
    {"a\xEA", "a\xE8", "a\xFA", "a\xFC", "a\xE9", "a\xEB"},
    {"a\xE2", "a\xE0", "a\xE5", "a\xE3", "a\xE1", "a\xE4"},
    {"e", "e\xF8", "e\xFB", "e\xF5", "e\xF9", "e\xEF"},
    {"e\xE2", "e\xE0", "e\xE5", "e\xE3", "e\xE1", "e\xE4"},
    {"i", "\xEC", "\xE6", "\xF3", "\xED", "\xF2"},
    {"o", "o\xF8", "o\xFB", "o\xF5", "o\xF9", "o\xEF"},
    {"o\xE2", "o\xE0", "o\xE5", "o\xE3", "o\xE1", "o\xE4"},
    {"\xF4", "\xF4\xF8", "\xF4\xFB", "\xF4\xF5", "\xF4\xF9", "\xF4\xEF"},
    {"u", "u\xF8", "u\xFB", "u\xF5", "u\xF9", "u\xEF"},
    {"\xF6", "\xF6\xF8", "\xF6\xFB", "\xF6\xF5", "\xF6\xF9", "\xF6\xEF"},
    {"y", "y\xF8", "y\xFB", "y\xF5", "y\xF9", "\xEE"}};

// Windows-1258 as Notepad writes it: the letter with its vowel sign, then the tone as a
// combining byte (Microsoft's table for code page 1258).
const char* const kCp1258Small[12] = {"a", "\xE3", "\xE2", "e", "\xEA", "i",
                                      "o", "\xF4", "\xF5", "u", "\xFD", "y"};
const char* const kCp1258Capital[12] = {"A", "\xC3", "\xC2", "E", "\xCA", "I",
                                        "O", "\xD4", "\xD5", "U", "\xDD", "Y"};
const char* const kCp1258Tones[6] = {"", "\xCC", "\xD2", "\xDE", "\xEC", "\xF2"};

QByteArray vniCapital(const char* small) {
    QByteArray bytes(small);
    for (char& c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        c = byte >= 0x80 ? static_cast<char>(byte - 0x20) : static_cast<char>(std::toupper(byte));
    }
    return bytes;
}

std::string decoded(const QByteArray& bytes, TextEncoding encoding) {
    return Transcoder::toUtf8Nfc(std::string_view(bytes.constData(), bytes.size()), encoding);
}

// A file system that fails one chosen call with a chosen error and passes the others on.
std::vector<cauhoi> sampleQuestions() {
    return {
        {"Thủ đô của Việt Nam là thành phố nào?", "Hà Nội", "Huế", "Đà Nẵng", "Hồ Chí Minh", "a"},
        {"Một năm có bao nhiêu tháng, bao nhiêu quý?", "10 tháng, 2 quý", "12 tháng, 4 quý",
         " có \"dấu ngoặc\" ", "", "b"}};
}

}  // namespace

class AuthoringTest : public QObject {
    Q_OBJECT

private slots:
    void encodingTables_data();
    void encodingTables();
    void detectorHesitates_data();
    void detectorHesitates();
    void tcvn3CapitalsAreFlagged();
    void keyForms_data();
    void keyForms();
    void foldingIsUnicodes();
    void singleByteTablesNormalizeAsIcu();
    void plainLatinNeedsNoNormalizing();
    void writerReadBack_data();
    void writerReadBack();
    void writerRefusesLineBreaks();
    void utf8WithStrayBytes_data();
    void utf8WithStrayBytes();
    void memoryBudget_data();
    void memoryBudget();
    void pipesWithinTheBudget_data();
    void pipesWithinTheBudget();
};

// Every letter of the Vietnamese alphabet with every tone, in both cases, in the three 8-bit
// encodings: each decodes to the one precomposed letter.
void AuthoringTest::encodingTables_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<QString>("letter");

    for (int vowel = 0; vowel < 12; ++vowel) {
        for (int tone = 0; tone < 6; ++tone) {
            QString small = QString::fromUtf8(kVowels[vowel]);
            if (kTones[tone] != 0) {
                small += QChar(kTones[tone]);
            }
            small = small.normalized(QString::NormalizationForm_C);
            const QString capital = small.toUpper();
            const QByteArray name = (small + kToneNames[tone]).toUtf8();

            const QByteArray tcvn3Small(1, static_cast<char>(kTcvn3[vowel][tone]));
            const QByteArray tcvn3Capital(
                1, static_cast<char>(tone == 0 ? kTcvn3Capitals[vowel] : kTcvn3[vowel][tone]));
            QTest::addRow("TCVN3 %s", name.constData())
                << tcvn3Small << TextEncoding::Tcvn3 << small;
            QTest::addRow("TCVN3 capital %s", name.constData())
                << tcvn3Capital << TextEncoding::Tcvn3 << (tone == 0 ? capital : small);

            QTest::addRow("VNI %s", name.constData())
                << QByteArray(kVni[vowel][tone]) << TextEncoding::Vni << small;
            QTest::addRow("VNI capital %s", name.constData())
                << vniCapital(kVni[vowel][tone]) << TextEncoding::Vni << capital;

            QTest::addRow("Windows-1258 %s", name.constData())
                << QByteArray(kCp1258Small[vowel]) + kCp1258Tones[tone] << TextEncoding::Windows1258
                << small;
            QTest::addRow("Windows-1258 capital %s", name.constData())
                << QByteArray(kCp1258Capital[vowel]) + kCp1258Tones[tone]
                << TextEncoding::Windows1258 << capital;
        }
    }
    QTest::newRow("TCVN3 đ") << QByteArray("\xAE") << TextEncoding::Tcvn3 << "đ";
    QTest::newRow("TCVN3 Đ") << QByteArray("\xA7") << TextEncoding::Tcvn3 << "Đ";
    QTest::newRow("VNI đ") << QByteArray("\xF1") << TextEncoding::Vni << "đ";
    QTest::newRow("VNI Đ") << QByteArray("\xD1") << TextEncoding::Vni << "Đ";
    QTest::newRow("Windows-1258 đ") << QByteArray("\xF0") << TextEncoding::Windows1258 << "đ";
    QTest::newRow("Windows-1258 Đ") << QByteArray("\xD0") << TextEncoding::Windows1258 << "Đ";
    // What a word processor adds around the letters keeps its Windows-1252 meaning.
    QTest::newRow("TCVN3 curly quotes")
        << QByteArray("\x93\xAE\xAB\x94") << TextEncoding::Tcvn3 << "“đô”";
    QTest::newRow("VNI curly quotes")
        << QByteArray("\x93\xF1o\xE2\x94") << TextEncoding::Vni << "“đô”";
    QTest::newRow("UTF-16 LE with a mark")
        << QByteArray("\xFF\xFE\xBF\x1E\n\0", 6) << TextEncoding::Utf16Le << "ế\n";
    QTest::newRow("UTF-16 BE without a mark")
        << QByteArray("\x1E\xBF\0\n", 4) << TextEncoding::Utf16Be << "ế\n";
    QTest::newRow("UTF-8 decomposed")
        << QByteArray("e\xCC\x82\xCC\x81") << TextEncoding::Utf8 << "ế";
}

void AuthoringTest::encodingTables() {
    QFETCH(QByteArray, bytes);
    QFETCH(TextEncoding, encoding);
    QFETCH(QString, letter);

    QCOMPARE(QString::fromStdString(decoded(bytes, encoding)), letter);
}

// With too little text to tell the 8-bit encodings apart, the detector names the others.
void AuthoringTest::detectorHesitates_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<bool>("hesitates");

    QTest::newRow("one odd byte") << QByteArray("1\n\xE1\n") << TextEncoding::Windows1258 << true;
    QTest::newRow("UTF-8 with a stray byte")
        << QByteArray("Thủ đô của Việt Nam là thành phố \xE0 nào?") << TextEncoding::Utf8 << false;
    QTest::newRow("TCVN3 sentence") << QByteArray(
                                           "Th\xF1 \xAE\xAB c\xF1"
                                           "a Vi\xD6t Nam l\xB5 th\xB5nh ph\xE8 n\xB5o?")
                                    << TextEncoding::Tcvn3 << false;
    QTest::newRow("VNI sentence") << QByteArray(
                                         "Thu\xFB \xF1o\xE2 cu\xFB"
                                         "a Vie\xE4t Nam la\xF8 tha\xF8nh pho\xE1 na\xF8o?")
                                  << TextEncoding::Vni << false;
    QTest::newRow("Windows-1258 sentence")
        << QByteArray(
               "Thu\xD2 \xF0\xF4 cu\xD2"
               "a Vi\xEA\xF2t Nam l\xE0 th\xE0nh ph\xF4\xEC n\xE0o?")
        << TextEncoding::Windows1258 << false;
}

void AuthoringTest::detectorHesitates() {
    QFETCH(QByteArray, bytes);
    QFETCH(TextEncoding, encoding);
    QFETCH(bool, hesitates);

    const auto guess =
        tracnghiem::EncodingDetector::detect(std::string_view(bytes.constData(), bytes.size()));
    if (!hesitates) {
        QCOMPARE(guess.encoding, encoding);
    }
    QCOMPARE(!guess.alternatives.empty(), hesitates);
}

// TCVN3 keeps a capital with a tone as the small letter: a text starting with one is pointed
// out, since only the teacher knows which it was.
void AuthoringTest::tcvn3CapitalsAreFlagged() {
    const std::string bank =
        "1\n\xB8n \xAE\xE9 \xAD\xED"
        "c t\xABn gi\xB8o n\xB5o?\n"
        "Ph\xE3\n\xA4ng\nB\nC\na\n";
    const auto imported = BankImporter::import(bank, {std::nullopt, TextEncoding::Tcvn3});
    QCOMPARE(imported.questions.at(0).nd, std::string("án độ ước tôn giáo nào?"));
    QCOMPARE(imported.findings.size(), std::size_t{1});
    QCOMPARE(imported.findings[0].line, std::uint64_t{2});
    QVERIFY(QString::fromStdString(imported.findings[0].message)
                .startsWith("câu 1, nội dung câu hỏi bắt đầu bằng chữ thường \"á\""));
}

void AuthoringTest::keyForms_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("letter");  // empty: none can be read

    const struct {
        const char* key;
        const char* letter;
    } rows[] = {{"a", "a"},
                {"B", "b"},
                {" c\t", "c"},
                {"d.", "d"},
                {"B)", "b"},
                {"(c)", "c"},
                {"Đáp án: B", "b"},
                {"ĐÁP ÁN ĐÚNG: d", "d"},
                {"đáp án đúng - a", "a"},
                {"ANSWER: A", "a"},
                {"ĐA: c", "c"},
                {"DAP AN: C", "c"},
                {"Đáp Án Đúng: (B)", "b"},
                {"e", ""},
                {"12", ""},
                {"", ""},
                {"Hà Nội", ""},
                {"Đáp án", ""},
                {"a b", ""}};
    for (const auto& row : rows) {
        QTest::newRow(row.key) << QString::fromUtf8(row.key) << QString::fromUtf8(row.letter);
    }
}

void AuthoringTest::keyForms() {
    QFETCH(QString, key);
    QFETCH(QString, letter);

    const auto read = tracnghiem::KeyForm::read(key.toStdString());
    QCOMPARE(read ? QString(QChar(*read)) : QString(), letter);
}

// Keys and labels are compared case-folded. The fast folding of Vietnamese and Latin letters
// gives what ICU's full folding gives, for every toned capital, for the letters whose folding
// is longer than one letter, for other scripts and for bytes that are not UTF-8.
void AuthoringTest::foldingIsUnicodes() {
    std::vector<std::string> texts = {"ĐÁP ÁN ĐÚNG: B", "Straße", "İSTANBUL", "ŉ ǰ ẞ ẖ",
                                      "ΣΟΦΊΑ ΐ",        "ﬁ Ǆ ǅ",  "ДА: Б",    "bad \xC3 byte \xFF"};
    for (const char* vowel : kVowels) {
        for (const char16_t tone : kTones) {
            icu::UnicodeString letter = icu::UnicodeString::fromUTF8(vowel);
            if (tone != 0) {
                letter.append(static_cast<UChar>(tone));
            }
            UErrorCode status = U_ZERO_ERROR;
            std::string composed;
            std::string decomposed;
            icu::Normalizer2::getNFCInstance(status)
                ->normalize(letter.toUpper(), status)
                .toUTF8String(composed);
            letter.toUTF8String(decomposed);
            texts.push_back("Đ" + composed + decomposed + "x");
        }
    }
    for (const std::string& text : texts) {
        std::string expected;
        icu::UnicodeString::fromUTF8(text).foldCase().toUTF8String(expected);
        QCOMPARE(tracnghiem::KeyForm::folded(text), expected);
    }
}

// TCVN3 and Windows-1258 are converted by a table, composing only the tone marks with the
// letter before them: on every byte value and on random text heavy with marks, the result is
// what decoding everything and normalizing the whole with ICU gives.
void AuthoringTest::singleByteTablesNormalizeAsIcu() {
    std::mt19937 random(7);
    std::vector<std::string> texts(1, std::string());
    for (int byte = 0; byte < 256; ++byte) {
        texts[0] += static_cast<char>(byte);
    }
    const std::string marks = "\xB0\xB1\xB2\xB3\xB4\xCC\xD2\xDE\xEC\xF2";
    for (int n = 0; n < 200; ++n) {
        std::string text;
        for (int i = 0; i < 64; ++i) {
            const auto pick = random() % 4;
            text += pick == 0   ? marks[random() % marks.size()]
                    : pick == 1 ? static_cast<char>('a' + random() % 26)
                                : static_cast<char>(random() % 256);
        }
        texts.push_back(text);
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    for (const std::string& text : texts) {
        const auto length = static_cast<int32_t>(text.size());
        std::string tcvn3;
        std::string windows1258;
        nfc->normalize(tracnghiem::LegacyFontDecoder::tcvn3(text), status).toUTF8String(tcvn3);
        nfc->normalize(icu::UnicodeString(text.data(), length, "windows-1258"), status)
            .toUTF8String(windows1258);
        QVERIFY(U_SUCCESS(status));
        QCOMPARE(Transcoder::toUtf8Nfc(text, TextEncoding::Tcvn3), tcvn3);
        QCOMPARE(Transcoder::toUtf8Nfc(text, TextEncoding::Windows1258), windows1258);
    }
}

// Text that isPlainLatin accepts is taken as NFC without asking ICU: every character of its
// ranges is a starter that composes with nothing before it. And it accepts only well-formed
// UTF-8.
void AuthoringTest::plainLatinNeedsNoNormalizing() {
    for (UChar32 c = 0; c < 0x1F00; c = c == 0x2FF ? 0x1E00 : c + 1) {
        QVERIFY2(u_getIntPropertyValue(c, UCHAR_NFC_QUICK_CHECK) == UNORM_YES &&
                     u_getCombiningClass(c) == 0,
                 qPrintable(QString::number(c, 16)));
        std::string one;
        icu::UnicodeString(c).toUTF8String(one);
        QVERIFY(tracnghiem::Utf8::isPlainLatin(one + "Thủ đô"));
    }
    for (const char* text : {"a\xCC\x80", "\xE1\xBC\x80", "\xC3", "\xE1\xBA", "\xC0\x80",
                             "\xED\xA0\x80", "\xE1\xBB\xC0", "abcdefgh\xFF"}) {
        QVERIFY2(!tracnghiem::Utf8::isPlainLatin(text), text);
    }
}

// What the writer writes, the importer reads back as the same questions.
void AuthoringTest::writerReadBack_data() {
    QTest::addColumn<bool>("csv");
    QTest::newRow("bank") << false;
    QTest::newRow("spreadsheet") << true;
}

void AuthoringTest::writerReadBack() {
    QFETCH(bool, csv);

    const tracnghiem::QuestionList questions(sampleQuestions());
    const std::string bytes = csv ? BankWriter::csv(questions) : BankWriter::bodecauhoi(questions);
    const auto imported = BankImporter::import(bytes);
    QCOMPARE(imported.format, std::string(csv ? "csv" : "bodecauhoi"));
    QVERIFY(imported.complete);
    QVERIFY(imported.questions == questions);
    if (!csv) {
        QCOMPARE(bytes.substr(0, 2), std::string("2\n"));
        QVERIFY(imported.findings.empty());
        QVERIFY(imported.changes.empty());
    }
}

void AuthoringTest::writerRefusesLineBreaks() {
    for (const char* text : {"a\nb", "a\rb", "a\x1a"}) {
        auto questions = sampleQuestions();
        questions[1].cc = text;
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 BankWriter::bodecauhoi(tracnghiem::QuestionList(questions)));
    }
}

// A UTF-8 file with a few stray bytes stays UTF-8, each stray byte reported; one where stray
// bytes are as many as half its UTF-8 letters or more mixes encodings and is read as 8-bit,
// rather than written with a "�" for every stray byte.
void AuthoringTest::utf8WithStrayBytes_data() {
    QTest::addColumn<int>("letters");  // two-byte UTF-8 letters ("ô")
    QTest::addColumn<int>("stray");    // bytes that are no UTF-8 (TCVN3's "đ", 0xAE)
    QTest::addColumn<bool>("utf8");

    QTest::newRow("one stray byte among many letters") << 20 << 1 << true;
    QTest::newRow("one stray byte for two letters") << 8 << 4 << true;
    QTest::newRow("one stray byte for fewer than two letters") << 7 << 4 << false;
    QTest::newRow("as many stray bytes as letters") << 4 << 4 << false;
    QTest::newRow("more stray bytes than letters") << 2 << 6 << false;
}

void AuthoringTest::utf8WithStrayBytes() {
    QFETCH(int, letters);
    QFETCH(int, stray);
    QFETCH(bool, utf8);

    std::string text = "1\n";
    for (int i = 0; i < letters; ++i) {
        text += "\xC3\xB4 ";
    }
    for (int i = 0; i < stray; ++i) {
        text += "\xAE ";
    }
    const auto guess = tracnghiem::EncodingDetector::detect(text);
    QCOMPARE(guess.encoding == TextEncoding::Utf8, utf8);
}

// A file is refused when reading it would take more than the memory left: twelve times its
// size at most. The free memory is given, so that each row is the same on every machine.
void AuthoringTest::memoryBudget_data() {
    QTest::addColumn<qulonglong>("fileMegabytes");
    QTest::addColumn<qulonglong>("availableMegabytes");
    QTest::addColumn<bool>("refused");

    QTest::newRow("small file") << 1ull << 1000ull << false;
    QTest::newRow("a twelfth of the memory") << 83ull << 1000ull << false;
    QTest::newRow("more than a twelfth") << 84ull << 1000ull << true;
    QTest::newRow("a tenth of the memory") << 100ull << 1000ull << true;
    QTest::newRow("as large as the memory") << 1000ull << 1000ull << true;
}

void AuthoringTest::memoryBudget() {
    QFETCH(qulonglong, fileMegabytes);
    QFETCH(qulonglong, availableMegabytes);
    QFETCH(bool, refused);

    const auto why =
        tracnghiem::MemoryBudget::tooLarge(fileMegabytes << 20, availableMegabytes << 20);
    QCOMPARE(why.has_value(), refused);
    if (refused) {
        QCOMPARE(QString::fromStdString(*why),
                 QString("tệp nặng %1 MB, đọc tệp cần tới %2 MB bộ nhớ mà máy chỉ còn %3 MB "
                         "trống; hãy chia tệp thành nhiều tệp nhỏ hơn, hoặc đóng bớt chương trình "
                         "khác rồi thử lại")
                     .arg(fileMegabytes)
                     .arg(fileMegabytes * 12)
                     .arg(availableMegabytes));
    }
}

// A pipe, whose size nobody knows before its end, is counted as it is read: refused with the
// sentence a file of that size gets once what came no longer fits, not read until memory runs
// out; a file on disk is refused before it is read.
void AuthoringTest::pipesWithinTheBudget_data() {
    QTest::addColumn<bool>("pipe");
    QTest::addColumn<qulonglong>("availableMegabytes");
    QTest::addColumn<bool>("refused");

    QTest::newRow("pipe that fits") << true << 120ull << false;
    QTest::newRow("pipe past the budget") << true << 12ull << true;
    QTest::newRow("file that fits") << false << 120ull << false;
    QTest::newRow("file past the budget") << false << 12ull << true;
}

void AuthoringTest::pipesWithinTheBudget() {
    QFETCH(bool, pipe);
    QFETCH(qulonglong, availableMegabytes);
    QFETCH(bool, refused);

    const std::string bytes(3 << 20, 'x');  // 3 MB: the budget of 12 MB is 1 MB
    QTemporaryDir work;
    QVERIFY(work.isValid());
    std::string path = work.filePath("bank").toStdString();
    int ends[2] = {-1, -1};
    std::thread writer;
    // A writer left with no reader gets an error, not the signal that would end the test.
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    if (pipe) {
        QCOMPARE(::pipe2(ends, O_CLOEXEC), 0);
        path = "/proc/self/fd/" + std::to_string(ends[0]);
        writer = std::thread([&] {
            for (std::size_t at = 0; at < bytes.size();) {
                const long count = ::write(ends[1], bytes.data() + at, bytes.size() - at);
                if (count <= 0) {
                    break;
                }
                at += static_cast<std::size_t>(count);
            }
            ::close(ends[1]);
        });
    } else {
        QFile file(QString::fromStdString(path));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes.data(), static_cast<qint64>(bytes.size())),
                 static_cast<qint64>(bytes.size()));
    }
    QString error;
    std::size_t read = 0;
    try {
        read = tracnghiem::BoundedReader::readAll(
                   path, tracnghiem::BankFile::Accept::RegularFilesAndPipes, std::nullopt,
                   availableMegabytes << 20)
                   .size();
    } catch (const tracnghiem::ReadRefused& refusal) {
        error = QString::fromUtf8(refusal.what());
    }
    if (pipe) {
        ::close(ends[0]);
        writer.join();
    }
    std::signal(SIGPIPE, previous);
    QCOMPARE(!error.isEmpty(), refused);
    if (refused) {
        // The sentence of MemoryBudget, with the size read so far for a pipe.
        QVERIFY2(error.startsWith("tệp nặng ") &&
                     error.contains(QString(" MB bộ nhớ mà máy chỉ còn %1 MB trống; hãy chia tệp")
                                        .arg(availableMegabytes)),
                 qPrintable(error));
        if (!pipe) {
            QVERIFY2(error.startsWith("tệp nặng 3 MB, đọc tệp cần tới 36 MB"), qPrintable(error));
        }
    } else {
        QCOMPARE(read, bytes.size());
    }
}

QTEST_GUILESS_MAIN(AuthoringTest)
#include "tst_authoring.moc"
