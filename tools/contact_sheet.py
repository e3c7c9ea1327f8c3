#!/usr/bin/python3
"""Renders drawings side by side, each above its name, to judge them by eye."""

import argparse
import math
import os
import re
import sys
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

sys.dont_write_bytecode = True
import bake_art

FONT = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"
INK = "#4A2752"
CAPTION_HEIGHT = 18
GAP = 8
SHEET_WIDTH = 1600


def natural_order(path):
    return [int(piece) if piece.isdigit() else piece for piece in re.split(r"(\d+)", str(path))]


def find_drawings(sources):
    for source in sources:
        yield from sorted(source.rglob("*.svg"), key=natural_order) if source.is_dir() else [source]


def draw_cell(sheet, corner, cell, name, png, font):
    picture = Image.open(png).convert("RGBA")
    scale = cell / max(picture.size)
    picture = picture.resize([max(1, round(side * scale)) for side in picture.size], Image.LANCZOS)
    x, y = corner
    sheet.alpha_composite(picture, (x + (cell - picture.width) // 2, y + (cell - picture.height) // 2))
    while font.getlength(name) > cell + GAP - 2:
        name = name[1:]
    ImageDraw.Draw(sheet).text((x + cell / 2, y + cell + 3), name, INK, font, anchor="ma")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("sources", nargs="+", type=Path, help="folders or SVG files")
    parser.add_argument("output", type=Path, help="the PNG to write")
    parser.add_argument("--cell", type=int, default=128, help="pixels for each picture")
    parser.add_argument("--columns", type=int)
    parser.add_argument("--background", default="#F3DFC6")
    options = parser.parse_args()

    drawings = list(find_drawings(options.sources))
    baked = bake_art.bake_all(drawings)
    if not baked:
        sys.exit("nothing to show")
    common = os.path.commonpath([svg.resolve().parent for svg in baked])
    cells = [(str(svg.resolve().relative_to(common).with_suffix("")) + sprite["suffix"], png)
             for svg, sprites in baked.items() for sprite, png in sprites]

    step_x, step_y = options.cell + GAP, options.cell + CAPTION_HEIGHT + GAP
    columns = min(len(cells), options.columns or max(1, SHEET_WIDTH // step_x))
    rows = math.ceil(len(cells) / columns)
    sheet = Image.new("RGBA", (columns * step_x + GAP, rows * step_y + GAP), options.background)
    font = ImageFont.truetype(FONT, 11)
    for index, (name, png) in enumerate(cells):
        corner = (GAP + index % columns * step_x, GAP + index // columns * step_y)
        draw_cell(sheet, corner, options.cell, name, png, font)
    sheet.convert("RGB").save(options.output)
    return 0 if len(baked) == len(drawings) else 1


if __name__ == "__main__":
    sys.exit(main())
