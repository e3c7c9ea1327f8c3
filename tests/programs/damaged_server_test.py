#!/usr/bin/env python3
"""A server's file of players that is lost or damaged costs no player without a word.

A standalone server whose file is missing, empty, truncated, garbled or bit-flipped puts its copy in
the file's place; with no sound copy it refuses to start and says why, unless it is told to begin
anew; a first start in an empty folder makes the file. The game's own server, killed with the last
moves in its write-ahead log, finds that log damaged in each of several ways, goes back to its copy,
and the player is told; an undamaged log keeps those moves.

    damaged_server_test.py BUILD_FOLDER
"""

import argparse
import os
import random
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent.parent / "tools"))
from backend_client import Player, ServerError, add_coins, coins_of, settings  # noqa: E402
from server_processes import HOST, free_port  # noqa: E402

PLAYERS = 20
START_SECONDS = 20
failures = []


def fail(message):
    print(f"FAILED: {message}")
    failures.append(message)


class Server:
    """A standalone server on a folder; `process` is None once it has ended by itself."""

    def __init__(self, program, folder, log, *extra):
        self.address = (HOST, free_port())
        self.log_path = log
        with open(log, "w") as output:
            self.process = subprocess.Popen(
                [program, "--port", str(self.address[1]), "--data", str(folder), *extra],
                stdout=output, stderr=output, stdin=subprocess.DEVNULL)
        deadline = time.monotonic() + START_SECONDS
        while "Listening on" not in self.log() and time.monotonic() < deadline:
            if self.process.poll() is not None:
                return
            time.sleep(0.05)

    def log(self):
        return Path(self.log_path).read_text(errors="replace")

    def has_started(self):
        return self.process.poll() is None and "Listening on" in self.log()

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
        self.process.wait()


def play(server, keys):
    """Each player's coins after a log-in and a delivery."""
    coins = {}
    for number in range(PLAYERS):
        player = Player([server.address], keys, f"damaged-{number}")
        player.log_in()
        coins[player.device] = coins_of(player.update([add_coins(number % 5)] * (1 + number % 3)))
        player.close()
    return coins


def holdings(server, keys):
    """Each player's coins as a log-in finds them; an error for a log-in that fails."""
    coins = {}
    for number in range(PLAYERS):
        player = Player([server.address], keys, f"damaged-{number}")
        try:
            coins[player.device] = coins_of(player.log_in())
        except ServerError as error:
            coins[player.device] = f"failed: {error}"
        player.close()
    return coins


def damage(file, kind):
    size = file.stat().st_size
    if kind == "missing":
        file.unlink()
    elif kind == "empty":
        file.write_bytes(b"")
    elif kind == "truncated":
        os.truncate(file, size // 2)
    elif kind == "garbled":
        with open(file, "r+b") as opened:
            opened.seek(size // 2 // 4096 * 4096)
            opened.write(random.Random(1).randbytes(4096))
    elif kind == "bit-flipped":
        # A bit of each of the first page's header and of a page in the middle.
        data = bytearray(file.read_bytes())
        for at in (100, 105, size // 2 // 4096 * 4096 + 1):
            data[at] ^= 0x10
        file.write_bytes(bytes(data))


def check_standalone(program, work, keys):
    first = work / "first"
    server = Server(program, first, work / "first.log")
    if not server.has_started():
        fail(f"a first start in an empty folder failed: {server.log()}")
        return
    if "Keeping 0 players in" not in server.log() or not (first / "server.sqlite").exists():
        fail(f"a first start did not make the file and say so: {server.log()}")
    expected = play(server, keys)
    server.stop()
    server = Server(program, first, work / "again.log")
    if "Keeping 20 players in" not in server.log():
        fail(f"a start did not tell how many players it holds: {server.log()}")
    server.stop()

    for kind in ("missing", "empty", "truncated", "garbled", "bit-flipped"):
        for has_copy in (True, False):
            name = f"{kind} {'with' if has_copy else 'without'} its copy"
            folder = work / name.replace(" ", "-")
            shutil.copytree(first, folder)
            if not has_copy:
                (folder / "server.sqlite.copy").unlink()
            damage(folder / "server.sqlite", kind)
            server = Server(program, folder, f"{folder}.log")
            if has_copy:
                if not server.has_started():
                    fail(f"{name}: the server did not start: {server.log()}")
                    continue
                found = holdings(server, keys)
                server.stop()
                if found != expected:
                    fail(f"{name}: the players did not come back: {found}")
                elif "took its place" not in server.log():
                    fail(f"{name}: the server did not say that its copy took the file's place")
                else:
                    print(f"standalone, file {name}: the copy took its place, "
                          f"{len(found)} players kept")
                continue
            if server.has_started():
                server.stop()
                fail(f"{name}: the server started without its players: {server.log()}")
                continue
            if "--new-database" not in server.log():
                fail(f"{name}: the refusal did not say what to do: {server.log()}")
                continue
            anew = Server(program, folder, f"{folder}-anew.log", "--new-database")
            started = anew.has_started() and "Keeping 0 players in" in anew.log()
            anew.stop()
            if not started:
                fail(f"{name}: --new-database did not begin anew: {anew.log()}")
            else:
                refusal = [line for line in server.log().splitlines() if "--new-database" in line]
                print(f"standalone, file {name}: refused (\"{refusal[0].split(' E ', 1)[-1]}\"), "
                      f"then begun anew when told")


def run_drive(drive, folder, lines, log):
    script = folder.parent / f"{folder.name}.play"
    script.write_text("\n".join(lines) + "\n")
    with open(log, "a") as errors:
        done = subprocess.run([drive, "--quiet", "--data", str(folder), str(script)],
                              stdout=subprocess.PIPE, stderr=errors, text=True, timeout=600)
    return done.returncode, done.stdout.strip()


def killed_after(drive, folder, lines, log):
    """Plays the lines and kills the game, as SIGKILL does, once they have printed their last."""
    script = folder.parent / f"{folder.name}-killed.play"
    script.write_text("\n".join(lines + ['print state coins', 'wait 30m']) + "\n")
    with open(log, "a") as errors:
        game = subprocess.Popen([drive, "--quiet", "--data", str(folder), str(script)],
                                stdout=subprocess.PIPE, stderr=errors, text=True,
                                start_new_session=True)
        printed = game.stdout.readline().strip()
        os.killpg(game.pid, signal.SIGKILL)
        game.wait()
    return printed


STANDING = ["print state coins", "print state level", "print state crystals"]


def check_own_server_log(drive, work):
    log = work / "drive.log"
    played = work / "played"
    code, _ = run_drive(drive, played, ["start", "given tutorials done", "given coins 321",
                                        "given level 4", "sync", "restart", "start", "wait 5s",
                                        "sync"], log)
    code, expected = run_drive(drive, played, ["start", *STANDING], log)
    if code != 0:
        fail("the progress could not be played")
        return
    killed = work / "killed"
    shutil.copytree(played, killed)
    printed = killed_after(drive, killed, ["start", "given coins 4321", "given crystals 765",
                                           "sync"], log)
    wal = killed / "server" / "server.sqlite-wal"
    if printed != "4321" or not wal.exists() or wal.stat().st_size <= 32:
        fail(f"the kill left no log of the last moves: printed {printed!r}, "
             f"{wal.stat().st_size if wal.exists() else 'no'} bytes of log")
        return

    latest = "\n".join(["4321", expected.splitlines()[1], "765"])
    kept = work / "kept"
    shutil.copytree(killed, kept)
    code, found = run_drive(drive, kept, ["start", "wait 5s", "expect not popup progress_loss",
                                          "print state coins"], log)
    if code != 0 or found != "4321":
        fail(f"an undamaged log after a kill lost the last moves: {found}")
    else:
        print("own server, log undamaged after a kill: the last moves were kept")

    # The log may go on with frames of an earlier round of it, which its salts tell apart: the
    # damage goes to those of this round.
    frames = frames_of_this_round(wal)
    middle, last = frames[len(frames) // 2], frames[-1]
    damages = {
        "a frame garbled": lambda file: garble(file, middle + 100, 64),
        "its header garbled": lambda file: garble(file, 0, 32),
        "its last frame garbled": lambda file: garble(file, last + 100, 64),
        "cut in a frame": lambda file: os.truncate(file, middle + 1000),
        "emptied": lambda file: os.truncate(file, 0),
        "removed": lambda file: file.unlink(),
    }
    for name, harm in damages.items():
        folder = work / f"log-{name.replace(' ', '-')}"
        shutil.copytree(killed, folder)
        harm(folder / "server" / "server.sqlite-wal")
        code, found = run_drive(drive, folder, ["start", "until popup progress_loss", 'tap "OK"',
                                                *STANDING], log)
        if code != 0:
            fail(f"own server, log {name}: the game did not tell of it")
        elif found not in (expected, latest):
            fail(f"own server, log {name}: neither the copy's progress nor the last came back: "
                 f"{expected!r} or {latest!r} but {found!r}")
        elif not (folder / "server" / "server.sqlite.damaged").exists():
            fail(f"own server, log {name}: the damaged file was not kept aside")
        else:
            came = "the copy's" if found == expected else "the last"
            print(f"own server, log {name}: the file went back to its copy, the player was told, "
                  f"and {came} progress came back")


def frames_of_this_round(wal):
    """Where each frame of the log's present round starts."""
    data = wal.read_bytes()
    page_size = struct.unpack(">I", data[8:12])[0]
    frames = []
    for at in range(32, len(data) - 24 - page_size + 1, 24 + page_size):
        if data[at + 8:at + 16] != data[16:24]:
            break
        frames.append(at)
    return frames


def garble(file, at, count):
    with open(file, "r+b") as opened:
        opened.seek(at)
        opened.write(bytes(byte ^ 0x5A for byte in opened.read(count)))


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", type=Path)
    options = parser.parse_args()
    keys = settings(options.build)
    with tempfile.TemporaryDirectory(prefix="glamfold-damaged-server-") as work:
        check_standalone(options.build / "glamfold-server", Path(work), keys)
        check_own_server_log(options.build / "glamfold-drive", Path(work))
        if failures:
            print((Path(work) / "drive.log").read_text(errors="replace")[-4000:]
                  if (Path(work) / "drive.log").exists() else "")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
