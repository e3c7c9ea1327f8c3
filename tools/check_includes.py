#!/usr/bin/python3
"""Checks that includes run in the directions that docs/architecture.md states.

    check_includes.py            every include that points the wrong way, and why
    check_includes.py --cycles   each cycle of units (a header with its source), largest first
    check_includes.py --upward   how many includes point to a higher rank, folder by folder
"""

import argparse
import re
import sys
from collections import Counter, defaultdict
from pathlib import Path

SOURCE = Path(__file__).resolve().parent.parent / "src"
# The upward includes of the features that are yet to be turned into seams. The list only shrinks:
# a new upward include fails, and so does a line whose include has gone.
AWAITING_SEAMS = Path(__file__).resolve().parent / "includes_awaiting_seams.txt"
INCLUDE = re.compile(r'^#include (["<])(.+?)[">]', re.MULTILINE)

# The house, from the ground up. A file may include its own rank and those below it.
RANKS = [
    ("platform/", 0, "platform"),
    ("core/", 1, "core and framework"),
    ("framework/", 1, "core and framework"),
    ("services/", 2, "services and backend"),
    ("backend/", 2, "services and backend"),
    ("app/", 3, "the app floor"),
    ("analytics/", 3, "the analytics floor"),
    ("game/", 7, "the roof"),
    ("programs/", 8, "the programs"),
    ("server/", 8, "the server"),
]
# The features, in three ranks. The rules and records of every feature that is neither timed nor
# sold stand on the floor; every screen stands on them, those features' own screens (their ui/
# folders, scenes and pop-ups) among them; the timed features and the sales stand on both.
BASE_FEATURES = (
    "catalog/", "board/", "task_catalog/", "world/", "economy/", "social/", "avatar/",
    "tutorials/", "popups/",
)
BASE_RANK = (4, "the base features")
SCREEN_RANK = (5, "the screens")
TIMED_RANK = (6, "the timed features and sales")
FEATURE_RANKS = (BASE_RANK[0], SCREEN_RANK[0], TIMED_RANK[0])

# The lower base features, from the ground up. Each includes only those before it here, and nothing
# of the features that stand on them (the world, the avatar, the lessons, the pop-ups, the screens).
LOWER_BASE = ("catalog/", "economy/", "task_catalog/", "board/")
ABOVE_LOWER_BASE = ("world/", "avatar/", "tutorials/", "popups/", "board_scene/", "world_view/")

# Two timed features meet through a seam that the roof wires, except these pairs, as (the including
# folder, the included one); docs/architecture.md gives each reason.
TIMED_PAIRS = {
    ("hero_decor/", "sales/"),  # a decor's sales are sales, on the sales' engine and pop-ups
    ("tournament/", "sales/"),  # so is the tournament's sale, with its route and pop-up
    ("weekend_sale/", "sales/"),  # it waits for the starter pack's sale, in the sales' history
}

# Feature folders that may include each other both ways, as (a feature's screens, its rules);
# docs/architecture.md gives each reason.
SCREENS_OF_RULES = {
    ("world_view/", "world/"): "the world's screens, and the world's routes that open them",
}

# Includes that cross a rank upward on purpose, as (the including folder, what it may include);
# docs/architecture.md gives each reason.
EXCEPTIONS = [
    # A stand-in plays the outside party's side of a wire format, as the server does.
    ("platform/stand_ins/", ("core/json/", "core/codec/", "core/util/process_wide.h")),
]

SERVER_SAFE = ("platform/base/", "core/json/", "core/codec/")
# Folders held to a narrower list than their rank. The first row that matches a file holds.
NARROWER = [
    ("platform/base/", ("platform/base/",)),
    # A stand-in plays an outside party, and speaks the same formats as the server.
    ("platform/stand_ins/", SERVER_SAFE + ("platform/", "core/util/process_wide.h")),
    ("platform/", ("platform/",)),
    ("core/json/", SERVER_SAFE),
    ("core/codec/", SERVER_SAFE),
    ("server/", SERVER_SAFE + ("server/",)),
]
NO_RENDERER = ("board/", "catalog/", "task_catalog/")
DRAWING = ("platform/ui/", "platform/render/", "platform/text/", "platform/skeleton/")
# A feature's screens: its ui/ folders, the two features that are screens through and through, and
# every scene and pop-up. Everything else in a feature (records, managers, routes) is a rule.
WHOLLY_SCREENS = ("board_scene/", "world_view/")
SCREEN_NAME = re.compile(r"(^|/)ui/|_scene[._]|_pop_up[._]|_popup[._]|pop_ups?/")
LIBRARIES = re.compile(
    r"SDL|GLES|ft2build|freetype/|hb[-.]|linebreak|pugixml|imgui|openssl/|zlib|curl/|httplib"
    r"|sqlite3|spdlog/|CLI/|fmt/(?!core\.h)|libpq"
)


def top_folder(file):
    return file.split("/")[0] + "/"


def rank(file):
    for prefix, number, name in RANKS:
        if file.startswith(prefix):
            return number, name
    if is_screen(file) and file.startswith(BASE_FEATURES + WHOLLY_SCREENS):
        return SCREEN_RANK
    if file.startswith(BASE_FEATURES):
        return BASE_RANK
    return TIMED_RANK


def is_feature(file):
    return rank(file)[0] in FEATURE_RANKS


def is_screen(file):
    return file.startswith(WHOLLY_SCREENS) or bool(SCREEN_NAME.search(file))


def stands_on(higher, lower):
    """Whether the feature folder `higher` stands on `lower`, one of the lower base features."""
    if lower not in LOWER_BASE or higher == lower:
        return False
    if higher in LOWER_BASE:
        return LOWER_BASE.index(higher) > LOWER_BASE.index(lower)
    return higher in ABOVE_LOWER_BASE


def objection(file, included):
    """Why `file` may not include that header of the project, if it may not."""
    for folder, allowed in EXCEPTIONS:
        if file.startswith(folder) and included.startswith(allowed):
            return None
    for folder, allowed in NARROWER:
        if file.startswith(folder):
            if not included.startswith(allowed):
                return f"{folder} does not depend on it"
            break
    if included.startswith("server/") and not file.startswith(("server/", "programs/")):
        return "only the programs may"
    (mine, _), (theirs, name) = rank(file), rank(included)
    if theirs > mine:
        return f"it belongs to {name}, above"
    if mine == theirs == TIMED_RANK[0] and top_folder(file) != top_folder(included):
        if (top_folder(file), top_folder(included)) not in TIMED_PAIRS:
            return "two timed features meet through a seam"
    if stands_on(top_folder(included), top_folder(file)):
        return f"{top_folder(included)[:-1]} stands on {top_folder(file)[:-1]}"
    if is_feature(file) and is_feature(included) and not is_screen(file) and is_screen(included):
        return "a rule never includes a screen"
    if file.startswith(NO_RENDERER) and "/ui/" not in file and included.startswith(DRAWING):
        return "rules run without a renderer"
    return None


def sources():
    for path in sorted([*SOURCE.rglob("*.h"), *SOURCE.rglob("*.cpp")]):
        yield path.relative_to(SOURCE).as_posix(), path.read_text()


def includes():
    """Each file with the includes that it makes, in the order that it makes them."""
    return {file: INCLUDE.findall(text) for file, text in sources()}


def awaiting_seams():
    """The upward includes that are still to move behind a seam, one a line as `file included`."""
    lines = AWAITING_SEAMS.read_text().splitlines()
    return {tuple(line.split()) for line in lines if line.strip() and not line.startswith("#")}


def faults(found):
    waiting, seen = awaiting_seams(), set()
    for file, lines in found.items():
        for quote, included in lines:
            if quote == '"':
                reason = objection(file, included)
            elif file.endswith(".h") and LIBRARIES.match(included):
                reason = "a library's header belongs in a .cpp"
            else:
                reason = None
            if reason and (f"src/{file}", included) in waiting:
                seen.add((f"src/{file}", included))
            elif reason:
                yield f"src/{file} includes {included}: {reason}"
    for file, included in sorted(waiting - seen):
        yield f"{AWAITING_SEAMS.name} still lists {file} {included}, which is gone: drop its line"


def unit(file):
    return file.rsplit(".", 1)[0]


def strongly_connected(graph):
    """Tarjan's components, without recursion."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    for start in graph:
        if start in index:
            continue
        work = [(start, iter(sorted(graph[start])))]
        index[start] = low[start] = len(index)
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            child = next(children, None)
            if child is None:
                work.pop()
                if work:
                    low[work[-1][0]] = min(low[work[-1][0]], low[node])
                if low[node] == index[node]:
                    component = []
                    while True:
                        member = stack.pop()
                        on_stack.discard(member)
                        component.append(member)
                        if member == node:
                            break
                    found.append(component)
            elif child not in index:
                index[child] = low[child] = len(index)
                stack.append(child)
                on_stack.add(child)
                work.append((child, iter(sorted(graph[child]))))
            elif child in on_stack:
                low[node] = min(low[node], index[child])
    return found


def closing_includes(component, graph, edges):
    """The includes that a walk through the component finds pointing back into its own path."""
    members, state, closing = set(component), {}, []
    for start in sorted(component):
        if start in state:
            continue
        work = [(start, iter(sorted(graph[start] & members)))]
        state[start] = "open"
        while work:
            node, children = work[-1]
            child = next(children, None)
            if child is None:
                state[node] = "done"
                work.pop()
            elif child not in state:
                state[child] = "open"
                work.append((child, iter(sorted(graph[child] & members))))
            elif state[child] == "open":
                closing.extend(edges[node, child])
    return closing


def cycles(found):
    known = {unit(file) for file in found}
    graph, edges = defaultdict(set), defaultdict(list)
    for file, lines in found.items():
        graph[unit(file)]
        for quote, included in lines:
            target = unit(included)
            if quote == '"' and target in known and target != unit(file):
                graph[unit(file)].add(target)
                edges[unit(file), target].append(f"src/{file} includes {included}")
    components = sorted(
        (c for c in strongly_connected(graph) if len(c) > 1), key=lambda c: (-len(c), min(c))
    )
    for component in components:
        folders = Counter(member.split("/")[0] for member in component)
        shares = ", ".join(f"{folder} {count}" for folder, count in folders.most_common())
        print(f"cycle of {len(component)} units ({shares})")
        for line in closing_includes(component, graph, edges):
            print(f"    {line}")
    if not components:
        print("no cycles")
    both_ways(found)


def both_ways(found):
    """The pairs of feature folders that include each other, with how often each way."""
    counts = Counter()
    for file, lines in found.items():
        for quote, included in lines:
            if quote == '"' and is_feature(file) and is_feature(included):
                if top_folder(file) != top_folder(included):
                    counts[top_folder(file), top_folder(included)] += 1
    for (one, other), count in sorted(counts.items()):
        if one < other and (other, one) in counts:
            reason = SCREENS_OF_RULES.get((one, other)) or SCREENS_OF_RULES.get((other, one))
            named = f": {reason}" if reason else ""
            print(f"{one[:-1]} and {other[:-1]} include each other, {count} and "
                  f"{counts[other, one]} times{named}")


def upward(found):
    counts = Counter()
    for file, lines in found.items():
        for quote, included in lines:
            if quote == '"' and rank(included)[0] > rank(file)[0]:
                counts[file.split("/")[0], included.split("/")[0]] += 1
    for (source, target), count in counts.most_common():
        print(f"{count:5} {source} -> {target}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cycles", action="store_true", help="print the cycles of units")
    parser.add_argument("--upward", action="store_true", help="count the upward includes")
    arguments = parser.parse_args()
    found = includes()
    if arguments.cycles:
        cycles(found)
    elif arguments.upward:
        upward(found)
    else:
        sys.exit("\n".join(faults(found)) or None)


if __name__ == "__main__":
    main()
