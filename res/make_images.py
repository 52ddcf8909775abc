#!/usr/bin/env python3
"""Draws the program's pictures and writes them as BMP, ICO and CUR files.

Usage: make_images.py OUTDIR

Everything is drawn here from simple shapes; the output depends only on this
script, resource.h and toolbars.h, so every build makes the same bytes.
"""
import math
import os
import re
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

# Colours (r, g, b)
BLACK = (0, 0, 0)
MAROON = (128, 0, 0)
GREEN = (0, 128, 0)
OLIVE = (128, 128, 0)
NAVY = (0, 0, 128)
PURPLE = (128, 0, 128)     # transparent colour of the list and navigation images
TEAL = (0, 128, 128)
SILVER = (192, 192, 192)   # toolbar background: mapped to the button face
GREY = (128, 128, 128)
RED = (255, 0, 0)
LIME = (0, 255, 0)
YELLOW = (255, 255, 0)
BLUE = (0, 0, 255)
MAGENTA = (255, 0, 255)    # transparent colour of the check-box strip
AQUA = (0, 255, 255)
WHITE = (255, 255, 255)
THEME = (211, 217, 230)    # dialog background behind the static pictures

# The 16 colours of 4-bit pictures, in palette order.
VGA = [BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER,
       GREY, RED, LIME, YELLOW, BLUE, MAGENTA, AQUA, WHITE]


class Canvas:
    """A picture of w x h pixels; a pixel is an (r, g, b) tuple or None (clear)."""

    def __init__(self, w, h, fill=None):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def get(self, x, y):
        return self.px[y][x]

    def rect(self, x0, y0, x1, y1, c):
        """Fills x0..x1, y0..y1 inclusive."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        for x in range(x0, x1 + 1):
            self.set(x, y0, c)
            self.set(x, y1, c)
        for y in range(y0, y1 + 1):
            self.set(x0, y, c)
            self.set(x1, y, c)

    def line(self, x0, y0, x1, y1, c, width=1):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx = 1 if x0 < x1 else -1
        sy = 1 if y0 < y1 else -1
        err = dx + dy
        while True:
            for ox in range(width):
                for oy in range(width):
                    self.set(x0 + ox, y0 + oy, c)
            if x0 == x1 and y0 == y1:
                break
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def disc(self, cx, cy, r, c):
        for y in range(self.h):
            for x in range(self.w):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.set(x, y, c)

    def ring(self, cx, cy, r, c):
        for y in range(self.h):
            for x in range(self.w):
                d = (x - cx) ** 2 + (y - cy) ** 2
                if (r - 1) ** 2 < d <= r * r + r:
                    self.set(x, y, c)

    def art(self, x0, y0, rows, colours):
        """Paints rows of characters; '.' and ' ' leave the pixel alone."""
        for y, row in enumerate(rows):
            for x, ch in enumerate(row):
                if ch not in '. ':
                    self.set(x0 + x, y0 + y, colours[ch])

    def text(self, x0, y0, s, c, scale=1):
        x = x0
        for ch in s:
            glyph = FONT[ch]
            for gy, row in enumerate(glyph):
                for gx, bit in enumerate(row):
                    if bit == '#':
                        self.rect(x + gx * scale, y0 + gy * scale,
                                  x + gx * scale + scale - 1, y0 + gy * scale + scale - 1, c)
            x += (len(glyph[0]) + 1) * scale

    def paste(self, other, x0, y0):
        for y in range(other.h):
            for x in range(other.w):
                c = other.px[y][x]
                if c is not None:
                    self.set(x0 + x, y0 + y, c)

    def scaled(self, w, h):
        out = Canvas(w, h)
        for y in range(h):
            for x in range(w):
                out.px[y][x] = self.px[y * self.h // h][x * self.w // w]
        return out


# 3 x 5 digits for the small calendar and clock pictures
FONT = {
    '0': ['###', '#.#', '#.#', '#.#', '###'],
    '1': ['.#.', '##.', '.#.', '.#.', '###'],
    '2': ['###', '..#', '###', '#..', '###'],
    '3': ['###', '..#', '.##', '..#', '###'],
    '4': ['#.#', '#.#', '###', '..#', '..#'],
    '5': ['###', '#..', '###', '..#', '###'],
    '6': ['###', '#..', '###', '#.#', '###'],
    '7': ['###', '..#', '.#.', '.#.', '.#.'],
    '8': ['###', '#.#', '###', '#.#', '###'],
    '9': ['###', '#.#', '###', '..#', '###'],
    ':': ['.', '#', '.', '#', '.'],
}


# ---------------------------------------------------------------------------
# File writers

def _row_bytes(w, bpp):
    return ((w * bpp + 31) // 32) * 4


def _pack_pixels(cv, bpp, palette, key):
    """Bottom-up rows; clear pixels become the key colour."""
    out = bytearray()
    stride = _row_bytes(cv.w, bpp)
    for y in range(cv.h - 1, -1, -1):
        row = bytearray()
        if bpp == 24:
            for x in range(cv.w):
                r, g, b = cv.px[y][x] or key
                row += bytes((b, g, r))
        else:
            idx = []
            for x in range(cv.w):
                c = cv.px[y][x] or key
                if c not in palette:
                    raise ValueError('colour %r is not in the %d-bit palette' % (c, bpp))
                idx.append(palette.index(c))
            if bpp == 4:
                idx += [0] * (len(idx) % 2)
                for i in range(0, len(idx), 2):
                    row.append(idx[i] << 4 | idx[i + 1])
            else:
                row += bytes(idx)
        row += b'\0' * (stride - len(row))
        out += row
    return bytes(out)


def bmp_bytes(cv, bpp, key=BLACK):
    palette = VGA if bpp == 4 else None
    pixels = _pack_pixels(cv, bpp, palette, key)
    colours = 16 if bpp == 4 else 0
    table = b''.join(bytes((b, g, r, 0)) for (r, g, b) in (palette or []))
    header = struct.pack('<IiiHHIIiiII', 40, cv.w, cv.h, 1, bpp, 0, len(pixels),
                         2835, 2835, colours, colours)
    offset = 14 + len(header) + len(table)
    return (b'BM' + struct.pack('<IHHI', offset + len(pixels), 0, 0, offset)
            + header + table + pixels)


def _and_mask(cv):
    stride = _row_bytes(cv.w, 1)
    out = bytearray()
    for y in range(cv.h - 1, -1, -1):
        row = bytearray(stride)
        for x in range(cv.w):
            if cv.px[y][x] is None:
                row[x // 8] |= 0x80 >> (x % 8)
        out += row
    return bytes(out)


def ico_bytes(canvases):
    """An icon file with one 32-bit image (and its mask) per canvas."""
    images = []
    for cv in canvases:
        header = struct.pack('<IiiHHIIiiII', 40, cv.w, cv.h * 2, 1, 32, 0, 0, 0, 0, 0, 0)
        pixels = bytearray()
        for y in range(cv.h - 1, -1, -1):
            for x in range(cv.w):
                c = cv.px[y][x]
                pixels += bytes((0, 0, 0, 0)) if c is None else bytes((c[2], c[1], c[0], 255))
        images.append(header + bytes(pixels) + _and_mask(cv))
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for cv, data in zip(canvases, images):
        out += struct.pack('<BBBBHHII', cv.w % 256, cv.h % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return out + b''.join(images)


def cur_bytes(cv, hot_x, hot_y):
    """A monochrome cursor: black and white pixels, None is clear."""
    header = struct.pack('<IiiHHIIiiII', 40, cv.w, cv.h * 2, 1, 1, 0, 0, 0, 0, 2, 2)
    table = bytes((0, 0, 0, 0, 255, 255, 255, 0))
    stride = _row_bytes(cv.w, 1)
    xor = bytearray()
    for y in range(cv.h - 1, -1, -1):
        row = bytearray(stride)
        for x in range(cv.w):
            if cv.px[y][x] == WHITE:
                row[x // 8] |= 0x80 >> (x % 8)
        xor += row
    data = header + table + bytes(xor) + _and_mask(cv)
    return (struct.pack('<HHH', 0, 2, 1)
            + struct.pack('<BBBBHHII', cv.w, cv.h, 0, 0, hot_x, hot_y, len(data), 22) + data)


# ---------------------------------------------------------------------------
# Small pictures (16 x 16 and the 22 x 20 toolbar buttons)

def calendar_page(cv, x0, y0, x1, y1, head=NAVY, grid=GREY):
    """A calendar sheet: coloured head, white body, two rings, day grid."""
    cv.rect(x0, y0, x1, y1, WHITE)
    cv.frame(x0, y0, x1, y1, BLACK)
    head_h = max(2, (y1 - y0) // 4)
    cv.rect(x0 + 1, y0 + 1, x1 - 1, y0 + head_h, head)
    w = x1 - x0
    for rx in (x0 + w // 4, x1 - w // 4):
        cv.rect(rx, y0 - 1, rx, y0 + 1, BLACK)
    for y in range(y0 + head_h + 2, y1 - 1, 3):
        for x in range(x0 + 2, x1 - 1, 3):
            cv.set(x, y, grid)


def tick(cv, x, y, c=GREEN, size=1):
    """A tick whose lower point is at (x, y)."""
    cv.line(x - 3 * size, y - 3 * size, x, y, c, width=2)
    cv.line(x, y, x + 6 * size, y - 6 * size, c, width=2)


def cross(cv, x0, y0, n, c=RED):
    cv.line(x0, y0, x0 + n, y0 + n, c, width=2)
    cv.line(x0, y0 + n, x0 + n, y0, c, width=2)


def plus(cv, cx, cy, c=GREEN, frame=BLACK):
    cv.rect(cx - 3, cy - 1, cx + 3, cy + 1, frame)
    cv.rect(cx - 1, cy - 3, cx + 1, cy + 3, frame)
    cv.rect(cx - 2, cy, cx + 2, cy, c)
    cv.rect(cx, cy - 2, cx, cy + 2, c)


def pencil(cv, x, y):
    """A pencil pointing down-left with its tip at (x, y)."""
    for i in range(2, 9):
        cv.set(x + i, y - i, YELLOW)
        cv.set(x + i + 1, y - i, OLIVE)
        cv.set(x + i, y - i - 1, OLIVE)
    cv.set(x, y, BLACK)
    cv.set(x + 1, y - 1, BLACK)
    cv.set(x + 9, y - 9, RED)
    cv.set(x + 10, y - 9, RED)
    cv.set(x + 9, y - 10, RED)


def printer(cv, x0, y0):
    cv.rect(x0 + 4, y0, x0 + 13, y0 + 6, WHITE)
    cv.frame(x0 + 4, y0, x0 + 13, y0 + 6, BLACK)
    cv.rect(x0, y0 + 6, x0 + 17, y0 + 12, GREY)
    cv.frame(x0, y0 + 6, x0 + 17, y0 + 12, BLACK)
    cv.set(x0 + 15, y0 + 8, LIME)
    cv.rect(x0 + 3, y0 + 11, x0 + 14, y0 + 16, WHITE)
    cv.frame(x0 + 3, y0 + 11, x0 + 14, y0 + 16, BLACK)
    for y in (y0 + 13, y0 + 15):
        cv.rect(x0 + 5, y, x0 + 12, y, GREY)


def gear(cv, cx, cy, r_out, r_in, r_hole, teeth=8):
    for y in range(cv.h):
        for x in range(cv.w):
            dx, dy = x - cx, y - cy
            d = math.hypot(dx, dy)
            a = (math.atan2(dy, dx) / (2 * math.pi) * teeth * 2) % 2
            r = r_out if a < 1 else r_in
            if d <= r_hole:
                continue
            if d <= r - 1:
                cv.set(x, y, GREY)
            elif d <= r:
                cv.set(x, y, BLACK)
    cv.ring(cx, cy, r_hole + 1, BLACK)


def info_sign(cv, cx, cy):
    cv.disc(cx, cy, 8, NAVY)
    cv.disc(cx, cy, 7, BLUE)
    cv.rect(cx - 1, cy - 5, cx, cy - 4, WHITE)
    cv.rect(cx - 1, cy - 2, cx, cy + 4, WHITE)
    cv.rect(cx - 2, cy - 2, cx - 2, cy - 2, WHITE)
    cv.rect(cx - 2, cy + 4, cx + 1, cy + 4, WHITE)


def note(cv, x0, y0, x1, y1):
    """A yellow note with a folded corner and lines of text."""
    cv.rect(x0, y0, x1, y1, YELLOW)
    cv.frame(x0, y0, x1, y1, BLACK)
    for i in range(4):
        for j in range(4 - i):
            cv.set(x1 - j, y1 - i, None)
    cv.line(x1 - 4, y1, x1, y1 - 4, BLACK)
    cv.line(x1 - 4, y1, x1 - 4, y1 - 4, BLACK)
    cv.line(x1 - 4, y1 - 4, x1, y1 - 4, BLACK)
    for y in range(y0 + 3, y1 - 3, 3):
        cv.rect(x0 + 2, y, x1 - 3, y, GREY)


def gift(cv, x0, y0, x1, y1):
    cv.rect(x0, y0 + 3, x1, y1, RED)
    cv.frame(x0, y0 + 3, x1, y1, BLACK)
    mid = (x0 + x1) // 2
    cv.rect(mid - 1, y0 + 3, mid + 1, y1 - 1, YELLOW)
    cv.rect(x0 + 1, y0 + 6, x1 - 1, y0 + 7, YELLOW)
    cv.line(mid - 4, y0, mid - 1, y0 + 3, YELLOW, width=1)
    cv.line(mid + 4, y0, mid + 1, y0 + 3, YELLOW, width=1)
    cv.set(mid - 4, y0 + 1, OLIVE)
    cv.set(mid + 4, y0 + 1, OLIVE)


def bell(cv, x0, y0, body=YELLOW, edge=OLIVE):
    """A 14 x 14 bell with its top-left corner at (x0, y0)."""
    cv.art(x0, y0, [
        '......oo......',
        '.....oyyo.....',
        '....oyyyyo....',
        '...oyyyyyyo...',
        '...oyyyyyyo...',
        '...oyyyyyyo...',
        '..oyyyyyyyyo..',
        '..oyyyyyyyyo..',
        '.oyyyyyyyyyyo.',
        'oyyyyyyyyyyyyo',
        'oooooooooooooo',
        '.....okko.....',
        '......oo......',
    ], {'o': edge, 'y': body, 'k': BLACK})


def exclamation(cv, cx):
    cv.rect(cx - 1, 2, cx + 1, 9, RED)
    cv.rect(cx - 1, 12, cx + 1, 14, RED)


# ---------------------------------------------------------------------------
# The pictures

def symbol_strip():
    """Bitmap 129: 128 list symbols of 16 x 16; unused numbers stay clear."""
    n = 128
    cv = Canvas(16 * n, 16, PURPLE)

    def at(i):
        return 16 * i  # left edge of image i

    bell(cv, at(59) + 1, 1)
    gift(cv, at(81) + 2, 2, at(81) + 13, 14)
    tick(cv, at(125) + 6, 12)
    exclamation(cv, at(126) + 8)
    return cv


def checkbox_strip():
    """Bitmap 130: unchecked, checked and a disabled box of 13 x 13."""
    cv = Canvas(39, 13, MAGENTA)
    edge = (28, 81, 128)
    for i in range(3):
        x = 13 * i
        cv.rect(x, 0, x + 12, 12, WHITE if i < 2 else (236, 233, 216))
        cv.frame(x, 0, x + 12, 12, edge if i < 2 else GREY)
        for (cx, cy) in ((x, 0), (x + 12, 0), (x, 12), (x + 12, 12)):
            cv.set(cx, cy, MAGENTA)  # rounded corners show the background
    for (dx, dy) in ((0, 0), (0, 1), (0, 2)):
        cv.line(13 + 3 + dx, 5 + dy, 13 + 5 + dx, 7 + dy, (33, 161, 33))
        cv.line(13 + 5 + dx, 7 + dy, 13 + 9 + dx, 3 + dy, (33, 161, 33))
    return cv


def date_button(pressed):
    """Bitmaps 135 and 134: the button that opens the date picker."""
    w, h = 24, 22
    cv = Canvas(w, h, SILVER)
    hi, lo = (WHITE, GREY) if not pressed else (GREY, WHITE)
    cv.rect(0, 0, w - 1, 0, hi)
    cv.rect(0, 0, 0, h - 1, hi)
    cv.rect(0, h - 1, w - 1, h - 1, BLACK if not pressed else WHITE)
    cv.rect(w - 1, 0, w - 1, h - 1, BLACK if not pressed else WHITE)
    cv.rect(1, h - 2, w - 2, h - 2, lo)
    cv.rect(w - 2, 1, w - 2, h - 2, lo)
    o = 1 if pressed else 0
    calendar_page(cv, 5 + o, 5 + o, 17 + o, 16 + o, head=RED)
    return cv


def tick_image():
    """Bitmap 150: the done mark."""
    cv = Canvas(16, 16, PURPLE)
    tick(cv, 6, 12)
    return cv


def app_icon(size):
    """Icon 128: a calendar sheet with today marked."""
    cv = Canvas(32, 32)
    cv.rect(3, 5, 28, 29, WHITE)
    cv.frame(3, 5, 28, 29, (40, 40, 70))
    cv.rect(4, 6, 27, 11, (16, 64, 144))
    for rx in (9, 22):
        cv.rect(rx - 1, 2, rx + 1, 8, (60, 60, 60))
        cv.rect(rx, 3, rx, 7, (200, 200, 200))
    for row in range(4):
        for col in range(5):
            x, y = 6 + col * 4 + col // 2, 14 + row * 4
            cv.rect(x, y, x + 2, y + 2, (170, 185, 215))
    cv.rect(17, 18, 21, 22, (210, 30, 30))
    if size == 32:
        return cv
    if size == 16:
        small = Canvas(16, 16)
        small.rect(1, 2, 14, 14, WHITE)
        small.frame(1, 2, 14, 14, (40, 40, 70))
        small.rect(2, 3, 13, 5, (16, 64, 144))
        small.rect(4, 1, 4, 3, (60, 60, 60))
        small.rect(11, 1, 11, 3, (60, 60, 60))
        for row in range(3):
            for col in range(4):
                small.rect(3 + col * 3, 7 + row * 2, 4 + col * 3, 7 + row * 2, (170, 185, 215))
        small.rect(9, 9, 11, 11, (210, 30, 30))
        return small
    return cv.scaled(size, size)


def hand_cursor():
    """Cursor 131: a pointing hand; the hot spot is the tip of the finger."""
    cv = Canvas(32, 32)
    cv.art(0, 0, [
        '.....##.........',
        '....#ww#........',
        '....#ww#........',
        '....#ww#........',
        '....#ww#........',
        '....#ww###......',
        '....#ww#ww##....',
        '....#ww#ww#w##..',
        '.##.#ww#ww#ww#.#',
        '#ww##wwwwwwwww##',
        '#www#wwwwwwwww#w#',
        '.#wwwwwwwwwwwwww#',
        '..#wwwwwwwwwwwww#',
        '..#wwwwwwwwwwwww#',
        '...#wwwwwwwwwwww#',
        '...#wwwwwwwwwww#.',
        '....#wwwwwwwwww#.',
        '....#wwwwwwwww#..',
        '.....#wwwwwwww#..',
        '.....#wwwwwwww#..',
        '.....##########..',
    ], {'#': BLACK, 'w': WHITE})
    return cv, 5, 0


def navigation_strip():
    """Bitmap 145: the navigation pictures of 32 x 32; number 2 is unused."""
    cv = Canvas(32 * 7, 32, PURPLE)

    def page():
        c = Canvas(32, 32)
        c.rect(2, 4, 29, 29, WHITE)
        c.frame(2, 4, 29, 29, BLACK)
        c.rect(3, 5, 28, 10, (16, 64, 144))
        for rx in (8, 23):
            c.rect(rx - 1, 1, rx + 1, 7, (60, 60, 60))
        return c

    # 0: tasks, a note with ticks
    c = Canvas(32, 32)
    note(c, 4, 2, 27, 29)
    for y in (9, 16, 23):
        tick(c, 9, y + 1, GREEN)
    cv.paste(c, 0, 0)
    # 1: week, seven columns
    c = page()
    for d in range(7):
        c.rect(5 + d * 3, 13, 6 + d * 3, 26, (170, 185, 215) if d < 5 else (230, 160, 160))
    cv.paste(c, 32, 0)
    # 3: month, a grid of days
    c = page()
    for row in range(5):
        for col in range(7):
            colour = (230, 160, 160) if col >= 5 else (170, 185, 215)
            c.rect(5 + col * 3, 13 + row * 3, 6 + col * 3, 14 + row * 3, colour)
    cv.paste(c, 96, 0)
    # 4: day, one date
    c = page()
    c.text(9, 14, '12', (16, 64, 144), scale=2)
    cv.paste(c, 128, 0)
    # 5: year, twelve small sheets
    c = Canvas(32, 32)
    for row in range(3):
        for col in range(4):
            x, y = 1 + col * 8, 4 + row * 9
            c.rect(x, y, x + 6, y + 7, WHITE)
            c.frame(x, y, x + 6, y + 7, BLACK)
            c.rect(x + 1, y + 1, x + 5, y + 2, (16, 64, 144))
    cv.paste(c, 160, 0)
    # 6: birthdays, a cake with candles
    c = Canvas(32, 32)
    c.rect(4, 16, 27, 28, (170, 110, 60))
    c.rect(4, 16, 27, 19, (250, 240, 240))
    c.frame(4, 16, 27, 28, BLACK)
    c.rect(2, 28, 29, 29, GREY)
    for x in (9, 15, 21):
        c.rect(x, 9, x + 1, 15, (80, 120, 230))
        c.rect(x, 6, x + 1, 8, (255, 170, 0))
    cv.paste(c, 192, 0)
    return cv


def taskbar_picture():
    """Bitmap 158: the notification area with the program's icon in it."""
    w, h = 116, 28
    cv = Canvas(w, h, THEME)
    cv.rect(0, 2, w - 1, h - 3, (58, 110, 165))
    cv.rect(44, 4, w - 3, h - 5, (20, 150, 230))
    cv.frame(44, 4, w - 3, h - 5, (10, 80, 160))
    cv.paste(app_icon(16), 50, 6)
    cv.frame(48, 5, 67, h - 6, WHITE)
    # a speaker as a second tray icon
    cv.art(72, 9, [
        '...#.',
        '..##.',
        '####.',
        '####.',
        '####.',
        '..##.',
        '...#.',
    ], {'#': WHITE})
    cv.text(88, 11, '12:00', WHITE)
    # the pointer on the program's icon
    arrow = Canvas(12, 12)
    arrow.art(0, 0, [
        '#.......',
        '##......',
        '#w#.....',
        '#ww#....',
        '#www#...',
        '#wwww#..',
        '#www###.',
        '#ww#....',
        '##.#....',
    ], {'#': BLACK, 'w': WHITE})
    cv.paste(arrow, 60, 14)
    return cv


def reminder_picture():
    """Bitmap 162: an alarm bell on the dialog colour."""
    cv = Canvas(32, 32, THEME)
    big = Canvas(14, 14)
    bell(big, 0, 0, body=(250, 200, 40), edge=(150, 100, 0))
    cv.paste(big.scaled(28, 28), 2, 2)
    for (x, y) in ((1, 6), (0, 10), (28, 6), (30, 10)):
        cv.rect(x, y, x + 1, y + 1, (200, 40, 40))
    return cv


# Toolbar buttons by command, drawn on the silver button face.
def toolbar_button(cmd, ids):
    cv = Canvas(22, 20, SILVER)
    name = ids.get(cmd, '')
    if name == 'ID_HEUTE':
        calendar_page(cv, 3, 3, 18, 17)
        cv.rect(11, 11, 14, 14, RED)
    elif name == 'ID_TERMIN_NEU':
        calendar_page(cv, 2, 3, 15, 16)
        plus(cv, 16, 14)
    elif name in ('ID_TERMIN_AENDERN',):
        calendar_page(cv, 2, 3, 15, 16)
        pencil(cv, 9, 17)
    elif name == 'ID_TERMIN_LOESCHEN':
        calendar_page(cv, 2, 3, 15, 16)
        cross(cv, 12, 11, 6)
    elif name in ('ID_TERMIN_ERLEDIGT', 'ID_AUFGABE_ERLEDIGT'):
        tick(cv, 9, 15, GREEN, size=1)
        tick(cv, 9, 14, GREEN, size=1)
    elif name in ('ID_TERMINE_DRUCKEN', 'ID_AUFGABEN_DRUCKEN', 'ID_GEBURTSTAGE_DRUCKEN'):
        printer(cv, 2, 2)
    elif name == 'ID_EINSTELLUNGEN':
        gear(cv, 10.5, 9.5, 8, 6, 2)
    elif name == 'ID_APP_ABOUT':
        info_sign(cv, 11, 10)
    elif name == 'ID_TAGESLISTE':
        cv.rect(4, 2, 17, 17, WHITE)
        cv.frame(4, 2, 17, 17, BLACK)
        for y in range(5, 16, 3):
            cv.rect(6, y, 7, y, NAVY)
            cv.rect(9, y, 15, y, GREY)
    elif name == 'ID_AUFGABE_NEU':
        note(cv, 2, 2, 14, 16)
        plus(cv, 16, 14)
    elif name == 'ID_AUFGABE_AENDERN':
        note(cv, 2, 2, 14, 16)
        pencil(cv, 9, 17)
    elif name == 'ID_AUFGABE_LOESCHEN':
        note(cv, 2, 2, 14, 16)
        cross(cv, 12, 11, 6)
    elif name == 'ID_TAG_NEU':
        gift(cv, 2, 3, 14, 15)
        plus(cv, 16, 14)
    elif name == 'ID_TAG_AENDERN':
        gift(cv, 2, 3, 14, 15)
        pencil(cv, 9, 17)
    elif name == 'ID_TAG_LOESCHEN':
        gift(cv, 2, 3, 14, 15)
        cross(cv, 12, 11, 6)
    else:
        raise ValueError('no toolbar picture for command %d' % cmd)
    return cv


def read_defines(path, known):
    """#define NAME value lines of a header; values may name earlier defines."""
    out = {}
    for line in open(path, encoding='utf-8'):
        m = re.match(r'#define\s+(\w+)\s+(.+?)\s*(//.*)?$', line)
        if m:
            out[m.group(1)] = m.group(2)
    values = dict(known)
    for name, text in out.items():
        t = text.strip('()')
        if re.fullmatch(r'-?\d+', t):
            values[name] = int(t)
    return out, values


def toolbars():
    """The toolbar lists of toolbars.h as {name: [command, ...]}."""
    _, ids = read_defines(os.path.join(HERE, 'resource.h'), {})
    raw, _ = read_defines(os.path.join(HERE, 'toolbars.h'), ids)
    names = {v: k for k, v in ids.items() if k.startswith('ID_')}
    result = {}
    for key, text in raw.items():
        if not key.startswith('TOOLBAR_') or key.endswith('_COUNT') or key.endswith('_H'):
            continue
        items = [t.strip() for t in text.split(',')]
        cmds = [0 if t == '0' else ids[t] for t in items]
        if int(raw[key + '_COUNT']) != len(cmds):
            raise ValueError('%s_COUNT is %s but the list has %d entries'
                             % (key, raw[key + '_COUNT'], len(cmds)))
        result[key[len('TOOLBAR_'):].lower()] = cmds
    return result, names


def toolbar_strip(cmds, names):
    buttons = [c for c in cmds if c != 0]
    cv = Canvas(22 * len(buttons), 20, SILVER)
    for i, c in enumerate(buttons):
        cv.paste(toolbar_button(c, names), 22 * i, 0)
    return cv


def main(argv):
    if len(argv) != 2:
        sys.stderr.write('usage: make_images.py OUTDIR\n')
        return 2
    out = argv[1]
    os.makedirs(out, exist_ok=True)

    def write(name, data):
        with open(os.path.join(out, name), 'wb') as f:
            f.write(data)

    write('symbole.bmp', bmp_bytes(symbol_strip(), 4))
    write('checkbox.bmp', bmp_bytes(checkbox_strip(), 24))
    write('datum.bmp', bmp_bytes(date_button(False), 4))
    write('datum_gedrueckt.bmp', bmp_bytes(date_button(True), 4))
    write('navigation.bmp', bmp_bytes(navigation_strip(), 24))
    write('haken.bmp', bmp_bytes(tick_image(), 4))
    write('taskleiste.bmp', bmp_bytes(taskbar_picture(), 24))
    write('erinnerung.bmp', bmp_bytes(reminder_picture(), 24))
    bars, names = toolbars()
    for key, cmds in bars.items():
        write('toolbar_%s.bmp' % key, bmp_bytes(toolbar_strip(cmds, names), 4))
    write('lumidar.ico', ico_bytes([app_icon(16), app_icon(32), app_icon(48)]))
    hand, hx, hy = hand_cursor()
    write('hand.cur', cur_bytes(hand, hx, hy))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
