#!/usr/bin/python3
"""Turns .snd scores into WAV files of the same names."""

import argparse
import sys
from pathlib import Path

from sound.mixer import render
from sound.score import ScoreError, read_score
from sound.wave_file import write_wave


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("output", type=Path, help="the folder to write to")
    parser.add_argument("scores", type=Path, nargs="+", help="the .snd files")
    arguments = parser.parse_args()

    arguments.output.mkdir(parents=True, exist_ok=True)
    for path in arguments.scores:
        try:
            score = read_score(path)
        except (ScoreError, OSError) as error:
            sys.exit(str(error))
        write_wave(arguments.output / f"{score.name}.wav", render(score))


if __name__ == "__main__":
    main()
