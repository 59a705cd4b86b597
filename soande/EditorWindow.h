#pragma once

#include <QMainWindow>
#include <QMessageBox>
#include <QUndoStack>
#include <memory>
#include <string>

#include "authoring/BankImporter.h"
#include "authoring/SafeFileWriter.h"
#include "soande/GameLauncher.h"

namespace Ui {
class EditorWindow;
}

namespace tracnghiem {

class QuestionForm;
class QuestionListModel;

// The editor's main window: the list of questions on the left, under a bar that tells what
// was found and converted when a file was opened, and the form of the chosen question on the
// right. It opens any bank the importer reads and saves only clean banks, never losing the old
// file; every change can be undone.
class EditorWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit EditorWindow(QWidget* parent = nullptr);
    ~EditorWindow() override;

    // The file operations behind the menu, without their file dialogs. Each returns false
    // after it told the teacher why it failed.
    bool openFile(const QString& path);
    bool saveTo(const QString& path);
    bool saveIntoGameFolder(const QString& folder);
    bool exportCsvTo(const QString& path);
    // An empty bank with one empty question, after asking about unsaved changes.
    bool newBank();

    QuestionListModel& model() { return *model_; }
    QUndoStack& undoStack() { return undoStack_; }
    QuestionForm& form();
    // Where Save writes; empty until the bank has a .bodecauhoi file of its own.
    const QString& currentFile() const { return currentFile_; }
    // The text of the bar above the list; empty when the bar is hidden.
    QString importMessage() const;
    int currentRow() const;

    // For tests: the file calls saving goes through, and how the game is started.
    void setFileSystem(FileSystem& fileSystem) { fileSystem_ = &fileSystem; }
    void setGameStarter(GameLauncher::Starter starter) { gameStarter_ = std::move(starter); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void setUpActions();
    void open();
    bool save();
    bool saveAs();
    void saveIntoGameFolderAsked();
    void exportCsv();
    void play();
    void about();
    void addQuestion();
    void duplicateQuestion();
    void deleteQuestion();
    void moveQuestion(int step);

    // Asks about unsaved changes: true when the teacher saved or chose not to.
    bool maybeSave();
    bool openBytes(const QByteArray& bytes, const QString& path, const ImportOptions& options);
    void reopenWithEncoding(int comboIndex);
    // True when the bank may be written; otherwise tells the teacher what to fix.
    bool checkSavable();
    bool writeFile(const QString& path, const std::string& bytes);
    void setCurrentFile(const QString& path, const QString& shownName);
    void showImportBar(const ImportResult& result);
    void selectRow(int row);
    void updateTitle();
    void updateSummary();
    void updateActions();
    QString askFileName(bool forSaving, const QString& title, const QString& filter,
                        const QString& suggested, const QString& suffix);
    QMessageBox::StandardButton ask(QMessageBox::Icon icon, const QString& title,
                                    const QString& text, QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton);

    std::unique_ptr<Ui::EditorWindow> ui_;
    QuestionListModel* model_;
    QUndoStack undoStack_;
    QString currentFile_;
    QString shownName_;
    QString suggestedFile_;   // offered by Save As when there is no current file
    QByteArray openedBytes_;  // of the last opened file, to read it again in another encoding
    QString openedPath_;
    FileSystem* fileSystem_ = &FileSystem::real();
    GameLauncher::Starter gameStarter_ = &GameLauncher::startDetached;
};

}  // namespace tracnghiem
