#!/usr/bin/env python3
"""Cuts map tasks short, by a crash or by six minutes away, at every moment of their scripts.

Each cut must leave the task either undone and unpaid, or done and paid once:
- a run that is never cut pays the task's price and grants its prizes as the story says,
- right after a cut the balance is the one from before the task or the one after it (a look bought
  with crystals stays bought, so before it less the price is right too), and
- once the task is finished and the game has been launched anew, the balance is that of the run
  which was never cut.

The balance is every counter, the board with its pending items and inventory, the map tasks done
with their chosen looks, and the purchases. A fresh launch of the map may give the player what
he lacks for his board tasks (the missing-item gift, once for as long as the board lacks it), so
every run, cut or not, ends with a launch of its own.
"""

import argparse
import copy
import itertools
import json
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from datetime import datetime, timedelta
from pathlib import Path

STORY = Path(__file__).resolve().parent.parent / "content/story"
COINS = 0
# The step of a script that finishes the task and grants the episode's reveal bonus.
REVEAL_BONUS_STEP = 22
START_TIME = datetime(2026, 3, 2, 10, 0, 0)
SEED = 1
CUTS = {"crash": ["crash", "start"], "away": ["away 6m", "until scene map"]}
SETTLE = ["play here until at rest", "restart", "start", "play here until at rest", "sync",
          "print state"]


def robot(task):
    """The driver's player does the task; a cut comes after so much of its play."""
    lines = [f"play here until state mapTasksDone contains {task}", "play here until at rest"]
    return {"lines": lines,
            "everywhere": lambda seconds, step: range(0, int(seconds * 1000), step),
            "cut": lambda ms: [f"play here for {ms}ms"],
            "finish": lambda done: ["start"] + lines}


def by_hand(lines):
    """The task is done by these lines, and cut after each; all again if the cut left it undone.
    The driver's player would choose another look, so it only settles what follows."""
    return {"lines": lines,
            "everywhere": lambda seconds, step: range(len(lines)),
            "cut": lambda at: lines[:at],
            "finish": lambda done: ["start", "until at rest"] + ([] if done else lines),
            # Nothing that the board tasks lack, so that no gift holds up the hand.
            "board": ["given item makeupspa-creator:3 at 2 3"]}


def tap_through(task, choice, seconds=2):
    """Approves a look in the chooser, and waits for the rest of the script a second at a time."""
    return ["tap taskButton", "until popup TaskPopUp", f"tap {task}/doIt", "until typing",
            "tap skipButton", "until popup ChooseDecorPopUp", "wait 1s", f"tap {choice}",
            "wait 300ms", "tap yesButton", "wait 100ms", "wait 200ms", "wait 300ms", "wait 500ms",
            "wait 500ms", *["wait 1s"] * seconds, "play here until at rest"]


# name: the task, what the player has, how it is done. Each kind of script is here: a room's decor,
# one for a video, a hero's look, one bought with crystals, a milestone reward with a gift chest,
# and the episode's reveal with its bonus.
CASES = {
    "decor": dict(task="episode-1.t4", coins=70, **robot("episode-1.t4")),
    "hero": dict(task="episode-1.t2", coins=50, **robot("episode-1.t2")),
    "hero-bought": dict(task="episode-1.t3", coins=80, crystals=40, bought=15,
                        **by_hand(tap_through("episode-1.t3", "decor4"))),
    "decor-video": dict(task="episode-1.t14", coins=130,
                        **by_hand(tap_through("episode-1.t14", "decor4", seconds=12))),
    "milestone": dict(task="episode-1.t12", coins=110, **robot("episode-1.t12")),
    # The next episode's map opens as soon as the reveal ends, and would give the gift of what its
    # board tasks lack: the board lacks nothing, so that only the task pays.
    "reveal": dict(task="episode-1.t20", coins=0, **robot("episode-1.t20"),
                   board=["given item makeupspa-creator:3 at 2 3"]),
}
# The compact run of the test suite: the milliseconds of play, or the lines, after which a cut
# comes; by crash and by absence in turn. Around the purchase, the saving and the rewards.
QUICK = {"hero-bought": [3, 8, 10, 12, 14, 16], "decor-video": [12, 19],
         "milestone": [3000, 6000, 9000], "reveal": [6000, 16000, 24000]}


class Failure(Exception):
    pass


def balance(state):
    board = state["board"]
    return {
        "coins": state["coins"], "crystals": state["crystals"], "energy": state["energy"],
        "experience": state["experience"], "level": state["level"],
        "unlimitedEnergy": state["unlimitedEnergy"], "payments": state["payments"]["made"],
        "mapTasksDone": sorted(state["mapTasksDone"]), "decors": state["decors"],
        # The missing-item gift goes to the front of the pending items, whenever it comes.
        "pending": sorted(board["pending"]), "inventory": board["inventory"],
        "cells": sorted((cell["floor"], cell["x"], cell["y"], cell["item"])
                        for cell in board["cells"]),
    }


def paid_once(case, before):
    """The balance after the task, by the story: its price, its prizes, its milestone reward and,
    where its script grants it, the episode's reveal bonus; and a look bought for crystals."""
    episode, number = case["task"].split(".t")
    tasks = json.loads((STORY / episode / "tasks.json").read_text())["tasks"]
    task = next(task for task in tasks["t"] if task["ti"] == int(number))
    after = copy.deepcopy(before)
    price = task.get("rc", {"type": COINS, "amount": 0})
    if price["type"] != COINS:
        raise Failure(f"{case['task']} is not paid in coins")
    after["coins"] -= price["amount"]
    after["crystals"] -= case.get("bought", 0)
    benefits = [task.get("mb", {})]
    if any(action["t"] == REVEAL_BONUS_STEP for action in task["a"]):
        benefits.append(tasks.get("erb", {}))
    items = list(task.get("pi", []))
    for benefit in benefits:
        after["crystals"] += benefit.get("crystals", 0)
        after["energy"] += benefit.get("energy", 0)
        items += benefit.get("mergeItems", [])
    after["pending"] = sorted(after["pending"] + [item["m"] for item in items for _ in
                                                  range(item["a"])])
    after["mapTasksDone"] = sorted(after["mapTasksDone"] + [case["task"]])
    return after


def differences(one, other):
    """Each key that differs, with its two values; for the board only the cells that differ."""
    found = {}
    for key in one:
        if one[key] == other[key]:
            continue
        if key == "cells":
            found[key] = (sorted(set(one[key]) - set(other[key])),
                          sorted(set(other[key]) - set(one[key])))
        else:
            found[key] = (one[key], other[key])
    return found


class Runner:
    def __init__(self, driver):
        self.driver = driver

    def run(self, folder, script, now):
        """Plays a script and returns the states that it printed, and the clock at its end."""
        result = subprocess.run(
            [self.driver, "--quiet", "--data", str(folder), "--seed", str(SEED),
             "--now", now.strftime("%Y-%m-%dT%H:%M:%S")],
            input="\n".join(script + ["print state", ""]), capture_output=True, text=True,
            errors="replace", timeout=600)
        states = [json.loads(line) for line in result.stdout.splitlines() if line.startswith("{")]
        if result.returncode != 0 or not states:
            log = "\n".join(result.stderr.splitlines()[-30:])
            raise Failure(f"the driver failed ({result.returncode}):\n"
                          f"{result.stdout[-3000:]}\n{log}")
        end = datetime.strptime(states[-1]["now"], "%Y-%m-%dT%H:%M:%S")
        return states[:-1], end + timedelta(minutes=1)

    def setup(self, case):
        return ["start", "given tutorials done", "open map", f"given done before {case['task']}",
                f"given coins {case['coins']}", f"given crystals {case.get('crystals', 0)}",
                "given energy 5000", *case.get("board", []), "sync", "until at rest",
                "print state"]

    def reference(self, case):
        """The balance before the task, right after it and after a launch of its own, and how
        many seconds the task took."""
        with tempfile.TemporaryDirectory(prefix="glamfold-cut-") as folder:
            states, _ = self.run(folder, self.setup(case) + case["lines"] + ["print state"] +
                                 SETTLE, START_TIME)
        before, after, settled = (balance(state) for state in states)
        # Which look the player chose is his own affair; that it was saved is not.
        expected = dict(paid_once(case, before), decors=after["decors"])
        episode, number = case["task"].split(".t")
        if after != expected or f"t{number}" not in after["decors"].get(episode, {}):
            raise Failure(f"the uncut run did not pay {case['task']} once: its balance differs "
                          f"from that by the story by {differences(after, expected)}")
        seconds = (clock(states[1]) - clock(states[0])).total_seconds()
        return (before, after, settled), seconds

    def cut(self, case, expected, prefix, how):
        (before, after, settled), _ = expected
        where = f"cut by {how} after {prefix[-1] if prefix else 'the start'}"
        with tempfile.TemporaryDirectory(prefix="glamfold-cut-") as folder:
            script = self.setup(case) + prefix + CUTS[how] + ["print state"]
            states, now = self.run(folder, script, START_TIME)
            right_after = balance(states[-1])
            done = case["task"] in right_after["mapTasksDone"]
            task = "done" if done else "undone"
            # A look bought with crystals is the player's from then on, done or not.
            bought = dict(before, crystals=before["crystals"] - case.get("bought", 0))
            if right_after not in (before, bought, after):
                raise Failure(f"{where}: the task is {task}, and the balance differs from before "
                              f"it by {differences(right_after, before)} and from after it by "
                              f"{differences(right_after, after)}")
            states, _ = self.run(folder, case["finish"](done) + SETTLE, now)
            at_last = balance(states[-1])
            if at_last != settled:
                raise Failure(f"{where}, when the task was {task}: the balance at last differs "
                              f"from the uncut run's by {differences(at_last, settled)}")
            return done


def clock(state):
    return datetime.strptime(state["now"], "%Y-%m-%dT%H:%M:%S")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("driver", help="the path of glamfold-drive")
    parser.add_argument("--quick", action="store_true", help="a few cuts of a few scripts")
    parser.add_argument("--case", action="append", choices=sorted(CASES))
    parser.add_argument("--step", type=int, default=1000, help="milliseconds between cuts")
    parser.add_argument("--jobs", type=int, default=3)
    options = parser.parse_args()

    runner = Runner(options.driver)
    names = options.case or list(QUICK if options.quick else CASES)
    with ThreadPoolExecutor(options.jobs) as pool:
        references = {name: pool.submit(runner.reference, CASES[name]) for name in names}
        cuts = []
        for name in names:
            case = CASES[name]
            try:
                expected = references[name].result()
            except Failure as failure:
                print(f"{name}: {failure}", file=sys.stderr)
                pool.shutdown(cancel_futures=True)
                return 1
            if options.quick:
                where = zip(QUICK[name], itertools.cycle([[kind] for kind in CUTS]))
            else:
                where = ((at, list(CUTS)) for at in case["everywhere"](expected[1], options.step))
            for at, kinds in where:
                for how in kinds:
                    cuts.append((name, pool.submit(runner.cut, case, expected, case["cut"](at),
                                                   how)))
        tally = {name: [0, 0] for name in names}
        failures = 0
        for name, cut in cuts:
            try:
                tally[name][cut.result()] += 1
            except Failure as failure:
                failures += 1
                print(f"{name}: {failure}", file=sys.stderr)
    for name, (undone, done) in tally.items():
        print(f"{name}: {undone + done} cuts, {undone} left it undone and {done} done")
    if failures:
        print(f"{failures} cuts failed", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
