#!/usr/bin/env python3
"""Kills server processes from outside while many players deliver their parcels through all of them.

Each player keeps a queue as the game does: it sends the whole queue with every request, keeps it
when no reply comes, and drops it once confirmed. Some requests go to two servers at once, as a
retry does whose first attempt is only slow. Meanwhile server processes are killed and started
again. At the end each player's coins must be the sum of all the parcels that it made: a parcel that
was lost or applied twice shows.

    kill_server.py BUILD_FOLDER [--store sqlite|postgres] [--processes N] [--seconds S]
"""

import argparse
import random
import sys
import threading
import time
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from backend_client import COIN_ITEMS, Player, ServerError, add_coins, coins_of, settings  # noqa: E402
from server_processes import Servers, fresh_postgres_database  # noqa: E402

SETTLE_ATTEMPTS = 50


class Tally:
    def __init__(self):
        self.lock = threading.Lock()
        self.counts = {"requests": 0, "failed": 0, "doubled": 0, "kills": 0}

    def add(self, name, amount=1):
        with self.lock:
            self.counts[name] += amount


def play(addresses, keys, number, seconds, tally, seed):
    rng = random.Random(seed)
    player = Player(addresses, keys, f"killed-{seed}-{number}", timeout=5)
    twin = Player(addresses, keys, player.device, timeout=5)
    queue, made = [], 0
    deadline = time.monotonic() + seconds
    logged_in = False
    while time.monotonic() < deadline:
        for _ in range(rng.randint(1, 3)):
            queue.append(add_coins(rng.randrange(len(COIN_ITEMS))))
            made += queue[-1]["data"]["coins"]
        tally.add("requests")
        try:
            if not logged_in or rng.random() < 0.05:
                player.log_in(queue)
                logged_in = True
            elif rng.random() < 0.1:
                tally.add("doubled")
                twin.token = player.token
                attempt = threading.Thread(target=send_quietly, args=(twin, list(queue)))
                attempt.start()
                player.update(queue)
                attempt.join()
            else:
                player.update(queue)
            queue = []
        except ServerError:
            tally.add("failed")
            time.sleep(rng.uniform(0, 0.05))
    for _ in range(SETTLE_ATTEMPTS):
        try:
            coins = coins_of(player.log_in(queue))
            break
        except ServerError:
            time.sleep(0.2)
    else:
        return f"{player.device} could not deliver its last parcels"
    player.close()
    twin.close()
    return None if coins == made else f"{player.device} has {coins} coins, but made {made}"


def send_quietly(player, queue):
    try:
        player.update(queue)
    except ServerError:
        pass


def kill_now_and_then(servers, stop, tally, rng):
    while not stop.wait(rng.uniform(0.2, 0.8)):
        index = rng.randrange(len(servers.processes))
        servers.kill(index)
        tally.add("kills")
        time.sleep(rng.uniform(0, 0.2))
        servers.start(index)


def run(build, database, options):
    keys = settings(build)
    tally = Tally()
    with Servers(str(Path(build) / "glamfold-server"), options.processes, database,
                 ["--threads", "64", "--connections", "8"]) as servers:
        stop = threading.Event()
        killer = threading.Thread(target=kill_now_and_then,
                                  args=(servers, stop, tally, random.Random(options.seed)))
        killer.start()
        with ThreadPoolExecutor(options.players) as pool:
            results = list(pool.map(
                lambda n: play(servers.addresses, keys, n, options.seconds, tally, options.seed),
                range(options.players)))
            stop.set()
            killer.join()
    failures = [result for result in results if result]
    counts = ", ".join(f"{name} {count}" for name, count in tally.counts.items())
    store = f"{options.store} x{options.processes}"
    print(f"Killed servers ({store}): {options.players} players, {counts}: "
          f"{'ok' if not failures else 'FAILED'}")
    for failure in failures:
        print("  " + failure, file=sys.stderr)
    return not failures and tally.counts["kills"] > 0


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", help="the folder of glamfold-server")
    parser.add_argument("--store", choices=["sqlite", "postgres"], default="sqlite")
    parser.add_argument("--processes", type=int, default=1)
    parser.add_argument("--players", type=int, default=16)
    parser.add_argument("--seconds", type=float, default=10)
    parser.add_argument("--seed", type=int, default=1)
    options = parser.parse_args()
    if options.store == "sqlite" and options.processes != 1:
        parser.error("an SQLite file serves one process")
    if options.store == "sqlite":
        return 0 if run(options.build, None, options) else 1
    with fresh_postgres_database() as database:
        return 0 if run(options.build, database, options) else 1


if __name__ == "__main__":
    sys.exit(main())
