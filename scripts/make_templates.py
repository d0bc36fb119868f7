#!/usr/bin/env python3
"""Writes the template parks shipped with the game: for each, the level file
(assets/Resources/Level/Veldra/<name>.xml, the level file layout) and its
preview picture (<name>.png, the board seen from above, one block per square
in the paint's interface colour). Run from the repository root after editing
the designs below; the output is the same on every run."""
import json, math, struct, zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
OUT = ROOT / "assets/Resources/Level/Veldra"
TILES, SIDE = 11, 3
SQUARES = TILES * SIDE
GRASS, SAND, DARK, FLOWERS, DIRT, SNOW, ROCK, WATER, LEAVES = range(9)

def meadow(gx, gy):
    d1 = math.hypot(gx - 9, gy - 23)
    d2 = math.hypot(gx - 24, gy - 9)
    if d1 < 4 or d2 < 3.5: return FLOWERS
    if gx == 16 or gy == 16: return DIRT
    return GRASS

def pond(gx, gy):
    d = math.hypot(gx - 16, gy - 16)
    if d < 6: return WATER
    if d < 8: return SAND
    if gx < 4 and gy > 26: return DARK
    return GRASS

DESIGNS = {"Meadow": meadow, "Pond": pond}

def paint_colours():
    scene = json.loads((ROOT / "assets/scenes/Game.json").read_text())
    grid = next(o for o in scene["objects"] if o["name"] == "Grid")
    return [m["colorInUI"] for m in grid["components"][0]["textureMap"]]

def level_text(design):
    lines = ['\ufeff<?xml version="1.0" encoding="utf-8"?>',
             '<SavedDatasAll xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" '
             'xmlns:xsd="http://www.w3.org/2001/XMLSchema">', "  <datas>"]
    for x in range(TILES):
        for y in range(TILES):
            lines += ["    <SavedDatas>", "      <tileID>", f"        <x>{x}</x>", f"        <y>{y}</y>",
                      "      </tileID>", "      <objs />", "      <textureID>"]
            for s in range(SIDE * SIDE):
                lines.append(f"        <int>{design(x * SIDE + s % SIDE, y * SIDE + s // SIDE)}</int>")
            lines += ["      </textureID>", "    </SavedDatas>"]
    lines += ['    <SavedDatas xsi:nil="true" />', "  </datas>", "  <isNight>false</isNight>", "</SavedDatasAll>"]
    return "\n".join(lines)

def preview_png(design, colours, block=8):
    size = SQUARES * block
    rows = []
    for py in range(size):
        gy = SQUARES - 1 - py // block  # square row 0 at the bottom of the picture
        row = bytearray([0])
        for px in range(size):
            c = colours[design(px // block, gy)].lstrip("#")
            row += bytes(int(c[i:i + 2], 16) for i in (0, 2, 4))
        rows.append(bytes(row))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))

def main():
    OUT.mkdir(parents=True, exist_ok=True)
    colours = paint_colours()
    for name, design in DESIGNS.items():
        (OUT / f"{name}.xml").write_text(level_text(design), encoding="utf-8")
        (OUT / f"{name}.png").write_bytes(preview_png(design, colours))

if __name__ == "__main__":
    main()
