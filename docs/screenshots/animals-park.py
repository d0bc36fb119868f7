#!/usr/bin/env python3
"""Writes the park of the animal screenshots as a saved park, "Zoo", into the
save folder of a data directory: a lake with a crocodile and hippos in it and
flamingos on its island and shore, every other animal on the grass around it, trees and
bushes between them. Usage: animals-park.py DATA-DIR (animals-shoot.sh runs it)."""
import math, sys
from pathlib import Path

TILES, SIDE = 11, 3
GRASS, SAND, DARK, FLOWERS, DIRT, WATER = 0, 1, 2, 3, 4, 7

def lake(gx, gy):
    return ((gx - 16.5) / 6.0) ** 2 + ((gy - 14.5) / 4.2) ** 2

def paint(gx, gy):
    if 15 <= gx <= 17 and 14 <= gy <= 15: return SAND  # the flamingos' island
    d = lake(gx, gy)
    if d < 1: return WATER
    if d < 1.45: return SAND
    if math.hypot(gx - 26, gy - 26) < 4: return FLOWERS
    if math.hypot(gx - 5, gy - 7) < 4.5: return DARK
    if gy == 24 and gx < 20: return DIRT
    return GRASS

# (template, smallest-x square, smallest-y square, block size, quarter turns)
OBJECTS = [
    ("Crocodile", 12, 13, 2, 1), ("Hippopotamus", 19, 12, 2, 3), ("Hippopotamus", 20, 17, 2, 0),
    ("Flamingo", 15, 14, 1, 2), ("Flamingo", 17, 15, 1, 1), ("Flamingo", 10, 16, 1, 1),
    ("Elephant", 4, 5, 3, 1), ("Giraffe", 22, 21, 2, 2), ("Giraffe", 7, 21, 2, 1),
    ("Zebra", 21, 5, 2, 3), ("Zebra", 25, 8, 2, 2), ("Lion", 14, 26, 2, 2),
    ("Gazel", 26, 24, 1, 3), ("Gazel", 24, 27, 1, 2), ("Gazel", 10, 9, 1, 0),
    ("Sapin", 8, 12, 1, 0), ("Sapin", 24, 18, 1, 0), ("Sapin", 3, 14, 1, 0),
    ("Sapin", 28, 14, 1, 0), ("Buisson", 18, 20, 1, 0), ("Buisson", 7, 27, 1, 0),
    ("Sapin", 29, 3, 1, 0), ("Buisson", 15, 7, 1, 0),
]

def number(v):
    return str(int(v)) if v == int(v) else repr(v)

def objects_of(tx, ty):
    out = []
    for name, gx, gy, size, turn in OBJECTS:
        cx, cy = gx + (size - 1) / 2, gy + (size - 1) / 2
        if int(cx) // SIDE != tx or int(cy) // SIDE != ty: continue
        out += ["        <ObjectSaved>", "          <elementType>Decoration</elementType>", "          <squareID>",
                f"            <x>{number(cx - SIDE * tx)}</x>", f"            <y>{number(cy - SIDE * ty)}</y>",
                "          </squareID>", f"          <orientation>{turn}</orientation>",
                f"          <prefabName>{name}</prefabName>", "          <othDatas>0</othDatas>", "        </ObjectSaved>"]
    return ["      <objs>"] + out + ["      </objs>"] if out else ["      <objs />"]

def level_text():
    lines = ['\ufeff<?xml version="1.0" encoding="utf-8"?>',
             '<SavedDatasAll xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" '
             'xmlns:xsd="http://www.w3.org/2001/XMLSchema">', "  <datas>"]
    for x in range(TILES):
        for y in range(TILES):
            lines += ["    <SavedDatas>", "      <tileID>", f"        <x>{x}</x>", f"        <y>{y}</y>", "      </tileID>"]
            lines += objects_of(x, y) + ["      <textureID>"]
            lines += [f"        <int>{paint(x * SIDE + s % SIDE, y * SIDE + s // SIDE)}</int>" for s in range(SIDE * SIDE)]
            lines += ["      </textureID>", "    </SavedDatas>"]
    lines += ['    <SavedDatas xsi:nil="true" />', "  </datas>", "  <isNight>false</isNight>", "</SavedDatasAll>"]
    return "\n".join(lines)

def main():
    folder = Path(sys.argv[1]) / "SaveVeldra" / "Map"
    folder.mkdir(parents=True, exist_ok=True)
    (folder.parent / "Thumb").mkdir(exist_ok=True)
    (folder / "Zoo.xml").write_text(level_text(), encoding="utf-8")

if __name__ == "__main__":
    main()
