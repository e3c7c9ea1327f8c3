#!/usr/bin/python3
"""Fails when a language's catalogue lacks a key of the template, when a text's placeholders,
markup or emoji differ from its key's, when a text with plural forms lacks one of the forms that
the catalogue's Plural-Forms header counts, or when a text shows a character that the system draws
as a colour emoji, which would stand in for art of the game's own. Only the languages whose .po file
exists are checked; en.po holds only corrections, so it is checked only for the emoji, of the keys
that it leaves as they stand too."""

import argparse
import re
import sys
from collections import Counter
from pathlib import Path

import polib

CATALOGUES = Path(__file__).resolve().parent.parent / "content" / "translations"

# What a translator must carry over unchanged: "{count}", "<b>", "</color>", "[-]", ":sparkles:".
KEPT = re.compile(r"\{\w*\}|</?\w+(?:=[^>]*)?>|\[(?:[0-9A-Fa-f]{6}|-|/?[cbius])\]|:[a-z0-9_]+:")
# Pictographs, symbols and dingbats that the system draws from its colour emoji font, and the
# selector that asks for that presentation.
SYSTEM_EMOJI = re.compile("[\U0001F000-\U0001FAFF\u2300-\u23FF\u2600-\u27BF\u2B00-\u2BFF\uFE0F]")
PLURAL_COUNT = re.compile(r"nplurals\s*=\s*(\d+)\s*;\s*plural\s*=\s*\S")


def kept_parts(text):
    return Counter(KEPT.findall(text))


def plural_count(po):
    """How many plural forms the catalogue's header asks for, or None if it names no rule."""
    found = PLURAL_COUNT.search(po.metadata.get("Plural-Forms", ""))
    return int(found.group(1)) if found else None


def shown_texts(entry):
    return list(entry.msgstr_plural.values()) if entry.msgid_plural else [entry.msgstr]


def emoji_faults(catalogue, template):
    """Each shown text of the catalogue that holds a system emoji. In English a key with no
    correction is shown as it stands."""
    po = polib.pofile(str(catalogue))
    texts = {entry.msgid: entry for entry in po}
    for key in template:
        entry = texts.get(key.msgid)
        if entry is not None and not entry.fuzzy and not entry.obsolete:
            shown = shown_texts(entry)
        else:
            shown = [key.msgid, key.msgid_plural] if catalogue.stem == "en" else []
        for text in shown:
            if text and SYSTEM_EMOJI.search(text):
                yield f'{catalogue.name}: "{text}" shows a system emoji'


def faults_of(catalogue, template):
    """Each fault of one catalogue, as a line that names the key."""
    po = polib.pofile(str(catalogue))
    texts = {entry.msgid: entry for entry in po}
    forms = plural_count(po)
    if forms is None and any(key.msgid_plural for key in template):
        yield f"{catalogue.name}: no Plural-Forms header that names its forms and its rule"
    for key in template:
        entry = texts.get(key.msgid)
        if entry is None or entry.fuzzy or entry.obsolete:
            yield f'{catalogue.name}: no text for "{key.msgid}"'
        elif key.msgid_plural:
            given = entry.msgstr_plural if entry.msgid_plural else {}
            for form in range(forms or 0):
                text = given.get(form, "")
                if not text:
                    yield f'{catalogue.name}: "{key.msgid}" lacks its plural form {form}'
                elif kept_parts(text) != kept_parts(key.msgid_plural):
                    yield f'{catalogue.name}: "{text}" does not keep the placeholders and markup of "{key.msgid_plural}"'
        elif not entry.msgstr:
            yield f'{catalogue.name}: no text for "{key.msgid}"'
        elif kept_parts(entry.msgstr) != kept_parts(key.msgid):
            yield f'{catalogue.name}: "{entry.msgstr}" does not keep the placeholders and markup of "{key.msgid}"'


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder", type=Path, nargs="?", default=CATALOGUES)
    folder = parser.parse_args().folder

    template = list(polib.pofile(str(folder / "glamfold.pot")))
    faults = []
    for catalogue in sorted(folder.glob("*.po")):
        if catalogue.stem != "en":
            faults.extend(faults_of(catalogue, template))
        faults.extend(emoji_faults(catalogue, template))
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} faults in the translations; run `make texts` and translate them")
        sys.exit(1)


if __name__ == "__main__":
    main()
