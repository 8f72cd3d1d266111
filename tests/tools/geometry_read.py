#!/usr/bin/python3
"""Reads the first data block of a CIF with gemmi and computes, for every row of its bond and
hydrogen-bond loops, the distance the row names from the block's own cell, its operators as
listed (numbered by their position, or by their id column when there is one) and the row's
symmetry codes ("." or "n_klm"), one line each:

    bond <label 1> <label 2> <code> <listed value> <computed>
    hbond_DA <D> <A> <code of A> <listed D...A> <computed>
    hbond_HA <H> <A> <code of A> <listed H...A> <computed>

A row whose code names an operator the block does not list, or an atom it does not hold, or a
block without a cell, prints "nan" as its computed value.

Exit status: 0 read, 2 the file could not be read, 77 gemmi is not installed.
"""
import math
import sys


def number(text):
    """The value of a CIF number, its su in parentheses dropped."""
    return float(text.split("(")[0])


def main(path):
    try:
        import gemmi
        from gemmi import cif
    except ImportError:
        return 77
    try:
        block = cif.read_file(path)[0]
    except Exception as error:  # noqa: BLE001 - any refusal is a failed read
        print("error", error)
        return 2
    try:
        cell = gemmi.UnitCell(*[number(block.find_value("_cell_" + n)) for n in
                                ("length_a", "length_b", "length_c", "angle_alpha", "angle_beta", "angle_gamma")])
    except (TypeError, ValueError):
        cell = None  # no cell: every distance is unknown
    ops = {}
    for xyz_name, id_name in (("_space_group_symop_operation_xyz", "_space_group_symop_id"),
                              ("_symmetry_equiv_pos_as_xyz", "_symmetry_equiv_pos_site_id")):
        column = block.find_values(xyz_name)
        if len(column) == 0:
            continue
        ids = block.find_values(id_name)
        for k in range(len(column)):
            key = cif.as_string(ids[k]) if len(ids) == len(column) else str(k + 1)
            ops[key] = gemmi.Op(cif.as_string(column[k]).replace(" ", ""))
        break
    sites = {}
    table = block.find("_atom_site_", ["label", "fract_x", "fract_y", "fract_z"])
    for row in table:
        sites[cif.as_string(row[0])] = [number(row[i]) for i in (1, 2, 3)]

    def moved(label, code):
        if label not in sites:
            return None
        xyz = sites[label]
        if code in (".", "?", ""):
            return xyz
        n, _, klm = code.partition("_")
        if n not in ops:
            return None
        p = ops[n].apply_to_xyz(xyz)
        if klm:
            p = [p[i] + int(klm[i]) - 5 for i in range(3)]
        return p

    def distance(a, b):
        if a is None or b is None or cell is None:
            return math.nan
        return cell.orthogonalize(gemmi.Fractional(*a)).dist(cell.orthogonalize(gemmi.Fractional(*b)))

    for row in block.find("_geom_bond_", ["atom_site_label_1", "atom_site_label_2", "?site_symmetry_2",
                                          "distance"]):
        a, b = cif.as_string(row[0]), cif.as_string(row[1])
        code = (cif.as_string(row[2]) if row.has(2) else "") or "."
        print("bond", a, b, code, cif.as_string(row[3]), "%.4f" % distance(moved(a, "."), moved(b, code)))
    for row in block.find("_geom_hbond_", ["atom_site_label_D", "atom_site_label_H", "atom_site_label_A",
                                           "?site_symmetry_A", "distance_HA", "distance_DA"]):
        d, h, a = (cif.as_string(row[i]) for i in (0, 1, 2))
        code = (cif.as_string(row[3]) if row.has(3) else "") or "."
        target = moved(a, code)
        print("hbond_DA", d, a, code, cif.as_string(row[5]), "%.4f" % distance(moved(d, "."), target))
        print("hbond_HA", h, a, code, cif.as_string(row[4]), "%.4f" % distance(moved(h, "."), target))
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print("usage: geometry_read.py FILE", file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1]))
