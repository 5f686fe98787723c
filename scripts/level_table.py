#!/usr/bin/env python3
"""Writes the two tables every level is built from, from the star table in src/game/LevelTable.cpp.

assets/text/ManagerNavesV3.txt, the level table: one row of 13 integers per level.

Columns: waves, percentages of ship types 1-5, total ships, boss flag, level kind (0 timed, 1 hordes,
2 boss, 3 normal), spawner kind (0 normal, 1 normal with giants, 2 single type), speed flag, bombs flag,
whirlpool flag. Every tenth level is a boss level, where the single-type director sends its few ships
beside the boss (and 30 and 70 send their fixed type and formation). The other levels mix timed, hordes and normal levels;
the speed cycle, the bomb field and the whirlpool arrive batch by batch. A hordes level's total, at about
9 points a kill, reaches the level's one-star points, and stays at MAX_HORDE ships or fewer, small enough to
play through in 10 minutes. Level 15 is the single-type director's fixed level (chasers in four corners).

assets/text/TimeAndPoints.txt: one row "seconds,points" per level. A level asks its one-star points, and a
timed level lasts what a good player, at about 9 points a second, needs for three stars (in steps of 5 s,
30 s to 600 s). The first batch eases a newcomer in: level 1 asks a third of its one-star points and the
share rises level by level to the whole at level 20, and none of its timed levels is shorter than 45 s.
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


SECONDS_STEP, MIN_SECONDS, MAX_SECONDS = 5, 30, 600
FIRST_BATCH_MIN_SECONDS = 45
FIRST_SHARE = 1 / 3  # of level 1's one-star points; the share grows evenly to the whole at level 20
POINTS_STEP = 5


def star_points():
    """The star table (one, two and three stars per level), read from the game's source."""
    text = (ROOT / "src/game/LevelTable.cpp").read_text()
    table = text[text.index("kStarPoints"):]
    rows = re.findall(r"\{(\d+), (\d+), (\d+)\}", table)[:100]
    assert len(rows) == 100
    return [tuple(int(v) for v in r) for r in rows]


def time_and_points(level, stars):
    one, _, three = stars
    seconds = SECONDS_STEP * math.ceil(three / POINTS_PER_KILL / SECONDS_STEP)
    seconds = min(MAX_SECONDS, max(MIN_SECONDS, seconds))
    points = one
    if level <= 20:
        seconds = max(FIRST_BATCH_MIN_SECONDS, seconds)
        share = FIRST_SHARE + (1 - FIRST_SHARE) * (level - 1) / 19
        points = max(POINTS_STEP, POINTS_STEP * round(one * share / POINTS_STEP))
    return [seconds, points]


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


def write(name, row_of):
    lines = [",".join(str(v) for v in row_of(level)) for level in range(1, 101)]
    (ROOT / "assets/text" / (name + ".txt")).write_text("\n".join(lines) + "\n")


def main():
    stars = star_points()
    write("ManagerNavesV3", lambda level: row(level, stars[level - 1][0]))
    write("TimeAndPoints", lambda level: time_and_points(level, stars[level - 1]))


if __name__ == "__main__":
    main()
