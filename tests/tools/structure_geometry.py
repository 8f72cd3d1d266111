#!/usr/bin/python3
"""Reads a crystal structure with cctbx and prints what stays the same in every setting of it, so
that a test finds the structure of an input file in a file written in another setting:

    structure_geometry.py cif FILE CUTOFF   the first data block with atoms (iotbx.cif)
    structure_geometry.py ins FILE CUTOFF   a SHELX instruction or result file (iotbx.shelx)

One fact per line:

    volume <V>                            (the cell volume, A^3)
    count <element> <n>                   (the atoms of the element in the cell: each site's
                                           multiplicity times its occupancy, summed)
    site <label> <element> <d1> <d2> ...  (the distance to every atom within CUTOFF A of the
                                           site, the site's own images included, sorted)

Exit status: 0 read, 2 the reader refused the file, 77 cctbx is not installed.
"""
import sys

from read_common import cctbx_shelx


def structure(kind, path):
    if kind == "cif":
        import iotbx.cif

        found = iotbx.cif.reader(file_path=path).build_crystal_structures()
        if not found:
            raise ValueError("no data block with atoms")
        return next(iter(found.values()))
    xray, _ = cctbx_shelx()
    with open(path) as f:
        return xray.structure.from_shelx(file=f)


def main(argv):
    kind, path, cutoff = argv[1], argv[2], float(argv[3])
    try:
        from cctbx import crystal
        import iotbx.cif  # noqa: F401
    except ImportError:
        return 77
    try:
        xs = structure(kind, path)
    except Exception as e:  # each reader has its own error types
        print("refused", e)
        return 2
    cell = xs.unit_cell()
    print("volume %.4f" % cell.volume())
    counts = {}
    for sc in xs.scatterers():
        element = sc.element_and_charge_symbols()[0] or sc.scattering_type
        element = element[:1].upper() + element[1:].lower()
        counts[element] = counts.get(element, 0.0) + sc.multiplicity() * sc.occupancy
    for element in sorted(counts):
        print("count %s %.4f" % (element, counts[element]))
    asu = xs.asu_mappings(buffer_thickness=cutoff)
    pairs = crystal.pair_asu_table(asu_mappings=asu)
    pairs.add_all_pairs(distance_cutoff=cutoff)
    frac = xs.sites_frac()
    for i, sc in enumerate(xs.scatterers()):
        to_asu = asu.get_rt_mx(i, 0).inverse()
        distances = []
        for j, groups in pairs.table()[i].items():
            for syms in groups:
                for j_sym in syms:
                    other = to_asu.multiply(asu.get_rt_mx(j, j_sym)) * frac[j]
                    distances.append(cell.distance(frac[i], other))
        element = sc.element_and_charge_symbols()[0] or sc.scattering_type
        element = element[:1].upper() + element[1:].lower()
        print("site %s %s %s" % (sc.label, element, " ".join("%.4f" % d for d in sorted(distances))))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
