#!/usr/bin/python3
"""Synthesises the game's sound effects and its two music loops into data/media/sounds/.

Effects are short 16-bit mono WAV files; the music is Ogg Vorbis (encoded with oggenc from
vorbis-tools). Every sound is made from sine partials and filtered noise with soft attacks and
a gentle low-pass, so nothing clicks or buzzes. Each music track is rendered into a buffer of
exactly its loop length, and the tails of its last notes are wrapped around to the start, so
the loop joins without a seam. Everything is deterministic: the same script gives the same
files.

Run: /usr/bin/python3 tools/make_sounds.py
"""

import os
import subprocess
import tempfile
import wave

import numpy as np

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "data", "media", "sounds")
RATE = 22050
MUSIC_RATE = 22050


def note(name):
    """Frequency of a note name such as 'C5' or 'F#4' (A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semitone = steps[name[0]] + (1 if "#" in name else 0) - (1 if "b" in name[1:] else 0)
    octave = int(name[-1])
    return 440.0 * 2 ** ((semitone + 12 * (octave - 4)) / 12)


def seconds(duration, rate=RATE):
    return np.arange(int(duration * rate)) / rate


def envelope(length, rate, attack=0.004, decay=0.15):
    """A soft attack followed by an exponential decay (decay = time to fall to 1/e)."""
    t = np.arange(length) / rate
    rise = np.clip(t / max(attack, 1e-4), 0, 1) ** 2
    return rise * np.exp(-np.maximum(t - attack, 0) / decay)


def bell(freq, duration, decay=0.4, rate=RATE, brightness=0.35):
    """A soft bell: a sine with two inharmonic partials that fade faster."""
    t = seconds(duration, rate)
    tone = np.sin(2 * np.pi * freq * t)
    tone += brightness * np.sin(2 * np.pi * freq * 2.0 * t) * np.exp(-t / (decay * 0.5))
    tone += brightness * 0.4 * np.sin(2 * np.pi * freq * 3.01 * t) * np.exp(-t / (decay * 0.3))
    return tone * envelope(len(t), rate, 0.003, decay)


def pluck(freq, duration, decay=0.25, rate=RATE):
    """A mellow plucked string: harmonics that die away quickly."""
    t = seconds(duration, rate)
    tone = sum(np.sin(2 * np.pi * freq * k * t) * np.exp(-t * k * 2.5) / k for k in (1, 2, 3, 4))
    return tone * envelope(len(t), rate, 0.002, decay)


def sweep(start, end, duration, decay=0.1, rate=RATE):
    """A sine gliding from one frequency to another."""
    t = seconds(duration, rate)
    freq = start * (end / start) ** (t / duration)
    phase = 2 * np.pi * np.cumsum(freq) / rate
    return np.sin(phase) * envelope(len(t), rate, 0.004, decay)


def noise(duration, seed, rate=RATE):
    return np.random.default_rng(seed).standard_normal(int(duration * rate))


def lowpass(signal, cutoff, rate=RATE):
    """A two-pole low-pass (two one-pole stages)."""
    a = np.exp(-2 * np.pi * cutoff / rate)
    out = np.asarray(signal, dtype=np.float64)
    for _ in range(2):
        y, prev = np.empty_like(out), 0.0
        for i, x in enumerate(out):
            prev = (1 - a) * x + a * prev
            y[i] = prev
        out = y
    return out


def tap(duration=0.08, pitch=180, seed=1, bright=2500):
    """A soft wooden tap: a low thump and a little filtered noise."""
    t = seconds(duration)
    thump = np.sin(2 * np.pi * pitch * t) * envelope(len(t), RATE, 0.002, 0.025)
    grain = lowpass(noise(duration, seed), bright) * envelope(len(t), RATE, 0.001, 0.008)
    return thump + 0.5 * grain


def whoosh(duration, start, end, seed):
    """Filtered noise whose brightness glides from start to end Hz."""
    raw = noise(duration, seed)
    t = np.arange(len(raw)) / RATE
    cutoffs = start * (end / start) ** (t / duration)
    a = np.exp(-2 * np.pi * cutoffs / RATE)
    out, prev = np.empty_like(raw), 0.0
    for i, x in enumerate(raw):
        prev = (1 - a[i]) * x + a[i] * prev
        out[i] = prev
    shape = np.sin(np.pi * np.clip(t / duration, 0, 1)) ** 2
    return out * shape


def mix(duration, *parts, rate=RATE):
    """Lays (start time, signal) parts into one buffer."""
    out = np.zeros(int(duration * rate))
    for start, signal in parts:
        begin = int(start * rate)
        end = min(len(out), begin + len(signal))
        out[begin:end] += signal[:end - begin]
    return out


def arpeggio(names, gap, voice=bell, length=0.8, **kw):
    return [(i * gap, voice(note(n), length, **kw)) for i, n in enumerate(names)]


def finish(signal, peak=0.6, fade=0.01, rate=RATE):
    """Normalise to the peak and fade the last moments out so nothing ends in a click."""
    signal = np.asarray(signal, dtype=np.float64)
    top = np.max(np.abs(signal)) or 1.0
    signal = signal / top * peak
    n = min(len(signal), int(fade * rate))
    signal[len(signal) - n:] *= np.linspace(1, 0, n)
    return signal


def effects():
    """name -> (file stem, signal, peak level)."""
    sort1 = mix(0.55, *[(0.06 * i + 0.01 * (i % 3), tap(0.07, 160 + 25 * (i % 4), seed=10 + i))
                        for i in range(8)])
    sort2 = mix(0.55, *[(0.05 * i + 0.015 * ((i * 2) % 3), tap(0.07, 200 - 15 * (i % 3),
                                                                seed=30 + i)) for i in range(9)])
    return {
        "SOUNDFX_BUTTON_CLICK": ("click", mix(0.06, (0, tap(0.05, 900, 2, 5000)),
                                              (0, 0.3 * bell(1760, 0.05, 0.015))), 0.5),
        "SOUNDFX_BUTTON_OVER": ("over", bell(1320, 0.06, 0.02, brightness=0.1), 0.18),
        "SOUNDFX_SWITCH": ("switch", mix(0.09, (0, tap(0.04, 700, 3, 4000)),
                                         (0.04, tap(0.04, 1000, 4, 4000))), 0.45),
        "SOUNDFX_DISABLED_BUTTON": ("disabled", mix(0.25, (0, pluck(note("D3"), 0.12, 0.05)),
                                                    (0.1, pluck(note("A2"), 0.15, 0.06))), 0.45),
        "SOUNDFX_PAUSE": ("pause", mix(0.7, *arpeggio(["E5", "B4"], 0.14, length=0.55,
                                                        decay=0.2)), 0.45),
        "SOUNDFX_UNPAUSE": ("unpause", mix(0.7, *arpeggio(["B4", "E5"], 0.14, length=0.55,
                                                            decay=0.2)), 0.45),
        "SOUNDFX_PIECE_PICKUP": ("pickup", sweep(320, 620, 0.08, 0.03), 0.4),
        "SOUNDFX_PIECE_PUTDOWN_STANDARD": ("putdown", tap(0.09, 170, 5), 0.5),
        "SOUNDFX_PIECE_PUTDOWN_FITS": ("fits", mix(0.25, (0, tap(0.08, 200, 6)),
                                                   (0.015, 0.6 * pluck(note("A5"), 0.22, 0.09))),
                                       0.55),
        "SOUNDFX_PIECE_PUTDOWN_WRONG": ("wrong", mix(0.2, (0, tap(0.08, 130, 7, 1500)),
                                                     (0.09, tap(0.08, 110, 8, 1200))), 0.45),
        "SOUNDFX_PIECE_ROTATE": ("rotate", whoosh(0.13, 900, 3500, 9), 0.35),
        "SOUNDFX_PIECE_SHOOTS_BACK": ("shootback", mix(0.3, (0, whoosh(0.28, 4000, 600, 11)),
                                                       (0, 0.3 * sweep(700, 250, 0.28, 0.12))),
                                      0.4),
        "SOUNDFX_HINT_FADEIN": ("hint", mix(1.4, *arpeggio(["C6", "E6", "G6", "C7"], 0.12,
                                                            length=1.1, decay=0.45,
                                                            brightness=0.15)), 0.4),
        "SOUNDFX_NEXT_LEVEL": ("nextlevel", mix(1.6, *arpeggio(["C5", "E5", "G5", "C6"], 0.13,
                                                               voice=pluck, length=1.2,
                                                               decay=0.5),
                                                (0.52, 0.6 * bell(note("E6"), 1.0, 0.5))), 0.55),
        "SOUNDFX_PUZZLE_COMPLETE1": ("complete1", mix(1.3, *arpeggio(
            ["G4", "C5", "E5", "G5", "C6", "E6"], 0.07, length=1.0, decay=0.4)), 0.5),
        "SOUNDFX_PUZZLE_COMPLETE2": ("complete2", mix(2.4, *[(0.03 * i, bell(note(n), 2.2, 0.9))
                                                             for i, n in enumerate(
                                                                 ["C4", "G4", "C5", "E5", "G5"])]),
                                     0.55),
        "SOUNDFX_SOLVED": ("solved", mix(0.9, *arpeggio(["G5", "C6"], 0.12, length=0.75,
                                                         decay=0.3)), 0.5),
        "SOUNDFX_SORT_PIECES1": ("sort1", sort1, 0.5),
        "SOUNDFX_SORT_PIECES2": ("sort2", sort2, 0.5),
        "SOUNDFX_TRAY_EXPAND": ("trayopen", mix(0.3, (0, whoosh(0.25, 500, 2500, 12)),
                                                (0, 0.4 * sweep(260, 420, 0.25, 0.12))), 0.4),
        "SOUNDFX_TRAY_SHRINK": ("trayclose", mix(0.3, (0, whoosh(0.25, 2500, 500, 13)),
                                                 (0, 0.4 * sweep(420, 260, 0.25, 0.12))), 0.4),
        "SOUNDFX_UNLOCK_PUZZLE": ("unlock", mix(1.6, *arpeggio(
            ["E5", "G#5", "B5", "E6", "G#6"], 0.09, length=1.2, decay=0.5, brightness=0.25)),
            0.5),
        "SOUNDFX_BORDERS_ON": ("borderson", mix(0.3, *arpeggio(["A4", "E5"], 0.08, voice=pluck,
                                                                 length=0.2, decay=0.07)), 0.45),
        "SOUNDFX_BORDERS_OFF": ("bordersoff", mix(0.3, *arpeggio(["E5", "A4"], 0.08,
                                                                   voice=pluck, length=0.2,
                                                                   decay=0.07)), 0.45),
    }


def write_wav(path, signal, rate=RATE):
    samples = np.clip(np.round(signal * 32767), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(rate)
        f.writeframes(samples.tobytes())


# --- music -----------------------------------------------------------------------------------

def pad_voice(freq, duration, rate):
    """A warm pad: a sine and its octave with a slow swell and release."""
    t = seconds(duration, rate)
    tone = np.sin(2 * np.pi * freq * t) + 0.3 * np.sin(2 * np.pi * freq * 2 * t + 0.5)
    tone *= 1 + 0.08 * np.sin(2 * np.pi * 4.5 * t)  # a gentle shimmer
    swell = np.clip(t / 0.6, 0, 1) * np.clip((duration - t) / 0.8, 0, 1)
    return tone * swell


def keys_voice(freq, duration, rate):
    """A soft electric-piano note."""
    t = seconds(duration, rate)
    tone = np.sin(2 * np.pi * freq * t + 0.4 * np.sin(2 * np.pi * freq * t) * np.exp(-t * 3))
    return tone * envelope(len(t), rate, 0.005, 0.6)


def render_loop(events, length, rate):
    """Sums (start, signal) events into a loop of `length` seconds, wrapping the tails."""
    size = int(round(length * rate))
    out = np.zeros(size)
    for start, signal in events:
        begin = int(round(start * rate)) % size
        for offset in range(0, len(signal), size):
            chunk = signal[offset:offset + size]
            first = min(len(chunk), size - begin)
            out[begin:begin + first] += chunk[:first]
            out[:len(chunk) - first] += chunk[first:]
    return out


def song(chords, melody_scale, bpm, bars_per_chord, seed, rate, arpeggiate):
    beat = 60.0 / bpm
    bar = 4 * beat
    rng = np.random.default_rng(seed)
    events = []
    time = 0.0
    step = 0
    for repeat in range(2):
        for root, triad in chords:
            length = bars_per_chord * bar
            for n in triad:
                events.append((time, 0.16 * pad_voice(note(n), length + 0.8, rate)))
            events.append((time, 0.35 * keys_voice(note(root), length, rate)))
            beats = int(length / beat)
            for b in range(beats * (2 if arpeggiate else 1)):
                at = time + b * beat / (2 if arpeggiate else 1)
                if arpeggiate:
                    tone = triad[(b + repeat) % len(triad)]
                    events.append((at, 0.12 * pluck(note(tone[:-1] + str(int(tone[-1]) + 1)),
                                                    1.2, 0.5, rate)))
                elif b % 2 == 0 or rng.random() < 0.35:
                    step = int(np.clip(step + rng.integers(-2, 3), 0, len(melody_scale) - 1))
                    events.append((at, 0.2 * keys_voice(note(melody_scale[step]), 1.4, rate)))
            time += length
    return render_loop(events, time, rate), time


def smooth(loop, rate):
    """Takes the edge off the synthesis with a gentle low-pass. The loop is filtered twice
    over and the second pass kept, so the filter has settled where the loop joins."""
    return lowpass(np.concatenate([loop, loop]), 5000, rate)[len(loop):]


def write_ogg(path, signal, rate, serial):
    """Encodes with a fixed stream serial number (oggenc picks a random one otherwise), so the
    same music gives the same file."""
    with tempfile.TemporaryDirectory() as folder:
        raw = os.path.join(folder, "music.wav")
        write_wav(raw, signal, rate)
        subprocess.run(["oggenc", "-Q", "-q", "2", "--serial", str(serial), "-o", path, raw],
                       check=True)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, (stem, signal, peak) in effects().items():
        write_wav(os.path.join(OUT, stem + ".wav"), finish(lowpass(signal, 7000), peak))
        print(f"{name}: {stem}.wav")

    menu, menu_length = song(
        [("C3", ["C4", "E4", "G4"]), ("A2", ["A3", "C4", "E4"]), ("F2", ["F3", "A3", "C4"]),
         ("G2", ["G3", "B3", "D4"])] * 2,
        ["C5", "D5", "E5", "G5", "A5", "C6", "D6"], bpm=88, bars_per_chord=1, seed=7,
        rate=MUSIC_RATE, arpeggiate=False)
    write_ogg(os.path.join(OUT, "music_menu.ogg"), finish(smooth(menu, MUSIC_RATE), 0.5, 0),
              MUSIC_RATE, serial=1)
    print(f"music_menu.ogg: {menu_length:.1f} s loop")

    ingame, ingame_length = song(
        [("F2", ["F3", "A3", "C4"]), ("D2", ["D3", "F3", "A3"]), ("A#2", ["A#3", "D4", "F4"]),
         ("C3", ["C4", "E4", "G4"])] * 2,
        [], bpm=72, bars_per_chord=1, seed=11, rate=MUSIC_RATE, arpeggiate=True)
    write_ogg(os.path.join(OUT, "music_ingame.ogg"),
              finish(smooth(ingame, MUSIC_RATE), 0.45, 0), MUSIC_RATE, serial=2)
    print(f"music_ingame.ogg: {ingame_length:.1f} s loop")


if __name__ == "__main__":
    main()
