#!/usr/bin/python3
"""The window's pictures for Windows, made from the XPM files the Qt window uses.

xpm_to_windows.py ico MAINICON_XPM OUT.ico    32x32, 16 colours, fully opaque
xpm_to_windows.py bmp GLYPH_XPM OUT.bmp       16 colours, dark and light grey at 127 and 191

Both use the standard 16-colour palette; every colour of the XPM must be one of its entries.
"""
import re
import struct
import sys

STANDARD_16 = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
               (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
               (255, 0, 255), (0, 255, 255), (255, 255, 255)]
# The glyph's palette: the standard one with its greys at 127 and 191.
GLYPH_16 = [(127, 127, 127) if c == (128, 128, 128) else (191, 191, 191) if c == (192, 192, 192) else c
            for c in STANDARD_16]


def read_xpm(path):
    strings = re.findall(r'"((?:[^"\\]|\\.)*)"', open(path, encoding="ascii").read())
    width, height, colours, per_pixel = map(int, strings[0].split()[:4])
    palette = {}
    for line in strings[1:1 + colours]:
        key, rest = line[:per_pixel], line[per_pixel:].split()
        value = rest[rest.index("c") + 1]
        palette[key] = (int(value[1:3], 16), int(value[3:5], 16), int(value[5:7], 16))
    rows = strings[1 + colours:1 + colours + height]
    return width, height, [[palette[row[x * per_pixel:(x + 1) * per_pixel]] for x in range(width)] for row in rows]


def packed_4bit(width, pixels, palette):
    """Rows bottom-up, two pixels a byte, each row padded to four bytes."""
    data = b""
    for row in reversed(pixels):
        indices = [palette.index(colour) for colour in row]
        line = bytes((indices[x] << 4) | (indices[x + 1] if x + 1 < width else 0) for x in range(0, width, 2))
        data += line + b"\0" * (-len(line) % 4)
    return data


def info_header(width, height, image_size):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, image_size, 0, 0, 16, 0)


def palette_bytes(palette):
    return b"".join(bytes((b, g, r, 0)) for r, g, b in palette)


def ico(xpm, out):
    width, height, pixels = read_xpm(xpm)
    colour = packed_4bit(width, pixels, STANDARD_16)
    mask = b"\0" * (((width + 31) // 32 * 4) * height)  # no pixel transparent
    image = info_header(width, 2 * height, len(colour) + len(mask)) + palette_bytes(STANDARD_16) + colour + mask
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", width, height, 16, 0, 1, 4, len(image), 22)
    open(out, "wb").write(directory + image)


def bmp(xpm, out):
    width, height, pixels = read_xpm(xpm)
    bits = packed_4bit(width, pixels, GLYPH_16)
    header = info_header(width, height, len(bits)) + palette_bytes(GLYPH_16)
    file_header = struct.pack("<2sIHHI", b"BM", 14 + len(header) + len(bits), 0, 0, 14 + len(header))
    open(out, "wb").write(file_header + header + bits)


{"ico": ico, "bmp": bmp}[sys.argv[1]](sys.argv[2], sys.argv[3])
