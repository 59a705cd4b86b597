// tracnghiem-kiemtra: checks a question-bank file of the quiz game and prints what would stop the
// game from loading it or make it play wrongly; with --json the bank as the game loads it; with
// --sua a clean bank made from it.

#include <algorithm>
#include <exception>
#include <filesystem>
#include <iostream>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/bank/BankWriter.h"
#include "authoring/bank/QuestionChecks.h"
#include "authoring/bank/Wording.h"
#include "authoring/bytes/Transcoder.h"
#include "authoring/files/MemoryBudget.h"
#include "authoring/files/SafeFileWriter.h"
#include "core/QuestionBank.h"
#include "kiemtra/BankChecker.h"
#include "kiemtra/JsonWriter.h"
#include "kiemtra/OptionNames.h"

namespace {

using tracnghiem::BankChecker;
using tracnghiem::Diagnostic;

constexpr std::string_view kProgram = "tracnghiem-kiemtra";

void printUsage() {
    std::cout
        << "Cách dùng: " << kProgram << " [--json] [--tu ĐỊNH_DẠNG] [--bang-ma BẢNG_MÃ] [TỆP]\n"
        << "       " << kProgram
        << " --sua -o TỆP_RA [--tu ĐỊNH_DẠNG] [--bang-ma BẢNG_MÃ] [TỆP]\n"
           "Kiểm tra tệp ngân hàng câu hỏi của trò chơi trắc nghiệm. Không ghi TỆP thì\n"
           "kiểm tra DATA/data.bodecauhoi trong thư mục hiện tại.\n"
           "\n"
           "  --sua         ghi vào TỆP_RA một ngân hàng câu hỏi sạch mà trò chơi đọc\n"
           "                đúng (UTF-8, đúng số câu, sáu dòng mỗi câu, đáp án đúng a-d),\n"
           "                rồi in những gì đã sửa; TỆP không bị thay đổi\n"
           "  -o TỆP_RA     tệp mà --sua ghi vào; không được trùng với TỆP; \"-\" là đầu\n"
           "                ra chuẩn (khi đó các thông báo ra đầu ra lỗi chuẩn)\n"
           "  --tu ĐỊNH_DẠNG\n"
           "                đọc TỆP theo định dạng này thay vì tự nhận ra: bodecauhoi\n"
           "                (ngân hàng câu hỏi, kể cả đề có đánh số), csv (bảng tính),\n"
           "                aiken hoặc gift; tệp Word (.docx), LibreOffice (.odt, .ods)\n"
           "                và Excel (.xlsx) được nhận ra từ nội dung\n"
           "  --bang-ma BẢNG_MÃ\n"
           "                đọc TỆP theo bảng mã này thay vì tự nhận ra: utf8, utf8-bom,\n"
           "                utf16le, utf16be, cp1258 (Windows-1258), tcvn3 (TCVN3, ABC)\n"
           "                hoặc vni (VNI-Windows)\n"
           "  --json        in ngân hàng câu hỏi như trò chơi đọc được, dưới dạng JSON,\n"
           "                thay cho các thông báo; byte nào không phải UTF-8 được thay\n"
           "                bằng U+FFFD\n"
           "  -h, --help    in hướng dẫn này rồi thoát\n"
           "  --version     in số phiên bản rồi thoát\n"
           "\n"
           "Mỗi vấn đề được in trên một dòng, dạng TỆP:DÒNG: mức: nội dung, với mức là\n"
           "\"lỗi\" (trò chơi không đọc được tệp hoặc hiện sai chữ, hoặc phải tự tay sửa)\n"
           "hoặc \"cảnh báo\" (tệp đọc được nhưng chơi sai); dòng cuối cùng tóm tắt kết quả.\n"
           "Chương trình chỉ đọc TỆP.\n"
           "\n"
           "Mã thoát: 0 nếu không có vấn đề gì, 1 nếu chỉ có cảnh báo, 2 nếu có lỗi\n"
           "hoặc dòng lệnh sai. Với --json: 0 nếu trò chơi đọc được tệp, 2 nếu không\n"
           "(khi đó lỗi được in ra đầu ra lỗi chuẩn). Với --sua: 0 nếu đã ghi TỆP_RA,\n"
           "1 nếu đã ghi nhưng còn cảnh báo, 2 nếu không ghi được (khi đó không có tệp\n"
           "nào được ghi).\n";
}

int usageError(const std::string& message) {
    std::cerr << kProgram << ": " << message << "\n"
              << "Hãy chạy '" << kProgram << " --help' để xem cách dùng.\n";
    return BankChecker::kErrors;
}

void print(std::ostream& out, const std::string& file, const Diagnostic& diagnostic) {
    out << file << ':' << diagnostic.line << ": " << diagnostic.levelName() << ": "
        << diagnostic.message << '\n';
}

// The first field that a bank cannot hold, which the writer refuses: a line break would shift
// the questions after it, a Ctrl-Z would end the bank for the game. Said at the line of the
// file it came from.
Diagnostic unwritableField(const tracnghiem::ImportResult& imported) {
    for (std::size_t index = 0; index < imported.questions.size(); ++index) {
        for (std::size_t field = 0; field < tracnghiem::kCauhoiFields.size(); ++field) {
            const std::string_view text = imported.questions.field(index, field);
            const std::size_t bad = text.find_first_of("\r\n\x1a");
            if (bad == std::string_view::npos) {
                continue;
            }
            const std::uint64_t line =
                index < imported.lines.size() ? imported.lines[index][field] : 0;
            return {std::max<std::uint64_t>(line, 1), Diagnostic::Level::Error,
                    tracnghiem::Wording::question(static_cast<int>(index) + 1) + ", " +
                        tracnghiem::QuestionChecks::fieldName(static_cast<int>(field)) +
                        (text[bad] == '\x1a'
                             ? " có ký tự Ctrl-Z (0x1A), mà trò chơi coi là hết tệp nên không "
                               "đọc các câu sau; hãy xóa ký tự này"
                             : " có xuống dòng bên trong, làm lệch các câu sau; hãy nối lại "
                               "thành một dòng")};
        }
    }
    return {1, Diagnostic::Level::Error,
            "không ghi được ngân hàng câu hỏi từ các câu đã đọc; hãy báo lỗi này cho người làm "
            "chương trình"};
}

// Writes the clean bank to `output`, or says why it cannot and writes nothing.
// "-" is standard output; what is said about it then goes to standard error, so that the
// bank comes out alone.
int repair(const BankChecker& checker, const std::string& file, const std::string& output) {
    const tracnghiem::ImportResult& imported = checker.imported();
    const bool toStandardOutput = output == "-";
    std::ostream& out = toStandardOutput ? std::cerr : std::cout;
    const std::string target = toStandardOutput ? "/dev/stdout" : output;
    const auto refuse = [&](const std::string& why) {
        out << file << ": không ghi " << output << ": " << why << '\n';
        return BankChecker::kErrors;
    };
    if (!checker.read()) {
        for (const Diagnostic& diagnostic : checker.diagnostics()) {
            print(out, file, diagnostic);
        }
        return refuse("không đọc được tệp");
    }
    if (!imported.encodingAlternatives.empty()) {
        out << file << ":1: lỗi: không chắc tệp dùng bảng mã nào: có thể là "
            << tracnghiem::OptionNames::encodingChoice(imported.encoding,
                                                       imported.encodingAlternatives)
            << '\n';
        return refuse("chưa rõ bảng mã");
    }
    if (!imported.complete || imported.questions.empty()) {
        for (const Diagnostic& diagnostic : imported.findings) {
            if (diagnostic.level == Diagnostic::Level::Error) {
                print(out, file, diagnostic);
            }
        }
        return refuse(imported.questions.empty() ? "tệp không có câu hỏi nào"
                                                 : "cần sửa tay những lỗi trên trước");
    }
    std::error_code ignored;
    if (std::filesystem::equivalent(file, target, ignored)) {
        return refuse("tệp ra trùng với tệp đang đọc; hãy chọn tên khác cho -o");
    }
    // The clean bank goes to the file a piece at a time: the questions are the only copy.
    try {
        tracnghiem::SafeFileWriter::write(target, [&](const auto& put) {
            tracnghiem::BankWriter::bodecauhoi(imported.questions, put);
        });
    } catch (const std::invalid_argument&) {
        // The importer keeps such fields out; should one slip through, the teacher still reads
        // where it is, and nothing is written.
        print(out, file, unwritableField(imported));
        return refuse("cần sửa tay những lỗi trên trước");
    } catch (const tracnghiem::SaveError& error) {
        out << file << ": lỗi: " << error.what() << '\n';
        return BankChecker::kErrors;
    }
    for (const std::string& change : imported.changes) {
        out << file << ": " << change << '\n';
    }
    // What the clean bank still holds that the game plays wrongly, by line of the bank written:
    // the count on line 1, then six lines a question.
    const auto firstLine = [](int question) {
        return 2 + 6 * static_cast<std::uint64_t>(question - 1);
    };
    std::vector<Diagnostic> warnings;
    for (const auto& finding : tracnghiem::QuestionChecks::check(imported.questions, firstLine)) {
        const std::uint64_t line = finding.question == 0
                                       ? 1
                                       : firstLine(finding.question) +
                                             static_cast<std::uint64_t>(std::max(finding.field, 0));
        warnings.push_back({line, finding.level, finding.message});
    }
    std::stable_sort(warnings.begin(), warnings.end(),
                     [](const Diagnostic& a, const Diagnostic& b) { return a.line < b.line; });
    for (const Diagnostic& warning : warnings) {
        print(out, output, warning);
    }
    out << output << ": đã ghi " << imported.questions.size() << " câu hỏi, " << warnings.size()
        << " cảnh báo\n";
    return warnings.empty() ? BankChecker::kClean : BankChecker::kWarnings;
}

int run(int argc, char** argv) {
    bool json = false;
    bool fix = false;
    bool optionsEnded = false;
    std::optional<std::string> output;
    tracnghiem::ImportOptions options;
    std::string file;
    bool haveFile = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) {
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && (argument == "--help" || argument == "-h")) {
            printUsage();
            return 0;
        } else if (!optionsEnded && argument == "--version") {
            std::cout << kProgram << ' ' << TRACNGHIEM_VERSION << "\n"
                      << "Kiểm tra tệp ngân hàng câu hỏi của trò chơi trắc nghiệm tracnghiem.\n";
            return 0;
        } else if (!optionsEnded && argument == "--json") {
            json = true;
        } else if (!optionsEnded && argument == "--sua") {
            fix = true;
        } else if (!optionsEnded && argument == "-o") {
            output = value();
            if (!output || output->empty()) {
                return usageError("-o cần tên tệp ra, ví dụ: -o sach.bodecauhoi");
            }
        } else if (!optionsEnded && argument == "--tu") {
            const auto name = value();
            const auto format = name ? tracnghiem::OptionNames::format(*name) : std::nullopt;
            if (!format) {
                return usageError("--tu cần một trong các định dạng: " +
                                  tracnghiem::OptionNames::formatNames());
            }
            options.format = format;
        } else if (!optionsEnded && argument == "--bang-ma") {
            const auto name = value();
            const auto encoding = name ? tracnghiem::OptionNames::encoding(*name) : std::nullopt;
            if (!encoding) {
                return usageError(
                    "--bang-ma cần một trong các bảng mã: utf8, utf8-bom, utf16le, utf16be, "
                    "cp1258, tcvn3, vni");
            }
            options.encoding = encoding;
        } else if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
            return usageError("tùy chọn không hợp lệ: '" + argument + "'");
        } else if (haveFile) {
            return usageError("chỉ kiểm tra được một tệp mỗi lần, thừa '" + argument + "'");
        } else {
            file = argument;
            haveFile = true;
        }
    }
    if (fix && !output) {
        return usageError("--sua cần -o TỆP_RA: tệp mới để ghi ngân hàng câu hỏi đã sửa");
    }
    if (output && !fix) {
        return usageError("-o chỉ dùng cùng --sua");
    }
    if (fix && json) {
        return usageError("không dùng được --sua cùng --json");
    }
    if (!haveFile) {
        file = tracnghiem::QuestionBank::kPath.string();
    }

    const BankChecker checker(file, options);
    if (fix) {
        return repair(checker, file, *output);
    }
    if (json) {
        // The bank itself goes to standard output; when the game cannot load it, there is no
        // bank to print, and the errors go to standard error instead.
        if (!checker.loaded()) {
            for (const Diagnostic& diagnostic : checker.diagnostics()) {
                if (diagnostic.level == Diagnostic::Level::Error) {
                    print(std::cerr, file, diagnostic);
                }
            }
            return BankChecker::kErrors;
        }
        tracnghiem::JsonWriter::writeBank(std::cout, checker.bank());
        return 0;
    }
    for (const Diagnostic& diagnostic : checker.diagnostics()) {
        print(std::cout, file, diagnostic);
    }
    std::cout << file << ": " << (checker.loaded() ? checker.bank().playable() : 0) << " câu hỏi, "
              << checker.count(Diagnostic::Level::Error) << " lỗi, "
              << checker.count(Diagnostic::Level::Warning) << " cảnh báo\n";
    return checker.exitStatus();
}

}  // namespace

int main(int argc, char** argv) {
    int status = BankChecker::kErrors;
    try {
        status = run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::cerr << kProgram << ": " << tracnghiem::MemoryBudget::outOfMemory() << '\n';
        return BankChecker::kErrors;
    } catch (const std::exception& error) {
        std::cerr << kProgram << ": " << error.what() << '\n';
        return BankChecker::kErrors;
    }
    // A full disk or a closed pipe must not pass for a clean bank.
    std::cout.flush();
    if (!std::cout) {
        std::cerr << kProgram << ": không ghi được kết quả ra đầu ra chuẩn\n";
        return BankChecker::kErrors;
    }
    return status;
}
