#pragma once

#include <string>
#include <vector>

namespace tracnghiem {

// The editor's command line, read before the application starts, so that --help and --version
// answer on a terminal without a display. Qt sees none of these arguments.
class CommandLine {
public:
    enum class Request {
        Edit,     // open the window, with `files` (at most the first is opened)
        Help,     // print helpText() and end
        Version,  // print the version and end
        Mistake,  // print `mistake` with a pointer to --help and end with code 2
    };

    // `arguments` without the program's name. "--" ends the options: what follows is a file
    // name, even when it starts with "-".
    static CommandLine parse(const std::vector<std::string>& arguments);

    static std::string helpText();

    // True when the window could not be shown: neither DISPLAY nor WAYLAND_DISPLAY is set and
    // the platform Qt is asked for needs one of them (the default, xcb or wayland).
    static bool displayIsMissing();
    // One line for the terminal when there is no display to open the window on.
    static const char* noDisplayLine();

    Request request = Request::Edit;
    std::vector<std::string> files;
    std::string mistake;
};

}  // namespace tracnghiem
