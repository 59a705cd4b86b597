# Values for the desktop entries' keys, quoted and escaped the way desktop launchers (GLib, KDE)
# parse them, so that an installation folder with a space or a quote in its name still gives a
# valid entry.
include_guard(GLOBAL)

# OUT: VALUE as a string value: a backslash is written as two.
function(tracnghiem_desktop_string out value)
    string(REPLACE "\\" "\\\\" value "${value}")
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

# OUT: PROGRAM as the first word of an Exec key. A literal % is written %%; a path with a
# reserved character (a space, a quote, $, ...) is put in double quotes, inside which ", `, $
# and \ take a backslash; then the whole goes through the string escaping above.
function(tracnghiem_desktop_exec out program)
    string(REPLACE "%" "%%" program "${program}")
    if(program MATCHES "[] \t\n\"'\\\\><~|&;$*?#()`[=]")
        string(REPLACE "\\" "\\\\" program "${program}")
        string(REPLACE "\"" "\\\"" program "${program}")
        string(REPLACE "`" "\\`" program "${program}")
        string(REPLACE "$" "\\$" program "${program}")
        set(program "\"${program}\"")
    endif()
    tracnghiem_desktop_string(program "${program}")
    set(${out} "${program}" PARENT_SCOPE)
endfunction()
