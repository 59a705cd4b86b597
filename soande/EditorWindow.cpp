// The editor's window: the menus and shortcuts, and for each command the boxes and status
// messages the teacher sees. It runs past our usual 400 lines because each command's texts
// stay beside the command it belongs to; the work itself is done elsewhere: the bank and its
// file in BankDocument, the import note in ImportBar, the dialogs in EditorDialogs, the copy
// kept for after a crash in RecoveryStore.

#include "soande/EditorWindow.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <tuple>
#include <utility>

#include "authoring/BankFormats.h"
#include "soande/EditorDialogs.h"
#include "soande/GuideDialog.h"
#include "soande/ImportBar.h"
#include "soande/InsertQuestionCommand.h"
#include "soande/MoveQuestionCommand.h"
#include "soande/QuestionForm.h"
#include "soande/QuestionListModel.h"
#include "soande/RemoveQuestionCommand.h"
#include "soande/SingleLineTextEdit.h"
#include "ui_EditorWindow.h"

namespace tracnghiem {

namespace {

const QString kBankFilter = QStringLiteral("Ngân hàng câu hỏi (*.bodecauhoi)");
const QString kProgramName = QStringLiteral("Soạn đề trắc nghiệm");

QString nativePath(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QIcon themeIcon(const char* name, QStyle::StandardPixmap fallback) {
    return EditorDialogs::themeIcon(name, fallback);
}

}  // namespace

EditorWindow::EditorWindow(QWidget* parent)
    : QMainWindow(parent), ui_(std::make_unique<Ui::EditorWindow>()) {
    EditorDialogs::useInstalledIconTheme();
    ui_->setupUi(this);
    ui_->questionList->setModel(&model());
    ui_->questionList->setIconSize(QSize(16, 16));
    ui_->questionList->setStyleSheet(QStringLiteral("QListView::item { padding: 5px 4px; }"));
    ui_->questionForm->setModel(&model(), &undoStack());
    ui_->splitter->setStretchFactor(0, 2);
    ui_->splitter->setStretchFactor(1, 3);
    ui_->splitter->setSizes({460, 640});
    connect(ui_->importBar, &ImportBar::encodingChosen, this, &EditorWindow::reopenWithEncoding);
    connect(ui_->importBar, &ImportBar::lineActivated, this, [this](quint64 line) {
        if (const int row = document_.questionAtLine(line); row >= 0) {
            selectRow(row);
        }
    });
    setTabOrder(ui_->questionList, ui_->questionForm->textField(0));

    setUpActions();
    connect(ui_->questionList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                ui_->questionForm->setRow(current.isValid() ? current.row() : -1);
                updateActions();
            });
    connect(&model(), &QuestionListModel::questionEdited, this, &EditorWindow::selectRow);
    connect(&model(), &QAbstractItemModel::modelReset, this, [this] { selectRow(0); });
    connect(&model(), &QuestionListModel::findingsChanged, this, &EditorWindow::updateSummary);
    connect(ui_->questionForm, &QuestionForm::note, this,
            [this](const QString& text) { statusBar()->showMessage(text, 8000); });
    connect(&document_, &BankDocument::stateChanged, this, &EditorWindow::updateTitle);
    connect(&document_, &BankDocument::fileChangedOnDisk, this, &EditorWindow::fileChangedOutside);
    connect(&reading_, &FileReading::finished, this, &EditorWindow::readingDone);
    connect(&reading_, &FileReading::cancelled, this, &EditorWindow::readingCancelled);
    connect(&undoStack(), &QUndoStack::indexChanged, this,
            [this] { editedWhileReading_ = editedWhileReading_ || reading_.isRunning(); });

    fitScreen();
    selectRow(0);
    updateSummary();
    updateTitle();
    ui_->questionForm->textField(0)->setFocus();  // a new bank starts with its first question
}

EditorWindow::~EditorWindow() = default;

void EditorWindow::fitScreen() {
    // School laptops often have 1024×600 or 1366×768 screens: the window starts no larger than
    // the screen's free area, with room for the title bar.
    if (const QScreen* shown = screen()) {
        const QRect available = shown->availableGeometry();
        const QSize fitting = size().boundedTo(available.size() - QSize(0, 32));
        if (fitting != size()) {
            resize(fitting);
            move(available.topLeft());
        }
    }
}

QuestionForm& EditorWindow::form() {
    return *ui_->questionForm;
}

QString EditorWindow::importMessage() const {
    return ui_->importBar->message();
}

int EditorWindow::currentRow() const {
    const QModelIndex current = ui_->questionList->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void EditorWindow::setUpActions() {
    const std::tuple<QAction*, const char*, QStyle::StandardPixmap> kIcons[] = {
        {ui_->actionNew, "document-new", QStyle::SP_FileIcon},
        {ui_->actionOpen, "document-open", QStyle::SP_DialogOpenButton},
        {ui_->actionSave, "document-save", QStyle::SP_DialogSaveButton},
        {ui_->actionSaveAs, "document-save-as", QStyle::SP_DialogSaveButton},
        {ui_->actionSaveToGameFolder, "folder", QStyle::SP_DirIcon},
        {ui_->actionExportCsv, "x-office-spreadsheet", QStyle::SP_FileIcon},
        {ui_->actionPlay, "media-playback-start", QStyle::SP_MediaPlay},
        {ui_->actionQuit, "application-exit", QStyle::SP_DialogCloseButton},
        {ui_->actionAddQuestion, "list-add", QStyle::SP_FileDialogNewFolder},
        {ui_->actionDuplicateQuestion, "edit-copy", QStyle::SP_FileLinkIcon},
        {ui_->actionDeleteQuestion, "edit-delete", QStyle::SP_TrashIcon},
        {ui_->actionMoveUp, "go-up", QStyle::SP_ArrowUp},
        {ui_->actionMoveDown, "go-down", QStyle::SP_ArrowDown},
        {ui_->actionGuide, "help-contents", QStyle::SP_DialogHelpButton},
        {ui_->actionAbout, "help-about", QStyle::SP_MessageBoxInformation}};
    for (const auto& [action, name, fallback] : kIcons) {
        action->setIcon(themeIcon(name, fallback));
    }
    ui_->actionAddQuestion->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});

    QAction* undo = undoStack().createUndoAction(this, QStringLiteral("Hoàn tác"));
    undo->setObjectName(QStringLiteral("actionUndo"));
    undo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z)});
    undo->setIcon(themeIcon("edit-undo", QStyle::SP_ArrowBack));
    QAction* redo = undoStack().createRedoAction(this, QStringLiteral("Làm lại"));
    redo->setObjectName(QStringLiteral("actionRedo"));
    redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    redo->setIcon(themeIcon("edit-redo", QStyle::SP_ArrowForward));
    ui_->menuEdit->insertActions(ui_->actionAddQuestion, {undo, redo});
    ui_->menuEdit->insertSeparator(ui_->actionAddQuestion);
    ui_->mainToolBar->insertActions(ui_->actionAddQuestion, {undo, redo});
    ui_->mainToolBar->insertSeparator(ui_->actionAddQuestion);
    // Only the most used actions show their names; the others show icons with tooltips.
    for (QAction* action :
         {ui_->actionNew, ui_->actionOpen, ui_->actionAddQuestion, ui_->actionDuplicateQuestion,
          ui_->actionDeleteQuestion, ui_->actionMoveUp, ui_->actionMoveDown, undo, redo}) {
        action->setPriority(QAction::LowPriority);
    }
    ui_->mainToolBar->setIconSize(QSize(22, 22));

    connect(ui_->actionNew, &QAction::triggered, this, &EditorWindow::newBank);
    connect(ui_->actionOpen, &QAction::triggered, this, &EditorWindow::open);
    connect(ui_->actionSave, &QAction::triggered, this, &EditorWindow::save);
    connect(ui_->actionSaveAs, &QAction::triggered, this, &EditorWindow::saveAs);
    connect(ui_->actionSaveToGameFolder, &QAction::triggered, this,
            &EditorWindow::saveIntoGameFolderAsked);
    connect(ui_->actionExportCsv, &QAction::triggered, this, &EditorWindow::exportCsv);
    connect(ui_->actionPlay, &QAction::triggered, this, &EditorWindow::play);
    connect(ui_->actionQuit, &QAction::triggered, this, &QWidget::close);
    connect(ui_->actionGuide, &QAction::triggered, this, [this] { showGuide(this); });
    connect(ui_->actionAbout, &QAction::triggered, this, &EditorWindow::about);
    connect(ui_->actionAddQuestion, &QAction::triggered, this, &EditorWindow::addQuestion);
    connect(ui_->actionDuplicateQuestion, &QAction::triggered, this,
            &EditorWindow::duplicateQuestion);
    connect(ui_->actionDeleteQuestion, &QAction::triggered, this, &EditorWindow::deleteQuestion);
    connect(ui_->actionMoveUp, &QAction::triggered, this, [this] { moveQuestion(-1); });
    connect(ui_->actionMoveDown, &QAction::triggered, this, [this] { moveQuestion(1); });
    // Removing a question has a key of its own, Ctrl+Shift+Del, which no text field uses: in a
    // field Ctrl+Del deletes the next word, as in every editor. In the list, Delete removes the
    // chosen question too; in a text field it deletes a letter. Only the Delete key: the
    // platform's "delete" also means Ctrl+D on X11, which duplicates.
    auto* deleteKey = new QShortcut(QKeySequence(Qt::Key_Delete), ui_->questionList);
    deleteKey->setContext(Qt::WidgetShortcut);
    connect(deleteKey, &QShortcut::activated, this, &EditorWindow::deleteQuestion);
}

// ---- Files

bool EditorWindow::newBank() {
    if (!maybeSave()) {
        return false;
    }
    document_.clear();
    keylessSaveAccepted_ = false;
    ui_->importBar->hide();
    ui_->questionForm->textField(0)->setFocus();
    return true;
}

void EditorWindow::open() {
    if (!maybeSave()) {
        return;
    }
    const QString current = currentFile();
    // Every file name a format of the importer's table claims, the game's own first.
    QStringList patterns;
    for (const tracnghiem::BankFormat* format : tracnghiem::BankFormats::all()) {
        for (const std::string_view pattern : format->filePatterns()) {
            patterns.append(
                QString::fromUtf8(pattern.data(), static_cast<qsizetype>(pattern.size())));
        }
    }
    patterns.removeDuplicates();
    patterns.move(patterns.indexOf(QStringLiteral("*.bodecauhoi")), 0);
    const QString path = EditorDialogs::askFileName(
        this, false, QStringLiteral("Mở ngân hàng câu hỏi"),
        QStringLiteral("Ngân hàng câu hỏi, Word, bảng tính, văn bản (%1);;Mọi tệp (*)")
            .arg(patterns.join(QLatin1Char(' '))),
        current.isEmpty() ? QString() : QFileInfo(current).absolutePath(), {}, current);
    if (!path.isEmpty()) {
        openFile(path);
    }
}

void EditorWindow::openFile(const QString& path) {
    openFile(std::filesystem::path(QFile::encodeName(path).toStdString()));
}

void EditorWindow::openFile(const std::filesystem::path& path) {
    startReading(BankDocument::opening(path),
                 QFile::decodeName(QByteArray::fromStdString(path.filename().native())));
}

void EditorWindow::startReading(BankDocument::Reader reader, const QString& name) {
    editedWhileReading_ = false;
    reading_.start(std::move(reader), name);
    statusBar()->showMessage(QStringLiteral("Đang đọc tệp %1…").arg(name));
    updateFileActions();
}

void EditorWindow::readingDone() {
    BankDocument::ReadOutcome outcome = reading_.takeOutcome();
    updateFileActions();
    // Typing went on while the file was read: it is not thrown away without asking.
    if (editedWhileReading_ && isWindowModified() && !maybeSave()) {
        readingCancelled(reading_.name());
        return;
    }
    if (!succeeded(document_.take(std::move(outcome)))) {
        emit readingFinished(false);
        return;
    }
    keylessSaveAccepted_ = false;
    showOpened();
    emit readingFinished(true);
}

void EditorWindow::readingCancelled(const QString& name) {
    updateFileActions();
    statusBar()->showMessage(QStringLiteral("Đã hủy mở tệp %1.").arg(name), 8000);
    emit readingFinished(false);
}

void EditorWindow::updateFileActions() {
    const bool free = !reading_.isRunning();
    for (QAction* action : {ui_->actionNew, ui_->actionOpen, ui_->actionSave, ui_->actionSaveAs,
                            ui_->actionSaveToGameFolder, ui_->actionExportCsv, ui_->actionPlay}) {
        action->setEnabled(free);
    }
    ui_->importBar->setEnabled(free);  // reading the file again in another encoding
}

void EditorWindow::reopenWithEncoding(TextEncoding encoding) {
    if (!document_.canReopen()) {
        return;
    }
    if (undoStack().index() > 0 &&
        EditorDialogs::ask(
            this, QMessageBox::Question, QStringLiteral("Đọc lại tệp"),
            QStringLiteral("Đọc lại tệp sẽ bỏ những gì bạn đã sửa từ lúc mở. Vẫn đọc lại?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
        return;
    }
    startReading(document_.reopening(encoding), document_.shownName());
}

void EditorWindow::showOpened() {
    ui_->importBar->showResult(document_.lastImport());
    updateTitle();
    statusBar()->showMessage(QStringLiteral("Đã mở %1: %2 câu hỏi.")
                                 .arg(nativePath(document_.lastImportPath()))
                                 .arg(model().rowCount()),
                             8000);
}

bool EditorWindow::save() {
    const QString current = currentFile();
    return current.isEmpty() ? saveAs() : saveTo(current);
}

bool EditorWindow::saveAs() {
    const QString current = currentFile();
    const QString suggested = !current.isEmpty() ? current
                              : !document_.suggestedFile().isEmpty()
                                  ? document_.suggestedFile()
                                  : QStringLiteral("nganhang.bodecauhoi");
    const QString path =
        EditorDialogs::askFileName(this, true, QStringLiteral("Lưu ngân hàng câu hỏi"), kBankFilter,
                                   suggested, QStringLiteral("bodecauhoi"), current);
    return !path.isEmpty() && saveTo(path);
}

bool EditorWindow::saveTo(const QString& path) {
    if (!checkSavable()) {
        return false;
    }
    if (QFileInfo(path).absoluteFilePath() == currentFile() && document_.changedOnDisk() &&
        EditorDialogs::ask(this, QMessageBox::Warning, QStringLiteral("Tệp đã bị thay đổi"),
                           QStringLiteral("Tệp %1 đã bị một chương trình khác thay đổi sau khi "
                                          "bạn mở. Bạn có muốn ghi đè lên những thay đổi đó "
                                          "không?")
                               .arg(nativePath(path)),
                           QMessageBox::Yes | QMessageBox::No,
                           QMessageBox::No) != QMessageBox::Yes) {
        return false;
    }
    if (!succeeded(document_.saveAs(path))) {
        return false;
    }
    ui_->importBar->hide();  // what it said about the opened file is done now
    const int withFindings = model().questionsWithFindings();
    statusBar()->showMessage(withFindings == 0
                                 ? QStringLiteral("Đã lưu %1 (%2 câu hỏi).")
                                       .arg(nativePath(path))
                                       .arg(model().rowCount())
                                 : QStringLiteral("Đã lưu %1 (%2 câu hỏi); còn %3 câu cần sửa.")
                                       .arg(nativePath(path))
                                       .arg(model().rowCount())
                                       .arg(withFindings),
                             8000);
    return true;
}

void EditorWindow::fileChangedOutside() {
    if (reading_.isRunning()) {
        return;  // another file is about to take its place
    }
    const QString path = currentFile();
    if (const QString gone = document_.fileGone(); !gone.isEmpty()) {
        statusBar()->showMessage(gone.section(u'\n', 0, 0));
        EditorDialogs::tell(this, QStringLiteral("Tệp không còn nữa"), gone);
        return;
    }
    if (document_.isModified()) {
        statusBar()->showMessage(QStringLiteral("Tệp %1 vừa bị một chương trình khác thay đổi; "
                                                "khi lưu, bạn sẽ được hỏi trước khi ghi đè.")
                                     .arg(nativePath(path)));
        return;
    }
    if (EditorDialogs::ask(this, QMessageBox::Question, QStringLiteral("Tệp đã bị thay đổi"),
                           QStringLiteral("Tệp %1 vừa bị một chương trình khác thay đổi. Bạn có "
                                          "muốn đọc lại tệp không?")
                               .arg(nativePath(path)),
                           QMessageBox::Yes | QMessageBox::No,
                           QMessageBox::Yes) == QMessageBox::Yes &&
        !document_.isModified()) {
        openFile(path);
    }
}

void EditorWindow::saveIntoGameFolderAsked() {
    const QString current = currentFile();
    const QString folder = EditorDialogs::askFolder(
        this,
        QStringLiteral("Chọn thư mục trò chơi: thư mục có chương trình tracnghiem và thư mục "
                       "DATA"),
        current.isEmpty() ? QDir::homePath() : QFileInfo(current).absolutePath());
    if (!folder.isEmpty()) {
        saveIntoGameFolder(folder);
    }
}

bool EditorWindow::saveIntoGameFolder(const QString& folder) {
    const QString target = QDir(folder).filePath(QStringLiteral("DATA/data.bodecauhoi"));
    if (QFileInfo::exists(target) && QFileInfo(target).absoluteFilePath() != currentFile() &&
        EditorDialogs::ask(
            this, QMessageBox::Question, QStringLiteral("Thay ngân hàng câu hỏi"),
            QStringLiteral("Thư mục này đã có ngân hàng câu hỏi %1. Thay bằng ngân hàng đang soạn?")
                .arg(nativePath(target)),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
        return false;
    }
    if (!checkSavable() || !succeeded(document_.exportToGameFolder(folder))) {
        return false;
    }
    ui_->importBar->hide();
    statusBar()->showMessage(
        QStringLiteral("Đã lưu %1 (%2 câu hỏi).").arg(nativePath(target)).arg(model().rowCount()),
        8000);
    return true;
}

void EditorWindow::exportCsv() {
    const QString current = currentFile();
    const QFileInfo base(current.isEmpty() ? document_.suggestedFile() : current);
    const QString suggested =
        base.fileName().isEmpty()
            ? QStringLiteral("nganhang.csv")
            : base.dir().filePath(base.completeBaseName() + QStringLiteral(".csv"));
    const QString path = EditorDialogs::askFileName(
        this, true, QStringLiteral("Xuất bảng tính CSV"), QStringLiteral("Bảng tính CSV (*.csv)"),
        suggested, QStringLiteral("csv"), current);
    if (!path.isEmpty()) {
        exportCsvTo(path);
    }
}

bool EditorWindow::exportCsvTo(const QString& path) {
    if (!succeeded(document_.exportCsv(path))) {
        return false;
    }
    statusBar()->showMessage(QStringLiteral("Đã xuất %1.").arg(nativePath(path)), 8000);
    return true;
}

bool EditorWindow::checkSavable() {
    if (const std::optional<QString> blocker = document_.savingBlocker()) {
        EditorDialogs::tell(this, QStringLiteral("Chưa lưu"), *blocker);
        return false;
    }
    const std::vector<int> withoutKey = document_.questionsWithoutKey();
    if (withoutKey.empty() || keylessSaveAccepted_) {
        return true;
    }
    selectRow(withoutKey.front());
    QStringList numbers;
    for (std::size_t i = 0; i < std::min<std::size_t>(withoutKey.size(), 8); ++i) {
        numbers << QString::number(withoutKey[i] + 1);
    }
    if (withoutKey.size() > 8) {
        numbers << QStringLiteral("…");
    }
    const QString which = withoutKey.size() == 1
                              ? QStringLiteral("Câu %1 chưa có đáp án đúng.").arg(numbers.front())
                              : QStringLiteral("Các câu %1 chưa có đáp án đúng.")
                                    .arg(numbers.join(QStringLiteral(", ")));
    if (EditorDialogs::ask(
            this, QMessageBox::Question, QStringLiteral("Chưa đủ đáp án đúng"),
            which + QStringLiteral("\n\nBạn vẫn muốn lưu? Những câu này được đánh dấu trong "
                                   "danh sách; hãy bấm nút tròn trước đáp án đúng của từng "
                                   "câu trước khi cho học sinh chơi."),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) != QMessageBox::Yes) {
        return false;
    }
    keylessSaveAccepted_ = true;  // asked once: the marks in the list say the rest
    return true;
}

bool EditorWindow::succeeded(const std::optional<DocumentError>& error) {
    if (!error) {
        return true;
    }
    statusBar()->showMessage(error->text.section(u'\n', 0, 0));
    EditorDialogs::tell(this, error->title, error->text);
    return false;
}

void EditorWindow::play() {
    if ((currentFile().isEmpty() || isWindowModified()) && !save()) {
        return;
    }
    const QString game = GameLauncher::findGame(QCoreApplication::applicationDirPath());
    if (game.isEmpty()) {
        EditorDialogs::tell(this, QStringLiteral("Không tìm thấy trò chơi"),
                            QStringLiteral("Không tìm thấy chương trình trò chơi tracnghiem. Hãy "
                                           "cài gói tracnghiem rồi thử lại."));
        return;
    }
    // An absolute name never starts with "-", which the game would take for an option.
    const QFileInfo bank(currentFile());
    if (!gameStarter_(game, {bank.absoluteFilePath()}, bank.absolutePath())) {
        EditorDialogs::tell(this, QStringLiteral("Không mở được trò chơi"),
                            QStringLiteral("Không chạy được %1.").arg(nativePath(game)));
        return;
    }
    statusBar()->showMessage(
        QStringLiteral("Đã mở trò chơi với %1.").arg(nativePath(currentFile())), 8000);
}

void EditorWindow::about() {
    // Plain text: the version line comes from the build, and nothing here is markup.
    QMessageBox box(
        QMessageBox::Information, QStringLiteral("Giới thiệu"),
        versionText() + QStringLiteral("\n\nSoạn ngân hàng câu hỏi cho trò chơi Trắc nghiệm: mỗi "
                                       "câu hỏi có bốn đáp án A–D và một đáp án đúng.\n\n"
                                       "Chương trình mở được:\n"
                                       "• ngân hàng câu hỏi (.bodecauhoi) và văn bản "
                                       "(.txt) ở mọi bảng mã: Unicode (UTF-8, UTF-16), "
                                       "Windows-1258, TCVN3 (ABC), VNI;\n"
                                       "• bảng tính CSV (.csv);\n"
                                       "• tệp Aiken và GIFT (của Moodle);\n"
                                       "• ghi chú Markdown (.md);\n"
                                       "• tệp Word (.docx);\n"
                                       "• tệp LibreOffice (.odt, .ods);\n"
                                       "• bảng tính Excel (.xlsx).\n\n"
                                       "Chương trình chỉ lưu những ngân hàng câu hỏi mà trò "
                                       "chơi đọc đúng.\n\nBấm F1 để xem hướng dẫn."),
        QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("Đóng"));
    box.exec();
}

bool EditorWindow::maybeSave() {
    if (!isWindowModified()) {
        return true;
    }
    const QString name = document_.shownName().isEmpty() ? QStringLiteral("Ngân hàng câu hỏi mới")
                                                         : document_.shownName();
    switch (EditorDialogs::ask(
        this, QMessageBox::Warning, QStringLiteral("Lưu thay đổi?"),
        QStringLiteral("%1 có thay đổi chưa được lưu. Bạn có muốn lưu không?").arg(name),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save)) {
        case QMessageBox::Save:
            return save();
        case QMessageBox::Discard:
            return true;
        default:
            return false;
    }
}

bool EditorWindow::offerRecovery() {
    const std::optional<RecoveryStore::LeftOver> copy = recovery_.leftOver();
    if (!copy) {
        return false;
    }
    const QString name = copy->originalFile.isEmpty()
                             ? QStringLiteral("một ngân hàng câu hỏi mới")
                             : QStringLiteral("tệp %1").arg(nativePath(copy->originalFile));
    const auto answer = EditorDialogs::ask(
        this, QMessageBox::Question, QStringLiteral("Khôi phục bài đang soạn"),
        QStringLiteral("Lần trước chương trình đã đóng bất ngờ khi %1 còn thay đổi chưa được lưu "
                       "(bản giữ lúc %2). Bạn có muốn mở lại bản đó không?")
            .arg(name, QLocale(QLocale::Vietnamese).toString(copy->written, QLocale::ShortFormat)),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer == QMessageBox::Yes && succeeded(document_.openRecovered(copy->bank))) {
        ui_->importBar->hide();
        // The old copy goes only once this editor keeps the work in its own.
        if (recovery_.keepNow()) {
            recovery_.remove(*copy);
        } else {
            recovery_.letGo();
        }
        return true;
    }
    // Thrown away only when the teacher says so; otherwise offered again at the next start.
    if (answer != QMessageBox::Yes &&
        EditorDialogs::ask(this, QMessageBox::Question, QStringLiteral("Xoá bản giữ"),
                           QStringLiteral("Xoá hẳn bản giữ đó? Chọn \"Không\" để giữ lại, lần "
                                          "sau chương trình sẽ hỏi lại."),
                           QMessageBox::Yes | QMessageBox::No,
                           QMessageBox::No) == QMessageBox::Yes) {
        recovery_.remove(*copy);
    } else {
        recovery_.letGo();
    }
    return false;
}

void EditorWindow::closeEvent(QCloseEvent* event) {
    if (maybeSave()) {
        reading_.abandon();   // a file still being read is not waited for
        recovery_.discard();  // saved, or the teacher chose not to keep the changes
        event->accept();
    } else {
        event->ignore();
    }
}

// ---- Questions

void EditorWindow::addQuestion() {
    const int row = currentRow() + 1;
    undoStack().push(new InsertQuestionCommand(model(), row, cauhoi{},
                                               QStringLiteral("thêm câu %1").arg(row + 1)));
    ui_->questionForm->textField(0)->setFocus();
}

void EditorWindow::duplicateQuestion() {
    const int row = currentRow();
    if (row < 0) {
        return;
    }
    undoStack().push(new InsertQuestionCommand(model(), row + 1, model().question(row),
                                               QStringLiteral("nhân bản câu %1").arg(row + 1)));
}

void EditorWindow::deleteQuestion() {
    // Nothing is asked: Ctrl+Z brings the question back, and the status bar says so.
    const int row = currentRow();
    if (row < 0) {
        return;
    }
    undoStack().push(new RemoveQuestionCommand(model(), row));
    statusBar()->showMessage(
        QStringLiteral("Đã xóa câu %1. Bấm Ctrl+Z để lấy lại câu này.").arg(row + 1), 10000);
}

void EditorWindow::moveQuestion(int step) {
    const int row = currentRow();
    const int target = row + step;
    if (row >= 0 && target >= 0 && target < model().rowCount()) {
        undoStack().push(new MoveQuestionCommand(model(), row, target));
    }
}

void EditorWindow::selectRow(int row) {
    if (row < 0 || row >= model().rowCount()) {
        ui_->questionForm->setRow(-1);
        updateActions();
        return;
    }
    const QModelIndex index = model().index(row);
    if (ui_->questionList->currentIndex() != index) {
        ui_->questionList->setCurrentIndex(index);
    } else {
        ui_->questionForm->setRow(row);
    }
    ui_->questionList->scrollTo(index);
    updateActions();
}

// ---- Display

void EditorWindow::updateTitle() {
    const QString name = document_.shownName().isEmpty() ? QStringLiteral("Ngân hàng câu hỏi mới")
                                                         : document_.shownName();
    setWindowTitle(QStringLiteral("%1[*] — %2").arg(name, kProgramName));
    setWindowModified(document_.isModified());
}

void EditorWindow::updateSummary() {
    const int count = model().rowCount();
    const int withFindings = model().questionsWithFindings();
    QStringList lines;
    lines << (withFindings == 0
                  ? QStringLiteral("%1 câu hỏi").arg(count)
                  : QStringLiteral("%1 câu hỏi · %2 câu cần sửa").arg(count).arg(withFindings));
    for (const QuestionFinding& finding : model().bankFindings()) {
        lines << QuestionListModel::findingText(finding);
    }
    ui_->summaryLabel->setText(lines.join(u'\n'));
    updateActions();
}

void EditorWindow::updateActions() {
    const int row = currentRow();
    ui_->actionDuplicateQuestion->setEnabled(row >= 0);
    ui_->actionDeleteQuestion->setEnabled(row >= 0);
    ui_->actionMoveUp->setEnabled(row > 0);
    ui_->actionMoveDown->setEnabled(row >= 0 && row + 1 < model().rowCount());
}

}  // namespace tracnghiem
