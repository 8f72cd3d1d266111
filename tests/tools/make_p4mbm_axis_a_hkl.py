#!/usr/bin/python3
"""Writes the reflections of a primitive tetragonal crystal with its fourfold axis along a, made
with cctbx, for the tetragonal-axis search run as a session's first search:

    /usr/bin/python3 tests/tools/make_p4mbm_axis_a_hkl.py tests/data/shelx/p4mbm_axis_a.hkl

Three sites in P 4/m b m on 6.02 6.02 6.09 (fourfold along c), carried to the axes c, a, b (cell
6.09 6.02 6.02, fourfold along a; cctbx names the group P 4/m b m (c,a,b)), HKLF 4 reflections to
d = 1.0 A, every reflection of the sphere once, I = |Fc|^2 on a scale below 8 columns and sigma
sqrt(I) + 1, so that equivalents merge to R_int 0 in the crystal's own Laue group."""
import math
import sys

from cctbx import crystal, sgtbx, xray
from cctbx.array_family import flex

symmetry = crystal.symmetry(unit_cell=(6.02, 6.02, 6.09, 90, 90, 90), space_group_symbol="P 4/m b m")
structure = xray.structure(
    crystal_symmetry=symmetry,
    scatterers=flex.xray_scatterer([
        xray.scatterer("Ba1", (0.0, 0.0, 0.0), u=0.01),
        xray.scatterer("Ti1", (0.17, 0.67, 0.5), u=0.01),
        xray.scatterer("O1", (0.31, 0.12, 0.27), u=0.015),
    ]))
on_a = structure.change_basis(sgtbx.change_of_basis_op("c,a,b"))
on_a.scattering_type_registry(table="it1992")
i_calc = on_a.structure_factors(d_min=1.0, anomalous_flag=False).f_calc().intensities()
p1 = i_calc.expand_to_p1().generate_bijvoet_mates()
scale = 9999.0 / flex.max(p1.data())
with open(sys.argv[1], "w") as out:
    for (h, k, l), v in zip(p1.indices(), p1.data()):
        i = v * scale
        out.write("%4d%4d%4d%8.2f%8.2f\n" % (h, k, l, i, math.sqrt(i) + 1))
    out.write("%4d%4d%4d%8.2f%8.2f\n" % (0, 0, 0, 0, 0))
print(on_a.unit_cell().parameters(), on_a.space_group_info(), p1.size(), "reflections")
