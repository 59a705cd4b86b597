#pragma once

#include <QDialog>
#include <QString>

class QWidget;

namespace tracnghiem {

// "Hướng dẫn": a short guide for teachers, in a window that stays open beside the editor:
// writing a question, choosing the đáp án đúng, saving for the game, playing, bringing in a
// Word file or a spreadsheet.
class GuideDialog : public QDialog {
    Q_OBJECT

public:
    explicit GuideDialog(QWidget* parent = nullptr);

    // The guide's text, as HTML; README.md has the same guide.
    static QString html();
};

// Shows the guide beside `parent`, without blocking it; a guide already open is brought to the
// front instead of opening a second one.
void showGuide(QWidget* parent);

// The program's name and version, with what it does, on two lines: for --version and the
// Help menu.
QString versionText();

}  // namespace tracnghiem
