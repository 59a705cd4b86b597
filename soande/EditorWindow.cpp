#include "soande/EditorWindow.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QShortcut>
#include <QStandardPaths>
#include <QStyle>
#include <exception>

#include "authoring/BankWriter.h"
#include "authoring/Transcoder.h"
#include "soande/ImportReport.h"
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

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString nativePath(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QIcon themeIcon(const char* name, QStyle::StandardPixmap fallback) {
    return QIcon::fromTheme(QLatin1String(name), QApplication::style()->standardIcon(fallback));
}

// Qt's own file dialog speaks English unless told; a desktop's native dialog has its own words.
void setVietnameseLabels(QFileDialog& dialog, const QString& accept) {
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Thư mục:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Tên:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Loại tệp:"));
    dialog.setLabelText(QFileDialog::Accept, accept);
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Hủy"));
}

// Where the desktop names no icon theme (a bare X session), Adwaita's icons are used when
// they are installed; otherwise each action keeps the style's own icon.
void useInstalledIconTheme() {
    const QString theme = QIcon::themeName();
    if (!theme.isEmpty() && theme != QLatin1String("hicolor")) {
        return;
    }
    QStringList folders = QIcon::themeSearchPaths();
    for (const QString& folder :
         QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                   QStandardPaths::LocateDirectory)) {
        if (!folders.contains(folder)) {
            folders << folder;
        }
    }
    for (const QString& folder : folders) {
        if (QFileInfo::exists(folder + QStringLiteral("/Adwaita/index.theme"))) {
            QIcon::setThemeSearchPaths(folders);
            QIcon::setThemeName(QStringLiteral("Adwaita"));
            return;
        }
    }
}

// Why a file could not be read, in the teacher's words.
QString readError(const QString& path) {
    const QFileInfo file(path);
    if (!file.exists()) {
        return QStringLiteral("Không tìm thấy tệp %1.").arg(nativePath(path));
    }
    if (file.isDir()) {
        return QStringLiteral("%1 là một thư mục, không phải tệp.").arg(nativePath(path));
    }
    if (!file.isReadable()) {
        return QStringLiteral("Không có quyền đọc tệp %1.").arg(nativePath(path));
    }
    return QStringLiteral("Không đọc được tệp %1.").arg(nativePath(path));
}

}  // namespace

EditorWindow::EditorWindow(QWidget* parent)
    : QMainWindow(parent),
      ui_(std::make_unique<Ui::EditorWindow>()),
      model_(new QuestionListModel(this)) {
    useInstalledIconTheme();
    ui_->setupUi(this);
    ui_->questionList->setModel(model_);
    ui_->questionList->setIconSize(QSize(16, 16));
    ui_->questionList->setStyleSheet(QStringLiteral("QListView::item { padding: 5px 4px; }"));
    ui_->questionForm->setModel(model_, &undoStack_);
    ui_->splitter->setStretchFactor(0, 2);
    ui_->splitter->setStretchFactor(1, 3);
    ui_->splitter->setSizes({460, 640});
    ui_->importBar->setStyleSheet(
        QStringLiteral("QFrame#importBar { background: #eef5fc; border: 1px solid #a9c8ea;"
                       " border-radius: 5px; }"
                       "QFrame#importBar[serious=\"true\"] { background: #fff4e5;"
                       " border-color: #f0b35a; }"
                       "QFrame#importBar QLabel { background: transparent; border: none; }"));
    ui_->closeImportBar->setIcon(themeIcon("window-close", QStyle::SP_TitleBarCloseButton));
    connect(ui_->closeImportBar, &QToolButton::clicked, ui_->importBar, &QWidget::hide);
    for (TextEncoding encoding : Transcoder::kAll) {
        ui_->encodingCombo->addItem(fromUtf8(Transcoder::displayName(encoding)),
                                    static_cast<int>(encoding));
    }
    connect(ui_->encodingCombo, &QComboBox::activated, this, &EditorWindow::reopenWithEncoding);
    ui_->importBar->hide();
    setTabOrder(ui_->questionList, ui_->questionForm->textField(0));

    setUpActions();
    connect(ui_->questionList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                ui_->questionForm->setRow(current.isValid() ? current.row() : -1);
                updateActions();
            });
    connect(model_, &QuestionListModel::questionEdited, this, &EditorWindow::selectRow);
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { selectRow(0); });
    connect(model_, &QuestionListModel::findingsChanged, this, &EditorWindow::updateSummary);
    connect(ui_->questionForm, &QuestionForm::note, this,
            [this](const QString& text) { statusBar()->showMessage(text, 8000); });
    connect(&undoStack_, &QUndoStack::cleanChanged, this,
            [this](bool clean) { setWindowModified(!clean); });

    model_->setQuestions({cauhoi{}});
    setCurrentFile({}, {});
    ui_->questionForm->textField(0)->setFocus();  // a new bank starts with its first question
}

EditorWindow::~EditorWindow() = default;

QuestionForm& EditorWindow::form() {
    return *ui_->questionForm;
}

QString EditorWindow::importMessage() const {
    return ui_->importBar->isHidden() ? QString() : ui_->importText->text();
}

int EditorWindow::currentRow() const {
    const QModelIndex current = ui_->questionList->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void EditorWindow::setUpActions() {
    ui_->actionNew->setIcon(themeIcon("document-new", QStyle::SP_FileIcon));
    ui_->actionOpen->setIcon(themeIcon("document-open", QStyle::SP_DialogOpenButton));
    ui_->actionSave->setIcon(themeIcon("document-save", QStyle::SP_DialogSaveButton));
    ui_->actionSaveAs->setIcon(themeIcon("document-save-as", QStyle::SP_DialogSaveButton));
    ui_->actionSaveToGameFolder->setIcon(themeIcon("folder", QStyle::SP_DirIcon));
    ui_->actionExportCsv->setIcon(themeIcon("x-office-spreadsheet", QStyle::SP_FileIcon));
    ui_->actionPlay->setIcon(themeIcon("media-playback-start", QStyle::SP_MediaPlay));
    ui_->actionQuit->setIcon(themeIcon("application-exit", QStyle::SP_DialogCloseButton));
    ui_->actionAddQuestion->setIcon(themeIcon("list-add", QStyle::SP_FileDialogNewFolder));
    ui_->actionDuplicateQuestion->setIcon(themeIcon("edit-copy", QStyle::SP_FileLinkIcon));
    ui_->actionDeleteQuestion->setIcon(themeIcon("edit-delete", QStyle::SP_TrashIcon));
    ui_->actionMoveUp->setIcon(themeIcon("go-up", QStyle::SP_ArrowUp));
    ui_->actionMoveDown->setIcon(themeIcon("go-down", QStyle::SP_ArrowDown));
    ui_->actionAbout->setIcon(themeIcon("help-about", QStyle::SP_MessageBoxInformation));
    ui_->actionAddQuestion->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});

    QAction* undo = undoStack_.createUndoAction(this, QStringLiteral("Hoàn tác"));
    undo->setObjectName(QStringLiteral("actionUndo"));
    undo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z)});
    undo->setIcon(themeIcon("edit-undo", QStyle::SP_ArrowBack));
    QAction* redo = undoStack_.createRedoAction(this, QStringLiteral("Làm lại"));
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
    connect(ui_->actionAbout, &QAction::triggered, this, &EditorWindow::about);
    connect(ui_->actionAddQuestion, &QAction::triggered, this, &EditorWindow::addQuestion);
    connect(ui_->actionDuplicateQuestion, &QAction::triggered, this,
            &EditorWindow::duplicateQuestion);
    connect(ui_->actionDeleteQuestion, &QAction::triggered, this, &EditorWindow::deleteQuestion);
    connect(ui_->actionMoveUp, &QAction::triggered, this, [this] { moveQuestion(-1); });
    connect(ui_->actionMoveDown, &QAction::triggered, this, [this] { moveQuestion(1); });
    // In the list, Delete removes the chosen question; in a text field it deletes a letter.
    auto* deleteKey = new QShortcut(QKeySequence::Delete, ui_->questionList);
    deleteKey->setContext(Qt::WidgetShortcut);
    connect(deleteKey, &QShortcut::activated, this, &EditorWindow::deleteQuestion);
}

// ---- Files

bool EditorWindow::newBank() {
    if (!maybeSave()) {
        return false;
    }
    undoStack_.clear();
    model_->setQuestions({cauhoi{}});
    openedBytes_.clear();
    openedPath_.clear();
    ui_->importBar->hide();
    setCurrentFile({}, {});
    undoStack_.setClean();
    ui_->questionForm->textField(0)->setFocus();
    return true;
}

void EditorWindow::open() {
    if (!maybeSave()) {
        return;
    }
    const QString path = askFileName(
        false, QStringLiteral("Mở ngân hàng câu hỏi"),
        QStringLiteral("Ngân hàng câu hỏi, bảng tính, văn bản (*.bodecauhoi *.csv *.txt);;"
                       "Mọi tệp (*)"),
        currentFile_.isEmpty() ? QString() : QFileInfo(currentFile_).absolutePath(), {});
    if (!path.isEmpty()) {
        openFile(path);
    }
}

bool EditorWindow::openFile(const QString& path) {
    QFile file(path);
    const bool opened = !QFileInfo(path).isDir() && file.open(QIODevice::ReadOnly);
    const QByteArray bytes = opened ? file.readAll() : QByteArray();
    if (!opened || file.error() != QFileDevice::NoError) {
        ask(QMessageBox::Warning, QStringLiteral("Không mở được tệp"), readError(path),
            QMessageBox::Ok, QMessageBox::Ok);
        return false;
    }
    return openBytes(bytes, QFileInfo(path).absoluteFilePath(), {});
}

bool EditorWindow::openBytes(const QByteArray& bytes, const QString& path,
                             const ImportOptions& options) {
    ImportResult result;
    try {
        result = BankImporter::import(std::string_view(bytes.constData(), bytes.size()), options);
    } catch (const std::exception& error) {
        ask(QMessageBox::Warning, QStringLiteral("Không mở được tệp"),
            QStringLiteral("Không đọc được tệp %1: %2")
                .arg(nativePath(path), ImportReport::sentence(fromUtf8(error.what()))),
            QMessageBox::Ok, QMessageBox::Ok);
        return false;
    }
    openedBytes_ = bytes;
    openedPath_ = path;
    undoStack_.clear();
    model_->setQuestions(std::move(result.questions));
    const QFileInfo info(path);
    if (result.format == BankFormat::Bodecauhoi && result.complete) {
        setCurrentFile(path, info.fileName());
    } else {
        // Never write a clean bank over a spreadsheet, or a partial one over its source.
        suggestedFile_ = info.dir().filePath(
            info.completeBaseName() +
            (result.complete ? QStringLiteral(".bodecauhoi") : QStringLiteral("-sua.bodecauhoi")));
        setCurrentFile({}, info.fileName());
    }
    showImportBar(result);
    if (ImportReport::changesFile(result)) {
        undoStack_.resetClean();  // what was converted is not in the file until it is saved
    } else {
        undoStack_.setClean();
    }
    setWindowModified(!undoStack_.isClean());
    statusBar()->showMessage(
        QStringLiteral("Đã mở %1: %2 câu hỏi.").arg(nativePath(path)).arg(model_->rowCount()),
        8000);
    return true;
}

void EditorWindow::reopenWithEncoding(int comboIndex) {
    if (openedPath_.isEmpty()) {
        return;
    }
    if (undoStack_.index() > 0 &&
        ask(QMessageBox::Question, QStringLiteral("Đọc lại tệp"),
            QStringLiteral("Đọc lại tệp sẽ bỏ những gì bạn đã sửa từ lúc mở. Vẫn đọc lại?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
        return;
    }
    ImportOptions options;
    options.encoding = static_cast<TextEncoding>(ui_->encodingCombo->itemData(comboIndex).toInt());
    openBytes(QByteArray(openedBytes_), openedPath_, options);
}

void EditorWindow::showImportBar(const ImportResult& result) {
    // The bar lists a few findings so that the list stays in view; its tooltip has them all.
    const QString text = ImportReport::describe(result, 3);
    ui_->importBar->setToolTip(ImportReport::describe(result, result.findings.size()));
    // The choice of encoding is offered when the file was not plain UTF-8 or the guess was not
    // sure: that is when letters may show wrongly.
    const bool offerEncodings =
        result.encoding != TextEncoding::Utf8 || !result.encodingAlternatives.empty();
    ui_->encodingLabel->setVisible(offerEncodings);
    ui_->encodingCombo->setVisible(offerEncodings);
    ui_->encodingCombo->setCurrentIndex(
        ui_->encodingCombo->findData(static_cast<int>(result.encoding)));
    if (text.isEmpty() && !offerEncodings) {
        ui_->importBar->hide();
        return;
    }
    ui_->importText->setText(text.isEmpty()
                                 ? QStringLiteral("Tệp đọc theo bảng mã %1.")
                                       .arg(fromUtf8(Transcoder::displayName(result.encoding)))
                                 : text);
    const bool serious = !result.complete;
    ui_->importBar->setProperty("serious", serious);
    ui_->importBar->style()->unpolish(ui_->importBar);
    ui_->importBar->style()->polish(ui_->importBar);
    const int size = style()->pixelMetric(QStyle::PM_SmallIconSize);
    ui_->importIcon->setPixmap(
        themeIcon(serious ? "dialog-warning" : "dialog-information",
                  serious ? QStyle::SP_MessageBoxWarning : QStyle::SP_MessageBoxInformation)
            .pixmap(size, size));
    ui_->importBar->show();
}

bool EditorWindow::save() {
    return currentFile_.isEmpty() ? saveAs() : saveTo(currentFile_);
}

bool EditorWindow::saveAs() {
    const QString suggested = !currentFile_.isEmpty()     ? currentFile_
                              : !suggestedFile_.isEmpty() ? suggestedFile_
                                                          : QStringLiteral("nganhang.bodecauhoi");
    const QString path = askFileName(true, QStringLiteral("Lưu ngân hàng câu hỏi"), kBankFilter,
                                     suggested, QStringLiteral("bodecauhoi"));
    return !path.isEmpty() && saveTo(path);
}

bool EditorWindow::saveTo(const QString& path) {
    if (!checkSavable()) {
        return false;
    }
    if (!writeFile(path, BankWriter::bodecauhoi(model_->questions()))) {
        return false;
    }
    openedPath_.clear();     // the bank now lives in its own file
    ui_->importBar->hide();  // what it said about the opened file is done now
    setCurrentFile(QFileInfo(path).absoluteFilePath(), QFileInfo(path).fileName());
    undoStack_.setClean();
    const int withFindings = model_->questionsWithFindings();
    statusBar()->showMessage(
        withFindings == 0 ? QStringLiteral("Đã lưu %1 (%2 câu hỏi).")
                                .arg(nativePath(path))
                                .arg(model_->rowCount())
                          : QStringLiteral("Đã lưu %1 (%2 câu hỏi); còn %3 câu có điều cần sửa.")
                                .arg(nativePath(path))
                                .arg(model_->rowCount())
                                .arg(withFindings),
        8000);
    return true;
}

void EditorWindow::saveIntoGameFolderAsked() {
    QFileDialog dialog(
        this, QStringLiteral("Chọn thư mục trò chơi"),
        currentFile_.isEmpty() ? QDir::homePath() : QFileInfo(currentFile_).absolutePath());
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    setVietnameseLabels(dialog, QStringLiteral("Chọn"));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        saveIntoGameFolder(dialog.selectedFiles().constFirst());
    }
}

bool EditorWindow::saveIntoGameFolder(const QString& folder) {
    const QDir gameFolder(folder);
    const QString target = gameFolder.filePath(QStringLiteral("DATA/data.bodecauhoi"));
    if (QFileInfo::exists(target) && QFileInfo(target).absoluteFilePath() != currentFile_ &&
        ask(QMessageBox::Question, QStringLiteral("Thay ngân hàng câu hỏi"),
            QStringLiteral("Thư mục này đã có ngân hàng câu hỏi %1. Thay bằng ngân hàng đang soạn?")
                .arg(nativePath(target)),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
        return false;
    }
    if (!checkSavable()) {
        return false;
    }
    if (!gameFolder.mkpath(QStringLiteral("DATA"))) {
        ask(QMessageBox::Warning, QStringLiteral("Không lưu được"),
            QStringLiteral("Không tạo được thư mục %1. Hãy chọn thư mục mà bạn có quyền ghi.")
                .arg(nativePath(gameFolder.filePath(QStringLiteral("DATA")))),
            QMessageBox::Ok, QMessageBox::Ok);
        return false;
    }
    return saveTo(target);
}

void EditorWindow::exportCsv() {
    const QFileInfo base(currentFile_.isEmpty() ? suggestedFile_ : currentFile_);
    const QString suggested =
        base.fileName().isEmpty()
            ? QStringLiteral("nganhang.csv")
            : base.dir().filePath(base.completeBaseName() + QStringLiteral(".csv"));
    const QString path =
        askFileName(true, QStringLiteral("Xuất bảng tính CSV"),
                    QStringLiteral("Bảng tính CSV (*.csv)"), suggested, QStringLiteral("csv"));
    if (!path.isEmpty()) {
        exportCsvTo(path);
    }
}

bool EditorWindow::exportCsvTo(const QString& path) {
    if (!writeFile(path, BankWriter::csv(model_->questions()))) {
        return false;
    }
    statusBar()->showMessage(QStringLiteral("Đã xuất %1.").arg(nativePath(path)), 8000);
    return true;
}

bool EditorWindow::checkSavable() {
    if (model_->rowCount() == 0) {
        ask(QMessageBox::Warning, QStringLiteral("Chưa lưu"),
            QStringLiteral("Ngân hàng câu hỏi chưa có câu hỏi nào. Hãy thêm ít nhất một câu."),
            QMessageBox::Ok, QMessageBox::Ok);
        return false;
    }
    for (int row = 0; row < model_->rowCount(); ++row) {
        for (const QuestionFinding& finding : model_->findingsOf(row)) {
            // A key that is none of a-d could never be answered right: the one finding that
            // stops saving. The others are shown, and the teacher decides.
            if (finding.field == kKeyField || finding.level == Diagnostic::Level::Error) {
                selectRow(row);
                ask(QMessageBox::Warning, QStringLiteral("Chưa lưu"),
                    QuestionListModel::findingText(finding) +
                        QStringLiteral("\n\nHãy chọn đáp án đúng rồi lưu lại."),
                    QMessageBox::Ok, QMessageBox::Ok);
                return false;
            }
        }
    }
    return true;
}

bool EditorWindow::writeFile(const QString& path, const std::string& bytes) {
    const bool existed = QFileInfo::exists(path);
    try {
        SafeFileWriter::write(std::filesystem::path(QFile::encodeName(path).toStdString()), bytes,
                              *fileSystem_);
        return true;
    } catch (const std::exception& error) {
        const QString reason = ImportReport::sentence(fromUtf8(error.what()));
        statusBar()->showMessage(reason);
        ask(QMessageBox::Warning, QStringLiteral("Không lưu được"),
            existed ? reason + QStringLiteral("\n\nTệp cũ vẫn còn nguyên, không mất gì.") : reason,
            QMessageBox::Ok, QMessageBox::Ok);
        return false;
    }
}

void EditorWindow::play() {
    if ((currentFile_.isEmpty() || isWindowModified()) && !save()) {
        return;
    }
    const QString game = GameLauncher::findGame(QCoreApplication::applicationDirPath());
    if (game.isEmpty()) {
        ask(QMessageBox::Warning, QStringLiteral("Không tìm thấy trò chơi"),
            QStringLiteral("Không tìm thấy chương trình trò chơi tracnghiem. Hãy cài gói "
                           "tracnghiem rồi thử lại."),
            QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    // An absolute name never starts with "-", which the game would take for an option.
    const QFileInfo bank(currentFile_);
    if (!gameStarter_(game, {bank.absoluteFilePath()}, bank.absolutePath())) {
        ask(QMessageBox::Warning, QStringLiteral("Không mở được trò chơi"),
            QStringLiteral("Không chạy được %1.").arg(nativePath(game)), QMessageBox::Ok,
            QMessageBox::Ok);
        return;
    }
    statusBar()->showMessage(QStringLiteral("Đã mở trò chơi với %1.").arg(nativePath(currentFile_)),
                             8000);
}

void EditorWindow::about() {
    QMessageBox::about(
        this, QStringLiteral("Giới thiệu"),
        QStringLiteral("<b>Soạn đề trắc nghiệm</b><p>Soạn ngân hàng câu hỏi cho trò chơi Trắc "
                       "nghiệm: mỗi câu hỏi có bốn đáp án A–D và một đáp án đúng.</p><p>Chương "
                       "trình mở được tệp .bodecauhoi ở mọi bảng mã, bảng tính CSV và tệp Aiken, "
                       "và chỉ lưu những ngân hàng câu hỏi mà trò chơi đọc đúng.</p>"));
}

bool EditorWindow::maybeSave() {
    if (!isWindowModified()) {
        return true;
    }
    const QString name =
        shownName_.isEmpty() ? QStringLiteral("Ngân hàng câu hỏi mới") : shownName_;
    switch (ask(QMessageBox::Warning, QStringLiteral("Lưu thay đổi?"),
                QStringLiteral("%1 có thay đổi chưa lưu. Lưu trước khi đóng?").arg(name),
                QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                QMessageBox::Save)) {
        case QMessageBox::Save:
            return save();
        case QMessageBox::Discard:
            return true;
        default:
            return false;
    }
}

void EditorWindow::closeEvent(QCloseEvent* event) {
    if (maybeSave()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void EditorWindow::setCurrentFile(const QString& path, const QString& shownName) {
    currentFile_ = path;
    shownName_ = shownName;
    if (!path.isEmpty()) {
        suggestedFile_.clear();
    }
    updateTitle();
}

// ---- Questions

void EditorWindow::addQuestion() {
    const int row = currentRow() + 1;
    undoStack_.push(new InsertQuestionCommand(*model_, row, cauhoi{},
                                              QStringLiteral("thêm câu %1").arg(row + 1)));
    ui_->questionForm->textField(0)->setFocus();
}

void EditorWindow::duplicateQuestion() {
    const int row = currentRow();
    if (row < 0) {
        return;
    }
    undoStack_.push(new InsertQuestionCommand(*model_, row + 1, model_->question(row),
                                              QStringLiteral("nhân đôi câu %1").arg(row + 1)));
}

void EditorWindow::deleteQuestion() {
    const int row = currentRow();
    if (row >= 0) {
        undoStack_.push(new RemoveQuestionCommand(*model_, row));
    }
}

void EditorWindow::moveQuestion(int step) {
    const int row = currentRow();
    const int target = row + step;
    if (row >= 0 && target >= 0 && target < model_->rowCount()) {
        undoStack_.push(new MoveQuestionCommand(*model_, row, target));
    }
}

void EditorWindow::selectRow(int row) {
    if (row < 0 || row >= model_->rowCount()) {
        ui_->questionForm->setRow(-1);
        updateActions();
        return;
    }
    const QModelIndex index = model_->index(row);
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
    const QString name =
        shownName_.isEmpty() ? QStringLiteral("Ngân hàng câu hỏi mới") : shownName_;
    setWindowTitle(QStringLiteral("%1[*] — %2").arg(name, kProgramName));
    setWindowModified(!undoStack_.isClean());
}

void EditorWindow::updateSummary() {
    const int count = model_->rowCount();
    const int withFindings = model_->questionsWithFindings();
    QStringList lines;
    lines << (withFindings == 0 ? QStringLiteral("%1 câu hỏi").arg(count)
                                : QStringLiteral("%1 câu hỏi · %2 câu có điều cần sửa")
                                      .arg(count)
                                      .arg(withFindings));
    for (const QuestionFinding& finding : model_->bankFindings()) {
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
    ui_->actionMoveDown->setEnabled(row >= 0 && row + 1 < model_->rowCount());
}

// ---- Dialogs

QString EditorWindow::askFileName(bool forSaving, const QString& title, const QString& filter,
                                  const QString& suggested, const QString& suffix) {
    QFileDialog dialog(this, title, suggested, filter);
    dialog.setAcceptMode(forSaving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(forSaving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);  // asked below, in Vietnamese
    dialog.setDefaultSuffix(suffix);
    setVietnameseLabels(dialog, forSaving ? QStringLiteral("Lưu") : QStringLiteral("Mở"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    const QString path = dialog.selectedFiles().constFirst();
    if (forSaving && QFileInfo::exists(path) &&
        QFileInfo(path).absoluteFilePath() != currentFile_ &&
        ask(QMessageBox::Question, QStringLiteral("Thay tệp"),
            QStringLiteral("Đã có tệp %1. Thay tệp đó?").arg(nativePath(path)),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
        return {};
    }
    return path;
}

QMessageBox::StandardButton EditorWindow::ask(QMessageBox::Icon icon, const QString& title,
                                              const QString& text,
                                              QMessageBox::StandardButtons buttons,
                                              QMessageBox::StandardButton defaultButton) {
    QMessageBox box(icon, title, text, buttons, this);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(defaultButton);
    const std::pair<QMessageBox::StandardButton, const char*> kTexts[] = {
        {QMessageBox::Ok, "Đóng"},
        {QMessageBox::Save, "Lưu"},
        {QMessageBox::Discard, "Không lưu"},
        {QMessageBox::Cancel, "Hủy"},
        {QMessageBox::Yes, "Có"},
        {QMessageBox::No, "Không"}};
    for (const auto& [button, label] : kTexts) {
        if (QAbstractButton* shown = box.button(button)) {
            shown->setText(QString::fromUtf8(label));
        }
    }
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace tracnghiem
