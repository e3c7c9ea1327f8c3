"""Sounds in memory (two rows of samples, from -1 to 1) and on disk (16-bit stereo WAV)."""

import wave
from pathlib import Path

import numpy as np

RATE = 44100
FULL_SCALE = 32767


def sample_count(seconds: float) -> int:
    return round(seconds * RATE)


def time_axis(seconds: float) -> np.ndarray:
    return np.arange(sample_count(seconds)) / RATE


def amplitude(decibels: float) -> float:
    return 10 ** (float(decibels) / 20)


def write_wave(path: Path, sound: np.ndarray) -> None:
    frames = np.rint(np.clip(sound, -1, 1) * FULL_SCALE).astype("<i2").T
    with wave.open(str(path), "wb") as file:
        file.setnchannels(2)
        file.setsampwidth(2)
        file.setframerate(RATE)
        file.writeframes(frames.tobytes())


def read_wave(path: Path) -> np.ndarray:
    with wave.open(str(path), "rb") as file:
        frames = np.frombuffer(file.readframes(file.getnframes()), "<i2")
    return frames.reshape(-1, 2).T / FULL_SCALE
