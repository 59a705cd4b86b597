// Qt's own dialogs and menus speak Vietnamese in the editor: the file dialog, the standard
// buttons, the undo and redo texts and the menu of text fields. Besides the texts each test
// looks at, a translator installed below the editor's hears every text Qt asks for and nobody
// translated: after each test it must have heard none. The teachers' guide opens once, beside
// the window, and covers what a teacher does first.

#include <QAbstractButton>
#include <QAction>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTranslator>
#include <QTreeView>
#include <QUndoStack>
#include <QtTest>
#include <memory>

#include "soande/FileDialogModel.h"
#include "soande/GuideDialog.h"
#include "soande/Translations.h"

namespace {

// Asked only when every translator installed after it had no answer.
class UntranslatedTexts : public QTranslator {
public:
    // Qt asks the newest translator first and stops at the first answer that is not null. This one
    // is installed before the Vietnamese one, so a call that gets here means the others had
    // nothing to give. The null string returned at the end makes Qt fall back to the source text,
    // so listening does not change what is shown.
    QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                      int /*n*/) const override {
        // Key names ("Ctrl", "Del") stay as they are printed on the keys.
        if (qstrcmp(context, "QShortcut") != 0) {
            // An entry reads like "QFileDialog: Look in:". Both values go into one arg() call, so
            // a placeholder inside the source text, as in "Undo %1", stays as it is; a second
            // chained arg() could fill it in by mistake.
            heard.append(QStringLiteral("%1: %2").arg(QLatin1String(context),
                                                      QString::fromUtf8(sourceText)));
        }
        return {};
    }
    // A QTranslator with nothing loaded counts as empty, and installTranslator() then returns
    // false, which would fail the check in initTestCase().
    bool isEmpty() const override { return false; }

    // Mutable because translate() is const in QTranslator and still has to record. It grows until
    // cleanup() or initTestCase() empties it.
    mutable QStringList heard;
};

// Menu actions may carry their shortcut after a tab: "&Sao chép\tCtrl+C" becomes "&Sao chép". A
// text without a tab comes back whole, and the "&" of the mnemonic is kept.
QString withoutShortcut(const QString& actionText) {
    return actionText.section(QLatin1Char('\t'), 0, 0);
}

// What the teacher reads in the dialog: labels, buttons and their tips, column headers.
QStringList visibleTexts(QWidget& dialog) {
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        // isVisibleTo() asks whether the widget would show once the dialog does, so hidden labels
        // and buttons are left out whatever the state of the dialog itself.
        if (label->isVisibleTo(&dialog)) {
            texts << label->text();
        }
    }
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(&dialog)) {
            // A button that shows only an icon has an empty text, and its tip is then all there is
            // to read. Both are added here and the empty ones dropped at the end.
            texts << button->text() << button->toolTip();
        }
    }
    for (const QHeaderView* header : dialog.findChildren<QHeaderView*>()) {
        for (int section = 0; section < header->count(); ++section) {
            // Hidden columns are skipped, but the header itself is not tested for visibility: the
            // headings of a hidden view would be listed too.
            if (!header->isSectionHidden(section)) {
                texts << header->model()->headerData(section, header->orientation()).toString();
            }
        }
    }
    // An empty string and a null one compare equal in Qt, so this removes both kinds.
    texts.removeAll(QString());
    return texts;
}

}  // namespace

// QtTest runs the private slots by name: initTestCase() once at the start, cleanup() after every
// test and every data row, and each slot ending in "_data" to fill the table for the test it is
// named after. Renaming one of a pair without the other breaks the link. The one state the tests
// share is the list of heard texts.
class TranslationsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void fileDialog_data();
    void fileDialog();
    void fileListColumns_data();
    void fileListColumns();
    void standardButtons_data();
    void standardButtons();
    void undoActions_data();
    void undoActions();
    void textFieldMenus_data();
    void textFieldMenus();
    void guideOpensOnceBesideTheWindow();

private:
    // Has to outlive all tests, since the application keeps only a pointer to it. As a member it
    // goes with the test object, which main() destroys before the application.
    UntranslatedTexts untranslated_;
};

void TranslationsTest::initTestCase() {
    // The order of these two calls matters: the translator installed last is asked first. Swapped,
    // this one would be asked before the Vietnamese one and would record texts that do have a
    // translation.
    QVERIFY(QCoreApplication::installTranslator(&untranslated_));
    QVERIFY(tracnghiem::installVietnameseQtTranslations(*QCoreApplication::instance()));
    // Installing a translator asks at once for the layout direction, while ours was not there.
    untranslated_.heard.clear();
}

void TranslationsTest::cleanup() {
    // The list is emptied before it is checked, so a text left untranslated in one data row fails
    // that row alone and is not reported again after the next.
    const QStringList heard = std::exchange(untranslated_.heard, {});
    QVERIFY2(heard.isEmpty(),
             qPrintable(QStringLiteral("untranslated: ") + heard.join(QStringLiteral(" | "))));
}

void TranslationsTest::fileDialog_data() {
    QTest::addColumn<QFileDialog::AcceptMode>("mode");
    QTest::addColumn<QStringList>("shown");
    // Texts both modes must show, gathered from labels, button tips and column headings. They are
    // compared whole, with any "&", so "&Tên tệp:" must keep its mnemonic.
    const QStringList common = {QStringLiteral("Tìm trong:"),    QStringLiteral("&Tên tệp:"),
                                QStringLiteral("Kiểu tệp:"),     QStringLiteral("Hủy"),
                                QStringLiteral("Lùi lại"),       QStringLiteral("Tiến tới"),
                                QStringLiteral("Thư mục cha"),   QStringLiteral("Tạo thư mục mới"),
                                QStringLiteral("Xem danh sách"), QStringLiteral("Xem chi tiết"),
                                QStringLiteral("Tên"),           QStringLiteral("Kích thước"),
                                QStringLiteral("Loại"),          QStringLiteral("Ngày sửa")};
    // Only the accept button differs between the modes. The QStringList around the text makes "+"
    // join two lists.
    QTest::newRow("open") << QFileDialog::AcceptOpen << common + QStringList{"&Mở"};
    QTest::newRow("save") << QFileDialog::AcceptSave << common + QStringList{"&Lưu"};
}

void TranslationsTest::fileDialog() {
    QFETCH(QFileDialog::AcceptMode, mode);
    QFETCH(QStringList, shown);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFileDialog dialog(nullptr, QStringLiteral("Chọn tệp"), folder.path(),
                       QStringLiteral("Ngân hàng câu hỏi (*.bodecauhoi)"));
    // A native dialog has no Qt child widgets to search. The option comes before the other
    // settings because Qt wants it set before the dialog's properties change or it is shown.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    // The detail view is the one with the column headings, whose texts and widths are checked
    // below.
    dialog.setViewMode(QFileDialog::Detail);
    tracnghiem::FileDialogModel::install(dialog);  // as the editor does
    dialog.show();
    // The width checks below need a dialog that has been laid out on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    const QStringList texts = visibleTexts(dialog);
    for (const QString& text : shown) {
        // contains() looks for a whole entry of the list, not a part of one. On failure the
        // message lists everything the dialog showed.
        QVERIFY2(texts.contains(text), qPrintable(text + QStringLiteral(" not in: ") +
                                                  texts.join(QStringLiteral(" | "))));
    }
    // A label without a buddy shows "&" as it is, not as a mnemonic.
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        QVERIFY2(label->buddy() != nullptr || !label->text().contains(QLatin1Char('&')),
                 qPrintable(label->text()));
    }
    // The English Qt would show without a translation.
    for (const char* english :
         {"Look in:", "File &name:", "Files of type:", "&Open", "&Save", "Cancel", "Back",
          "Forward", "Parent Directory", "Create New Folder", "List View", "Detail View", "Name",
          "Size", "Type", "Date Modified"}) {
        // This too compares whole entries and letter case, so "Name" is found only where a widget
        // shows exactly that word.
        QVERIFY2(!texts.contains(QLatin1String(english)), english);
    }
    // No heading of the file list and no place in the side bar is cut ("Kích thướ", "Máy …").
    const QHeaderView* header = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))->header();
    for (int section = 0; section < header->count() - 1; ++section) {  // the last one stretches
        const QString heading = header->model()->headerData(section, Qt::Horizontal).toString();
        // Twice the font height is kept free beside the text. A heading 60 pixels wide in a font
        // 16 pixels high needs a section of at least 60 + 32 = 92 pixels.
        QVERIFY2(header->sectionSize(section) >= header->fontMetrics().horizontalAdvance(heading) +
                                                     2 * header->fontMetrics().height(),
                 qPrintable(heading));
    }
    // "treeView" and "sidebar" are the object names inside Qt's own file dialog, and the lookups
    // depend on them.
    const auto* sidebar = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
    // Without this an empty side bar would pass, as the loop would have nothing to check.
    QVERIFY(sidebar->model()->rowCount() > 0);
    for (int row = 0; row < sidebar->model()->rowCount(); ++row) {
        const QString place = sidebar->model()->index(row, 0).data().toString();
        // The viewport is the width left for the items themselves. A name 70 pixels wide with a 16
        // pixel icon needs 70 + 16 + 8 = 94 pixels.
        QVERIFY2(sidebar->viewport()->width() >= sidebar->fontMetrics().horizontalAdvance(place) +
                                                     sidebar->iconSize().width() + 8,
                 qPrintable(place));
    }
}

void TranslationsTest::fileListColumns_data() {
    // A file in the folder, its size, and what the Size and Type columns show for it.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("type");
    // Sizes in KB are rounded up: 12 bytes show as 1 KB, and only an empty file shows 0 KB.
    QTest::newRow("a bank of a few bytes") << "lop10a.bodecauhoi" << 12 << "1 KB"
                                           << "Ngân hàng câu hỏi";
    QTest::newRow("empty text") << "ghichu.txt" << 0 << "0 KB"
                                << "Văn bản";
    // One byte over a full KB gives 2 KB. The suffix is in capitals to check that its case does
    // not matter.
    QTest::newRow("Word") << "de.DOCX" << 1025 << "2 KB"
                          << "Tệp Word";
    // 1023 KB is still shown in KB, with a dot between the thousands as Vietnamese writes it.
    QTest::newRow("LibreOffice") << "bang.ods" << 1023 * 1024 << "1.023 KB"
                                 << "Bảng tính LibreOffice";
    // 1536 KB is 1.5 times 1024 KB, so the unit is now MB, with a comma before the decimals.
    QTest::newRow("megabytes") << "anh.png" << 1536 * 1024 << "1,5 MB"
                               << "Ảnh PNG";
    // With no name to show, the type is "Tệp" and the suffix in capitals. The next row expects the
    // same form, and the one after it, without a suffix, "Tệp" alone.
    QTest::newRow("a type the database does not know") << "du-lieu.xyzw" << 3 << "1 KB"
                                                       << "Tệp XYZW";
    QTest::newRow("a type with no Vietnamese name") << "duong-di.gpx" << 3 << "1 KB"
                                                    << "Tệp GPX";
    QTest::newRow("no suffix") << "Makefile" << 3 << "1 KB"
                               << "Tệp";
}

void TranslationsTest::fileListColumns() {
    QFETCH(QString, name);
    QFETCH(int, bytes);
    QFETCH(QString, size);
    QFETCH(QString, type);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile file(folder.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // resize() gives the file its length without writing any content; the name and the size are
    // what the rows vary.
    QVERIFY(file.resize(bytes));
    file.close();
    // The folder is there for the checks at the end, where a folder's columns differ from a
    // file's.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("thu-muc")));

    // No name filter is given, so files of any suffix are listed, even "Makefile", which has none.
    QFileDialog dialog(nullptr, QStringLiteral("Chọn tệp"), folder.path());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    tracnghiem::FileDialogModel::install(dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QTreeView* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    const QAbstractItemModel* list = view->model();
    // The list is filled from another thread.
    const auto rowOf = [&](const QString& shown) {
        // The model covers the file system as a tree, so rows are counted under the view's root,
        // the folder on display.
        for (int row = 0; row < list->rowCount(view->rootIndex()); ++row) {
            if (list->index(row, 0, view->rootIndex()).data().toString() == shown) {
                return row;
            }
        }
        return -1;
    };
    // QTRY_VERIFY keeps the event loop running while it retries, which lets the entries arrive.
    // Both must be there before any row number is kept, as one that arrives late could move the
    // other.
    QTRY_VERIFY(rowOf(name) >= 0 && rowOf(QStringLiteral("thu-muc")) >= 0);
    const auto shown = [&](int row, int column) {
        return list->index(row, column, view->rootIndex()).data().toString();
    };
    const int row = rowOf(name);
    QCOMPARE(shown(row, 1), size);
    QCOMPARE(shown(row, 2), type);
    // The expected time is read from the file itself and cut to the minute: day first, then the
    // hour from 00 to 23.
    QCOMPARE(shown(row, 3),
             QFileInfo(file).lastModified().toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    const int folderRow = rowOf(QStringLiteral("thu-muc"));
    // A folder shows no size at all, not "0 KB" as an empty file does.
    QCOMPARE(shown(folderRow, 1), QString());
    QCOMPARE(shown(folderRow, 2), QStringLiteral("Thư mục"));
    // For the folder only the shape of the date is checked, not its value. "^" and "$" rule out
    // anything before or after it.
    QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$"))
                .match(shown(folderRow, 3))
                .hasMatch());
}

void TranslationsTest::standardButtons_data() {
    QTest::addColumn<QDialogButtonBox::StandardButton>("button");
    QTest::addColumn<QString>("text");
    QTest::newRow("Save") << QDialogButtonBox::Save << "Lưu";
    // This text depends on the desktop's theme, which main() takes out of play.
    QTest::newRow("Discard") << QDialogButtonBox::Discard << "Không lưu";
    QTest::newRow("Cancel") << QDialogButtonBox::Cancel << "Hủy";
    QTest::newRow("Ok") << QDialogButtonBox::Ok << "Đồng ý";
    // The "&" is part of the comparison: the Yes and No rows and their ToAll forms have a
    // mnemonic, the other rows none.
    QTest::newRow("Yes") << QDialogButtonBox::Yes << "&Có";
    QTest::newRow("No") << QDialogButtonBox::No << "&Không";
    QTest::newRow("YesToAll") << QDialogButtonBox::YesToAll << "Có với &tất cả";
    QTest::newRow("NoToAll") << QDialogButtonBox::NoToAll << "Không với tất &cả";
    QTest::newRow("SaveAll") << QDialogButtonBox::SaveAll << "Lưu tất cả";
    QTest::newRow("Open") << QDialogButtonBox::Open << "Mở";
    QTest::newRow("Close") << QDialogButtonBox::Close << "Đóng";
    QTest::newRow("Apply") << QDialogButtonBox::Apply << "Áp dụng";
    QTest::newRow("Reset") << QDialogButtonBox::Reset << "Đặt lại";
    QTest::newRow("Help") << QDialogButtonBox::Help << "Trợ giúp";
    QTest::newRow("Abort") << QDialogButtonBox::Abort << "Dừng";
    QTest::newRow("Retry") << QDialogButtonBox::Retry << "Thử lại";
    QTest::newRow("Ignore") << QDialogButtonBox::Ignore << "Bỏ qua";
    QTest::newRow("RestoreDefaults") << QDialogButtonBox::RestoreDefaults << "Khôi phục mặc định";
}

void TranslationsTest::standardButtons() {
    QFETCH(QDialogButtonBox::StandardButton, button);
    QFETCH(QString, text);
    // The tested button joins the three a save question has. In the Save, Discard and Cancel rows
    // its flag is already set, so the box keeps three buttons; any other row makes four. Either
    // way button() below finds it.
    QDialogButtonBox box(QDialogButtonBox::Save | QDialogButtonBox::Discard |
                         QDialogButtonBox::Cancel | button);
    QCOMPARE(box.button(button)->text(), text);
}

void TranslationsTest::undoActions_data() {
    QTest::addColumn<bool>("undone");
    QTest::addColumn<bool>("redoAction");
    QTest::addColumn<QString>("text");
    QTest::newRow("undo a change") << false << false << "Hoàn tác xóa câu 3";
    QTest::newRow("redo a change") << true << true << "Làm lại xóa câu 3";
    // With the only change undone there is nothing left to undo, so the text is the bare "Hoàn
    // tác" with no name and no trailing space.
    QTest::newRow("nothing to undo") << true << false << "Hoàn tác";
    QTest::newRow("nothing to redo") << false << true << "Làm lại";
}

void TranslationsTest::undoActions() {
    QFETCH(bool, undone);
    QFETCH(bool, redoAction);
    QFETCH(QString, text);
    QUndoStack stack;
    // Made before the push, so the action has to follow the stack as it changes. No prefix is
    // given, so the wording is Qt's own, "Undo %1" or "Redo %1" before translation. With no parent
    // the pointer owns the action and deletes it before the stack.
    const std::unique_ptr<QAction> action(redoAction ? stack.createRedoAction(nullptr)
                                                     : stack.createUndoAction(nullptr));
    // The stack takes ownership of the command and runs its redo() at once, which does nothing
    // here. From now on there is one change to undo and none to redo.
    stack.push(new QUndoCommand(QStringLiteral("xóa câu 3")));
    if (undone) {
        stack.undo();
    }
    QCOMPARE(action->text(), text);
}

void TranslationsTest::textFieldMenus_data() {
    QTest::addColumn<QString>("field");
    QTest::newRow("QLineEdit") << "QLineEdit";
    QTest::newRow("QPlainTextEdit") << "QPlainTextEdit";
    QTest::newRow("QTextEdit") << "QTextEdit";
}

void TranslationsTest::textFieldMenus() {
    QFETCH(QString, field);
    // Each field is the parent of its menu.
    std::unique_ptr<QWidget> edit;
    // Not deleted here: it goes with the field that edit owns, so it must not be used after edit
    // is reset.
    QMenu* menu = nullptr;
    const QString question = QStringLiteral("Thủ đô của Việt Nam?");
    if (field == QLatin1String("QLineEdit")) {
        auto* lineEdit = new QLineEdit(question);
        edit.reset(lineEdit);
        menu = lineEdit->createStandardContextMenu();
    } else if (field == QLatin1String("QPlainTextEdit")) {
        auto* plainTextEdit = new QPlainTextEdit(question);
        edit.reset(plainTextEdit);
        menu = plainTextEdit->createStandardContextMenu();
    } else {
        auto* textEdit = new QTextEdit(question);
        edit.reset(textEdit);
        menu = textEdit->createStandardContextMenu();
    }
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        // Separators have no text, and submenus are not among the entries expected below.
        if (!action->isSeparator() && action->menu() == nullptr) {
            texts << withoutShortcut(action->text());
        }
    }
    // Number, order and mnemonics must all match, and the same seven entries are expected of all
    // three kinds of field.
    QCOMPARE(texts, (QStringList{"&Hoàn tác", "&Làm lại", "&Cắt", "&Sao chép", "&Dán", "Xóa",
                                 "Chọn tất cả"}));
}

void TranslationsTest::guideOpensOnceBesideTheWindow() {
    QWidget window;
    window.show();
    tracnghiem::showGuide(&window);
    // The second call must reuse the guide already open; a second dialog under the same window
    // would make the count below 2.
    tracnghiem::showGuide(&window);
    const QList<tracnghiem::GuideDialog*> guides = window.findChildren<tracnghiem::GuideDialog*>();
    // QCOMPARE leaves the test when it fails, so constFirst() is not reached with an empty list.
    QCOMPARE(guides.size(), 1);
    tracnghiem::GuideDialog& guide = *guides.constFirst();
    QVERIFY(guide.isVisible());
    // Not modal, so the teacher can go on working in the window while reading.
    QVERIFY(!guide.isModal());
    QCOMPARE(guide.windowTitle(), QStringLiteral("Hướng dẫn"));
    // Plain text, so formatting inside a phrase cannot keep a topic from being found.
    const QString text = guide.findChild<QTextBrowser*>()->toPlainText();
    for (const char* topic : {"đáp án đúng", "Alt+A", "Ctrl+S", "DATA/data.bodecauhoi", "Chơi thử",
                              ".docx", ".xlsx", ".csv", ".txt", "dòng nào cần sửa"}) {
        QVERIFY2(text.contains(QString::fromUtf8(topic)), topic);
    }
    QCOMPARE(guide.findChild<QDialogButtonBox*>()->buttons().constFirst()->text(),
             QStringLiteral("Đóng"));
    guide.close();
    // Closing must remove the guide from the window's children, not just hide it. The check is
    // retried because an object deleted later goes only when the event loop runs. The reference
    // guide must not be used from here on.
    QTRY_VERIFY(window.findChildren<tracnghiem::GuideDialog*>().isEmpty());
}

int main(int argc, char** argv) {
    // The standard buttons read as Qt's plain theme has them, not as a desktop's theme would
    // (GNOME's says "Đóng, không lưu" for Discard).
    qunsetenv("XDG_CURRENT_DESKTOP");
    // Both variables have to go before QApplication is built, because Qt chooses the platform
    // theme while starting up.
    qunsetenv("DESKTOP_SESSION");
    QApplication application(argc, argv);
    TranslationsTest test;
    // The result is the number of failed tests, so the process ends with 0 only when all passed.
    // The arguments are handed on so that single tests can be chosen, as in "fileDialog:open".
    return QTest::qExec(&test, argc, argv);
}

#include "tst_translations.moc"
