#!/usr/bin/python3
"""Bakes every SVG under content/ to PNG and writes the index that the game finds sprites in.

    bake_art.py CONTENT OUTPUT

content/art/ui/card.svg becomes the sprite "ui/card", and content/story/episode-1/sofa.svg becomes
"story/episode-1/sofa". A drawing must not refer to other files. Its root may say:

    data-slice="left top right bottom"   the borders of a nine-slice
    data-scale="2"                       pixels to a unit, in place of the default for its size
    data-parts="true"                    each top-level <g id> is a cropped sprite, "<name>/<id>"

Beside each <name>.png lies <name>.half.png, for where the sprite is shown small.

Results are kept by the hash of their source in $XDG_CACHE_HOME/glamfold/art, so no checkout bakes
what another already has.
"""

import copy
import hashlib
import io
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

FORMAT_VERSION = b"2"
SVG = "{http://www.w3.org/2000/svg}"
MAX_PIXELS = 4096
EXTENSIONS = [".png", ".half.png"]
# Small pictures are often shown enlarged; large ones fill the screen at most.
SCALE_BY_LONGER_SIDE = [(300, 2.0), (700, 1.5), (math.inf, 1.0)]

ElementTree.register_namespace("", SVG.strip("{}"))
ElementTree.register_namespace("xlink", "http://www.w3.org/1999/xlink")


class ArtError(Exception):
    pass


def numbers(root, attribute, count):
    try:
        values = [float(word) for word in root.get(attribute, "").replace(",", " ").split()]
    except ValueError:
        values = []
    if len(values) != count:
        raise ArtError(f"the root needs {count} number(s) in {attribute}")
    return values


def rasterise(root, width, height):
    root = copy.copy(root)
    root.attrib = {**root.attrib, "width": str(width), "height": str(height),
                   "preserveAspectRatio": "none"}
    result = subprocess.run(["rsvg-convert"], input=ElementTree.tostring(root), capture_output=True)
    if result.returncode != 0:
        raise ArtError(result.stderr.decode().strip())
    return result.stdout


def bake_parts(root, view_box, pixels, folder):
    from PIL import Image  # Slow to import, and most builds bake nothing.

    left, top, width, height = view_box
    unit_x, unit_y = width / pixels[0], height / pixels[1]
    parts = [child for child in root if child.tag == SVG + "g" and child.get("id")]
    shared = [child for child in root if child.tag in (SVG + "defs", SVG + "style")
              or child.tag.endswith(("Gradient", "clipPath", "filter", "mask", "pattern"))]
    if not parts:
        raise ArtError('data-parts needs top-level <g id="..."> elements')
    for index, part in enumerate(parts):
        alone = ElementTree.Element(root.tag, root.attrib)
        # The other parts stay within reach of <use>, unseen.
        hidden = ElementTree.SubElement(alone, SVG + "defs")
        hidden.extend(other for other in parts if other is not part)
        alone.extend(shared + [part])
        image = Image.open(io.BytesIO(rasterise(alone, *pixels))).convert("RGBA")
        box = image.getchannel("A").getbbox()
        if box is None:
            raise ArtError(f'the part "{part.get("id")}" draws nothing')
        image = image.crop((max(box[0] - 1, 0), max(box[1] - 1, 0),
                            min(box[2] + 1, pixels[0]), min(box[3] + 1, pixels[1])))
        image.save(folder / f"{index}.png")
        yield {"suffix": "/" + part.get("id"), "pixels": image.size, "slice": [0, 0, 0, 0],
               "size": [image.width * unit_x, image.height * unit_y],
               "place": [left + max(box[0] - 1, 0) * unit_x, top + max(box[1] - 1, 0) * unit_y]}


def bake_into(source, folder):
    """Writes the sprites of one drawing as 0.png, 1.png... and returns their descriptions."""
    try:
        root = ElementTree.fromstring(source)
    except ElementTree.ParseError as error:
        raise ArtError(str(error)) from error
    view_box = numbers(root, "viewBox", 4)
    size = view_box[2:]
    if min(size) <= 0:
        raise ArtError("the viewBox is empty")
    if "data-scale" in root.attrib:
        scale = numbers(root, "data-scale", 1)[0]
    else:
        scale = next(scale for side, scale in SCALE_BY_LONGER_SIDE if max(size) <= side)
    scale = min(scale, MAX_PIXELS / max(size))
    pixels = [max(1, round(side * scale)) for side in size]
    if root.get("data-parts") == "true":
        return list(bake_parts(root, view_box, pixels, folder))
    (folder / "0.png").write_bytes(rasterise(root, *pixels))
    borders = numbers(root, "data-slice", 4) if "data-slice" in root.attrib else [0, 0, 0, 0]
    return [{"suffix": "", "pixels": pixels, "size": size, "slice": borders, "place": []}]


def bake_halves(folder):
    from PIL import Image

    for png in list(folder.glob("*.png")):
        image = Image.open(png).convert("RGBA")
        half = image.resize([(side + 1) // 2 for side in image.size], Image.BICUBIC)
        half.save(png.with_suffix(".half.png"), compress_level=3)


def bake(svg):
    """Returns (description, PNG path) for each sprite of a drawing, baking it unless cached."""
    source = svg.read_bytes()
    cache = Path(os.environ.get("XDG_CACHE_HOME") or Path.home() / ".cache") / "glamfold" / "art"
    entry = cache / hashlib.sha256(FORMAT_VERSION + source).hexdigest()[:32]
    if not entry.exists():
        cache.mkdir(parents=True, exist_ok=True)
        with tempfile.TemporaryDirectory(dir=cache) as scratch:
            folder = Path(scratch) / "entry"
            folder.mkdir()
            (folder / "sprites.json").write_text(json.dumps(bake_into(source, folder)))
            bake_halves(folder)
            try:
                folder.rename(entry)
            except OSError:
                if not entry.exists():  # Otherwise another build was quicker.
                    raise
    sprites = json.loads((entry / "sprites.json").read_text())
    return [(sprite, entry / f"{index}.png") for index, sprite in enumerate(sprites)]


def bake_all(svgs):
    """Maps each drawing to what `bake` returns; one that fails is reported and left out."""
    def attempt(svg):
        try:
            return bake(svg)
        except ArtError as error:
            print(f"{svg}: error: {error}", file=sys.stderr)
            return None

    with ThreadPoolExecutor(min(4, os.cpu_count())) as pool:
        return {svg: result for svg, result in zip(svgs, pool.map(attempt, svgs)) if result}


def stamp(svg):
    status = svg.stat()
    return [FORMAT_VERSION.decode(), status.st_mtime_ns, status.st_size]


def index_line(name, sprite):
    figures = [*sprite["pixels"], *sprite["size"], *sprite["slice"], *sprite["place"]]
    return name + sprite["suffix"] + "\t" + " ".join(f"{figure:g}" for figure in figures) + "\n"


def main(content, output):
    drawings = {str(svg.relative_to(content)).removeprefix("art/").removesuffix(".svg"): svg
                for svg in content.rglob("*.svg")}
    state_file = output / "sprites.state"
    old = json.loads(state_file.read_text()) if state_file.exists() else {}
    state = {name: known for name, known in old.items()
             if name in drawings and known["stamp"] == stamp(drawings[name])}
    stale = {name: svg for name, svg in drawings.items() if name not in state}
    if not stale and state == old and state_file.exists():
        return 0

    for name in old.keys() - state.keys():
        for sprite in old[name]["sprites"]:
            for extension in EXTENSIONS:
                (output / "sprites" / (name + sprite["suffix"] + extension)).unlink(missing_ok=True)
    stamps = {name: stamp(svg) for name, svg in stale.items()}
    baked = bake_all(list(stale.values()))
    for name, svg in stale.items():
        if svg not in baked:
            continue
        for sprite, png in baked[svg]:
            for extension in EXTENSIONS:
                target = output / "sprites" / (name + sprite["suffix"] + extension)
                target.parent.mkdir(parents=True, exist_ok=True)
                shutil.copyfile(png.with_suffix(extension), target)
        state[name] = {"stamp": stamps[name], "sprites": [sprite for sprite, _ in baked[svg]]}

    output.mkdir(parents=True, exist_ok=True)
    lines = (index_line(name, sprite) for name in state for sprite in state[name]["sprites"])
    (output / "sprites.index").write_text("".join(sorted(lines)))
    state_file.write_text(json.dumps(state))
    return 0 if len(baked) == len(stale) else 1


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(Path(sys.argv[1]), Path(sys.argv[2])))
