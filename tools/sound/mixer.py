"""Performs a score: places its notes, adds the room and sets the loudness."""

import zlib

import numpy as np

from .instruments import play, ramp
from .loudness import loudness
from .score import Score, Track
from .wave_file import RATE, amplitude, sample_count, time_axis

TOUCH_DECIBELS = 1.2  # no player strikes two notes exactly alike
INAUDIBLE_DECIBELS = -54  # below an effect's peak
FADE_OUT_SECONDS = 0.03
FIRST_ECHO_SECONDS = 0.03
ROOM_BAND_HERTZ = (200, 4000)


def render(score: Score) -> np.ndarray:
    # RandomState, unlike numpy's newer generators, gives the same numbers in every version.
    random = np.random.RandomState(zlib.crc32(score.name.encode()))
    notes = [note for track in score.tracks for note in _perform(score, track, random)]

    if score.loop:
        size = sample_count(score.seconds(score.loop))
    else:
        last = max(start + len(tone) for start, tone, _ in notes)
        size = sample_count(np.ceil(last / RATE + float(score.room)))

    sound = np.zeros((2, size))
    for start, tone, gains in notes:
        _add_wrapped(sound, start, np.outer(gains, tone))
    sound += amplitude(score.reverb) * _reverberate(sound, float(score.room), random)
    if not score.loop:
        sound = _trim(sound)
    return sound * amplitude(score.loudness - loudness(sound, bool(score.loop)))


def _perform(score: Score, track: Track, random: np.random.RandomState):
    """Yields each note's first sample, its tone, and its left and right gain."""
    angle = float(track.pan + 1) * np.pi / 4
    balance = np.array([np.cos(angle), np.sin(angle)])
    for note in track.notes:
        start, end = track.span(note)
        tone = play(track.instrument, note.from_hertz, note.to_hertz, score.seconds(end - start))
        decibels = track.gain - track.fade * (start - track.at) / track.step
        decibels += random.uniform(-TOUCH_DECIBELS, TOUCH_DECIBELS)
        yield sample_count(score.seconds(start)), tone, balance * amplitude(decibels)


def _add_wrapped(sound: np.ndarray, start: int, note: np.ndarray) -> None:
    """What rings past the end goes on at the beginning: that is why a loop has no seam."""
    while note.size:
        start %= sound.shape[1]
        count = min(note.shape[1], sound.shape[1] - start)
        sound[:, start : start + count] += note[:, :count]
        start, note = start + count, note[:, count:]


def _reverberate(sound: np.ndarray, seconds: float, random: np.random.RandomState) -> np.ndarray:
    """The room's answer. The convolution is circular, so it too wraps around a loop."""
    time = time_axis(seconds)
    envelope = ramp(time / FIRST_ECHO_SECONDS) * 1000 ** (-time / seconds)
    echoes = np.fft.rfft(random.standard_normal((2, len(time))) * envelope)
    squares = np.fft.rfftfreq(len(time), 1 / RATE) ** 2
    low, high = ROOM_BAND_HERTZ
    band = squares / (squares + low**2) * high**2 / (squares + high**2)
    # Delayed a little, since the filter smears the first echoes back in time.
    response = np.fft.irfft(echoes * band / np.linalg.norm(envelope))
    response = np.roll(response, sample_count(FIRST_ECHO_SECONDS / 2), axis=1)

    size = sound.shape[1]
    return np.fft.irfft(np.fft.rfft(sound.mean(axis=0)) * np.fft.rfft(response, size), size)


def _trim(sound: np.ndarray) -> np.ndarray:
    """Ends an effect where it can no longer be heard."""
    level = np.abs(sound).max(axis=0)
    size = np.flatnonzero(level > level.max() * amplitude(INAUDIBLE_DECIBELS))[-1] + 1
    return sound[:, :size] * ramp(np.arange(size)[::-1] / sample_count(FADE_OUT_SECONDS))
