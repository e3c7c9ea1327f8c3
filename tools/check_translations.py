#!/usr/bin/python3
"""Fails when a language's catalogue lacks a key of the template, or when a text's placeholders,
markup or emoji differ from its key's. Only the languages whose .po file exists are checked, and
en.po is left alone: it holds only corrections."""

import argparse
import re
import sys
from collections import Counter
from pathlib import Path

import polib

CATALOGUES = Path(__file__).resolve().parent.parent / "content" / "translations"

# What a translator must carry over unchanged: "{count}", "<b>", "</color>", "[-]", ":sparkles:".
KEPT = re.compile(r"\{\w*\}|</?\w+(?:=[^>]*)?>|\[(?:[0-9A-Fa-f]{6}|-|/?[cbius])\]|:[a-z0-9_]+:")


def kept_parts(text):
    return Counter(KEPT.findall(text))


def faults_of(catalogue, keys):
    """Each fault of one catalogue, as a line that names the key."""
    texts = {entry.msgid: entry for entry in polib.pofile(str(catalogue))}
    for key in keys:
        entry = texts.get(key)
        if entry is None or not entry.translated():
            yield f'{catalogue.name}: no text for "{key}"'
        elif kept_parts(entry.msgstr) != kept_parts(key):
            yield f'{catalogue.name}: "{entry.msgstr}" does not keep the placeholders and markup of "{key}"'


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder", type=Path, nargs="?", default=CATALOGUES)
    folder = parser.parse_args().folder

    keys = [entry.msgid for entry in polib.pofile(str(folder / "glamfold.pot"))]
    faults = []
    for catalogue in sorted(folder.glob("*.po")):
        if catalogue.stem != "en":
            faults.extend(faults_of(catalogue, keys))
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} faults in the translations; run `make texts` and translate them")
        sys.exit(1)


if __name__ == "__main__":
    main()
