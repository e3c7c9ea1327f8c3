#!/usr/bin/python3
"""Runs a play of the driver and measures the game's memory through it from outside, against the
bare window's at the same size under the same video driver: the peak, the mean, and the growth as
the mean of the last third of the run against that of the first.

    memory.py BUILD_FOLDER DRIVER_ARGUMENTS...

The driver's own figures pass through; the run fails when any of them or of the memory's misses.
"""

import os
import subprocess
import sys
from pathlib import Path

import readings

TARGET_MB = 120
GROWTH_TARGET_MB = 5


def size_of(arguments):
    for flag, value in zip(arguments, arguments[1:]):
        if flag == "--size":
            return tuple(int(side) for side in value.split("x"))
    return readings.SIZES[1]


def main(build, arguments):
    size = size_of(arguments)
    with readings.Display() as display:
        environment = os.environ | {"DISPLAY": display.name}
        with subprocess.Popen([build / "glamfold-drive", *arguments], env=environment) as play:
            memory = readings.MemorySampler(play.pid)
            play.wait()
        memory.stop()
        bare = readings.bare_window(build, size, environment)
    script = Path(arguments[-1]).stem
    readings.report_memory(f"{script}, {readings.size_text(size)}", memory, bare, TARGET_MB,
                           GROWTH_TARGET_MB)
    return readings.exit_status() or play.returncode


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    sys.exit(main(Path(sys.argv[1]), sys.argv[2:]))
