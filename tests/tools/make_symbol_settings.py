#!/usr/bin/python3
"""Writes, with cctbx's own CIF writer, crystals in settings that their symbol names with its
change of basis, most of them with a Hall symbol that runs past 40 characters: each structure is
built in its conventional setting and taken to the setting by cctbx (change_basis), then written
by as_cif_simple in the core CIF form (symbol, Hall symbol and operator loop). The cell lengths
are then written with all the digits of the cell cctbx holds (its writer gives three decimals),
so that distances read back agree to 1e-4 A.

    /usr/bin/python3 tests/tools/make_symbol_settings.py tests/data/cif

writes into that folder:
    Ge_primitive_cell.cif     germanium on the primitive cell of its F lattice (a = 4.000457, the
                              angles 60), Ge1 at 0 0 0, built in the setting of the Hall symbol
                              '-F 4vw 2vw 3 (-x+y+z+1/8,x-y+z+1/8,x+y-z+1/8)'
    Pu_gamma_primitive_cell.cif
                              gamma plutonium (F d d d :2, 3.1587 5.7682 10.162) on the primitive
                              cell of its F lattice, its origin moved by 1/8 along each edge
    Cu2O_doubled_cell.cif     cuprite (P n -3 m :2, 4.2696) on the cell b+c,a+c,a+b, twice the volume
    Ag2O_doubled_cell_shifted.cif
                              Ag2O (P n -3 m :2, 4.7281) on that cell, its origin moved by x+1/4
    ice_VII_doubled_cell_shifted.cif
                              ice VII, D2O (P n -3 m :2, 3.35, D half on 8e) on that cell, its
                              origin moved by 1/8 along each edge
    PbO_axes_cab.cif          litharge (P 4/n m m :2, 3.9759 5.023) on the axes c,a,b, its
                              four-fold axis along the new a: 'P 4/n m m :2 (c,a,b)'
and from tests/data/real/cif/SrTiO3_tausonite.cif (P m -3 m):
    SrTiO3_doubled_cell.cif   tausonite on the cell b+c,a+c,a+b, twice the volume
"""
import io
import os
import re
import sys

import iotbx.cif
from cctbx import crystal, sgtbx, xray
from cctbx.array_family import flex

PRIMITIVE_F = "b/2+c/2,a/2+c/2,a/2+b/2"
DOUBLED = "b+c,a+c,a+b"

# name, block, symbol (or "Hall: ..."), cell, sites (label, type, xyz, Uiso, occupancy), changes (applied in turn)
BUILT = [
    ("Ge_primitive_cell.cif", "Ge_primitive", "Hall: -F 4vw 2vw 3 (-x+y+z+1/8,x-y+z+1/8,x+y-z+1/8)",
     (4.000457, 4.000457, 4.000457, 60, 60, 60), [("Ge1", "Ge", (0.0, 0.0, 0.0), 0.0072, 1.0)], []),
    ("Pu_gamma_primitive_cell.cif", "Pu_gamma_primitive", "F d d d :2", (3.1587, 5.7682, 10.162, 90, 90, 90),
     [("Pu1", "Pu", (0.125, 0.125, 0.125), 0.012, 1.0)], [PRIMITIVE_F, "x+1/8,y+1/8,z+1/8"]),
    ("Cu2O_doubled_cell.cif", "Cu2O_doubled_cell", "P n -3 m :2", (4.2696, 4.2696, 4.2696, 90, 90, 90),
     [("Cu1", "Cu", (0.0, 0.0, 0.0), 0.0125, 1.0), ("O1", "O", (0.25, 0.25, 0.25), 0.009, 1.0)], [DOUBLED]),
    ("Ag2O_doubled_cell_shifted.cif", "Ag2O_doubled_cell_shifted", "P n -3 m :2", (4.7281, 4.7281, 4.7281, 90, 90, 90),
     [("Ag1", "Ag", (0.0, 0.0, 0.0), 0.018, 1.0), ("O1", "O", (0.25, 0.25, 0.25), 0.011, 1.0)],
     [DOUBLED, "x+1/4,y,z"]),
    ("ice_VII_doubled_cell_shifted.cif", "ice_VII_doubled_cell_shifted", "P n -3 m :2", (3.35, 3.35, 3.35, 90, 90, 90),
     [("O1", "O", (0.25, 0.25, 0.25), 0.012, 1.0), ("D1", "D", (0.4135, 0.4135, 0.4135), 0.025, 0.5)],
     [DOUBLED, "x+1/8,y+1/8,z+1/8"]),
    ("PbO_axes_cab.cif", "PbO_axes_cab", "P 4/n m m :2", (3.9759, 3.9759, 5.023, 90, 90, 90),
     [("Pb1", "Pb", (0.25, 0.25, 0.2385), 0.011, 1.0), ("O1", "O", (0.75, 0.25, 0.0), 0.009, 1.0)], ["c,a,b"]),
]

READ = [("SrTiO3_doubled_cell.cif", "SrTiO3_doubled_cell", "tests/data/real/cif/SrTiO3_tausonite.cif", [DOUBLED])]


def taken(xs, changes):
    for change in changes:
        xs = xs.change_basis(sgtbx.change_of_basis_op(change))
    return xs


def write(folder, name, block, xs):
    out = io.StringIO()
    xs.as_cif_simple(out=out, data_name=block, format="coreCIF")
    text = out.getvalue()
    cell = xs.unit_cell().parameters()
    for k, axis in enumerate("abc"):
        text = re.sub(r"(_cell_length_%s +)\S+" % axis, lambda m: m.group(1) + "%.6f" % cell[k], text)
    with open(os.path.join(folder, name), "w") as f:
        f.write(text)
    print(name, xs.space_group().type().hall_symbol(), [s.multiplicity() for s in xs.scatterers()])


def main(folder):
    for name, block, symbol, cell, sites, changes in BUILT:
        symmetry = crystal.symmetry(unit_cell=cell, space_group_info=sgtbx.space_group_info(symbol))
        scatterers = flex.xray_scatterer(
            [xray.scatterer(label, site, u=u, occupancy=occ, scattering_type=kind) for label, kind, site, u, occ in sites])
        write(folder, name, block, taken(xray.structure(crystal_symmetry=symmetry, scatterers=scatterers), changes))
    for name, block, source, changes in READ:
        xs = list(iotbx.cif.reader(file_path=source).build_crystal_structures().values())[0]
        write(folder, name, block, taken(xs, changes))


if __name__ == "__main__":
    main(sys.argv[1])
