#!/usr/bin/python3
"""Times the real game, in a real window at the desktop's size and at a small one, from its launch
to a returning player's first scene, and to that of a player inside every event that runs today.
Beside the seconds stands the processor time of the whole process, all its threads together.

    launch.py BUILD_FOLDER

It runs on the display that it is given, or on a virtual X display of its own.
"""

import os
import subprocess
import sys
import tempfile
import time
from pathlib import Path

import readings

TARGET_SECONDS = 1.5
LAUNCHES = 5
EARLIER_PLAY = "start\nplay until state mapTasksDone.count >= 5\n"
INSIDE_EVERY_EVENT = Path(__file__).parent / "steps" / "inside_every_event.play"
READY = "[InitialGameLoader] initial game loading finished"


def play_earlier(build, data):
    yesterday = time.strftime("%Y-%m-%dT%H:%M:%S", time.gmtime(time.time() - 24 * 3600))
    subprocess.run([build / "glamfold-drive", "--data", data, "--now", yesterday],
                   input=EARLIER_PLAY, text=True, stderr=subprocess.DEVNULL, check=True)


def enter_every_event(build, data):
    """An hour ago, so that the events it entered still run."""
    an_hour_ago = time.strftime("%Y-%m-%dT%H:%M:%S", time.gmtime(time.time() - 3600))
    subprocess.run([build / "glamfold-drive", "--data", data, "--now", an_hour_ago,
                    INSIDE_EVERY_EVENT], stderr=subprocess.DEVNULL, check=True)


def launch(build, data, size, display):
    """Returns the seconds that passed, and the processor time that the process took meanwhile."""
    start = time.monotonic()
    environment = os.environ | {"DISPLAY": display, "SDL_AUDIODRIVER": "dummy"}
    with subprocess.Popen([build / "glamfold", "--data", data, "--size", readings.size_text(size)],
                          text=True, env=environment, stderr=subprocess.PIPE) as game:
        if not any(READY in line for line in game.stderr):
            sys.exit("The game ended before its first scene.")
        seconds = time.monotonic() - start
        cpu_seconds = readings.cpu_seconds(game.pid)
        game.terminate()
        game.communicate()
    return seconds, cpu_seconds


def main(build):
    with readings.Display() as display:
        for player, prepare in [("", play_earlier), (", in every event", enter_every_event)]:
            with tempfile.TemporaryDirectory() as data:
                prepare(build, data)
                for size in readings.SIZES:
                    seconds, cpu_seconds = sorted(launch(build, data, size, display.name)
                                                  for _ in range(LAUNCHES))[LAUNCHES // 2]
                    readings.report(f"Launch to the first scene{player}, median of {LAUNCHES}, "
                                    f"{readings.size_text(size)}", seconds, TARGET_SECONDS, "s",
                                    f"{cpu_seconds:.2f} s of the whole process's CPU")
    return readings.exit_status()


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(main(Path(sys.argv[1])))
