#!/usr/bin/python3
"""Writes the structures and reflections of the tests of the space-group search's GET on a held
structure, made with cctbx:

    /usr/bin/python3 tests/tools/make_group_get_data.py tests/data

- cif/spinel_origin1.cif: tests/data/cif/spinel_partly_inverse.cif (F d -3 m, origin choice 2)
  carried by cctbx's change of basis to origin choice 1;
- cif/anatase_origin2.cif: tests/data/cif/anatase_origin1.cif carried to origin choice 2;
- shelx/spinel.hkl, shelx/anatase.hkl: the reflections of each structure (the same in both of its
  origins), shelx/cryolite_P21n.hkl those of tests/data/cif/cryolite_P21n.cif on its own axes, and
  shelx/cryolite_P21c_axes.hkl those of the same crystal on the axes of P 1 21/c 1 that cctbx's
  change of basis to the reference setting gives (a, b, -a+c).

Every reflection of the sphere to the given d is written (the systematic absences with an
intensity of nothing), its intensity off the computed one by a fixed -4, -2, 0, 2 or 4 per cent,
scaled so that the largest is 9999, with sigma 2 per cent of it plus 1. The change of basis of
each carried structure and the cell of the P 1 21/c 1 axes are printed."""
import os
import sys

import iotbx.cif
from cctbx import miller, sgtbx
from cctbx.array_family import flex

folder = sys.argv[1]


def read(name):
    return list(iotbx.cif.reader(file_path=os.path.join(folder, "cif", name)).build_crystal_structures().values())[0]


def carried(xs, symbol):
    cb = xs.space_group_info().change_of_basis_op_to(sgtbx.space_group_info(symbol))
    print(xs.space_group_info(), "to", symbol, ":", cb.as_abc(), "(x, y, z to", cb.c().as_xyz() + ")")
    return xs.change_basis(cb)


def number(v):
    text = "%.6f" % v
    return text.rstrip("0").rstrip(".") if "." in text else text


def write_cif(xs, name, block, title):
    """The form of a database entry: the symbol with its origin suffix, the operators in a loop
    with their ids, the sites with their U."""
    a, b, c, al, be, ga = xs.unit_cell().parameters()
    lines = ["# " + title, "data_" + block]
    for item, v in (("_cell_length_a", a), ("_cell_length_b", b), ("_cell_length_c", c),
                    ("_cell_angle_alpha", al), ("_cell_angle_beta", be), ("_cell_angle_gamma", ga)):
        lines.append("%-28s %s" % (item, number(v)))
    info = xs.space_group_info()
    lines.append("%-28s '%s'" % ("_space_group_name_H-M_alt", info.type().lookup_symbol()))
    lines.append("%-28s %d" % ("_space_group_IT_number", info.type().number()))
    lines += ["loop_", "_space_group_symop_id", "_space_group_symop_operation_xyz"]
    for i, op in enumerate(xs.space_group()):
        lines.append("%d '%s'" % (i + 1, op.as_xyz()))
    lines += ["loop_", "_atom_site_label", "_atom_site_type_symbol", "_atom_site_fract_x", "_atom_site_fract_y",
              "_atom_site_fract_z", "_atom_site_occupancy", "_atom_site_U_iso_or_equiv"]
    for sc in xs.scatterers():
        x = [v % 1.0 for v in sc.site]
        lines.append("%s %s %s %s %s %s %s" % (sc.label, sc.scattering_type, number(x[0]), number(x[1]), number(x[2]),
                                               number(sc.occupancy), number(sc.u_iso)))
    with open(os.path.join(folder, "cif", name), "w") as out:
        out.write("\n".join(lines) + "\n")


def write_hkl(xs, name, d_min):
    xs.scattering_type_registry(table="it1992")
    p1 = xs.expand_to_p1()
    indices = miller.build_set(p1.crystal_symmetry(), anomalous_flag=True, d_min=d_min)
    i_calc = indices.structure_factors_from_scatterers(p1, algorithm="direct").f_calc().intensities()
    scale = 9999.0 / flex.max(i_calc.data())
    data = flex.double()
    sigmas = flex.double()
    for (h, k, l), v in zip(i_calc.indices(), i_calc.data()):
        step = (h + 2 * k + 3 * l) % 5
        data.append(scale * v * (1.0 + 0.02 * (step - 2)))
        sigmas.append(0.02 * scale * v + 1.0)
    observed = miller.array(indices, data, sigmas)
    with open(os.path.join(folder, "shelx", name), "w") as out:
        observed.export_as_shelx_hklf(out)
    print(name, "reflections", observed.size(), "absent in", xs.space_group_info(),
          observed.customized_copy(crystal_symmetry=xs.crystal_symmetry()).sys_absent_flags().data().count(True))


spinel = read("spinel_partly_inverse.cif")
write_cif(carried(spinel, "F d -3 m :1"), "spinel_origin1.cif", "MgAl2O4_partly_inverse_origin1",
          "spinel_partly_inverse.cif carried by cctbx to origin choice 1 (tests/tools/make_group_get_data.py)")
write_hkl(spinel, "spinel.hkl", 1.0)

anatase = read("anatase_origin1.cif")
write_cif(carried(anatase, "I 41/a m d :2"), "anatase_origin2.cif", "anatase_origin2",
          "anatase_origin1.cif carried by cctbx to origin choice 2 (tests/tools/make_group_get_data.py)")
write_hkl(anatase, "anatase.hkl", 0.8)

cryolite = read("cryolite_P21n.cif")
write_hkl(cryolite, "cryolite_P21n.hkl", 0.9)
on_c = carried(cryolite, "P 1 21/c 1")
print("cell of the P 1 21/c 1 axes:", " ".join("%.4f" % v for v in on_c.unit_cell().parameters()))
write_hkl(on_c, "cryolite_P21c_axes.hkl", 0.9)
