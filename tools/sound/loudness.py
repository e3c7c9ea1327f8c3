"""How loud a sound seems, in decibels below full scale."""

import numpy as np

from .wave_file import RATE, sample_count

BLOCK_SECONDS = 0.02
EFFECT_WINDOW_SECONDS = 0.2


def loudness(sound: np.ndarray, is_loop: bool) -> float:
    """A loop is judged by its average, an effect by its loudest moment."""
    if is_loop:
        return float(10 * np.log10(_block_powers(sound).mean()))
    return float(loudness_over_time(sound, EFFECT_WINDOW_SECONDS).max())


def loudness_over_time(sound: np.ndarray, window_seconds: float) -> np.ndarray:
    blocks = round(window_seconds / BLOCK_SECONDS)
    powers = np.convolve(_block_powers(sound), np.full(blocks, 1 / blocks), mode="valid")
    return 10 * np.log10(np.maximum(powers, 1e-12))


def _block_powers(sound: np.ndarray) -> np.ndarray:
    """The power of each short block, weighted like the ear: less bass, 4 dB more treble."""
    size = sample_count(BLOCK_SECONDS)
    blocks = np.pad(sound, ((0, 0), (0, -sound.shape[1] % size))).reshape(2, -1, size)
    squares = np.fft.rfftfreq(size, 1 / RATE) ** 2
    weights = squares / (squares + 60**2) * (1 + 1.5 * squares / (squares + 1700**2))
    return 2 * (np.abs(np.fft.rfft(blocks)) ** 2 * weights).sum(axis=(0, 2)) / size**2
