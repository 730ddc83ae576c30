#!/usr/bin/env python3
"""Converts an X window dump (xwd -root) into a PNG, optionally cut to a rectangle:

    xwd2png.py <dump.xwd> <picture.png> [x y width height]

Reads the ZPixmap dumps of a TrueColor screen (24 or 32 bits a pixel, either byte order),
which is what Xvfb gives; anything else is refused with a message. Needs nothing but Python.
"""
import struct
import sys
import zlib


def read_dump(path):
    data = open(path, "rb").read()
    # The header is 25 CARD32 values in the dump's own byte order; its first one is its size.
    order = ">" if struct.unpack(">I", data[:4])[0] < 0x10000 else "<"
    header = struct.unpack(order + "25I", data[:100])
    (header_size, _version, pixmap_format, depth, width, height, _xoffset, byte_order, _unit, _unit_order, _pad,
     bits_per_pixel, bytes_per_line, visual_class, red_mask, green_mask, blue_mask, _bits_per_rgb, _entries,
     colours, _window_width, _window_height, _window_x, _window_y, _border) = header
    if pixmap_format != 2 or visual_class not in (4, 5) or bits_per_pixel not in (24, 32):
        sys.exit(f"xwd2png: only TrueColor ZPixmap dumps of 24 or 32 bits a pixel (format {pixmap_format}, "
                 f"class {visual_class}, {bits_per_pixel} bits, depth {depth})")
    pixels = data[header_size + 12 * colours:]
    return width, height, bytes_per_line, bits_per_pixel // 8, byte_order, (red_mask, green_mask, blue_mask), pixels


def shift_of(mask):
    shift = 0
    while mask and not mask & 1:
        mask >>= 1
        shift += 1
    return shift


def to_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + row for row in rows)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        out.write(chunk(b"IEND", b""))


def main():
    if len(sys.argv) not in (3, 7):
        sys.exit(__doc__)
    width, height, stride, size, byte_order, masks, pixels = read_dump(sys.argv[1])
    left, top, cut_width, cut_height = 0, 0, width, height
    if len(sys.argv) == 7:
        left, top, cut_width, cut_height = (int(value) for value in sys.argv[3:7])
        left, top = max(left, 0), max(top, 0)
        cut_width, cut_height = min(cut_width, width - left), min(cut_height, height - top)
    shifts = [shift_of(mask) for mask in masks]
    endian = "big" if byte_order == 1 else "little"
    rows = []
    for y in range(top, top + cut_height):
        line = pixels[y * stride:(y + 1) * stride]
        row = bytearray()
        for x in range(left, left + cut_width):
            value = int.from_bytes(line[x * size:(x + 1) * size], endian)
            row += bytes(((value & mask) >> shift) & 0xFF for mask, shift in zip(masks, shifts))
        rows.append(bytes(row))
    to_png(sys.argv[2], cut_width, cut_height, rows)


if __name__ == "__main__":
    main()
