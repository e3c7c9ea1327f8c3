#!/usr/bin/python3
"""Loads glamfold-server on loopback with the game's typical update (a board, the energy and some
coins, on a record of an hour's play) from 1, 16 and 64 clients, each with a keep-alive connection
to every server. Measures requests a second and the latency of each request, for: the server before
it locked players one by one (one lock for everything, on SQLite) and today's on SQLite, both with
the same settings and loaded at the same moment, so that the machine's load weighs alike on both;
and today's on PostgreSQL with one and with four processes, whom each client asks in turn, as a
balancer would; and then with each process held to two cores of its own, the clients to two more
and PostgreSQL to the rest, so that four processes have more cores than one.
Every run is bounded in time, and checks that each client's coins add up. Beside each row stand the
processor time a request of the server processes, of PostgreSQL's and of the clients, the bytes
written to the disk a request (by the server for SQLite, into the database server's log for
PostgreSQL) and how busy the whole machine was meanwhile, all counted over the timed seconds alone.

The clients are the threads of glamfold-server-load, a small C++ program that sends the game's real
requests, ciphered and zipped, and reads each answer: a client of its own process in Python spent
as much of the machine on a request as the server did, and so measured itself.

    server_load.py BUILD_FOLDER [--baseline PROGRAM] [--seconds S]

PostgreSQL runs only under tools/postgres.sh run, which sets GLAMFOLD_POSTGRES.
"""

import argparse
import json
import os
import subprocess
import sys
import threading
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tools"))
from backend_client import ServerError  # noqa: E402
from server_processes import Servers, fresh_postgres_database  # noqa: E402

CLIENTS = (1, 16, 64)
# The processor time that an update may take: of the server, on either store; and of PostgreSQL,
# half of the 2 ms that it took when each update reached it six times.
MOST_SERVER_MS = 0.4
MOST_DATABASE_MS = 1.0
SAMPLE = Path(__file__).parent / "server_player.json"
# What a server process is given to serve 64 clients at once: a thread for each connection, and
# as many connections to PostgreSQL as requests may be served at once, whether one process or four
# serve them, so that neither waits for a connection that the other would have.
SERVER_OPTIONS = ["--threads", "96", "--connections", "64"]
# The clients' cores when the servers are held to theirs: 64 of them take a fifth of a millisecond
# of a core a request, and so two cores serve 10,000 requests a second.
CLIENT_CORES = 2
# The share of a held group's cores that the rest of the machine may keep busy: beyond it, the
# group did not have its cores, and the rows say nothing of how the processes scale.
MOST_OTHERS_ON_HELD = 0.25
OWNERS = {"servers": "the servers'", "clients": "the clients'", "database": "PostgreSQL's"}


def cpu_seconds(pid):
    """The processor time that the process has taken so far, all its threads together; none for a
    process that has ended."""
    try:
        fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    except OSError:
        return 0
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def queued_seconds(pid):
    """How long the process's threads have waited for a core so far, all together; none for a
    process that has ended."""
    waited = 0
    try:
        for thread in Path(f"/proc/{pid}/task").iterdir():
            waited += int((thread / "schedstat").read_text().split()[1])
    except (OSError, IndexError, ValueError):
        pass
    return waited / 1e9


def database_processes(database):
    """PostgreSQL's processes: its main one, and those that it started for each connection and for
    its own work."""
    folder = subprocess.run(
        ["psql", "--quiet", "--no-align", "--tuples-only", database, "-c", "SHOW data_directory"],
        capture_output=True, text=True, check=True).stdout.strip()
    main = int((Path(folder) / "postmaster.pid").read_text().split()[0])
    children = []
    for entry in Path("/proc").iterdir():
        try:
            parent = int((entry / "stat").read_text().rsplit(")", 1)[1].split()[1])
        except (OSError, ValueError):
            continue
        if parent == main:
            children.append(int(entry.name))
    return [main, *children]


def database_times(database):
    """The processor time of PostgreSQL's processes so far, and the time that they have waited for a
    core, by process: a connection opened meanwhile counts from nothing."""
    return {pid: (cpu_seconds(pid), queued_seconds(pid))
            for pid in database_processes(database)} if database else {}


def written_bytes(pid):
    """What the process has had written to the disk so far: for SQLite, its log and what is copied
    back from it into the file."""
    for line in Path(f"/proc/{pid}/io").read_text().splitlines():
        if line.startswith("write_bytes:"):
            return int(line.split()[1])
    return 0


def postgres_log_bytes(database):
    """How far PostgreSQL's log has come, in bytes: what every database of the server wrote."""
    position = subprocess.run(
        ["psql", "--quiet", "--no-align", "--tuples-only", database, "-c",
         "SELECT pg_wal_lsn_diff(pg_current_wal_lsn(), '0/0')"],
        capture_output=True, text=True, check=True).stdout
    return float(position)


def bytes_written(servers):
    """The bytes written to the disk for the servers so far: by their processes for SQLite, into
    PostgreSQL's log for it."""
    if servers.database:
        return postgres_log_bytes(servers.database)
    return sum(written_bytes(process.pid) for process in servers.processes)


def machine_times():
    """The machine's busy and total processor time so far, in ticks."""
    ticks = [int(each) for each in Path("/proc/stat").read_text().split("\n")[0].split()[1:]]
    return sum(ticks) - ticks[3] - ticks[4], sum(ticks)


def core_times():
    """Each core's busy and total processor time so far, in ticks, by its number."""
    times = {}
    for line in Path("/proc/stat").read_text().splitlines():
        name, *fields = line.split()
        if name.startswith("cpu") and name[3:].isdigit():
            ticks = [int(each) for each in fields]
            times[int(name[3:])] = (sum(ticks) - ticks[3] - ticks[4], sum(ticks))
    return times


def measure(load_client, servers, clients, seconds, run_name, cores=None, groups=None):
    """One timed load; the clients held to `cores` when given. With `groups`, the cores of each
    share by its name, the row tells how busy those cores were, whoever kept them busy."""
    command = ["taskset", "--cpu-list", cores] if cores else []
    command += [str(load_client), "--clients", str(clients), "--seconds", str(seconds),
                "--record", str(SAMPLE), "--name", run_name]
    command += [f"{host}:{port}" for host, port in servers.addresses]
    pids = [process.pid for process in servers.processes]
    with subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          text=True) as client:
        # The clients log in, build their records and make their requests first: the counters
        # start with the clock.
        said = []
        while (line := client.stdout.readline()) and line.strip() != "timed":
            said.append(line)
        written_before, database_before = bytes_written(servers), database_times(servers.database)
        cpu_before, machine_before = sum(map(cpu_seconds, pids)), machine_times()
        cores_before = core_times()
        queued_before = sum(map(queued_seconds, pids))
        started = time.monotonic()
        try:
            said += client.communicate(timeout=seconds + 120)[0].splitlines(keepends=True)
        except subprocess.TimeoutExpired:
            client.kill()
            raise ServerError(f"The clients did not finish within {seconds + 120} s")
        cpu_after, machine_after = sum(map(cpu_seconds, pids)), machine_times()
        cores_after = core_times()
        queued_after = sum(map(queued_seconds, pids))
        database_after = database_times(servers.database)
        counted_seconds = time.monotonic() - started
        written_after = bytes_written(servers)
    if not line or not said or not said[-1].startswith("{"):
        raise ServerError(f"The clients ended with {client.returncode}: {''.join(said).strip()}")
    outcome = json.loads(said[-1])
    if "failed" in outcome:
        raise ServerError(outcome["failed"])
    # Beside the timed requests, each client asks for its coins at the end.
    requests = outcome["requests"] + clients
    busy, total = (after - before for before, after in zip(machine_before, machine_after))
    # A core's busy share of the time that it counted.
    core_busy = {core: (cores_after[core][0] - cores_before[core][0]) /
                 max(cores_after[core][1] - cores_before[core][1], 1) for core in cores_after}
    database = [[after - before for before, after in zip(database_before.get(pid, (0, 0)), times)]
                for pid, times in database_after.items()]
    taken = {"servers": cpu_after - cpu_before, "database": sum(cpu for cpu, _ in database),
             "clients": outcome["cpu"]}
    # The clients' threads have ended by now, and what they waited with them.
    queued = {"servers": queued_after - queued_before,
              "database": sum(waited for _, waited in database)}
    return {"rate": outcome["requests"] / outcome["seconds"], "p50": outcome["p50"],
            "p99": outcome["p99"], "failures": outcome["failures"],
            "reasons": outcome.get("reasons", []),
            "counted": outcome["counted"], "late": outcome["madeLate"],
            **{name: 1000 * seconds / requests for name, seconds in taken.items()},
            "cores": {name: seconds / counted_seconds for name, seconds in taken.items()},
            "queued": {name: 1000 * seconds / requests for name, seconds in queued.items()},
            "written": (written_after - written_before) / requests / 1024, "busy": busy / total,
            "held": {name: (len(group), sum(core_busy.get(core, 0) for core in group))
                     for name, group in (groups or {}).items()}}


def print_row(name, clients, row, database):
    notes = "" if row["counted"] else "   COINS DO NOT ADD UP"
    notes += f"   {row['failures']} failed ({'; '.join(sorted(set(row['reasons'])))})" \
        if row["failures"] else ""
    notes += f"   {row['late']} requests made in the timed seconds" if row["late"] else ""
    by_database = f"database {row['database']:4.2f}, " if database else ""
    print(f"  {name:<28}{clients:3} clients {row['rate']:8.0f} requests/s   "
          f"p50 {row['p50']:6.2f} ms   p99 {row['p99']:6.2f} ms   "
          f"ms CPU a request: servers {row['servers']:4.2f}, {by_database}clients "
          f"{row['clients']:4.2f}   {row['written']:4.1f} KB written a request   "
          f"machine {100 * row['busy']:3.0f}% busy{notes}", flush=True)


def run_configuration(name, program, processes, database, load_client, seconds,
                      extra=SERVER_OPTIONS):
    rows = {}
    with Servers(program, processes, database, extra) as servers:
        for clients in CLIENTS:
            rows[clients] = measure(load_client, servers, clients, seconds,
                                    f"{name.replace(' ', '-')}-{clients}-{os.getpid()}")
            print_row(name, clients, rows[clients], database)
    return rows


def core_list(cores):
    return ",".join(map(str, cores))


def hold_database(database, cores):
    """Holds PostgreSQL's processes, and so the connections that it starts from now on, to the
    cores."""
    for pid in database_processes(database):
        subprocess.run(["taskset", "--all-tasks", "--pid", "--cpu-list", core_list(cores),
                        str(pid)], capture_output=True, check=False)


def usable_cores():
    """The cores that this process may run on, in order: fewer than the machine's where it was
    held to some."""
    return sorted(os.sched_getaffinity(0))


def cores_missing(processes):
    """Why the servers, the clients and PostgreSQL cannot each be held to cores of their own here;
    none where they can."""
    needed = 2 * max(processes) + CLIENT_CORES + 1
    usable = len(usable_cores())
    if usable < needed:
        return f"{usable} cores to run on, where the shares need {needed}"
    return None


def run_on_own_cores(program, processes, database, load_client, seconds):
    """The server processes each held to two cores of its own, the clients to the next cores, and
    PostgreSQL to the rest, whatever the count, so that only the servers' cores differ between
    counts and nothing of the benchmark competes with another for a core: the rows at 64 clients by
    the count of processes."""
    cores = usable_cores()
    servers_end = 2 * max(processes)
    clients = cores[servers_end:servers_end + CLIENT_CORES]
    rest = cores[servers_end + CLIENT_CORES:]
    rows = {}
    hold_database(database, rest)
    try:
        for count in processes:
            held = [core_list(cores[2 * i:2 * i + 2]) for i in range(count)]
            with Servers(program, count, database, SERVER_OPTIONS, cores=held) as servers:
                name = f"PostgreSQL, {count} on 2 cores each"
                groups = {"servers": cores[:2 * count], "clients": clients, "database": rest}
                rows[count] = measure(load_client, servers, 64, seconds,
                                      f"held-{count}-{os.getpid()}", cores=core_list(clients),
                                      groups=groups)
                print_row(name, 64, rows[count], database)
    finally:
        hold_database(database, cores)
    return rows


def run_side_by_side(configurations, load_client, seconds):
    """Servers on SQLite, each a process of its own, loaded at the same moment by clients of their
    own; gives each one's rows by its name."""
    rows = {name: {} for name, _ in configurations}
    servers = {name: Servers(program, 1, None, ()) for name, program in configurations}
    try:
        for clients in CLIENTS:
            def run(name):
                rows[name][clients] = measure(load_client, servers[name], clients, seconds,
                                              f"{name.replace(' ', '-')}-{clients}-{os.getpid()}")
            loads = [threading.Thread(target=run, args=(name,)) for name, _ in configurations]
            for load in loads:
                load.start()
            for load in loads:
                load.join()
            for name, _ in configurations:
                if clients not in rows[name]:
                    raise ServerError(f"The load on {name} did not finish")
                print_row(name, clients, rows[name][clients], None)
    finally:
        for each in servers.values():
            each.stop()
    return rows


def shares(row):
    """The cores that the servers, the database, the clients and the rest of the machine took."""
    cores = os.cpu_count()
    rest = max(row["busy"] * cores - sum(row["cores"].values()), 0)
    return ", ".join(f"{name} {taken:4.1f}" for name, taken in row["cores"].items()) + \
        f", the rest of the machine {rest:4.1f}, of its {cores} cores; waiting for one, in ms a " \
        "request: " + ", ".join(f"{name} {waited:5.2f}" for name, waited in row["queued"].items())


def held_cores(row):
    """How busy the cores that each share was held to were, and how much of that was its own: what
    is left to the share, when its cores are busy with other work of the machine."""
    return "their cores busy: " + ", ".join(
        f"{name} {busy:4.1f} of {count} ({row['cores'][name]:4.1f} its own)"
        for name, (count, busy) in row["held"].items())


def shares_without_their_cores(row):
    """The groups of held cores that the rest of the machine kept busy beyond its share, each with
    how many of them it took."""
    return {name: busy - row["cores"][name] for name, (count, busy) in row["held"].items()
            if busy - row["cores"][name] > MOST_OTHERS_ON_HELD * count}


def verdict(name, value, target, higher=True, counts=True):
    """Prints the figure against its target; `counts` false where the figure cannot stand, whatever
    it reads."""
    met = counts and (value >= target if higher else value < target)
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
    load_client = options.build / "glamfold-server-load"
    program = str(options.build / "glamfold-server")
    results = {}
    load = os.getloadavg()[0]
    print(f"Server load, on loopback, with the machine's load at {load:.1f} on {os.cpu_count()} cores:")
    if options.baseline:
        # Both with their defaults: the server before takes no settings of threads or connections.
        side_by_side = run_side_by_side([("before, one lock, SQLite", options.baseline),
                                         ("SQLite, side by side", program)], load_client,
                                        options.seconds)
        results["before"] = side_by_side["before, one lock, SQLite"]
        results["sqlite beside"] = side_by_side["SQLite, side by side"]
    results["sqlite"] = run_configuration("SQLite", program, 1, None, load_client,
                                          options.seconds)
    if os.environ.get("GLAMFOLD_POSTGRES"):
        for processes in (1, 4):
            with fresh_postgres_database() as database:
                results[f"postgres {processes}"] = run_configuration(
                    f"PostgreSQL, {processes} process{'es' if processes > 1 else ''}", program,
                    processes, database, load_client, options.seconds)
        if missing := cores_missing((1, 4)):
            print(f"  Cannot hold each share to cores of its own: {missing}", flush=True)
        else:
            with fresh_postgres_database() as database:
                results["held"] = run_on_own_cores(program, (1, 4), database, load_client,
                                                   options.seconds)

    print(f"The machine's load at the end: {os.getloadavg()[0]:.1f}")
    met = all(row["counted"] and not row["failures"]
              for rows in results.values() for row in rows.values())
    if "before" in results:
        met &= verdict("SQLite at 16 clients, times the server before, side by side",
                       results["sqlite beside"][16]["rate"] / results["before"][16]["rate"], 3)
    met &= verdict("SQLite at 64 clients, 99th percentile (ms)", results["sqlite"][64]["p99"], 30,
                   higher=False)
    # Each request of the load is a three-parcel update.
    met &= verdict("SQLite at 16 clients, ms of the server's CPU an update",
                   results["sqlite"][16]["servers"], MOST_SERVER_MS, higher=False)
    if "postgres 4" in results:
        met &= verdict("PostgreSQL at 16 clients, ms of the server's CPU an update",
                       results["postgres 1"][16]["servers"], MOST_SERVER_MS, higher=False)
        met &= verdict("PostgreSQL at 16 clients, ms of PostgreSQL's CPU an update",
                       results["postgres 1"][16]["database"], MOST_DATABASE_MS, higher=False)
        held = results.get("held")
        # Without cores of their own, the held rows measure the machine's other work as much as
        # the servers: they fail whatever they read.
        crowded = {processes: taken for processes, row in (held or {}).items()
                   if (taken := shares_without_their_cores(row))}
        for processes, taken in crowded.items():
            print(f"  Held with {processes} process{'es' if processes > 1 else ''}, the rest of "
                  "the machine kept busy " + ", ".join(
                      f"{cores:3.1f} of {OWNERS[name]} {held[processes]['held'][name][0]} cores"
                      for name, cores in taken.items()) + ": they were not the shares' own")
        met &= verdict("PostgreSQL at 64 clients, four processes on 2 cores each against one",
                       held[4]["rate"] / held[1]["rate"] if held else 0, 2.5,
                       counts=not crowded)
        # More processes bring no more cores: where one already has all that the database, the
        # clients and the rest of the machine leave, they cannot help.
        for processes in (1, 4):
            print(f"  {shares(results[f'postgres {processes}'][64])}   with {processes} "
                  f"process{'es' if processes > 1 else ''} at 64 clients")
        # Held, each share is bounded by the cores that it was given: 2 a server process, the
        # clients' and PostgreSQL's own.
        for processes in held or ():
            print(f"  {shares(held[processes])}   held, with {processes} "
                  f"process{'es' if processes > 1 else ''} on 2 cores each; "
                  f"{held_cores(held[processes])}")
    return 0 if met else 1


if __name__ == "__main__":
    sys.exit(main())
