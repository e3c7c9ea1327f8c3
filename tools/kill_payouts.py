#!/usr/bin/env python3
"""Cuts the game short at every frame of each purchase and of each event's reward being collected.

Each case plays a purchase scenario, or an event's, up to the tap that pays or collects, and then
kills the game (or leaves it for longer than a reload waits) that many frames later. The next
launch leaves each pop-up that it shows, settles what it owed and delivers its queue, and then its
balance must be either the one of a game cut short right before the tap or the one of a game cut
short once it was all over: nothing dropped, nothing doubled. The store must have charged as many
orders as the player has payments and subscriptions more, confirmed every one, and the game's
server granted those very orders, once each.

The balance is every counter, the board with its pending items and inventory, the purchases, and
what the case names of its feature's state: the sale bought, the pass, the ladder's step.
"""

import argparse
import hashlib
import json
import os
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

SCENARIOS = Path(__file__).resolve().parent.parent / "tests/scenarios"
FRAME_RATE = 60
CHARGED = "[Test store] Charged order "
# Every frame of the round trips to the server and the store, then now and then up to the end.
FRAMES = [*range(0, 24), 30, 40, 60, 120]
# Long after the tap, when all is over.
LAST_FRAME = 300
# The compact run of the test suite, each case cut short as named after so many frames: a pack and
# a subscription killed around their round trips, and the bank and an event's extension left for a
# reload right at the tap.
QUICK = [("crystal-pack", "crash", [2, 6, 10]), ("vip", "crash", [2, 6, 10]),
         ("gems-bank", "away", [0]), ("event-extension", "away", [0])]
PLAYER = ["start", "given tutorials done", "given level 6", "given energy 5000", "sync"]
SALES = ["sales.history"]
BANK = ["piggyBank.crystals", "piggyBank.stage", "piggyBank.prizesGiven", "piggyBank.bought",
        "piggyBank.toPay"]
HALLOWEEN = ["halloween.candies", "halloween.pending", "halloween.obtained", "halloween.candyBag",
             "halloween.candyBagToGrant", "halloween.initialGift"]
LOTTERY = ["lottery.tickets", "lottery.scratched", "lottery.won", "lottery.collected"]
SEASON = ["seasonPass.points", "seasonPass.stage", "seasonPass.ready", "seasonPass.freeTaken",
          "seasonPass.goldTaken", "seasonPass.grandPrizes", "seasonPass.grandPrizeReady",
          "seasonPass.milestones"]
TRAINS = [f"trains.tracks.{track}.{key}" for track in range(3)
          for key in ("cars", "prizes", "sent", "boughtItems")]
CHRISTMAS = ["christmas.lollipops", "christmas.gift", "christmas.purchased", "christmas.stages"]
# How the game is cut short: killed and launched again, or left for longer than a reload waits.
CUTS = {"crash": ["crash", "start"], "away": ["away 6m", "wait 5s"]}
# Or killed, and launched again without these files of its data folder: the settings, with the
# actions that had not reached the server yet.
DAMAGES = {"lost-preferences": ["preferences.sqlite", "preferences.sqlite-wal",
                                "preferences.sqlite-shm"]}
MOST_POP_UPS = 20
# A unit of energy comes every two minutes.
ENERGY_GROWN_AWAY = 3
SETTLE = ["until state services.pendingPurchases.count == 0",
          "until state payments.unconfirmed == 0", "sync", "print state"]


def case(scenario, tap, keys=(), occurrence=1, before=(), then=()):
    """The lines of a scenario (its file, or the lines themselves) up to its `occurrence`th line
    `tap`, which pays or collects; `keys` are the feature's own state paths, and `before` lines are
    played right before the tap. `then` lists how far the purchase's route may go on once it is paid,
    before a reload drops it: each as the numbers that it adds, the records that it merges and the
    values that it sets."""
    return {"scenario": scenario, "tap": tap, "keys": list(keys), "occurrence": occurrence,
            "before": list(before), "then": list(then)}


# Every purchase that the game offers, and every event's reward, as the scenarios of each reach it.
CASES = {
    # The store's crystals, its bundle, VIP and the Gold pass.
    "crystal-pack": case([*PLAYER, "open board", "include steps/buy_pack.play"],
                         "tap pack2/buyButton"),
    "shop-bundle": case("fashion_bundle.play", "tap buyButton", ["bundle.bought"]),
    "vip": case("vip.play", 'tap "$4.99"', ["vip.active", "vip.maxEnergy"]),
    "season-pass": case("season_pass_gold.play", "tap buyTicketButton",
                        ["seasonPass.gold", "seasonPass.waitingGold", "seasonPass.maxEnergy"]),
    "season-pass-store": case("season_pass_store.play", "tap battlePass/buyButton",
                              ["seasonPass.gold", "seasonPass.waitingGold"], occurrence=2),
    "disable-ads": case("remove_ads.play", "tap removeAds1/buyButton", ["vip.adsDisabled"]),
    # The sales.
    "starter-pack": case("starter_pack_purchase.play", "tap buyButton", SALES),
    "ultimate-value-deal": case("ultimate_value_deal.play", "tap buyButton", SALES),
    "energy-sale": case("energy_sale.play", "tap buyButton", SALES, occurrence=2),
    "inventory-deal": case("inventory_deal.play", "tap buyButton", SALES),
    "milestone-sale": case("milestone_sale.play", "tap buyButton", SALES),
    "recharge": case("recharge_offer.play", "tap buyButton", SALES),
    "special-merge-pack": case("special_merge_pack.play", "tap buyButton", SALES),
    "tournament-sale": case("tournament_sale_purchase.play", "tap buyButton", SALES),
    "weekend-sale": case("weekend_sale.play", "tap buyButton", SALES),
    "hero-decor-sale": case("hero_decor_sale.play", 'tap "$4.99"', SALES + ["decors"]),
    # The store opens for a variant that costs more crystals than the player has, and once the pack
    # is paid the variant is bought with them.
    "avatar-variant": case("avatar_crystals_store.play", "tap pack2/buyButton",
                           ["decors", "boughtDecors"],
                           # The variant is bought, and may be shown too, which keeps the one
                           # shown before among those had.
                           then=[{"crystals": -20, "boughtDecors": {"episode-avatar": {"t6": [23]}}},
                                 {"crystals": -20, "decors": {"episode-avatar": {"t6": 23}},
                                  "boughtDecors": {"episode-avatar": {"t6": [11, 23]}}}]),
    "gems-bank": case("gems_bank_buyout.play", "tap purchaseButton", BANK),
    "gift-rush-gift": case("gift_rush.play", "tap giftRow2/buyButton", ["giftRush.step"]),
    "candy-bag": case("halloween_candy_bag.play", "tap buyButton",
                      HALLOWEEN + ["decors", "avatars"], occurrence=2),
    "halloween-store-bag": case("halloween_event.play", "tap halloweenBag1/crystalsButton",
                                HALLOWEEN),
    "christmas-shop": case("christmas_purchases.play", "tap offer4/buyButton", CHRISTMAS),
    "christmas-goody-bag": case("christmas_goody_bag.play", "tap buyButton", CHRISTMAS + SALES),
    "christmas-decor-sale": case("hero_decor_sale_christmas.play", 'tap "$29.99"',
                                 SALES + ["decors", "avatars"]),
    "event-extension": case("premiere_extension.play", 'tap "$1.99"', ["mergeEvents"]),
    "daily-deal": case("store.play", "tap dailyDeal/buyButton", ["sales.history"]),
    "event-decor-sale": case("hero_decor_sale_event.play", "tap decorBundle/buyButton",
                              SALES + ["decors"]),
    # The events' rewards.
    "christmas-gift": case("christmas_event.play", "tap continueButton", CHRISTMAS + ["avatars"]),
    "christmas-stage": case("christmas_purchases.play", "tap continueButton",
                            CHRISTMAS + ["avatars"], occurrence=2),
    "christmas-grand-prize": case("christmas_purchases.play", "tap continueButton",
                                  CHRISTMAS + ["avatars", "christmas.finished"], occurrence=4),
    "halloween-gift": case("halloween_event.play", "tap collectButton",
                           HALLOWEEN + ["avatars"]),
    "halloween-stages": case("halloween_event.play", "tap collectButton", HALLOWEEN,
                             occurrence=3),
    "gift-rush-free": case("gift_rush.play", "tap giftRow0/freeButton", ["giftRush.step"]),
    "lottery": case("energy_lottery.play", "double-tap ticket4/ticketButton", LOTTERY),
    "season-reward": case("season_pass.play", "tap stage1/passFreeItem/claimButton", SEASON),
    "season-milestone": case("season_pass_milestones.play", "tap milestone1/claimButton", SEASON),
    "season-grand-prize": case("season_pass.play", "tap grandPrize/claimButton", SEASON),
    "tournament": case("weekend_tournament.play", "tap getRewardsButton",
                       ["tournament.active", "tournament.finished"]),
    "gems-bank-chest": case("gems_bank.play", "open map", BANK, occurrence=2),
    "event-finish": case("premiere_event.play", 'tap "Okay"', ["mergeEvents", "tickets"]),
    "event-reward": case("premiere_event.play", 'tap "Claim"', ["mergeEvents", "tickets"]),
    "train-car": case("train_deliveries.play", "tap FreightCarHolder-0/collectItemButton", TRAINS),
    "train-prizes": case("train_deliveries.play", "tap collectRewardsButton", TRAINS),
    "wheel": case("wheel.play", "tap freeButton", ["spinsToday"]),
    "payback": case("crystals_payback.play", "tap collectRewardButton", ["payback"]),
    # The prize is granted once the video has played, before its pop-up shows it.
    "free-video-prize": case("free_video_prize.play", "tap watchButton", ["freeVideoPrize.active"],
                             occurrence=2),
}


class Failure(Exception):
    pass


def expand(scenario, folder=SCENARIOS):
    """The lines of a scenario with its includes in place, without comments and blank lines."""
    if isinstance(scenario, str):
        path = folder / scenario
        return expand(path.read_text().splitlines(), path.parent)
    lines = []
    for line in scenario:
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        if line.startswith("include "):
            lines += expand(line.split(" ", 1)[1], folder)
        else:
            lines.append(line)
    return lines


def prefix(spec):
    """The lines that bring the player to the tap, and the tap."""
    lines = expand(spec["scenario"])
    taps = [index for index, line in enumerate(lines) if line == spec["tap"]]
    if len(taps) < spec["occurrence"]:
        raise Failure(f"{spec['scenario']} has no line {spec['tap']!r} "
                      f"(the {spec['occurrence']}th)")
    at = taps[spec["occurrence"] - 1]
    return lines[:at] + ["network on", "service store ok", *spec["before"], "print state"], lines[at]


def path_value(state, path):
    for part in path.split("."):
        if isinstance(state, list):
            if part == "count":
                return len(state)
            state = state[int(part)] if int(part) < len(state) else None
        else:
            state = state.get(part) if isinstance(state, dict) else None
    return state


def balance(state, keys):
    board = state["board"]
    found = {
        "coins": state["coins"], "crystals": state["crystals"], "energy": state["energy"],
        "experience": state["experience"], "level": state["level"],
        "payments": state["payments"]["made"],
        "subscriptions": len(state["services"]["subscriptions"]),
        "pending": sorted(board["pending"]), "inventory": board["inventory"],
        "slots": board["slots"],
        "cells": sorted((cell["floor"], cell["x"], cell["y"], cell["item"])
                        for cell in board["cells"]),
    }
    found.update({key: path_value(state, key) for key in keys})
    return found


def differences(one, other):
    return {key: (one[key], other[key]) for key in one if one[key] != other.get(key)}


class Runner:
    def __init__(self, driver):
        self.driver = driver

    def run(self, name, frames, how="crash"):
        """Plays the case up to its tap, cuts it short `frames` frames after the tap (before it, for
        None), and settles. Returns the balance at last, once the store's books and the server's
        payments have been checked against it, and the seconds that it took."""
        started = time.monotonic()
        spec = CASES[name]
        lines, tap = prefix(spec)
        cut = [] if frames is None else [tap, f"wait {frames * 1000 // FRAME_RATE}ms"]
        with tempfile.TemporaryDirectory(prefix="glamfold-payout-") as folder:
            if how in DAMAGES:
                # What the settings held and the server had not heard of is lost with them, so the
                # server hears of all before the tap.
                lines = lines[:-1] + ["sync", lines[-1]]
                now, output = self.damage(folder, lines + cut, DAMAGES[how])
                status, rest = self.play(folder, ["start"], now)
                output += rest
            else:
                status, output = self.play(folder, lines + cut + CUTS[how])
            states, orders = [], []
            for line in output:
                if line.startswith("{") and '"board":' in line:
                    states.append(json.loads(line))
                elif CHARGED in line and states:
                    orders.append(line.split(CHARGED)[1].strip())
            if status != 0 or len(states) != 2:
                log = "\n".join(line[:300] for line in output[-40:])
                raise Failure(f"{name}, cut by {how} {frames} frames after the tap: the driver "
                              f"failed ({status}):\n{log}")
            granted = granted_orders(Path(folder))
            books = Path(folder) / "stand_ins/store.json"
            unconfirmed = [order for order in
                           (json.loads(books.read_text())["orders"] if books.exists() else [])
                           if not order.get("isConfirmed")]
        before, after = (balance(state, spec["keys"]) for state in states)
        charged = len(orders)
        paid = (after["payments"] + after["subscriptions"] - before["payments"] -
                before["subscriptions"])
        where = f"{name}, cut by {how} {frames} frames after the tap"
        if unconfirmed:
            raise Failure(f"{where}: the store still holds {len(unconfirmed)} unconfirmed orders")
        if charged != paid or sorted(orders) != sorted(granted[-charged:] if charged else []):
            raise Failure(f"{where}: the store charged {charged} orders, the player has {paid} "
                          f"payments more, and the server granted {granted}")
        return after, time.monotonic() - started

    def damage(self, folder, lines, files):
        """Plays the lines and kills the game, then removes those files of its data folder.
        Returns the game's clock then and what it printed."""
        result = subprocess.run(
            [self.driver, "--data", folder, "--seed", "1"],
            input="\n".join(lines + ["print state now", "crash", ""]), stdout=subprocess.PIPE,
            stderr=subprocess.STDOUT, text=True, errors="replace", timeout=600)
        output = result.stdout.splitlines()
        now = next((json.loads(line) for line in reversed(output) if line.startswith('"')), None)
        for name in files:
            (Path(folder) / name).unlink(missing_ok=True)
        return now, output

    def play(self, folder, lines, now=None):
        """Plays the lines, then launches the game again, leaves each pop-up that its start shows
        as a player who is done with it does, and settles. Returns the status and what it printed."""
        clock = ["--now", now] if now else []
        game = subprocess.Popen([self.driver, "--data", folder, "--seed", "1", *clock],
                                start_new_session=True, stdin=subprocess.PIPE,
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                                errors="replace")
        output = []

        def pop_ups_after(script):
            """Plays the lines and returns the pop-ups shown then, or None if the game ended."""
            game.stdin.write("\n".join(script + ["print state popups", ""]))
            game.stdin.flush()
            for line in game.stdout:
                output.append(line.rstrip("\n"))
                if line.startswith('["') or line.startswith("[]"):
                    try:
                        return json.loads(line)
                    except json.JSONDecodeError:
                        pass
            return None

        try:
            # Each start route may bring its pop-up after the one before it is gone.
            shown = pop_ups_after(lines + ["wait 3s"])
            for _ in range(MOST_POP_UPS):
                if shown is None:
                    break
                if not shown:
                    shown = pop_ups_after(["wait 3s"])
                    if not shown:
                        break
                shown = pop_ups_after(["back", "wait 2s"])
            game.stdin.write("\n".join(SETTLE + [""]))
            game.stdin.close()
            output += [line.rstrip("\n") for line in game.stdout]
            return game.wait(timeout=600), output
        except (BrokenPipeError, subprocess.TimeoutExpired):
            return None, output
        finally:
            if game.poll() is None:
                os.killpg(game.pid, signal.SIGKILL)
            game.wait()

    @staticmethod
    def judge(name, how, unpaid, paid, cuts):
        """Whether each cut left the case unpaid or paid; returns how many did which."""
        tally = [0, 0]
        # The route that a reload drops after the payment may also live on to its end.
        done = [paid, *(went_on(paid, then) for then in CASES[name]["then"])]
        for frames, found in cuts:
            if how == "away":
                # Below its limit, energy grows while the player is away, before or after the tap.
                found = dict(found, energy=next(
                    (one["energy"] for one in (unpaid, *done)
                     if abs(found["energy"] - one["energy"]) <= ENERGY_GROWN_AWAY), found["energy"]))
            if found != unpaid and found not in done:
                raise Failure(f"{name}, cut by {how} {frames} frames after the tap: the balance "
                              f"differs from one cut before it by {differences(found, unpaid)} "
                              f"and from one cut after it by {differences(found, paid)}")
            tally[found != unpaid] += 1
        return tally


def went_on(paid, then):
    """The balance once the paid purchase's route has gone on to do `then`: its numbers added to
    the balances, its records merged into the paid balance's, its other values in their place."""
    def merged(value, change):
        if isinstance(change, dict) and isinstance(value, dict):
            return {**value, **{key: merged(value.get(key), part) for key, part in change.items()}}
        return change
    return {key: value + then[key] if isinstance(then.get(key), int) else
            merged(value, then[key]) if key in then else value for key, value in paid.items()}


def masked(order):
    """The tag by which the log names an order: a short digest, never the order's id itself."""
    return "#" + hashlib.sha256(order.encode()).hexdigest()[:10]


def granted_orders(folder):
    """The tags of the store's orders that the game's own server has granted, oldest first: its
    payments, then its subscriptions."""
    database = sqlite3.connect(folder / "server/server.sqlite")
    try:
        return [masked(order) for (order,) in database.execute(
            "SELECT store_order FROM payments WHERE store_order != '' ORDER BY rowid")] + [
            masked(order) for (order,) in database.execute(
                "SELECT id FROM subscription_orders ORDER BY rowid")]
    finally:
        database.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("driver", help="the path of glamfold-drive")
    parser.add_argument("--quick", action="store_true", help="a few frames of a few cases")
    parser.add_argument("--case", action="append", choices=sorted(CASES))
    parser.add_argument("--cut", action="append", choices=sorted([*CUTS, *DAMAGES]),
                        help="how the game is cut short: crash (the default), away, or a crash that "
                        "loses files")
    parser.add_argument("--jobs", type=int, default=3)
    options = parser.parse_args()
    options.cut = options.cut or ["crash"]

    runner = Runner(options.driver)
    if options.quick and not options.case:
        plan = QUICK
    else:
        plan = [(name, how, FRAMES) for name in options.case or CASES for how in options.cut]
    failures = 0
    with ThreadPoolExecutor(options.jobs) as pool:
        runs = {(name, how, tuple(frames)): [pool.submit(runner.run, name, at, how)
                                             for at in [None, LAST_FRAME, *frames]]
                for name, how, frames in plan}
        for (name, how, frames), (unpaid, paid, *cuts) in runs.items():
            try:
                (unpaid, seconds), (paid, more) = unpaid.result(), paid.result()
                found = [(at, cut.result()) for at, cut in zip(frames, cuts)]
                seconds += more + sum(taken for _, (_, taken) in found)
                undone, done = runner.judge(name, how, unpaid, paid,
                                            [(at, balance) for at, (balance, _) in found])
                # A reward that the next launch hands out again ends alike, cut before or after.
                ends = ("each ended as one never cut" if unpaid == paid else
                        f"{undone} left it unpaid and {done} paid")
                print(f"{name}, cut by {how}: {undone + done} cuts, {ends}; its runs took "
                      f"{seconds / 60:.1f} minutes", flush=True)
            except Failure as failure:
                failures += 1
                print(f"{failure}", file=sys.stderr, flush=True)
    if failures:
        print(f"{failures} of {len(runs)} cases failed", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
