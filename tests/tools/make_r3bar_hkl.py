#!/usr/bin/python3
"""Writes tests/data/shelx/r3bar_hex.hkl: the HKLF 4 reflections of a small R -3 structure on
hexagonal (obverse) axes, made with cctbx, and prints cctbx's merging figures for the file as
read in R -3 :H and for the same data carried to rhombohedral axes in R -3 :R.

    /usr/bin/python3 tests/tools/make_r3bar_hkl.py tests/data/shelx/r3bar_hex.hkl

Every reflection of the sphere to d = 0.75 A is written once (the unique set expanded by the
operators of R -3 and Friedel's law), with an intensity off the computed one by a fixed -4,
-2, 0, 2 or 4 per cent, so that the data merge to a small R_int in R -3 and not in a larger group."""
import sys

from cctbx import crystal, miller, xray
from cctbx.array_family import flex
from iotbx.shelx import hklf

symmetry = crystal.symmetry(unit_cell=(5.1, 5.1, 13.9, 90, 90, 120), space_group_symbol="R -3 :H")
structure = xray.structure(
    crystal_symmetry=symmetry,
    scatterers=flex.xray_scatterer([
        xray.scatterer("Fe1", (0.0, 0.0, 0.3553), u=0.006),
        xray.scatterer("O1", (0.3064, 0.0, 0.25), u=0.008),
        xray.scatterer("Ti1", (0.0, 0.0, 0.1460), u=0.007),
        xray.scatterer("O2", (0.3171, 0.0212, 0.2446), u=0.009),
    ]))
structure.scattering_type_registry(table="it1992")
i_calc = structure.structure_factors(d_min=0.75, anomalous_flag=False).f_calc().intensities()
p1 = i_calc.expand_to_p1().generate_bijvoet_mates()
# A fixed pattern of deviations, the same on every run: +-2 % and +-4 % by the index sum.
data = flex.double()
sigmas = flex.double()
for (h, k, l), v in zip(p1.indices(), p1.data()):
    step = (h + 2 * k + 3 * l) % 5
    data.append(v * (1.0 + 0.02 * (step - 2)))
    sigmas.append(0.02 * v + 0.5)
observed = miller.array(miller.set(p1.crystal_symmetry(), p1.indices(), anomalous_flag=True), data, sigmas)
observed = observed.customized_copy(crystal_symmetry=symmetry)
# The program reads the file's intensities on its own scale: keep them below 8 columns.
scale = 9999.0 / flex.max(observed.data())
observed = observed.customized_copy(data=observed.data() * scale, sigmas=observed.sigmas() * scale)

with open(sys.argv[1], "w") as out:
    observed.export_as_shelx_hklf(out)


def report(name, array):
    merged = array.merge_equivalents(use_internal_variance=False)
    print(name, "reflections", array.size(), "unique", merged.array().size(), "R_int %.4f" % merged.r_int(),
          "completeness %.4f" % merged.array().completeness(), "absent", array.sys_absent_flags().data().count(True))


read = hklf.reader(file_name=sys.argv[1]).as_miller_arrays(crystal_symmetry=symmetry)[0]
report("R -3 :H", read)
to_r = symmetry.change_of_basis_op_to_primitive_setting()
rhombohedral = read.change_basis(to_r)
print("on rhombohedral axes:", rhombohedral.space_group_info(), rhombohedral.unit_cell(),
      "(1 0 1) goes to", to_r.apply(flex.miller_index([(1, 0, 1)]))[0])
report("R -3 :R", rhombohedral)
