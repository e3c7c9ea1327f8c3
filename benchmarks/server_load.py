#!/usr/bin/python3
"""Loads glamfold-server on loopback with the game's typical update (a board, the energy and some
coins, on a record of an hour's play) from 1, 16 and 64 client processes, each with a keep-alive
connection to every server. Measures requests a second and the latency of each request, for:
the server before it locked players one by one (one lock for everything, on SQLite), today's on
SQLite, and today's on PostgreSQL with one and with four processes, whom each client asks in
turn, as a balancer would. Every run is bounded in time, and checks that each client's coins add up.

    server_load.py BUILD_FOLDER [--baseline PROGRAM] [--seconds S]

PostgreSQL runs only under tools/postgres.sh run, which sets GLAMFOLD_POSTGRES.
"""

import argparse
import json
import multiprocessing
import os
import statistics
import sys
import time
import uuid
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tools"))
from backend_client import Player, ServerError, coins_of, parcel, settings  # noqa: E402
from server_processes import Servers, fresh_postgres_database  # noqa: E402

CLIENTS = (1, 16, 64)
SAMPLE = json.loads((Path(__file__).parent / "server_player.json").read_text())
# What a server process is given to serve 64 clients at once.
SERVER_OPTIONS = ["--threads", "96", "--connections", "24"]


def update_text(parcels):
    """The envelope of an update with these parcels, whose data are written out already."""
    return ('{"data":{"pendingActions":[' + ",".join(
        f'{{"actionType":"{kind}","time":0,"id":"{uuid.uuid4()}","data":{data}}}'
        for kind, data in parcels) + "]}}")


def client(addresses, keys, name, seconds, ready, results):
    player = Player(addresses, keys, name)
    try:
        player.log_in()
        player.update([parcel(kind, data) for kind, data in SAMPLE["record"]])
    except ServerError as failure:
        ready.abort()
        results.put(("failed", str(failure)))
        return
    ready.wait()
    latencies, failures, made = [], 0, 0
    update = [(kind, json.dumps(data)) for kind, data in SAMPLE["update"]]
    update.append(("economics.coins.add-coins", '{"coins":1}'))
    end = time.monotonic() + seconds
    while (start := time.monotonic()) < end:
        try:
            player.post_text("/api/update-me/", update_text(update))
            made += 1
            latencies.append(time.monotonic() - start)
        except ServerError:
            failures += 1
    counted = coins_of(player.update())
    player.close()
    results.put(("done", latencies, failures, counted == made))


def measure(addresses, keys, clients, seconds, run_name):
    context = multiprocessing.get_context("fork")
    ready = context.Barrier(clients + 1)
    results = context.Queue()
    processes = [context.Process(target=client, args=(addresses, keys, f"{run_name}-{n}",
                                                      seconds, ready, results))
                 for n in range(clients)]
    for process in processes:
        process.start()
    ready.wait(timeout=120)
    started = time.monotonic()
    outcomes = [results.get(timeout=seconds + 120) for _ in processes]
    elapsed = time.monotonic() - started
    for process in processes:
        process.join()
    if any(outcome[0] == "failed" for outcome in outcomes):
        raise ServerError(next(outcome[1] for outcome in outcomes if outcome[0] == "failed"))
    latencies = sorted(value for outcome in outcomes for value in outcome[1])
    return {"rate": len(latencies) / elapsed,
            "p50": 1000 * statistics.median(latencies),
            "p99": 1000 * latencies[min(len(latencies) - 1, int(len(latencies) * 0.99))],
            "failures": sum(outcome[2] for outcome in outcomes),
            "counted": all(outcome[3] for outcome in outcomes)}


def run_configuration(name, program, processes, database, keys, seconds, extra=SERVER_OPTIONS):
    rows = {}
    with Servers(program, processes, database, extra) as servers:
        for clients in CLIENTS:
            rows[clients] = measure(servers.addresses, keys, clients, seconds,
                                    f"{name.replace(' ', '-')}-{clients}-{os.getpid()}")
            row = rows[clients]
            notes = "" if row["counted"] else "   COINS DO NOT ADD UP"
            notes += f"   {row['failures']} failed" if row["failures"] else ""
            print(f"  {name:<28}{clients:3} clients {row['rate']:8.0f} requests/s   "
                  f"p50 {row['p50']:6.2f} ms   p99 {row['p99']:6.2f} ms{notes}", flush=True)
    return rows


def verdict(name, value, target, higher=True):
    met = value >= target if higher else value < target
    print(f"{name:<56}{value:7.2f}    {'at least' if higher else 'under'} {target:<6}  "
          f"{'ok' if met else 'MISSED'}")
    return met


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", type=Path)
    parser.add_argument("--baseline", help="the server from before, as baseline_server.sh built it")
    parser.add_argument("--seconds", type=float, default=5)
    options = parser.parse_args()
    keys = settings(options.build)
    program = str(options.build / "glamfold-server")
    results = {}
    load = os.getloadavg()[0]
    print(f"Server load, on loopback, with the machine's load at {load:.1f} on {os.cpu_count()} cores:")
    if options.baseline:
        results["before"] = run_configuration("before, one lock, SQLite", options.baseline, 1,
                                              None, keys, options.seconds, extra=())
    results["sqlite"] = run_configuration("SQLite", program, 1, None, keys, options.seconds)
    if os.environ.get("GLAMFOLD_POSTGRES"):
        for processes in (1, 4):
            with fresh_postgres_database() as database:
                results[f"postgres {processes}"] = run_configuration(
                    f"PostgreSQL, {processes} process{'es' if processes > 1 else ''}", program,
                    processes, database, keys, options.seconds)

    met = all(row["counted"] and not row["failures"]
              for rows in results.values() for row in rows.values())
    if "before" in results:
        met &= verdict("SQLite at 16 clients, times the server before",
                       results["sqlite"][16]["rate"] / results["before"][16]["rate"], 3)
    met &= verdict("SQLite at 64 clients, 99th percentile (ms)", results["sqlite"][64]["p99"], 30,
                   higher=False)
    if "postgres 4" in results:
        met &= verdict("PostgreSQL at 64 clients, four processes against one",
                       results["postgres 4"][64]["rate"] / results["postgres 1"][64]["rate"], 1.5)
    return 0 if met else 1


if __name__ == "__main__":
    sys.exit(main())
