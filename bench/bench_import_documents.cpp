// Google Benchmark for the bank importer on a Word document of 2,000 questions, read as the
// checker reads it (BankImporter::import on the file's bytes). The .docx is written in memory
// with libzip, deflated as Word writes it; its paragraphs are cut into runs with fonts and sizes
// the way Word saves them. Throughput is in bytes of the .docx per second, and in bytes of its
// document.xml (the text the reader parses) per second.
//
// With --write-files=DIR it writes instead, for bench/import.sh, the .docx, the same questions
// as a plain text worksheet, and a one-question text bank, then exits.

#include <benchmark/benchmark.h>
#include <zip.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "authoring/BankImporter.h"

namespace {

constexpr int kQuestions = 2000;

// A run as Word saves one: its font and size, then the text.
std::string run(std::string_view text, bool bold = false) {
    std::string xml =
        "<w:r><w:rPr><w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New "
        "Roman\" w:cs=\"Times New Roman\"/>";
    if (bold) {
        xml += "<w:b/>";
    }
    xml += "<w:sz w:val=\"26\"/><w:szCs w:val=\"26\"/></w:rPr><w:t xml:space=\"preserve\">";
    xml += text;
    return xml + "</w:t></w:r>";
}

std::string tab() {
    return "<w:r><w:tab/></w:r>";
}

std::string paragraph(const std::string& runs) {
    return "<w:p><w:pPr><w:spacing w:after=\"0\" w:line=\"276\" w:lineRule=\"auto\"/>"
           "<w:jc w:val=\"both\"/></w:pPr>" +
           runs + "</w:p>";
}

// The questions of both files: header, "Câu N:" in bold, the question over two lines, answers
// two a line after a tab, "Đáp án: B", "HẾT".
struct Worksheet {
    std::string documentXml;
    std::string text;
};

Worksheet worksheet() {
    Worksheet sheet;
    std::string body;
    const char* const header[] = {"TRƯỜNG THPT NGUYỄN DU", "ĐỀ KIỂM TRA 45 PHÚT",
                                  "Họ và tên: ........"};
    for (const char* line : header) {
        body += paragraph(run(line, true));
        sheet.text += std::string(line) + "\n";
    }
    body += paragraph("");
    sheet.text += "\n";
    for (int k = 1; k <= kQuestions; ++k) {
        const std::string n = std::to_string(k);
        const std::string question = "Thủ đô của tỉnh số " + n + " là thành phố nào";
        const std::string rest = "trong các thành phố sau đây?";
        const std::string a = "Thành phố Hà Nội " + n;
        const std::string b = "Thành phố Huế " + n;
        const std::string c = "Thành phố Đà Nẵng " + n;
        const std::string d = "Thành phố Vinh " + n;
        const char key = "ABCD"[k % 4];
        body += paragraph(run("Câu " + n + ":", true) + run(" " + question));
        body += paragraph(run(rest));
        body += paragraph(run("A. " + a) + tab() + run("B. " + b));
        body += paragraph(run("C. " + c) + tab() + run("D. " + d));
        body += paragraph(run(std::string("Đáp án: ") + key));
        body += paragraph("");
        sheet.text += "Câu " + n + ": " + question + "\n" + rest + "\n";
        sheet.text += "A. " + a + "\tB. " + b + "\nC. " + c + "\tD. " + d + "\n";
        sheet.text += std::string("Đáp án: ") + key + "\n\n";
    }
    body += paragraph(run("----- HẾT -----"));
    sheet.text += "----- HẾT -----\n";
    sheet.documentXml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><w:body>" +
        body +
        "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1134\" "
        "w:right=\"1134\" w:bottom=\"1134\" w:left=\"1701\" w:header=\"720\" w:footer=\"720\" "
        "w:gutter=\"0\"/></w:sectPr></w:body></w:document>";
    return sheet;
}

void check(bool ok, const char* what) {
    if (!ok) {
        throw std::runtime_error(what);
    }
}

// The .docx: the parts Word needs to open it, deflated, in a zip written in memory.
std::string docx(const std::string& documentXml) {
    const std::pair<const char*, std::string> parts[] = {
        {"[Content_Types].xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<Types "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default "
         "Extension=\"rels\" "
         "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/><Default "
         "Extension=\"xml\" ContentType=\"application/xml\"/><Override "
         "PartName=\"/word/document.xml\" "
         "ContentType=\"application/"
         "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>"},
        {"_rels/.rels",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<Relationships "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
         "Id=\"rId1\" "
         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
         "officeDocument\" Target=\"word/document.xml\"/></Relationships>"},
        {"word/document.xml", documentXml},
    };
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    check(buffer != nullptr, "zip buffer");
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    check(archive != nullptr, "zip open");
    zip_source_keep(buffer);
    for (const auto& [name, content] : parts) {
        zip_source_t* source =
            zip_source_buffer(archive, content.data(), content.size(), 0);  // read at close
        check(source != nullptr, "zip part");
        const zip_int64_t index = zip_file_add(archive, name, source, ZIP_FL_ENC_UTF_8);
        check(index >= 0, "zip add");
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 6);
    }
    check(zip_close(archive) == 0, "zip close");
    zip_stat_t stat;
    check(zip_source_stat(buffer, &stat) == 0 && zip_source_open(buffer) == 0, "zip read");
    std::string bytes(static_cast<std::size_t>(stat.size), '\0');
    check(zip_source_read(buffer, bytes.data(), stat.size) == static_cast<zip_int64_t>(stat.size),
          "zip read");
    zip_source_close(buffer);
    zip_source_free(buffer);
    zip_error_fini(&error);
    return bytes;
}

struct Files {
    Worksheet sheet = worksheet();
    std::string docxBytes = docx(sheet.documentXml);
};

const Files& files() {
    static const Files made;
    return made;
}

void ImportWordDocument(benchmark::State& state) {
    const Files& made = files();
    for (auto _ : state) {
        const auto result = tracnghiem::BankImporter::import(made.docxBytes);
        if (!result.complete || result.questions.size() != kQuestions) {
            state.SkipWithError("the document did not import whole");
            break;
        }
        benchmark::DoNotOptimize(result);
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(made.docxBytes.size()));
    state.counters["xml_bytes_per_second"] =
        benchmark::Counter(iterations * static_cast<double>(made.sheet.documentXml.size()),
                           benchmark::Counter::kIsRate);
    state.counters["docx_bytes"] = static_cast<double>(made.docxBytes.size());
    state.counters["xml_bytes"] = static_cast<double>(made.sheet.documentXml.size());
}

// The same questions as plain text, for the ratio of a document to its text.
void ImportSameWorksheetAsText(benchmark::State& state) {
    const Files& made = files();
    for (auto _ : state) {
        const auto result = tracnghiem::BankImporter::import(made.sheet.text);
        if (!result.complete || result.questions.size() != kQuestions) {
            state.SkipWithError("the text did not import whole");
            break;
        }
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(made.sheet.text.size()));
}

void write(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    check(out.good(), "cannot write the files");
}

}  // namespace

BENCHMARK(ImportWordDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(ImportSameWorksheetAsText)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    constexpr std::string_view kWrite = "--write-files=";
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.starts_with(kWrite)) {
            const std::string folder(argument.substr(kWrite.size()));
            write(folder + "/questions.docx", files().docxBytes);
            write(folder + "/questions.txt", files().sheet.text);
            write(folder + "/one.txt",
                  "Câu 1: Thủ đô của Việt Nam?\nA. Hà Nội\tB. Huế\nC. Đà Nẵng\tD. Vinh\n"
                  "Đáp án: A\n");
            std::printf("%zu %zu %zu\n", files().docxBytes.size(), files().sheet.documentXml.size(),
                        files().sheet.text.size());
            return 0;
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
