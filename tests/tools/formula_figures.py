#!/usr/bin/python3
"""Prints the figures of a chemical formula in a cell, as two independent readers give them:
pymatgen reads the formula (groups in parentheses and their counts), cctbx gives each element's
atomic weight and number.

    /usr/bin/python3 tests/tools/formula_figures.py '<formula>' Z a b c alpha beta gamma

    species|<element>|<count per formula unit>        (one line per element, pymatgen's order)
    weight|<g/mol of one formula unit>                (cctbx tiny_pse weights)
    f000|<electrons in the cell>                       (Z x the sum of the atomic numbers)
    density|<g/cm3>                                    (Z x weight / (N_A x V), V from the cell)

Exit status 77 when pymatgen or cctbx is not installed."""
import math
import sys

try:
    from cctbx import uctbx
    from cctbx.eltbx import tiny_pse
    from pymatgen.core import Composition
except ImportError:
    sys.exit(77)

formula = sys.argv[1]
z = float(sys.argv[2])
cell = uctbx.unit_cell([float(v) for v in sys.argv[3:9]])
composition = Composition(formula.strip("'\""))
weight = electrons = 0.0
for element, count in composition.items():
    entry = tiny_pse.table(str(element))
    print(f"species|{element}|{count:.4f}")
    weight += count * entry.weight()
    electrons += count * entry.atomic_number()
print(f"weight|{weight:.4f}")
print(f"f000|{z * electrons:.4f}")
print(f"density|{z * weight / (6.02214076e23 * cell.volume() * 1e-24):.4f}")
