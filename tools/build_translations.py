#!/usr/bin/python3
"""Turns gettext catalogues into the lists that the game loads: keys.json and one <language>.json
each, all of one length. Entry 0 is unused, and an empty text means that the key stands."""

import argparse
import json
import re
import sys
from pathlib import Path

import polib

PLACEHOLDER = re.compile(r"\{\w*\}")


def read_texts(catalogue):
    """The finished translations of one .po file, by key."""
    texts = {entry.msgid: entry.msgstr for entry in polib.pofile(catalogue).translated_entries()}
    for key, text in texts.items():
        if set(PLACEHOLDER.findall(key)) != set(PLACEHOLDER.findall(text)):
            sys.exit(f'{catalogue}: the placeholders of "{text}" differ from those of "{key}"')
    return texts


def write_list(path, values):
    path.write_text(json.dumps({"values": ["", *values]}, ensure_ascii=False), encoding="utf-8")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("output", type=Path)
    parser.add_argument("catalogues", nargs="+")
    parser.add_argument("--languages", nargs="+", required=True, help="all that the game offers")
    arguments = parser.parse_args()

    texts = {Path(path).stem: read_texts(path) for path in arguments.catalogues}
    keys = sorted(set().union(*texts.values()))
    arguments.output.mkdir(parents=True, exist_ok=True)
    for language in arguments.languages:
        # What a language lacks is shown in English, corrections included.
        own = texts["en"] | texts.get(language, {})
        write_list(arguments.output / f"{language}.json", [own.get(key, "") for key in keys])
    write_list(arguments.output / "keys.json", keys)


if __name__ == "__main__":
    main()
