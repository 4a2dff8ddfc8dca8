#!/usr/bin/env python3
"""Synthesises the game's sounds and music into assets/Audio/ as WAV files.

Mono, 22050 Hz, 16-bit. Deterministic: no clock, no system randomness (noise
comes from a fixed-seed generator of our own), so a run rewrites the same
bytes. Usage: tools/gen_sounds/gen_sounds.py [output folder]
"""

import math
import os
import struct
import sys
import wave

RATE = 22050
TAU = 2.0 * math.pi


class Noise:
    """A small linear congruential generator: same stream on every Python."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state / 2147483648.0 - 1.0


def samples(seconds):
    return int(round(seconds * RATE))


def silence(seconds):
    return [0.0] * samples(seconds)


def mix_into(buffer, sound, at_seconds=0.0, gain=1.0, wrap=False):
    """Adds sound into buffer; with wrap, what runs past the end continues
    at the start, so a loop has no seam."""
    start = samples(at_seconds)
    n = len(buffer)
    for i, v in enumerate(sound):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        buffer[j] += v * gain


def envelope(n, attack, release, sustain_level=1.0, decay=None):
    """Attack/decay/release in samples; exponential decay when decay is set."""
    out = []
    for i in range(n):
        if i < attack:
            e = i / attack
        elif decay is not None:
            e = sustain_level * math.exp(-(i - attack) / decay)
        else:
            e = sustain_level
        left = n - i
        if left < release:
            e *= left / release
        out.append(e)
    return out


def tone(freq, seconds, shape="sine", attack=0.005, release=0.02, decay=None, freq_end=None, vibrato=0.0):
    n = samples(seconds)
    env = envelope(n, max(1, samples(attack)), max(1, samples(release)),
                   decay=None if decay is None else samples(decay))
    out = []
    phase = 0.0
    for i in range(n):
        t = i / n
        f = freq if freq_end is None else freq * (freq_end / freq) ** t
        if vibrato:
            f *= 1.0 + vibrato * math.sin(TAU * 5.5 * i / RATE)
        phase += f / RATE
        p = phase % 1.0
        if shape == "sine":
            v = math.sin(TAU * p)
        elif shape == "triangle":
            v = 4.0 * abs(p - 0.5) - 1.0
        elif shape == "saw":
            v = 2.0 * p - 1.0
        elif shape == "square":
            v = 1.0 if p < 0.5 else -1.0
        else:
            raise ValueError(shape)
        out.append(v * env[i])
    return out


def noise(seconds, seed, attack=0.002, release=0.02, decay=None, lowpass=1.0):
    """White noise through a one-pole low-pass (lowpass in (0, 1], 1 = open)."""
    n = samples(seconds)
    env = envelope(n, max(1, samples(attack)), max(1, samples(release)),
                   decay=None if decay is None else samples(decay))
    gen = Noise(seed)
    out = []
    y = 0.0
    for i in range(n):
        y += lowpass * (gen.next() - y)
        out.append(y * env[i])
    return out


def sweep_noise(seconds, seed, cutoff_start, cutoff_end):
    """Noise whose low-pass opens or closes over time: a swoosh."""
    n = samples(seconds)
    gen = Noise(seed)
    out = []
    y1 = y2 = 0.0
    for i in range(n):
        t = i / n
        c = cutoff_start + (cutoff_end - cutoff_start) * t
        y1 += c * (gen.next() - y1)
        y2 += c * (y1 - y2)
        e = math.sin(math.pi * t) ** 2
        out.append(y2 * e * 3.0)
    return out


def add(*sounds):
    n = max(len(s) for s in sounds)
    out = [0.0] * n
    for s in sounds:
        for i, v in enumerate(s):
            out[i] += v
    return out


def scale(sound, gain):
    return [v * gain for v in sound]


def normalise(sound, peak=0.8):
    top = max(abs(v) for v in sound) or 1.0
    return [v * peak / top for v in sound]


def note(name):
    """'A4' -> 440 Hz; sharps as 'C#5'."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    base = names[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        base += 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2.0 ** ((base + 12 * (octave - 4)) / 12.0)


# --- the sounds ---------------------------------------------------------------

def button():
    # A bright, short tick for every UI button.
    body = tone(1400, 0.06, "sine", attack=0.001, release=0.01, decay=0.015, freq_end=1000)
    click = noise(0.01, seed=11, attack=0.0005, release=0.005, lowpass=0.6)
    return normalise(add(body, scale(click, 0.4)), 0.6)


def model_select():
    # A tap on the board: a rounder, woody knock.
    body = tone(720, 0.08, "triangle", attack=0.001, release=0.015, decay=0.02, freq_end=520)
    knock = noise(0.015, seed=23, attack=0.0005, release=0.008, lowpass=0.3)
    return normalise(add(body, scale(knock, 0.5)), 0.6)


def slide():
    # An arrow gliding along its row.
    swoosh = sweep_noise(0.28, seed=37, cutoff_start=0.05, cutoff_end=0.35)
    hum = tone(300, 0.28, "sine", attack=0.03, release=0.08, freq_end=520)
    return normalise(add(swoosh, scale(hum, 0.25)), 0.55)


def blocked():
    # A dull thud when an arrow hits something in its way.
    thump = tone(110, 0.22, "sine", attack=0.002, release=0.05, decay=0.06, freq_end=55)
    body = noise(0.06, seed=41, attack=0.001, release=0.03, lowpass=0.08)
    return normalise(add(thump, scale(body, 0.8)), 0.75)


def saw():
    # A saw cutting an arrow: a buzzing, wobbling rasp.
    rasp = tone(140, 0.42, "saw", attack=0.01, release=0.08, vibrato=0.06)
    grit = noise(0.42, seed=53, attack=0.01, release=0.08, lowpass=0.5)
    n = len(rasp)
    wobble = [0.6 + 0.4 * math.sin(TAU * 18.0 * i / RATE) for i in range(n)]
    mixed = [(rasp[i] * 0.7 + grit[i] * 0.3) * wobble[i] for i in range(n)]
    return normalise(mixed, 0.5)


def fly_out():
    # An arrow popping off the board: a quick upward pop.
    pop = tone(380, 0.16, "sine", attack=0.002, release=0.04, freq_end=1500)
    air = sweep_noise(0.16, seed=67, cutoff_start=0.1, cutoff_end=0.5)
    return normalise(add(pop, scale(air, 0.3)), 0.6)


def bell(freq, seconds, decay):
    return add(tone(freq, seconds, "sine", attack=0.003, release=0.05, decay=decay),
               scale(tone(freq * 2.0, seconds, "sine", attack=0.003, release=0.05, decay=decay * 0.5), 0.3),
               scale(tone(freq * 3.0, seconds, "sine", attack=0.003, release=0.05, decay=decay * 0.3), 0.1))


def victory():
    # The win jingle: a rising major arpeggio resolving on a chord.
    out = silence(1.5)
    for i, name in enumerate(["C5", "E5", "G5"]):
        mix_into(out, bell(note(name), 0.35, 0.12), at_seconds=0.11 * i, gain=0.6)
    for name in ["C5", "E5", "G5", "C6"]:
        mix_into(out, bell(note(name), 1.1, 0.35), at_seconds=0.36, gain=0.35)
    return normalise(out, 0.7)


def fail():
    # Steps ran out: a falling minor line that sags at the end.
    out = silence(1.1)
    for i, name in enumerate(["E4", "D#4", "D4"]):
        mix_into(out, tone(note(name), 0.25, "triangle", attack=0.01, release=0.05), at_seconds=0.2 * i, gain=0.5)
    mix_into(out, tone(note("C#4"), 0.5, "triangle", attack=0.01, release=0.2, freq_end=note("C#4") * 0.94,
                       vibrato=0.01), at_seconds=0.6, gain=0.5)
    return normalise(out, 0.6)


def get_rew():
    # A reward received: the two-note coin.
    out = silence(0.45)
    mix_into(out, bell(note("B5"), 0.09, 0.05), gain=0.5)
    mix_into(out, bell(note("E6"), 0.36, 0.12), at_seconds=0.08, gain=0.5)
    return normalise(out, 0.6)


def chest_open():
    # A chest lid opening, then a sparkle of what is inside.
    out = silence(0.9)
    creak = tone(180, 0.22, "saw", attack=0.02, release=0.05, freq_end=260, vibrato=0.03)
    mix_into(out, scale(creak, 0.25))
    mix_into(out, noise(0.05, seed=79, attack=0.001, release=0.03, lowpass=0.1), at_seconds=0.2, gain=0.6)
    for i, name in enumerate(["G5", "C6", "E6", "G6"]):
        mix_into(out, bell(note(name), 0.4, 0.1), at_seconds=0.26 + 0.07 * i, gain=0.3)
    return normalise(out, 0.65)


def bgm1():
    # Music of the home and game scenes: a calm 16-second loop, 120 beats a
    # minute, four chords twice over; tails wrap round so the loop is seamless.
    beat = 0.5
    bars = 8
    out = silence(bars * 4 * beat)
    chords = [["C4", "E4", "G4"], ["A3", "C4", "E4"], ["F3", "A3", "C4"], ["G3", "B3", "D4"]]
    basses = ["C3", "A2", "F2", "G2"]
    melody = [
        ["E5", None, "G5", "E5"], ["C5", None, "D5", "E5"], ["A4", None, "C5", "A4"], ["G4", None, "B4", "D5"],
        ["E5", "G5", "A5", "G5"], ["E5", None, "C5", "D5"], ["C5", "A4", "C5", "F5"], ["D5", None, "B4", None],
    ]
    for bar in range(bars):
        t0 = bar * 4 * beat
        chord = chords[bar % 4]
        for name in chord:
            pad = tone(note(name), 4 * beat, "triangle", attack=0.25, release=0.6)
            mix_into(out, pad, at_seconds=t0, gain=0.07, wrap=True)
        for b in range(4):
            bass = tone(note(basses[bar % 4]), beat * 0.9, "sine", attack=0.01, release=0.1, decay=0.3)
            mix_into(out, bass, at_seconds=t0 + b * beat, gain=0.22, wrap=True)
        for b, name in enumerate(melody[bar]):
            if name is not None:
                mix_into(out, bell(note(name), beat * 1.6, 0.25), at_seconds=t0 + b * beat, gain=0.12, wrap=True)
        for h in range(8):
            tick = noise(0.03, seed=97 + bar * 8 + h, attack=0.001, release=0.02, lowpass=0.9)
            mix_into(out, tick, at_seconds=t0 + h * beat / 2, gain=0.025 if h % 2 else 0.04, wrap=True)
    return normalise(out, 0.6)


# Files are named after the audio keys the game plays; the rest after what
# they sound like.
SOUNDS = {
    "button": button,
    "model_select": model_select,
    "slide": slide,
    "blocked": blocked,
    "saw": saw,
    "fly_out": fly_out,
    "victory": victory,
    "fail": fail,
    "getRew": get_rew,
    "chest_open": chest_open,
    "bgm1": bgm1,
}


def write_wav(path, sound):
    frames = bytearray()
    for v in sound:
        s = max(-1.0, min(1.0, v))
        frames += struct.pack("<h", int(round(s * 32767)))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = argv[1] if len(argv) > 1 else os.path.join(here, "..", "..", "assets", "Audio")
    os.makedirs(out_dir, exist_ok=True)
    for name, make in SOUNDS.items():
        path = os.path.join(out_dir, name + ".wav")
        write_wav(path, make())
        print("%-14s %6.2f s  %s" % (name, os.path.getsize(path) / 2.0 / RATE, os.path.normpath(path)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
