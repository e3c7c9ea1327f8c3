#!/usr/bin/python3
"""Times the real game from its launch to a returning player's first scene, and to that of a player
inside every event that runs today.

    launch.py BUILD_FOLDER
"""

import os
import subprocess
import sys
import tempfile
import time
from pathlib import Path

TARGET_SECONDS = 1.5
LAUNCHES = 5
EARLIER_PLAY = "start\nplay until state mapTasksDone.count >= 5\n"
INSIDE_EVERY_EVENT = Path(__file__).parent / "steps" / "inside_every_event.play"
READY = "[InitialGameLoader] initial game loading finished"
UNSEEN = {"SDL_VIDEODRIVER": "offscreen", "SDL_AUDIODRIVER": "dummy"}


def play_earlier(build, data):
    yesterday = time.strftime("%Y-%m-%dT%H:%M:%S", time.gmtime(time.time() - 24 * 3600))
    subprocess.run([build / "glamfold-drive", "--data", data, "--now", yesterday],
                   input=EARLIER_PLAY, text=True, stderr=subprocess.DEVNULL, check=True)


def enter_every_event(build, data):
    """An hour ago, so that the events it entered still run."""
    an_hour_ago = time.strftime("%Y-%m-%dT%H:%M:%S", time.gmtime(time.time() - 3600))
    subprocess.run([build / "glamfold-drive", "--data", data, "--now", an_hour_ago,
                    INSIDE_EVERY_EVENT], stderr=subprocess.DEVNULL, check=True)


def launch(build, data):
    """Returns the seconds that passed, and those in which the main thread ran."""
    start = time.monotonic()
    with subprocess.Popen([build / "glamfold", "--data", data, "--size", "540x960"], text=True,
                          env=os.environ | UNSEEN, stderr=subprocess.PIPE) as game:
        if not any(READY in line for line in game.stderr):
            sys.exit("The game ended before its first scene.")
        seconds = time.monotonic() - start
        cpu_seconds = int(Path(f"/proc/{game.pid}/schedstat").read_text().split()[0]) / 1e9
        game.terminate()
        game.communicate()
    return seconds, cpu_seconds


def main(build):
    for player, prepare in [("", play_earlier), (", in every event", enter_every_event)]:
        with tempfile.TemporaryDirectory() as data:
            prepare(build, data)
            seconds, cpu_seconds = sorted(launch(build, data) for _ in range(LAUNCHES))[LAUNCHES // 2]
        verdict = "ok" if seconds <= TARGET_SECONDS else "MISSED"
        print(f"{f'Launch to the first scene{player}, median of {LAUNCHES}':<56}{seconds:7.2f} s   "
              f"at most {TARGET_SECONDS:4} s   {verdict:<7}"
              f"{cpu_seconds:.2f} s of the main thread's CPU", flush=True)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(Path(sys.argv[1]))
