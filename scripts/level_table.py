#!/usr/bin/env python3
"""Writes assets/text/ManagerNavesV3.txt, the level table: one row of 13 integers per level.

Columns: waves, percentages of ship types 1-5, total ships, boss flag, level kind (0 timed, 1 hordes,
2 boss, 3 normal), spawner kind (0 normal, 1 normal with giants, 2 single type), speed flag, bombs flag,
whirlpool flag. Every tenth level is a boss level, where the single-type director sends its few ships
beside the boss (and 30 and 70 send their fixed type and formation). The other levels mix timed, hordes and normal levels;
the speed cycle, the bomb field and the whirlpool arrive batch by batch. A hordes level's total, at about
9 points a kill, reaches the level's one-star points, and stays at MAX_HORDE ships or fewer, small enough to
play through in 10 minutes. Level 15 is the single-type director's fixed level (chasers in four corners).
"""
import math
import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parent.parent
POINTS_PER_KILL = 9
MAX_HORDE = 200  # the waves make about 1.85 ships per ship of the total; at 0.6 kills a second
                 # a good player clears 200 in about 10 minutes

# Levels whose single-type director plays one fixed type and formation; the others (30 and 70) are bosses.
SINGLE_TYPE_LEVELS = {15}

# Kind of level by its place in a batch (1-19; 10 and 20 are bosses).
KIND_IN_BATCH = {1: 0, 2: 1, 3: 0, 4: 1, 5: 0, 6: 1, 7: 3, 8: 0, 9: 1,
                 11: 0, 12: 1, 13: 3, 14: 0, 15: 1, 16: 0, 17: 3, 18: 1, 19: 0}

# Ship-type mix per batch: early batches are mostly chasers and drifters, later ones every type.
MIX = [
    (60, 30, 0, 10, 0),
    (40, 25, 15, 15, 5),
    (30, 20, 20, 20, 10),
    (25, 20, 20, 20, 15),
    (20, 20, 20, 20, 20),
]


def one_star_points():
    """The one-star column of the star table, read from the game state's source."""
    text = (ROOT / "src/game/Globals.cpp").read_text()
    table = text[text.index("kEstrellas"):]
    rows = re.findall(r"\{(\d+), (\d+), (\d+)\}", table)[:100]
    assert len(rows) == 100
    return [int(r[0]) for r in rows]


def row(level, one_star):
    batch, place = (level - 1) // 20, (level - 1) % 20 + 1
    if place in (10, 20):
        bombs = 1 if batch >= 3 else 0
        return [1, 100, 0, 0, 0, 0, 10 + 5 * batch, 1, 2, 2, 0, bombs, 0]
    kind = KIND_IN_BATCH[place]
    total = 30 + 8 * place + 20 * batch
    if kind == 1:
        total = max(math.ceil(one_star / POINTS_PER_KILL), 20 + 4 * place + 10 * batch)
        if total > MAX_HORDE:  # too long a fight for waves: this level is timed instead
            kind, total = 0, 30 + 8 * place + 20 * batch
    waves = min(5, 1 + batch + place // 8) if kind == 1 else 1
    spawner = 2 if level in SINGLE_TYPE_LEVELS else 0 if kind == 1 else level % 3
    speed = int((batch == 1 and place % 4 == 0) or (batch == 2 and place % 3 == 0) or
                (batch >= 3 and (place % 2 == 0 or place % 3 == 0)))
    bombs = int((batch == 1 and place % 5 == 0) or (batch == 2 and place % 4 == 1) or
                (batch >= 3 and place % 3 == 1))
    whirl = int((batch == 2 and place % 6 == 5) or (batch >= 3 and place % 4 == 3))
    return [waves, *MIX[batch], total, 0, kind, spawner, speed, bombs, whirl]


def main():
    stars = one_star_points()
    lines = [",".join(str(v) for v in row(level, stars[level - 1])) for level in range(1, 101)]
    (ROOT / "assets/text/ManagerNavesV3.txt").write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
