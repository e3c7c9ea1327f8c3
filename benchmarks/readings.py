"""What the benchmarks that run the game from outside share: the virtual display, the bare window
that the game's memory is measured against, readings of a process's memory and processor time from
/proc, and the lines that say whether each figure met its target.

A figure is never the game's own account of itself: its memory is sampled from outside through the
whole run, and its processor time counts every thread.
"""

import os
import subprocess
import threading
import time
from pathlib import Path

# A 1080 x 1920 desktop, on which the game opens its window at 972 x 1728, and a small window.
DESKTOP = (1080, 1920)
SIZES = ((972, 1728), (540, 960))
SAMPLES_A_SECOND = 4
BARE_WINDOW_SECONDS = 12

_missed = []


def load():
    """The machine's load over the last minute, which stands beside every figure."""
    return os.getloadavg()[0]


def size_text(size):
    return f"{size[0]}x{size[1]}"


def report(what, figure, target, unit, beside=""):
    """Prints one figure against its target; a miss makes exit_status() fail."""
    met = figure <= target
    if not met:
        _missed.append(what)
    print(f"{what:<64}{figure:8.2f} {unit:<6} at most {target:>5} {unit:<6} "
          f"{'ok' if met else 'MISSED':<7}{beside}   load {load():.1f}", flush=True)


def exit_status():
    if _missed:
        print(f"{len(_missed)} figures missed their targets: {'; '.join(_missed)}", flush=True)
    return 1 if _missed else 0


def start_display():
    """A virtual display of the desktop's size; gives its server and its name."""
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0",
                               f"{DESKTOP[0]}x{DESKTOP[1]}x24", "-nolisten", "tcp"],
                              pass_fds=[write], stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as answer:
        return server, ":" + answer.readline().strip()


class Display:
    """The display that the run was given, or a virtual one of its own for as long as it lasts."""

    def __enter__(self):
        self.server = None
        self.name = os.environ.get("DISPLAY", "")
        if not self.name:
            self.server, self.name = start_display()
        return self

    def __exit__(self, *_):
        if self.server:
            self.server.terminate()
            self.server.wait()


def cpu_seconds(pid):
    """The processor time that the process has taken so far, all its threads together."""
    try:
        fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    except OSError:
        return 0
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def resident_megabytes(pid):
    try:
        for line in Path(f"/proc/{pid}/status").read_text().splitlines():
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) * 1024 / 1e6
    except OSError:
        pass
    return 0


def descendants(pid):
    found = []
    try:
        for task in Path(f"/proc/{pid}/task").iterdir():
            for child in (task / "children").read_text().split():
                found += [int(child), *descendants(int(child))]
    except OSError:
        pass
    return found


class MemorySampler:
    """Samples the resident memory of a process through a run, from outside it. Where the process
    runs the game in a child of its own, as the driver does, the largest child is the game, and
    the moments between one child's end and the next's start, or after the last, are not the
    game's: the parent alone is sampled only when it never had a child."""

    def __init__(self, pid):
        self.pid = pid
        self.samples = []
        # The processor time that each process sampled as the game had taken by its last sample.
        self._cpu_seconds_of = {}
        self._had_children = False
        self._stopped = threading.Event()
        self._thread = threading.Thread(target=self._sample, daemon=True)
        self._thread.start()

    def _sample(self):
        while not self._stopped.wait(1 / SAMPLES_A_SECOND):
            children = descendants(self.pid)
            self._had_children = self._had_children or bool(children)
            if not children and self._had_children:
                continue
            sizes = {pid: resident_megabytes(pid) for pid in children or [self.pid]}
            largest = max(sizes, key=sizes.get)
            if sizes[largest] > 0:
                self.samples.append(sizes[largest])
                self._cpu_seconds_of[largest] = (cpu_seconds(largest) or
                                                 self._cpu_seconds_of.get(largest, 0))

    @property
    def cpu_seconds(self):
        """The processor time of the game through the run, every process of it together."""
        return sum(self._cpu_seconds_of.values())

    def stop(self):
        self._stopped.set()
        self._thread.join()
        return self

    def peak(self):
        return max(self.samples, default=0)

    def mean(self):
        return sum(self.samples) / max(len(self.samples), 1)

    def growth(self):
        """The mean of the last third of the run against that of the first."""
        third = len(self.samples) // 3
        if third == 0:
            return 0
        return (sum(self.samples[-third:]) - sum(self.samples[:third])) / third


def bare_window(build, size, environment):
    """The bare window's resident memory at the size, under the same video driver: the mean of its
    second half, once its start is behind it."""
    with subprocess.Popen([Path(build) / "glamfold-bare-window", size_text(size),
                           str(BARE_WINDOW_SECONDS)], env=environment) as window:
        sampler = MemorySampler(window.pid)
        window.wait()
    samples = sampler.stop().samples
    if window.returncode != 0 or not samples:
        raise RuntimeError("The bare window did not run")
    second_half = samples[len(samples) // 2:]
    return sum(second_half) / len(second_half)


def report_memory(where, sampler, bare_megabytes, target, growth_target):
    """The game's memory through the run against the bare window's."""
    beside = (f"the game {sampler.peak():.0f} MB, the bare window {bare_megabytes:.0f} MB, the "
              f"game's process {sampler.cpu_seconds:.1f} CPU s")
    report(f"Memory above the bare window, peak, {where}", sampler.peak() - bare_megabytes,
           target, "MB", beside)
    print(f"{f'Memory above the bare window, mean, {where}':<64}"
          f"{sampler.mean() - bare_megabytes:8.2f} MB     {len(sampler.samples)} samples from "
          f"outside, {SAMPLES_A_SECOND} a second; {beside}", flush=True)
    report(f"Memory's growth, last third against the first, {where}", sampler.growth(),
           growth_target, "MB", beside)


def wait_until_rest(pid, share_at_rest, longest_seconds, step_seconds=1.0):
    """Waits until the process, all its threads, takes no more than the share of a core over a
    whole step; gives the seconds that it took."""
    started = time.monotonic()
    while time.monotonic() - started < longest_seconds:
        before = cpu_seconds(pid)
        time.sleep(step_seconds)
        if (cpu_seconds(pid) - before) / step_seconds * 100 <= share_at_rest:
            return time.monotonic() - started
    return time.monotonic() - started
