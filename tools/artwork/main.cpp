// tracnghiem-artwork: draws every picture the quiz game and its bank editor ship with.
//
//   tracnghiem-artwork OUTPUT_DIR
//
// writes the window background, the question panel, the three buttons, the game's icon (as .ico
// and as PNGs for the Linux icon theme) and the editor's icon (PNGs) into OUTPUT_DIR, then reads
// the files back to check their layout. Everything is drawn from code with a fixed random seed,
// so re-running the tool gives byte-identical files.

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QStringList>
#include <QTextStream>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "Background.h"
#include "Button.h"
#include "CaptionFont.h"
#include "EditorIcon.h"
#include "FileFormats.h"
#include "GameIcon.h"
#include "QuestionPanel.h"
#include "ReadBack.h"

namespace {

using namespace artwork;

// Every icon size, largest first as the .ico lists them.
constexpr std::array<int, 6> kIconSizes = {256, 128, 64, 48, 32, 16};

int fail(const QString& message) {
    std::fprintf(stderr, "tracnghiem-artwork: %s\n", qPrintable(message));
    return EXIT_FAILURE;
}

// Draws and writes every file into `out`, adding a line per file to `report`.
bool drawAll(const QDir& out, const CaptionFont& captionFont, QStringList* report, QString* error) {
    auto writeBmp = [&](const QImage& image, const QString& name) {
        const QString path = out.filePath(name);
        QString line;
        if (!writeBmp24(image, path, error) || !checkBmp(path, image.size(), &line, error)) {
            return false;
        }
        *report << line;
        return true;
    };
    auto writeIcons = [&](const QString& name,
                          const std::function<QImage(const CaptionFont&, int)>& draw,
                          std::vector<QImage>* icons) {
        for (const int size : kIconSizes) {
            icons->push_back(draw(captionFont, size));
            const QString path =
                out.filePath(QStringLiteral("icons/%1-%2.png").arg(name).arg(size));
            QString line;
            if (!writePng(icons->back(), path, error) || !checkPng(path, size, &line, error)) {
                return false;
            }
            *report << line;
        }
        return true;
    };

    const QImage background = drawBackground();
    if (!checkBoardEdge(background, error) || !writeBmp(background, QStringLiteral("nen.bmp"))) {
        return false;
    }

    QImage panel;
    if (!drawQuestionPanel(captionFont, &panel, error) ||
        !writeBmp(panel, QStringLiteral("cauhoi.bmp"))) {
        return false;
    }

    const std::array<std::pair<const char*, QString>, 3> buttons = {{
        {"choi.bmp", QStringLiteral("Chơi game")},
        {"thoat.bmp", QStringLiteral("Thoát")},
        {"vemenu.bmp", QStringLiteral("Về menu")},
    }};
    for (const auto& [file, caption] : buttons) {
        if (!writeBmp(drawButton(captionFont, caption), QString::fromLatin1(file))) {
            return false;
        }
    }

    std::vector<QImage> gameIcons;
    if (!writeIcons(QStringLiteral("tracnghiem"), drawGameIcon, &gameIcons)) {
        return false;
    }
    const QString icoPath = out.filePath(QStringLiteral("tracnghiem.ico"));
    QString icoLine;
    if (!writeIco(gameIcons, icoPath, error) || !checkIco(icoPath, kIconSizes, &icoLine, error)) {
        return false;
    }
    *report << icoLine;

    std::vector<QImage> editorIcons;
    return writeIcons(QStringLiteral("tracnghiem-soande"), drawEditorIcon, &editorIcons);
}

}  // namespace

int main(int argc, char* argv[]) {
    // Nothing is shown on screen; the offscreen platform lets the tool run on build machines
    // without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);

    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: tracnghiem-artwork OUTPUT_DIR\n");
        return EXIT_FAILURE;
    }
    const QDir out(args.at(1));
    if (!out.mkpath(QStringLiteral("icons"))) {
        return fail(QStringLiteral("cannot create %1/icons").arg(out.path()));
    }

    QString error;
    const std::optional<CaptionFont> captionFont = CaptionFont::load(&error);
    if (!captionFont) {
        return fail(error);
    }
    QStringList report;
    if (!drawAll(out, *captionFont, &report, &error)) {
        return fail(error);
    }
    QTextStream(stdout) << report.join(QLatin1Char('\n')) << '\n';
    return EXIT_SUCCESS;
}
