#!/usr/bin/env python3
"""Two real players on one server become friends.

B plays first, so that the server knows B. A finds B among the players offered to visit, visits B
and asks to be friends. B's friends then open on their messages with the request, and accepting
all leaves it in place beside the built-in friend's gift, which is given. B accepts the request,
and each player lists the other.
"""

import json
import subprocess
import sys
import tempfile
import time
from pathlib import Path

PAST_START_POP_UPS = Path(__file__).parent.parent / "scenarios/friends/past_start_pop_ups.play"

ON_MAP = """start
given tutorials done
given sale InvenorySlotsOffer bought
given sale GeneratorsPackSale bought
given level 10
open map
until scene map
wait 3s
until no popup"""


def open_friends(name):
    return f"""tap socialButton
wait 1s
tap friendsButton
until popup ChangePlayerNamePopUp
tap at 270 446
type "{name}"
tap "OK"
until popup FriendsPopUp
wait 1s"""


class Device:
    """A driver on its own data folder, played a line at a time."""

    def __init__(self, drive, folder, url, now):
        self.log = open(f"{folder}.log", "w")
        self.process = subprocess.Popen(
            [drive, "--quiet", "--now", now, "--data", folder, "--backend", url],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.log, text=True)

    def play(self, lines):
        for line in lines.strip().splitlines():
            self.process.stdin.write(line + "\n")
        self.process.stdin.flush()

    def state(self, path):
        """The value at the path, once every line before has run."""
        self.play(f"print state {path}")
        while True:
            line = self.process.stdout.readline()
            if not line:
                raise SystemExit(f"FAILED: the driver ended before printing {path}")
            try:
                return json.loads(line)
            except json.JSONDecodeError:
                continue

    def finish(self):
        self.process.stdin.close()
        if self.process.wait(timeout=600) != 0:
            self.log.flush()
            raise SystemExit(f"FAILED: {Path(self.log.name).read_text()[-3000:]}")


def start_server(server, work):
    log = open(work / "server.log", "w")
    # The timed events that greet a launch are switched off: this is about friends.
    quiet = [f"--remote=features.disable{feature}=1"
             for feature in ("GiftRush", "FreeVideoPrize", "EnergyLottery", "PayBack")]
    process = subprocess.Popen([server, "--data", str(work / "server"), "--port", "0",
                                "--development", *quiet], stderr=log, stdout=log)
    for _ in range(100):
        text = (work / "server.log").read_text()
        if "Listening on " in text:
            return process, text.split("Listening on ")[1].split()[0]
        time.sleep(0.1)
    process.kill()
    raise SystemExit("FAILED: the server did not start")


def main():
    drive, server = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as folder:
        work = Path(folder)
        process, url = start_server(server, work)
        try:
            play(drive, url, work)
        finally:
            process.kill()
            process.wait()
    print("two players became friends")


def find_among_offered(drive, url, work, player_id):
    """A new player to whom the server offers that one to visit, with the players offered."""
    for attempt in range(20):
        a = Device(drive, str(work / f"a{attempt}"), url, f"2026-03-02T11:{attempt:02}:00")
        a.play(ON_MAP)
        offered = [player["id"] for player in a.state("friends.randomFriends")]
        if player_id in offered:
            return a, attempt, offered
        a.finish()
    raise SystemExit("FAILED: the server never offered B to visit")


def play(drive, url, work):
    b = Device(drive, str(work / "b"), url, "2026-03-02T10:00:00")
    b.play(ON_MAP)
    b.play(open_friends("Bea"))
    b.play("sync")
    b_id = b.state("profile.id")
    b.finish()

    a, attempt, offered = find_among_offered(drive, url, work, b_id)
    a.play(open_friends("Ann"))
    # Each time the friends tab is drawn it offers the next player.
    a.play("tap tabFriends\nwait 500ms")
    for _ in range(offered.index(b_id)):
        a.play("tap tabLinks\nwait 300ms\ntap tabFriends\nwait 300ms")
    a.play("""expect text "Bea"
tap randomFriendButton
until scene FriendVisitScene
wait 2s
expect text "Bea"
expect state friends.visitLayout == "AddFriend"
tap addFriendButton
wait 500ms
expect text "Your invitation has been sent"
expect state friends.visitLayout == "NoAction"
sync""")
    a.finish()

    b = Device(drive, str(work / "b"), url, "2026-03-02T13:00:00")
    b.play(f"""start
until scene map
wait 3s
include {PAST_START_POP_UPS}
tap socialButton
wait 1s
tap friendsButton
until popup FriendsPopUp
wait 1s
expect text "Let's become friends!"
expect state friends.requests.count == 2
tap acceptAllButton
wait 3s
expect state friends.requests.count == 1
expect state friends.requests.0.type == "friend-request"
expect state board.pending.0 == "energy-item:0"
expect text "Let's become friends!"
tap acceptButton
wait 3s
expect state friends.requests.count == 0
expect state friends.friends.0.name == "Ann"
sync""")
    b.finish()

    a = Device(drive, str(work / f"a{attempt}"), url, "2026-03-02T14:00:00")
    a.play("""start
until scene map
wait 3s
expect state friends.friends.0.name == "Bea"
sync""")
    a.finish()


if __name__ == "__main__":
    main()
