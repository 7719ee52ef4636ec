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


# --- Widget kit artwork -----------------------------------------------------
# Shapes are predicates over a point; layers paint a shape with a colour or a
# colour function, antialiased by supersampling.

INK = (0x33, 0x33, 0x33)
GREY = (0x60, 0x60, 0x60)
WHITE = (0xFF, 0xFF, 0xFF)


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r, width):
    inner = r - width
    return lambda x, y: inner * inner <= (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def box(x0, y0, x1, y1, r=0.0):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        if r <= 0:
            return True
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def outline(x0, y0, x1, y1, r, width):
    outer = box(x0, y0, x1, y1, r)
    inner = box(x0 + width, y0 + width, x1 - width, y1 - width, max(0.0, r - width))
    return lambda x, y: outer(x, y) and not inner(x, y)


def segment(ax, ay, bx, by, width):
    half = width / 2.0
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy or 1e-9

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
        px, py = ax + t * dx, ay + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= half * half
    return inside


def polyline(points, width):
    parts = [segment(a[0], a[1], b[0], b[1], width) for a, b in zip(points, points[1:])]
    return union(*parts)


def polygon(points):
    def inside(x, y):
        hit = False
        j = len(points) - 1
        for i in range(len(points)):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                hit = not hit
            j = i
        return hit
    return inside


def arc(cx, cy, r, width, start_deg, end_deg):
    """A ring between two angles, counted clockwise from the right (screen y down)."""
    band = ring(cx, cy, r, width)

    def inside(x, y):
        if not band(x, y):
            return False
        angle = math.degrees(math.atan2(y - cy, x - cx)) % 360
        if start_deg <= end_deg:
            return start_deg <= angle <= end_deg
        return angle >= start_deg or angle <= end_deg
    return inside


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def minus(shape, hole):
    return lambda x, y: shape(x, y) and not hole(x, y)


def brand(width, height):
    """The brand gradient, diagonal from the top-left to the bottom-right."""
    span = float(width + height) or 1.0
    return lambda x, y: mix(BRAND_START, BRAND_END, min(1.0, max(0.0, (x + y) / span)))


def render(width, height, layers, samples=4):
    pixels = canvas(width, height)
    for y in range(height):
        for x in range(width):
            for shape, paint in layers:
                a = coverage(shape, x, y, samples)
                if a > 0:
                    colour = paint(x + 0.5, y + 0.5) if callable(paint) else paint
                    blend(pixels, x, y, colour, a)
    return png_bytes(width, height, pixels)


def person(cx, top, scale, width):
    head = ring(cx, top + 3.2 * scale, 3.2 * scale, width)
    body = arc(cx, top + 14.5 * scale, 6.5 * scale, width, 180, 360)
    return union(head, body)


def clock(cx, cy, r, width):
    return union(ring(cx, cy, r, width),
                 polyline([(cx, cy - r * 0.55), (cx, cy), (cx + r * 0.45, cy + r * 0.3)], width))


def gear(cx, cy, r, width):
    teeth = []
    for i in range(8):
        a = math.radians(i * 45)
        teeth.append(segment(cx + math.cos(a) * (r - 1.5), cy + math.sin(a) * (r - 1.5),
                             cx + math.cos(a) * (r + 1.6), cy + math.sin(a) * (r + 1.6), width * 1.5))
    return union(ring(cx, cy, r, width), ring(cx, cy, r * 0.38, width), *teeth)


def microphone(cx, top, scale, width):
    capsule = outline(cx - 3 * scale, top, cx + 3 * scale, top + 10 * scale, 3 * scale, width)
    cradle = arc(cx, top + 7 * scale, 5.5 * scale, width, 0, 180)
    stem = segment(cx, top + 12.5 * scale, cx, top + 16 * scale, width)
    foot = segment(cx - 3.5 * scale, top + 16 * scale, cx + 3.5 * scale, top + 16 * scale, width)
    return union(capsule, cradle, stem, foot)


def bubble(x0, y0, x1, y1, width, tail_left=True):
    body = outline(x0, y0, x1, y1, 3, width)
    if tail_left:
        tail = polyline([(x0 + 3, y1 - 0.5), (x0 + 1.5, y1 + 3.5), (x0 + 7, y1 - 0.5)], width)
    else:
        tail = polyline([(x1 - 3, y1 - 0.5), (x1 - 1.5, y1 + 3.5), (x1 - 7, y1 - 0.5)], width)
    return union(body, tail)


def speaker(cx, cy, scale, width):
    cone = polygon([(cx - 7 * scale, cy - 3 * scale), (cx - 4 * scale, cy - 3 * scale), (cx, cy - 7 * scale),
                    (cx, cy + 7 * scale), (cx - 4 * scale, cy + 3 * scale), (cx - 7 * scale, cy + 3 * scale)])
    waves = union(arc(cx, cy, 4.5 * scale, width, 300, 60), arc(cx, cy, 8 * scale, width, 300, 60))
    return union(cone, waves)


def sound_bars(x0, cy, heights, gap, width):
    bars = [segment(x0 + i * gap, cy - h / 2, x0 + i * gap, cy + h / 2, width) for i, h in enumerate(heights)]
    return union(*bars)


def nav_icons():
    """24 x 24 menu icons, dark ink on transparent."""
    w = 2.0
    icons = {
        "Setting/account.png": person(12, 3, 1.0, w),
        "Setting/charge/total_bar.png": union(box(3, 3, 10.5, 10.5, 2), box(13.5, 3, 21, 10.5, 2),
                                              box(3, 13.5, 10.5, 21, 2), box(13.5, 13.5, 21, 21, 2)),
        "Setting/help.png": union(ring(12, 12, 9.5, w), arc(12, 9.5, 3.2, w, 180, 90),
                                  segment(12, 12.6, 12, 14.2, w), circle(12, 17.3, 1.3)),
        "Setting/team.png": union(person(8.5, 4, 0.85, w), person(16, 2.5, 0.95, w)),
        "Setting/tools.png": gear(12, 12, 6.5, w),
        "Setting/charge/gift_bar.png": union(outline(4, 10, 20, 21, 1.5, w), box(2.5, 7, 21.5, 10.5, 1.5),
                                             segment(12, 7, 12, 21, w), arc(9, 5.5, 2.6, w, 90, 330),
                                             arc(15, 5.5, 2.6, w, 210, 90)),
        "Setting/charge/support_bar.png": union(arc(12, 12.5, 8, w, 180, 360), box(3, 12, 7, 18.5, 1.5),
                                                box(17, 12, 21, 18.5, 1.5),
                                                polyline([(19, 18.5), (19, 20.5), (13, 20.5)], w)),
        "Setting/charge/money_bar.png": union(outline(3, 15, 21, 21, 3, w), outline(3, 9, 21, 15.5, 3, w),
                                              outline(3, 3, 21, 9.5, 3, w)),
        "Setting/charge/contact_bar.png": union(outline(3, 5.5, 21, 18.5, 2, w),
                                                polyline([(4, 7), (12, 13), (20, 7)], w)),
        "Setting/chatbot/lib_icon.png": union(outline(4, 3, 17, 21, 2, w), segment(7.5, 3, 7.5, 21, w),
                                              segment(20, 6, 20, 21, w), segment(10.5, 8, 14, 8, w)),
        "Setting/chatbot/history_icon.png": clock(12, 12, 9.5, w),
        "Setting/soundbot/source_icon.png": microphone(12, 2.5, 1.05, w),
        "Setting/soundbot/transl_icon.png": union(bubble(2.5, 3, 14, 12, w),
                                                  minus(bubble(10, 10, 21.5, 18.5, w, False),
                                                        box(10, 10, 14, 12.5))),
        "Setting/soundbot/voice_icon.png": sound_bars(4, 12, (6, 12, 18, 12, 6), 4, w),
        "Setting/soundbot/my_voice.png": union(person(9, 3.5, 0.95, w), arc(16, 12, 3.5, w, 300, 60),
                                               arc(16, 12, 7, w, 300, 60)),
        "Setting/soundbot/historical.png": union(outline(4.5, 2.5, 19.5, 21.5, 2, w), segment(8, 8, 16, 8, w),
                                                 segment(8, 12, 16, 12, w), segment(8, 16, 13, 16, w)),
        "Setting/soundbot/speech_icon.png": speaker(13, 12, 1.0, w),
    }
    return {name: render(24, 24, [(shape, INK)]) for name, shape in icons.items()}


def kit_images():
    images = nav_icons()
    images["Setting/close.png"] = render(16, 16, [(union(segment(3, 3, 13, 13, 1.8),
                                                         segment(3, 13, 13, 3, 1.8)), GREY)])
    images["Setting/pre.png"] = render(10, 14, [(polyline([(7.5, 2), (2.5, 7), (7.5, 12)], 2.0), WHITE)])
    images["Setting/next.png"] = render(10, 14, [(polyline([(2.5, 2), (7.5, 7), (2.5, 12)], 2.0), WHITE)])
    images["Speech/down.png"] = render(10, 6, [(polyline([(1.5, 1), (5, 4.5), (8.5, 1)], 1.6), GREY)])
    images["Setting/chatbot/eye.png"] = render(20, 20, [(union(
        minus(union(arc(10, 16, 10, 1.8, 210, 330), arc(10, 4, 10, 1.8, 30, 150)), box(0, 0, 0.8, 20)),
        ring(10, 10, 3.2, 1.8)), GREY)])
    images["Setting/del.png"] = render(20, 20, [(union(
        segment(3, 5, 17, 5, 1.8), polyline([(7.5, 5), (7.5, 2.5), (12.5, 2.5), (12.5, 5)], 1.6),
        polyline([(5, 5.5), (6, 17.5), (14, 17.5), (15, 5.5)], 1.8),
        segment(8.5, 8.5, 8.5, 14.5, 1.5), segment(11.5, 8.5, 11.5, 14.5, 1.5)), GREY)])
    images["Setting/chatbot/history.png"] = render(20, 20, [(clock(10, 10, 8, 1.8), GREY)])
    images["Setting/line.png"] = render(60, 3, [(box(0, 0, 60, 3, 1.5), brand(60, 3))])
    images["Setting/right.png"] = render(8, 14, [(polyline([(2, 2), (6.5, 7), (2, 12)], 2.0), brand(8, 14))])

    # The library card's icon: a white robot face on the gradient.
    robot = union(outline(8, 11, 28, 27, 4, 2.2), circle(14, 19, 2.2), circle(22, 19, 2.2),
                  segment(18, 6.5, 18, 11, 2.2), circle(18, 6, 2.2))
    images["Setting/chatbot/frame_lib_icon.png"] = render(36, 36, [(box(0, 0, 36, 36, 8), brand(36, 36)),
                                                                   (robot, WHITE)])

    # Home page cards: a pale card whose title sits at the left, with the
    # feature's sign in the brand blend at the right.
    cw, ch = 188, 86
    card = box(0, 0, cw, ch, 8)
    pale = lambda x, y: mix((0xEE, 0xF4, 0xFF), (0xF6, 0xEE, 0xFF), min(1.0, (x + y) / float(cw + ch)))
    glyphs = {
        "Setting/charge/frame_audio.png": union(microphone(146, 20, 2.3, 3.2),
                                                sound_bars(165, 39, (10, 20, 12), 6, 3.2)),
        "Setting/charge/frame_chat.png": union(bubble(124, 20, 160, 46, 3.2),
                                               bubble(140, 38, 174, 62, 3.2, False),
                                               circle(134, 33, 2.4), circle(142, 33, 2.4), circle(150, 33, 2.4)),
        "Setting/charge/frame_screen.png": union(outline(124, 20, 174, 54, 4, 3.2), segment(149, 54, 149, 62, 3.2),
                                                 segment(137, 63, 161, 63, 3.2),
                                                 polyline([(133, 33), (133, 28), (138, 28)], 2.8),
                                                 polyline([(165, 41), (165, 46), (160, 46)], 2.8)),
    }
    for name, glyph in glyphs.items():
        images[name] = render(cw, ch, [(card, pale), (glyph, brand(cw, ch))], samples=3)
    images["robot_main.png"] = robot_main()
    return images


def robot_main():
    """The floating window's robot: a gradient head with a white face, ears and an antenna."""
    size = 240
    head = box(50, 70, 190, 190, 36)
    ears = union(box(34, 108, 52, 152, 8), box(188, 108, 206, 152, 8))
    antenna = union(segment(120, 70, 120, 40, 8), circle(120, 34, 12))
    face = box(70, 95, 170, 165, 24)
    eyes = union(circle(98, 124, 11), circle(142, 124, 11))
    mouth = arc(120, 138, 18, 5, 30, 150)
    paint = brand(size, size)
    return render(size, size, [(union(head, ears, antenna), paint), (face, WHITE),
                               (union(eyes, mouth), paint)], samples=3)


# --- Sign-in artwork ---------------------------------------------------------

def flag_images():
    """32 x 16 region flags, simplified, for the dialing-code lists."""
    w, h = 32, 16
    red, white, blue, yellow = (222, 41, 16), (255, 255, 255), (0, 56, 168), (255, 222, 0)
    full = box(0, 0, w, h)

    def star(cx, cy, r):
        pts = []
        for i in range(10):
            a = math.radians(-90 + i * 36)
            rr = r if i % 2 == 0 else r * 0.42
            pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
        return polygon(pts)

    def stripes(colours, vertical=False):
        layers = []
        n = len(colours)
        for i, c in enumerate(colours):
            if vertical:
                layers.append((box(w * i / n, 0, w * (i + 1) / n, h), c))
            else:
                layers.append((box(0, h * i / n, w, h * (i + 1) / n), c))
        return layers

    def union_jack(x1, y1):
        sx, sy = x1 / 32.0, y1 / 16.0
        diag = union(segment(0, 0, x1, y1, 3 * sx), segment(0, y1, x1, 0, 3 * sx))
        thin = union(segment(0, 0, x1, y1, 1.2 * sx), segment(0, y1, x1, 0, 1.2 * sx))
        return [(box(0, 0, x1, y1), (1, 33, 105)), (diag, white), (thin, (200, 16, 46)),
                (union(box(x1 / 2 - 3 * sx, 0, x1 / 2 + 3 * sx, y1), box(0, y1 / 2 - 3 * sy, x1, y1 / 2 + 3 * sy)), white),
                (union(box(x1 / 2 - 1.8 * sx, 0, x1 / 2 + 1.8 * sx, y1), box(0, y1 / 2 - 1.8 * sy, x1, y1 / 2 + 1.8 * sy)),
                 (200, 16, 46))]

    us = [(box(0, h * i / 7.0, w, h * (i + 1) / 7.0), (178, 34, 52) if i % 2 == 0 else white) for i in range(7)]
    us.append((box(0, 0, 14, h * 4 / 7.0), (60, 59, 110)))
    us += [(circle(2.5 + 3 * (i % 4), 1.8 + 2.6 * (i // 4), 0.7), white) for i in range(12)]
    flags = {
        "CN": [(full, red), (star(6, 5, 3.2), yellow)] + [(star(x, y, 1.1), yellow) for x, y in
                                                           ((11, 2), (13, 4), (13, 7), (11, 9))],
        "HK": [(full, red), (union(*[circle(16 + math.cos(math.radians(a)) * 3, 8 + math.sin(math.radians(a)) * 3, 2)
                                      for a in range(-90, 270, 72)]), white), (circle(16, 8, 1.2), red)],
        "US": us,
        "GB": union_jack(w, h),
        "JP": [(full, white), (circle(16, 8, 4.8), (188, 0, 45))],
        "KR": [(full, white), (arc(16, 8, 4.5, 4.5, 180, 360), (205, 46, 58)), (arc(16, 8, 4.5, 4.5, 0, 180), (0, 71, 160)),
               (union(*[segment(x, y, x + dx, y + dy, 1.0) for x, y, dx, dy in
                        ((5, 2.5, 3, 2), (24, 2.5, 3, -2), (5, 13.5, 3, -2), (24, 13.5, 3, 2))]), (0, 0, 0))],
        "DE": stripes([(0, 0, 0), (221, 0, 0), (255, 206, 0)]),
        "FR": stripes([(0, 85, 164), white, (239, 65, 53)], vertical=True),
        "SG": [(box(0, 0, w, h / 2), (239, 51, 64)), (box(0, h / 2, w, h), white),
               (minus(circle(6.5, 4, 3), circle(8, 4, 2.8)), white)] + [(circle(9 + math.cos(math.radians(a)) * 1.8,
                                                                               4 + math.sin(math.radians(a)) * 1.8, 0.5), white)
                                                                        for a in range(-90, 270, 72)],
        "AU": [(full, (0, 0, 139))] + union_jack(16, 8) + [(star(8, 12, 1.8), white)] +
              [(star(x, y, 1.1), white) for x, y in ((24, 3), (20, 7), (27, 7), (24, 13))],
    }
    return {"country/%s.png" % code: render(w, h, layers) for code, layers in flags.items()}


def ellipse_ring(cx, cy, rx, ry, width):
    def inside(x, y):
        outer = ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1
        inner = ((x - cx) / max(rx - width, 0.1)) ** 2 + ((y - cy) / (ry - width)) ** 2 <= 1
        return outer and not inner
    return inside


def signin_images():
    images = flag_images()
    w = 1.6

    # Left half of the login window: the gradient with soft rings of sound.
    bw, bh = 400, 640
    glow = (255, 255, 255)
    rings = [(ring(330, 110, r, 1.5), glow) for r in (40, 70, 100)]
    rings += [(ring(60, 560, r, 1.5), glow) for r in (30, 55, 80, 105)]
    pixels = canvas(bw, bh)
    for y in range(bh):
        for x in range(bw):
            t = (x * 0.35 + y) / (bw * 0.35 + bh)
            blend(pixels, x, y, mix(BRAND_START, BRAND_END, t), 1.0)
            for shape, colour in rings:
                a = coverage(shape, x, y, 2)
                if a > 0:
                    blend(pixels, x, y, colour, a * 0.18)
    images["login/bk.png"] = png_bytes(bw, bh, pixels)

    # The brand picture: a globe with a speech bubble of sound bars.
    gw, gh = 178, 126
    sphere = circle(70, 66, 44)
    globe = union(ring(70, 66, 44, 3), ellipse_ring(70, 66, 20, 44, 3), segment(26, 66, 114, 66, 3),
                  segment(70, 22, 70, 110, 3),
                  lambda x, y: sphere(x, y) and (segment(20, 44, 120, 44, 3)(x, y) or segment(20, 88, 120, 88, 3)(x, y)))
    speech = union(box(104, 14, 168, 62, 12), polygon([(116, 60), (110, 76), (132, 60)]))
    bars = sound_bars(120, 38, (10, 20, 28, 20, 10), 8, 4)
    images["Background.png"] = render(gw, gh, [(globe, glow), (speech, glow), (bars, BRAND_START)], samples=3)

    images["back.png"] = render(16, 16, [(polyline([(10.5, 2.5), (5, 8), (10.5, 13.5)], 2.0), GREY)])
    images["minBtn.png"] = render(16, 16, [(segment(3, 8, 13, 8, 1.8), GREY)])
    images["closeBtn.png"] = render(16, 16, [(union(segment(3.5, 3.5, 12.5, 12.5, 1.8),
                                                    segment(3.5, 12.5, 12.5, 3.5, 1.8)), GREY)])
    images["user_active.png"] = render(16, 16, [(union(ring(8, 5, 3.4, w), arc(8, 16, 6.5, w, 180, 360)),
                                                 brand(16, 16))])
    images["lock.png"] = render(16, 16, [(union(outline(2.5, 7, 13.5, 15, 2, w), arc(8, 7, 3.6, w, 180, 360),
                                                segment(4.4, 7, 4.4, 6.5, w), segment(11.6, 7, 11.6, 6.5, w),
                                                segment(8, 9.8, 8, 12, w)), brand(16, 16))])
    images["check_sel.png"] = render(20, 20, [(outline(2, 2, 18, 18, 4, 1.5), (180, 180, 180))])
    images["chebox_select.png"] = render(20, 20, [(box(2, 2, 18, 18, 4), brand(20, 20)),
                                                  (polyline([(6, 10), (9, 13), (14.5, 7)], 2.0), WHITE)])
    images["login/down.png"] = render(10, 10, [(polyline([(1.5, 3.5), (5, 7), (8.5, 3.5)], 1.6), GREY)])
    images["Speech/Language.png"] = render(16, 16, [(union(ring(8, 8, 7, 1.3), ellipse_ring(8, 8, 3.2, 7, 1.3),
                                                           segment(1.5, 5.5, 14.5, 5.5, 1.2), segment(1.5, 10.5, 14.5, 10.5, 1.2)),
                                                     (0, 102, 255))])
    def lens(r):
        return lambda x, y: circle(8, 12.2, r)(x, y) and circle(8, 3.8, r)(x, y)
    eye = union(minus(lens(8), lens(8 - w)), circle(8, 8, 2.2))
    images["login/eye.png"] = render(16, 16, [(eye, GREY)])
    images["login/eye-crossed.png"] = render(16, 16, [(eye, GREY), (segment(2.5, 13.5, 13.5, 2.5, w), GREY)])
    images["refresh.png"] = render(16, 16, [(union(arc(8, 8, 6, w, 300, 240),
                                                   polygon([(12.2, 1.2), (14.6, 5.6), (9.6, 5.4)])), (0, 102, 255))])
    # The picture code's stand-in until the service's picture arrives.
    images["image.png"] = render(119, 40, [(box(0, 0, 119, 40, 4), (237, 242, 255)),
                                           (union(circle(47, 20, 3), circle(59.5, 20, 3), circle(72, 20, 3)), (180, 190, 220))])
    return images


def speech_images():
    """The speech generation window and the AI Talk panel."""
    w = 1.4
    blue = (0, 102, 255)
    images = {}
    # Beside a combo that shows either gender: both marks on one ring.
    images["Speech/gender.png"] = render(16, 16, [(union(ring(7, 7, 3.6, w), segment(9.6, 4.4, 14, 0.8, w),
                                                         polyline([(11, 0.8), (14, 0.8), (14, 3.8)], w),
                                                         segment(7, 10.6, 7, 15.5, w),
                                                         segment(4.8, 13.2, 9.2, 13.2, w)), blue)])
    images["Speech/User.png"] = render(16, 16, [(person(8, 1, 0.95, w), blue)])
    images["Speech/pause.png"] = render(20, 20, [(polygon([(6, 4), (16, 10), (6, 16)]), WHITE)])
    images["Speech/export.png"] = render(20, 20, [(union(segment(10, 3, 10, 12, 1.8),
                                                         polyline([(6, 8.5), (10, 12.5), (14, 8.5)], 1.8),
                                                         polyline([(3.5, 12), (3.5, 16.5), (16.5, 16.5), (16.5, 12)], 1.8)),
                                                   WHITE)])
    images["stop.png"] = render(20, 20, [(box(5, 5, 15, 15, 2), WHITE)])
    images["min_btn_white.png"] = render(16, 16, [(segment(3, 8, 13, 8, 1.6), WHITE)])
    images["white_close.png"] = render(16, 16, [(union(segment(3.5, 3.5, 12.5, 12.5, 1.6),
                                                       segment(12.5, 3.5, 3.5, 12.5, 1.6)), WHITE)])
    images["trans/un_check.png"] = render(24, 24, [(outline(3, 3, 21, 21, 4, 1.8), WHITE)])
    tick = polyline([(7, 12.5), (10.5, 16), (17, 8.5)], 2.2)
    images["trans/checked.png"] = render(24, 24, [(box(3, 3, 21, 21, 4), brand(24, 24)), (tick, WHITE)])
    images["trans/limit_check.png"] = render(24, 24, [(box(3, 3, 21, 21, 4), (156, 163, 175)), (tick, WHITE)])
    images["trans/send.png"] = render(20, 20, [(polygon([(2.5, 9), (17.5, 2.5), (12, 17.5), (9.5, 11)]), WHITE),
                                               (segment(9.5, 11, 17.5, 2.5, 1.0), (200, 200, 255))])
    # The AI Talk panel's header picture, on its white text frame.
    images["trans/talk_title.png"] = render(22, 22, [(union(microphone(8, 2, 0.85, 1.5),
                                                            sound_bars(15, 11, [4, 8, 5], 2.2, 1.4)), brand(22, 22))])
    return images


# --- Interpretation window artwork ---------------------------------------------

def gif_bytes(width, height, frames, delay_cs):
    """An animated GIF, looping: frames are (palette indices, palette); the
    first frame's palette of 256 RGB entries is the global colour table and
    index 0 is transparent."""
    def lzw(indices):
        # Plain GIF LZW with 8-bit pixels: the table grows to 4095 codes and
        # starts again after a clear code.
        clear, end = 256, 257
        out, acc, bits = bytearray(), 0, 0
        width = 9

        def put(code):
            nonlocal acc, bits
            acc |= code << bits
            bits += width
            while bits >= 8:
                out.append(acc & 0xFF)
                acc >>= 8
                bits -= 8

        table = {bytes((i,)): i for i in range(256)}
        next_code = 258
        put(clear)
        current = b""
        for value in indices:
            candidate = current + bytes((value,))
            if candidate in table:
                current = candidate
                continue
            put(table[current])
            if next_code < 4096:
                table[candidate] = next_code
                next_code += 1
                if next_code > (1 << width) and width < 12:
                    width += 1
            else:
                put(clear)
                table = {bytes((i,)): i for i in range(256)}
                next_code = 258
                width = 9
            current = bytes((value,))
        if current:
            put(table[current])
        put(end)
        if bits:
            out.append(acc & 0xFF)
        return bytes(out)

    def blocks(data):
        out = bytearray()
        for i in range(0, len(data), 255):
            chunk = data[i:i + 255]
            out.append(len(chunk))
            out += chunk
        out.append(0)
        return bytes(out)

    data = bytearray(b"GIF89a")
    data += struct.pack("<HHBBB", width, height, 0xF7, 0, 0)
    palette = frames[0][1]
    for r, g, b in palette:
        data += bytes((r, g, b))
    data += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"
    for indices, _ in frames:
        data += b"\x21\xF9\x04" + struct.pack("<BHBB", 0x09, delay_cs, 0, 0)  # restore to background, transparent 0
        data += b"\x2C" + struct.pack("<HHHHB", 0, 0, width, height, 0)
        data += bytes((8,)) + blocks(lzw(indices))
    data += b"\x3B"
    return bytes(data)


def sound_animation():
    """Sound bars on the brand gradient that rise and fall; GIF data shipped
    under the animation's resource name."""
    w, h, bars = 320, 34, 40
    gap = w / bars
    palette = [(0, 0, 0)] + [mix(BRAND_START, BRAND_END, i / 254.0) for i in range(255)]
    frames = []
    for f in range(12):
        heights = []
        for i in range(bars):
            phase = (i * 0.55 + f * 0.52)
            amp = 0.25 + 0.75 * abs(math.sin(phase) * math.cos(i * 0.21 + f * 0.3))
            heights.append(max(3, amp * (h - 8)))
        indices = bytearray(w * h)
        for i, bh in enumerate(heights):
            x0 = int(i * gap + gap * 0.3)
            x1 = int(i * gap + gap * 0.7)
            y0 = int((h - bh) / 2)
            y1 = int((h + bh) / 2)
            colour = 1 + int(253 * i / (bars - 1))
            for y in range(y0, y1):
                for x in range(x0, max(x0 + 1, x1)):
                    indices[y * w + x] = colour
        frames.append((bytes(indices), palette))
    return gif_bytes(w, h, frames, 8)


def trans_images():
    w = 1.8
    images = {}
    images["trans/min_white.png"] = render(16, 16, [(segment(3, 8, 13, 8, 1.8), WHITE)])
    images["trans/close_white.png"] = render(16, 16, [(union(segment(3.5, 3.5, 12.5, 12.5, 1.8),
                                                             segment(3.5, 12.5, 12.5, 3.5, 1.8)), WHITE)])
    images["trans/down_white.png"] = render(10, 6, [(polyline([(1.5, 1), (5, 4.5), (8.5, 1)], 1.6), WHITE)])
    images["trans/exchange.png"] = render(20, 20, [(union(polyline([(3, 7), (16, 7)], w), polyline([(12.5, 3.5), (16, 7), (12.5, 10.5)], w),
                                                          polyline([(17, 13), (4, 13)], w), polyline([(7.5, 9.5), (4, 13), (7.5, 16.5)], w)),
                                                    WHITE)])
    images["trans/setting.png"] = render(20, 20, [(gear(10, 10, 5.5, 1.7), WHITE)])
    talk = union(microphone(10, 2, 0.8, 1.6))
    images["trans/talk.png"] = render(20, 20, [(talk, WHITE)])
    images["trans/talk_open.png"] = render(20, 20, [(talk, brand(20, 20))])
    images["trans/talk_disabled.png"] = render(20, 20, [(talk, (110, 110, 110))])
    # The toolbar lock: a padlock shut or open.
    body = outline(4, 9, 16, 17.5, 2, w)
    images["trans/toolbar_locked.png"] = render(20, 20, [(union(body, arc(10, 9, 3.8, w, 180, 360),
                                                                segment(6.2, 9, 6.2, 8.5, w), segment(13.8, 9, 13.8, 8.5, w),
                                                                segment(10, 12, 10, 14.5, w)), WHITE)])
    images["trans/toolbar_unlocked.png"] = render(20, 20, [(union(body, arc(10, 6, 3.8, w, 180, 360),
                                                                  segment(13.8, 6, 13.8, 9, w),
                                                                  segment(10, 12, 10, 14.5, w)), (150, 150, 150))])
    pin = union(polygon([(7, 3), (13, 3), (12, 8), (15, 11), (5, 11), (8, 8)]), segment(10, 11, 10, 17.5, w))
    images["trans/pin_on.png"] = render(20, 20, [(pin, brand(20, 20))])
    images["trans/pin_off.png"] = render(20, 20, [(pin, WHITE)])
    sparkle = polygon([(18.5, 8), (20.5, 14.5), (27, 16.5), (20.5, 18.5), (18.5, 25), (16.5, 18.5), (10, 16.5), (16.5, 14.5)])
    ring_ = outline(4, 4, 33, 33, 10, 2)
    images["trans/assistant.png"] = render(37, 37, [(ring_, WHITE), (sparkle, WHITE)])
    images["trans/assistant_on.png"] = render(37, 37, [(box(3, 3, 34, 34, 10), brand(37, 37)), (sparkle, WHITE)])
    images["trans/stop.png"] = render(14, 14, [(box(3, 3, 11, 11, 1.5), WHITE)])
    images["trans/pause.png"] = render(14, 14, [(polygon([(4, 2.5), (12, 7), (4, 11.5)]), WHITE)])
    images["trans/check_off.png"] = render(18, 18, [(outline(1.5, 1.5, 16.5, 16.5, 3, 1.4), WHITE)])
    images["trans/check_on.png"] = render(18, 18, [(box(1, 1, 17, 17, 3), brand(18, 18)),
                                                   (polyline([(5, 9), (8, 12), (13.5, 6)], 1.8), WHITE)])
    lock = union(outline(3, 9, 17, 18, 2, w), arc(10, 9, 4.2, w, 180, 360),
                 segment(5.8, 9, 5.8, 8.5, w), segment(14.2, 9, 14.2, 8.5, w))
    images["update/lock_color.png"] = render(20, 20, [(lock, brand(20, 20))])
    images["update/lock_white.png"] = render(20, 20, [(lock, WHITE)])
    return images


def busy_animation():
    """Eight dots on a ring; the bright one goes round, the others fade behind it."""
    size, count, steps = 40, 8, 12
    cx = cy = size / 2.0
    levels = 6
    # Palette: 0 transparent, then the brand colour at falling strengths over white.
    palette = [(0, 0, 0)]
    for level in range(levels):
        t = level / (levels - 1.0)
        palette.append(mix(mix(BRAND_START, BRAND_END, 0.4), (255, 255, 255), 0.75 * t))
    frames = []
    for step in range(steps):
        lead = step * count / float(steps)
        indices = []
        dots = []
        for d in range(count):
            angle = 2 * math.pi * d / count - math.pi / 2
            behind = (lead - d) % count
            level = min(levels - 1, int(behind))
            radius = 4.2 - 0.35 * level
            dots.append((circle(cx + 13 * math.cos(angle), cy + 13 * math.sin(angle), radius), 1 + level))
        for y in range(size):
            for x in range(size):
                index = 0
                for shape, colour in dots:
                    if coverage(shape, x, y, 3) >= 0.5:
                        index = colour
                        break
                indices.append(index)
        frames.append(indices)
    palette = list(palette) + [(0, 0, 0)] * (256 - len(palette))
    return gif_bytes(size, size, [(frame, palette) for frame in frames], 8)


def capture_images():
    images = {}
    images["exchange.png"] = render(10, 20, [(union(polyline([(2, 6), (8, 6), (6, 3.5)], 1.4),
                                                    polyline([(8, 14), (2, 14), (4, 16.5)], 1.4)), GREY)])
    images["update/copy.png"] = render(20, 20, [(union(outline(3, 6, 13, 18, 2, 1.6),
                                                       minus(outline(7, 2, 17, 14, 2, 1.6), box(3, 6, 13, 18, 2))),
                                                 GREY)])
    images["update/refresh.png"] = render(20, 20, [(union(arc(10, 10, 7.5, 1.7, 330, 270),
                                                          polygon([(13.5, 1.5), (17.8, 4.8), (12.6, 6.6)])), GREY)])
    images["update/closeBtn.png"] = render(20, 20, [(union(segment(4.5, 4.5, 15.5, 15.5, 1.8),
                                                           segment(4.5, 15.5, 15.5, 4.5, 1.8)), GREY)])
    images["update/translation.gif"] = busy_animation()
    return images


# --- Voice AI settings -------------------------------------------------------

def voice_tick():
    """15 x 16: three white bars rising and falling in turn, drawn over the
    gradient of the Sample and Use buttons (GIF has no partial transparency,
    so a pixel is either white or clear)."""
    w, h = 15, 16
    palette = [(0, 0, 0), WHITE] + [(0, 0, 0)] * 254
    frames = []
    count = 8
    for f in range(count):
        bars = []
        for i in range(3):
            phase = (f / count + i / 3.0) * 2 * math.pi
            height = 5 + 4.5 * (1 + math.sin(phase))
            cx = 2.5 + i * 5
            bars.append(segment(cx, 8 - height / 2, cx, 8 + height / 2, 2.4))
        shape = union(*bars)
        indices = bytes(1 if coverage(shape, x, y) >= 0.45 else 0 for y in range(h) for x in range(w))
        frames.append((indices, palette))
    return gif_bytes(w, h, frames, 10)


def slash(x0, y0, x1, y1, width):
    return segment(x0, y0, x1, y1, width)


def voice_images():
    images = {}
    sb = "Setting/soundbot/"
    grey = (0x9A, 0x9A, 0x9A)
    images[sb + "back.png"] = render(22, 28, [(polyline([(14, 7), (7, 14), (14, 21)], 2.4), INK)])
    images[sb + "speak.png"] = render(16, 16, [(speaker(9, 8, 0.72, 1.4), GREY)])
    images[sb + "mic.png"] = render(16, 16, [(microphone(8, 1.2, 0.78, 1.4), GREY)])
    images[sb + "speaker.png"] = render(20, 20, [(speaker(11, 10, 0.9, 1.7), brand(20, 20))])
    images[sb + "mute_speaker.png"] = render(20, 20, [(union(speaker(11, 10, 0.9, 1.7), slash(3, 3, 17, 17, 1.7)), grey)])
    images[sb + "mic_color.png"] = render(20, 20, [(microphone(10, 1.5, 1.0, 1.7), brand(20, 20))])
    images[sb + "mute_mic.png"] = render(20, 20, [(union(microphone(10, 1.5, 1.0, 1.7), slash(3, 3, 17, 17, 1.7)), grey)])
    images[sb + "unsel.png"] = render(16, 16, [(ring(8, 8, 6.6, 1.3), (0xB9, 0xB9, 0xB9))])
    # Round like its unchecked and radio siblings: the pages mix them in one group.
    images[sb + "ckeck.png"] = render(16, 16, [(circle(8, 8, 7), brand(16, 16)),
                                               (polyline([(4.5, 8.2), (7, 10.8), (11.8, 5.4)], 1.6), WHITE)])
    images[sb + "sel.png"] = render(16, 16, [(circle(8, 8, 7), brand(16, 16)), (circle(8, 8, 2.8), WHITE)])
    images[sb + "man.png"] = render(15, 15, [(circle(7.5, 7.5, 7.5), (0x00, 0xA9, 0xFF)),
                                             (person(7.5, 3, 0.5, 1.3), WHITE)])
    images[sb + "waman.png"] = render(15, 15, [(circle(7.5, 7.5, 7.5), (0xF5, 0x6F, 0xB4)),
                                               (person(7.5, 3, 0.5, 1.3), WHITE)])
    images[sb + "little.png"] = render(12, 12, [(polygon([(6, 0.5), (7.6, 4.4), (11.5, 4.6), (8.4, 7.2), (9.5, 11.3),
                                                          (6, 9), (2.5, 11.3), (3.6, 7.2), (0.5, 4.6), (4.4, 4.4)]),
                                                 brand(12, 12))])
    images[sb + "peo.png"] = render(11, 11, [(person(5.5, 1, 0.55, 1.1), (0x84, 0x84, 0x84))])
    images[sb + "btn_2.png"] = render(14, 14, [(union(segment(7, 2.5, 7, 11.5, 1.8), segment(2.5, 7, 11.5, 7, 1.8)),
                                                brand(14, 14))])
    images[sb + "add_voice.png"] = render(20, 20, [(circle(10, 10, 9.5), brand(20, 20)),
                                                   (polygon([(8, 6), (14.5, 10), (8, 14)]), WHITE)])
    images[sb + "del.png"] = render(20, 20, [(union(
        segment(3, 5, 17, 5, 1.6), polyline([(7.5, 5), (7.5, 2.5), (12.5, 2.5), (12.5, 5)], 1.5),
        polyline([(5, 5.5), (6, 17.5), (14, 17.5), (15, 5.5)], 1.6),
        segment(8.5, 8.5, 8.5, 14.5, 1.4), segment(11.5, 8.5, 11.5, 14.5, 1.4)), grey)])
    images[sb + "edit.png"] = render(14, 14, [(union(polygon([(2, 12), (2.6, 9.2), (9.6, 2.2), (11.8, 4.4), (4.8, 11.4)]),
                                                     segment(2, 12.8, 12, 12.8, 1.2)), brand(14, 14))])
    images["voice_tick.apng"] = voice_tick()
    return images


def account_centre_images():
    """The account centre's pages: header card, page icons, toggles, fallbacks."""
    images = {}
    w = 1.6
    # The fallback of a picture that could not be downloaded: a framed landscape.
    images["Setting/charge/icon_model.png"] = render(48, 48, [
        (box(0, 0, 48, 48, 10), brand(48, 48)),
        (union(outline(10, 12, 38, 36, 3, 2.4), circle(19, 20, 3.2),
               polygon([(12, 34), (22, 24), (28, 30), (32, 26), (37, 34)])), WHITE)])
    # The header card of the home page: a pale blend with two soft rings.
    cw, ch = 614, 182
    pale = lambda x, y: mix((0xE5, 0xF0, 0xFF), (0xF3, 0xE6, 0xFF), min(1.0, (x + y) / float(cw + ch)))
    images["Setting/charge/total_bk.png"] = render(cw, ch, [
        (box(0, 0, cw, ch, 8), pale),
        (ring(540, 40, 70, 14), (0xD6, 0xE4, 0xFF)),
        (ring(600, 170, 60, 10), (0xE8, 0xD6, 0xFF))], samples=2)
    images["Setting/peo.png"] = render(16, 16, [(person(8, 1.5, 0.62, 1.4), GREY)])
    images["Setting/search.png"] = render(16, 16, [(union(ring(7, 7, 4.8, w), segment(10.5, 10.5, 14.5, 14.5, 1.9)),
                                                    GREY)])
    robot = union(outline(11, 14, 34, 33, 4, 2.4), circle(18, 23, 2.4), circle(27, 23, 2.4),
                  segment(22.5, 8.5, 22.5, 14, 2.4), circle(22.5, 8, 2.4))
    images["Setting/robot_icon.png"] = render(45, 45, [(box(0, 0, 45, 45, 10), brand(45, 45)), (robot, WHITE)])
    images["Setting/sound_icon.png"] = render(45, 45, [(box(0, 0, 45, 45, 10), brand(45, 45)),
                                                       (speaker(24, 22.5, 1.45, 2.4), WHITE)])
    images["Setting/sett.png"] = render(16, 16, [(gear(8, 8, 4.2, 1.4), brand(16, 16))])
    images["Setting/off.png"] = render(30, 30, [(box(1, 8, 29, 22, 7), (0xC9, 0xC9, 0xC9)), (circle(8, 15, 5.2), WHITE)])
    images["Setting/open.png"] = render(30, 30, [(box(1, 8, 29, 22, 7), brand(30, 30)), (circle(22, 15, 5.2), WHITE)])
    images["Setting/send.png"] = render(20, 20, [(union(polyline([(2, 9), (18, 2), (12, 18), (9, 11), (2, 9)], 1.6),
                                                        segment(9, 11, 18, 2, 1.6)), brand(20, 20))])
    # The contact card's placeholder: an empty code frame.
    corner = lambda x0, y0: outline(x0, y0, x0 + 34, y0 + 34, 4, 5)
    images["Setting/contact.png"] = render(150, 150, [
        (box(0, 0, 150, 150, 10), WHITE),
        (union(corner(14, 14), corner(102, 14), corner(14, 102), box(28, 28, 36, 36, 1), box(116, 28, 124, 36, 1),
               box(28, 116, 36, 124, 1), box(64, 64, 86, 86, 3)), (0xB8, 0xC4, 0xD8))], samples=2)
    images["Setting/charge/fee.png"] = render(12, 12, [(circle(6, 6, 5.5), brand(12, 12)), (circle(6, 6, 2), WHITE)])
    return images


def centre_images():
    """The account centre's title band, the task centre and the update dialog."""
    images = {}
    gold = (0xF5, 0xA6, 0x23)
    pale_gold = lambda x, y: mix((0xFF, 0xE8, 0xA0), (0xFF, 0xC9, 0x74), min(1.0, y / 408.0))
    coin = lambda s: [(circle(s / 2.0, s / 2.0, s / 2.0 - 0.5), gold),
                      (ring(s / 2.0, s / 2.0, s / 2.0 - 3, 1.2), (0xFF, 0xE0, 0x8A))]
    images["Setting/charge/score.png"] = render(18, 18, coin(18))
    images["Setting/charge/score_min.png"] = render(14, 14, coin(14))
    crown = polygon([(1, 13), (1, 3), (6, 7.5), (10, 1), (14, 7.5), (19, 3), (19, 13)])
    images["Setting/charge/member.png"] = render(20, 14, [(crown, (0xC8, 0x6A, 0x1E))])
    badge = lambda w, h, colour: [(union(box(0, 0, w, h - 5, 8), polygon([(14, h - 6), (20, h - 6), (14, h)])), colour)]
    images["Setting/charge/socre_tip.png"] = render(92, 24, badge(92, 24, (0xFF, 0x7A, 0x45)))
    images["Setting/charge/member_2.png"] = render(82, 24, badge(82, 24, (0xF2, 0x3D, 0x6B)))
    images["Setting/charge/new_bk.png"] = render(322, 408, [(box(0, 0, 322, 408, 8), (0xFF, 0xF6, 0xE6)),
                                                            (box(6, 4, 157, 40, 10), pale_gold)], samples=1)
    images["Setting/charge/day_bk.png"] = render(322, 408, [(box(0, 0, 322, 408, 8), (0xFF, 0xF6, 0xE6)),
                                                            (box(165, 4, 316, 40, 10), pale_gold)], samples=1)
    images["Setting/charge/line.png"] = render(8, 2, [(box(0, 0, 4, 2), (0xF1, 0xE4, 0xD3))])
    arrow = union(box(101, 22, 117, 52, 2), polygon([(92, 52), (126, 52), (109, 70)]))
    images["update/icon.png"] = render(219, 90, [(circle(109.5, 45, 42), brand(219, 90)), (arrow, WHITE)], samples=2)
    return images


# --- Chat artwork ---------------------------------------------------------------

def palette_gif_bytes(width, height, frames, palette, delay_cs):
    """An animated GIF that loops: frames are lists of rows of palette indices;
    index 0 is transparent."""
    size_bits = max(1, (len(palette) - 1).bit_length())
    table = list(palette) + [(0, 0, 0)] * ((1 << size_bits) - len(palette))
    out = bytearray(b"GIF89a")
    out += struct.pack("<HHBBB", width, height, 0x80 | (size_bits - 1), 0, 0)
    for r, g, b in table:
        out += bytes((r, g, b))
    out += b"\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00"
    min_code = max(2, size_bits)
    for frame in frames:
        out += b"\x21\xf9\x04" + struct.pack("<BHBB", 0x09, delay_cs, 0, 0)
        out += b"\x2c" + struct.pack("<HHHHB", 0, 0, width, height, 0)
        out += bytes((min_code,))
        data = palette_lzw([i for row in frame for i in row], min_code)
        for at in range(0, len(data), 255):
            block = data[at:at + 255]
            out += bytes((len(block),)) + block
        out += b"\x00"
    out += b"\x3b"
    return bytes(out)


def palette_lzw(indices, min_code):
    clear = 1 << min_code
    end = clear + 1
    bits = bytearray()
    state = {"acc": 0, "count": 0}

    def emit(code, width):
        state["acc"] |= code << state["count"]
        state["count"] += width
        while state["count"] >= 8:
            bits.append(state["acc"] & 0xFF)
            state["acc"] >>= 8
            state["count"] -= 8

    width = min_code + 1
    table = {(i,): i for i in range(clear)}
    next_code = end + 1
    emit(clear, width)
    prefix = ()
    for index in indices:
        word = prefix + (index,)
        if word in table:
            prefix = word
            continue
        emit(table[prefix], width)
        if next_code < 4096:
            table[word] = next_code
            next_code += 1
            if next_code > (1 << width) and width < 12:
                width += 1
        else:
            emit(clear, width)
            table = {(i,): i for i in range(clear)}
            next_code = end + 1
            width = min_code + 1
        prefix = (index,)
    if prefix:
        emit(table[prefix], width)
    emit(end, width)
    if state["count"]:
        bits.append(state["acc"] & 0xFF)
    return bytes(bits)


def waiting_dots():
    """Three dots that light up in turn: the chat's waiting animation."""
    w, h = 60, 20
    palette = [(0, 0, 0), (255, 255, 255), (140, 160, 200), (0, 102, 255)]
    frames = []
    for lit in range(3):
        frame = [[0] * w for _ in range(h)]
        for dot in range(3):
            cx, cy = 12 + dot * 18, 10
            r = 5.0 if dot == lit else 3.6
            colour = 3 if dot == lit else 2
            for y in range(h):
                for x in range(w):
                    if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                        frame[y][x] = colour
        frames.append(frame)
    return palette_gif_bytes(w, h, frames, palette, 30)


def chat_images():
    w = 1.8
    white = WHITE
    images = {}
    images["chat/min.png"] = render(16, 16, [(segment(3, 8, 13, 8, w), white)])
    images["chat/close.png"] = render(16, 16, [(union(segment(3.5, 3.5, 12.5, 12.5, w),
                                                       segment(3.5, 12.5, 12.5, 3.5, w)), white)])
    images["close_btn_white.png"] = render(16, 16, [(union(segment(3.5, 3.5, 12.5, 12.5, w),
                                                           segment(3.5, 12.5, 12.5, 3.5, w)), white)])
    # Also the link button of the speech generation window.
    images["Setting/soundbot/set.png"] = render(18, 18, [(gear(9, 9, 5, 1.6), white)])
    images["chat/reconnect.png"] = render(16, 16, [(union(arc(8, 8, 6, w, 300, 240),
                                                          polygon([(12.2, 1.2), (14.6, 5.6), (9.6, 5.4)])),
                                                    (12, 156, 255))])
    images["chat/send.png"] = render(36, 36, [(circle(18, 18, 18), brand(36, 36)),
                                              (polygon([(10, 11), (27, 18), (10, 25), (12.5, 18)]), white)])
    images["chat/save.png"] = render(36, 36, [(circle(18, 18, 18), brand(36, 36)),
                                              (union(outline(11, 10, 25, 26, 2, 1.8), box(14, 10, 22, 15),
                                                     box(14, 19, 22, 26, 1)), white)])
    # The bot's avatar: the gradient disc with a white robot face.
    face = union(outline(11, 15, 29, 30, 4, 2.2), circle(16.5, 22, 2), circle(23.5, 22, 2),
                 segment(20, 10, 20, 15, 2.2), circle(20, 9.5, 2))
    images["Setting/set_icon.png"] = render(40, 40, [(circle(20, 20, 20), brand(40, 40)), (face, white)])
    images["chat/CustomerService.png"] = render(40, 40, [(circle(20, 20, 20), (236, 241, 255)),
                                                         (person(20, 9, 1.25, 2.4), (0, 102, 255))])
    images["copy.png"] = render(16, 16, [(union(outline(5, 5, 14, 14, 2, 1.4),
                                                 polyline([(3, 11), (2, 11), (2, 2), (11, 2), (11, 3)], 1.4)),
                                           (150, 150, 150))])
    images["Setting/chatbot/left.png"] = render(13, 22, [(polyline([(10, 3), (3, 11), (10, 19)], 2.4), brand(13, 22))])
    images["Setting/chatbot/search.png"] = render(16, 16, [(union(ring(7, 7, 5.2, 1.6),
                                                                  segment(10.8, 10.8, 14.5, 14.5, 1.8)),
                                                            (132, 132, 132))])
    images["chat/wait_min.gif"] = waiting_dots()
    return images


def payment_images():
    """The recharge dialog: payment method marks, tier crowns, badges, backgrounds."""
    images = {}
    gold = (0xFF, 0xB4, 0x1E)
    purple = (0x8A, 0x3D, 0xFF)
    images["Setting/Score/ostrel_icon.png"] = render(28, 28, [
        (box(0, 0, 28, 28, 6), (0x16, 0x77, 0xFF)),
        (union(segment(8, 21, 14, 6, 2.4), segment(14, 6, 20, 21, 2.4), segment(10, 15, 18, 15, 2.2)), WHITE)])
    images["Setting/Score/wechat_icon.png"] = render(28, 28, [
        (box(0, 0, 28, 28, 6), (0x07, 0xC1, 0x60)),
        (union(circle(11, 12, 6.5), circle(18, 16, 5.5)), WHITE),
        (union(circle(9, 11, 1.1), circle(13, 11, 1.1)), (0x07, 0xC1, 0x60))])
    crown = lambda: polygon([(3, 22), (3, 9), (9, 14), (15, 5), (21, 14), (27, 9), (27, 22)])
    images["Setting/Score/vip_icon.png"] = render(30, 26, [(crown(), gold), (box(3, 19, 27, 22, 1), (0xE0, 0x8A, 0x00))])
    images["Setting/Score/svip_icon.png"] = render(30, 26, [(crown(), purple), (box(3, 19, 27, 22, 1), brand(30, 26))])
    images["Setting/Score/red_flag.png"] = render(86, 26, [
        (polygon([(0, 0), (86, 0), (86, 26), (8, 26), (0, 13)]), (0xFF, 0x4D, 0x3A))])
    images["Setting/Score/line_v.png"] = render(2, 18, [(box(0, 0, 2, 18), (0xB8, 0xC4, 0xD8))])
    images["Setting/Score/line.png"] = render(240, 2, [(box(0, 0, 240, 2), (0xD0, 0xDC, 0xF0))])
    # Backgrounds are drawn small: the page stretches them to its size.
    soft = lambda a, b: (lambda x, y: mix(a, b, min(1.0, max(0.0, (x + 2 * y) / 600.0))))
    images["Setting/Score/base_bg.png"] = render(288, 151, [
        (box(0, 0, 288, 151, 6), soft((0xFF, 0xF6, 0xE2), (0xE5, 0xF0, 0xFF))),
        (ring(250, 20, 40, 6), (0xFF, 0xE9, 0xB8))], samples=1)
    images["Setting/Score/plus_bg.png"] = render(288, 151, [
        (box(0, 0, 288, 151, 6), soft((0xEC, 0xE2, 0xFF), (0xE5, 0xF0, 0xFF))),
        (ring(250, 20, 40, 6), (0xDC, 0xCB, 0xFF))], samples=1)
    return images


def record_images():
    """The translation record window: title icon, minimise, export and replay."""
    images = {}
    w = 1.8
    images["Setting/min.png"] = render(16, 16, [(segment(3, 8, 13, 8, w), GREY)])
    images["update/export.png"] = render(18, 18, [(union(segment(9, 2, 9, 11, w), polyline([(5, 7), (9, 11), (13, 7)], w),
                                                         polyline([(2.5, 11), (2.5, 15.5), (15.5, 15.5), (15.5, 11)], w)),
                                                   brand(18, 18))])
    images["update/play.png"] = render(30, 30, [(circle(15, 15, 14), brand(30, 30)),
                                                (polygon([(12, 9), (21.5, 15), (12, 21)]), WHITE)])
    images["update/pause.png"] = render(30, 30, [(circle(15, 15, 14), brand(30, 30)),
                                                 (union(box(10.5, 9, 13.5, 21, 1), box(16.5, 9, 19.5, 21, 1)), WHITE)])
    return images


def main():
    sizes = (16, 32, 48, 64)
    pngs = [(s, png_bytes(s, s, app_icon(s))) for s in sizes]
    write("icon.ico", ico_bytes(pngs))
    write("logo.png", png_bytes(64, 64, app_icon(64)))
    for name, data in kit_images().items():
        write(name, data)
    for name, data in signin_images().items():
        write(name, data)
    for name, data in speech_images().items():
        write(name, data)
    for name, data in trans_images().items():
        write(name, data)
    write("color_sound.apng", sound_animation())
    for name, data in capture_images().items():
        write(name, data)
    for name, data in voice_images().items():
        write(name, data)
    for name, data in account_centre_images().items():
        write(name, data)
    for name, data in centre_images().items():
        write(name, data)
    for name, data in payment_images().items():
        write(name, data)
    for name, data in chat_images().items():
        write(name, data)
    for name, data in record_images().items():
        write(name, data)


if __name__ == "__main__":
    main()
