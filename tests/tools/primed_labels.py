#!/usr/bin/python3
"""Prints what gemmi gives for every primed label of a CIF (a label that holds an apostrophe):
its position, the distance to the first atom its own bond loop names beside it, and every
neighbour within MIN..MAX angstrom among the symmetry images of all sites (the model's
operators, lattice translations of -2..2):

    /usr/bin/python3 tests/tools/primed_labels.py cu3182sup1.cif 0.5 3.0

    site|<label>|<x>|<y>|<z>
    dist|<label>|<partner>|<distance>            (the two positions as the file gives them)
    near|<label>|<neighbour>|<distance>          (one line per neighbour image)

Exit status 77 when gemmi is not installed."""
import itertools
import sys

try:
    import gemmi
except ImportError:
    sys.exit(77)

path, d_min, d_max = sys.argv[1], float(sys.argv[2]), float(sys.argv[3])
# The block that holds the atom sites (a file may open with a global block).
block = next(b for b in gemmi.cif.read(path) if b.find_values("_atom_site_label"))
small = gemmi.make_small_structure_from_block(block)
cell = small.cell
sites = {site.label: site for site in small.sites}
ops = [gemmi.Op(gemmi.cif.as_string(t)) for t in block.find_values("_space_group_symop_operation_xyz")] or \
      [gemmi.Op(gemmi.cif.as_string(t)) for t in block.find_values("_symmetry_equiv_pos_as_xyz")]


def distance(a, b):
    d = gemmi.Fractional(a.x - b.x, a.y - b.y, a.z - b.z)
    return cell.orthogonalize(d).length()


bonds = block.find(["_geom_bond_atom_site_label_1", "_geom_bond_atom_site_label_2"])
for label, site in sites.items():
    if "'" not in label:
        continue
    p = site.fract
    print(f"site|{label}|{p.x:.5f}|{p.y:.5f}|{p.z:.5f}")
    for row in bonds:
        a, b = gemmi.cif.as_string(row[0]), gemmi.cif.as_string(row[1])
        if label in (a, b):
            partner = b if a == label else a
            print(f"dist|{label}|{partner}|{distance(p, sites[partner].fract):.5f}")
            break
    for other in small.sites:
        seen = set()
        for op in ops:
            q = gemmi.Fractional(*op.apply_to_xyz([other.fract.x, other.fract.y, other.fract.z]))
            for t in itertools.product(range(-2, 3), repeat=3):
                image = gemmi.Fractional(q.x + t[0], q.y + t[1], q.z + t[2])
                key = (round(image.x, 4), round(image.y, 4), round(image.z, 4))
                if key in seen:
                    continue
                seen.add(key)
                d = distance(p, image)
                if d_min <= d <= d_max:
                    print(f"near|{label}|{other.label}|{d:.5f}")
