"""Reads a .snd score into tracks of notes."""

import math
import re
from dataclasses import dataclass, field
from fractions import Fraction
from pathlib import Path

from .instruments import INSTRUMENTS

SEMITONES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
ACCIDENTALS = {"": 0, "#": 1, "b": -1}
SETTINGS = ("tempo", "bar", "loop", "loudness", "reverb", "room")


class ScoreError(Exception):
    """A mistake in a score; its text names the file and the line."""


@dataclass
class Note:
    """One pitch, or a glide between two, held from `start` for `length` beats."""

    start: Fraction
    length: Fraction
    from_hertz: float
    to_hertz: float


@dataclass
class Track:
    """One instrument's line: the options it is played with, and its notes."""

    instrument: str
    at: Fraction = Fraction(0)
    step: Fraction = Fraction(1, 2)
    gain: Fraction = Fraction(0)
    fade: Fraction = Fraction(0)
    pan: Fraction = Fraction(0)
    pedal: Fraction = Fraction(0)
    swing: Fraction = Fraction(0)
    notes: list[Note] = field(default_factory=list)

    def span(self, note: Note) -> tuple[Fraction, Fraction]:
        """The beats at which a note is struck and let go, after swing and pedal."""
        end = note.start + note.length
        if self.pedal:
            end = math.ceil(end / self.pedal) * self.pedal
        is_off_beat = note.start % 1 == Fraction(1, 2)
        return note.start + (self.swing if is_off_beat else 0), end


@dataclass
class Score:
    """A whole sound: its settings and its tracks."""

    name: str
    tempo: Fraction = Fraction(60)
    bar: Fraction = Fraction(4)
    loop: Fraction = Fraction(0)
    loudness: Fraction = Fraction(-20)
    reverb: Fraction = Fraction(-14)
    room: Fraction = Fraction(1, 2)
    tracks: list[Track] = field(default_factory=list)

    def seconds(self, beats: Fraction) -> float:
        return float(beats * 60 / self.tempo)


def read_score(path: Path) -> Score:
    reader = _Reader(path.stem)
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), start=1):
        # A comment's # opens a word; the one in F#4 does not.
        words = re.sub(r"(^|\s)#.*", "", line).split()
        try:
            if words:
                reader.read_line(words, is_indented=line[0].isspace())
        except (ValueError, ZeroDivisionError) as error:
            raise ScoreError(f"{path}:{number}: {error}") from error
    if not any(track.notes for track in reader.score.tracks):
        raise ScoreError(f"{path}: the score has no notes")
    return reader.score


def _hertz(pitch: str) -> float:
    match = re.fullmatch(r"([A-G])([#b]?)(\d)", pitch)
    if not match:
        raise ValueError(f"'{pitch}' is not a pitch")
    letter, accidental, octave = match.groups()
    octaves_from_a4 = int(octave) - 4
    semitones_from_a = SEMITONES[letter] + ACCIDENTALS[accidental] - SEMITONES["A"]
    return 440 * 2 ** (octaves_from_a4 + semitones_from_a / 12)


class _Reader:
    """Builds a score line by line."""

    def __init__(self, name: str):
        self.score = Score(name)
        self._phrases: dict[str, list[str]] = {}
        self._open_phrase: list[str] | None = None
        self._beat = Fraction(0)
        self._sounding: list[Note] = []

    def read_line(self, words: list[str], is_indented: bool) -> None:
        match words:
            case _ if is_indented:
                self._add_steps(words)
            case ["phrase", name, *steps]:
                self._open_phrase = self._phrases[name] = []
                self._add_steps(steps)
            case ["track", instrument, *options]:
                self._start_track(instrument, options)
            case [setting, value] if setting in SETTINGS:
                setattr(self.score, setting, Fraction(value))
            case _:
                raise ValueError(f"cannot read '{' '.join(words)}'")

    def _start_track(self, instrument: str, options: list[str]) -> None:
        if instrument not in INSTRUMENTS:
            raise ValueError(f"there is no instrument '{instrument}'")
        track = Track(instrument)
        for option in options:
            key, _, value = option.partition("=")
            if not isinstance(getattr(track, key, None), Fraction):
                raise ValueError(f"a track has no option '{key}'")
            setattr(track, key, Fraction(value))
        self.score.tracks.append(track)
        self._open_phrase = None
        self._beat = track.at
        self._sounding = []

    def _add_steps(self, words: list[str]) -> None:
        steps = [step for word in words for step in self._expand(word)]
        if self._open_phrase is not None:
            self._open_phrase += steps
            return
        if not self.score.tracks:
            raise ValueError("notes need a track or a phrase above them")
        for step in steps:
            self._play(self.score.tracks[-1], step)

    def _expand(self, word: str) -> list[str]:
        if not word.startswith("$"):
            return [word]
        if word[1:] not in self._phrases:
            raise ValueError(f"there is no phrase '{word[1:]}' above")
        return self._phrases[word[1:]]

    def _play(self, track: Track, step: str) -> None:
        if step == "|":
            if self._beat % self.score.bar:
                raise ValueError(f"a bar line falls inside a bar, at beat {float(self._beat)}")
            return
        if step == "-":
            for note in self._sounding:
                note.length += track.step
        elif step == ".":
            self._sounding = []
        else:
            self._sounding = [self._note(track, voice) for voice in step.split("+")]
            track.notes += self._sounding
        self._beat += track.step

    def _note(self, track: Track, voice: str) -> Note:
        first, _, last = voice.partition(">")
        return Note(self._beat, track.step, _hertz(first), _hertz(last or first))
