"""The instruments: each is a few fading partials, with or without a band of noise."""

import functools
from dataclasses import dataclass

import numpy as np

from .wave_file import RATE, sample_count, time_axis

HIGHEST_PARTIAL_HERTZ = 12000
VIBRATO_HERTZ = 5
VIBRATO_ONSET_SECONDS = 0.6
STEADY = float("inf")


@dataclass(frozen=True)
class Instrument:
    """A timbre. Times are in seconds."""

    # Each is (multiple of the pitch, amplitude, time in which it falls to 1/e).
    partials: tuple[tuple[float, float, float], ...]
    attack: float
    release: float
    vibrato: float = 0  # as a share of the pitch
    noise: float = 0  # amplitude of the band around the pitch
    noise_width: float = 0.3  # as a share of the pitch


INSTRUMENTS = {
    "piano": Instrument(
        ((1, 0.7, 1.3), (1.0012, 0.3, 2.0), (2.001, 0.36, 0.8), (3.003, 0.14, 0.5),
         (4.008, 0.07, 0.3), (5.015, 0.03, 0.2), (6.03, 0.012, 0.12)),
        attack=0.006, release=0.35),
    "harp": Instrument(
        ((1, 1, 0.8), (2, 0.4, 0.4), (3, 0.18, 0.22), (4, 0.07, 0.13), (5, 0.03, 0.08)),
        attack=0.005, release=0.5),
    "bass": Instrument(
        ((1, 1, 1.2), (2, 0.5, 0.7), (3, 0.2, 0.4), (4, 0.07, 0.2)),
        attack=0.014, release=0.15),
    "marimba": Instrument(
        ((1, 1, 0.16), (4, 0.2, 0.04), (9.2, 0.03, 0.012)),
        attack=0.003, release=0.3),
    "celesta": Instrument(
        ((1, 1, 0.5), (2, 0.16, 0.25), (3, 0.04, 0.15), (4.02, 0.07, 0.07)),
        attack=0.003, release=0.7),
    "chime": Instrument(
        ((1, 0.7, 0.2), (1.004, 0.3, 0.25), (2.76, 0.15, 0.06), (5.4, 0.04, 0.025)),
        attack=0.002, release=0.4),
    "wood": Instrument(
        ((1, 1, 0.018), (2.4, 0.35, 0.008), (3.9, 0.12, 0.005)),
        attack=0.001, release=0.05),
    "bubble": Instrument(((1, 1, 0.06), (2, 0.12, 0.03)), attack=0.004, release=0.06),
    "flute": Instrument(
        ((1, 1, 4), (2, 0.2, 3), (3, 0.08, 3), (4, 0.02, 2)),
        attack=0.07, release=0.16, vibrato=0.004, noise=0.025),
    "strings": Instrument(
        ((1, 0.7, STEADY), (1.003, 0.25, STEADY), (1.997, 0.25, STEADY), (2.004, 0.12, STEADY),
         (3.002, 0.11, STEADY), (3.995, 0.05, STEADY), (5.004, 0.02, STEADY)),
        attack=0.5, release=0.6),
    "bird": Instrument(((1, 1, 0.2), (2, 0.04, 0.1)), attack=0.02, release=0.03),
    "swish": Instrument((), attack=0.08, release=0.14, noise=1),
    "shaker": Instrument((), attack=0.015, release=0.07, noise=1, noise_width=0.2),
    "wind": Instrument((), attack=3, release=4, noise=1, noise_width=0.45),
}


def ramp(progress: np.ndarray) -> np.ndarray:
    """Rises from 0 to 1 without a corner, so that nothing it shapes can click."""
    progress = np.clip(progress, 0, 1)
    return progress * progress * (3 - 2 * progress)


@functools.cache
def play(name: str, from_hertz: float, to_hertz: float, held: float) -> np.ndarray:
    """One note, in mono, with its release. The result is shared: do not change it."""
    instrument = INSTRUMENTS[name]
    time = time_axis(held + instrument.release)

    hertz = from_hertz * (to_hertz / from_hertz) ** ramp(time / held)
    if instrument.vibrato:
        depth = instrument.vibrato * ramp(time / VIBRATO_ONSET_SECONDS)
        hertz *= 1 + depth * np.sin(2 * np.pi * VIBRATO_HERTZ * time)
    phase = 2 * np.pi * np.cumsum(hertz) / RATE

    tone = np.zeros_like(time)
    for multiple, amplitude, decay in instrument.partials:
        if multiple * max(from_hertz, to_hertz) < HIGHEST_PARTIAL_HERTZ:
            tone += amplitude * np.exp(-time / decay) * np.sin(multiple * phase)
    if instrument.noise:
        tone += instrument.noise * _noise_band(phase, from_hertz * instrument.noise_width)

    return tone * ramp(time / instrument.attack) * ramp((time[-1] - time) / instrument.release)


def _noise_band(phase: np.ndarray, width_hertz: float) -> np.ndarray:
    """Slow noise carried by the note's own phase, so that the band follows a glide."""
    size = sample_count(np.ceil(len(phase) / RATE))  # whole seconds transform quickly
    random = np.random.RandomState(round(width_hertz))
    spectrum = random.standard_normal(size) + 1j * random.standard_normal(size)
    spectrum *= np.exp(-((np.fft.fftfreq(size, 1 / RATE) / width_hertz) ** 2))
    noise = np.fft.ifft(spectrum)[: len(phase)]
    return (noise * np.exp(1j * phase)).real / noise.std()
