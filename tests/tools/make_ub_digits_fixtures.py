#!/usr/bin/python3
"""Writes the fixtures of orientation matrices read with the cell they give, made with numpy:

    /usr/bin/python3 tests/tools/make_ub_digits_fixtures.py tests/data/ub_digits

For each cell below, in a random orientation (seeded), the UB matrix U B (the columns of B are
a*, b*, c* in a Cartesian frame, U a rotation) written at the file's digits as

  <dir>/<name>_0m.p4p   a P4P file: CELL, CELLSD, SOURCE and ORT1..3 (the rows of UB)
  <dir>/<name>._ls      a SAINT listing: the "Orientation ('UB') matrix" block and the cell table
  <dir>/<name>.cif      a reflection CIF: the _cell items, the nine _diffrn_orient_matrix_UB_ij
                        items and a short reflection loop

  lys       79.1000 79.1000 37.9000 90 90 90   (elements to 0.016, seven decimals)
  mono      121.3050 45.2870 98.6620 90 104.325 90
  hexa      101.2340 101.2340 152.3120 90 90 120
  cu6       7.2057 11.0792 41.2346 90 90 90    (six decimals)
  other     the CELL line of lys beside the matrix of 79.3000 79.1000 37.9000 90 90 90

and lys_issue_0m.p4p, the P4P file whose ORT rows the issue quotes (0.0000300 first).

For each file it prints the cell the matrix gives (G = inv(UB^T UB)), and whether that cell is
within the margin that the rounding of the written digits allows, taken as the program takes it:
each of the six within the rounding of the value written plus the first-order change that each
element moved by half a unit of its last written decimal makes in it (plus 2e-6 relative)."""
import math
import os
import sys

import numpy as np

from cell_numpy import b_matrix, cell_of, rotation

out = sys.argv[1]
os.makedirs(out, exist_ok=True)


def rounding_of(text):
    t = text.strip()
    mantissa, _, exponent = t.lower().partition("e")
    decimals = len(mantissa.split(".")[1]) if "." in mantissa else 0
    return 0.5 * 10.0 ** (-(decimals - (int(exponent) if exponent else 0)))


def agrees(cell_texts, ub_texts):
    cell = np.array([float(t) for t in cell_texts])
    ub = np.array([[float(t) for t in row] for row in ub_texts])
    given = cell_of(ub)
    spread = np.zeros(6)
    for i in range(3):
        for j in range(3):
            d = rounding_of(ub_texts[i][j])
            up, down = ub.copy(), ub.copy()
            up[i, j] += d
            down[i, j] -= d
            spread += np.abs(cell_of(up) - cell_of(down)) / 2
    margin = np.array([rounding_of(t) for t in cell_texts]) + spread + 2e-6 * np.abs(cell)
    return given, bool(np.all(np.abs(given - cell) <= margin))


def volume(cell):
    a, b, c, al, be, ga = cell
    ca, cb, cg = (math.cos(math.radians(x)) for x in (al, be, ga))
    return a * b * c * math.sqrt(1 - ca * ca - cb * cb - cg * cg + 2 * ca * cb * cg)


def write(name, text):
    with open(os.path.join(out, name), "w", newline="\n") as f:
        f.write(text)


CELLS = [
    # name, cell line, cell of the matrix, seed, decimals of the elements, cell esds
    ("lys", (79.1, 79.1, 37.9, 90, 90, 90), None, 11, 7, (0.0021, 0.0021, 0.0012, 0, 0, 0)),
    ("mono", (121.305, 45.287, 98.662, 90, 104.325, 90), None, 23, 7, (0.0035, 0.0011, 0.0027, 0, 0.002, 0)),
    ("hexa", (101.234, 101.234, 152.312, 90, 90, 120), None, 37, 7, (0.0025, 0.0025, 0.0041, 0, 0, 0)),
    ("cu6", (7.2057, 11.0792, 41.2346, 90, 90, 90), None, 5, 6, (0.0003, 0.0004, 0.0016, 0, 0, 0)),
    ("other", (79.1, 79.1, 37.9, 90, 90, 90), (79.3, 79.1, 37.9, 90, 90, 90), 11, 7, (0.0021, 0.0021, 0.0012, 0, 0, 0)),
]

REFLECTIONS = [(1, 0, 0, 123.45, 3.47), (0, 1, 0, 120.25, 3.40), (1, 1, 0, 50.25, 2.00), (0, 0, 1, 987.65, 20.75),
               (1, 1, 1, 321.50, 8.10), (2, 0, 1, 75.25, 2.50)]

for name, line_cell, matrix_cell, seed, decimals, esd in CELLS:
    # The first orientation from the seed on with an element below 1e-4 (written 0.0000xyz), as
    # the issue's; the short cell of cu6 takes its seed's.
    while True:
        ub = rotation(np.random.default_rng(seed)) @ b_matrix(matrix_cell or line_cell)
        if name == "cu6" or np.min(np.abs(ub)) < 1e-4:
            break
        seed += 1
    ub_texts = [[f"{v:.{decimals}f}" for v in row] for row in ub]
    cell_texts = [f"{v:.4f}" for v in line_cell[:3]] + [f"{v:.3f}" for v in line_cell[3:]]
    given, ok = agrees(cell_texts, ub_texts)
    print(f"{name} (seed {seed}): the matrix gives {' '.join(f'{v:.5f}' for v in given)}; within the digits: {ok}")
    v = volume(line_cell)
    cellsd = "  ".join(f"{e:.4f}" if k < 3 else f"{e:.3f}" for k, e in enumerate(esd))
    ort = "".join(f"ORT{i + 1}   " + "  ".join(f"{t:>11}" for t in ub_texts[i]) + "\n" for i in range(3))
    write(f"{name}_0m.p4p",
          f"FILEID SAINT  V8.40A {name}_0m                 11/21/19 14:23:05 {name}\n"
          f"TITLE  Integration of {name}\n"
          f"CELL   {'  '.join(cell_texts)}  {v:.1f}\n"
          f"CELLSD  {cellsd}     0.3\n" + ort +
          "SOURCE MO 0.71073 0.70930 0.71359 0.5 50.0 30.0\n"
          "CSIZE  0.120 0.310 0.250\n"
          "CHEM   C12 H10 N2 O\n"
          "REF05  1.0 0.0 0.0\n")
    rows = "".join("   " + "  ".join(f"{t:>11}" for t in ub_texts[i]) + "\n" for i in range(3))
    write(f"{name}._ls",
          "SAINT V8.40A  integration listing\n\n"
          "Orientation ('UB') matrix (Component 1.1(1)):\n" + rows +
          "\n          A         B         C     Alpha      Beta     Gamma           Vol\n"
          f"   {''.join(f'{t:>10}' for t in cell_texts)}   {v:11.2f}\n"
          f"   {''.join(f'{e:10.4f}' if k < 3 else f'{e:10.3f}' for k, e in enumerate(esd))}   {0.3:11.2f}\n")
    items = "".join(f"_diffrn_orient_matrix_UB_{i + 1}{j + 1}  {ub_texts[i][j]}\n" for i in range(3) for j in range(3))
    names = ["_cell_length_a", "_cell_length_b", "_cell_length_c", "_cell_angle_alpha", "_cell_angle_beta",
             "_cell_angle_gamma"]
    cell_items = "".join(f"{n:<20}{t}\n" for n, t in zip(names, cell_texts))
    loop = "".join(f"{h:4d}{k:5d}{l:5d}{i:9.2f}{s:9.2f}{1:5d}\n" for h, k, l, i, s in REFLECTIONS)
    write(f"{name}.cif",
          f"data_{name}\n_diffrn_radiation_wavelength  0.71073\n" + cell_items + items +
          "loop_\n_refln_index_h\n_refln_index_k\n_refln_index_l\n_refln_F_squared_meas\n"
          "_refln_F_squared_sigma\n_refln_scale_group_code\n" + loop)

# The rows the issue quotes under the cell of lysozyme: numpy gives 79.10004 79.09967 37.89998
# 89.9999 89.9999 90.0001.
issue = [["0.0000300", "-0.0100293", "-0.0160635"], ["-0.0097594", "0.0048741", "-0.0133349"],
         ["0.0080361", "0.0059568", "-0.0161346"]]
given, ok = agrees(["79.1000", "79.1000", "37.9000", "90.000", "90.000", "90.000"], issue)
print(f"lys_issue: the matrix gives {' '.join(f'{v:.5f}' for v in given)}; within the digits: {ok}")
write("lys_issue_0m.p4p",
      "FILEID SAINT  V8.40A lys_issue_0m           11/21/19 14:23:05 lys_issue\n"
      "CELL   79.1000  79.1000  37.9000  90.000  90.000  90.000  237135.0\n"
      "CELLSD  0.0021   0.0021   0.0012   0.000   0.000   0.000     0.3\n" +
      "".join(f"ORT{i + 1}   " + "  ".join(f"{t:>11}" for t in issue[i]) + "\n" for i in range(3)) +
      "SOURCE MO 0.71073 0.70930 0.71359 0.5 50.0 30.0\n"
      "REF05  1.0 0.0 0.0\n")
