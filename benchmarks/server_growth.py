#!/usr/bin/python3
"""Measures how much the built-in server's SQLite file grows in an hour of play, from the second
hour of a new player's play on: the first also fills the tables' first pages and the new record.

    server_growth.py BUILD_FOLDER
"""

import sqlite3
import subprocess
import sys
import tempfile
import time
from pathlib import Path

TARGET_KB = 20
HOURS = 4
PLAY = "start\ngiven energy 5000\nplay for 1h\n"


def stored_bytes(data):
    """The bytes that the tables and indexes fill, after the log has been written back."""
    with sqlite3.connect(Path(data) / "server/server.sqlite") as database:
        database.execute("PRAGMA wal_checkpoint(TRUNCATE)")
        pages, = database.execute("PRAGMA page_count").fetchone()
        size, = database.execute("PRAGMA page_size").fetchone()
        parcels, = database.execute("SELECT COUNT(*) FROM seen_parcels").fetchone()
    return pages * size, parcels


def main(build):
    sizes = []
    with tempfile.TemporaryDirectory() as data:
        start = time.gmtime(time.time() - HOURS * 3600)
        for hour in range(HOURS):
            now = time.strftime("%Y-%m-%dT%H:%M:%S", time.gmtime(time.mktime(start) + hour * 3600))
            subprocess.run([build / "glamfold-drive", "--quiet", "--data", data, "--now", now],
                           input=PLAY, text=True, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, check=True)
            sizes.append(stored_bytes(data))
    growth = max(b - a for (a, _), (b, _) in zip(sizes, sizes[1:])) / 1024
    verdict = "ok" if growth <= TARGET_KB else "MISSED"
    kilobytes = ", ".join(f"{size / 1024:.0f}" for size, _ in sizes)
    kept = ", ".join(str(parcels) for _, parcels in sizes)
    print(f"{'The server file, its most growth in an hour of play':<56}{growth:7.1f} KB  "
          f"at most {TARGET_KB:4} KB  {verdict:<7}after each hour {kilobytes} KB, "
          f"holding {kept} parcel ids")
    return 0 if growth <= TARGET_KB else 1


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(main(Path(sys.argv[1])))
