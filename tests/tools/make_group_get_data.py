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
  change of basis to the reference setting gives (a, b, -a+c);
- shelx/CaTiO3.hkl, BaTiO3.hkl, caffeine.hkl, ZnO_wurtzite.hkl, Te_P3221.hkl: the reflections of
  real/cif/CaTiO3.cif (P b n m), real/cif/BaTiO3.cif (P 4 m m), real/cif/caffeine.cif (R 3 c),
  cif/ZnO_wurtzite.cif (P 63 m c) and cif/Te_P3221.cif, structures whose group the absences do
  not tell from the one the search lists first;
- cif/anatase_I41md.cif: anatase_origin1.cif in its subgroup I 41 m d (the table's setting, about
  the origin where its operators are among those of I 41/a m d :1 moved by the shift printed), each
  site of the cell once: the orbits of I 41/a m d split in two where they do;
  cif/anatase_I41md_polar_origin.cif the same with every z moved by 0.0371.

Every reflection of the sphere to the given d is written (the systematic absences with an
intensity of nothing), its intensity computed with the form factors of neutral atoms (an ion's
charge left out, as a structure written with its elements alone has them) and off the computed
one by a fixed -4, -2, 0, 2 or 4 per cent, scaled so that the largest is 9999, with sigma 2 per
cent of it plus 1. The change of basis of
each carried structure and the cell of the P 1 21/c 1 axes are printed."""
import os
import re
import sys

import iotbx.cif
from cctbx import crystal, miller, sgtbx
from cctbx.array_family import flex

folder = sys.argv[1]


def read(name):
    return list(iotbx.cif.reader(file_path=os.path.join(folder, "cif", name)).build_crystal_structures().values())[0]


def read_real(name):
    path = os.path.join(folder, "real", "cif", name)
    return list(iotbx.cif.reader(file_path=path).build_crystal_structures().values())[0]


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
    # The form factors of the neutral atoms, which a structure written with its elements alone
    # (an ion's charge left out) has too.
    xs = xs.deep_copy_scatterers()
    for sc in xs.scatterers():
        sc.scattering_type = sc.element_and_charge_symbols()[0] or sc.scattering_type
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

# The real structures of groups that the absences do not tell from another: the resolution cut
# keeps the files small.
for xs, name, d_min in ((read_real("CaTiO3.cif"), "CaTiO3.hkl", 1.0), (read_real("BaTiO3.cif"), "BaTiO3.hkl", 0.8),
                        (read_real("caffeine.cif"), "caffeine.hkl", 1.3), (read("ZnO_wurtzite.cif"), "ZnO_wurtzite.hkl", 0.8),
                        (read("Te_P3221.cif"), "Te_P3221.hkl", 0.9)):
    write_hkl(xs, name, d_min)


def in_subgroup(xs, symbol):
    """The structure in the subgroup of its group named by the symbol (the table's setting), about
    the first origin in 24ths where the subgroup's operators are the group's: every site of the
    cell once, by orbits of the subgroup, the labels of one orbit of the group numbered on."""
    from cctbx import xray
    group = xs.space_group()
    sub = sgtbx.space_group_info(symbol).group()
    ops = set(op.as_xyz() for op in group.all_ops(mod=1))
    shift = None
    for code in range(24 ** 3):
        o = (code // 576 / 24.0, code // 24 % 24 / 24.0, code % 24 / 24.0)
        cb = sgtbx.change_of_basis_op(sgtbx.rt_mx(sgtbx.tr_vec([int(round(-v * 24)) for v in o], 24)))
        moved = sub.change_basis(cb)
        if all(op.as_xyz() in ops for op in moved.all_ops(mod=1)):
            shift = o
            break
    print(symbol, "in", xs.space_group_info(), "about the origin", shift)
    p1 = xs.expand_to_p1(sites_mod_positive=True)
    kept = []
    out = xray.structure(crystal_symmetry=crystal.symmetry(xs.unit_cell(), space_group=sub))
    count = {}
    for sc in p1.scatterers():
        site = [(v - o) % 1.0 for v, o in zip(sc.site, shift)]
        seen = False
        for k in kept:
            for op in sub.all_ops():
                image = op * k
                if all(min(abs(a - b) % 1.0, 1 - abs(a - b) % 1.0) < 1e-4 for a, b in zip(image, site)):
                    seen = True
        if seen:
            continue
        kept.append(site)
        base = re.sub(r"_.*$", "", sc.label)
        count[base] = count.get(base, 0) + 1
        label = base if count[base] == 1 else base + chr(ord("a") + count[base] - 1)
        out.add_scatterer(xray.scatterer(label=label, site=site, u=sc.u_iso, occupancy=sc.occupancy,
                                         scattering_type=sc.scattering_type))
    return out


anatase_sub = in_subgroup(anatase, "I 41 m d")
write_cif(anatase_sub, "anatase_I41md.cif", "anatase_I41md",
          "anatase_origin1.cif in its subgroup I 41 m d, every site of the cell once (tests/tools/make_group_get_data.py)")
# The same about an origin along the polar axis that no 24th of c gives, as a refinement in the
# polar group may leave it.
shifted = anatase_sub.deep_copy_scatterers()
shifted.set_sites_frac(flex.vec3_double([(x, y, z + 0.0371) for x, y, z in anatase_sub.sites_frac()]))
write_cif(shifted, "anatase_I41md_polar_origin.cif", "anatase_I41md_polar_origin",
          "anatase_I41md.cif with every z moved by 0.0371 (tests/tools/make_group_get_data.py)")
