"""The design of the main board's tasks: the chains, the totals and what can be made when."""

from collections import Counter
from dataclasses import dataclass
from pathlib import Path

HERE = Path(__file__).resolve().parent
CATALOG_FILE = HERE.parent.parent / "content" / "board_tasks" / "main.json"


@dataclass
class Chain:
    id: int
    constant: str
    name: str
    requires: int | None
    level: int
    priority: int | None
    length: int
    lowest_pay: int
    highest_pay: int
    heroes: list[str]

    @property
    def theme(self):
        """The item groups that the chain is about; empty for a mixed chain."""
        return THEMES.get(self.constant.split("_")[0], [])


def read_chains():
    chains = {}
    for line in (HERE / "chains.txt").read_text().splitlines():
        if line.startswith("#"):
            continue
        id_, constant, name, *numbers, coins, heroes = line.split()
        requires, level, priority, length = (None if n == "-" else int(n) for n in numbers)
        low, high = map(int, coins.split("-"))
        chains[int(id_)] = Chain(int(id_), constant, name, requires, level or 0, priority, length,
                                 low, high, heroes.split(","))
    return chains


CHAINS = read_chains()


@dataclass
class Group:
    requirements: int  # how often the whole catalog asks for it
    lowest: int
    highest: int
    generator: str
    energy: float  # what one item of level 0 costs to make, roughly


GROUPS = {
    "makeup-item": Group(347, 0, 8, "makeupspa", 1.2),
    "clothes-item": Group(281, 1, 8, "clothes", 1.3),
    "furniture-item": Group(266, 0, 7, "furniture", 1.6),
    "spa-item": Group(262, 0, 5, "makeupspa", 3),
    "boutique-bag-item": Group(258, 1, 6, "clothes", 3),
    "decor-item": Group(228, 0, 5, "homedecor", 2),
    "shoes-item": Group(222, 0, 6, "shoes", 3),
    "lamps-item": Group(148, 0, 6, "furniture", 3.5),
    "hair-styling-equipment-item": Group(137, 1, 8, "hair-tools", 1.5),
    "hair-styling-tools-item": Group(108, 1, 6, "hair-tools", 3.5),
    "hats-item": Group(77, 2, 9, "hats", 1.5),
    "directors-gear-item": Group(72, 1, 4, "cameras", 6),
    "sunglasses-item": Group(70, 0, 4, "hats", 9),
    "video-item": Group(52, 1, 6, "cameras", 1.8),
    "tablesetting-item": Group(50, 1, 4, "kitchenware", 3),
    "houseplants-item": Group(48, 2, 9, "plants", 1.6),
    "carriers-item": Group(40, 1, 6, "cameras", 7),
    "jewelry-item": Group(37, 0, 4, "jewelry", 8),
    "soup-item": Group(33, 1, 4, "kitchenware", 7),
    "fruit-item": Group(26, 1, 5, "plants", 14),
    "trees-item": Group(24, 1, 4, "plants", 5),
    "butterflies-item": Group(17, 1, 5, "plants", 14),
}

# Groups that come out of the top item of another chain: a line asks for them only later on.
SECOND_HAND = ["carriers-item", "soup-item", "fruit-item", "butterflies-item"]


def made_by(*generators):
    return [name for name, group in GROUPS.items() if group.generator in generators]


THEMES = {
    "INITIAL": made_by("makeupspa"),
    "MAKEUPSPA": made_by("makeupspa"),
    "CLOTHES": made_by("clothes"),
    "FURNITURE": made_by("furniture"),
    "DECOR": made_by("homedecor"),
    "SHOES": made_by("shoes"),
    "HAIRTOOLS": made_by("hair-tools"),
    "HATSSUNGLASSES": made_by("hats"),
    "CAMERAS": made_by("cameras"),
    "PLANTS": made_by("plants"),
    "KITCHENWARE": made_by("kitchenware"),
}

TASKS_BY_SIZE = {1: 268, 2: 783, 3: 323}
TASKS_WITH_A_REPEAT = 22
PAY_QUARTILES = (90, 120, 190)
# The sum of a task's shown levels -> the bounds of the median pay of such tasks.
PAY_MEDIANS = {(3, 4): (50, 50), (6, 9): (100, 120), (10, 12): (170, 190), (13, 15): (240, 250),
               (16, 19): (290, 310)}
HERO_TASKS = {"Dirurada": 332, "Diri": 320, "Zidavi": 247, "Zoriv": 224, "Tilda": 60, "Lily": 50,
              "Kelly": 45, "Nancy": 44, "Julian": 25, "Hanako": 15, "George": 12}
# Chains with two heroes -> how many of their last tasks belong to the second.
SECOND_HERO_TASKS = {60: 6, 63: 7, 104: 1}

EXPERIENCE_PRIZES = {"xp-item:0": 633, "xp-item:1": 156, "xp-item:2": 3}
# Web chest -> how many tasks give it, and the generator whose items it holds.
WEB_CHESTS = {
    "chest-web-makeupspa:0": (35, "makeupspa"),
    "chest-web-clothes:0": (35, "clothes"),
    "chest-web-furniture:0": (27, "furniture"),
    "chest-web-hair-styling-equipment:0": (18, "hair-tools"),
    "chest-web-homedecor:0": (16, "homedecor"),
    "chest-web-shoes:0": (16, "shoes"),
    "chest-web-hats:0": (6, "hats"),
    "chest-web-jewelry:0": (2, "jewelry"),
}

# Generator -> the (chain, position) of each task that gives its gift chest. The two long lines
# that start at chains 0 and 7 have no further level gates, so they hand out the generators that
# their later chains need themselves: two chests merge into one that works.
GIFT_CHESTS = {
    "makeupspa": [(1, 6), (89, 14), (28, 14), (40, 14), (52, 14)],
    "clothes": [(7, 2), (22, 7), (3, 14), (25, 14), (32, 14), (41, 14), (45, 14), (60, 14),
                (83, 14), (116, 17)],
    "furniture": [(7, 1), (3, 7), (16, 6), (89, 8)],
    "homedecor": [(2, 6), (9, 8), (25, 7), (6, 14), (12, 7), (118, 17)],
    "shoes": [(28, 7), (42, 7), (18, 8), (48, 14)],
    "hair-tools": [(11, 8), (5, 5), (30, 14), (47, 14), (20, 7), (58, 6), (114, 17)],
    "hats": [(49, 5), (63, 14), (33, 5), (46, 14), (120, 17)],
    "jewelry": [(115, 17), (117, 16)],
    "cameras": [(42, 3), (80, 9), (75, 9), (83, 7), (87, 9)],
    "plants": [(97, 7)],
}


def gift_chest(generator):
    return "chest-gift-furniture:0" if generator == "furniture" else f"chest-gift-{generator}-creator:0"


# Tasks written by hand, among them those that the board tutorials teach with.
FIXED_TASKS = {
    (0, 0): (20, ["makeup-item:2"], None),
    (0, 1): (70, ["spa-item:2"], None),
    (0, 2): (50, ["makeup-item:3"], None),
    (0, 3): (80, ["makeup-item:4", "spa-item:0"], None),
    (7, 0): (20, ["clothes-item:2"], None),
    (7, 1): (50, ["clothes-item:3"], "chest-gift-furniture:0"),
    (7, 2): (30, ["boutique-bag-item:1"], "chest-gift-clothes-creator:0"),
    (7, 3): (70, ["boutique-bag-item:2"], None),
    (7, 4): (80, ["clothes-item:3", "boutique-bag-item:1"], None),
    (7, 5): (50, ["boutique-bag-item:1", "clothes-item:2"], "xp-item:1"),
    (7, 6): (120, ["boutique-bag-item:2", "clothes-item:3"], None),
    (7, 7): (30, ["boutique-bag-item:1"], None),
    (1, 6): (70, ["spa-item:3"], "chest-gift-makeupspa-creator:0"),
    (4, 6): (100, ["furniture-item:3", "furniture-item:3"], "xp-item:0"),
    (89, 4): (220, ["spa-item:5", "spa-item:2"], "xp-item:2"),
    (61, 12): (740, ["sunglasses-item:4", "sunglasses-item:2", "hats-item:8"], "xp-item:0"),
    (34, 0): (45, ["makeup-item:4", "spa-item:1"], "xp-item:0"),
    (110, 0): (20, ["tablesetting-item:1"], None),
}

# Generator -> the player level at which the clouds and the level rewards have given a working
# one, and how many small gift chests make one without them. The game's own tests prove the
# finished catalog against the real board, level table and chests.
GENERATORS = {
    "makeupspa": (0, 0), "clothes": (2, 1), "furniture": (4, 2), "homedecor": (6, 2),
    "shoes": (9, 2), "hair-tools": (13, 2), "jewelry": (17, 2), "hats": (21, 2),
    "cameras": (25, 2), "plants": (31, 2), "kitchenware": (37, 2),
}


def line_of(chain):
    """The chain's predecessors, first one first, and then the chain itself."""
    line = [chain]
    while line[0].requires is not None:
        line.insert(0, CHAINS[line[0].requires])
        if len(line) > len(CHAINS):
            raise ValueError(f"chain {chain.id} can never open")
    return line


def working_generators(chain, position, prizes):
    """The generators that every player has at a task; `prizes` maps (chain, position) to an item."""
    line = line_of(chain)
    level = max(link.level for link in line)
    won = Counter(prizes.get((link.id, index)) for link in line
                  for index in range(position if link is chain else link.length))
    return {generator for generator, (from_level, chests) in GENERATORS.items()
            if level >= from_level or won[gift_chest(generator)] >= chests}
