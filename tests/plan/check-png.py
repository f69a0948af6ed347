"""Checks a PNG a browser made of a plan: its size, and that it is not blank.

Usage: check-png.py PNG WIDTH HEIGHT

Reads the file with the standard library alone (8-bit RGB or RGBA, not
interlaced, as Chromium writes screenshots). Not blank means: a white
ground, a fair share of drawn pixels, dark ones for lines and text, and the
traverse legs' red.
"""
import struct
import sys
import zlib


def pixels(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG file")
    at, chunks, header = 8, [], None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        sys.exit(f"{path}: depth {depth}, colour type {colour}, interlace {interlace}: not read here")
    size = 3 if colour == 2 else 4
    raw = zlib.decompress(b"".join(chunks))
    stride = width * size
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - size] if x >= size else 0
            up = previous[x]
            corner = previous[x - size] if x >= size else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(line)
        previous = line
    return width, height, size, rows


def main():
    path, width, height = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    got_width, got_height, size, rows = pixels(path)
    if (got_width, got_height) != (width, height):
        sys.exit(f"{path}: {got_width} x {got_height} pixels, expected {width} x {height}")
    total = white = dark = red = 0
    for line in rows:
        for x in range(0, len(line), size):
            r, g, b = line[x], line[x + 1], line[x + 2]
            total += 1
            if r > 245 and g > 245 and b > 245:
                white += 1
            if r < 80 and g < 80 and b < 80:
                dark += 1
            if r > 140 and g < 90 and b < 90:
                red += 1
    drawn = total - white
    print(f"{path}: {width} x {height}, {drawn} drawn pixels ({100.0 * drawn / total:.1f} %), "
          f"{dark} dark, {red} red")
    if white < total / 2:
        sys.exit("the ground is not white")
    if drawn < total / 100:
        sys.exit("blank: less than 1 % of the page is drawn")
    if dark < 2000:
        sys.exit("no lines or text to speak of")
    if red < 200:
        sys.exit("no traverse legs")


main()
