#!/usr/bin/python3
"""Draws every scene and pop-up layout in the languages asked for, through the driver's `preview`,
and lays each language's pictures side by side on sheets, to find clipped, overlapping or boxed
labels by eye. The single screenshots stay beside the sheets."""

import argparse
import math
import subprocess
import sys
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

ROOT = Path(__file__).resolve().parent.parent
LAYOUTS = ROOT / "content" / "layouts"
INK = "#4A2752"
CAPTION_HEIGHT = 22
GAP = 10

# Pieces that other layouts take in, and the developers' own screens.
NOT_SHOWN = {"board_scene/cell_content", "christmas/christmas_stickers", "dev/fps_display",
             "dev/gallery", "dev/kit", "events/merge_event_stickers",
             "free_video_prize/free_video_prize_stickers", "gift_rush/gift_rush_stickers",
             "halloween/halloween_stickers", "map/episode_world", "map/map_widgets",
             "map/tasks_action_viewer", "payback/payback_stickers", "piggy/piggy_stickers",
             "season/season_pass_sticker", "task_pop_up/rows"}
PIECES = "shared/"

LOCALES = {"de": "de-DE", "ru": "ru-RU", "ja": "ja-JP", "zh_CN": "zh-CN", "en": "en-US",
           "es": "es-ES", "fr": "fr-FR", "it": "it-IT", "pt": "pt-BR", "ko": "ko-KR",
           "zh_TW": "zh-TW", "uk": "uk-UA"}


def layouts(chosen):
    found = sorted(str(path.relative_to(LAYOUTS).with_suffix("")) for path in LAYOUTS.rglob("*.xml"))
    return [name for name in found
            if name not in NOT_SHOWN and not name.startswith(PIECES)
            and (not chosen or any(part in name for part in chosen))]


def draw(driver, language, names, folder, size):
    """One driver for each layout, so that one that cannot be drawn leaves the others alone. Prints
    the labels whose text does not fit."""
    pictures = []
    for name in names:
        picture = folder / (name.replace("/", "-") + ".png")
        picture.unlink(missing_ok=True)
        script = (f"locale {LOCALES[language]}\npreview {name}\nscreenshot {picture}\n"
                  "expect every text fits\n")
        run = subprocess.run([driver, "--quiet", "--size", size], input=script, text=True,
                             capture_output=True)
        overflowing = [line.strip() for line in (run.stdout + run.stderr).splitlines()
                       if "do not fit" in line]
        for line in overflowing:
            print(f"{language} {name}: {line}", file=sys.stderr)
        if picture.exists():
            pictures.append((name, picture))
        else:
            print(f"{language} {name}: not drawn\n{run.stdout[-600:]}{run.stderr[-600:]}",
                  file=sys.stderr)
    return pictures


def write_sheets(pictures, output, columns, rows, scale):
    font = ImageFont.load_default()
    per_sheet = columns * rows
    sheets = []
    for first in range(0, len(pictures), per_sheet):
        page = pictures[first:first + per_sheet]
        cell = Image.open(page[0][1]).size
        width, height = round(cell[0] * scale), round(cell[1] * scale)
        count = min(columns, len(page))
        sheet = Image.new("RGB", (GAP + count * (width + GAP),
                                  GAP + math.ceil(len(page) / columns) * (height + CAPTION_HEIGHT + GAP)),
                          "#F3DFC6")
        for index, (name, png) in enumerate(page):
            x = GAP + index % columns * (width + GAP)
            y = GAP + index // columns * (height + CAPTION_HEIGHT + GAP)
            sheet.paste(Image.open(png).convert("RGB").resize((width, height), Image.LANCZOS),
                        (x, y + CAPTION_HEIGHT))
            while font.getlength(name) > width:
                name = name[1:]
            ImageDraw.Draw(sheet).text((x, y + 2), name, INK, font)
        path = output.with_name(f"{output.stem}-{len(sheets) + 1}.png")
        sheet.save(path)
        sheets.append(path)
    return sheets


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("driver", type=Path, help="glamfold-drive")
    parser.add_argument("output", type=Path, help="the folder for the sheets and pictures")
    parser.add_argument("--languages", nargs="+", default=["de", "ru", "ja", "zh_CN"],
                        choices=sorted(LOCALES))
    parser.add_argument("--only", nargs="*", default=[], help="layouts whose name holds one of these")
    parser.add_argument("--size", default="540x960")
    parser.add_argument("--columns", type=int, default=4)
    parser.add_argument("--rows", type=int, default=2)
    parser.add_argument("--scale", type=float, default=0.5)
    options = parser.parse_args()

    names = layouts(options.only)
    failed = False
    for language in options.languages:
        folder = options.output / language
        folder.mkdir(parents=True, exist_ok=True)
        pictures = draw(options.driver.resolve(), language, names, folder, options.size)
        failed |= len(pictures) < len(names)
        for sheet in write_sheets(pictures, options.output / language, options.columns,
                                  options.rows, options.scale):
            print(sheet)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
