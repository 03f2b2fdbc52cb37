#!/usr/bin/env python3
"""Contrast ratios of the game's texts, measured on screenshots of the real window.

  contrast_ratios.py <shots folder> [--check PALETTE] [--markdown]

The folder holds the screenshots that tests/e2e/play_a_day.sh and
tests/e2e/panels_of_our_own.sh take (HEXALETRA_E2E_SHOTS), named <screen>-<palette>.png
with the palettes light, dark and contrast. For each text below, in the part of the
window that it fills, the background is the most frequent colour and the text's colour
is the pixel that differs most from it (the core of the glyphs; the anti-aliased edges
lie between the two). The ratio is WCAG's (L1 + 0.05) / (L2 + 0.05) of the relative
luminances. --check fails when a text of that palette is under 4.5:1, or 3:1 for large
text (bold from 37 canvas units, regular from 48: 18.5 and 24 pixels at 540 x 960).
"""
import subprocess
import sys
from collections import Counter
from pathlib import Path

# screen, what, canvas centre x, y (down from the top), width, height, large
TEXTS = [
    ("home", "top bar date", 540, 70, 440, 50, True),
    ("home", "AJUSTES button", 140, 70, 180, 44, True),
    ("home", "title HEXALETRA", 540, 275, 800, 110, True),
    ("home", "tip line", 540, 785, 900, 110, False),
    ("home", "HOY HAY", 540, 965, 300, 60, True),
    ("home", "word count", 540, 1075, 300, 110, True),
    ("home", "PALABRAS", 540, 1195, 400, 70, True),
    ("home", "¿CUÁNTAS ENCONTRARÁS?", 540, 1285, 700, 56, False),
    ("home", "year", 540, 1395, 300, 56, True),
    ("home", "history chip", 540, 1535, 880, 150, False),
    ("home", "tab INICIO", 135, 1843, 180, 50, True),
    ("home", "tab PERFIL", 945, 1843, 180, 50, True),
    ("play", "rank line", 300, 227, 420, 60, True),
    ("play", "today's points", 880, 227, 240, 56, True),
    ("play", "words to the next rank", 540, 342, 820, 36, False),
    ("play", "tile letter", 540, 915, 110, 120, True),
    ("play", "BORRAR", 210, 1325, 220, 56, True),
    ("play", "OK", 870, 1325, 120, 56, True),
    ("play", "PISTAS", 160, 1605, 150, 56, True),
    ("words", "PALABRAS DE HOY", 540, 255, 800, 90, True),
    ("words", "PALABRAS DE AYER button", 300, 375, 420, 60, True),
    ("words", "CUADRO DE PISTAS button", 780, 375, 420, 60, True),
    ("words", "first word", 230, 500, 260, 70, True),
    ("words", "NUEVAS PALABRAS EN", 540, 1585, 600, 50, False),
    ("words", "countdown", 540, 1660, 400, 70, True),
    ("profile", "ESTADÍSTICAS", 540, 255, 700, 90, True),
    ("profile", "PUNTOS DE HOY", 210, 370, 300, 40, False),
    ("profile", "today's points", 210, 445, 200, 86, True),
    ("profile", "RACHA ACTUAL", 540, 531, 300, 40, False),
    ("profile", "streak", 540, 595, 200, 70, True),
    ("profile", "best rank", 295, 745, 420, 60, True),
    ("profile", "ÚLTIMOS 30 DÍAS", 540, 830, 400, 44, False),
    ("profile", "day line", 540, 1070, 800, 46, False),
    ("profile", "COMPARTIR", 280, 1185, 380, 60, True),
    ("profile", "store line", 800, 1285, 340, 44, False),
    ("settings", "popup title", 540, 525, 600, 80, True),
    ("settings", "SONIDO", 390, 685, 300, 70, True),
    ("settings", "version", 540, 1085, 400, 50, False),
    ("settings", "CERRAR", 540, 1355, 300, 60, True),
    ("settings", "advert banner", 540, 1830, 760, 60, True),
    ("ladder", "popup title", 540, 380, 700, 80, True),
    ("ladder", "rank name", 370, 1230, 300, 50, True),
    ("ladder", "words of a rank", 770, 1230, 260, 50, False),
    ("ladder", "marked rank", 370, 1310, 300, 50, True),
    ("ladder", "words to the next rank", 540, 1410, 800, 50, True),
    ("hints", "grid heading", 540, 440, 840, 56, False),
    ("hints", "grid cell", 260, 512, 120, 56, False),
    ("hints", "beginnings", 540, 1172, 860, 40, False),
    ("meaning", "question", 540, 900, 760, 110, False),
    ("meaning", "VER", 340, 1190, 300, 60, True),
    ("meaning", "AHORA NO", 740, 1190, 300, 60, True),
]
PALETTES = ["light", "dark", "contrast"]


def crop(shot, cx, cy, w, h):
    """The pixels of a canvas rect (1080 x 1920) as RGB tuples, read through ImageMagick."""
    size = subprocess.run(["identify", "-format", "%w %h", str(shot)], capture_output=True, text=True, check=True)
    ww, wh = (int(v) for v in size.stdout.split())
    sx, sy = ww / 1080, wh / 1920
    x, y = int((cx - w / 2) * sx), int((cy - h / 2) * sy)
    geometry = f"{max(1, int(w * sx))}x{max(1, int(h * sy))}+{x}+{y}"
    ppm = subprocess.run(["convert", str(shot), "-crop", geometry, "+repage", "-depth", "8", "ppm:-"],
                         capture_output=True, check=True).stdout
    # P6 header: magic, width, height, maxval, each followed by white space.
    fields, at = [], 0
    while len(fields) < 4:
        while ppm[at:at + 1].isspace():
            at += 1
        start = at
        while not ppm[at:at + 1].isspace():
            at += 1
        fields.append(ppm[start:at])
    data = ppm[at + 1:]
    return [tuple(data[i:i + 3]) for i in range(0, len(data) - 2, 3)]


def luminance(rgb):
    def channel(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def ratio(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def measure(shot, cx, cy, w, h):
    pixels = crop(shot, cx, cy, w, h)
    background = Counter(pixels).most_common(1)[0][0]
    text = max(pixels, key=lambda p: ratio(p, background))
    return ratio(text, background), background, text


def main():
    args = sys.argv[1:]
    if not args:
        print(__doc__)
        return 2
    folder = Path(args[0])
    check = args[args.index("--check") + 1] if "--check" in args else None
    rows, failures = [], []
    for screen, what, cx, cy, w, h, large in TEXTS:
        cells = []
        for palette in PALETTES:
            shot = folder / f"{screen}-{palette}.png"
            if not shot.exists():
                cells.append("—")
                continue
            r, _, _ = measure(shot, cx, cy, w, h)
            need = 3.0 if large else 4.5
            cells.append(f"{r:.2f}" + ("" if r >= need else " ✗"))
            if palette == check and r < need:
                failures.append(f"{screen}: {what} {r:.2f} < {need}")
        rows.append((screen, what, "large" if large else "normal", *cells))
    print("| screen | text | size | " + " | ".join(PALETTES) + " |")
    print("|---|---|---|" + "---|" * len(PALETTES))
    for row in rows:
        print("| " + " | ".join(row) + " |")
    for f in failures:
        print("below the threshold:", f, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
