#!/usr/bin/python3
"""Collects every translation key of the code, the layouts and the story into a gettext template,
and brings the languages' catalogues up to date with it. See docs/translations.md."""

import argparse
import json
import subprocess
import xml.etree.ElementTree as ElementTree
from pathlib import Path
from xml.parsers import expat

import polib

ROOT = Path(__file__).resolve().parent.parent
CATALOGUES = ROOT / "content/translations"
TEMPLATE = CATALOGUES / "glamfold.pot"

# Where each story file keeps its keys: a path of JSON names, with * for every element or value.
STORY_KEYS = {
    "*/tasks.json": ["tasks.et", "tasks.ed", "tasks.it", "tasks.id", "tasks.t.*.t"],
    "dialogs.json": ["d.*.p.*.t", "h.*.n"],
    "dialog_heroes.json": ["*.heroName"],
    "short_phrases.json": ["**"],
}
# The same for other content: the descriptions of the timed episodes' pop-ups.
CONTENT_KEYS = {
    "global_icon_storage.json": [
        f"travelEventThemes.*.{name}Description"
        for name in ("startEvent", "finishEvent", "alternativeFinishEvent", "buyMoreTime", "waitingMode")
    ],
}


def files(folder, pattern):
    return sorted(path.relative_to(ROOT) for path in (ROOT / folder).glob(pattern))


def code_keys():
    """The literals given to Translation::_, LazyTranslation::_ and Label::setTextKey, and the
    pairs given to Translation::plural, as (key, plural key or "", file)."""
    sources = files("src", "**/*.h") + files("src", "**/*.cpp")
    command = ["xgettext", "--c++", "--from-code=UTF-8", "--force-po", "--output=-"]
    command += ["--keyword", "--keyword=_", "--keyword=setTextKey", "--keyword=plural:1,2", *sources]
    found = subprocess.run(command, cwd=ROOT, check=True, stdout=subprocess.PIPE, encoding="utf-8")
    for entry in polib.pofile(found.stdout):
        for file, _ in entry.occurrences:
            yield entry.msgid, entry.msgid_plural, file


def key_attributes(element, parameters):
    """The values of an element that are keys. `parameters` names those of each template."""
    for name, value in element.items():
        name = name.rpartition(":")[2]  # A variant's name may come first.
        if name in ("text", "title") or name.endswith("Text") or (element.tag, name) in parameters:
            yield value


def key_parameters(layouts):
    """The (template, parameter) pairs that end up in a key attribute, however indirectly."""
    templates = [template for layout in layouts for template in layout.iter("template")]
    parameters = set()
    while True:
        found = {
            (template.get("name"), value.strip("${}"))
            for template in templates
            for element in template.iter()
            for value in key_attributes(element, parameters)
            if value.startswith("$")
        }
        if found == parameters:
            return parameters
        parameters = found


def parse_layout(file):
    # A variant's attributes look like XML namespaces that nobody has declared.
    builder = ElementTree.TreeBuilder()
    parser = expat.ParserCreate()
    parser.StartElementHandler = builder.start
    parser.EndElementHandler = builder.end
    parser.Parse((ROOT / file).read_bytes(), True)
    return builder.close()


def layout_keys():
    shipped = [file for file in files("content/layouts", "**/*.xml") if file.parent.name != "dev"]
    layouts = {file: parse_layout(file) for file in shipped}
    parameters = key_parameters(layouts.values())
    for file, layout in layouts.items():
        for element in layout.iter():
            if element.tag == "template":
                element.tag = element.get("name")  # Its attributes are its parameters' defaults.
            for value in key_attributes(element, parameters):
                if not value.startswith("$"):
                    yield value, file


def texts_at(value, path):
    """The texts that a path leads to; a last ** takes all that lie below."""
    if isinstance(value, str):
        if path in ([], ["**"]):
            yield value
    elif path and path[0] in ("*", "**") and isinstance(value, (dict, list)):
        for child in value.values() if isinstance(value, dict) else value:
            yield from texts_at(child, path if path[0] == "**" else path[1:])
    elif path and isinstance(value, dict):
        yield from texts_at(value.get(path[0]), path[1:])


def story_keys():
    yield from json_keys("content/story", STORY_KEYS)
    yield from json_keys("content", CONTENT_KEYS)


def json_keys(folder, keys):
    for pattern, paths in keys.items():
        for file in files(folder, pattern):
            story = json.loads((ROOT / file).read_text(encoding="utf-8"))
            keys = [key for path in paths for key in texts_at(story, path.split("."))]
            if not keys:
                raise SystemExit(f"{file} has no text where its keys are looked for")
            for key in keys:
                yield key, file


def make_template():
    places = {}
    plurals = {}
    others = [(key, "", file) for key, file in [*layout_keys(), *story_keys()]]
    for key, plural, file in [*code_keys(), *others]:
        if any(character.isalpha() for character in key):
            places.setdefault(key, set()).add(str(file))
            if plural:
                plurals[key] = plural

    template = polib.POFile(wrapwidth=0)
    template.header = "Made by tools/extract_texts.py: do not edit."
    template.metadata = {"MIME-Version": "1.0", "Content-Type": "text/plain; charset=UTF-8"}
    for key, key_files in places.items():
        occurrences = [(f, "") for f in sorted(key_files)]
        if key in plurals:
            entry = polib.POEntry(msgid=key, msgid_plural=plurals[key], msgstr_plural={0: "", 1: ""})
            entry.occurrences = occurrences
        else:
            entry = polib.POEntry(msgid=key, occurrences=occurrences)
        template.append(entry)
    return template


def main():
    argparse.ArgumentParser(description=__doc__).parse_args()
    template = make_template()
    template.save(TEMPLATE)
    print(f"{TEMPLATE.relative_to(ROOT)}: {len(template)} keys")

    for catalogue in sorted(CATALOGUES.glob("*.po")):
        if catalogue.stem != "en":  # English holds only its few corrections.
            command = ["msgmerge", "--quiet", "--update", "--backup=none", "--no-wrap"]
            subprocess.run([*command, catalogue, TEMPLATE], check=True)
            print(f"{catalogue.stem}: {polib.pofile(catalogue).percent_translated()}% translated")


if __name__ == "__main__":
    main()
