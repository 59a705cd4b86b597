#pragma once

#include <QMainWindow>
#include <QUndoStack>
#include <filesystem>
#include <memory>

#include "authoring/files/FileSystem.h"
#include "soande/BankDocument.h"
#include "soande/GameLauncher.h"
#include "soande/RecoveryStore.h"

namespace Ui {
class EditorWindow;
}

namespace tracnghiem {

class QuestionForm;
class QuestionListModel;

// The editor's main window: the list of questions on the left, under the bar that tells what
// was found and converted when a file was opened, and the form of the chosen question on the
// right. The bank itself, its file and its saving are the BankDocument's; the window wires the
// menus to it and shows what it says.
class EditorWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit EditorWindow(QWidget* parent = nullptr);
    ~EditorWindow() override;

    // The file operations behind the menu, without their file dialogs. Each returns false
    // after it told the teacher why it failed.
    bool openFile(const QString& path);
    // The name as the bytes given on the command line, which need not be UTF-8.
    bool openFile(const std::filesystem::path& path);
    bool saveTo(const QString& path);
    bool saveIntoGameFolder(const QString& folder);
    bool exportCsvTo(const QString& path);
    // An empty bank with one empty question, after asking about unsaved changes.
    bool newBank();

    BankDocument& document() { return document_; }
    QuestionListModel& model() { return document_.model(); }
    QUndoStack& undoStack() { return document_.undoStack(); }
    QuestionForm& form();
    // Where Save writes; empty until the bank has a .bodecauhoi file of its own.
    QString currentFile() const { return document_.file(); }
    // The text of the bar above the list; empty when the bar is hidden.
    QString importMessage() const;
    int currentRow() const;

    // At start: offers the unsaved work a crash left behind, if any; true when it came back.
    bool offerRecovery();
    // Keeps a copy of unsaved work for after a crash now, as the timer does every 30 seconds.
    void keepRecoveryCopy() { recovery_.keepNow(); }

    // For tests: the file calls saving goes through, and how the game is started.
    void setFileSystem(FileSystem& fileSystem) { document_.setFileSystem(fileSystem); }
    void setGameStarter(GameLauncher::Starter starter) { gameStarter_ = std::move(starter); }
    void setRecoveryFolder(const QString& folder) { recovery_.setFolder(folder); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void setUpActions();
    // Starts within the screen's free area when the usual size does not fit.
    void fitScreen();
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
    void reopenWithEncoding(TextEncoding encoding);
    // Offers to read the file again when another program changed it and nothing was typed.
    void fileChangedOutside();
    // After the document read a file: the bar, the status line, the first question.
    void showOpened();
    // True when the bank may be written: it has a question, and the teacher agreed once to
    // save questions whose right answer is not chosen yet.
    bool checkSavable();
    // Shows `error` when there is one; true when there was none.
    bool succeeded(const std::optional<DocumentError>& error);
    void selectRow(int row);
    void updateTitle();
    void updateSummary();
    void updateActions();

    std::unique_ptr<Ui::EditorWindow> ui_;
    BankDocument document_;
    RecoveryStore recovery_{document_};
    bool keylessSaveAccepted_ = false;  // the teacher agreed to save questions without a key
    GameLauncher::Starter gameStarter_ = &GameLauncher::startDetached;
};

}  // namespace tracnghiem
