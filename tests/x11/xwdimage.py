"""Reads a window dump made by `xwd -silent` (ZPixmap, 24 or 32 bits a pixel), enough for
tests to look at pixels without an image library."""

import struct


class XwdImage:
    def __init__(self, path):
        with open(path, "rb") as file:
            data = file.read()
        fields = struct.unpack(">25I", data[:100])
        header_size, _version, pixmap_format = fields[0:3]
        self.width, self.height = fields[4], fields[5]
        byte_order, bits_per_pixel, self.stride = fields[7], fields[11], fields[12]
        self.masks = fields[14:17]
        colours = fields[19]
        if pixmap_format != 2 or bits_per_pixel != 32:
            raise ValueError("not a 32-bit ZPixmap dump")
        self.order = "<" if byte_order == 0 else ">"
        self.pixels = data[header_size + 12 * colours:]

    def rgb(self, x, y):
        offset = y * self.stride + 4 * x
        (value,) = struct.unpack(self.order + "I", self.pixels[offset:offset + 4])
        return tuple((value & mask) >> (mask & -mask).bit_length() - 1 for mask in self.masks)

    def dark(self, x, y):
        """True where a pixel is nearly black, as text is."""
        return sum(self.rgb(x, y)) < 3 * 64

    def area(self, left, top, width, height):
        return [self.rgb(x, y) for y in range(top, top + height) for x in range(left, left + width)]
