// The quiz core's hot paths: loading banks and presenting and judging questions. The 64 MiB
// bank is also read with plain fread in the same run, so the loader's speed is a ratio to it.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/Game.h"
#include "core/QuestionBank.h"
#include "tests/common/LongText.h"

namespace {

using tracnghiem::Game;
using tracnghiem::GameView;
using tracnghiem::QuestionBank;

const std::filesystem::path kHugeBank =
    std::filesystem::temp_directory_path() / "tracnghiem-bench-64mib.bodecauhoi";
constexpr std::size_t kHugeText = 64u << 20;

// Writes a one-question bank whose question text is 64 MiB of Vietnamese words, once.
const std::filesystem::path& hugeBank() {
    static const bool written = [] {
        std::ofstream bank(kHugeBank, std::ios::binary);
        bank << "1\n" << longVietnameseLine(kHugeText) << "\nA\nB\nC\nD\na\n";
        return true;
    }();
    (void)written;
    return kHugeBank;
}

class NoView : public GameView {
public:
    void setCaption(Label, const std::string& text) override { benchmark::DoNotOptimize(text); }
    void showMessage(const std::string&, const std::string&) override {}
    void showMenu() override {}
};

void LoadSampleBank(benchmark::State& state) {
    const std::filesystem::path path = TRACNGHIEM_SAMPLE_BANK;
    for (auto _ : state) {
        QuestionBank bank;
        bank.LoadFile(path);
        benchmark::DoNotOptimize(bank);
    }
    state.SetBytesProcessed(state.iterations() * std::filesystem::file_size(path));
}
BENCHMARK(LoadSampleBank);

void LoadHugeBank(benchmark::State& state) {
    const auto& path = hugeBank();
    for (auto _ : state) {
        QuestionBank bank;
        bank.LoadFile(path);
        benchmark::DoNotOptimize(bank);
    }
    state.SetBytesProcessed(state.iterations() * std::filesystem::file_size(path));
}
BENCHMARK(LoadHugeBank)->Unit(benchmark::kMillisecond);

// The floor for reading the same file: fread into a buffer, touching nothing.
void FreadHugeBank(benchmark::State& state) {
    const auto& path = hugeBank();
    std::vector<char> buffer(64 * 1024);
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        std::size_t total = 0;
        while (const std::size_t count = std::fread(buffer.data(), 1, buffer.size(), file)) {
            total += count;
        }
        std::fclose(file);
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(state.iterations() * std::filesystem::file_size(path));
}
BENCHMARK(FreadHugeBank)->Unit(benchmark::kMillisecond);

// The floor when the text must also be kept, as the loader keeps it: fread into a new string
// of the file's size, so the cost of fresh memory is counted too.
void FreadHugeBankIntoNewString(benchmark::State& state) {
    const auto& path = hugeBank();
    const auto size = std::filesystem::file_size(path);
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        std::string text(size, '\0');
        benchmark::DoNotOptimize(std::fread(text.data(), 1, size, file));
        std::fclose(file);
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(FreadHugeBankIntoNewString)->Unit(benchmark::kMillisecond);

void PresentAndJudge(benchmark::State& state) {
    QuestionBank bank;
    bank.LoadFile(TRACNGHIEM_SAMPLE_BANK);
    NoView view;
    Game game(bank, view);
    game.HienCauHoi();
    for (auto _ : state) {
        game.chonDapAn(game.dapan());  // right: scores and presents the next question
    }
}
BENCHMARK(PresentAndJudge);

}  // namespace

BENCHMARK_MAIN();
