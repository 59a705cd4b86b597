# Running commands as root, for the scripts that install packages. Sourced by them.

# True when as_root can work here: this is root, or sudo is installed and either has a terminal
# to ask for the password on or needs no password.
can_be_root() {
    [ "$(id -u)" -eq 0 ] && return 0
    command -v sudo >/dev/null || return 1
    (: </dev/tty) 2>/dev/null || sudo -n true 2>/dev/null
}

# Runs "$@" as root: directly as root, else through sudo (which may ask for the password).
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}

# Prints "$@" as a command a person can paste into a shell to run it as root: through sudo
# where sudo is installed, through su otherwise.
root_command() {
    local command
    command=$(printf '%q ' "$@")
    command=${command% }
    if command -v sudo >/dev/null; then
        printf 'sudo %s\n' "$command"
    else
        printf 'su -c %s\n' "${command@Q}"
    fi
}
