// Google Benchmark for the bank importer on a 2,000-question text bank in the layouts it reads
// most: the game's own six lines a question, a worksheet (numbered questions, lettered answers
// two a line, "Đáp án: B"), a Markdown note (headings, list items, keys in bold, checked or in a
// callout), and on garbage that must be refused as fast. Throughput is in bytes of the input per
// second.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>

#include "authoring/BankImporter.h"

namespace {

constexpr int kQuestions = 2000;

std::string gameBank() {
    std::string bank = std::to_string(kQuestions) + "\n";
    for (int k = 1; k <= kQuestions; ++k) {
        const std::string n = std::to_string(k);
        bank += "Thủ đô của tỉnh số " + n + " là thành phố nào trong các thành phố sau đây?\n";
        bank += "Thành phố Hà Nội " + n + "\nThành phố Huế " + n + "\nThành phố Đà Nẵng " + n +
                "\nThành phố Vinh " + n + "\n" + "abcd"[k % 4] + "\n";
    }
    return bank;
}

std::string worksheet() {
    std::string bank = "TRƯỜNG THPT NGUYỄN DU\nĐỀ KIỂM TRA 45 PHÚT\nHọ và tên: ........\n\n";
    for (int k = 1; k <= kQuestions; ++k) {
        const std::string n = std::to_string(k);
        bank += "Câu " + n + ": Thủ đô của tỉnh số " + n +
                " là thành phố nào\ntrong các thành phố " + "sau đây?\n";
        bank += "A. Thành phố Hà Nội " + n + "\tB. Thành phố Huế " + n + "\nC. Thành phố Đà Nẵng " +
                n + "\tD. Thành phố Vinh " + n + "\nĐáp án: " + "ABCD"[k % 4] + "\n\n";
    }
    return bank + "----- HẾT -----\n";
}

// The same questions as a Markdown note: the right answer in bold, checked in a checklist or
// written in a callout, a third of the questions each.
std::string markdown() {
    std::string note = "---\ntitle: Ôn tập\n---\n\n# ĐỀ ÔN TẬP\n\n";
    for (int k = 1; k <= kQuestions; ++k) {
        const std::string n = std::to_string(k);
        const std::string answers[4] = {"Thành phố Hà Nội " + n, "Thành phố Huế " + n,
                                        "Thành phố Đà Nẵng " + n, "Thành phố Vinh " + n};
        const int key = k % 4;
        note += "### Câu " + n + "\n**Thủ đô của tỉnh số " + n +
                " là thành phố nào trong các thành phố sau đây?**\n\n";
        for (int a = 0; a < 4; ++a) {
            const std::string letter = std::string(1, static_cast<char>('A' + a)) + ". ";
            if (k % 3 == 0) {
                note += std::string(a == key ? "- [x] " : "- [ ] ") + answers[a] + "\n";
            } else if (k % 3 == 1 && a == key) {
                note += "- **" + letter + answers[a] + "**\n";
            } else {
                note += "- " + letter + answers[a] + "\n";
            }
        }
        if (k % 3 == 2) {
            note += "\n> **Đáp án: " + std::string(1, static_cast<char>('A' + key)) +
                    "**\n> *Giải thích:* xem bản đồ.\n";
        }
        note += "\n---\n\n";
    }
    return note;
}

// 4 MiB of random bytes, the same every run: a file that is not a bank at all.
std::string garbage() {
    std::mt19937 random(20261215);
    std::string bytes(std::size_t{4} << 20, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random() & 0xFF);
    return bytes;
}

// Text lines that never read as a question, an answer or a key, as in a letter or a log file.
std::string prose() {
    std::string text;
    for (int k = 0; text.size() < (std::size_t{4} << 20); ++k)
        text += "Dòng " + std::to_string(k) + " của một lá thư, không phải câu hỏi nào cả.\n";
    return text;
}

void run(benchmark::State& state, const std::string& bank) {
    for (auto _ : state) {
        const auto result = tracnghiem::BankImporter::import(bank);
        if (!result.complete || result.questions.size() != kQuestions) {
            state.SkipWithError("the bank did not import whole");
            break;
        }
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bank.size()));
}

void ImportGameBank(benchmark::State& state) {
    static const std::string bank = gameBank();
    run(state, bank);
}

void ImportWorksheet(benchmark::State& state) {
    static const std::string bank = worksheet();
    run(state, bank);
}

void ImportMarkdown(benchmark::State& state) {
    static const std::string note = markdown();
    run(state, note);
}

void refused(benchmark::State& state, const std::string& bytes) {
    for (auto _ : state) {
        const auto result = tracnghiem::BankImporter::import(bytes);
        if (result.complete) {
            state.SkipWithError("garbage was taken for a bank");
            break;
        }
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytes.size()));
}

void ImportGarbage(benchmark::State& state) {
    static const std::string bytes = garbage();
    refused(state, bytes);
}

void ImportProse(benchmark::State& state) {
    static const std::string text = prose();
    refused(state, text);
}

}  // namespace

BENCHMARK(ImportGameBank)->Unit(benchmark::kMillisecond);
BENCHMARK(ImportWorksheet)->Unit(benchmark::kMillisecond);
BENCHMARK(ImportMarkdown)->Unit(benchmark::kMillisecond);
BENCHMARK(ImportGarbage)->Unit(benchmark::kMillisecond);
BENCHMARK(ImportProse)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
