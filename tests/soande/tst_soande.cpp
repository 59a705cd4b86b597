// The editor driven as a teacher drives it: every kind of bank opened and saved clean, every
// change undone and redone, fields that stay on one line, findings that follow the typing, and
// saving that never loses the old file.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QListView>
#include <QMetaEnum>
#include <QPointer>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSemaphore>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QThreadPool>
#include <QtTest>
#include <atomic>
#include <cerrno>
#include <map>

#include "authoring/BankImporter.h"
#include "authoring/bank/BankWriter.h"
#include "authoring/files/SafeFileWriter.h"
#include "soande/EditFieldCommand.h"
#include "soande/EditorWindow.h"
#include "soande/GuideDialog.h"
#include "soande/ImportReport.h"
#include "soande/InsertQuestionCommand.h"
#include "soande/QuestionForm.h"
#include "soande/QuestionListModel.h"
#include "soande/RecoveryStore.h"
#include "soande/SingleLineTextEdit.h"
#include "tests/common/FailingFileSystem.h"
#include "tests/common/ModalAnswerer.h"
#include "tests/common/NobodyCopy.h"

using tracnghiem::BankImporter;
using tracnghiem::cauhoi;
using tracnghiem::EditorWindow;
using tracnghiem::FileSystem;
using tracnghiem::QuestionListModel;
using tracnghiem::TextEncoding;

namespace {

const QString kSample = QStringLiteral(TRACNGHIEM_SOURCE_DIR "/DATA/data.bodecauhoi");

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<cannot read>");
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Types `text` into `widget` one key at a time, Vietnamese letters included (QTest::keyClicks
// takes ASCII only).
void type(QWidget* widget, const QString& text) {
    for (const QChar letter : text) {
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(letter), Qt::NoModifier);
    }
}

QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

QAction* action(EditorWindow& window, const char* name) {
    auto* found = window.findChild<QAction*>(QLatin1String(name));
    if (found == nullptr) {
        qFatal("no action %s", name);
    }
    return found;
}

// Opens `path` in `window` and waits until it is read: true when its bank is the one edited.
bool openAndWait(EditorWindow& window, const QString& path) {
    QSignalSpy finished(&window, &EditorWindow::readingFinished);
    window.openFile(path);
    return (!finished.isEmpty() || finished.wait(60000)) &&
           finished.constFirst().constFirst().toBool();
}

// Holds the editor's worker before it reads a file, until the test lets it go: reading is as
// slow as the test needs. Should the file be read in the window's thread, the hold ends after
// half a minute, so that the test fails instead of hanging.
class Gate {
public:
    ~Gate() {
        letGo();
        QThreadPool::globalInstance()->waitForDone();  // the worker uses this gate
    }
    std::function<void()> hold() {
        return [this] {
            held_.release();
            open_.tryAcquire(1, 30000);
            passed_ = true;
        };
    }
    // Waits until the worker reached the gate.
    bool workerHeld() { return held_.tryAcquire(1, 30000); }
    // True while the worker waits at the gate: the file is not read yet.
    bool holding() const { return !passed_; }
    void letGo() { open_.release(); }

private:
    QSemaphore held_;
    QSemaphore open_;
    std::atomic_bool passed_ = false;
};

// The box that says a file is being read, once it shows.
QProgressDialog* readingBox(EditorWindow& window) {
    auto* box = window.findChild<QProgressDialog*>(QStringLiteral("readingProgress"));
    return box != nullptr && box->isVisible() ? box : nullptr;
}

// One call of the file system fails with `error`, as on a full disk or in a folder without
// permission; the others are the real ones. A failing write first writes half, as a disk
// that fills up does.

}  // namespace

class SoanDeTest : public QObject {
    Q_OBJECT

private slots:
    void openEveryKindAndSaveClean_data();
    void openEveryKindAndSaveClean();
    void importNoteNamesParagraphsInDocuments();
    void importNoteSaysOnlyWhatIsLeft();
    void importNoteLinksToTheQuestion();
    void unreadableBankIsNeverWrittenOver_data();
    void unreadableBankIsNeverWrittenOver();
    void sampleBankRoundTrip();
    void undoRedo_data();
    void undoRedo();
    void findingsFollowTheTyping();
    void halfDoneBankIsSavedAfterAskingOnce();
    void fieldsHoldOneLine();
    void keyboardChoosesTheKeyWhateverIsShown();
    void removingAQuestion_data();
    void removingAQuestion();
    void saveFailureKeepsTheOldFile_data();
    void saveFailureKeepsTheOldFile();
    void readOnlyFolder();
    void closeAsksAboutUnsavedChanges_data();
    void closeAsksAboutUnsavedChanges();
    void playSavesAndStartsTheGame();
    void gameFolderAndCsvExport();
    void changesMadeOutside();
    void workComesBackAfterACrash();
    void recoveryCopyBelongsToItsEditor_data();
    void recoveryCopyBelongsToItsEditor();
    void fileGoneWhileOpen_data();
    void fileGoneWhileOpen();
    void keyboardAndScreenReaders();
    void helpMenu();
    void helpNamesEveryFormatOpened_data();
    void helpNamesEveryFormatOpened();
    void fitsASmallScreen();
    void windowStaysAliveWhileReading();
    void cancelKeepsTheBankBeingEdited();
    void closingWhileReading();

private:
    // A copy of the sample bank in a temporary folder, opened in `window`.
    QString openSampleCopy(EditorWindow& window);

    QTemporaryDir dir_;
};

QString SoanDeTest::openSampleCopy(EditorWindow& window) {
    const QString copy =
        dir_.filePath(QStringLiteral("%1.bodecauhoi").arg(QTest::currentTestFunction()));
    QFile::remove(copy);
    if (!QFile::copy(kSample, copy)) {
        qFatal("cannot copy the sample bank");
    }
    if (!openAndWait(window, copy)) {
        qFatal("cannot open the sample bank copy");
    }
    return copy;
}

// ---- Opening and saving

void SoanDeTest::openEveryKindAndSaveClean_data() {
    QTest::addColumn<QString>("file");
    // The authoring library's table of banks: one source, saved every way a teacher's editor
    // saves it. The files named bad-* cannot become a correct bank.
    const QDir banks(QStringLiteral(BANK_FIXTURES));
    for (const QString& name : banks.entryList(QDir::Files, QDir::Name)) {
        if (name == QLatin1String("source.bodecauhoi") || name.startsWith(QLatin1String("bad-")) ||
            name.endsWith(QLatin1String(".py"))) {
            continue;
        }
        QTest::newRow(qPrintable(name)) << banks.filePath(name);
    }
    if (!banks.exists()) {
        QTest::newRow("no table of banks") << banks.path();
    }
}

void SoanDeTest::openEveryKindAndSaveClean() {
    QFETCH(QString, file);
    QVERIFY2(QFileInfo(file).isFile(), qPrintable(file));
    ModalAnswerer answerer;
    EditorWindow window;
    QVERIFY(openAndWait(window, file));
    QVERIFY2(!window.importMessage().isEmpty(), "the bar says nothing about what was converted");
    QVERIFY(!window.isWindowModified());  // opened, not changed: nothing to ask on closing
    const QString saved =
        dir_.filePath(QFileInfo(file).completeBaseName() + QStringLiteral(".saved"));
    QVERIFY(window.saveTo(saved));
    QCOMPARE(readAll(saved), readAll(QStringLiteral(BANK_FIXTURES "/source.bodecauhoi")));
    QVERIFY(!window.isWindowModified());
    QCOMPARE(answerer.boxes.size(), 0);
}

void SoanDeTest::unreadableBankIsNeverWrittenOver_data() {
    QTest::addColumn<QString>("file");
    const QDir banks(QStringLiteral(BANK_FIXTURES));
    for (const QString& name : banks.entryList({QStringLiteral("bad-*")}, QDir::Files)) {
        QTest::newRow(qPrintable(name)) << banks.filePath(name);
    }
    if (!banks.exists()) {
        QTest::newRow("no table of banks") << banks.path();
    }
}

void SoanDeTest::unreadableBankIsNeverWrittenOver() {
    QFETCH(QString, file);
    QVERIFY2(QFileInfo(file).isFile(), qPrintable(file));
    EditorWindow window;
    QVERIFY(openAndWait(window, file));
    QVERIFY(window.importMessage().contains(QStringLiteral("tệp gốc vẫn giữ nguyên")));
    // Save has no file to write to: it must ask for a new name instead of writing over the source.
    QVERIFY(window.currentFile().isEmpty());
}

void SoanDeTest::sampleBankRoundTrip() {
    ModalAnswerer answerer;
    EditorWindow window;
    const QString copy = openSampleCopy(window);
    QCOMPARE(window.model().rowCount(), 60);
    QVERIFY(window.importMessage().isEmpty());
    QVERIFY(!window.isWindowModified());
    QCOMPARE(window.currentFile(), copy);
    QVERIFY(window.windowTitle().startsWith(QFileInfo(copy).fileName() + QStringLiteral("[*]")));

    QVERIFY(window.saveTo(copy));
    QCOMPARE(readAll(copy), readAll(kSample));
    const QString other = dir_.filePath(QStringLiteral("round-trip-other.bodecauhoi"));
    QVERIFY(window.saveTo(other));
    QCOMPARE(readAll(other), readAll(kSample));
    QCOMPARE(answerer.boxes.size(), 0);
}

// ---- Editing

void SoanDeTest::undoRedo_data() {
    QTest::addColumn<QString>("change");
    for (const char* change : {"type in the question", "type in answer C", "choose the key", "add",
                               "duplicate", "delete", "move up", "move down"}) {
        QTest::newRow(change) << QString::fromLatin1(change);
    }
}

void SoanDeTest::undoRedo() {
    QFETCH(QString, change);
    EditorWindow window;
    openSampleCopy(window);
    window.findChild<QListView*>()->setCurrentIndex(window.model().index(1));
    QCOMPARE(window.currentRow(), 1);
    const std::vector<cauhoi> before = window.model().questions().toVector();

    auto& form = window.form();
    if (change == QLatin1String("type in the question")) {
        type(form.textField(0), QStringLiteral(" (lớp 10)"));
    } else if (change == QLatin1String("type in answer C")) {
        type(form.textField(3), QStringLiteral("ữ"));
    } else if (change == QLatin1String("choose the key")) {
        const int key = before[1].da[0] - 'a';
        QTest::mouseClick(form.keyButton((key + 1) % 4), Qt::LeftButton);
    } else if (change == QLatin1String("add")) {
        action(window, "actionAddQuestion")->trigger();
    } else if (change == QLatin1String("duplicate")) {
        action(window, "actionDuplicateQuestion")->trigger();
    } else if (change == QLatin1String("delete")) {
        action(window, "actionDeleteQuestion")->trigger();
    } else if (change == QLatin1String("move up")) {
        action(window, "actionMoveUp")->trigger();
    } else {
        action(window, "actionMoveDown")->trigger();
    }
    const std::vector<cauhoi> after = window.model().questions().toVector();
    QVERIFY(after != before);
    QVERIFY(window.isWindowModified());

    // One undo takes back the whole change, a run of typed letters included.
    window.undoStack().undo();
    QVERIFY(window.model().questions() == before);
    QVERIFY(!window.isWindowModified());
    const int row = window.currentRow();
    QCOMPARE(form.textField(0)->text().toStdString(), before[static_cast<std::size_t>(row)].nd);
    window.undoStack().redo();
    QVERIFY(window.model().questions() == after);
    QVERIFY(window.isWindowModified());
}

void SoanDeTest::findingsFollowTheTyping() {
    EditorWindow window;  // a new bank: one empty question
    auto& form = window.form();
    auto* findings = form.findChild<QLabel*>(QStringLiteral("findingsLabel"));
    const QModelIndex first = window.model().index(0);
    QVERIFY(!window.model().findingsOf(0).empty());

    const QStringList texts = {QStringLiteral("Thủ đô của Việt Nam là thành phố nào?"),
                               QStringLiteral("Hà Nội"), QStringLiteral("Huế"),
                               QStringLiteral("Hà Nội"), QStringLiteral("Đà Nẵng")};
    for (int field = 0; field < 5; ++field) {
        type(form.textField(field), texts[field]);
    }
    QTest::mouseClick(form.keyButton(0), Qt::LeftButton);
    // Left: answer C repeats answer A, marked in the list, on the field and in the form.
    QCOMPARE(window.model().findingsOf(0).size(), std::size_t{1});
    QCOMPARE(window.model().findingsOf(0)[0].field, 3);
    QVERIFY(first.data(QuestionListModel::kFindingLevelRole).toInt() >= 0);
    QVERIFY(form.textField(3)->property("finding").toBool());
    QVERIFY(!findings->isHidden());
    QVERIFY(findings->text().contains(QStringLiteral("đáp án C")));

    QTest::keyClick(form.textField(3), Qt::Key_Backspace);
    type(form.textField(3), QStringLiteral("ải Phòng"));
    QVERIFY(window.model().findingsOf(0).empty());
    QCOMPARE(first.data(QuestionListModel::kFindingLevelRole).toInt(), -1);
    QVERIFY(!form.textField(3)->property("finding").toBool());
    QVERIFY(findings->isHidden());
}

void SoanDeTest::halfDoneBankIsSavedAfterAskingOnce() {
    // A new question has no right answer until one is chosen; saving asks once, then keeps
    // the work and leaves the question marked.
    ModalAnswerer answerer;
    EditorWindow window;
    type(window.form().textField(0), QStringLiteral("Câu hỏi chưa có đáp án đúng?"));
    const QString path = dir_.filePath(QStringLiteral("no-key.bodecauhoi"));
    answerer.queue(QMessageBox::No);
    QVERIFY(!window.saveTo(path));
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(answerer.boxes.size(), 1);
    QCOMPARE(answerer.boxes[0].text.section(u'\n', 0, 0),
             QStringLiteral("Câu 1 chưa có đáp án đúng."));

    QVERIFY(window.saveTo(path));  // the box's default: save all the same
    QCOMPARE(answerer.boxes.size(), 2);
    QVERIFY(readAll(path).endsWith("?\n\n\n\n\n\n"));
    QVERIFY(window.model().data(window.model().index(0), QuestionListModel::kFindingLevelRole) !=
            QVariant(-1));
    type(window.form().textField(1), QStringLiteral("Một"));
    QVERIFY(window.saveTo(path));
    QCOMPARE(answerer.boxes.size(), 2);  // asked once

    QTest::mouseClick(window.form().keyButton(2), Qt::LeftButton);
    QVERIFY(window.saveTo(path));
    QVERIFY(readAll(path).endsWith("\nc\n"));
    QCOMPARE(answerer.boxes.size(), 2);
}

void SoanDeTest::keyboardChoosesTheKeyWhateverIsShown() {
    ModalAnswerer answerer;
    EditorWindow window;
    // A bank in an old encoding: the import bar shows its choice of encoding too.
    QVERIFY(openAndWait(window, QStringLiteral(BANK_FIXTURES "/tcvn3.bodecauhoi")));
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    for (QWidget* focus : {static_cast<QWidget*>(window.findChild<QListView*>()),
                           static_cast<QWidget*>(window.form().textField(2))}) {
        focus->setFocus();
        for (const auto& [key, letter] : {std::pair{Qt::Key_D, "d"}, std::pair{Qt::Key_B, "b"},
                                          std::pair{Qt::Key_C, "c"}, std::pair{Qt::Key_A, "a"}}) {
            QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
            // At once, not after the button's animated click: a Ctrl+S right after saves it.
            QCOMPARE(window.model().question(window.currentRow()).da, std::string(letter));
        }
    }
    // Ctrl+D duplicates the chosen question from the list too.
    auto* list = window.findChild<QListView*>();
    list->setFocus();
    const int count = window.model().rowCount();
    QTest::keyClick(list, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(window.model().rowCount(), count + 1);
    QCOMPARE(answerer.boxes.size(), 0);
}

void SoanDeTest::removingAQuestion_data() {
    QTest::addColumn<bool>("inList");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("removes");
    const int ctrlShift = int(Qt::ControlModifier | Qt::ShiftModifier);
    QTest::newRow("Ctrl+Del in a field deletes the next word")
        << false << int(Qt::ControlModifier) << false;
    QTest::newRow("Ctrl+Shift+Del in a field") << false << ctrlShift << true;
    QTest::newRow("Ctrl+Shift+Del in the list") << true << ctrlShift << true;
    QTest::newRow("Delete in the list") << true << int(Qt::NoModifier) << true;
}

void SoanDeTest::removingAQuestion() {
    QFETCH(bool, inList);
    QFETCH(int, modifiers);
    QFETCH(bool, removes);
    ModalAnswerer answerer;
    EditorWindow window;
    openSampleCopy(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Removing a question has a key of its own, which no text field takes for itself.
    const QKeySequence removeKey = action(window, "actionDeleteQuestion")->shortcut();
    QCOMPARE(removeKey, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete));
    const QMetaEnum standardKeys = QMetaEnum::fromType<QKeySequence::StandardKey>();
    for (int i = 0; i < standardKeys.keyCount(); ++i) {
        const auto standard = static_cast<QKeySequence::StandardKey>(standardKeys.value(i));
        QVERIFY2(!QKeySequence::keyBindings(standard).contains(removeKey), standardKeys.key(i));
    }

    auto* list = window.findChild<QListView*>();
    list->setCurrentIndex(window.model().index(1));
    const std::vector<cauhoi> before = window.model().questions().toVector();
    QCOMPARE(before[1].ca, std::string("Bà Đen"));
    tracnghiem::SingleLineTextEdit* answerA = window.form().textField(1);
    QWidget* target = inList ? static_cast<QWidget*>(list) : answerA;
    target->setFocus();
    answerA->moveCursor(QTextCursor::Start);
    QTest::keyClick(target, Qt::Key_Delete, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(answerer.boxes.size(), 0);  // nothing is asked

    const std::vector<cauhoi> after = window.model().questions().toVector();
    if (!removes) {
        QCOMPARE(after.size(), before.size());
        QCOMPARE(after[1].ca, std::string("Đen"));
        QCOMPARE(answerA->text(), QStringLiteral("Đen"));
        return;
    }
    QCOMPARE(after.size(), before.size() - 1);
    QVERIFY(after[1] == before[2]);
    // The status bar says how to bring it back, and Ctrl+Z does.
    QCOMPARE(window.statusBar()->currentMessage(),
             QStringLiteral("Đã xóa câu 2. Bấm Ctrl+Z để lấy lại câu này."));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(window.model().questions() == before);
    QCOMPARE(answerer.boxes.size(), 0);
}

void SoanDeTest::fieldsHoldOneLine() {
    EditorWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto& form = window.form();

    // Enter moves on to the next field and writes nothing.
    form.textField(0)->setFocus();
    type(form.textField(0), QStringLiteral("Câu một"));
    QTest::keyClick(form.textField(0), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), form.textField(1));
    QCOMPARE(window.model().question(0).nd, std::string("Câu một"));

    // Pasted line breaks of every kind become spaces, with a note.
    auto* note = form.findChild<QLabel*>(QStringLiteral("noteLabel"));
    QVERIFY(note->isHidden());
    QGuiApplication::clipboard()->setText(
        QStringLiteral("dòng một\r\ndòng hai\nba\rbốn\u2028năm\u2029sáu"));
    QTest::keySequence(form.textField(1), QKeySequence::Paste);
    QCOMPARE(window.model().question(0).ca, std::string("dòng một dòng hai ba bốn năm sáu"));
    QVERIFY(!note->isHidden());
    QVERIFY(note->text().contains(QStringLiteral("dấu cách")));

    // A Ctrl-Z ends the file for the game: it never reaches the bank, and saving works.
    form.textField(2)->setFocus();
    QGuiApplication::clipboard()->setText(
        QStringLiteral("abc\u001a"
                       "def"));
    QTest::keySequence(form.textField(2), QKeySequence::Paste);
    QCOMPARE(window.model().question(0).cb, std::string("abcdef"));
    QVERIFY(note->text().contains(QStringLiteral("Ctrl-Z")));

    // A whole book pasted stops at the field's size, never cutting a letter from its tone.
    form.textField(3)->setFocus();
    const QString book = QStringLiteral("q\u0301").repeated(20000);
    QGuiApplication::clipboard()->setText(book);
    QTest::keySequence(form.textField(3), QKeySequence::Paste);
    const QString kept = QString::fromStdString(window.model().question(0).cc);
    QVERIFY(kept.size() <= tracnghiem::SingleLineTextEdit::kMaximumLength);
    QVERIFY(kept.size() >= tracnghiem::SingleLineTextEdit::kMaximumLength - 1);
    QVERIFY(book.startsWith(kept) && !kept.endsWith(u'q'));
    QVERIFY(note->text().contains(QStringLiteral("tối đa")));
    QTest::keyClicks(form.textField(3), QStringLiteral("xyz"));
    QCOMPARE(QString::fromStdString(window.model().question(0).cc), kept);
}

// ---- Saving that fails

void SoanDeTest::saveFailureKeepsTheOldFile_data() {
    QTest::addColumn<QString>("call");
    QTest::addColumn<int>("error");
    QTest::newRow("no permission in the folder") << "open" << EACCES;
    QTest::newRow("disk full") << "short write" << ENOSPC;
}

void SoanDeTest::saveFailureKeepsTheOldFile() {
    QFETCH(QString, call);
    QFETCH(int, error);
    QTemporaryDir folder;
    const QString old = folder.filePath(QStringLiteral("lop10a.bodecauhoi"));
    const QByteArray oldBytes = readAll(kSample);
    writeAll(old, oldBytes);

    ModalAnswerer answerer;
    EditorWindow window;
    QVERIFY(openAndWait(window, old));
    type(window.form().textField(0), QStringLiteral(" mới"));
    FailingFileSystem failing(call.toStdString(), error);
    window.setFileSystem(failing);
    action(window, "actionSave")->trigger();

    QCOMPARE(readAll(old), oldBytes);
    QCOMPARE(filesIn(folder.path()), QStringList{QStringLiteral("lop10a.bodecauhoi")});
    QVERIFY(window.isWindowModified());
    QCOMPARE(answerer.boxes.size(), 1);
    // The box gives the reason the library found, and says the old file is safe.
    FailingFileSystem again(call.toStdString(), error);
    QString reason;
    try {
        tracnghiem::SafeFileWriter::write(QFile::encodeName(old).toStdString(), "x", again);
    } catch (const tracnghiem::SaveError& saveError) {
        reason = QString::fromUtf8(saveError.what());
    }
    QVERIFY(!reason.isEmpty());
    const ModalAnswerer::Box& box = answerer.boxes.constFirst();
    QCOMPARE(box.title, QStringLiteral("Không lưu được"));
    QVERIFY2(box.text.contains(reason.mid(1)), qPrintable(box.text));
    QVERIFY(box.text.contains(QStringLiteral("Tệp cũ vẫn còn nguyên")));
}

void SoanDeTest::readOnlyFolder() {
    if (geteuid() == 0) {
        // Root may write anywhere: the case runs again as an unprivileged user.
        const NobodyCopy self(QCoreApplication::applicationFilePath());
        QVERIFY(self.ready());
        QProcess child;
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QStringLiteral("runuser"),
                    self.runuserArguments({QStringLiteral("readOnlyFolder")}));
        QVERIFY(child.waitForFinished(120000));
        const QByteArray output = child.readAll();
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 output.constData());
        QVERIFY2(output.contains("PASS   : SoanDeTest::readOnlyFolder()"), output.constData());
        return;
    }
    QTemporaryDir folder;
    const QString old = folder.filePath(QStringLiteral("lop10a.bodecauhoi"));
    const QByteArray oldBytes = "1\nCâu hỏi?\nA\nB\nC\nD\nb\n";
    writeAll(old, oldBytes);
    ModalAnswerer answerer;
    EditorWindow window;
    QVERIFY(openAndWait(window, old));
    type(window.form().textField(1), QStringLiteral(" mới"));
    QVERIFY(QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const bool saved = window.saveTo(old);
    QFile::setPermissions(folder.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY(!saved);
    QCOMPARE(readAll(old), oldBytes);
    QCOMPARE(filesIn(folder.path()), QStringList{QStringLiteral("lop10a.bodecauhoi")});
    QCOMPARE(answerer.boxes.size(), 1);
    QVERIFY2(answerer.boxes[0].text.contains(QStringLiteral("không có quyền ghi")),
             qPrintable(answerer.boxes[0].text));
}

// ---- Closing, playing, other ways to save

void SoanDeTest::closeAsksAboutUnsavedChanges_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("saves");
    QTest::newRow("Lưu") << int(QMessageBox::Save) << true << true;
    QTest::newRow("Không lưu") << int(QMessageBox::Discard) << true << false;
    QTest::newRow("Hủy") << int(QMessageBox::Cancel) << false << false;
}

void SoanDeTest::closeAsksAboutUnsavedChanges() {
    QFETCH(int, answer);
    QFETCH(bool, closes);
    QFETCH(bool, saves);
    ModalAnswerer answerer;
    EditorWindow window;
    const QString copy = openSampleCopy(window);
    window.show();
    type(window.form().textField(0), QStringLiteral(" mới"));
    answerer.queue(static_cast<QMessageBox::StandardButton>(answer));

    QCOMPARE(window.close(), closes);
    QCOMPARE(answerer.boxes.size(), 1);
    QStringList buttons = answerer.boxes[0].buttons;
    buttons.sort();
    QCOMPARE(buttons, (QStringList{QStringLiteral("Hủy"), QStringLiteral("Không lưu"),
                                   QStringLiteral("Lưu")}));
    QCOMPARE(readAll(copy) != readAll(kSample), saves);
}

void SoanDeTest::playSavesAndStartsTheGame() {
    // A stand-in game on PATH; the starter records what would be started.
    QTemporaryDir bin;
    const QString game = bin.filePath(QStringLiteral("tracnghiem"));
    writeAll(game, "#!/bin/sh\n");
    QVERIFY(QFile::setPermissions(game, QFile::permissions(game) | QFileDevice::ExeOwner));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);

    EditorWindow window;
    const QString copy = openSampleCopy(window);
    type(window.form().textField(0), QStringLiteral(" mới"));
    QStringList started;
    window.setGameStarter(
        [&](const QString& program, const QStringList& arguments, const QString& workingDirectory) {
            started << program << arguments << workingDirectory;
            return true;
        });
    action(window, "actionPlay")->trigger();
    qputenv("PATH", path);

    QVERIFY(!window.isWindowModified());  // the change was saved before the game started
    QVERIFY(readAll(copy).contains("mới"));
    QCOMPARE(started, (QStringList{QFileInfo(game).canonicalFilePath(), copy, dir_.path()}));
}

void SoanDeTest::gameFolderAndCsvExport() {
    EditorWindow window;
    const QString openedCopy = openSampleCopy(window);
    const QString gameFolder = dir_.filePath(QStringLiteral("lop10a"));
    QVERIFY(window.saveIntoGameFolder(gameFolder));
    const QString bank = gameFolder + QStringLiteral("/DATA/data.bodecauhoi");
    QCOMPARE(readAll(bank), readAll(kSample));
    QCOMPARE(window.currentFile(), QFileInfo(openedCopy).absoluteFilePath());  // an export

    // The export reads back as the same questions: a teacher can go both ways.
    const QString csv = dir_.filePath(QStringLiteral("lop10a.csv"));
    QVERIFY(window.exportCsvTo(csv));
    const QByteArray bytes = readAll(csv);
    tracnghiem::ImportResult result;
    try {
        result = BankImporter::import(
            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    } catch (const std::exception& error) {
        QFAIL(error.what());
    }
    QVERIFY(result.format == "csv");
    QVERIFY(result.questions == window.model().questions());
}

void SoanDeTest::changesMadeOutside() {
    ModalAnswerer answerer;
    EditorWindow window;
    const QString copy = openSampleCopy(window);
    const QByteArray sample = readAll(copy);

    // Nothing typed: the editor offers to read the file again, and does.
    QByteArray outside = sample;
    const int firstLineEnd = static_cast<int>(outside.indexOf('\n'));
    const int secondLineEnd = static_cast<int>(outside.indexOf('\n', firstLineEnd + 1));
    outside.replace(firstLineEnd + 1, secondLineEnd - firstLineEnd - 1, "Sửa ở nơi khác?");
    writeAll(copy, outside);
    QTRY_COMPARE(answerer.boxes.size(), 1);
    QCOMPARE(answerer.boxes.constLast().title, QStringLiteral("Tệp đã bị thay đổi"));
    QTRY_COMPARE(window.model().question(0).nd, std::string("Sửa ở nơi khác?"));

    // Both changed: Save asks before writing over the outside change, and keeps it on No.
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.form().textField(1)->setFocus();
    type(window.form().textField(1), QStringLiteral("gõ trong trình soạn"));
    QVERIFY(window.isWindowModified());
    QByteArray second = outside;
    second.replace("Sửa ở nơi khác?", "Lần nữa?");
    writeAll(copy, second);
    QTRY_VERIFY(window.statusBar()->currentMessage().contains(QStringLiteral("chương trình khác")));
    QCOMPARE(answerer.boxes.size(), 1);  // told in the status bar, not in a box over the typing
    answerer.queue(QMessageBox::No);
    QVERIFY(!window.saveTo(copy));
    QCOMPARE(answerer.boxes.constLast().title, QStringLiteral("Tệp đã bị thay đổi"));
    QCOMPARE(readAll(copy), second);
    answerer.queue(QMessageBox::Yes);
    QVERIFY(window.saveTo(copy));
    QVERIFY(readAll(copy).contains("gõ trong trình soạn"));
}

namespace {

// Unsaved work a bank file cannot hold as it is: a question without a key between two others,
// an empty answer, a line break and a Ctrl-Z inside fields. Made through the undo stack, as
// typing makes it.
void makeUnsavedWork(tracnghiem::BankDocument& document) {
    auto& model = document.model();
    QUndoStack& undo = document.undoStack();
    undo.push(new tracnghiem::InsertQuestionCommand(
        model, 1, cauhoi{"Câu mới chưa có đáp án đúng", "một", "hai", "ba", "bốn", ""},
        QStringLiteral("thêm câu 2")));
    undo.push(new tracnghiem::EditFieldCommand(model, 2, 2, ""));
    undo.push(new tracnghiem::EditFieldCommand(model, 3, 0, "dòng một\ndòng hai"));
    undo.push(new tracnghiem::EditFieldCommand(model, 4, 1, "trước\x1a sau"));
    undo.push(new tracnghiem::EditFieldCommand(model, 0, 0, " chưa lưu, có dấu cách cuối "));
}

}  // namespace

// An editor killed with SIGKILL after keeping its copy: the next editor offers the copy and,
// accepted, holds exactly the questions the killed one held; the copy is kept under the new
// editor before the old one goes.
void SoanDeTest::workComesBackAfterACrash() {
    QTemporaryDir recovery;
    QVERIFY(recovery.isValid());
    const QString copy = dir_.filePath(QStringLiteral("crash.bodecauhoi"));
    QFile::remove(copy);
    QVERIFY(QFile::copy(kSample, copy));

    // What the killed editor held, made the same way here.
    tracnghiem::BankDocument expected;
    QVERIFY(!expected.open(copy));
    const int sampleQuestions = expected.model().rowCount();
    makeUnsavedWork(expected);
    QCOMPARE(expected.model().rowCount(), sampleQuestions + 1);
    QCOMPARE(expected.model().question(1).da, std::string());

    int ready[2];
    QCOMPARE(::pipe(ready), 0);
    const pid_t editor = ::fork();
    QVERIFY(editor >= 0);
    if (editor == 0) {
        // The killed editor: its document and its copy, no window.
        ::close(ready[0]);
        tracnghiem::BankDocument document;
        tracnghiem::RecoveryStore store(document);
        store.setFolder(recovery.path());
        if (document.open(copy)) {
            ::_exit(3);
        }
        makeUnsavedWork(document);
        const char kept = store.keepNow() ? 'y' : 'n';
        if (::write(ready[1], &kept, 1) != 1) {
            ::_exit(4);
        }
        for (;;) {
            ::pause();
        }
    }
    ::close(ready[1]);
    char kept = 0;
    QCOMPARE(::read(ready[0], &kept, 1), 1L);
    ::close(ready[0]);
    ::kill(editor, SIGKILL);
    int status = 0;
    QCOMPARE(::waitpid(editor, &status, 0), editor);
    QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    QCOMPARE(kept, 'y');
    const QStringList left = filesIn(recovery.path());

    ModalAnswerer answerer;
    answerer.queue(QMessageBox::Yes);
    EditorWindow next;
    next.setRecoveryFolder(recovery.path());
    QVERIFY(next.offerRecovery());
    QCOMPARE(answerer.boxes.size(), 1);
    QVERIFY(answerer.boxes.constFirst().text.contains(QFileInfo(copy).fileName()));
    QVERIFY(next.model().questions() == expected.model().questions());
    QVERIFY(next.isWindowModified());
    QVERIFY(next.currentFile().isEmpty());  // Save asks where, offering the original
    QCOMPARE(next.document().suggestedFile(), QFileInfo(copy).absoluteFilePath());
    // The killed editor's copy is gone, the new editor's holds the work.
    const QStringList now = filesIn(recovery.path());
    QCOMPARE(now.size(), left.size());
    for (const QString& name : left) {
        QVERIFY2(!now.contains(name), qPrintable(now.join(u' ')));
    }
}

// A copy is offered only when its editor is gone, whatever process number runs now, and goes
// only when its work is taken over or the teacher says to throw it away.
void SoanDeTest::recoveryCopyBelongsToItsEditor_data() {
    QTest::addColumn<bool>("editorLives");
    QTest::addColumn<QList<int>>("answers");  // the buttons pressed, in order
    QTest::addColumn<bool>("offered");
    QTest::addColumn<bool>("copyStays");

    QTest::newRow("its editor still runs") << true << QList<int>{} << false << true;
    QTest::newRow("not now, kept for later")
        << false << QList<int>{QMessageBox::No, QMessageBox::No} << true << true;
    QTest::newRow("thrown away") << false << QList<int>{QMessageBox::No, QMessageBox::Yes} << true
                                 << false;
}

void SoanDeTest::recoveryCopyBelongsToItsEditor() {
    QFETCH(bool, editorLives);
    QFETCH(QList<int>, answers);
    QFETCH(bool, offered);
    QFETCH(bool, copyStays);

    QTemporaryDir recovery;
    QVERIFY(recovery.isValid());
    auto first = std::make_unique<EditorWindow>();
    first->setRecoveryFolder(recovery.path());
    openSampleCopy(*first);
    const int questions = first->model().rowCount() + 1;
    makeUnsavedWork(first->document());
    first->keepRecoveryCopy();
    const QStringList kept = filesIn(recovery.path());
    QCOMPARE(kept.size(), 2);  // the copy and its lock
    if (!editorLives) {
        first.reset();  // gone as after a crash: the copy stays, its lock with nobody
    }
    QCOMPARE(filesIn(recovery.path()), kept);

    ModalAnswerer answerer;
    for (const int answer : answers) {
        answerer.queue(static_cast<QMessageBox::StandardButton>(answer));
    }
    {
        // Same process, same process number: only the lock tells the editors apart.
        EditorWindow next;
        next.setRecoveryFolder(recovery.path());
        QVERIFY(!next.offerRecovery());
        QCOMPARE(answerer.boxes.size(), offered ? answers.size() : 0);
        QCOMPARE(next.model().rowCount(), 1);  // nothing was opened
        QCOMPARE(filesIn(recovery.path()), copyStays ? kept : QStringList());
    }
    if (copyStays && !editorLives) {
        // Offered again at the next start.
        answerer.queue(QMessageBox::Yes);
        EditorWindow later;
        later.setRecoveryFolder(recovery.path());
        QVERIFY(later.offerRecovery());
        QCOMPARE(later.model().rowCount(), questions);
    }
}

// The file deleted or replaced by a folder while open: the teacher is told what happened, the
// bank becomes unsaved work, and closing asks to save it as any unsaved work.
void SoanDeTest::fileGoneWhileOpen_data() {
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QString>("told");

    QTest::newRow("deleted") << false << "đã bị xoá hoặc đổi tên từ lúc mở";
    QTest::newRow("replaced by a folder") << true << "đã bị thay bằng một thư mục cùng tên";
}

void SoanDeTest::fileGoneWhileOpen() {
    QFETCH(bool, folder);
    QFETCH(QString, told);

    ModalAnswerer answerer;
    EditorWindow window;
    const QString copy = openSampleCopy(window);
    const int questions = window.model().rowCount();
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(!window.isWindowModified());
    QVERIFY(QFile::remove(copy));
    if (folder) {
        QVERIFY(QDir().mkdir(copy));
    }
    QTRY_COMPARE(answerer.boxes.size(), 1);
    QCOMPARE(answerer.boxes[0].title, QStringLiteral("Tệp không còn nữa"));
    QVERIFY2(answerer.boxes[0].text.contains(told), qPrintable(answerer.boxes[0].text));
    QVERIFY(window.isWindowModified());
    QCOMPARE(window.model().rowCount(), questions);

    // Closing asks; Save writes the file again, or says why it cannot without a false comfort.
    answerer.queue(QMessageBox::Save);
    QCOMPARE(window.close(), !folder);
    QCOMPARE(answerer.boxes[1].title, QStringLiteral("Lưu thay đổi?"));
    if (folder) {
        QCOMPARE(answerer.boxes.size(), 3);
        QVERIFY2(answerer.boxes[2].text.contains(QStringLiteral("là một thư mục")),
                 qPrintable(answerer.boxes[2].text));
        QVERIFY2(!answerer.boxes[2].text.contains(QStringLiteral("Tệp cũ vẫn còn nguyên")),
                 qPrintable(answerer.boxes[2].text));
        QVERIFY(window.isWindowModified());
        QVERIFY(QFileInfo(copy).isDir());
    } else {
        QCOMPARE(answerer.boxes.size(), 2);
        QCOMPARE(readAll(copy), readAll(kSample));
    }
}

void SoanDeTest::keyboardAndScreenReaders() {
    EditorWindow window;
    const QString copy = openSampleCopy(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto& form = window.form();

    // Every control a keyboard can reach has a name for screen readers.
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(&window)) {
            QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName()));
        }
    }
    // Tab walks from the list through the question and the four answers.
    auto* list = window.findChild<QListView*>();
    list->setFocus();
    for (int field = 0; field < 5; ++field) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form.textField(field));
    }
    // Alt+letter chooses the right answer; Ctrl+Z and Ctrl+Y work from inside a field.
    const std::string key = window.model().question(0).da;
    const char other = key == "b" ? 'c' : 'b';
    QTest::keyClick(form.textField(4), other == 'b' ? Qt::Key_B : Qt::Key_C, Qt::AltModifier);
    QCOMPARE(window.model().question(0).da, std::string(1, other));
    QTest::keyClick(form.textField(4), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(window.model().question(0).da, key);
    QTest::keyClick(form.textField(4), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(window.model().question(0).da, std::string(1, other));
    // Ctrl+S saves.
    QTest::keyClick(form.textField(4), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!window.isWindowModified());
    QVERIFY(readAll(copy) != readAll(kSample));
}

void SoanDeTest::helpMenu() {
    ModalAnswerer answerer;
    EditorWindow window;
    QAction* guide = action(window, "actionGuide");
    QCOMPARE(guide->shortcut(), QKeySequence(Qt::Key_F1));
    guide->trigger();
    const auto guideShown = [] {
        const QWidgetList windows = QApplication::topLevelWidgets();
        return std::any_of(windows.cbegin(), windows.cend(), [](QWidget* widget) {
            return qobject_cast<tracnghiem::GuideDialog*>(widget) != nullptr && widget->isVisible();
        });
    };
    QTRY_VERIFY(guideShown());
    QCOMPARE(answerer.boxes.size(), 0);  // beside the editor, not in the way

    action(window, "actionAbout")->trigger();
    QCOMPARE(answerer.boxes.size(), 1);
    QVERIFY(answerer.boxes[0].text.startsWith(tracnghiem::versionText()));
}

void SoanDeTest::helpNamesEveryFormatOpened_data() {
    // A file of each kind the editor opens, the format and encoding the importer reads it in
    // (-1: any encoding), and the words the About box and the guide use for it.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QStringList>("named");
    const QString banks = QStringLiteral(BANK_FIXTURES "/");
    const QString office = QStringLiteral(OFFICE_FIXTURES "/");
    const QString bank = QStringLiteral("bodecauhoi");
    QTest::newRow("bank") << banks + "source.bodecauhoi" << bank << int(TextEncoding::Utf8)
                          << QStringList{".bodecauhoi", "UTF-8"};
    QTest::newRow("UTF-16") << banks + "utf16le.bodecauhoi" << bank << int(TextEncoding::Utf16Le)
                            << QStringList{"UTF-16"};
    QTest::newRow("Windows-1258") << banks + "cp1258.bodecauhoi" << bank
                                  << int(TextEncoding::Windows1258) << QStringList{"Windows-1258"};
    QTest::newRow("TCVN3") << banks + "tcvn3.bodecauhoi" << bank << int(TextEncoding::Tcvn3)
                           << QStringList{"TCVN3"};
    QTest::newRow("VNI") << banks + "vni.bodecauhoi" << bank << int(TextEncoding::Vni)
                         << QStringList{"VNI"};
    QTest::newRow("numbered text")
        << QStringLiteral("text.txt") << bank << -1 << QStringList{".txt"};
    QTest::newRow("CSV") << banks + "semicolon.csv" << QStringLiteral("csv") << -1
                         << QStringList{"CSV", ".csv"};
    QTest::newRow("Aiken") << banks + "aiken.txt" << QStringLiteral("aiken") << -1
                           << QStringList{"Aiken"};
    QTest::newRow("GIFT") << QStringLiteral("moodle.gift") << QStringLiteral("gift") << -1
                          << QStringList{"GIFT"};
    QTest::newRow("Markdown") << office + "quiz.md" << QStringLiteral("markdown") << -1
                              << QStringList{"Markdown", ".md"};
    QTest::newRow("Word") << office + "exam.docx" << QStringLiteral("word") << -1
                          << QStringList{"Word", ".docx"};
    QTest::newRow("LibreOffice Writer") << office + "exam.odt" << QStringLiteral("word") << -1
                                        << QStringList{"LibreOffice", ".odt"};
    QTest::newRow("LibreOffice Calc") << office + "exam.ods" << QStringLiteral("sheet") << -1
                                      << QStringList{"LibreOffice", ".ods"};
    QTest::newRow("Excel") << office + "exam.xlsx" << QStringLiteral("sheet") << -1
                           << QStringList{"Excel", ".xlsx"};
}

// A teacher looks for a Word document's place by its paragraphs: the note says "Đoạn".
void SoanDeTest::importNoteNamesParagraphsInDocuments() {
    QFile document(QStringLiteral(OFFICE_FIXTURES "/marked-disagrees.docx"));
    QVERIFY(document.open(QIODevice::ReadOnly));
    const QByteArray bytes = document.readAll();
    const tracnghiem::ImportResult word =
        tracnghiem::BankImporter::import(std::string_view(bytes.constData(), bytes.size()));
    const QString note = tracnghiem::ImportReport::describe(word, 5);
    QVERIFY2(note.contains(QStringLiteral("• Đoạn 7, lỗi: Câu 1 (đoạn 2)")), qPrintable(note));
    const tracnghiem::ImportResult text = tracnghiem::BankImporter::import(
        "Câu 1: Thủ đô?\n*A. Hà Nội\nB. Huế\nC. Vinh\nD. Sa Pa\nĐáp án: B\n");
    const QString textNote = tracnghiem::ImportReport::describe(text, 5);
    QVERIFY2(textNote.contains(QStringLiteral("• Dòng 6, lỗi: Câu 1 (dòng 1)")),
             qPrintable(textNote));
}

// The editor holds the questions cleaned: the note never asks to remove the numbers and
// letters already removed, and says which parts of the exam were left out.
void SoanDeTest::importNoteSaysOnlyWhatIsLeft() {
    const tracnghiem::ImportResult result = tracnghiem::BankImporter::import(
        "PHẦN I. TRẮC NGHIỆM\nCâu 1: Thủ đô?\nA. Hà Nội\nB. Huế\nC. Vinh\nD. Sa Pa\nĐáp án: "
        "A\nPHẦN II. TỰ LUẬN\nCâu 1. Vẽ bản đồ.\n");
    QVERIFY(result.complete);
    const QString note = tracnghiem::ImportReport::describe(
        result, 5, tracnghiem::ImportReport::Detail::WithChanges);
    QVERIFY2(note.contains(QStringLiteral("• Dòng 8: Đã bỏ phần II (tự luận, 1 câu")),
             qPrintable(note));
    QVERIFY2(note.contains(QStringLiteral("đã bỏ số thứ tự ở đầu 1 câu hỏi")), qPrintable(note));
    QVERIFY2(!note.contains(QStringLiteral("hãy bỏ số thứ tự")), qPrintable(note));
    QVERIFY2(!note.contains(QStringLiteral("hãy bỏ chữ cái")), qPrintable(note));
}

// The place a finding names is a link to the question that holds it; a file's text in the
// note is text, never markup.
void SoanDeTest::importNoteLinksToTheQuestion() {
    const QString file = dir_.filePath(QStringLiteral("links.txt"));
    writeAll(file,
             "Câu 1: Thủ đô?\nA. Hà Nội\nB. Huế\nC. Vinh\nD. Sa Pa\nĐáp án: A\nCâu 2 - 3: "
             "<i>Sông</i> Hồng dài.\nCâu 2: Sông dài nhất?\nA. Hồng\nB. Đà\nC. Mê Kông\nD. "
             "Mã\nĐáp án: C\nCâu 3: Núi cao nhất?\nA. Fansipan\nB. Bà Đen\nC. Bạch Mã\nĐáp "
             "án: A\n");
    ModalAnswerer answerer;
    EditorWindow window;
    openAndWait(window, file);
    QCOMPARE(window.model().rowCount(), 3);
    auto* note = window.findChild<QLabel*>(QStringLiteral("importText"));
    QVERIFY(note != nullptr);
    QVERIFY2(note->text().contains(QStringLiteral("<a href=\"line:14\">Dòng 14</a>, lỗi:")),
             qPrintable(note->text()));
    QVERIFY2(note->text().contains(QStringLiteral("&lt;i&gt;Sông&lt;/i&gt;")),
             qPrintable(note->text()));
    auto* list = window.findChild<QListView*>(QStringLiteral("questionList"));
    list->setCurrentIndex(window.model().index(0));
    QCOMPARE(window.currentRow(), 0);
    emit note->linkActivated(QStringLiteral("line:14"));
    QCOMPARE(window.currentRow(), 2);
    // Once the questions changed, a line of the file no longer names a row.
    list->setCurrentIndex(window.model().index(0));
    action(window, "actionAddQuestion")->trigger();
    const int added = window.currentRow();
    emit note->linkActivated(QStringLiteral("line:14"));
    QCOMPARE(window.currentRow(), added);
}

void SoanDeTest::helpNamesEveryFormatOpened() {
    QFETCH(QString, file);
    QFETCH(QString, format);
    QFETCH(int, encoding);
    QFETCH(QStringList, named);
    // The two kinds no committed file holds are written here.
    const std::map<QString, QByteArray> written = {
        {QStringLiteral("text.txt"),
         "Câu 1. Thủ đô của Việt Nam là thành phố nào?\nA. Hà Nội\nB. Huế\nC. Đà Nẵng\nD. "
         "Cần Thơ\nĐáp án: A\n"},
        {QStringLiteral("moodle.gift"),
         "::Thủ đô:: Thủ đô của Việt Nam? { =Hà Nội ~Huế ~Đà Nẵng ~Vinh }\n"}};
    if (const auto text = written.find(file); text != written.end()) {
        file = dir_.filePath(file);
        writeAll(file, text->second);
    }
    ModalAnswerer answerer;
    EditorWindow window;
    QVERIFY(openAndWait(window, file));
    const tracnghiem::ImportResult& read = window.document().lastImport();
    QCOMPARE(QString::fromStdString(read.format), format);
    if (encoding >= 0) {
        QCOMPARE(int(read.encoding), encoding);
    }
    QVERIFY(window.model().rowCount() > 0);

    action(window, "actionAbout")->trigger();
    QCOMPARE(answerer.boxes.size(), 1);
    const QString about = answerer.boxes[0].text;
    QTextDocument guide;
    guide.setHtml(tracnghiem::GuideDialog::html());
    for (const QString& word : named) {
        QVERIFY2(about.contains(word), qPrintable(word + QStringLiteral(" not in About")));
        QVERIFY2(guide.toPlainText().contains(word),
                 qPrintable(word + QStringLiteral(" not in the guide")));
    }
}

void SoanDeTest::fitsASmallScreen() {
    // A 1024×600 screen, less a desktop panel and the title bar: what the window gets on a
    // small school laptop. Where the window starts on such a screen is tested on Xvfb.
    ModalAnswerer answerer;
    EditorWindow window;
    // A file that could not be read wholly: the import bar shows its longest note.
    QVERIFY(openAndWait(window, QStringLiteral(BANK_FIXTURES "/bad-three-answers.bodecauhoi")));
    window.resize(1024, 600 - 24 - 32);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.size(), QSize(1024, 600 - 24 - 32));
    QVERIFY(!window.importMessage().isEmpty());
    auto* list = window.findChild<QListView*>();
    const int rowsShown = list->viewport()->height() / std::max(1, list->sizeHintForRow(0));
    QVERIFY2(rowsShown >= 5, qPrintable(QString::number(rowsShown)));
    for (const char* name : {"summaryLabel", "importBar"}) {
        auto* widget = window.findChild<QWidget*>(QLatin1String(name));
        QVERIFY(widget->isVisible());
        const QRect inWindow(widget->mapTo(&window, QPoint(0, 0)), widget->size());
        QVERIFY2(window.rect().contains(inWindow), name);
    }
    QVERIFY(window.rect().contains(window.statusBar()->geometry()));
}

// ---- Reading a file in the background

void SoanDeTest::windowStaysAliveWhileReading() {
    Gate gate;
    EditorWindow window;
    window.show();
    window.setBeforeReading(gate.hold());
    const QString file = dir_.filePath(QStringLiteral("lop10a.bodecauhoi"));
    QFile::remove(file);
    QVERIFY(QFile::copy(kSample, file));
    QSignalSpy finished(&window, &EditorWindow::readingFinished);
    window.openFile(file);
    QVERIFY(gate.workerHeld());

    // The file is still being read, and the window's thread goes on: a timer fires.
    QTimer tick;
    tick.setSingleShot(true);
    QSignalSpy ticked(&tick, &QTimer::timeout);
    tick.start(0);
    QVERIFY(ticked.wait());
    QVERIFY(gate.holding());
    QVERIFY(window.currentFile().isEmpty());
    QVERIFY(window.isReading());
    QVERIFY(finished.isEmpty());
    for (const char* name : {"actionNew", "actionOpen", "actionSave", "actionPlay"}) {
        QVERIFY2(!action(window, name)->isEnabled(), name);
    }
    QVERIFY(action(window, "actionQuit")->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(readingBox(window) != nullptr, 30000);
    QCOMPARE(readingBox(window)->labelText(), QStringLiteral("Đang đọc tệp lop10a.bodecauhoi…"));

    gate.letGo();
    QVERIFY(finished.wait(60000));
    QCOMPARE(finished.constFirst().constFirst().toBool(), true);
    QCOMPARE(readingBox(window), nullptr);
    QCOMPARE(window.currentFile(), QFileInfo(file).absoluteFilePath());
    QCOMPARE(std::size_t(window.model().rowCount()),
             BankImporter::import(readAll(kSample).toStdString()).questions.size());
    QVERIFY(action(window, "actionOpen")->isEnabled());
}

void SoanDeTest::cancelKeepsTheBankBeingEdited() {
    Gate gate;
    ModalAnswerer answerer;
    EditorWindow window;
    const QString copy = openSampleCopy(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.form().textField(0)->setFocus();
    type(window.form().textField(0), QStringLiteral(" mới"));
    const std::vector<cauhoi> before = window.model().questions().toVector();
    const QString title = window.windowTitle();
    const int undoIndex = window.undoStack().index();

    window.setBeforeReading(gate.hold());
    const QString other = dir_.filePath(QStringLiteral("lop10b.csv"));
    writeAll(other, "Câu hỏi,A,B,C,D,Đáp án\nThủ đô?,Hà Nội,Huế,Vinh,Hội An,A\n");
    QSignalSpy finished(&window, &EditorWindow::readingFinished);
    window.openFile(other);
    QTRY_VERIFY_WITH_TIMEOUT(readingBox(window) != nullptr, 30000);
    QPushButton* cancel = readingBox(window)->findChild<QPushButton*>();
    QVERIFY(cancel != nullptr);
    QCOMPARE(cancel->text(), QStringLiteral("Hủy"));
    QTest::mouseClick(cancel, Qt::LeftButton);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.constFirst().constFirst().toBool(), false);
    QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("Đã hủy mở tệp lop10b.csv."));
    QVERIFY(!window.isReading());
    QVERIFY(action(window, "actionOpen")->isEnabled());

    // The worker ends later, and what it read is thrown away.
    gate.letGo();
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QCOMPARE(finished.size(), 1);
    QVERIFY(window.model().questions() == before);
    QCOMPARE(window.windowTitle(), title);
    QVERIFY(window.isWindowModified());
    QCOMPARE(window.currentFile(), QFileInfo(copy).absoluteFilePath());
    QCOMPARE(window.undoStack().index(), undoIndex);
    QVERIFY(window.undoStack().canUndo());
    QCOMPARE(answerer.boxes.size(), 0);

    // Typing while a file is read: once it is read, the teacher is asked before the typing
    // goes, and "Hủy" keeps it.
    window.openFile(other);
    QVERIFY(gate.workerHeld());
    type(window.form().textField(0), QStringLiteral(" nữa"));
    answerer.queue(QMessageBox::Cancel);
    gate.letGo();
    QVERIFY(finished.wait(60000));
    QCOMPARE(finished.constLast().constFirst().toBool(), false);
    QCOMPARE(answerer.boxes.size(), 1);
    QCOMPARE(answerer.boxes.constFirst().title, QStringLiteral("Lưu thay đổi?"));
    QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("Đã hủy mở tệp lop10b.csv."));
    QVERIFY(window.model().question(0).nd.ends_with(" mới nữa"));
    QCOMPARE(window.currentFile(), QFileInfo(copy).absoluteFilePath());
}

void SoanDeTest::closingWhileReading() {
    // A bank of a few thousand questions, read after the window is gone.
    QByteArray bank;
    for (int i = 1; i <= 3000; ++i) {
        bank += QStringLiteral("Câu hỏi số %1?\nHà Nội\nHuế\nĐà Nẵng\nVinh\na\n").arg(i).toUtf8();
    }
    const QString file = dir_.filePath(QStringLiteral("lon.bodecauhoi"));
    writeAll(file, bank);
    Gate gate;
    auto* window = new EditorWindow;
    window->show();
    window->setBeforeReading(gate.hold());
    window->openFile(file);
    QVERIFY(gate.workerHeld());
    QVERIFY(window->isReading());
    QVERIFY(window->close());  // nothing unsaved: nothing is asked, the read is not waited for
    delete window;
    QVERIFY(gate.holding());  // the window is gone before the file is read
    gate.letGo();
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

QTEST_MAIN(SoanDeTest)
#include "tst_soande.moc"
