"""Compares a window's _NET_WM_ICON, as xprop prints it, with the PNG copies of the icon.

Usage: window_icon.py XPROP_OUTPUT ICONS_HICOLOR APP_ID

The property is a list of images, each its width, its height and then its pixels as 0xAARRGGBB words. It must hold
the sizes 16, 32, 48, 64, 128 and 256 in that order, each the PNG of that size: opaque pixels exactly, fully
transparent ones as 0, and the others within the rounding of a round trip through premultiplied alpha, which the
window system's pixmaps take.
"""
import struct
import sys
import zlib

SIZES = [16, 32, 48, 64, 128, 256]


def read_png_rgba(path):
    """The pixels of an 8-bit RGBA, non-interlaced PNG (as the icons are), as (r, g, b, a) rows."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is not a PNG"
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    assert (depth, colour, interlace) == (8, 6, 0), f"{path}: expected 8-bit RGBA without interlacing"
    raw = zlib.decompress(idat)
    stride = width * 4
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = row[i - 4] if i >= 4 else 0
            up = previous[i]
            corner = previous[i - 4] if i >= 4 else 0
            if kind == 1:
                row[i] = (row[i] + left) & 0xFF
            elif kind == 2:
                row[i] = (row[i] + up) & 0xFF
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                row[i] = (row[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append([tuple(row[x * 4:x * 4 + 4]) for x in range(width)])
        previous = row
    return width, height, rows


def property_words(path):
    with open(path) as f:
        text = f.read()
    return [int(word) for word in text.split("=", 1)[1].replace("\n", " ").split(",")]


def pixel_fault(expected, word):
    r, g, b, a = expected
    got = ((word >> 16) & 0xFF, (word >> 8) & 0xFF, word & 0xFF, word >> 24)
    if got[3] != a:
        return f"alpha {got[3]}, expected {a}"
    if a == 0:
        return None if word == 0 else f"{word:#010x} where the pixel is transparent"
    # Premultiplied, each colour keeps about a/255 of its 256 steps; back again it can be off by that much.
    tolerance = 0 if a == 255 else 255 // a + 1
    if any(abs(c - e) > tolerance for c, e in zip(got, (r, g, b))):
        return f"rgb {got[:3]}, expected {(r, g, b)} (alpha {a})"
    return None


def main():
    words = property_words(sys.argv[1])
    faults = []
    pos = 0
    for size in SIZES:
        if pos + 2 > len(words):
            faults.append(f"the property ends before the {size}x{size} image")
            break
        width, height = words[pos], words[pos + 1]
        if (width, height) != (size, size):
            faults.append(f"image {SIZES.index(size) + 1} is {width}x{height}, expected {size}x{size}")
            break
        pixels = words[pos + 2:pos + 2 + size * size]
        _, _, rows = read_png_rgba(f"{sys.argv[2]}/{size}x{size}/apps/{sys.argv[3]}.png")
        bad = [(x, y, fault) for y in range(size) for x in range(size)
               for fault in [pixel_fault(rows[y][x], pixels[y * size + x])] if fault]
        if bad:
            faults.append(f"{size}x{size}: {len(bad)} pixels differ, first at {bad[0][:2]}: {bad[0][2]}")
        pos += 2 + size * size
    if pos != len(words) and not faults:
        faults.append(f"{len(words) - pos} words follow the last image")
    for fault in faults:
        print(fault)
    if faults:
        sys.exit(1)
    print(f"_NET_WM_ICON holds the {len(SIZES)} sizes from 16 to 256, as the PNG copies")


if __name__ == "__main__":
    main()
