#!/usr/bin/python3
"""Writes the fixtures of the tetragonal-axis search run on a structure held, made with cctbx:

    /usr/bin/python3 tests/tools/make_tetragonal_axis_data.py tests/data/cif tests/data/shelx

  <cif dir>/tetragonal_axis_c.cif  two carbon sites in P 4/m m m on 10 10 10.25 (fourfold along c),
                                   C1 isotropic, C2 anisotropic
  <cif dir>/tetragonal_axis_b.cif  the same crystal on the axes b, c, a (10 10.25 10, fourfold
                                   along b), its 16 operators listed as a file of that setting does
  <hkl dir>/tetragonal_axis_c.hkl  HKLF 4 reflections of each to d = 1.5 A, every reflection of
  <hkl dir>/tetragonal_axis_b.hkl  the sphere once, I = |Fc|^2 on a scale below 8 columns and
                                   sigma sqrt(I) + 1, so that equivalents merge to R_int 0 in the
                                   file's own group

It prints the C1-C2 distance cctbx gives (the same in both settings)."""
import math
import os
import sys

from cctbx import adptbx, crystal, sgtbx, xray
from cctbx.array_family import flex

cif_dir, hkl_dir = sys.argv[1], sys.argv[2]
symmetry = crystal.symmetry(unit_cell=(10, 10, 10.25, 90, 90, 90), space_group_symbol="P 4/m m m")
tet = xray.structure(
    crystal_symmetry=symmetry,
    scatterers=flex.xray_scatterer([
        xray.scatterer("C1", (0.1, 0.3, 0.15), u=0.012),
        xray.scatterer("C2", (0.1, 0.4, 0.25),
                       u=adptbx.u_cif_as_u_star(symmetry.unit_cell(), (0.012, 0.018, 0.015, 0.002, -0.001, 0.003))),
    ]))
# New a = b, new b = c, new c = a: the fourfold axis goes to b.
on_b = tet.change_basis(sgtbx.change_of_basis_op("b,c,a"))


def write_cif(path, structure, name):
    uc = structure.unit_cell().parameters()
    sg = structure.space_group()
    lines = ["data_%s" % name, "_chemical_formula_sum 'C2'"]
    for label, v in zip(("length_a", "length_b", "length_c", "angle_alpha", "angle_beta", "angle_gamma"), uc):
        lines.append("_cell_%s %.4f" % (label, v))
    lines.append("_symmetry_space_group_name_H-M 'P 4/m m m'")
    lines += ["loop_", "_symmetry_equiv_pos_as_xyz"]
    lines += ["  '%s'" % op.as_xyz() for op in sg.all_ops()]
    lines += ["loop_", "_atom_site_label", "_atom_site_type_symbol", "_atom_site_fract_x", "_atom_site_fract_y",
              "_atom_site_fract_z", "_atom_site_U_iso_or_equiv"]
    for s in structure.scatterers():
        u = s.u_iso if not s.flags.use_u_aniso() else adptbx.u_star_as_u_iso(structure.unit_cell(), s.u_star)
        lines.append("%s C %.5f %.5f %.5f %.5f" % ((s.label,) + tuple(s.site) + (u,)))
    lines += ["loop_", "_atom_site_aniso_label"] + ["_atom_site_aniso_U_%s" % n for n in ("11", "22", "33", "12", "13", "23")]
    for s in structure.scatterers():
        if s.flags.use_u_aniso():
            u = adptbx.u_star_as_u_cif(structure.unit_cell(), s.u_star)
            lines.append("%s %s" % (s.label, " ".join("%.5f" % v for v in u)))
    with open(path, "w") as out:
        out.write("\n".join(lines) + "\n")


def write_hkl(path, structure):
    structure.scattering_type_registry(table="it1992")
    i_calc = structure.structure_factors(d_min=1.5, anomalous_flag=False).f_calc().intensities()
    p1 = i_calc.expand_to_p1().generate_bijvoet_mates()
    scale = 9999.0 / flex.max(p1.data())
    rows = []
    for (h, k, l), v in zip(p1.indices(), p1.data()):
        i = v * scale
        rows.append("%4d%4d%4d%8.2f%8.2f" % (h, k, l, i, math.sqrt(i) + 1))
    rows.append("%4d%4d%4d%8.2f%8.2f" % (0, 0, 0, 0, 0))
    with open(path, "w") as out:
        out.write("\n".join(rows) + "\n")


write_cif(os.path.join(cif_dir, "tetragonal_axis_c.cif"), tet, "tetragonal_axis_c")
write_cif(os.path.join(cif_dir, "tetragonal_axis_b.cif"), on_b, "tetragonal_axis_b")
write_hkl(os.path.join(hkl_dir, "tetragonal_axis_c.hkl"), tet)
write_hkl(os.path.join(hkl_dir, "tetragonal_axis_b.hkl"), on_b)
for s in (tet, on_b):
    sites = s.sites_cart()
    print(s.unit_cell().parameters(), "C1-C2 %.4f" % math.sqrt(sum((a - b) ** 2 for a, b in zip(sites[0], sites[1]))))
