#!/usr/bin/env python3
"""Checks content/board_tasks/main.json against the plan, also after it was edited by hand."""

import json
import statistics
import sys
from collections import Counter

import plan


def items_of(task):
    return [(item.split(":")[0], int(item.split(":")[1])) for item in task["requires"]]


def shown_levels(task):
    return sum(level + 1 for _, level in items_of(task))


def chain_facts(chains):
    """Yields (what, found, planned) for every chain."""
    yield "the chains", [chain["id"] for chain in chains], list(plan.CHAINS)
    prizes = {(chain["id"], position): task.get("prize")
              for chain in chains for position, task in enumerate(chain["tasks"])}
    for chain in chains:
        planned, tasks, where = plan.CHAINS[chain["id"]], chain["tasks"], f"chain {chain['id']}"
        pay = [task["coins"] for task in tasks]
        yield f"{where}: constant", (chain["constant"], chain["name"]), (planned.constant, planned.name)
        yield (f"{where}: gates",
               (chain.get("requiresChains", [None]), chain.get("level", 0), chain.get("priority")),
               ([planned.requires], planned.level, planned.priority))
        yield f"{where}: tasks", len(tasks), planned.length
        yield f"{where}: pay", (min(pay), max(pay)), (planned.lowest_pay, planned.highest_pay)
        yield f"{where}: heroes", list(dict.fromkeys(t["hero"] for t in tasks)), planned.heroes
        effort = [shown_levels(task) for task in tasks]
        half = len(tasks) // 2
        yield f"{where}: grows harder", sum(effort[-half:]) > sum(effort[:half]), True
        for position, task in enumerate(tasks):
            at = f"{where}, task {position}"
            groups = {name for name, _ in items_of(task)}
            generators = plan.working_generators(planned, position, prizes)
            yield f"{at}: too early", groups - set(plan.made_by(*generators)), set()
            yield f"{at}: in theme", not planned.theme or bool(groups & set(planned.theme)), True
            yield f"{at}: pay in fives", task["coins"] % 5, 0
            if fixed := plan.FIXED_TASKS.get((planned.id, position)):
                yield at, (task["coins"], task["requires"], task.get("prize")), fixed


def total_facts(tasks):
    """Yields (what, found, planned) for the catalog as a whole."""
    yield "tasks by size", Counter(len(task["requires"]) for task in tasks), plan.TASKS_BY_SIZE
    yield "tasks by hero", Counter(task["hero"] for task in tasks), plan.HERO_TASKS
    yield ("tasks with a repeat", sum(len(set(t["requires"])) < len(t["requires"]) for t in tasks),
           plan.TASKS_WITH_A_REPEAT)
    yield "pay quartiles", tuple(statistics.quantiles(t["coins"] for t in tasks)), plan.PAY_QUARTILES
    for (first, last), (low, high) in plan.PAY_MEDIANS.items():
        median = statistics.median(t["coins"] for t in tasks if first <= shown_levels(t) <= last)
        yield f"median pay for {first} to {last} levels", median, min(max(median, low), high)
    for name, group in plan.GROUPS.items():
        levels = [level for task in tasks for asked, level in items_of(task) if asked == name]
        yield (name, (len(levels), min(levels), max(levels)),
               (group.requirements, group.lowest, group.highest))
    prizes = dict(plan.EXPERIENCE_PRIZES)
    prizes.update({chest: total for chest, (total, _) in plan.WEB_CHESTS.items()})
    prizes.update({plan.gift_chest(g): len(places) for g, places in plan.GIFT_CHESTS.items()})
    yield "prizes", Counter(task["prize"] for task in tasks if "prize" in task), prizes


def main():
    chains = json.loads(plan.CATALOG_FILE.read_text())["chains"]
    tasks = [task for chain in chains for task in chain["tasks"]]
    faults = [f"{plan.CATALOG_FILE.name}: {what}: found {found}, planned {planned}"
              for what, found, planned in [*chain_facts(chains), *total_facts(tasks)]
              if found != planned]
    if faults:
        sys.exit("\n".join(faults))
    print(f"{len(chains)} chains and {len(tasks)} tasks follow the plan")


if __name__ == "__main__":
    main()
