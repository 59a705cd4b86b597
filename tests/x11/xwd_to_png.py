"""Writes a window dump made by `xwd` as a PNG, so that a test's screenshots can be looked at
without an image library: python3 xwd_to_png.py DUMP.xwd PICTURE.png"""

import struct
import sys
import zlib

from xwdimage import XwdImage


def main(source, target):
    image = XwdImage(source)
    rows = bytearray()
    for y in range(image.height):
        rows.append(0)  # no filter
        for x in range(image.width):
            rows.extend(image.rgb(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", image.width, image.height, 8, 2, 0, 0, 0)
    with open(target, "wb") as file:
        file.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                   chunk(b"IDAT", zlib.compress(bytes(rows), 6)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
