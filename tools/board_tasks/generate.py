#!/usr/bin/env python3
"""Writes content/board_tasks/main.json from the plan. The same seed gives the same file.

The steps go from what the plan fixes most to what it fixes least: each task's pay, how many items
it asks for, of which groups, at which levels, and last its prize.
"""

import itertools
import json
import math
import random
from collections import Counter
from dataclasses import dataclass, field

import check
import plan

SEED = 7
GROUP_SWAPS = 3_000_000
COINS_PER_ENERGY = 3.6
# Pay -> the sum of shown levels that it should buy; in between, the line through the neighbours.
LEVELS_FOR_PAY = [(20, 2.4), (50, 3.6), (70, 5), (90, 6.3), (120, 8), (145, 9.5), (180, 11),
                  (215, 12.5), (245, 14), (272, 15.5), (310, 17), (370, 19.5), (740, 23)]

rng = random.Random(SEED)


@dataclass(eq=False)
class Task:
    chain: plan.Chain
    position: int
    is_fixed: bool = False
    coins: int = 0
    groups: list = field(default_factory=list)
    levels: list = field(default_factory=list)
    prize: str | None = None
    generators: set = field(default_factory=set)
    is_repeat: bool = False


def make_tasks():
    prizes = {place: plan.gift_chest(generator)
              for generator, places in plan.GIFT_CHESTS.items() for place in places}
    tasks = []
    for chain in plan.CHAINS.values():
        for position in range(chain.length):
            task = Task(chain, position, prize=prizes.get((chain.id, position)))
            task.generators = plan.working_generators(chain, position, prizes)
            if fixed := plan.FIXED_TASKS.get((chain.id, position)):
                task.is_fixed = True
                task.coins, items, task.prize = fixed
                task.groups = [item.split(":")[0] for item in items]
                task.levels = [int(item.split(":")[1]) for item in items]
            tasks.append(task)
    return tasks


def set_pay(tasks):
    """Pay climbs through a chain from its lowest to its highest, with a breather now and then."""
    movable = []
    for chain, members in itertools.groupby(tasks, lambda task: task.chain):
        members = list(members)
        free = [task for task in members if not task.is_fixed]
        for task in free:
            progress = task.position / (chain.length - 1) + rng.uniform(-0.12, 0.12)
            if task.position % 4 == 3:
                progress *= 0.6
            share = min(max(progress, 0), 1) ** 1.55
            pay = chain.lowest_pay + (chain.highest_pay - chain.lowest_pay) * share
            task.coins = min(max(10 * round(pay / 10), chain.lowest_pay), chain.highest_pay)
        fixed_pay = {task.coins for task in members if task.is_fixed}
        if chain.lowest_pay not in fixed_pay:
            free.pop(0).coins = chain.lowest_pay
        if chain.highest_pay not in fixed_pay:
            free.pop().coins = chain.highest_pay
        movable += free
    for quarter, target in enumerate(plan.PAY_QUARTILES, 1):
        pull_quartile(tasks, movable, len(tasks) * quarter // 4, target)


def pull_quartile(tasks, movable, rank, target):
    """Moves the nearest prizes onto `target` until it stands well across `rank`."""
    margin = 8
    can_move = [t for t in movable if t.chain.lowest_pay <= target <= t.chain.highest_pay]
    can_move.sort(key=lambda task: (abs(task.coins - target), rng.random()))
    too_low = sum(task.coins < target for task in tasks) - (rank - margin)
    too_high = sum(task.coins > target for task in tasks) - (len(tasks) - rank - margin)
    for task in ([t for t in can_move if t.coins < target][:max(too_low, 0)] +
                 [t for t in can_move if t.coins > target][:max(too_high, 0)]):
        task.coins = target


def set_sizes(tasks):
    """Better paid tasks ask for more items; so do the late lines, which have many groups to show."""
    left = Counter(plan.TASKS_BY_SIZE) - Counter(len(t.groups) for t in tasks if t.is_fixed)

    def appetite(task):
        return task.coins * rng.uniform(0.8, 1.25) * (1.35 if "plants" in task.generators else 1)

    ranked = sorted((task for task in tasks if not task.is_fixed), key=appetite)
    for task, size in zip(ranked, sorted(left.elements())):
        task.groups = [None] * size


def group_costs(task):
    """How badly each group suits the task, for its first item and for its other items."""
    theme = task.chain.theme
    tasks_before = sum(link.length for link in plan.line_of(task.chain)[:-1]) + task.position
    first, other = {}, {}
    for name, group in plan.GROUPS.items():
        cost = 0
        if group.generator not in task.generators:
            cost += 1000
        if name in plan.SECOND_HAND and tasks_before < 8:
            cost += 40
        cost += 6 * max(0, math.log(group.energy * 2**group.lowest * COINS_PER_ENERGY *
                                    len(task.groups) / task.coins))
        is_off_theme = bool(theme) and name not in theme
        first[name] = cost + 300 * is_off_theme
        other[name] = cost + (0.5 if len(theme) == 1 else 2.5) * is_off_theme
    return [first] + [other] * (len(task.groups) - 1)


def set_groups(tasks):
    """Deals the planned requirements out, then swaps them until all are possible and varied."""
    stock = Counter({name: group.requirements for name, group in plan.GROUPS.items()})
    stock -= Counter(name for task in tasks if task.is_fixed for name in task.groups)
    deck = list(stock.elements())
    rng.shuffle(deck)
    slots = []
    for index, task in enumerate(tasks):
        if task.is_fixed:
            continue
        neighbours = [t for t in tasks[max(index - 1, 0):index + 2]
                      if t is not task and t.chain is task.chain]
        for place, costs in enumerate(group_costs(task)):
            task.groups[place] = deck.pop()
            slots.append((task, place, costs, neighbours))

    def cost(slot, name):
        task, place, costs, neighbours = slot
        twins = task.groups.count(name) - (task.groups[place] == name)
        return costs[name] + 1.0 * twins**3 + 0.5 * sum(name in t.groups for t in neighbours)

    for step in range(GROUP_SWAPS):
        a, b = rng.choice(slots), rng.choice(slots)
        name_a, name_b = a[0].groups[a[1]], b[0].groups[b[1]]
        change = cost(a, name_b) + cost(b, name_a) - cost(a, name_a) - cost(b, name_b)
        temperature = 0.2 + 6 * (1 - step / GROUP_SWAPS) ** 3
        if change <= 0 or rng.random() < math.exp(-change / temperature):
            a[0].groups[a[1]], b[0].groups[b[1]] = name_b, name_a


def wanted_levels(coins):
    for (low_pay, low), (high_pay, high) in itertools.pairwise(LEVELS_FOR_PAY):
        if coins <= high_pay:
            return low + (high - low) * (coins - low_pay) / (high_pay - low_pay)
    return LEVELS_FOR_PAY[-1][1]


def choose_levels(task, previous, pinned=None):
    """The levels whose sum and effort best match the pay; `pinned` is a required (group, level)."""
    wanted = wanted_levels(task.coins) + rng.uniform(-0.3, 0.3)
    asked_before = set(zip(previous.groups, previous.levels)) if previous else set()

    def badness(levels):
        items = list(zip(task.groups, levels))
        if len(set(items)) != len(items) - task.is_repeat or (pinned and pinned not in items):
            return math.inf
        efforts = [plan.GROUPS[name].energy * 2**level for name, level in items]
        return (0.6 * abs(sum(levels) + len(levels) - wanted) +
                abs(math.log(sum(efforts) * COINS_PER_ENERGY / task.coins)) +
                0.15 * math.log(max(efforts) / min(efforts)) +
                0.5 * len(asked_before.intersection(items)) + 0.3 * rng.random())

    ranges = [range(plan.GROUPS[n].lowest, plan.GROUPS[n].highest + 1) for n in task.groups]
    task.levels = list(min(itertools.product(*ranges), key=badness))


def set_levels(tasks):
    free = [task for task in tasks if not task.is_fixed]
    with_twins = [task for task in free if len(set(task.groups)) < len(task.groups) and
                  not set(task.groups) & set(plan.SECOND_HAND)]
    fixed_repeats = sum(len(set(items)) < len(items) for _, items, _ in plan.FIXED_TASKS.values())
    for task in rng.sample(with_twins, plan.TASKS_WITH_A_REPEAT - fixed_repeats):
        task.is_repeat = True
    for previous, task in zip([None] + tasks, tasks):
        if not task.is_fixed:
            choose_levels(task, previous)

    # Each group's top level goes to the task that pays best for it, its lowest to the cheapest.
    for name, group in plan.GROUPS.items():
        for level, pick in ((group.highest, max), (group.lowest, min)):
            askers = [t for t in tasks if (name, level) in zip(t.groups, t.levels)]
            if not askers:
                askers = [pick((t for t in free if name in t.groups and not t.is_repeat),
                               key=lambda task: task.coins)]
                choose_levels(askers[0], None, (name, level))
            if askers[0] in free:
                free.remove(askers[0])


def set_prizes(tasks):
    """Web chests hold what their task asked for; the larger experience prizes follow the pay."""
    given = Counter(task.prize for task in tasks)

    def give(prize, total, merit):
        open_tasks = [task for task in tasks if not task.is_fixed and task.prize is None]
        for task in sorted(open_tasks, key=merit, reverse=True)[:total - given[prize]]:
            task.prize = prize

    for prize, (total, generator) in plan.WEB_CHESTS.items():
        give(prize, total, lambda task: rng.random() + (task.chain.priority is None) +
             2 * any(plan.GROUPS[name].generator == generator for name in task.groups))
    for prize, spread in (("xp-item:2", 0.1), ("xp-item:1", 0.7), ("xp-item:0", 0.95)):
        give(prize, plan.EXPERIENCE_PRIZES[prize], lambda task: task.coins *
             rng.uniform(1 - spread, 1) * (3 if task.chain.id in (1, 8, 22) and spread > 0.5 else 1))


def task_line(task):
    chain = task.chain
    is_second_hero = chain.length - task.position <= plan.SECOND_HERO_TASKS.get(chain.id, 0)
    record = {"hero": chain.heroes[is_second_hero], "coins": task.coins,
              "requires": [f"{name}:{level}" for name, level in zip(task.groups, task.levels)]}
    if task.prize:
        record["prize"] = task.prize
    return "    " + json.dumps(record)


def chain_text(chain, tasks):
    header = {"id": chain.id, "constant": chain.constant, "name": chain.name}
    if chain.requires is not None:
        header["requiresChains"] = [chain.requires]
    if chain.level:
        header["level"] = chain.level
    if chain.priority is not None:
        header.update(unlimited=True, priority=chain.priority)
    lines = ",\n".join(task_line(task) for task in tasks if task.chain is chain)
    return f'  {json.dumps(header)[:-1]}, "tasks": [\n{lines}\n  ]}}'


def main():
    tasks = make_tasks()
    for step in (set_pay, set_sizes, set_groups, set_levels, set_prizes):
        step(tasks)
    chains = ",\n".join(chain_text(chain, tasks) for chain in plan.CHAINS.values())
    plan.CATALOG_FILE.write_text(f'{{"chains": [\n{chains}\n]}}\n')
    check.main()


if __name__ == "__main__":
    main()
