#!/usr/bin/python3
"""Turns gettext catalogues into the lists that the game loads: keys.json and one <language>.json
each, all of one length. Entry 0 is unused, and an empty text means that the key stands. A text
with plural forms holds each of them ended by U+001F, and the language's file names the rule that
picks one, as its catalogue's Plural-Forms header gives it."""

import argparse
import json
import re
import sys
from pathlib import Path

import polib

PLACEHOLDER = re.compile(r"\{\w*\}")
PLURAL_RULE = re.compile(r"plural\s*=\s*(.+?)\s*;?\s*$")
# English's, for a catalogue that names none.
ENGLISH_RULE = "n != 1"
FORM_END = "\x1f"


def forms_of(entry):
    """Its text, or its plural forms in order."""
    if entry.msgid_plural:
        return [text for _, text in sorted(entry.msgstr_plural.items())]
    return [entry.msgstr]


def read_texts(catalogue):
    """The finished translations of one .po file, by key, and its plural rule."""
    texts = {}
    po = polib.pofile(catalogue)
    for entry in po.translated_entries():
        pattern = entry.msgid_plural or entry.msgid
        for text in forms_of(entry):
            if set(PLACEHOLDER.findall(pattern)) != set(PLACEHOLDER.findall(text)):
                sys.exit(f'{catalogue}: the placeholders of "{text}" differ from those of "{pattern}"')
        forms = forms_of(entry)
        texts[entry.msgid] = "".join(form + FORM_END for form in forms) if entry.msgid_plural else forms[0]
    header = po.metadata.get("Plural-Forms", "")
    rule = PLURAL_RULE.search(header)
    return texts, rule.group(1) if rule else ENGLISH_RULE


def write_list(path, values, plural_rule=None):
    content = {"values": ["", *values]}
    if plural_rule:
        content["plural"] = plural_rule
    path.write_text(json.dumps(content, ensure_ascii=False), encoding="utf-8")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("output", type=Path)
    parser.add_argument("catalogues", nargs="+")
    parser.add_argument("--languages", nargs="+", required=True, help="all that the game offers")
    arguments = parser.parse_args()

    catalogues = {Path(path).stem: read_texts(path) for path in arguments.catalogues}
    texts = {language: own for language, (own, _) in catalogues.items()}
    keys = sorted(set().union(*texts.values()))
    arguments.output.mkdir(parents=True, exist_ok=True)
    for language in arguments.languages:
        # What a language lacks is shown in English, corrections included.
        own = texts["en"] | texts.get(language, {})
        rule = catalogues.get(language, catalogues["en"])[1]
        write_list(arguments.output / f"{language}.json", [own.get(key, "") for key in keys], rule)
    write_list(arguments.output / "keys.json", keys)


if __name__ == "__main__":
    main()
