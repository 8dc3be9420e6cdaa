#!/usr/bin/env python3
"""Draws Kelvara's program icon: a teal rounded square with a white clinical-record sheet and a cross.

Run once by hand; the PNG it writes is committed and compiled into the program.
"""
import math
import struct
import sys
import zlib

N = 256


def rounded_box(x, y, cx, cy, hw, hh, r):
    # Signed distance to a rounded rectangle (negative inside).
    qx = abs(x - cx) - (hw - r)
    qy = abs(y - cy) - (hh - r)
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - r


def coverage(d):
    return max(0.0, min(1.0, 0.5 - d))


def pixel(x, y):
    # Background: teal to deep blue, top to bottom.
    t = y / N
    bg = (int(16 + 8 * t), int(150 - 70 * t), int(150 - 10 * t))
    a_bg = coverage(rounded_box(x, y, 128, 128, 120, 120, 48))
    # The record sheet.
    a_sheet = coverage(rounded_box(x, y, 128, 136, 70, 88, 14))
    # The cross on the sheet.
    d_cross = min(rounded_box(x, y, 128, 118, 14, 40, 5), rounded_box(x, y, 128, 118, 40, 14, 5))
    a_cross = coverage(d_cross)
    # Two lines of writing under the cross.
    d_lines = min(rounded_box(x, y, 128, 184, 40, 5, 5), rounded_box(x, y, 118, 202, 30, 5, 5))
    a_lines = coverage(d_lines)
    r, g, b = bg
    sheet = (250, 252, 252)
    r, g, b = [c + (s - c) * a_sheet for c, s in zip((r, g, b), sheet)]
    ink = (14, 120, 128)
    mark = max(a_cross, a_lines * 0.8) * a_sheet
    r, g, b = [c + (s - c) * mark for c, s in zip((r, g, b), ink)]
    return int(r), int(g), int(b), int(255 * a_bg)


def write_png(path):
    rows = bytearray()
    for y in range(N):
        rows.append(0)
        for x in range(N):
            # Average a 4x4 grid of samples for smooth edges.
            acc = [0, 0, 0, 0]
            for sy in range(4):
                for sx in range(4):
                    p = pixel(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4)
                    for i in range(4):
                        acc[i] += p[i]
            rows.extend(min(255, round(v / 16)) for v in acc)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", N, N, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    write_png(sys.argv[1] if len(sys.argv) > 1 else "kelvara.png")
