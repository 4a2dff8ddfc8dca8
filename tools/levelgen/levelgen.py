#!/usr/bin/env python3
"""Generates the built-in level files assets/LevelData/Level1..LevelN.json.

Boards are built backwards: pieces are added one at a time, each one able to
leave the board (or die on an open saw) while only the pieces added before it
stand there, so removing them in reverse order wins. Wheel levels start from
such a board and turn the wheel's arms back once, so the player has to turn
it. Every level is then verified with the level checker (the game's own
rules): the checker's fewest steps, plus a margin that grows with the level,
becomes the step budget written to budgets.json.

Deterministic: the only randomness is a fixed-seed generator of our own, so a
run with the same seed rewrites the same bytes.

Usage: tools/levelgen/levelgen.py --checker PATH [--seed N] [--count N]
                                  [--out DIR] [--budgets FILE]
"""

import argparse
import json
import os
import re
import subprocess
import sys
import tempfile

LEFT, RIGHT, UP, DOWN = 1, 2, 4, 8
STEP = {LEFT: (-1, 0), RIGHT: (1, 0), UP: (0, 1), DOWN: (0, -1)}
# The order wheels walk their arms, and the clockwise turn of a direction.
ARMS = (UP, RIGHT, DOWN, LEFT)
CLOCKWISE = {LEFT: UP, UP: RIGHT, RIGHT: DOWN, DOWN: LEFT}
ANTICLOCKWISE = {v: k for k, v in CLOCKWISE.items()}
ARM_KEY = {UP: "Up", RIGHT: "Right", DOWN: "Down", LEFT: "Left"}

ARROW, SAW, WHEEL, CUBE = 1, 2, 3, 4

# Where each kind of piece first appears; each on a level of its own. The
# wheel and cube-group levels match base_const.LevelIdForGear and
# LevelIdForJelly, the tutorial levels of those pieces.
FIRST_SAW = 5
FIRST_LOCK = 8
FIRST_WHEEL = 11
FIRST_CUBE = 21

# Largest board that keeps scale 1 on a portrait phone.
MAX_W, MAX_H = 9, 13

COLORS = ["red", "blue", "green", "yellow", "purple", "orange"]


class Rng:
    """xorshift64*: the same stream on every Python."""

    def __init__(self, seed):
        self.state = (seed * 0x9E3779B97F4A7C15 + 0x632BE59BD9B4E019) & 0xFFFFFFFFFFFFFFFF or 1

    def next(self):
        x = self.state
        x ^= (x >> 12)
        x ^= (x << 25) & 0xFFFFFFFFFFFFFFFF
        x ^= (x >> 27)
        self.state = x
        return (x * 0x2545F4914F6CDD1D) & 0xFFFFFFFFFFFFFFFF

    def below(self, n):
        return (self.next() >> 11) % n

    def between(self, lo, hi):
        """Whole number in lo..hi inclusive."""
        return lo + self.below(hi - lo + 1)

    def chance(self, percent):
        return self.below(100) < percent

    def choice(self, items):
        return items[self.below(len(items))]

    def shuffle(self, items):
        for i in range(len(items) - 1, 0, -1):
            j = self.below(i + 1)
            items[i], items[j] = items[j], items[i]


class Board:
    """Pieces by cell while a level is built; `order` is the adding order."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.at = {}
        self.order = []

    def inside(self, c):
        return 0 <= c[0] < self.w and 0 <= c[1] < self.h

    def free(self, c):
        return self.inside(c) and c not in self.at

    def ray(self, c, d):
        """The first piece from c's neighbour on in direction d, or None."""
        dx, dy = STEP[d]
        x, y = c[0] + dx, c[1] + dy
        while self.inside((x, y)):
            if (x, y) in self.at:
                return self.at[(x, y)]
            x, y = x + dx, y + dy
        return None

    def add(self, piece):
        for c in piece["cells"]:
            self.at[c] = piece
        self.order.append(piece)


def reach_length(board, c, d):
    """Cells from c to the board's edge in direction d."""
    return {LEFT: c[0], RIGHT: board.w - 1 - c[0], DOWN: c[1], UP: board.h - 1 - c[1]}[d]


def params(n):
    """Board size, fill and pieces for level n: the boards grow until about
    level 60, then vary within the largest sizes."""
    t = min(1.0, (n - 1) / 59.0)
    w = min(MAX_W, 4 + int(round(5 * t)))
    h = min(MAX_H, 5 + int(round(8 * t)))
    fill = 0.45 + 0.35 * t
    return w, h, fill


def build(n, rng, features, wheel):
    w, h, fill = params(n)
    if n > 60:
        w = rng.between(6, MAX_W)
        h = rng.between(9, MAX_H)
        fill = 0.6 + rng.below(25) / 100.0
    intro = n in (FIRST_SAW, FIRST_LOCK, FIRST_WHEEL, FIRST_CUBE)
    if intro:
        w, h, fill = 5, 6, 0.45
    board = Board(w, h)
    arm_cells = place_wheel(n, rng, board) if wheel else set()
    if wheel and arm_cells is None:
        return None

    saws = 0
    # Wheel levels keep to arrows: the free crushes of saws and cubes on a
    # wheel's axes would make them slow to check and hard to read.
    if "saws" in features and n >= FIRST_SAW and not wheel and (n == FIRST_SAW or (not intro and rng.chance(45))):
        saws = 2 if n == FIRST_SAW else rng.between(1, 2 + (w * h) // 40)
    for _ in range(saws):
        for _try in range(30):
            c = (rng.between(0, w - 1), rng.between(0, h - 1))
            if board.free(c) and c not in arm_cells:
                board.add({"type": SAW, "cells": [c], "killers": []})
                break

    cubes = "cubes" in features and n >= FIRST_CUBE and not wheel and (
        n == FIRST_CUBE or (not intro and rng.chance(40)))
    groups = 0
    target = max(3, int(w * h * fill)) - saws
    attempts = 0
    while len([p for p in board.order if p["type"] in (ARROW, CUBE)]) < target and attempts < target * 60:
        attempts += 1
        if cubes and groups < 1 + (w * h) // 30 and rng.chance(12 if n != FIRST_CUBE else 40):
            shape = rng.choice([(1, 2), (2, 1), (2, 2), (1, 3), (3, 1)])
            x0, y0 = rng.between(0, w - shape[0]), rng.between(0, h - shape[1])
            cells = [(x0 + i, y0 + j) for i in range(shape[0]) for j in range(shape[1])]
            if not all(board.free(c) for c in cells):
                continue
            d = rng.choice(ARMS)
            # The group is not on the board yet, so its own cells cannot stand ahead.
            if all(board.ray(c, d) is None for c in cells) and not arm_cells.intersection(cells):
                board.add({"type": CUBE, "cells": cells, "dir": d, "group": "g%d" % (groups + 1)})
                groups += 1
            continue
        c = (rng.between(0, w - 1), rng.between(0, h - 1))
        if not board.free(c):
            continue
        dirs = list(ARMS)
        rng.shuffle(dirs)
        valid = [(d, board.ray(c, d)) for d in dirs]
        valid = [(d, hit) for d, hit in valid if hit is None or hit["type"] == SAW]
        if not valid:
            continue
        # Harder levels point their arrows across the board rather than out
        # of the nearest edge, so more pieces wait on each other.
        if rng.chance(min(85, 20 + n)):
            valid.sort(key=lambda v: -reach_length(board, c, v[0]))
        d, hit = valid[0]
        piece = {"type": ARROW, "cells": [c], "dir": d}
        if hit is not None:
            hit["killers"].append(piece)
        board.add(piece)
    assign_locks(n, rng, board, features, intro)
    for c in arm_cells:
        if c in board.at:
            board.at[c].pop("lock", None)  # a locked piece can stop the turn
    if wheel and not turn_back(board):
        return None
    return board


def assign_locks(n, rng, board, features, intro):
    """A piece removed k-th (from 0) sees k moves before it, so its lock may be
    up to k; a saw must be open before the first arrow it is meant to kill."""
    if "locks" not in features or n < FIRST_LOCK or (intro and n != FIRST_LOCK):
        return
    if n != FIRST_LOCK and not rng.chance(50):
        return
    actors = [p for p in board.order if p["type"] in (ARROW, CUBE)]
    moves_before = {id(p): len(actors) - 1 - i for i, p in enumerate(actors)}
    share = 30 if n == FIRST_LOCK else 12
    for p in actors:
        k = moves_before[id(p)]
        if p["type"] == ARROW and k >= 1 and rng.chance(share):
            p["lock"] = rng.between(1, min(k, 2 + n // 25))
    for s in (p for p in board.order if p["type"] == SAW):
        if rng.chance(40):
            first = min((moves_before[id(a)] for a in s["killers"]), default=None)
            cap = 3 + n // 30 if first is None else first
            if cap >= 1:
                s["lock"] = rng.between(1, cap)


def place_wheel(n, rng, board):
    """A wheel away from the edges, all four arms of one length. Returns its
    arm cells, or None when the board has no room."""
    length = 1 if n == FIRST_WHEEL else rng.between(1, 2)
    for _try in range(40):
        c = (rng.between(length, board.w - 1 - length), rng.between(length, board.h - 1 - length))
        if not board.free(c):
            continue
        board.add({"type": WHEEL, "cells": [c], "wheel": {ARM_KEY[d]: length for d in ARMS}, "length": length})
        return {(c[0] + STEP[d][0] * i, c[1] + STEP[d][1] * i) for d in ARMS for i in range(1, length + 1)}
    return None


def turn_back(board):
    """Turns the wheel's arms back a quarter turn (anticlockwise): the board
    as built is what one turn of the wheel makes of the level file. False
    when fewer than two pieces ride on the arms."""
    wheel = next(p for p in board.order if p["type"] == WHEEL)
    c, length = wheel["cells"][0], wheel["length"]
    cell = lambda d, i: (c[0] + STEP[d][0] * i, c[1] + STEP[d][1] * i)
    riders = []
    for d in ARMS:
        for i in range(1, length + 1):
            p = board.at.pop(cell(d, i), None)
            if p is not None:
                riders.append((p, cell(ANTICLOCKWISE[d], i)))
    if len(riders) < 2:
        return False
    for p, target in riders:
        p["cells"] = [target]
        board.at[target] = p
    return True


def tutorial():
    """Level 1: three arrows in a row; the file order is the order to tap,
    which is where the tutorial hand points after each removal."""
    b = Board(3, 3)
    for x in (0, 1, 2):
        b.add({"type": ARROW, "cells": [(x, 1)], "dir": RIGHT})
    return b


def to_file(board, rng):
    cells = [c for p in board.order for c in p["cells"]]
    min_x = min(c[0] for c in cells)
    min_y = min(c[1] for c in cells)
    records = []
    # Removal order first: the tutorial hand of level 1 points at the first arrow.
    for p in reversed(board.order):
        for c in p["cells"]:
            r = {"pos": [{"X": c[0] - min_x, "Y": c[1] - min_y}], "type": p["type"]}
            if p["type"] in (ARROW, CUBE):
                r["dir"] = p["dir"]
                r["color"] = p.setdefault("color", rng.choice(COLORS))
            if p["type"] == CUBE:
                r["cubeGroup"] = p["group"]
            if p["type"] == WHEEL:
                r["wheel"] = p["wheel"]
            if p.get("lock"):
                r["blockCount"] = p["lock"]
            records.append(r)
    size_x = max(r["pos"][0]["X"] for r in records) + 1
    size_y = max(r["pos"][0]["Y"] for r in records) + 1
    return {"time": 0, "sizeX": size_x, "sizeY": size_y, "nodeDataArray": records}


VERDICT = re.compile(r": can be won.*: fewest steps (\d+), taps: (.*)$")


def check(checker, data, challenge):
    """The checker's fewest steps and taps for a level, or None."""
    with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
        json.dump(data, f)
        path = f.name
    try:
        args = [checker] + (["--challenge"] if challenge else []) + [path]
        out = subprocess.run(args, capture_output=True, text=True, timeout=120)
    finally:
        os.unlink(path)
    m = VERDICT.search(out.stdout.strip())
    if out.returncode != 0 or not m:
        return None
    return int(m.group(1)), m.group(2).split()


def budget(fewest):
    """The step budget: the fewest steps and a margin that grows with them.
    (Levels 1 and 2 are played without a limit; their table rows say so.)"""
    return fewest + 3 + fewest // 6


def generate(n, seed, checker, features):
    if n == 1:
        data = to_file(tutorial(), Rng(seed))
        return data, check(checker, data, False), check(checker, data, True)
    for attempt in range(200):
        rng = Rng(seed * 100003 + n * 1009 + attempt)
        wheel = "wheels" in features and n >= FIRST_WHEEL and (
            n == FIRST_WHEEL or (n not in (FIRST_SAW, FIRST_LOCK, FIRST_CUBE) and rng.chance(30)))
        board = build(n, rng, features, wheel)
        if board is None:
            continue
        data = to_file(board, rng)
        normal = check(checker, data, False)
        if normal is None:
            continue
        if wheel:
            wheel_cell = next(r["pos"][0] for r in data["nodeDataArray"] if r["type"] == WHEEL)
            if "%d,%d" % (wheel_cell["X"], wheel_cell["Y"]) not in normal[1]:
                continue  # the wheel must matter
        challenge = check(checker, data, True)
        if challenge is None:
            continue
        return data, normal, challenge
    raise SystemExit("levelgen: no winnable board for Level%d after 200 attempts" % n)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--checker", required=True, help="the built levelcheck program")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--count", type=int, default=200)
    ap.add_argument("--out", default="assets/LevelData")
    ap.add_argument("--budgets", default="tools/levelgen/budgets.json")
    ap.add_argument("--features", default="saws,locks,wheels,cubes",
                    help="pieces besides arrows, comma-separated")
    a = ap.parse_args()
    features = set(x for x in a.features.split(",") if x)
    os.makedirs(a.out, exist_ok=True)
    budgets = {}
    for n in range(1, a.count + 1):
        data, normal, challenge = generate(n, a.seed, a.checker, features)
        fewest = max(normal[0], challenge[0])
        budgets[str(n)] = {"fewest": fewest, "steps": budget(fewest)}
        with open(os.path.join(a.out, "Level%d.json" % n), "w") as f:
            json.dump(data, f, indent=1)
            f.write("\n")
        kinds = sorted({r["type"] for r in data["nodeDataArray"]})
        print("Level%d: %dx%d, %d pieces, kinds %s, fewest %d" % (
            n, data["sizeX"], data["sizeY"], len(data["nodeDataArray"]), kinds, fewest))
    with open(a.budgets, "w") as f:
        json.dump({"seed": a.seed, "levels": budgets}, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    sys.exit(main())
