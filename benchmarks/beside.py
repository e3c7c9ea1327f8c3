#!/usr/bin/python3
"""Runs one benchmark and passes its output through, adding to each line that holds a figure
against its target what every figure is to be read beside: the bare window's resident memory at the
size that the line is about, and the processor time that the benchmark's processes, all their
threads together, had taken by then.

    beside.py BUILD_FOLDER COMMAND...

The bare window is measured once a size in a run of the benchmarks (`make bench` forgets the
earlier run's), and each line says so. A line about no size of window stands beside both. Its exit
status is the benchmark's.
"""

import json
import os
import re
import subprocess
import sys
import time
from pathlib import Path

import readings

# Where `make bench` keeps the bare window's memory for the rest of its run.
MEASURED_ONCE = "bare_window_memory.json"
VERDICT = re.compile(r"\b(ok|MISSED)\b|target:")
SIZE = re.compile(r"\b(\d{3,4})x(\d{3,4})\b")


def sizes_of(command):
    """The size that the command is given, or all."""
    for flag, value in zip(command, command[1:]):
        if flag == "--size":
            return [tuple(int(side) for side in value.split("x"))]
    return list(readings.SIZES)


def sizes_named(line, command):
    """The sizes that the line names, or those of the command."""
    named = {(int(width), int(height)) for width, height in SIZE.findall(line)}
    return sorted(named, reverse=True) if named else sizes_of(command)


class BareWindows:
    """The bare window's memory by size, measured the first time that it is asked for."""

    def __init__(self, build):
        self.build = build
        self.file = build / MEASURED_ONCE
        try:
            self.known = json.loads(self.file.read_text())
        except (OSError, ValueError):
            self.known = {}

    def text(self, size):
        key = readings.size_text(size)
        if key not in self.known:
            with readings.Display() as display:
                megabytes = readings.bare_window(self.build, size,
                                                 os.environ | {"DISPLAY": display.name})
            self.known[key] = {"megabytes": megabytes, "at": time.strftime("%H:%M")}
            self.file.write_text(json.dumps(self.known))
        measured = self.known[key]
        return f"{measured['megabytes']:.0f} MB at {key}"

    def beside(self, sizes):
        texts = " and ".join(self.text(size) for size in sizes)
        at = min(self.known[readings.size_text(size)]["at"] for size in sizes)
        return f"the bare window {texts}, measured once for the run at {at}"


def cpu_seconds_of_tree(pid):
    """What the process and all its descendants have taken, those that ended and were waited for
    included."""
    total = 0
    for each in [pid, *readings.descendants(pid)]:
        try:
            fields = Path(f"/proc/{each}/stat").read_text().rsplit(")", 1)[1].split()
        except OSError:
            continue
        total += sum(int(field) for field in fields[11:15])
    return total / os.sysconf("SC_CLK_TCK")


def main(build, command):
    windows = BareWindows(build)
    # Before the benchmark starts, so that the two never run side by side.
    windows.beside(sizes_of(command))
    with subprocess.Popen(command, stdout=subprocess.PIPE, text=True, bufsize=1) as benchmark:
        for line in benchmark.stdout:
            line = line.rstrip("\n")
            if VERDICT.search(line):
                # A memory line names the bare window that it was measured against.
                beside = [] if "the bare window" in line else [
                    windows.beside(sizes_named(line, command))]
                beside.append(f"the benchmark's processes {cpu_seconds_of_tree(benchmark.pid):.1f} "
                              "CPU s so far")
                line += f"   [{'; '.join(beside)}]"
            print(line, flush=True)
    return benchmark.returncode


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    sys.exit(main(Path(sys.argv[1]), sys.argv[2:]))
