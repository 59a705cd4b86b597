/*
 * Turns the program's arguments into a request or a list of files, and holds the texts and the
 * display check a start from a terminal needs; nothing here prints or exits, the results are only
 * returned.
 */
#include "soande/CommandLine.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

namespace tracnghiem {

// The first option that decides ends the reading: "--help --x" gives Help, "--x --help" gives
// Mistake. Files named before it stay in the result.
CommandLine CommandLine::parse(const std::vector<std::string>& arguments) {
    CommandLine commandLine;
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        if (!optionsEnded && argument == "--") {
            // From here each argument is a file name, even "--help" or a second "--".
            optionsEnded = true;
        } else if (!optionsEnded && (argument == "--help" || argument == "-h")) {
            commandLine.request = Request::Help;
            return commandLine;
        } else if (!optionsEnded && argument == "--version") {
            commandLine.request = Request::Version;
            return commandLine;
        } else if (!optionsEnded && argument.size() > 1 && argument.front() == '-') {
            commandLine.request = Request::Mistake;
            commandLine.mistake = "không có tùy chọn \"" + argument +
                                  "\". Tệp có tên bắt đầu bằng dấu - thì ghi -- trước tên tệp.";
            return commandLine;
        } else {
            // A lone "-" and an empty argument land here too: the size test above lets only longer
            // ones count as options, and keeps front() off an empty string.
            commandLine.files.push_back(argument);
        }
    }
    return commandLine;
}

std::string CommandLine::helpText() {
    return "Cách dùng: tracnghiem-soande [TỆP]\n"
           "Mở cửa sổ soạn ngân hàng câu hỏi cho trò chơi trắc nghiệm tracnghiem. Có TỆP\n"
           "thì mở tệp đó: ngân hàng câu hỏi .bodecauhoi, văn bản .txt (mọi bảng mã),\n"
           "bảng tính .csv, tệp Aiken hay GIFT, tệp Word .docx, LibreOffice .odt hay .ods,\n"
           "bảng tính Excel .xlsx. Không có TỆP thì bắt đầu với ngân hàng câu hỏi trống.\n"
           "\n"
           "  -h, --help    in hướng dẫn này rồi thoát\n"
           "  --version     in số phiên bản rồi thoát\n"
           "  --            những gì theo sau là tên tệp, kể cả tên bắt đầu bằng dấu -\n"
           "\n"
           "Chương trình cần màn hình đồ họa. Trong cửa sổ, bấm F1 để xem hướng dẫn soạn đề.\n"
           "Xem thêm: man tracnghiem-soande; tracnghiem-kiemtra --help để kiểm tra tệp trên\n"
           "dòng lệnh.\n";
}

bool CommandLine::displayIsMissing() {
    // A variable set to nothing counts as unset. Only its presence is looked at; no connection is
    // tried.
    if (!qEnvironmentVariableIsEmpty("DISPLAY") ||
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        return false;
    }
    // Qt picks xcb or wayland when no platform is named; the others (offscreen, vnc, eglfs...)
    // draw without a display server. The platform may carry options after a colon and list
    // fallbacks after semicolons; the first is the one tried.
    const QByteArray platform =
        qgetenv("QT_QPA_PLATFORM").split(';').constFirst().split(':').constFirst().trimmed();
    // "wayland-egl;xcb" gives "wayland-egl", so a display is missing; "offscreen:x" gives
    // "offscreen", which needs none. Unset gives an empty name, as split() still returns one
    // element for constFirst().
    return platform.isEmpty() || platform == "xcb" || platform.startsWith("wayland");
}

const char* CommandLine::noDisplayLine() {
    return "tracnghiem-soande: không mở được cửa sổ soạn đề vì không kết nối được với màn hình "
           "đồ họa; hãy chạy chương trình từ giao diện đồ họa của máy (kiểm tra biến DISPLAY "
           "hoặc WAYLAND_DISPLAY).\n";
}

}  // namespace tracnghiem
