#!/usr/bin/env python3
"""Draws the program's simple original artwork into resources/icon/.

Run it after changing a drawing; its output is committed. Pure Python (zlib
and struct only), so it runs on any machine that builds the program.
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "icon")

BRAND_START = (0x00, 0x66, 0xFF)
BRAND_END = (0xBD, 0x00, 0xFF)


def png_bytes(width, height, pixels):
    """pixels: list of rows, each a list of (r, g, b, a)."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def canvas(width, height, fill=(0, 0, 0, 0)):
    return [[fill for _ in range(width)] for _ in range(height)]


def coverage(inside, x, y, samples=4):
    """Antialiasing by supersampling a predicate over the pixel's area."""
    hits = 0
    for sy in range(samples):
        for sx in range(samples):
            if inside(x + (sx + 0.5) / samples, y + (sy + 0.5) / samples):
                hits += 1
    return hits / (samples * samples)


def blend(pixels, x, y, color, alpha):
    if alpha <= 0:
        return
    r0, g0, b0, a0 = pixels[y][x]
    a0 /= 255.0
    out_a = alpha + a0 * (1 - alpha)
    if out_a <= 0:
        return
    rgb = [(color[i] * alpha + (r0, g0, b0)[i] * a0 * (1 - alpha)) / out_a for i in range(3)]
    pixels[y][x] = (int(rgb[0]), int(rgb[1]), int(rgb[2]), int(out_a * 255))


def rounded_rect(w, h, r):
    def inside(px, py):
        cx = min(max(px, r), w - r)
        cy = min(max(py, r), h - r)
        return (px - cx) ** 2 + (py - cy) ** 2 <= r * r
    return inside


def app_icon(size):
    """Brand-gradient rounded square with three white sound bars."""
    pixels = canvas(size, size)
    body = rounded_rect(size, size, size * 0.22)
    bars = []
    bar_w = size * 0.11
    for i, height in enumerate((0.34, 0.56, 0.34)):
        cx = size * (0.3 + 0.2 * i)
        half = size * height / 2
        bars.append((cx - bar_w / 2, size / 2 - half, cx + bar_w / 2, size / 2 + half))

    def on_bar(px, py):
        for x0, y0, x1, y1 in bars:
            r = bar_w / 2
            cy = min(max(py, y0 + r), y1 - r)
            cx = (x0 + x1) / 2
            if (px - cx) ** 2 + (py - cy) ** 2 <= r * r:
                return True
        return False

    for y in range(size):
        for x in range(size):
            t = (x + y) / (2.0 * (size - 1))
            blend(pixels, x, y, mix(BRAND_START, BRAND_END, t), coverage(body, x, y))
            blend(pixels, x, y, (255, 255, 255), coverage(on_bar, x, y))
    return pixels


def ico_bytes(images):
    """images: list of (size, png data). PNG-compressed ICO entries."""
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries = b""
    data = b""
    for size, png in images:
        dim = 0 if size >= 256 else size
        entries += struct.pack("<BBBBHHII", dim, dim, 0, 0, 1, 32, len(png), offset + len(data))
        data += png
    return header + entries + data


def write(name, data):
    path = os.path.join(OUT, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def main():
    sizes = (16, 32, 48, 64)
    pngs = [(s, png_bytes(s, s, app_icon(s))) for s in sizes]
    write("icon.ico", ico_bytes(pngs))
    write("logo.png", png_bytes(64, 64, app_icon(64)))


if __name__ == "__main__":
    main()
