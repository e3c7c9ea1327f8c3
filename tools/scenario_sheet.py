#!/usr/bin/python3
"""Plays scenarios in a language, photographs every pop-up and scene that each one waits for, and
lays the pictures side by side on sheets, to look at what only those scenarios reach. Prints the
scenarios that stopped early, with the line where they stopped, and writes the texts that each
picture shows untranslated, overflowing or much shrunk to faults.txt beside them."""

import argparse
import re
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

sys.dont_write_bytecode = True
from layout_sheet import LOCALES, write_sheets

ROOT = Path(__file__).resolve().parent.parent
SCENARIOS = ROOT / "tests" / "scenarios"
INCLUDE = re.compile(r"^\s*include\s+(\S+)\s*$")
# The lines after which a scenario stands where it wanted to be.
FAULT_KINDS = ("untranslated: ", "overflowing: ", "small: ")
ARRIVAL = re.compile(r"^\s*(?:play (?:here )?)?until (popup|scene) (\w+)")


def lines_of(script, depth=0):
    """The script with its includes written out in place."""
    for line in script.read_text().splitlines():
        included = INCLUDE.match(line)
        if included and depth < 8:
            yield from lines_of(script.parent / included.group(1), depth + 1)
        else:
            yield line


def photographed(scenario, folder):
    """The scenario with a screenshot after each line that waits for a pop-up or a scene."""
    shots = []
    lines = []
    for line in lines_of(scenario):
        lines.append(line)
        arrival = ARRIVAL.match(line)
        if arrival:
            shot = folder / f"{scenario.stem}-{len(shots) + 1:02}-{arrival.group(2)}.png"
            # The list of pop-ups open marks where each picture's faults begin.
            lines += ["print state popups", "print text faults", f"screenshot {shot}"]
            shots.append(shot)
    return lines, shots


def play(driver, scenario, folder, locale, size):
    lines, shots = photographed(scenario, folder)
    # A scenario that sets a locale of its own keeps it.
    script = "\n".join([f"locale {locale}"] + lines + [""])
    try:
        run = subprocess.run([driver, "--quiet", "--size", size], input=script, text=True,
                             capture_output=True, cwd=scenario.parent, timeout=900)
    except subprocess.TimeoutExpired:
        return scenario.stem, [(shot.stem, shot) for shot in shots if shot.exists()], "timed out", {}
    faults = {}
    shot_faults = None
    taken = iter(shots)
    for line in run.stdout.splitlines():
        if line.startswith("["):
            shot_faults = faults.setdefault(next(taken, shots[-1]).stem, [])
        elif line.startswith(FAULT_KINDS) and shot_faults is not None:
            shot_faults.append(line)
    stop = ""
    if run.returncode != 0:
        failures = re.findall(r"^(\S+:\d+: .*)\n\s+failed: (.*)$", run.stderr, re.MULTILINE)
        stop = " ".join(failures[0]) if failures else run.stderr.strip()[-300:]
    return scenario.stem, [(shot.stem, shot) for shot in shots if shot.exists()], stop, faults


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("driver", type=Path, help="glamfold-drive")
    parser.add_argument("output", type=Path, help="the folder for the sheets and pictures")
    parser.add_argument("--language", default="ru", choices=sorted(LOCALES))
    parser.add_argument("--only", nargs="*", default=[], help="scenarios whose name holds one of these")
    parser.add_argument("--size", default="540x960")
    parser.add_argument("--jobs", type=int, default=3)
    parser.add_argument("--columns", type=int, default=6)
    parser.add_argument("--rows", type=int, default=2)
    parser.add_argument("--scale", type=float, default=0.4)
    options = parser.parse_args()

    scenarios = [path for path in sorted(SCENARIOS.glob("*.play"))
                 if not options.only or any(part in path.stem for part in options.only)]
    folder = (options.output / f"{options.language}-{options.size}").resolve()
    folder.mkdir(parents=True, exist_ok=True)
    with ThreadPoolExecutor(options.jobs) as pool:
        runs = list(pool.map(lambda scenario: play(options.driver.resolve(), scenario, folder,
                                                   LOCALES[options.language], options.size),
                             scenarios))
    pictures = [picture for _, shots, _, _ in runs for picture in shots]
    stopped = [(name, stop) for name, _, stop, _ in runs if stop]
    with open(folder / "faults.txt", "w") as report:
        for _, _, _, faults in runs:
            for shot, lines in faults.items():
                report.writelines(f"{shot}: {line}\n" for line in lines)
    for name, stop in stopped:
        print(f"{name}: {stop}", file=sys.stderr)
    if pictures:
        for sheet in write_sheets(pictures, folder, options.columns, options.rows, options.scale):
            print(sheet)
    print(f"{len(scenarios) - len(stopped)} of {len(scenarios)} scenarios played to their end, "
          f"{len(pictures)} pictures", file=sys.stderr)
    return 1 if stopped else 0


if __name__ == "__main__":
    sys.exit(main())
