"""Starts glamfold-server processes on one store, each on a loopback port of its own, and kills and
restarts them."""

import os
import signal
import socket
import subprocess
import tempfile
import uuid
from contextlib import contextmanager
from pathlib import Path

from backend_client import ServerError, wait_for_port

HOST = "127.0.0.1"


def free_port():
    with socket.socket() as probe:
        probe.bind((HOST, 0))
        return probe.getsockname()[1]


@contextmanager
def fresh_postgres_database():
    """A new database on the server that GLAMFOLD_POSTGRES names, dropped afterwards."""
    server = os.environ.get("GLAMFOLD_POSTGRES")
    if not server:
        raise SystemExit("No PostgreSQL server: run this through tools/postgres.sh run")
    name = "glamfold_" + uuid.uuid4().hex[:12]
    subprocess.run(["psql", "--quiet", server, "-c", f"CREATE DATABASE {name}"], check=True)
    try:
        yield server[:server.rindex("/") + 1] + name
    finally:
        subprocess.run(["psql", "--quiet", server, "-c", f"DROP DATABASE {name} WITH (FORCE)"],
                       check=True)


class Servers:
    """`count` processes of the program, which all keep their players in `database` (a PostgreSQL
    URL), or in an SQLite file of a folder of their own when it is None."""

    def __init__(self, program, count, database=None, extra=(), cores=None):
        """`cores`, if given, has for each process the cores that it is held to, as taskset lists
        them."""
        self.program = program
        self.cores = cores
        self.database = database
        self.extra = list(extra)
        self.folder = tempfile.TemporaryDirectory(prefix="glamfold-servers-")
        self.addresses = [(HOST, free_port()) for _ in range(count)]
        self.processes = [None] * count
        for index in range(count):
            self.start(index)

    def start(self, index):
        host, port = self.addresses[index]
        command = ["taskset", "--cpu-list", self.cores[index]] if self.cores else []
        command += [self.program, "--host", host, "--port", str(port), *self.extra]
        command += ["--database", self.database] if self.database else ["--data", self.folder.name]
        log_path = Path(self.folder.name) / f"server-{index}.log"
        with open(log_path, "a") as log:
            self.processes[index] = subprocess.Popen(command, stdout=log, stderr=log,
                                                     stdin=subprocess.DEVNULL)
        try:
            wait_for_port(host, port, lambda: self.processes[index].poll() is None)
        except ServerError:
            raise ServerError(f"{self.program} did not start:\n{log_path.read_text()}")

    def kill(self, index):
        self.processes[index].send_signal(signal.SIGKILL)
        self.processes[index].wait()

    def stop(self):
        for process in self.processes:
            if process and process.poll() is None:
                process.terminate()
        for process in self.processes:
            if process:
                process.wait()
        self.folder.cleanup()

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.stop()
