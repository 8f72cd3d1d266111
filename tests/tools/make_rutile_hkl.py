#!/usr/bin/python3
"""Writes tests/data/shelx/rutile_fcalc.hkl: the HKLF 4 reflections of rutile
(tests/data/real/cif/TiO2_rutile.cif, P 42/m n m) to d = 0.9 A, made with gemmi.

    /usr/bin/python3 tests/tools/make_rutile_hkl.py tests/data/real/cif/TiO2_rutile.cif tests/data/shelx/rutile_fcalc.hkl

Every reflection of -5..5, -5..5, -3..3 not absent in the group is written once, with the
intensity |Fc|^2 / 10 and the sigma sqrt(I) + 1, so that equivalents merge to R_int 0 in the
file's own axes and in any setting the reflections are carried to with the group."""
import math
import sys

import gemmi

st = gemmi.read_small_structure(sys.argv[1])
calc = gemmi.StructureFactorCalculatorX(st.cell)
ops = st.find_spacegroup().operations()
lines = []
for h in range(-5, 6):
    for k in range(-5, 6):
        for l in range(-3, 4):
            if (h, k, l) == (0, 0, 0) or st.cell.calculate_d((h, k, l)) < 0.9 or ops.is_systematically_absent((h, k, l)):
                continue
            i = abs(calc.calculate_sf_from_small_structure(st, (h, k, l))) ** 2 / 10
            lines.append("%4d%4d%4d%8.2f%8.2f" % (h, k, l, i, math.sqrt(i) + 1))
lines.append("%4d%4d%4d%8.2f%8.2f" % (0, 0, 0, 0, 0))
with open(sys.argv[2], "w") as out:
    out.write("\n".join(lines) + "\n")
