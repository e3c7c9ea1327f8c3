#!/usr/bin/python3
"""Holds 300 slow connections open against glamfold-server from five loopback addresses (127.0.0.2
to .6), each sending its headers for a body of a megabyte and then a byte a second, and opened again
as soon as the server shuts it; meanwhile 20 players log in and deliver a parcel from another
address, one after another. Each log-in and delivery must be answered within 2 s. Also measures how
soon the slow connections are shut, and how many of a crowd from one address are turned away at
once. Bounded in time.

    slow_clients.py BUILD_FOLDER
"""

import argparse
import selectors
import socket
import sys
import threading
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tools"))
from backend_client import Player, ServerError, add_coins, coins_of, settings  # noqa: E402
from server_processes import Servers  # noqa: E402

SLOW = 300
SLOW_ADDRESSES = [f"127.0.0.{n}" for n in range(2, 7)]
HONEST = 20
HONEST_LIMIT = 2.0
CROWD = 100
HEAD = (b"POST /api/update-me/ HTTP/1.1\r\nHost: x\r\nRequestId: 1\r\n"
        b"Content-Length: 1000000\r\n\r\n")


class SlowClients:
    """The slow connections, on one thread that waits on all of them at once."""

    def __init__(self, address):
        self.address = address
        self.sockets = [None] * SLOW
        self.opened = [0.0] * SLOW
        self.open = 0
        self.fewest_open = SLOW
        self.shut = 0
        self.longest_held = 0.0
        self.stop = threading.Event()
        self.selector = selectors.DefaultSelector()
        for slot in range(SLOW):
            self.reopen(slot)
        self.thread = threading.Thread(target=self.run)
        self.thread.start()

    def reopen(self, slot):
        if self.sockets[slot] is not None:
            self.selector.unregister(self.sockets[slot])
            self.sockets[slot].close()
            self.shut += 1
            self.longest_held = max(self.longest_held, time.monotonic() - self.opened[slot])
            self.sockets[slot] = None
        try:
            connection = socket.create_connection(
                self.address, timeout=5, source_address=(SLOW_ADDRESSES[slot % 5], 0))
            connection.sendall(HEAD)
            connection.setblocking(False)
        except OSError:
            return
        self.sockets[slot] = connection
        self.opened[slot] = time.monotonic()
        self.selector.register(connection, selectors.EVENT_READ, slot)

    def run(self):
        next_byte = time.monotonic() + 1
        while not self.stop.is_set():
            # The server shuts a slow connection: it is opened again at once.
            for key, _ in self.selector.select(timeout=0.05):
                self.reopen(key.data)
            if time.monotonic() >= next_byte:
                next_byte += 1
                for slot, connection in enumerate(self.sockets):
                    try:
                        if connection is None or connection.send(b"A") != 1:
                            self.reopen(slot)
                    except OSError:
                        self.reopen(slot)
            self.open = sum(connection is not None for connection in self.sockets)
            self.fewest_open = min(self.fewest_open, self.open)

    def close(self):
        self.stop.set()
        self.thread.join()
        for connection in self.sockets:
            if connection is not None:
                connection.close()


def honest_log_in_and_delivery(address, keys, n):
    """How long a new player's log-in and first delivery took, and whether both held."""
    start = time.monotonic()
    player = Player([address], keys, f"slow-bench-honest-{n}", timeout=10)
    try:
        player.log_in()
        held = coins_of(player.update([add_coins(0)])) == 1
    except ServerError as failure:
        print(f"  log-in and delivery {n} failed: {failure}")
        held = False
    finally:
        player.close()
    return time.monotonic() - start, held


def crowd_turned_away(address):
    """Of a crowd of idle connections from one address, how many the server shuts at once."""
    crowd = [socket.create_connection(address, source_address=("127.0.0.7", 0))
             for _ in range(CROWD)]
    time.sleep(0.5)
    shut = 0
    for connection in crowd:
        connection.settimeout(0.01)
        try:
            shut += connection.recv(1) == b""
        except socket.timeout:
            pass
        except OSError:
            shut += 1
        connection.close()
    return shut


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", type=Path)
    options = parser.parse_args()
    keys = settings(options.build)

    with Servers(options.build / "glamfold-server", 1) as servers:
        address = servers.addresses[0]
        honest_log_in_and_delivery(address, keys, 0)
        slow = SlowClients(address)
        time.sleep(0.5)
        times = []
        try:
            for n in range(1, HONEST + 1):
                seconds, held = honest_log_in_and_delivery(address, keys, n)
                times.append(seconds if held else float("inf"))
                print(f"  log-in and delivery {n:2} beside {slow.open} slow connections: "
                      f"{1000 * seconds:5.0f} ms{'' if held else ', FAILED'}", flush=True)
                time.sleep(0.25)
        finally:
            slow.close()
        turned_away = crowd_turned_away(address)

    slowest = max(times)
    met = slowest < HONEST_LIMIT
    print(f"{HONEST} log-ins and deliveries beside at least {slow.fewest_open} of {SLOW} slow "
          f"connections from {len(SLOW_ADDRESSES)} addresses ({slow.shut} shut meanwhile): the "
          f"slowest took {1000 * slowest:.0f} ms (under {1000 * HONEST_LIMIT:.0f}: "
          f"{'ok' if met else 'MISSED'})")
    print(f"slow connections were shut after at most {slow.longest_held:.1f} s")
    print(f"of {CROWD} connections from one address, {turned_away} were shut at once")
    return 0 if met else 1


if __name__ == "__main__":
    sys.exit(main())
