#pragma once

#include <QFrame>
#include <memory>

#include "authoring/BankImporter.h"

namespace Ui {
class ImportBar;
}

namespace tracnghiem {

// The bar above the question list that says what was found and converted when a file was
// opened, marked as serious when the file could not be read wholly, with the choice to read
// the file again in another encoding when the letters may show wrongly.
class ImportBar : public QFrame {
    Q_OBJECT

public:
    explicit ImportBar(QWidget* parent = nullptr);
    ~ImportBar() override;

    // Shows what the importer said, or hides the bar when there is nothing to say.
    void showResult(const ImportResult& result);
    // The text shown; empty when the bar is hidden.
    QString message() const;

signals:
    // The teacher chose to read the file again in `encoding`.
    void encodingChosen(TextEncoding encoding);
    // The teacher clicked the place a finding names ("Dòng 12"): the line of the file.
    void lineActivated(quint64 line);

private:
    // The note with each finding's place as a link, the rest escaped: a file's text is never
    // read as markup.
    static QString linked(const QString& note);

    std::unique_ptr<Ui::ImportBar> ui_;
    QString plain_;  // the note as shown, without its links
};

}  // namespace tracnghiem
