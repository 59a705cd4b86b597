#!/usr/bin/python3
"""Compares two dumps of the game screen, one with a short question and one with a question of
300 characters: the long one wraps within the question panel, so the panel's edge and the strip
between the panel and the answers look exactly as with the short one, and the text takes
several lines inside the panel."""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from xwdimage import XwdImage  # noqa: E402

short, long = XwdImage(sys.argv[1]), XwdImage(sys.argv[2])

# The panel's last column and the background up to the answers (x 435 to 455), over the whole
# height of the panel: nothing of the question may reach there.
if short.area(435, 56, 21, 458) != long.area(435, 56, 21, 458):
    sys.exit("FAIL: the long question runs past the panel's right edge")

# The text wraps: ink on the lines below the first, within the field (x 80 to 420).
line = 13
lines_with_ink = [
    row for row in range(8)
    if any(long.dark(x, y) for y in range(107 + row * line, 107 + (row + 1) * line)
           for x in range(80, 420))]
if len(lines_with_ink) < 4:
    sys.exit("FAIL: the long question does not wrap onto several lines: %s" % lines_with_ink)
print("PASS: the 300-character question wraps on %d lines inside the panel" % len(lines_with_ink))
