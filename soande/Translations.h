#pragma once

class QCoreApplication;

namespace tracnghiem {

// Puts Qt's own texts in Vietnamese: the file dialog, the buttons of message boxes (Lưu, Không
// lưu, Hủy), the undo and redo texts and the menu of every text field. The editor carries its
// own translation, qtbase_vi.qm, installed next to the program and built into it; Debian's
// translation of Qt, when there is one, answers the texts it lacks. The default locale becomes
// Vietnamese too, in which Qt names the types of files. The editor speaks only Vietnamese, so
// this does not depend on the system's language. Returns false when the editor's
// own translation could not be loaded (a broken build). Needs the application.
bool installVietnameseQtTranslations(QCoreApplication& application);

}  // namespace tracnghiem
