#!/usr/bin/python3
"""Checks the built sounds: no clipping, even loudness, no click at either end or at a loop."""

import argparse
import sys
from collections.abc import Iterator
from pathlib import Path

import numpy as np

from sound.loudness import loudness, loudness_over_time
from sound.score import read_score
from sound.wave_file import FULL_SCALE, RATE, read_wave, sample_count

HIGHEST_PEAK = -6  # leaves room for an effect or two on top of the music
# Effects stand above the music, and the music above the ambience.
LOUDNESS_RANGES = {"effect": (-24, -15), "music": (-26, -24), "ambience": (-43, -36)}
SHORTEST_MUSIC_SECONDS = 60
MUSIC_WINDOW_SECONDS = 3
WIDEST_MUSIC_SWING = 7
SEAM_SURROUNDINGS_SECONDS = 0.005
ROUNDING_NOISE = 4 / FULL_SCALE


def kind_of(name: str) -> str:
    prefix = name.partition("_")[0]
    return prefix if prefix in LOUDNESS_RANGES else "effect"


def clicks_between(before: np.ndarray, after: np.ndarray) -> bool:
    """Whether the wave bends much more sharply across the join than on either side of it."""
    size = sample_count(SEAM_SURROUNDINGS_SECONDS)

    def sharpest_bend(sound: np.ndarray) -> float:
        return np.abs(np.diff(sound, n=2)).max()

    across = sharpest_bend(np.hstack([before[:, -2:], after[:, :2]]))
    around = max(sharpest_bend(before[:, -size:]), sharpest_bend(after[:, :size]))
    return across > 1.5 * around + ROUNDING_NOISE


def faults(sound: np.ndarray, kind: str, is_loop: bool) -> Iterator[str]:
    peak = 20 * np.log10(np.abs(sound).max())
    if peak > HIGHEST_PEAK:
        yield f"peaks at {peak:.1f} dB, above {HIGHEST_PEAK}"

    level = loudness(sound, is_loop)
    lowest, highest = LOUDNESS_RANGES[kind]
    if not lowest <= round(level, 1) <= highest:
        yield f"has a loudness of {level:.1f} dB, outside {lowest} to {highest}"

    if is_loop == (kind == "effect"):
        yield "must not loop" if is_loop else "must loop"
    neighbour = sound if is_loop else np.zeros_like(sound)
    if clicks_between(neighbour, sound) or clicks_between(sound, neighbour):
        yield "clicks where it starts or ends"

    if kind == "music":
        if sound.shape[1] / RATE < SHORTEST_MUSIC_SECONDS:
            yield f"is shorter than {SHORTEST_MUSIC_SECONDS} s"
        swing = np.ptp(loudness_over_time(sound, MUSIC_WINDOW_SECONDS))
        if swing > WIDEST_MUSIC_SWING:
            yield f"swings by {swing:.1f} dB, more than {WIDEST_MUSIC_SWING}"


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("built", type=Path, help="the folder of the WAV files")
    parser.add_argument("scores", type=Path, nargs="+", help="the .snd files")
    arguments = parser.parse_args()

    found = []
    for score in map(read_score, arguments.scores):
        sound = read_wave(arguments.built / f"{score.name}.wav")
        for fault in faults(sound, kind_of(score.name), bool(score.loop)):
            found.append(f"{score.name} {fault}")
    if found:
        sys.exit("\n".join(found))
    print(f"{len(arguments.scores)} sounds checked")


if __name__ == "__main__":
    main()
