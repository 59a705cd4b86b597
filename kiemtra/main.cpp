// tracnghiem-kiemtra: checks a question-bank file of the quiz game and prints what would stop the
// game from loading it or make it play wrongly, or with --json the bank as the game loads it.

#include <exception>
#include <iostream>
#include <string>
#include <string_view>

#include "BankChecker.h"
#include "JsonWriter.h"
#include "QuestionBank.h"

namespace {

using tracnghiem::BankChecker;
using tracnghiem::Diagnostic;

constexpr std::string_view kProgram = "tracnghiem-kiemtra";

void printUsage() {
    std::cout << "Cách dùng: " << kProgram << " [--json] [TỆP]\n"
              << "Kiểm tra tệp ngân hàng câu hỏi của trò chơi trắc nghiệm. Không ghi TỆP thì\n"
                 "kiểm tra DATA/data.bodecauhoi trong thư mục hiện tại.\n"
                 "\n"
                 "  --json     in ngân hàng câu hỏi như trò chơi đọc được, dưới dạng JSON,\n"
                 "             thay cho các thông báo; byte nào không phải UTF-8 được thay\n"
                 "             bằng U+FFFD\n"
                 "  --help     in hướng dẫn này rồi thoát\n"
                 "  --version  in số phiên bản rồi thoát\n"
                 "\n"
                 "Mỗi vấn đề được in trên một dòng, dạng TỆP:DÒNG: mức: nội dung, với mức là\n"
                 "\"lỗi\" (trò chơi không đọc được tệp) hoặc \"cảnh báo\" (tệp đọc được nhưng\n"
                 "chơi sai); dòng cuối cùng tóm tắt kết quả. Chương trình chỉ đọc tệp.\n"
                 "\n"
                 "Mã thoát: 0 nếu không có vấn đề gì, 1 nếu chỉ có cảnh báo, 2 nếu có lỗi\n"
                 "hoặc dòng lệnh sai. Với --json: 0 nếu trò chơi đọc được tệp, 2 nếu không\n"
                 "(khi đó lỗi được in ra đầu ra lỗi chuẩn).\n";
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

int run(int argc, char** argv) {
    bool json = false;
    bool optionsEnded = false;
    std::string file;
    bool haveFile = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && argument == "--help") {
            printUsage();
            return 0;
        } else if (!optionsEnded && argument == "--version") {
            std::cout << kProgram << ' ' << TRACNGHIEM_VERSION << "\n"
                      << "Kiểm tra tệp ngân hàng câu hỏi của trò chơi trắc nghiệm tracnghiem.\n";
            return 0;
        } else if (!optionsEnded && argument == "--json") {
            json = true;
        } else if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
            return usageError("tùy chọn không hợp lệ: '" + argument + "'");
        } else if (haveFile) {
            return usageError("chỉ kiểm tra được một tệp mỗi lần, thừa '" + argument + "'");
        } else {
            file = argument;
            haveFile = true;
        }
    }
    if (!haveFile) {
        file = tracnghiem::QuestionBank::kPath.string();
    }

    const BankChecker checker(file);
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
