#!/usr/bin/python3
"""Holds 64 slow connections open against glamfold-server (half of them stalled after a line of
headers, half sending one byte a second), and meanwhile logs a player in and out again and again
from another address. Measures the slowest log-in, how soon the slow connections are shut, and
how many of a crowd from one address are turned away at once. Bounded in time.

    slow_clients.py BUILD_FOLDER [--seconds S]
"""

import argparse
import socket
import sys
import threading
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tools"))
from backend_client import Player, settings  # noqa: E402
from server_processes import Servers  # noqa: E402

SLOW = 64
CROWD = 100
SLOW_ADDRESS = "127.0.0.2"
LOG_IN_LIMIT = 1.0


def open_slow(address, stalled, closed_after, stop):
    """One connection that is slow to send its headers; notes how long the server kept it."""
    connection = socket.create_connection(address, timeout=30, source_address=(SLOW_ADDRESS, 0))
    opened = time.monotonic()
    headers = b"POST /api/update-me/ HTTP/1.1\r\nHost: x\r\nRequestId: 1\r\n"
    try:
        connection.sendall(headers[:32] if stalled else headers[:1])
        for byte in headers[1:]:
            if stop.is_set():
                break
            if not stalled:
                connection.sendall(bytes([byte]))
            connection.settimeout(1)
            try:
                if connection.recv(1) == b"":
                    break
            except socket.timeout:
                continue
    except OSError:
        pass
    closed_after.append(time.monotonic() - opened)
    connection.close()


def crowd_turned_away(address):
    """Of a crowd of idle connections from one address, how many the server shuts at once."""
    crowd = [socket.create_connection(address, source_address=("127.0.0.3", 0))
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
    parser.add_argument("--seconds", type=float, default=8)
    options = parser.parse_args()
    keys = settings(options.build)

    with Servers(options.build / "glamfold-server", 1) as servers:
        address = servers.addresses[0]
        stop = threading.Event()
        closed_after = []
        slow = [threading.Thread(target=open_slow, args=(address, n % 2 == 0, closed_after, stop))
                for n in range(SLOW)]
        for thread in slow:
            thread.start()
        time.sleep(0.5)

        slowest, log_ins = 0.0, 0
        end = time.monotonic() + options.seconds
        while time.monotonic() < end:
            start = time.monotonic()
            player = Player([address], keys, f"slow-bench-{log_ins % 4}", timeout=10)
            player.log_in()
            player.close()
            slowest = max(slowest, time.monotonic() - start)
            log_ins += 1
            time.sleep(0.1)
        stop.set()
        for thread in slow:
            thread.join()
        turned_away = crowd_turned_away(address)

    held = max(closed_after)
    print(f"{log_ins} log-ins beside {SLOW} slow connections: the slowest took "
          f"{1000 * slowest:.0f} ms (under {1000 * LOG_IN_LIMIT:.0f}: "
          f"{'ok' if slowest < LOG_IN_LIMIT else 'MISSED'})")
    print(f"slow connections were shut after at most {held:.1f} s")
    print(f"of {CROWD} connections from one address, {turned_away} were shut at once")
    return 0 if slowest < LOG_IN_LIMIT else 1


if __name__ == "__main__":
    sys.exit(main())
