// From a click on an answer to the next screen's captions set, in the real window: the right
// answer's click judges it, presents the next question and lays out the seven captions (a
// wrong one goes back to the menu). The message box is left out: it waits for the player.
// One benchmark per bank: the sample bank, and the hostile banks of the test suite plus a
// question of 1 GiB. Runs on the offscreen platform.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "tests/common/LongText.h"
#include "ui/Application.h"
#include "ui/ClickableWidget.h"
#include "ui/trangchu.h"

namespace {

using tracnghiem::ClickableWidget;
using tracnghiem::Tindex;

const std::filesystem::path kFolder = std::filesystem::temp_directory_path() / "tracnghiem-bench";

// The window with the message box answered at once.
class Window : public Tindex {
public:
    using Tindex::Tindex;
    void showMessage(const std::string&, const std::string&) override {}
};

// Writes a bank once, by name, and returns its path.
std::filesystem::path bank(const std::string& name,
                           const std::function<void(std::ostream&)>& write) {
    std::filesystem::create_directories(kFolder);
    const auto path = kFolder / (name + ".bodecauhoi");
    if (!std::filesystem::exists(path)) {
        std::ofstream out(path, std::ios::binary);
        write(out);
    }
    return path;
}

void clickAnswers(benchmark::State& state, const std::filesystem::path& path) {
    Window window(path);
    window.FormCreate();
    window.show();
    auto* play = window.findChild<ClickableWidget*>("choi");
    play->click();
    for (auto _ : state) {
        // The answer that is right, or answer A when the key is none of a to d.
        const std::string& key = window.game().dapan();
        const char letter = key.size() == 1 && key[0] >= 'a' && key[0] <= 'd' ? key[0] : 'a';
        window.findChild<ClickableWidget*>(QStringLiteral("chon") + QChar(letter))->click();
        if (play->isVisible()) {  // judged wrong: back on the menu
            state.PauseTiming();
            play->click();
            state.ResumeTiming();
        }
    }
}

void registerBanks() {
    benchmark::RegisterBenchmark("Click/sample bank", clickAnswers,
                                 std::filesystem::path(TRACNGHIEM_SAMPLE_BANK));
    benchmark::RegisterBenchmark(
        "Click/64 MiB question", clickAnswers, bank("64mib", [](std::ostream& out) {
            out << "1\n" << longVietnameseLine(64u << 20) << "\nA\nB\nC\nD\na\n";
        }));
    benchmark::RegisterBenchmark(
        "Click/largest count with a short file", clickAnswers,
        bank("largest-count", [](std::ostream& out) { out << "2147483647\nQ\nA\nB\nC\nD\na\n"; }));
    benchmark::RegisterBenchmark(
        "Click/binary garbage", clickAnswers, bank("garbage", [](std::ostream& out) {
            std::mt19937 random(7);
            out << "3\n";
            for (int line = 0; line < 3 * 6; ++line) {
                for (int i = 0; i < 200; ++i) {
                    char byte = static_cast<char>(random() & 0xFF);
                    out << (byte == '\n' || byte == '\r' || byte == '\x1a' ? 'x' : byte);
                }
                out << "\xC3\xFF\xE1\x80\n";
            }
        }));
    benchmark::RegisterBenchmark("Click/60 questions of 1 MiB", clickAnswers,
                                 bank("sixty-big", [](std::ostream& out) {
                                     out << "60\n";
                                     for (int k = 0; k < 60; ++k) {
                                         out << longVietnameseLine(512u << 10) << '\n';
                                         for (int answer = 0; answer < 4; ++answer) {
                                             out << longVietnameseLine(128u << 10) << '\n';
                                         }
                                         out << "abcd"[k % 4] << '\n';
                                     }
                                 }));
    benchmark::RegisterBenchmark("Click/1 GiB question", clickAnswers,
                                 bank("1gib", [](std::ostream& out) {
                                     const std::string block = longVietnameseLine(1u << 20);
                                     out << "1\n";
                                     for (int i = 0; i < 1024; ++i) {
                                         out << block;
                                     }
                                     out << "\nA\nB\nC\nD\na\n";
                                 }));
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    tracnghiem::Application application(argc, argv);
    benchmark::Initialize(&argc, argv);
    registerBanks();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
