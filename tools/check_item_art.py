#!/usr/bin/python3
"""Checks that no item's picture is cut off by its canvas, that no two look alike, and that each
level of a chain has an outline of its own, not only its neighbour's grown.

    check_item_art.py [ITEMS]

ITEMS is a folder of chains, one folder each with a drawing for each level: 0.svg, 1.svg, ...
"""

import sys
from pathlib import Path

import numpy
from PIL import Image

sys.dont_write_bytecode = True
import bake_art

ITEMS = Path(__file__).resolve().parent.parent / "content" / "art" / "items"
BOARD_COLOUR = "#F3DFC6"
GLANCE_PIXELS = 32
# Of a channel's 255: a pixel that differs by less goes unnoticed.
NOTICEABLE = 24
# The share of their pixels in which two pictures must differ; chests of one body come closest.
LEAST_DIFFERENCE = 0.08
# The share of their outlines, each brought to one size, in which neighbouring levels must differ.
# A chest that only grew and gained handles differs in 1 to 7 %; a bow or a crown on top makes 10 %
# or more.
LEAST_OUTLINE_DIFFERENCE = 0.08


def is_cut_off(picture):
    alpha = numpy.asarray(picture.getchannel("A"))
    return max(alpha[0].max(), alpha[-1].max(), alpha[:, 0].max(), alpha[:, -1].max()) > 200


def at_a_glance(picture):
    on_board = Image.alpha_composite(Image.new("RGBA", picture.size, BOARD_COLOUR), picture)
    small = on_board.convert("RGB").resize((GLANCE_PIXELS, GLANCE_PIXELS), Image.LANCZOS)
    return numpy.asarray(small, dtype=numpy.int16)


def outline(picture):
    """The picture's shape at a glance: cropped, and brought to one size in its proportions."""
    alpha = picture.getchannel("A")
    alpha = alpha.crop(alpha.point(lambda value: 255 if value > 128 else 0).getbbox())
    side = max(alpha.size)
    square = Image.new("L", (side, side))
    square.paste(alpha, ((side - alpha.width) // 2, (side - alpha.height) // 2))
    return numpy.asarray(square.resize((GLANCE_PIXELS, GLANCE_PIXELS), Image.BILINEAR)) > 128


def outline_difference(one, other):
    return (one ^ other).sum() / (one | other).sum()


def neighbours(names):
    """Pairs of names of consecutive levels of one chain."""
    levels = {(Path(name).parent, int(Path(name).stem)): name for name in names}
    for (chain, level), name in sorted(levels.items()):
        if (chain, level - 1) in levels:
            yield levels[chain, level - 1], name


def faults(pictures):
    names = list(pictures)
    glances = numpy.stack([at_a_glance(picture) for picture in pictures.values()])
    for index, name in enumerate(names):
        if is_cut_off(pictures[name]):
            yield f"{name} is cut off"
        differing = numpy.abs(glances[:index] - glances[index]).max(axis=3) > NOTICEABLE
        for other in numpy.flatnonzero(differing.mean(axis=(1, 2)) < LEAST_DIFFERENCE):
            yield f"{name} looks like {names[other]}"
    for lower, higher in neighbours(names):
        difference = outline_difference(outline(pictures[lower]), outline(pictures[higher]))
        if difference < LEAST_OUTLINE_DIFFERENCE:
            yield f"{higher} has the outline of {lower}"


def main():
    items = Path(sys.argv[1]) if len(sys.argv) > 1 else ITEMS
    baked = bake_art.bake_all(sorted(items.rglob("*.svg")))
    pictures = {str(svg.relative_to(items)): Image.open(sprites[0][1]).convert("RGBA")
                for svg, sprites in baked.items()}
    found = list(faults(pictures))
    print("\n".join(found + [f"{len(found)} faults in {len(pictures)} pictures"]))
    sys.exit(1 if found else 0)


if __name__ == "__main__":
    main()
