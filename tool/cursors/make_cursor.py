#!/usr/bin/env python3
"""Writes a Windows .cur file from a cursor drawing.

    make_cursor.py DRAWING.txt HOTSPOT_X HOTSPOT_Y OUTPUT.cur

The drawing has 32 lines of 32 characters, top row first: '#' is a black
pixel, '.' a transparent one; lines starting with '#' followed by a blank are
comments. The cursor is monochrome: an XOR mask (all 0) and an AND mask (0
where the pixel is black, 1 where it is transparent).
"""
import struct
import sys

SIZE = 32


def read_drawing(path):
    rows = []
    with open(path, encoding="ascii") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("# ") or line == "#":
                continue
            if len(line) != SIZE or set(line) - {"#", "."}:
                sys.exit(f"{path}: every row is {SIZE} characters of '#' and '.': {line!r}")
            rows.append(line)
    if len(rows) != SIZE:
        sys.exit(f"{path}: {len(rows)} rows, expected {SIZE}")
    return rows


def mask_rows(rows, bit_of):
    """The rows of a 1-bit mask, bottom row first, each 4 bytes."""
    data = b""
    for row in reversed(rows):
        value = 0
        for column, pixel in enumerate(row):
            if bit_of(pixel):
                value |= 1 << (SIZE - 1 - column)
        data += struct.pack(">I", value)
    return data


def cursor_file(rows, hot_x, hot_y):
    xor_mask = mask_rows(rows, lambda pixel: False)
    and_mask = mask_rows(rows, lambda pixel: pixel == ".")
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 1, 0, len(xor_mask + and_mask),
                         0, 0, 2, 0)
    colours = struct.pack("<II", 0x000000, 0xFFFFFF)
    image = header + colours + xor_mask + and_mask
    directory = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 2, 0, hot_x, hot_y, len(image), 6 + 16)
    return directory + entry + image


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    drawing, hot_x, hot_y, output = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
    with open(output, "wb") as f:
        f.write(cursor_file(read_drawing(drawing), hot_x, hot_y))


if __name__ == "__main__":
    main()
