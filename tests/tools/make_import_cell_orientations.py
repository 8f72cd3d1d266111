#!/usr/bin/python3
"""Writes the orientation matrices of the import round-trip test, made with numpy:

    /usr/bin/python3 tests/tools/make_import_cell_orientations.py > tests/data/import_cells/orientations.txt

A P4P file gives its cell at the digits SAINT writes (four decimals of the lengths, three of the
angles) beside the matrix refined with it, whose cell lies anywhere within half a unit of those
digits. For each cell below, twelve random orientations (seeded): the true cell is the written one
moved by a uniform draw within half a unit of each last digit, and UB = U B of it (the columns of
B are a*, b*, c* in a Cartesian frame, U a rotation), written to seven decimals as the ORT lines
carry it. One line per file:

    <name> <the six cell texts> <the nine elements UB_11 UB_12 UB_13 UB_21 ... UB_33>

For each line numpy checks the rule the program holds the matrix to: the cell of the matrix
(G = inv(UB^T UB)) within the rounding of the written cell plus the first-order change of half a
unit of each element's last decimal (plus 2e-6 relative): with the P4P's three decimals of the
angles every matrix is of its cell (printed on standard error), and with a fourth decimal added
(101.2300) the count printed is refused.

  para   paracetamol, P 21/n     7.0939  9.2625 11.6107 90      97.442  90
  thpp                           6.9196 14.5749  9.7248 90      90.637  90
  tric   a triclinic cell        7.1123  8.4567 10.9871 84.321 101.230 75.612
"""
import math
import sys

import numpy as np

from cell_numpy import b_matrix, cell_of, rotation

CELLS = [("para", (7.0939, 9.2625, 11.6107, 90.0, 97.442, 90.0)),
         ("thpp", (6.9196, 14.5749, 9.7248, 90.0, 90.637, 90.0)),
         ("tric", (7.1123, 8.4567, 10.9871, 84.321, 101.230, 75.612))]
COUNT = 12


def agrees(cell, rounding, ub):
    spread = np.zeros(6)
    for i in range(3):
        for j in range(3):
            up, down = ub.copy(), ub.copy()
            up[i, j] += 0.5e-7
            down[i, j] -= 0.5e-7
            spread += np.abs(cell_of(up) - cell_of(down)) / 2
    return bool(np.all(np.abs(cell_of(ub) - cell) <= rounding + spread + 2e-6 * np.abs(cell)))


rng = np.random.default_rng(249)
for name, cell in CELLS:
    units = np.array([1e-4] * 3 + [1e-3] * 3)
    taken = refused_at_four = 0
    for _ in range(COUNT):
        true = np.array(cell) + rng.uniform(-0.5, 0.5, 6) * units
        ub = np.round(rotation(rng) @ b_matrix(true), 7)
        texts = [f"{v:.4f}" for v in cell[:3]] + [f"{v:.3f}" for v in cell[3:]]
        print(name, " ".join(texts), " ".join(f"{v:.7f}" for v in ub.flatten()))
        taken += agrees(np.array(cell), units / 2, ub)
        refused_at_four += not agrees(np.array(cell), np.array([0.5e-4] * 6), ub)
    print(f"{name}: {taken} of {COUNT} matrices of their cell at the P4P's digits, {refused_at_four} refused "
          "with a fourth decimal of the angles", file=sys.stderr)
