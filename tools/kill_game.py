#!/usr/bin/env python3
"""Kills the game from outside, at random moments of starting, playing and buying.

After each SIGKILL the game must start again, in a state that it really was in during its last
second, and must have handed over every order that the store charged exactly once: each payment with
its crystals, and no more orders than the script bought.
"""

import argparse
import hashlib
import json
import os
import random
import signal
import subprocess
import sys
import tempfile
import threading
import time
from collections import Counter, deque
from concurrent.futures import ThreadPoolExecutor
from contextlib import contextmanager
from pathlib import Path

from server_processes import Servers, fresh_postgres_database

FRAME_RATE = 60
MOST_FRAMES_LOST = FRAME_RATE
LONGEST_LIFE_SECONDS = 300
# Longer than the player ever stays away, so that the clock never runs backwards.
SECONDS_BETWEEN_LIVES = 2 * 3600
CHARGED = "[Test store] Charged order "


def masked(order):
    """The tag by which the log names an order: a short digest, never the order's id itself."""
    return "#" + hashlib.sha256(order.encode()).hexdigest()[:10]

PACK_CRYSTALS = 100

TRACE = 'trace "board coins crystals energy level experience mapTasksDone payments.made"'
BUY_TAP = "tap pack1/buyButton"
BUY = ["play until at rest", "tap topPanel/crystals", "until popup GameStorePopUp",
       "scroll shelves to pack1/buyButton", BUY_TAP, "until popup PurchasePopUp"]
PLAY = ["play until state level > 999"]
# The first purchase brings a gift besides, and energy above the limit does not grow with time.
PREPARE = ["start", "given tutorials done", "given level 6", "given energy 5000",
           "given item makeupspa-creator:5 at 3 4", *BUY, "play until at rest"]
SETTLE = ["start", "until state services.pendingPurchases.count == 0",
          "until state payments.unconfirmed == 0", "sync", "print state payments"]


class Failure(Exception):
    pass


def without_purchases(state):
    """What must stay the same when a pack that was paid for arrives after the restart."""
    rest = dict(state)
    rest["crystals"] -= PACK_CRYSTALS * rest.pop("payments.made")
    return rest


class Player:
    """One data folder, and what is known of it from outside."""

    def __init__(self, driver, folder, seed, backend=None):
        self.driver = driver
        self.backend = ["--backend", backend] if backend else []
        self.folder = Path(folder)
        self.random = random.Random(seed)
        self.clock = 1772445600
        self.orders = set()
        self.allowed_states = []
        self.tally = Counter()
        self.log = deque(maxlen=60)

    def run(self, kills):
        self.live(PREPARE + [TRACE, "wait 2s"])
        for _ in range(kills):
            roll = self.random.random()
            frames = self.random.randrange(1, 5 * FRAME_RATE)
            if roll < 0.1:
                self.live([TRACE] + SETTLE + PLAY, kill_at_seconds=self.random.uniform(0, 2))
            elif roll < 0.6:
                self.live([TRACE] + SETTLE + PLAY, kill_at_frame=frames)
            elif roll < 0.75:
                self.live([TRACE] + SETTLE + BUY + PLAY, kill_at_frame=frames)
            else:
                self.live([TRACE] + SETTLE + BUY + PLAY,
                          kill_after_charge=self.random.expovariate(1 / 0.15))
            self.tally["kills"] += 1
        self.live([TRACE] + SETTLE)
        self.tally["orders"] = len(self.orders)
        return self.tally

    def launch(self, script):
        self.clock += SECONDS_BETWEEN_LIVES
        now = time.strftime("%Y-%m-%dT%H:%M:%S", time.gmtime(self.clock))
        game = subprocess.Popen(
            [self.driver, "--data", self.folder, "--now", now, *self.backend,
             "--seed", str(self.random.randrange(1 << 30))],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
            text=True, errors="replace", start_new_session=True)
        game.stdin.write("\n".join(["service store ok", *script, ""]))
        game.stdin.close()
        return game

    def live(self, script, kill_at_seconds=None, kill_at_frame=None, kill_after_charge=None):
        """Runs the game once. Frames count from when it has settled what it owed."""
        game = self.launch(script)
        orders_before = len(self.orders)
        timers = []

        def kill_in(seconds):
            timers.append(threading.Timer(seconds, os.killpg, [game.pid, signal.SIGKILL]))
            timers[-1].start()

        kill_in(LONGEST_LIFE_SECONDS if kill_at_seconds is None else kill_at_seconds)
        started = time.monotonic()
        frame, settled_frame, states = 0, None, []
        try:
            for line in game.stdout:
                if CHARGED in line:
                    self.orders.add(line.split(CHARGED)[1].strip())
                    if kill_after_charge is not None:
                        kill_in(kill_after_charge)
                record = self.parse(line)
                if "made" in record:
                    self.check_purchases(record["made"])
                    settled_frame = frame
                if "state" in record:
                    if not states:
                        self.check_recovery(without_purchases(record["state"]))
                    else:
                        self.check_handing_over(last_state, record["state"])
                    last_state = record["state"]
                    states.append((frame, without_purchases(record["state"])))
                if "now" in record:
                    self.clock = record["now"] // 1000
                    frame += 1
                    if settled_frame is not None and frame - settled_frame == kill_at_frame:
                        kill_in(self.random.uniform(0, 1 / FRAME_RATE))
        except Failure:
            os.killpg(game.pid, signal.SIGKILL)
            raise
        finally:
            for timer in timers:
                timer.cancel()
                timer.join()
            status = game.wait()

        if status not in (0, -signal.SIGKILL):
            raise Failure(f"the game failed with status {status}")
        if time.monotonic() - started >= LONGEST_LIFE_SECONDS:
            raise Failure("the game hung")
        self.note_unconfirmed_orders()
        self.check_charges(len(self.orders) - orders_before, script.count(BUY_TAP))
        self.note_last_second(states, frame)

    def parse(self, line):
        if line.startswith("{") and line.endswith("}\n"):
            return json.loads(line)
        self.log.append(line[:300].rstrip())
        return {}

    def note_unconfirmed_orders(self):
        """The kill may have come between the store's books and its line in the log."""
        books = json.loads((self.folder / "stand_ins/store.json").read_text())
        self.orders.update(masked(order["orderId"]) for order in books["orders"])
        self.tally["kills with an order open"] += bool(books["orders"])

    def note_last_second(self, states, last_frame):
        """Keeps each state of the last second with the number of frames lost by going back to it."""
        ends = [frame for frame, _ in states[1:]] + [last_frame]
        if states:
            self.allowed_states = [(last_frame - end, state) for (_, state), end in zip(states, ends)
                                   if last_frame - end <= MOST_FRAMES_LOST]

    def check_recovery(self, recovered):
        if not self.allowed_states:
            return
        losses = [lost for lost, state in self.allowed_states if state == recovered]
        if not losses:
            differences = [(lost, [key for key in state if state[key] != recovered[key]])
                           for lost, state in self.allowed_states]
            raise Failure("it came back in a state that is none of its last second; "
                          f"frames before the kill, and the keys that differ: {differences}")
        self.tally["kills that lost a move"] += min(losses) > 0
        self.tally["most frames lost"] = max(self.tally["most frames lost"], min(losses))

    @staticmethod
    def check_handing_over(before, after):
        """A payment that arrives brings its pack's crystals in the same frame, once."""
        paid = after["payments.made"] - before["payments.made"]
        crystals = after["crystals"] - before["crystals"]
        if paid < 0 or (paid and crystals != PACK_CRYSTALS * paid):
            raise Failure(f"the payments went from {before['payments.made']} to "
                          f"{after['payments.made']}, and the crystals by {crystals}")

    @staticmethod
    def check_charges(charged, bought):
        if charged > bought:
            raise Failure(f"the store charged {charged} orders in a life that bought {bought}")

    def check_purchases(self, handed_over):
        if handed_over != len(self.orders):
            raise Failure(f"{len(self.orders)} orders were charged, {handed_over} handed over")


def torment(driver, seed, kills, backend):
    with tempfile.TemporaryDirectory(prefix="glamfold-killed-") as folder:
        player = Player(driver, folder, seed, backend)
        try:
            tally = player.run(kills)
        except Failure as failure:
            print("\n".join(player.log), file=sys.stderr)
            print(f"Seed {seed}, after {player.tally['kills']} kills: {failure}", file=sys.stderr)
            return False
    print(f"Seed {seed}: " + ", ".join(f"{name} {count}" for name, count in sorted(tally.items())))
    return True


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("driver", help="the path of glamfold-drive")
    parser.add_argument("--kills", type=int, default=200)
    parser.add_argument("--players", type=int, default=4, help="who share the kills, side by side")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--store", choices=["sqlite", "postgres"], default="sqlite",
                        help="postgres: the players share a glamfold-server on a database of the "
                        "PostgreSQL server that GLAMFOLD_POSTGRES names (see tools/postgres.sh), in "
                        "place of each game's built-in one on SQLite")
    options = parser.parse_args()

    kills_each = -(-options.kills // options.players)
    seeds = range(options.seed, options.seed + options.players)
    with shared_server(options.driver, options.store) as backend:
        with ThreadPoolExecutor(options.players) as pool:
            results = list(pool.map(lambda seed: torment(options.driver, seed, kills_each,
                                                         backend), seeds))
    return 0 if all(results) else 1


@contextmanager
def shared_server(driver, store):
    """The address of a server beside the driver on a new PostgreSQL database, or None."""
    if store == "sqlite":
        yield None
        return
    with fresh_postgres_database() as database:
        with Servers(str(Path(driver).parent / "glamfold-server"), 1, database) as servers:
            host, port = servers.addresses[0]
            yield f"http://{host}:{port}"


if __name__ == "__main__":
    sys.exit(main())
