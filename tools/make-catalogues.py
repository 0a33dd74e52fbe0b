#!/usr/bin/env python3
"""Writes the example catalogues data/zv1.txt, zv2.txt, qr1.txt and qr2.txt.

The values are invented but plausible for self-supporting all-dielectric
optical cables: each rating block holds one tensile rating, its lines follow
the fibre-count groups upwards, and diameter and mass grow with the fibre
count. Rerun after changing a number here; the output is deterministic.
tests/engine/ShippedCatalogueTest.cpp checks what the design must give: the
window's default inputs choose a weak ZV-1 cable, and a 300 m span in wind
and icing region 7 finds none.
"""
import math
from pathlib import Path

# Largest fibre count of each fibre group, the value at position 2.
ZV_GROUP_FIBRES = [36, 48, 72, 96, 144]          # groups 1 to 5
QR_GROUP_FIBRES = [16, 32, 48, 72, 96, 144]      # groups 0 to 5

# Tensile ratings in kN, one per rating block, weakest first.
RATINGS = {
    "zv1.txt": [3, 4, 5, 6, 8, 10, 12, 15, 20, 30],
    "zv2.txt": [6, 9, 12, 20, 30],
    "qr1.txt": [4, 8],
    "qr2.txt": [5, 10, 20, 30],
}

# Outer sheath of the QR designs (position 4), mm.
QR_SHEATH_THICKNESS = 1.7


def tenths(value):
    """Rounded half up to one decimal (round() alone would round 10.65 down)."""
    return math.floor(value * 10 + 0.5 + 1e-9) / 10


def design(rating, group_index, heavier):
    """Mechanical data of one design; group_index counts from 0 in its family."""
    extra = 0.5 if heavier else 0.0
    return {
        "diameter": tenths(9.0 + 0.15 * rating + 0.4 * group_index + extra),    # mm
        "elasticModulus": tenths(8.0 + 0.2 * rating),                           # kN/mm²
        "massPerKm": round(65 + 5 * rating + 6 * group_index + 10 * extra),     # kg/km
        "crossSection": round(2.0 * rating, 1),                                 # mm²
        "thermalExpansion": round(8.0e-6 - 0.2e-6 * rating, 8),                 # 1/°C
        "maxPermissibleLoad": round(0.4 * rating - 0.3, 2),                     # kN
    }


def number(value):
    if isinstance(value, float) and value < 0.001:
        return f"{value:.1E}"
    return f"{value:g}"


def zv_line(rating, group_index, fibres, heavier):
    d = design(rating, group_index, heavier)
    values = [rating, fibres, d["diameter"], d["elasticModulus"], d["massPerKm"], d["crossSection"],
              d["thermalExpansion"], d["maxPermissibleLoad"]]
    return " ".join(number(v) for v in values)


def qr_line(rating, group_index, fibres, heavier):
    d = design(rating, group_index, heavier)
    tubes = max(1, -(-fibres // 12))          # loose tubes of 12 fibres
    bend_radius = round(20 * d["diameter"])   # minimum bending radius, mm
    values = [rating, fibres, tubes, QR_SHEATH_THICKNESS, d["diameter"], bend_radius, d["elasticModulus"],
              d["massPerKm"], d["crossSection"], d["thermalExpansion"], d["maxPermissibleLoad"]]
    return " ".join(number(v) for v in values)


def catalogue_lines(file_name):
    qr = file_name.startswith("qr")
    fibres = QR_GROUP_FIBRES if qr else ZV_GROUP_FIBRES
    heavier = file_name.endswith("2.txt")
    make = qr_line if qr else zv_line
    return [make(rating, g, count, heavier) for rating in RATINGS[file_name] for g, count in enumerate(fibres)]


def main():
    data = Path(__file__).resolve().parent.parent / "data"
    for file_name in RATINGS:
        lines = catalogue_lines(file_name)
        (data / file_name).write_text("".join(line + "\n" for line in lines), encoding="ascii", newline="\n")
        print(f"{file_name}: {len(lines)} lines")


if __name__ == "__main__":
    main()
