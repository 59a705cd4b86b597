// The compact lists a large bank is read into: questions kept as places in the text they were
// read from, and lines numbered by their place. Each behaves as the plain list it replaces.
#include <QtTest>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "authoring/bank/FieldLines.h"
#include "authoring/bank/QuestionList.h"
#include "authoring/bytes/LineList.h"

using tracnghiem::cauhoi;
using tracnghiem::LineList;
using tracnghiem::QuestionList;
using tracnghiem::TextLine;

class QuestionListTest : public QObject {
    Q_OBJECT

private slots:
    void fieldsInTheSourceAreNotCopied();
    void editsAsAVectorWould();
    void lineNumbers();
    void fieldLinesPastFourBillion();
};

// Fields that lie in the source are read from it; others from a copy, whatever happens to the
// text they were given in.
void QuestionListTest::fieldsInTheSourceAreNotCopied() {
    const auto source = std::make_shared<const std::string>("Thủ đô?\nHà Nội\nHuế\nVinh\nĐà Lạt\n");
    QuestionList list(source);
    std::vector<std::string_view> lines;
    for (std::string_view text = *source; !text.empty();
         text.remove_prefix(lines.back().size() + 1)) {
        lines.push_back(text.substr(0, text.find('\n')));
    }
    {
        const std::string key(1, 'b');  // gone after this block: the list holds a copy
        list.add({lines[0], lines[1], lines[2], lines[3], lines[4], key});
    }

    const cauhoi expected{"Thủ đô?", "Hà Nội", "Huế", "Vinh", "Đà Lạt", "b"};
    QVERIFY(list == std::vector<cauhoi>{expected});
    for (std::size_t field = 0; field < 5; ++field) {
        const char* at = list.field(0, field).data();
        QVERIFY2(at >= source->data() && at < source->data() + source->size(),
                 "a field in the source was copied");
    }
    const char* keyAt = list.field(0, 5).data();
    QVERIFY(keyAt < source->data() || keyAt >= source->data() + source->size());

    // Copies and lists sharing the source see the same text; the source lives as long as they.
    QuestionList copy = list;
    QuestionList other = list.sharingSource();
    other.add(list.fields(0));
    QVERIFY(copy == list && other == list);
    QCOMPARE(other.field(0, 0).data(), list.field(0, 0).data());
}

// Random edits, each made to the list and to a vector: after each, both hold the same
// questions. Long texts, edited many times, make the list rebuild its own buffer.
void QuestionListTest::editsAsAVectorWould() {
    const auto source = std::make_shared<const std::string>(std::string(4096, 's'));
    QuestionList list(source);
    std::vector<cauhoi> expected;
    std::mt19937 random(20261215);
    const auto someText = [&] {
        const std::size_t length = random() % 3 == 0 ? 20000 + random() % 5000 : random() % 40;
        return std::string(length, static_cast<char>('a' + random() % 26));
    };
    const auto someQuestion = [&] {
        return cauhoi{someText(), someText(), someText(), someText(), someText(), "a"};
    };
    for (int step = 0; step < 3000; ++step) {
        const std::size_t size = expected.size();
        const std::size_t at = size == 0 ? 0 : random() % size;
        switch (size < 5 ? 0 : random() % 6) {
            case 0: {
                const cauhoi question = someQuestion();
                list.insert(at, question);
                expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(at), question);
                break;
            }
            case 1: {
                const std::string_view view = std::string_view(*source).substr(random() % 4000, 50);
                list.add({view, view, view, view, view, view});
                const std::string copy(view);
                expected.push_back({copy, copy, copy, copy, copy, copy});
                break;
            }
            case 2:
                QVERIFY(list.take(at) == expected[at]);
                expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(at));
                break;
            case 3: {
                const std::size_t to = random() % size;
                list.move(at, to);
                const cauhoi moved = expected[at];
                expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(at));
                expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(to), moved);
                break;
            }
            default: {
                const std::size_t field = random() % 6;
                // Half the time the new text is a view of the list's own field.
                const bool own = random() % 2 == 0 && !list.field(at, field).empty();
                const std::string text =
                    own ? std::string(list.field(at, field).substr(1)) : someText();
                list.setField(at, field, own ? list.field(at, field).substr(1) : text);
                expected[at].*tracnghiem::kCauhoiFields[field] = text;
                break;
            }
        }
        QVERIFY2(list == expected, qPrintable(QStringLiteral("after step %1").arg(step)));
    }
    QVERIFY(list.toVector() == expected);
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, list.at(list.size()));
}

// Lines of one text numbered 1, 2, 3... in order stay compact; a line from elsewhere and any
// other numbering are kept as given, the lines before them unchanged.
void QuestionListTest::lineNumbers() {
    const std::string_view text = "một\nhai\n";
    LineList lines(text);
    lines.push_back({text.substr(0, text.find('\n')), 1});
    lines.push_back({text.substr(text.find('h'), 3), 2});
    QCOMPARE(lines[0].text.data(), text.data());
    QCOMPARE(lines[1].number, std::uint64_t(2));
    lines.push_back({"năm", 5});  // from elsewhere, and not numbered 3
    QCOMPARE(lines[1].text.data(), text.data() + text.find('h'));
    lines.push_back({"sáu", 6});
    std::vector<std::uint64_t> numbers;
    std::vector<std::string_view> texts;
    for (const TextLine& line : lines) {
        numbers.push_back(line.number);
        texts.push_back(line.text);
    }
    QCOMPARE(numbers, (std::vector<std::uint64_t>{1, 2, 5, 6}));
    QCOMPARE(texts, (std::vector<std::string_view>{"một", "hai", "năm", "sáu"}));
    const auto found = std::find_if(lines.begin(), lines.end(),
                                    [](const TextLine& line) { return line.text == "năm"; });
    QCOMPARE(found - lines.begin(), 2);
    QCOMPARE(found->number, std::uint64_t(5));
    QCOMPARE(lines[lines.size() - 1].number, std::uint64_t(6));
}

// The fields' lines are kept narrow while they can be, and whole once one cannot.
void QuestionListTest::fieldLinesPastFourBillion() {
    tracnghiem::FieldLines lines;
    const tracnghiem::FieldLines::Lines first{2, 3, 4, 5, 6, 7};
    const tracnghiem::FieldLines::Lines far{8, 9, 10, 11, 12, 5000000000};
    lines.push_back(first);
    QVERIFY(lines[0] == first);
    lines.push_back(far);
    lines.push_back(first);
    QCOMPARE(lines.size(), std::size_t(3));
    QVERIFY(lines[0] == first && lines[1] == far && lines[2] == first);
}

QTEST_GUILESS_MAIN(QuestionListTest)
#include "tst_questionlist.moc"
