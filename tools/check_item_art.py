#!/usr/bin/python3
"""Checks that no item's picture is cut off by its canvas, and that no two look alike."""

import sys
from pathlib import Path

import numpy
from PIL import Image

import bake_art

ITEMS = Path(__file__).resolve().parent.parent / "content" / "art" / "items"
BOARD_COLOUR = "#F3DFC6"
GLANCE_PIXELS = 32
# Of a channel's 255: a pixel that differs by less goes unnoticed.
NOTICEABLE = 24
# The share of their pixels in which two pictures must differ; chests of one body come closest.
LEAST_DIFFERENCE = 0.08


def is_cut_off(picture):
    alpha = numpy.asarray(picture.getchannel("A"))
    return max(alpha[0].max(), alpha[-1].max(), alpha[:, 0].max(), alpha[:, -1].max()) > 200


def at_a_glance(picture):
    on_board = Image.alpha_composite(Image.new("RGBA", picture.size, BOARD_COLOUR), picture)
    small = on_board.convert("RGB").resize((GLANCE_PIXELS, GLANCE_PIXELS), Image.LANCZOS)
    return numpy.asarray(small, dtype=numpy.int16)


def faults(pictures):
    names = list(pictures)
    glances = numpy.stack([at_a_glance(picture) for picture in pictures.values()])
    for index, name in enumerate(names):
        if is_cut_off(pictures[name]):
            yield f"{name} is cut off"
        differing = numpy.abs(glances[:index] - glances[index]).max(axis=3) > NOTICEABLE
        for other in numpy.flatnonzero(differing.mean(axis=(1, 2)) < LEAST_DIFFERENCE):
            yield f"{name} looks like {names[other]}"


def main():
    baked = bake_art.bake_all(sorted(ITEMS.rglob("*.svg")))
    pictures = {str(svg.relative_to(ITEMS)): Image.open(sprites[0][1]).convert("RGBA")
                for svg, sprites in baked.items()}
    sys.exit("\n".join(faults(pictures)) or None)


if __name__ == "__main__":
    main()
