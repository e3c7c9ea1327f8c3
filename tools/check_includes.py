#!/usr/bin/python3
"""Checks that includes run in the directions that docs/architecture.md states."""

import re
import sys
from pathlib import Path

SOURCE = Path(__file__).resolve().parent.parent / "src"
INCLUDE = re.compile(r'^#include (["<])(.+?)[">]', re.MULTILINE)

SERVER_SAFE = ("platform/base/", "core/json/", "core/codec/")
# A folder, and all that it may include. The first row that matches a file holds.
ALLOWED = [
    ("platform/base/", ("platform/base/",)),
    # A stand-in plays an outside party, and speaks the same formats as the server.
    ("platform/stand_ins/", SERVER_SAFE + ("platform/", "core/util/process_wide.h")),
    ("platform/", ("platform/",)),
    ("core/json/", SERVER_SAFE),
    ("core/codec/", SERVER_SAFE),
    ("core/", ("platform/", "core/", "framework/")),
    ("framework/", ("platform/", "core/", "framework/")),
    ("server/", SERVER_SAFE + ("server/",)),
]
RULE_FOLDERS = ("board/", "catalog/", "task_catalog/")
DRAWING = ("platform/ui/", "platform/render/", "platform/text/", "platform/skeleton/")
LIBRARIES = re.compile(
    r"SDL|GLES|ft2build|freetype/|hb[-.]|linebreak|pugixml|imgui|openssl/|zlib|curl/|httplib"
    r"|sqlite3|spdlog/|CLI/|fmt/(?!core\.h)"
)


def objection(file, included):
    """Why `file` may not include that header of the project, if it may not."""
    for folder, allowed in ALLOWED:
        if file.startswith(folder):
            return None if included.startswith(allowed) else f"{folder} does not depend on it"
    if included.startswith(("server/", "programs/")) and not file.startswith("programs/"):
        return "only the programs may"
    if file.startswith(RULE_FOLDERS) and "/ui/" not in file and included.startswith(DRAWING):
        return "rules run without a renderer"
    return None


def main():
    faults = []
    for path in sorted([*SOURCE.rglob("*.h"), *SOURCE.rglob("*.cpp")]):
        file = path.relative_to(SOURCE).as_posix()
        for quote, included in INCLUDE.findall(path.read_text()):
            if quote == '"':
                reason = objection(file, included)
            elif path.suffix == ".h" and LIBRARIES.match(included):
                reason = "a library's header belongs in a .cpp"
            else:
                reason = None
            if reason:
                faults.append(f"src/{file} includes {included}: {reason}")
    sys.exit("\n".join(faults) or None)


if __name__ == "__main__":
    main()
