#!/usr/bin/env python3
"""Checks that every program the tests, benchmarks, scripts and the build run comes from a
Debian package that scripts/install-deps.sh installs, so that the test command works on a fresh
machine and not only on one where the program happened to be there already.

It reads the commands from the shell scripts (tests/, scripts/, bench/, tools/, cmake/),
the Python test scripts (subprocess calls), the C++ tests (QProcess programs) and the CMake files
(COMMAND and find_program), looks each one up in scripts/programs.txt, which names the Debian
package that holds it, and reads install-deps.sh's lists from its text: it needs nothing
installed and judges the same on any machine. A command passes when its package is in
install-deps.sh's list (for the benchmarks' scripts, also in its "bench" list) or is one of
Debian's essential packages, which every Debian system has. Otherwise the check fails, naming
the command, where it is run and what to add. A line of programs.txt that nothing runs fails too.

It is longer than our other scripts because it reads four languages' ways of running a program
(shell words, pipes and traps; Python's subprocess; QProcess; CMake), each in its own section.

`--list` prints every command found and its package; `--install-deps FILE` reads the package
lists from FILE instead. `--verify`, run after scripts/install-deps.sh, also checks
programs.txt against this system: every program whose package the system got is found and dpkg
says that package holds it. CI runs it on fresh Debian 12 and 13 systems (.ci/run).
"""

import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent

# Where a fresh Debian system has its programs: a command found only in /usr/local or in a home
# folder (pip, pyenv, cargo) is not one a Debian package gives.
# Qt's tools (lrelease) live in Qt's own folder, where the build's find_program HINTS look.
SYSTEM_PATH = "/usr/sbin:/usr/bin:/sbin:/bin:/usr/lib/qt6/bin:/usr/lib/qt6/libexec"

# Programs that the scan cannot see because the scripts name them through a variable or the
# build runs them itself.
ALSO_RUN = {
    "clang++-14": "scripts/fuzz.sh (compiler=clang++-14)",
    "clang++": "scripts/fuzz.sh (compiler=clang++, where clang++-14 is missing)",
    "ninja": "CMakePresets.json (the Ninja generator)",
    "g++": "CMakePresets.json (the default C++ compiler)",
}

# Debian's essential packages on Debian 12 and 13 alike: every such system has them. (login is
# essential on Debian 12 only.) --verify checks each against dpkg.
ESSENTIAL = set(
    """base-files base-passwd bash bsdutils coreutils dash debianutils diffutils dpkg findutils
    grep gzip hostname init-system-helpers libc-bin ncurses-base ncurses-bin perl-base sed
    sysvinit-utils tar util-linux""".split()
)

# Commands a script runs only where they are there, after `command -v` finds them.
OPTIONAL = {
    "sudo": "scripts/privileges.sh uses sudo only when it is installed, and root needs none",
}

# The programs this repository builds: the package test runs them once it has installed them.
PROJECT_PROGRAMS = {"tracnghiem", "tracnghiem-kiemtra", "tracnghiem-soande"}

# Shell words that are never programs.
SHELL_WORDS = set(
    """! { } [[ ]] if then else elif fi do done while until for select case esac in function
    time coproc alias bg bind break builtin caller cd command compgen complete compopt continue
    declare dirs disown echo enable eval exec exit export false fc fg getopts hash help history
    jobs kill let local logout mapfile popd printf pushd pwd read readarray readonly return set
    shift shopt source suspend test times trap true type typeset ulimit umask unalias unset wait
    . : [""".split()
)

# Programs that run another program given as an argument, with the options of theirs that take
# a value: the program comes after the options (and after VAR=value words, for env).
WRAPPERS = {
    "env": {"-u", "--unset", "-C", "--chdir", "-S", "--split-string"},
    "exec": {"-a"},
    "command": set(),
    "time": {"-f", "--format", "-o", "--output"},
    "nice": {"-n", "--adjustment"},
    "nohup": set(),
    "setsid": set(),
    "timeout": {"-k", "--kill-after", "-s", "--signal"},
    "xargs": {"-a", "-d", "-E", "-I", "-L", "-n", "-P", "-s"},
    "runuser": {"-u", "-g", "-G", "-c", "-s", "-w"},
    "sudo": {"-u", "-g", "-C", "-D", "-h", "-p", "-r", "-t", "-U"},
    "as_root": set(),
    "xvfb-run": {"-n", "-s", "-e", "-f", "-p", "-w"},
    "dbus-run-session": {"--config-file", "--dbus-daemon"},
    "strace": {"-a", "-b", "-e", "-E", "-I", "-o", "-O", "-p", "-P", "-s", "-S", "-u", "-X"},
}


class Finder:
    def __init__(self):
        self.uses = {}  # command -> list of "file:line"
        self.functions = set()

    def add(self, command, where):
        self.uses.setdefault(command, []).append(where)


def literal(word):
    """The word without its quotes when it is a plain literal, else None."""
    if word.startswith("$'") and word.endswith("'"):
        return word[2:-1]
    if len(word) >= 2 and word[0] == word[-1] and word[0] in "'\"":
        inner = word[1:-1]
        if word[0] == "'" or not re.search(r'[$`"\\]', inner):
            return inner
        return None
    if re.search(r"[$`'\"\\*?\[]", word):
        return None
    return word


def command_name(word):
    """The program a word in command position names, or None for a variable, a path into the
    repository or anything that is not a name."""
    name = literal(word)
    if name is None or name == "":
        return None
    if re.fullmatch(r"[A-Za-z0-9_][A-Za-z0-9_.+-]*", name) or re.fullmatch(r"/[\w/.+-]+", name):
        return name
    return None


def simple_command(words, where, finder, scan_text):
    """Records the programs one simple command runs: its first word past assignments and
    keywords, the program a wrapper such as env or runuser runs, and the commands of
    `sh -c 'script'` and of a trap."""
    i = 0
    while i < len(words):
        word = words[i]
        if re.match(r"^[A-Za-z_][A-Za-z0-9_]*(\[[^]]*\])?\+?=", word):
            i += 1  # an assignment before the command
            continue
        if word in ("!", "{", "if", "then", "else", "elif", "do", "while", "until"):
            i += 1
            continue
        if word == "time":  # the shell's keyword, with its one option
            i += 1
            while i < len(words) and words[i].startswith("-"):
                i += 1
            continue
        name = command_name(word)
        if name is None:
            return
        if name not in SHELL_WORDS:
            finder.add(name, where)
        base = os.path.basename(name)
        i += 1
        if base in ("sh", "bash") and i + 1 < len(words) and words[i] == "-c":
            script = literal(words[i + 1])
            if script is not None:
                scan_text(script, where)
            return
        if name == "trap" and i < len(words):
            script = literal(words[i])
            if script is not None:
                scan_text(script, where)
            return
        if base not in WRAPPERS:
            return
        if base == "command" and i < len(words) and words[i] in ("-v", "-V"):
            return
        takes_value = WRAPPERS[base]
        while i < len(words):
            option = words[i]
            if option == "--":
                i += 1
                break
            if base == "env" and re.match(r"^[A-Za-z_][A-Za-z0-9_]*=", option):
                i += 1
            elif base == "timeout" and re.fullmatch(r"[0-9.]+[smhd]?", option):
                i += 1
                break
            elif option.startswith("-"):
                i += 2 if option in takes_value else 1
            else:
                break
        words = words[i:]
        i = 0


class ShellScanner:
    """Splits shell text into simple commands, enough for the scripts here: quotes, comments,
    line continuations, pipes and lists, redirections, command and process substitutions,
    arithmetic, `[[ ]]`, `case` and `for` headers, and array assignments."""

    def __init__(self, finder, path):
        self.finder = finder
        self.path = path

    def scan(self, text, line=1):
        words = []
        word = ""
        start_line = line
        i = 0
        n = len(text)
        in_test = False  # inside [[ ]]

        def end_word():
            nonlocal word
            if word != "":
                words.append(word)
            word = ""

        def end_command():
            nonlocal words
            end_word()
            # The words of a `for`, `select` or `case` header up to `;` or the line's end are
            # not commands.
            if words and words[0] not in ("for", "select", "case"):
                simple_command(words, f"{self.path}:{start_line}", self.finder,
                               lambda t, w: self.scan(t, int(w.rsplit(":", 1)[1])))
            words = []

        while i < n:
            c = text[i]
            if c == "\\" and i + 1 < n:
                if text[i + 1] == "\n":
                    line += 1
                else:
                    word += text[i:i + 2]
                i += 2
                continue
            if c == "#" and word == "":
                while i < n and text[i] != "\n":
                    i += 1
                continue
            if c == "'" or (c == "$" and text.startswith("$'", i)):
                j = i + (2 if c == "$" else 1)
                while j < n and text[j] != "'":
                    if c == "$" and text[j] == "\\":
                        j += 1
                    j += 1
                word += text[i:j + 1]
                line += text.count("\n", i, j + 1)
                i = j + 1
                continue
            if c == '"':
                j = i + 1
                while j < n and text[j] != '"':
                    if text[j] == "\\":
                        j += 2
                        continue
                    if text.startswith("$((", j):
                        j = self.matching(text, j + 3, "((", "))")
                        continue
                    if text.startswith("$(", j):
                        end = self.matching(text, j + 2, "(", ")")
                        self.scan(text[j + 2:end - 1], line + text.count("\n", i, j))
                        j = end
                        continue
                    j += 1
                word += text[i:j + 1]
                line += text.count("\n", i, j + 1)
                i = j + 1
                continue
            if text.startswith("$((", i):
                end = self.matching(text, i + 3, "((", "))")
                word += text[i:end]
                i = end
                continue
            if text.startswith("${", i):
                end = self.matching(text, i + 2, "{", "}")
                word += text[i:end]
                i = end
                continue
            if text.startswith("$(", i) or text.startswith("<(", i) or text.startswith(">(", i):
                end = self.matching(text, i + 2, "(", ")")
                self.scan(text[i + 2:end - 1], line)
                line += text.count("\n", i, end)
                word += "$(...)"
                i = end
                continue
            if c == "`":
                end = text.index("`", i + 1)
                self.scan(text[i + 1:end], line)
                word += "$(...)"
                i = end + 1
                continue
            if in_test:
                if text.startswith("]]", i) and word == "":
                    in_test = False
                    word = "]]"
                    end_word()
                    i += 2
                    continue
                if c in " \t\n":
                    end_word()
                    line += c == "\n"
                else:
                    word += c
                i += 1
                continue
            if word.endswith("=") and c == "(" and re.match(r"^[A-Za-z_][A-Za-z0-9_]*\+?=$", word):
                end = self.matching(text, i + 1, "(", ")")
                line += text.count("\n", i, end)
                word += "(...)"
                i = end
                continue
            if c in " \t":
                end_word()
                i += 1
                if words and words[-1] == "[[" and word == "":
                    in_test = True
                continue
            if c == "\n":
                end_command()
                line += 1
                start_line = line
                i += 1
                continue
            if c in "<>":
                # A redirection: its operator and the word it names are not part of the command.
                m = re.compile(r"(<<<|<<-?|<>|>>|>\||&>>?|[<>]&-?[0-9]*|[<>])").match(text, i)
                if re.fullmatch(r"[0-9]*", word):
                    word = ""
                i = m.end()
                while i < n and text[i] in " \t":
                    i += 1
                # the word it names: a file, or a process substitution
                while i < n and text[i] not in " \t\n;|&)":
                    if text[i] == '"':
                        j = i + 1
                        while text[j] != '"':
                            if text.startswith("$(", j):
                                end = self.matching(text, j + 2, "(", ")")
                                self.scan(text[j + 2:end - 1], line)
                                j = end
                            else:
                                j += 2 if text[j] == "\\" else 1
                        i = j + 1
                    elif text[i] == "'":
                        i = text.index("'", i + 1) + 1
                    elif text[i] in "$<>" and text.startswith("(", i + 1):
                        end = self.matching(text, i + 2, "(", ")")
                        self.scan(text[i + 2:end - 1], line)
                        i = end
                    else:
                        i += 1
                continue
            if c in ";&|()":
                if c == "(" and text.startswith("((", i) and not words and word == "":
                    i = self.matching(text, i + 2, "((", "))")  # arithmetic command
                    continue
                end_command()
                i += 1
                while i < n and text[i] in ";&|":
                    i += 1
                start_line = line
                continue
            word += c
            i += 1
        end_command()

    @staticmethod
    def matching(text, i, opening, closing):
        """The index past the `closing` that matches an `opening` before i, past nested pairs
        and quotes."""
        depth = 1
        n = len(text)
        while i < n:
            if text[i] == "\\":
                i += 2
                continue
            if text[i] == "'":
                i = text.index("'", i + 1) + 1
                continue
            if text[i] == '"':
                j = i + 1
                while text[j] != '"':
                    j += 2 if text[j] == "\\" else 1
                i = j + 1
                continue
            if text[i] == "#" and (i == 0 or text[i - 1] in " \t\n"):
                while i < n and text[i] != "\n":
                    i += 1
                continue
            if text.startswith(closing, i):
                depth -= 1
                if depth == 0:
                    return i + len(closing)
                i += len(closing)
                continue
            if text.startswith(opening, i) or text.startswith("$" + opening, i):
                depth += 1
                i += len(opening) + (text[i] == "$")
                continue
            i += 1
        raise ValueError(f"no matching {closing!r}")


def scan_shell(path, finder):
    text = path.read_text(encoding="utf-8")
    relative = path.relative_to(ROOT)
    for m in re.finditer(r"^\s*(?:function\s+)?([A-Za-z_][\w-]*)\s*\(\s*\)", text, re.M):
        finder.functions.add(m.group(1))
    shebang(text, relative, finder)
    ShellScanner(finder, relative).scan(text)


def shebang(text, relative, finder):
    m = re.match(r"#!\s*(\S+)(?:\s+(\S+))?", text)
    if m:
        program = m.group(2) if os.path.basename(m.group(1)) == "env" else m.group(1)
        finder.add(program, f"{relative}:1")


def scan_python(path, finder):
    text = path.read_text(encoding="utf-8")
    relative = path.relative_to(ROOT)
    shebang(text, relative, finder)
    calls = r"(?:subprocess\.(?:run|call|check_call|check_output|Popen)|shutil\.which|os\.exec\w+)"
    for m in re.finditer(calls + r"\(\s*\[?\s*(['\"])([^'\"\s]+)\1", text):
        finder.add(m.group(2), f"{relative}:{text.count(chr(10), 0, m.start()) + 1}")
    for m in re.finditer(r"os\.system\(\s*(['\"])(.*?)\1", text):
        ShellScanner(finder, relative).scan(m.group(2), text.count("\n", 0, m.start()) + 1)


def scan_cpp(path, finder):
    """Programs the C++ tests start: QProcess's start("program", ...) and `program = "name"`."""
    text = path.read_text(encoding="utf-8")
    relative = path.relative_to(ROOT)
    patterns = [
        r"\.start(?:Detached)?\(\s*(?:QStringLiteral\()?\"([\w.+/-]+)\"",
        r"\bprogram\s*=\s*(?:QStringLiteral\()?\"([\w.+/-]+)\"",
    ]
    for pattern in patterns:
        for m in re.finditer(pattern, text):
            finder.add(m.group(1), f"{relative}:{text.count(chr(10), 0, m.start()) + 1}")


def cmake_arguments(text, i):
    """CMake's arguments from index i up to the closing parenthesis: quoted ones unescaped."""
    arguments = []
    n = len(text)
    while i < n:
        while i < n and text[i] in " \t\n":
            i += 1
        if i >= n or text[i] == ")":
            break
        if text[i] == "#":
            while i < n and text[i] != "\n":
                i += 1
            continue
        if text[i] == '"':
            j = i + 1
            value = ""
            while text[j] != '"':
                if text[j] == "\\":
                    value += text[j + 1]
                    j += 2
                else:
                    value += text[j]
                    j += 1
            arguments.append(("quoted", value))
            i = j + 1
        else:
            j = i
            while j < n and text[j] not in " \t\n)":
                j += 1
            arguments.append(("plain", text[i:j]))
            i = j
    return arguments


def scan_cmake(path, finder):
    text = path.read_text(encoding="utf-8")
    relative = path.relative_to(ROOT)
    text = re.sub(r"(?m)^\s*#.*$", "", text)
    keyword = re.compile(r"^[A-Z][A-Z_]+$")
    for m in re.finditer(r"\bCOMMAND\s", text):
        line = text.count("\n", 0, m.start()) + 1
        words = [value for _, value in cmake_arguments(text, m.end())]
        if not words or "${" in words[0] or "$<" in words[0] or keyword.match(words[0]):
            continue
        finder.add(words[0], f"{relative}:{line}")
        if words[0] in ("sh", "bash") and len(words) > 2 and words[1] == "-c":
            ShellScanner(finder, relative).scan(words[2], line)
    for m in re.finditer(r"\bfind_program\s*\(", text):
        where = f"{relative}:{text.count(chr(10), 0, m.start()) + 1}"
        arguments = [value for _, value in cmake_arguments(text, m.end())][1:]
        if "NAMES" in arguments:
            arguments = arguments[arguments.index("NAMES") + 1:]
        for value in arguments:
            if keyword.match(value):
                break
            finder.add(value, where)


def package_lists(install_deps):
    """install-deps.sh's packages, read from its text: the list every system gets (`packages`,
    with `llvm14` or `llvm`, whichever the system has) and the benchmarks' extras (`bench`)."""
    arrays = {}
    name = None
    for line in install_deps.read_text(encoding="utf-8").splitlines():
        if name is None:
            m = re.match(r"^([A-Za-z_][A-Za-z0-9_]*)=\((.*)$", line)
            if not m:
                continue
            name, line = m.group(1), m.group(2)
            arrays[name] = set()
        body = line.split("#", 1)[0]
        closed = ")" in body
        arrays[name] |= set(body.split(")", 1)[0].split())
        if closed:
            name = None
    if not all(array in arrays for array in ("packages", "llvm14", "llvm", "bench")):
        sys.exit("check-deps: cannot find the package lists in scripts/install-deps.sh")
    main_packages = arrays["packages"] | arrays["llvm14"] | arrays["llvm"]
    return main_packages, main_packages | arrays["bench"]


def read_programs(table):
    """scripts/programs.txt: program -> the Debian package that holds it."""
    package_of = {}
    for number, line in enumerate(table.read_text(encoding="utf-8").splitlines(), 1):
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        package, colon, programs = line.partition(":")
        if not colon or not package.strip() or not programs.split():
            sys.exit(f"check-deps: {table.name}:{number}: write \"package: program ...\"")
        for program in programs.split():
            if program in package_of:
                sys.exit(f"check-deps: {table.name}:{number}: {program} is listed twice")
            package_of[program] = package.strip()
    return package_of


def other_names(path):
    """`path` and its other name on a merged /usr (/bin/sh is /usr/bin/sh)."""
    names = {path}
    for prefix in ("/bin/", "/sbin/", "/lib/"):
        if path.startswith(prefix):
            names.add("/usr" + path)
        if path.startswith("/usr" + prefix):
            names.add(path[len("/usr"):])
    return names


def owners_of(paths):
    """For each path, the packages dpkg says hold it: one dpkg call for them all, which reads
    its file lists once."""
    found = {path: set() for path in paths}
    if not paths:
        return found
    result = subprocess.run(["dpkg", "-S", *sorted(paths)], capture_output=True, text=True)
    for line in result.stdout.splitlines():
        if line.startswith("diversion by"):
            continue
        packages, _, held = line.rpartition(": ")
        if held in found:
            found[held] |= {p.strip().split(":")[0] for p in packages.split(",")}
    return found


def dpkg_fields(field):
    result = subprocess.run(["dpkg-query", "-W", f"-f=${{Package}}\t${{{field}}}\n"],
                            capture_output=True, text=True, check=True)
    return dict(line.split("\t", 1) for line in result.stdout.splitlines())


def verify(package_of, used, install_deps):
    """Checks the table against this system, after install-deps.sh: every program whose package
    this system gets (the essential ones and install-deps.sh's list here, with the benchmarks'
    when they are installed) is found and held by the package the table names."""
    listed = subprocess.run(["bash", str(install_deps), "--list"], capture_output=True,
                            text=True, check=True).stdout.split()
    status = dpkg_fields("db:Status-Abbrev")
    essential = {p for p, value in dpkg_fields("Essential").items() if value == "yes"}
    installed = {p for p, value in status.items() if value.startswith("ii")}
    problems = []
    for package in sorted(ESSENTIAL - essential):
        problems.append(f"{package} is not an essential package on this system: take it out of "
                        "ESSENTIAL in scripts/check-deps.py and add it to install-deps.sh")
    checked = {}
    for command in sorted(used):
        package = package_of[command]
        if package in ESSENTIAL or package in listed:
            if package not in installed:
                problems.append(f"{package}, which gives {command}, is not installed: "
                                "run scripts/install-deps.sh first")
                continue
        elif package not in installed:
            continue  # another system's package (clang-14 or clang), or a benchmark's
        found = command if command.startswith("/") else shutil.which(command, path=SYSTEM_PATH)
        if found and os.path.exists(found):
            checked[command] = other_names(found) | other_names(os.path.realpath(found))
        else:
            problems.append(f"{command} is not on this system, though {package} is installed: "
                            "correct its line in scripts/programs.txt")
    owners = owners_of(set().union(set(), *checked.values()))
    for command, paths in checked.items():
        held_by = set().union(*(owners[path] for path in paths))
        if package_of[command] not in held_by:
            which = " or ".join(sorted(held_by)) or "no package"
            problems.append(f"{command} comes from {which} here, not {package_of[command]}: "
                            "correct its line in scripts/programs.txt")
    return problems, len(checked)


def main():
    arguments = sys.argv[1:]
    listing = "--list" in arguments
    verifying = "--verify" in arguments
    install_deps = ROOT / "scripts/install-deps.sh"
    programs_table = ROOT / "scripts/programs.txt"
    if "--install-deps" in arguments:  # another copy of the script, to test this check
        install_deps = Path(arguments[arguments.index("--install-deps") + 1])
    finder = Finder()
    # .ci/ runs on CI's own machine, which it gives mmdebstrap; the tests run in the fresh
    # systems it makes, with what install-deps.sh installs there.
    skip = {"build", ".git", ".ci"}

    def files(pattern):
        for path in sorted(ROOT.rglob(pattern)):
            parts = path.relative_to(ROOT).parts
            folders = parts[:-1]
            if not any(part in skip or part.startswith("build") for part in folders):
                yield path

    for path in files("*.sh"):
        scan_shell(path, finder)
    for path in files("*.py"):
        scan_python(path, finder)
    for pattern in ("CMakeLists.txt", "*.cmake"):
        for path in files(pattern):
            scan_cmake(path, finder)
    for pattern in ("*.cpp", "*.h"):
        for path in files(pattern):
            if path.relative_to(ROOT).parts[0] in ("tests", "bench"):
                scan_cpp(path, finder)

    for command, where in ALSO_RUN.items():
        finder.add(command, where)

    main_packages, bench_packages = package_lists(install_deps)
    package_of = read_programs(programs_table)
    used = {command for command in finder.uses
            if not (command in finder.functions or command in SHELL_WORDS or command in OPTIONAL
                    or command in PROJECT_PROGRAMS)}
    problems = []
    for command in sorted(used):
        places = sorted(set(finder.uses[command]))
        where = ", ".join(places[:3]) + (" …" if len(places) > 3 else "")
        only_bench = all(place.startswith("bench/") for place in places)
        allowed = bench_packages if only_bench else main_packages
        package = package_of.get(command)
        if listing:
            print(f"{command:28} {package or '?':20} {where}")
        if package is None:
            problems.append(f"{command} (run by {where}) is not in scripts/programs.txt: add it "
                            "on the line of the Debian package that holds it (dpkg -S "
                            f"$(command -v {command})), and that package to scripts/install-deps.sh")
            continue
        if package not in allowed and package not in ESSENTIAL:
            listed = "its \"bench\" list" if only_bench else "its list"
            problems.append(f"{command} (run by {where}) comes from {package}, which "
                            f"scripts/install-deps.sh does not install: add it to {listed}")
    for command in sorted(set(package_of) - used):
        problems.append(f"scripts/programs.txt names {command}, which nothing runs: take it out")
    checked = None
    if verifying and not problems:
        problems, checked = verify(package_of, used, install_deps)
    for problem in problems:
        print(f"check-deps: {problem}", file=sys.stderr)
    if problems:
        return 1
    print(f"check-deps: the {len(used)} programs the tests and scripts run come from packages "
          "scripts/install-deps.sh installs")
    if checked is not None:
        print(f"check-deps: on this system, {checked} of them are where scripts/programs.txt says")
    return 0


if __name__ == "__main__":
    sys.exit(main())
