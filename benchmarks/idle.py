#!/usr/bin/python3
"""Measures what the game costs in a real window, at the desktop's size and at a small one: at rest
on the map, the entry into the board from the tap on Play until it rests, and at rest on the board;
and its memory through all of it against the bare window's of the same size.

    idle.py BUILD_FOLDER

It runs the game on the display that it is given, or on a virtual X display of its own, lets each
scene settle, and then reads the CPU time of the whole process, all its threads included.
"""

import os
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

import readings

TARGET_SHARE = 2.0
# Longer than the game waits, after the last touch, before what only looks alive comes to rest.
SETTLE_SECONDS = 15
MEASURED_SECONDS = 30
# The map's Play button, as a share of the window from its top left corner.
PLAY_BUTTON = (451 / 540, 811 / 960)
# The board's entry, from the tap on Play until a second of the process takes no more than this,
# and the most that it may take.
ENTRY_TARGET_SECONDS = 3
ENTRY_LONGEST_SECONDS = 30
MEMORY_TARGET_MB = 120
GROWTH_TARGET_MB = 5
EARLIER_PLAY = "start\nplay until state mapTasksDone.count >= 5\n"
INSIDE_EVERY_EVENT = Path(__file__).parent / "steps" / "inside_every_event.play"
# That the events open as the map comes up.
POP_UPS_AT_MOST = 8
READY = "[InitialGameLoader] initial game loading finished"
ON_BOARD = "[GameScene] starting loading MergeLevelScene"


def play_earlier(build, data, script=None):
    an_hour_ago = time.strftime("%Y-%m-%dT%H:%M:%S", time.gmtime(time.time() - 3600))
    subprocess.run([build / "glamfold-drive", "--data", data, "--now", an_hour_ago,
                    *([script] if script else [])],
                   input=None if script else EARLIER_PLAY, text=True, stderr=subprocess.DEVNULL,
                   check=True)


def share_of_a_core(pid):
    before = readings.cpu_seconds(pid)
    time.sleep(MEASURED_SECONDS)
    return (readings.cpu_seconds(pid) - before) / MEASURED_SECONDS * 100


def report(scene, share, size):
    readings.report(f"At rest on the {scene}, whole process, {MEASURED_SECONDS} s, {size}", share,
                    TARGET_SHARE, "%")


def watch_log(game, seen):
    """Reads the game's log to its end, so that it never waits on a full pipe."""
    for line in game.stderr:
        for mark, event in seen.items():
            if mark in line:
                event.set()


def measure(build, data, display, size, warm_up=False, player=""):
    environment = os.environ | {"DISPLAY": display, "SDL_AUDIODRIVER": "dummy"}
    command = [build / "glamfold", "--data", data, "--size", readings.size_text(size)]
    seen = {READY: threading.Event(), ON_BOARD: threading.Event()}
    with subprocess.Popen(command, text=True, env=environment, stderr=subprocess.PIPE) as game:
        memory = readings.MemorySampler(game.pid)
        try:
            if warm_up:
                threading.Thread(target=watch_log, args=(game, seen), daemon=True).start()
                seen[READY].wait(60)
                time.sleep(SETTLE_SECONDS)
            else:
                measure_game(game, seen, environment, size, player)
        finally:
            game.terminate()
            game.wait()
            memory.stop()
    if not warm_up:
        bare = readings.bare_window(build, size, environment)
        readings.report_memory(f"map and board{player}, {readings.size_text(size)}", memory, bare,
                               MEMORY_TARGET_MB, GROWTH_TARGET_MB)


def close_pop_ups(window, environment):
    """Closes what the events open on the map, one after another with the back key."""
    for _ in range(POP_UPS_AT_MOST):
        time.sleep(2)
        subprocess.run(["xdotool", "key", "--window", window, "Escape"], env=environment,
                       check=True)


def measure_game(game, seen, environment, size, player):
    threading.Thread(target=watch_log, args=(game, seen), daemon=True).start()
    if not seen[READY].wait(60):
        sys.exit("The game showed no first scene.")
    window = subprocess.run(["xdotool", "search", "--sync", "--name", "^Glamfold$"],
                            env=environment, capture_output=True, text=True, timeout=10).stdout.split()
    if player:
        close_pop_ups(window[0], environment)
    time.sleep(SETTLE_SECONDS)
    where = readings.size_text(size)
    report(f"map{player}", share_of_a_core(game.pid), where)
    play = [str(round(share * side)) for share, side in zip(PLAY_BUTTON, size)]
    before, tapped = readings.cpu_seconds(game.pid), time.monotonic()
    # A press and a release in one frame would be no tap.
    for action in [["mousemove", "--window", window[0], *play], ["mousedown", "1"],
                   ["mouseup", "1"]]:
        subprocess.run(["xdotool", *action], env=environment, check=True)
        time.sleep(0.5)
    if not seen[ON_BOARD].wait(10):
        sys.exit("The Play button opened no board.")
    readings.wait_until_rest(game.pid, TARGET_SHARE, ENTRY_LONGEST_SECONDS)
    readings.report(f"Entering the board, from the tap to rest{player}, {where}",
                    readings.cpu_seconds(game.pid) - before, ENTRY_TARGET_SECONDS, "CPU s",
                    f"whole process, over {time.monotonic() - tapped:.0f} s")
    time.sleep(SETTLE_SECONDS)
    report(f"board{player}", share_of_a_core(game.pid), where)


def main(build):
    with readings.Display() as display:
        # After some play, then inside every event that runs today.
        for script in [None, INSIDE_EVERY_EVENT]:
            with tempfile.TemporaryDirectory() as data:
                play_earlier(build, data, script)
                for size in readings.SIZES:
                    # The first launch after the earlier play shows the map differently; a
                    # player's usual return is the second.
                    if size == readings.SIZES[0]:
                        measure(build, data, display.name, size, warm_up=True)
                    measure(build, data, display.name, size,
                            player=" in every event" if script else "")
    return readings.exit_status()


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(main(Path(sys.argv[1])))
