#!/usr/bin/python3
"""Measures what the game costs at rest in a real window: on the map, then on the board.

    idle.py BUILD_FOLDER

It runs the game on a virtual X display, lets each scene settle, and then reads the CPU time of
the whole process, all its threads included, over half a minute.
"""

import os
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

TARGET_SHARE = 2.0
# Longer than the game waits, after the last touch, before what only looks alive comes to rest.
SETTLE_SECONDS = 15
MEASURED_SECONDS = 30
SIZE = (540, 960)
# The map's Play button, in pixels from the window's top left corner.
PLAY_BUTTON = (451, 811)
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


def start_display():
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                               "-nolisten", "tcp"], pass_fds=[write], stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as answer:
        return server, ":" + answer.readline().strip()


def cpu_seconds(pid):
    fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def share_of_a_core(pid):
    before = cpu_seconds(pid)
    time.sleep(MEASURED_SECONDS)
    return (cpu_seconds(pid) - before) / MEASURED_SECONDS * 100


def report(scene, share):
    verdict = "ok" if share <= TARGET_SHARE else "MISSED"
    print(f"{f'At rest on the {scene}, whole process, {MEASURED_SECONDS} s':<56}"
          f"{share:7.2f} % of a core   at most {TARGET_SHARE} %   {verdict}", flush=True)


def watch_log(game, seen):
    """Reads the game's log to its end, so that it never waits on a full pipe."""
    for line in game.stderr:
        for mark, event in seen.items():
            if mark in line:
                event.set()


def measure(build, data, display, warm_up=False, player=""):
    environment = os.environ | {"DISPLAY": display, "SDL_AUDIODRIVER": "dummy"}
    command = [build / "glamfold", "--data", data, "--size", f"{SIZE[0]}x{SIZE[1]}"]
    seen = {READY: threading.Event(), ON_BOARD: threading.Event()}
    with subprocess.Popen(command, text=True, env=environment, stderr=subprocess.PIPE) as game:
        try:
            if warm_up:
                threading.Thread(target=watch_log, args=(game, seen), daemon=True).start()
                seen[READY].wait(60)
                time.sleep(SETTLE_SECONDS)
            else:
                measure_game(game, seen, environment, player)
        finally:
            game.terminate()
            game.wait()


def close_pop_ups(window, environment):
    """Closes what the events open on the map, one after another with the back key."""
    for _ in range(POP_UPS_AT_MOST):
        time.sleep(2)
        subprocess.run(["xdotool", "key", "--window", window, "Escape"], env=environment,
                       check=True)


def measure_game(game, seen, environment, player):
    threading.Thread(target=watch_log, args=(game, seen), daemon=True).start()
    if not seen[READY].wait(60):
        sys.exit("The game showed no first scene.")
    window = subprocess.run(["xdotool", "search", "--sync", "--name", "^Glamfold$"],
                            env=environment, capture_output=True, text=True, timeout=10).stdout.split()
    if player:
        close_pop_ups(window[0], environment)
    time.sleep(SETTLE_SECONDS)
    on_map = share_of_a_core(game.pid)
    report(f"map{player}", on_map)
    # A press and a release in one frame would be no tap.
    for action in [["mousemove", "--window", window[0], *map(str, PLAY_BUTTON)],
                   ["mousedown", "1"], ["mouseup", "1"]]:
        subprocess.run(["xdotool", *action], env=environment, check=True)
        time.sleep(0.5)
    if not seen[ON_BOARD].wait(10):
        sys.exit("The Play button opened no board.")
    time.sleep(SETTLE_SECONDS)
    report(f"board{player}", share_of_a_core(game.pid))


def main(build):
    server, display = start_display()
    try:
        # After some play, then inside every event that runs today.
        for script in [None, INSIDE_EVERY_EVENT]:
            with tempfile.TemporaryDirectory() as data:
                play_earlier(build, data, script)
                # The first launch after the earlier play shows the map differently; a player's
                # usual return is the second.
                measure(build, data, display, warm_up=True)
                measure(build, data, display, player=" in every event" if script else "")
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(Path(sys.argv[1]))
