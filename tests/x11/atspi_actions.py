#!/usr/bin/python3
"""Drives the running game over AT-SPI, as a screen reader would, and checks that a "press"
does only what a click could do at that moment: nothing on a hidden control, nothing beneath
an open message box. Real pointer clicks and keys come from xdotool. Exits non-zero on the
first failed check."""

import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def until(condition, what, seconds=10.0):
    end = time.time() + seconds
    while time.time() < end:
        if condition():
            return
        time.sleep(0.1)
    fail("timed out waiting until " + what)


def game_window():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == "tracnghiem":
            for k in range(app.get_child_count()):
                child = app.get_child_at_index(k)
                if child is not None and child.get_name() == "index":
                    return child
    return None


window = None
until(lambda: game_window() is not None, "the game's window is on the accessibility bus", 20)
window = game_window()

# The controls in the order the window creates them.
NAMES = ["nen", "cauhoi", "thutu", "ndhoi", "chona", "chonb", "chonc", "chond",
         "choi", "thoat", "vemenu", "diemtang"]


def control(name):
    return window.get_child_at_index(NAMES.index(name))


def showing(name):
    return control(name).get_state_set().contains(Atspi.StateType.SHOWING)


def actions(name):
    return control(name).get_n_actions()


def press(name):
    """A screen reader's press, through the action interface, whatever the game offers."""
    try:
        control(name).do_action(0)
    except gi.repository.GLib.Error:
        pass  # no action to do: the same, for the player, as nothing happening


def text(name):
    return control(name).get_name()


def window_titled(title):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % title],
                           capture_output=True, text=True)
    return found.stdout.split()


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True)


# On the menu the answers and the back-to-menu picture are hidden: not showing, nothing to
# press, and a press does nothing.
until(lambda: showing("choi") and not showing("chona"), "the menu is showing")
for hidden in ("chona", "chonb", "vemenu"):
    if showing(hidden):
        fail(hidden + " is hidden but reports itself showing")
    if actions(hidden) != 0:
        fail(hidden + " is hidden but offers a press action")
    press(hidden)
time.sleep(0.5)
if window_titled("game over") or window_titled("Chính xác"):
    fail("pressing a hidden answer judged it")

press("choi")
until(lambda: showing("chona") and text("thutu") == "1", "play shows question 1")

# The right answer (B) by a real click opens "Chính xác"; beneath it nothing can be pressed.
game = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^index$"],
                                       capture_output=True, text=True).stdout.split()[0]
xdotool("mousemove", "--window", game, "--sync", "590", "236", "click", "1")
until(lambda: window_titled("Chính xác"), "the right answer opens its box")
press("vemenu")
press("chona")
time.sleep(0.5)
if not showing("vemenu") or showing("choi"):
    fail("pressing 'Về menu' beneath the open box went back to the menu")
if window_titled("game over"):
    fail("pressing an answer beneath the open box judged it")
box = window_titled("Chính xác")[0]
subprocess.run(["xdotool", "windowfocus", "--sync", box], check=True)
xdotool("key", "--clearmodifiers", "Return")
until(lambda: text("thutu") == "2" and text("diemtang") == "Điểm :2", "the next question shows")

# Back to the menu by a press, and the next game starts afresh.
press("vemenu")
until(lambda: showing("choi") and not showing("chona"), "back on the menu")
press("choi")
until(lambda: showing("chona"), "the game shows again")
if text("thutu") != "1" or text("diemtang") != "Điểm :0":
    fail("the next game starts at %s with %s" % (text("thutu"), text("diemtang")))
press("vemenu")
until(lambda: showing("thoat"), "back on the menu")
press("thoat")
print("PASS: presses act only where a click could")
