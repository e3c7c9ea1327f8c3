#!/usr/bin/python3
"""Draws what a wide window shows around each place: the street outside a room, the boutique
around the board.

Each place is a row of the table at the bottom: its sky, its neighbours and its props, drawn from
one set of motifs in the game's line and palette. The middle of each picture lies behind the room
or the board, so the neighbours stand at both sides. Run it after changing a motif or a row; it
rewrites the drawings, which the build bakes like any other.

    tools/draw_surroundings.py
"""

import math
import random
from pathlib import Path

ART = Path(__file__).resolve().parent.parent / "content" / "art"
WIDTH, HEIGHT = 1600, 900
# Drawn small and shown enlarged, as something out of focus at the sides can be.
SCALE = 0.5
LINE = "#4A2752"
STREET = 650

PALETTE = {
    "rose": ("#FF9DBB", "#E8487F"), "gold": ("#FFE58A", "#E9A52C"),
    "teal": ("#8BE8DC", "#22A79F"), "lilac": ("#CDB4FF", "#8862E0"),
    "cream": ("#FFFBF3", "#F3DFC6"), "peach": ("#FFD3B0", "#EE9C6B"),
    "plum": ("#7B4B84", "#4A2752"), "sky": ("#B5E6FF", "#3F9FF0"),
    "leaf": ("#B4EE7C", "#4DB342"), "red": ("#FF7A80", "#D42648"),
    "wood": ("#D9A36C", "#A2683A"),
}

SKIES = {
    "day": ("#9ED8FF", "#DDF3FF", "#FFF4E0"),
    "afternoon": ("#A9D9F5", "#FFE9D2", "#FFD3B0"),
    "dusk": ("#7B5FB8", "#E99AB8", "#FFD3B0"),
    "night": ("#2B1840", "#4A2752", "#7B4B84"),
}


class Drawing:
    """An SVG under construction: gradients once each, shapes in order."""

    def __init__(self):
        self.defs = {}
        self.body = []

    def gradient(self, colours, vertical=True):
        key = (tuple(colours), vertical)
        if key not in self.defs:
            name = f"g{len(self.defs)}"
            direction = 'x2="0" y2="1"' if vertical else 'x1="0" y1="0" x2="1" y2="1"'
            stops = "".join(f'<stop offset="{i / (len(colours) - 1):.2f}" stop-color="{c}"/>'
                            for i, c in enumerate(colours))
            self.defs[key] = (name, f'<linearGradient id="{name}" {direction}>{stops}</linearGradient>')
        return f"url(#{self.defs[key][0]})"

    def fill(self, tone):
        light, dark = PALETTE[tone]
        return self.gradient((light, dark), vertical=False)

    def add(self, shape):
        self.body.append(shape)

    def svg(self, note):
        defs = "\n    ".join(definition for _, definition in self.defs.values())
        shapes = "\n  ".join(self.body)
        return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {WIDTH} {HEIGHT}" '
                f'data-scale="{SCALE}">\n  <!-- {note} -->\n  <defs>\n    {defs}\n    '
                '<radialGradient id="glow"><stop offset="0" stop-color="#FFF6D0" stop-opacity=".9"/>'
                '<stop offset="1" stop-color="#FFF6D0" stop-opacity="0"/></radialGradient>\n    '
                '<linearGradient id="edge" x2="1"><stop offset="0" stop-color="#4A2752" '
                'stop-opacity=".45"/><stop offset=".3" stop-color="#4A2752" stop-opacity="0"/>'
                '<stop offset=".7" stop-color="#4A2752" stop-opacity="0"/><stop offset="1" '
                'stop-color="#4A2752" stop-opacity=".45"/></linearGradient>\n  </defs>\n  '
                f'{shapes}\n</svg>\n')


def outlined(extra=""):
    return f'stroke="{LINE}" stroke-width="4" stroke-linejoin="round" stroke-linecap="round" {extra}'


# Skies and far off.

def sky(d, kind):
    d.add(f'<rect width="{WIDTH}" height="{STREET}" fill="{d.gradient(SKIES[kind])}"/>')
    rng = random.Random(kind)
    if kind == "night":
        for _ in range(60):
            x, y, r = rng.uniform(0, WIDTH), rng.uniform(10, 380), rng.uniform(1.5, 4)
            d.add(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{r:.1f}" fill="#FFFBF3" '
                  f'opacity="{rng.uniform(.4, .9):.2f}"/>')
        d.add('<circle cx="1450" cy="110" r="46" fill="#FFF4C8"/>'
              '<circle cx="1472" cy="96" r="40" fill="#2B1840" opacity=".9"/>')
    else:
        for x, y, s in ((130, 90, 1), (1380, 130, 1.3), (700, 60, .8)):
            d.add(cloud(x, y, s))
        if kind == "dusk":
            d.add('<circle cx="240" cy="430" r="80" fill="#FFE58A" opacity=".8"/>')


def cloud(x, y, s):
    return (f'<g transform="translate({x} {y}) scale({s})" fill="#FFFBF3" opacity=".85">'
            '<circle cx="0" cy="20" r="34"/><circle cx="40" cy="0" r="44"/>'
            '<circle cx="86" cy="18" r="34"/><rect x="-30" y="20" width="146" height="34" rx="17"/></g>')


def sea(d, top, kind):
    colours = ("#8BE8DC", "#3F9FF0") if kind != "night" else ("#4A5FA8", "#2B1840")
    d.add(f'<rect y="{top}" width="{WIDTH}" height="{HEIGHT - top}" fill="{d.gradient(colours)}"/>')
    for row in range(6):
        y = top + 18 + row * 26
        for x in range(-40 + (row % 2) * 60, WIDTH, 120):
            d.add(f'<path d="M{x} {y}q15 -9 30 0t30 0" fill="none" stroke="#FFFBF3" '
                  f'stroke-width="3" stroke-linecap="round" opacity=".55"/>')


def rooftops(d, tone):
    rng = random.Random(tone)
    x = -30
    points = [f"M-30 {STREET}"]
    while x < WIDTH + 30:
        w, h = rng.randint(70, 140), rng.randint(110, 230)
        points.append(f"L{x} {STREET - h}l{w / 2:.0f} -{rng.randint(20, 50)}l{w / 2:.0f} "
                      f"{rng.randint(20, 50)}")
        x += w
    points.append(f"L{WIDTH + 30} {STREET}Z")
    d.add(f'<path d="{"".join(points)}" fill="{tone}" opacity=".55"/>')


def hills(d, colour, top):
    d.add(f'<path d="M-20 {top + 60}q260 -120 520 -20t560 -30t560 40V{STREET}H-20Z" '
          f'fill="{colour}" opacity=".8"/>')


# The street.

def pavement(d, stone="#F3DFC6", road="#C9B4C4"):
    d.add(f'<rect y="{STREET}" width="{WIDTH}" height="70" fill="{stone}" {outlined()}/>')
    for x in range(0, WIDTH, 90):
        d.add(f'<path d="M{x} {STREET}v70" stroke="#D9BFA8" stroke-width="3"/>')
    d.add(f'<rect y="{STREET + 70}" width="{WIDTH}" height="{HEIGHT - STREET - 70}" fill="{road}"/>')
    rng = random.Random(road)
    for row in range(5):
        y = STREET + 92 + row * 36
        for x in range(-30 + (row % 2) * 35, WIDTH, 70):
            d.add(f'<ellipse cx="{x + rng.randint(-4, 4)}" cy="{y}" rx="28" ry="12" fill="#FFFBF3" '
                  f'opacity=".22"/>')


def lawn(d):
    d.add(f'<rect y="{STREET}" width="{WIDTH}" height="{HEIGHT - STREET}" '
          f'fill="{d.gradient(("#B4EE7C", "#4DB342"))}"/>')
    d.add(f'<path d="M560 {HEIGHT}Q700 {STREET + 60} 800 {STREET}Q900 {STREET + 60} 1040 {HEIGHT}Z" '
          f'fill="#F3DFC6" {outlined()}/>')
    rng = random.Random("lawn")
    for _ in range(70):
        x, y = rng.uniform(0, WIDTH), rng.uniform(STREET + 20, HEIGHT)
        d.add(f'<path d="M{x:.0f} {y:.0f}l-5 -14M{x:.0f} {y:.0f}l5 -14" stroke="#4DB342" '
              'stroke-width="3" stroke-linecap="round"/>')


def facade(d, x, w, h, wall, trim, awning, sign=None, roof="flat", lit=False):
    """A shop front with two floors above it, standing on the street between x and x + w."""
    top = STREET - h
    d.add(f'<rect x="{x}" y="{top}" width="{w}" height="{h}" fill="{d.fill(wall)}" {outlined()}/>')
    if roof == "gable":
        d.add(f'<path d="M{x - 14} {top}L{x + w / 2} {top - 90}L{x + w + 14} {top}Z" '
              f'fill="{d.fill(trim)}" {outlined()}/>')
    else:
        d.add(f'<rect x="{x - 12}" y="{top - 26}" width="{w + 24}" height="30" rx="6" '
              f'fill="{d.fill(trim)}" {outlined()}/>')
    # Upper windows, lit at night.
    glass = "#FFE58A" if lit else "#B5E6FF"
    for row, y in enumerate((top + 40, top + 150)):
        if y + 90 > STREET - 230:
            break
        for column in range(2):
            wx = x + w * (0.18 + column * 0.45)
            ww = w * 0.28
            d.add(f'<rect x="{wx:.0f}" y="{y}" width="{ww:.0f}" height="84" rx="{ww / 2:.0f}" '
                  f'fill="{glass}" {outlined()}/>')
            d.add(f'<path d="M{wx + ww / 2:.0f} {y + 8}v76M{wx:.0f} {y + 50}h{ww:.0f}" '
                  f'stroke="{LINE}" stroke-width="3"/>')
            d.add(f'<rect x="{wx - 8:.0f}" y="{y + 84}" width="{ww + 16:.0f}" height="16" rx="5" '
                  f'fill="{d.fill(trim)}" {outlined()}/>')
            d.add(f'<circle cx="{wx + ww * .3:.0f}" cy="{y + 82}" r="9" fill="#FF9DBB" {outlined()}/>'
                  f'<circle cx="{wx + ww * .7:.0f}" cy="{y + 82}" r="9" fill="#FFE58A" {outlined()}/>')
    # The shop: a window, a door, a striped awning and a hanging sign.
    shop = STREET - 200
    d.add(f'<rect x="{x + w * .08:.0f}" y="{shop + 40}" width="{w * .52:.0f}" height="160" '
          f'fill="{"#FFE9B0" if lit else "#DDF3FF"}" {outlined()}/>')
    d.add(f'<path d="M{x + w * .1:.0f} {shop + 60}l{w * .16:.0f} 120" stroke="#FFFBF3" '
          'stroke-width="8" stroke-linecap="round" opacity=".8"/>')
    d.add(f'<rect x="{x + w * .68:.0f}" y="{shop + 50}" width="{w * .24:.0f}" height="150" '
          f'rx="{w * .12:.0f}" fill="{d.fill("wood")}" {outlined()}/>')
    d.add(f'<circle cx="{x + w * .72:.0f}" cy="{shop + 130}" r="5" fill="{LINE}"/>')
    light, dark = PALETTE[awning]
    stripes = max(4, int(w // 44))
    step = (w + 20) / stripes
    for i in range(stripes):
        colour = light if i % 2 else "#FFFBF3"
        sx = x - 10 + i * step
        d.add(f'<path d="M{sx:.1f} {shop - 20}h{step:.1f}v40q-{step / 2:.1f} 24 -{step:.1f} 0z" '
              f'fill="{colour}"/>')
    scallops = f"q-{step / 2:.1f} 24 -{step:.1f} 0" * stripes
    d.add(f'<path d="M{x - 10} {shop - 20}h{w + 20}v40{scallops}z" fill="none" {outlined()}/>')
    d.add(f'<rect x="{x - 10}" y="{shop - 30}" width="{w + 20}" height="14" rx="7" fill="{dark}" '
          f'{outlined()}/>')
    if sign:
        hang_x = x + w + 4 if x < WIDTH / 2 else x - 4
        d.add(f'<path d="M{hang_x} {shop - 90}h{44 if x < WIDTH / 2 else -44}" stroke="{LINE}" '
              'stroke-width="5" stroke-linecap="round"/>')
        cx = hang_x + (30 if x < WIDTH / 2 else -30)
        d.add(f'<circle cx="{cx}" cy="{shop - 50}" r="34" fill="#FFFBF3" {outlined()}/>')
        d.add(SIGNS[sign](cx, shop - 50))


# The signs that tell the neighbours' trades, each a small drawing.

def sign_bread(cx, cy):
    return (f'<path d="M{cx - 22} {cy + 8}q0 -26 22 -26t22 26z" fill="#D9A36C" {outlined()}/>'
            f'<path d="M{cx - 8} {cy - 8}l-4 10M{cx + 4} {cy - 10}l-4 10" stroke="{LINE}" stroke-width="3"/>')


def sign_cup(cx, cy):
    return (f'<path d="M{cx - 18} {cy - 10}h28v14q0 14 -14 14t-14 -14z" fill="#FF9DBB" {outlined()}/>'
            f'<path d="M{cx + 10} {cy - 4}q12 0 8 10t-10 6" fill="none" {outlined()}/>')


def sign_flower(cx, cy):
    petals = "".join(f'<circle cx="{cx + 12 * math.cos(a):.1f}" cy="{cy + 12 * math.sin(a):.1f}" '
                     f'r="9" fill="#FF9DBB" {outlined()}/>' for a in (i * math.pi / 2.5 for i in range(5)))
    return petals + f'<circle cx="{cx}" cy="{cy}" r="7" fill="#FFE58A" {outlined()}/>'


def sign_scissors(cx, cy):
    return (f'<circle cx="{cx - 10}" cy="{cy + 12}" r="7" fill="none" {outlined()}/>'
            f'<circle cx="{cx + 10}" cy="{cy + 12}" r="7" fill="none" {outlined()}/>'
            f'<path d="M{cx - 6} {cy + 6}l16 -28M{cx + 6} {cy + 6}l-16 -28" {outlined()}/>')


def sign_letter(cx, cy):
    return (f'<rect x="{cx - 20}" y="{cy - 14}" width="40" height="28" rx="4" fill="#CDB4FF" {outlined()}/>'
            f'<path d="M{cx - 20} {cy - 14}l20 16l20 -16" fill="none" {outlined()}/>')


def sign_note(cx, cy):
    return (f'<path d="M{cx - 6} {cy + 12}v-30l18 -4v28" fill="none" {outlined()}/>'
            f'<circle cx="{cx - 12}" cy="{cy + 12}" r="7" fill="#8862E0" {outlined()}/>'
            f'<circle cx="{cx + 6}" cy="{cy + 8}" r="7" fill="#8862E0" {outlined()}/>')


def sign_book(cx, cy):
    return (f'<path d="M{cx} {cy - 12}q-12 -8 -24 -2v26q12 -6 24 2q12 -8 24 -2v-26q-12 -6 -24 2z'
            f'v28" fill="#8BE8DC" {outlined()}/>')


def sign_fish(cx, cy):
    return (f'<path d="M{cx - 22} {cy}q14 -16 32 0q-18 16 -32 0zM{cx + 10} {cy}l12 -10v20z" '
            f'fill="#B5E6FF" {outlined()}/>')


def sign_star(cx, cy):
    points = " ".join(f"{cx + (22 if i % 2 == 0 else 9) * math.sin(i * math.pi / 5):.1f},"
                      f"{cy - (22 if i % 2 == 0 else 9) * math.cos(i * math.pi / 5):.1f}" for i in range(10))
    return f'<polygon points="{points}" fill="#FFE58A" {outlined()}/>'


def sign_key(cx, cy):
    return (f'<circle cx="{cx - 10}" cy="{cy}" r="9" fill="#FFE58A" {outlined()}/>'
            f'<path d="M{cx - 1} {cy}h22m-6 0v8m-6 -8v6" fill="none" {outlined()}/>')


SIGNS = {"bread": sign_bread, "cup": sign_cup, "flower": sign_flower, "scissors": sign_scissors,
         "letter": sign_letter, "note": sign_note, "book": sign_book, "fish": sign_fish,
         "star": sign_star, "key": sign_key}


# What stands in the street.

def lamp(d, x, lit=False):
    if lit:
        d.add(f'<circle cx="{x}" cy="{STREET - 250}" r="70" fill="url(#glow)"/>')
    d.add(f'<path d="M{x} {STREET + 40}V{STREET - 230}" stroke="{LINE}" stroke-width="10" '
          'stroke-linecap="round"/>')
    d.add(f'<path d="M{x - 20} {STREET - 230}h40l-8 -40h-24z" fill="{"#FFE58A" if lit else "#FFFBF3"}" '
          f'{outlined()}/>')
    d.add(f'<path d="M{x - 16} {STREET + 40}h32" stroke="{LINE}" stroke-width="10" stroke-linecap="round"/>')


def tree(d, x, tone="leaf", height=300):
    light, dark = PALETTE[tone]
    d.add(f'<path d="M{x - 10} {STREET + 30}v-{height - 100}h20v{height - 100}z" fill="{d.fill("wood")}" '
          f'{outlined()}/>')
    top = STREET + 30 - height
    d.add(f'<path d="M{x - 90} {top + 140}q-30 -80 40 -110q20 -60 90 -30q70 -10 60 60q50 50 -10 90'
          f'q-60 40 -110 10q-60 20 -70 -20z" fill="{d.gradient((light, dark), False)}" {outlined()}/>')
    d.add(f'<path d="M{x - 40} {top + 50}q30 -20 60 -6" fill="none" stroke="#FFFBF3" stroke-width="6" '
          'stroke-linecap="round" opacity=".7"/>')


def planter(d, x, tone="rose"):
    d.add(f'<path d="M{x - 44} {STREET + 30}l8 -60h72l8 60z" fill="{d.fill("wood")}" {outlined()}/>')
    for i, dx in enumerate((-24, 0, 24)):
        d.add(f'<circle cx="{x + dx}" cy="{STREET - 44 - (i % 2) * 14}" r="20" fill="{d.fill(tone)}" '
              f'{outlined()}/>')


def bench(d, x):
    d.add(f'<path d="M{x - 70} {STREET + 30}v-50M{x + 70} {STREET + 30}v-50" stroke="{LINE}" '
          'stroke-width="8" stroke-linecap="round"/>')
    d.add(f'<rect x="{x - 84}" y="{STREET - 30}" width="168" height="20" rx="8" fill="{d.fill("wood")}" '
          f'{outlined()}/><rect x="{x - 84}" y="{STREET - 84}" width="168" height="40" rx="10" '
          f'fill="{d.fill("wood")}" {outlined()}/>')


def bunting(d, x0, x1, y):
    d.add(f'<path d="M{x0} {y}Q{(x0 + x1) / 2} {y + 60} {x1} {y}" fill="none" stroke="{LINE}" '
          'stroke-width="3"/>')
    tones = ["#FF9DBB", "#FFE58A", "#8BE8DC", "#CDB4FF"]
    for i in range(1, 8):
        t = i / 8
        px = x0 + (x1 - x0) * t
        py = y + 60 * 2 * t * (1 - t) * 2 / 2
        d.add(f'<path d="M{px - 12:.0f} {py:.0f}h24l-12 26z" fill="{tones[i % 4]}" {outlined()}/>')


def string_lights(d, x0, x1, y):
    d.add(f'<path d="M{x0} {y}Q{(x0 + x1) / 2} {y + 50} {x1} {y}" fill="none" stroke="{LINE}" '
          'stroke-width="3"/>')
    for i in range(1, 10):
        t = i / 10
        px = x0 + (x1 - x0) * t
        py = y + 50 * 2 * t * (1 - t)
        d.add(f'<circle cx="{px:.0f}" cy="{py + 8:.0f}" r="22" fill="url(#glow)"/>'
              f'<circle cx="{px:.0f}" cy="{py + 8:.0f}" r="7" fill="#FFE58A" {outlined()}/>')


def pillar_box(d, x):
    d.add(f'<path d="M{x - 34} {STREET + 30}v-150q0 -34 34 -34t34 34v150z" fill="{d.fill("red")}" '
          f'{outlined()}/><rect x="{x - 22}" y="{STREET - 110}" width="44" height="10" rx="5" '
          f'fill="{LINE}"/><rect x="{x - 40}" y="{STREET - 150}" width="80" height="14" rx="7" '
          f'fill="{d.fill("red")}" {outlined()}/>')


def bicycle(d, x):
    d.add(f'<circle cx="{x - 46}" cy="{STREET - 6}" r="32" fill="none" {outlined()}/>'
          f'<circle cx="{x + 46}" cy="{STREET - 6}" r="32" fill="none" {outlined()}/>'
          f'<path d="M{x - 46} {STREET - 6}l30 -50h50l12 50M{x - 16} {STREET - 56}l24 50l38 -50'
          f'M{x - 22} {STREET - 70}h20M{x + 30} {STREET - 66}l10 -14h16" fill="none" {outlined()}/>'
          f'<rect x="{x + 30}" y="{STREET - 104}" width="40" height="28" rx="4" fill="{d.fill("wood")}" '
          f'{outlined()}/>')


def lighthouse(d, x):
    base = STREET - 10
    d.add(f'<path d="M{x - 70} {base}l24 -420h92l24 420z" fill="#FFFBF3" {outlined()}/>')
    for y in (base - 110, base - 270):
        d.add(f'<path d="M{x - 64} {y}l6 -70h116l6 70z" fill="{d.fill("red")}" {outlined()}/>')
    d.add(f'<circle cx="{x}" cy="{base - 460}" r="110" fill="url(#glow)"/>'
          f'<rect x="{x - 40}" y="{base - 500}" width="80" height="80" rx="10" fill="#FFE58A" {outlined()}/>'
          f'<path d="M{x - 56} {base - 500}h112l-56 -50z" fill="{d.fill("plum")}" {outlined()}/>'
          f'<rect x="{x - 60}" y="{base - 424}" width="120" height="16" rx="6" fill="{d.fill("plum")}" '
          f'{outlined()}/>')


def rocks(d, x0, x1):
    d.add(f'<path d="M{x0} {STREET + 40}q30 -90 110 -80q40 -60 120 -10q70 -20 90 60q20 30 -10 40'
          f'H{x0}z" transform="translate(0 0) scale({(x1 - x0) / 340:.2f} 1)" '
          f'fill="{d.gradient(("#C9B4C4", "#7B4B84"), False)}" {outlined()}/>')


def boat(d, x, y, tone):
    d.add(f'<path d="M{x - 80} {y}h160l-30 40h-100z" fill="{d.fill(tone)}" {outlined()}/>'
          f'<path d="M{x} {y}v-130l70 110h-70" fill="#FFFBF3" {outlined()}/>')


def gull(d, x, y):
    d.add(f'<path d="M{x - 20} {y}q10 -12 20 0q10 -12 20 0" fill="none" stroke="{LINE}" '
          'stroke-width="4" stroke-linecap="round"/>')


def railing(d, top):
    d.add(f'<rect y="{top}" width="{WIDTH}" height="{HEIGHT - top}" fill="{d.fill("wood")}"/>')
    for x in range(0, WIDTH, 60):
        d.add(f'<path d="M{x} {top}v{HEIGHT - top}" stroke="#A2683A" stroke-width="3"/>')
    d.add(f'<path d="M0 {top - 120}H{WIDTH}M0 {top - 60}H{WIDTH}" stroke="#FFFBF3" stroke-width="10"/>'
          f'<path d="M0 {top - 126}H{WIDTH}" stroke="{LINE}" stroke-width="4"/>')
    for x in range(20, WIDTH, 110):
        d.add(f'<path d="M{x} {top}v-128" stroke="{LINE}" stroke-width="6" stroke-linecap="round"/>')


def lifebuoy(d, x, y):
    d.add(f'<circle cx="{x}" cy="{y}" r="44" fill="#FFFBF3" {outlined()}/>'
          f'<circle cx="{x}" cy="{y}" r="22" fill="{d.fill("wood")}" {outlined()}/>')
    for a in (0.6, 2.2, 3.8, 5.4):
        d.add(f'<path d="M{x + 26 * math.cos(a):.1f} {y + 26 * math.sin(a):.1f}L{x + 40 * math.cos(a):.1f} '
              f'{y + 40 * math.sin(a):.1f}" stroke="#D42648" stroke-width="18"/>')


def deck_chair(d, x):
    y = HEIGHT - 50
    d.add(f'<path d="M{x - 60} {y - 170}L{x - 10} {y}M{x + 10} {y - 70}L{x + 60} {y}M{x - 40} {y - 60}h90" '
          f'fill="none" {outlined()}/>')
    d.add(f'<path d="M{x - 70} {y - 180}l34 -6l64 110l-34 8z" fill="#FFFBF3" {outlined()}/>'
          f'<path d="M{x - 58} {y - 166}l58 100M{x - 42} {y - 172}l58 100" stroke="#22A79F" '
          'stroke-width="10"/>')


def coil(d, x, y):
    for r in (40, 28, 16):
        d.add(f'<ellipse cx="{x}" cy="{y}" rx="{r + 14}" ry="{r * .5 + 6:.0f}" fill="none" '
              f'stroke="#D9A36C" stroke-width="10"/>')
    d.add(f'<ellipse cx="{x}" cy="{y}" rx="68" ry="34" fill="none" {outlined()}/>')


def crates(d, x):
    for dx, dy in ((0, 0), (90, 0), (45, -80)):
        d.add(f'<rect x="{x + dx}" y="{STREET + 30 - 80 + dy}" width="84" height="80" '
              f'fill="{d.fill("wood")}" {outlined()}/><path d="M{x + dx} {STREET - 50 + dy}l84 80" '
              f'stroke="{LINE}" stroke-width="3"/>')


def nets(d, x0, x1, top):
    d.add(f'<path d="M{x0} {top}Q{(x0 + x1) / 2} {top + 140} {x1} {top}" fill="#CDB4FF" opacity=".35" '
          f'{outlined()}/>')
    for i in range(1, 8):
        x = x0 + (x1 - x0) * i / 8
        d.add(f'<path d="M{x:.0f} {top}v{90 - abs(i - 4) * 16}" stroke="{LINE}" stroke-width="2"/>')


def marquee(d, x, w):
    top = STREET - 420
    d.add(f'<rect x="{x}" y="{top}" width="{w}" height="420" fill="{d.fill("plum")}" {outlined()}/>')
    d.add(f'<path d="M{x - 30} {top + 150}h{w + 60}l-30 70h-{w}z" fill="{d.fill("red")}" {outlined()}/>')
    for i in range(int(w // 34) + 1):
        bx = x - 10 + i * 34
        d.add(f'<circle cx="{bx}" cy="{top + 150}" r="18" fill="url(#glow)"/>'
              f'<circle cx="{bx}" cy="{top + 150}" r="6" fill="#FFE58A"/>')
    for px in (x + w * .12, x + w * .58):
        d.add(f'<rect x="{px:.0f}" y="{top + 250}" width="{w * .3:.0f}" height="150" rx="6" '
              f'fill="{d.fill("gold")}" {outlined()}/>' + sign_star(px + w * .15, top + 325))
    d.add(f'<rect x="{x + 20}" y="{top + 20}" width="{w - 40}" height="110" rx="12" fill="#FFFBF3" '
          f'{outlined()}/>')
    for i in range(5):
        d.add(sign_star(x + w * (0.18 + i * 0.16), top + 75))


def red_carpet(d):
    d.add(f'<path d="M480 {HEIGHT}L680 {STREET}H920L1120 {HEIGHT}Z" fill="{d.fill("red")}" {outlined()}/>')
    for x in (560, 1040):
        for post in range(3):
            px = x + (post * 60 if x < 800 else -post * 60)
            d.add(f'<path d="M{px} {HEIGHT - 40 - post * 70}v-70" stroke="#E9A52C" stroke-width="10" '
                  'stroke-linecap="round"/>')


def beams(d):
    for x, tilt in ((150, 220), (1450, -220)):
        d.add(f'<path d="M{x} {STREET}L{x + tilt - 60} 0h120z" fill="#FFF6D0" opacity=".18"/>')


# The boutique and the loft around the board.

def shop_wall(d, tones, stripe):
    d.add(f'<rect width="{WIDTH}" height="{HEIGHT}" fill="{d.gradient(tones)}"/>')
    for x in range(10, WIDTH, 56):
        d.add(f'<rect x="{x}" width="28" height="{STREET}" fill="{stripe}" opacity=".35"/>')
    d.add(f'<rect y="{STREET}" width="{WIDTH}" height="{HEIGHT - STREET}" '
          f'fill="{d.gradient(("#F3DFC6", "#D9A36C"))}"/>')
    for x in range(-40, WIDTH, 130):
        d.add(f'<path d="M{x} {HEIGHT}L{x + 40} {STREET}" stroke="#A2683A" stroke-width="3" opacity=".6"/>')
    d.add(f'<rect y="{STREET - 24}" width="{WIDTH}" height="30" fill="#FFFBF3" {outlined()}/>')


def shelves(d, x, w, items):
    for row, y in enumerate((200, 340, 480)):
        d.add(f'<rect x="{x}" y="{y}" width="{w}" height="16" rx="6" fill="{d.fill("cream")}" {outlined()}/>')
        for i in range(items):
            ix = x + 20 + i * (w - 40) / max(1, items - 1)
            tone = ["rose", "teal", "lilac", "gold"][(i + row) % 4]
            if (i + row) % 3 == 0:
                d.add(f'<path d="M{ix - 26:.0f} {y}v-50h52v50z" fill="{d.fill(tone)}" {outlined()}/>'
                      f'<path d="M{ix - 14:.0f} {y - 50}q14 -30 28 0" fill="none" {outlined()}/>')
            elif (i + row) % 3 == 1:
                d.add(f'<rect x="{ix - 14:.0f}" y="{y - 70}" width="28" height="70" rx="8" '
                      f'fill="{d.fill(tone)}" {outlined()}/><rect x="{ix - 8:.0f}" y="{y - 88}" '
                      f'width="16" height="20" rx="3" fill="{d.fill("plum")}" {outlined()}/>')
            else:
                d.add(f'<ellipse cx="{ix:.0f}" cy="{y - 22}" rx="30" ry="22" fill="{d.fill(tone)}" '
                      f'{outlined()}/>')


def rack(d, x, w):
    d.add(f'<path d="M{x} {STREET + 20}V280H{x + w}V{STREET + 20}" fill="none" stroke="{LINE}" '
          'stroke-width="8" stroke-linejoin="round"/>')
    for i, tone in enumerate(("rose", "lilac", "teal", "gold", "peach")):
        hx = x + 30 + i * (w - 60) / 4
        d.add(f'<path d="M{hx:.0f} 280v14l-34 30v180q34 14 68 0v-180l-34 -30" '
              f'fill="{d.fill(tone)}" {outlined()}/>')


def mannequin(d, x, tone):
    d.add(f'<path d="M{x} {STREET + 20}v-130" stroke="{LINE}" stroke-width="8"/>'
          f'<path d="M{x - 60} {STREET + 24}h120" stroke="{LINE}" stroke-width="8" stroke-linecap="round"/>'
          f'<path d="M{x - 44} {STREET - 110}q-20 -100 14 -190h60q34 90 14 190z" fill="{d.fill(tone)}" '
          f'{outlined()}/><circle cx="{x}" cy="{STREET - 330}" r="26" fill="{d.fill("cream")}" {outlined()}/>')


def pendant(d, x, y):
    d.add(f'<path d="M{x} 0v{y}" stroke="{LINE}" stroke-width="3"/>'
          f'<circle cx="{x}" cy="{y + 40}" r="80" fill="url(#glow)"/>'
          f'<path d="M{x - 40} {y + 40}q0 -40 40 -40t40 40z" fill="{d.fill("gold")}" {outlined()}/>')


def big_window(d, x, w):
    d.add(f'<rect x="{x}" y="90" width="{w}" height="440" fill="{d.gradient(SKIES["day"])}" {outlined()}/>')
    for i in range(1, 4):
        d.add(f'<path d="M{x + w * i / 4:.0f} 90v440" stroke="{LINE}" stroke-width="6"/>')
    d.add(f'<path d="M{x} 310h{w}" stroke="{LINE}" stroke-width="6"/>')


def bricks(d):
    d.add(f'<rect width="{WIDTH}" height="{STREET}" fill="{d.gradient(("#EE9C6B", "#A2683A"))}"/>')
    for row in range(0, STREET, 44):
        shift = 40 if (row // 44) % 2 else 0
        for x in range(-shift, WIDTH, 80):
            d.add(f'<rect x="{x + 3}" y="{row + 3}" width="74" height="38" rx="5" fill="#FFD3B0" opacity=".25"/>')


def sofa(d, x, tone):
    d.add(f'<rect x="{x - 130}" y="{STREET - 130}" width="260" height="110" rx="30" fill="{d.fill(tone)}" '
          f'{outlined()}/><rect x="{x - 150}" y="{STREET - 70}" width="300" height="80" rx="24" '
          f'fill="{d.fill(tone)}" {outlined()}/>')


def hanging_plant(d, x, y):
    d.add(f'<path d="M{x} 0v{y}" stroke="{LINE}" stroke-width="3"/>'
          f'<path d="M{x - 30} {y}h60l-8 40h-44z" fill="{d.fill("wood")}" {outlined()}/>'
          f'<path d="M{x - 24} {y + 30}q-20 60 -6 110M{x + 20} {y + 30}q24 50 4 90" fill="none" '
          f'stroke="#4DB342" stroke-width="8" stroke-linecap="round"/>')


def glasshouse(d, x, w, h):
    top = STREET - h
    d.add(f'<path d="M{x} {STREET}V{top + 60}L{x + w / 2} {top}L{x + w} {top + 60}V{STREET}z" '
          f'fill="#DDF3FF" opacity=".75" {outlined()}/>')
    for i in range(1, 4):
        px = x + w * i / 4
        d.add(f'<path d="M{px:.0f} {STREET}V{top + 60 - 60 * (1 - abs(i - 2) / 2):.0f}" stroke="{LINE}" '
              'stroke-width="3"/>')
    d.add(f'<path d="M{x} {STREET - h / 2:.0f}h{w}" stroke="{LINE}" stroke-width="3"/>')


def hedge(d, x, w):
    d.add(f'<rect x="{x}" y="{STREET - 110}" width="{w}" height="130" rx="50" '
          f'fill="{d.gradient(("#B4EE7C", "#4DB342"), False)}" {outlined()}/>')


def finish(d):
    # The sides recede: darker towards the window's edges.
    d.add(f'<rect width="{WIDTH}" height="{HEIGHT}" fill="url(#edge)"/>')


# Each place: what it is, and how it is drawn.

def bakery_street(d):
    sky(d, "day"); rooftops(d, "#CDB4FF"); pavement(d)
    facade(d, -40, 250, 520, "teal", "cream", "leaf", "flower")
    facade(d, 240, 230, 470, "cream", "rose", "gold", "cup", roof="gable")
    facade(d, 1130, 230, 480, "gold", "plum", "rose", "scissors", roof="gable")
    facade(d, 1360, 260, 530, "lilac", "cream", "teal", "bread")
    bunting(d, 0, 470, 110); bunting(d, 1130, 1600, 120)
    lamp(d, 500); lamp(d, 1100); planter(d, 420, "rose"); bench(d, 1250)


def garden_lane(d):
    sky(d, "afternoon"); hills(d, "#B4EE7C", 380); lawn(d)
    glasshouse(d, 40, 300, 330); glasshouse(d, 1260, 300, 360)
    tree(d, 400, "leaf", 420); tree(d, 1180, "leaf", 380)
    hedge(d, -20, 220); hedge(d, 1400, 240); planter(d, 330, "lilac"); planter(d, 1290, "gold")


def ballroom_street(d):
    sky(d, "night"); rooftops(d, "#2B1840"); pavement(d, "#C9B4C4", "#7B4B84")
    facade(d, -30, 260, 540, "lilac", "gold", "plum", "note", lit=True)
    facade(d, 250, 220, 470, "rose", "plum", "gold", "cup", roof="gable", lit=True)
    facade(d, 1130, 240, 500, "plum", "gold", "lilac", "star", lit=True)
    facade(d, 1370, 250, 460, "rose", "cream", "teal", "flower", roof="gable", lit=True)
    string_lights(d, 0, 480, 90); string_lights(d, 1120, 1600, 80)
    lamp(d, 500, lit=True); lamp(d, 1100, lit=True)


def post_street(d):
    sky(d, "day"); rooftops(d, "#B5E6FF"); pavement(d)
    facade(d, -40, 250, 500, "sky", "cream", "red", "key")
    facade(d, 230, 240, 540, "peach", "plum", "teal", "book", roof="gable")
    facade(d, 1130, 240, 470, "teal", "cream", "gold", "cup")
    facade(d, 1370, 250, 520, "cream", "red", "sky", "letter", roof="gable")
    pillar_box(d, 460); bicycle(d, 1160); lamp(d, 1090); tree(d, 1560, "leaf", 340)


def lighthouse_coast(d):
    sky(d, "day"); sea(d, 460, "day")
    d.add(f'<path d="M-20 {STREET - 30}Q300 {STREET - 80} 520 {STREET}V{HEIGHT}H-20Z" fill="{d.fill("peach")}" '
          f'{outlined()}/><path d="M1080 {STREET}Q1300 {STREET - 90} 1620 {STREET - 40}V{HEIGHT}H1080Z" '
          f'fill="{d.fill("peach")}" {outlined()}/>')
    lighthouse(d, 1400); rocks(d, -20, 300); boat(d, 330, 520, "rose"); boat(d, 1180, 560, "teal")
    gull(d, 120, 200); gull(d, 200, 250); gull(d, 1250, 180); bench(d, 380)


def terrace_street(d):
    sky(d, "dusk"); rooftops(d, "#7B4B84"); pavement(d)
    for x, w, wall, trim in ((-40, 250, "peach", "plum"), (210, 250, "rose", "cream"),
                             (1130, 240, "lilac", "cream"), (1370, 260, "teal", "plum")):
        facade(d, x, w, 500, wall, trim, "cream", None, roof="gable", lit=True)
    tree(d, 480, "peach", 380); tree(d, 1120, "gold", 360); lamp(d, 160, lit=True); lamp(d, 1470, lit=True)


def promenade(d):
    sky(d, "day"); sea(d, 470, "day"); pavement(d)
    facade(d, -40, 250, 500, "rose", "cream", "teal", "scissors", roof="gable")
    facade(d, 230, 230, 450, "cream", "teal", "rose", "cup")
    facade(d, 1370, 250, 520, "lilac", "cream", "gold", "flower", roof="gable")
    boat(d, 1250, 520, "gold"); gull(d, 1200, 200); gull(d, 1280, 240)
    lamp(d, 1150); planter(d, 470, "gold")


def liner_deck(d):
    sky(d, "dusk"); sea(d, 420, "dusk"); railing(d, 640)
    lifebuoy(d, 260, 520); lifebuoy(d, 1340, 520); deck_chair(d, 150); deck_chair(d, 1480)
    gull(d, 300, 200); gull(d, 1300, 160); boat(d, 180, 430, "gold")
    coil(d, 360, 780)


def quay(d):
    sky(d, "afternoon"); sea(d, 480, "day")
    d.add(f'<rect y="{STREET}" width="{WIDTH}" height="{HEIGHT - STREET}" fill="{d.gradient(("#C9B4C4", "#7B4B84"))}" '
          f'{outlined()}/>')
    facade(d, -40, 260, 460, "sky", "cream", "teal", "fish", roof="gable")
    facade(d, 1360, 260, 480, "peach", "plum", "rose", "fish", roof="gable")
    nets(d, 230, 470, 240); crates(d, 250); boat(d, 1180, 560, "red"); gull(d, 1250, 200)
    lamp(d, 1120)


def cinema_front(d):
    sky(d, "night"); beams(d); rooftops(d, "#2B1840"); pavement(d, "#C9B4C4", "#4A2752")
    marquee(d, -20, 440); marquee(d, 1180, 440)
    red_carpet(d); lamp(d, 520, lit=True); lamp(d, 1080, lit=True)


def boutique(d):
    shop_wall(d, ("#FFD9E4", "#F8B6D0", "#DDA2D6"), "#FFFBF3")
    shelves(d, 20, 330, 4); rack(d, 1160, 300); mannequin(d, 410, "rose"); mannequin(d, 1535, "teal")
    pendant(d, 200, 60); pendant(d, 1400, 50); planter(d, 120, "leaf")
    d.add(f'<ellipse cx="300" cy="820" rx="200" ry="40" fill="#FF9DBB" opacity=".6" {outlined()}/>'
          f'<ellipse cx="1300" cy="820" rx="200" ry="40" fill="#CDB4FF" opacity=".6" {outlined()}/>')


def loft(d):
    bricks(d)
    d.add(f'<rect y="{STREET}" width="{WIDTH}" height="{HEIGHT - STREET}" fill="{d.gradient(("#D9A36C", "#A2683A"))}"/>')
    for x in range(0, WIDTH, 120):
        d.add(f'<path d="M{x} {STREET}V{HEIGHT}" stroke="#7B4B84" stroke-width="3" opacity=".5"/>')
    big_window(d, 40, 380); big_window(d, 1180, 380)
    sofa(d, 260, "teal"); rack(d, 1220, 300); hanging_plant(d, 470, 120); hanging_plant(d, 1130, 90)
    pendant(d, 1500, 80)


PLACES = {
    "story/episode-1/surroundings": ("The street outside the bakery, on a sunny morning.", bakery_street),
    "story/episode-2/surroundings": ("The garden around the glasshouse.", garden_lane),
    "story/episode-3/surroundings": ("The street outside the ballroom, at night.", ballroom_street),
    "story/episode-4/surroundings": ("The street outside the post office.", post_street),
    "story/episode-5/surroundings": ("The coast around the lighthouse.", lighthouse_coast),
    "story/episode-6/surroundings": ("The terraced street outside number ten, at dusk.", terrace_street),
    "story/episode-avatar/surroundings": ("The promenade outside the player's own room.", promenade),
    "story/episode-ravavizo-vido-1/surroundings": ("The liner's deck at sunset.", liner_deck),
    "story/episode-ravavizo-vido-2/surroundings": ("The quay outside the net loft.", quay),
    "story/episode-zodidavid-iveda-1/surroundings": ("The cinema's front on premiere night.", cinema_front),
    "board/surroundings_boutique": ("The boutique around the board.", boutique),
    "board/surroundings_loft": ("The loft around the board's upper floor.", loft),
}


def main():
    for name, (note, draw) in PLACES.items():
        d = Drawing()
        draw(d)
        finish(d)
        path = ART / f"{name}.svg"
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(d.svg(note))


if __name__ == "__main__":
    main()
