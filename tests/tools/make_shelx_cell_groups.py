#!/usr/bin/python3
"""Writes the SHELX cell files of the CELL-of-a-SHELX-file tests, made with cctbx:

    /usr/bin/python3 tests/tools/make_shelx_cell_groups.py tests/data/shelx

Each file is a head (TITL, CELL, ZERR, LATT, SYMM, SFAC, UNIT) on the cell of thpp.ins, its LATT
and SYMM cards written by cctbx (iotbx.shelx.write_ins.LATT_SYMM) for the group, then one atom
with the refinement cards a SHELX file has before its atoms, so that a program that reads it whole
finds a structure:

  cell_group_p1.res    P 1 (LATT -1 and no SYMM card), a .res file
  cell_group_cc.ins    C 1 c 1 (LATT -7, one SYMM card): a centred acentric group

It prints each group with its order, which the tests compare with the operators the program
takes (the file thpp.ins itself gives P 1 21/n 1, order 4)."""
import io
import os
import sys

import iotbx.shelx.write_ins as write_ins
from cctbx import sgtbx

out_dir = sys.argv[1]
cell = "CELL 0.71073 6.9196 14.5749 9.7248 90 90.637 90"
zerr = "ZERR 4 0.0001 0.0002 0.0001 0 0.001 0"
for name, symbol in (("cell_group_p1.res", "P 1"), ("cell_group_cc.ins", "C 1 c 1")):
    group = sgtbx.space_group_info(symbol).group()
    cards = io.StringIO()
    write_ins.LATT_SYMM(cards, group)
    lines = ["TITL %s" % symbol, cell, zerr] + cards.getvalue().split("\n")
    lines = [l for l in lines if l.strip()]
    lines += ["SFAC C", "UNIT %d" % group.order_z(), "", "REM the cards of a refinement, as a file of SHELX gives them",
              "L.S. 4", "FMAP 2", "PLAN 20", "FVAR 0.35838", "",
              "C1    1     0.12340  0.23450  0.34560  11.00000  0.02000", "HKLF 4", "END"]
    with open(os.path.join(out_dir, name), "w") as f:
        f.write("\n".join(lines) + "\n")
    print(name, symbol, "order", group.order_z())
