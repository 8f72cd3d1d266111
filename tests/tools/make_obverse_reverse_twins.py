#!/usr/bin/python3
"""Writes the HKLF 4 reflections of R-centred structures on hexagonal axes, twinned by the
obverse/reverse law at given reverse fractions, made with cctbx, and prints for each file the
counts and mean intensities of the obverse-only, reverse-only, both and neither classes and the
reverse fraction those means give.

    /usr/bin/python3 tests/tools/make_obverse_reverse_twins.py tests/data/cif tests/data/shelx

For CrCl3_R-3.cif and calcite_hexagonal.cif (read by iotbx.cif), every index of the hexagonal
P sphere to d = 1.2 A is written once (absent ones included, as a diffractometer gives them).
The obverse component's intensity I(h k l) = |F|^2 of the structure expanded to P 1; the reverse
component is the obverse one turned by the twofold along c, (h k l) -> (-h -k l). A file of
reverse fraction a holds (1 - a) I(h k l) + a I(-h -k l), scaled to a largest value of 9000, off by
a fixed -4, -2, 0, 2 or 4 per cent by the index sum, plus a fixed background of -1, -0.5, 0, 0.5 or
1 by another index sum (so that absent reflections are not exactly 0), with sigma = 0.02 I + 1.
The files are <stem>_rev_<a>.hkl, with the fractions 0, 0.1, 0.3 and 0.5."""
import os
import sys

import iotbx.cif
from cctbx import crystal, miller
from cctbx.array_family import flex

STRUCTURES = [("CrCl3_R-3.cif", "crcl3"), ("calcite_hexagonal.cif", "calcite")]
FRACTIONS = ["0", "0.1", "0.3", "0.5"]
D_MIN = 1.2


def obverse(h, k, l):
    return (-h + k + l) % 3 == 0


def reverse(h, k, l):
    return (h - k + l) % 3 == 0


def obverse_intensities(cif_path):
    structure = list(iotbx.cif.reader(file_path=cif_path).build_crystal_structures().values())[0]
    structure.scattering_type_registry(table="it1992")
    p1 = structure.expand_to_p1()
    symmetry = crystal.symmetry(unit_cell=structure.unit_cell(), space_group_symbol="P 1")
    sphere = miller.build_set(symmetry, anomalous_flag=True, d_min=D_MIN)
    i_calc = sphere.structure_factors_from_scatterers(p1, algorithm="direct").f_calc().intensities()
    return symmetry, {tuple(h): v for h, v in zip(i_calc.indices(), i_calc.data())}


def class_report(name, rows):
    sums = {"obverse only": [0, 0.0], "reverse only": [0, 0.0], "both": [0, 0.0], "neither": [0, 0.0]}
    for (h, k, l), v, _ in rows:
        o, r = obverse(h, k, l), reverse(h, k, l)
        key = "both" if o and r else "obverse only" if o else "reverse only" if r else "neither"
        sums[key][0] += 1
        sums[key][1] += v
    means = {key: (s / n if n else 0.0) for key, (n, s) in sums.items()}
    text = ", ".join("%s %d mean %.2f" % (key, sums[key][0], means[key]) for key in sums)
    fraction = means["reverse only"] / (means["obverse only"] + means["reverse only"])
    print("%s: %d reflections; %s; reverse fraction from the one-component means %.4f" % (name, len(rows), text,
                                                                                        fraction))


def main(cif_dir, out_dir):
    for cif_name, stem in STRUCTURES:
        symmetry, i_obv = obverse_intensities(os.path.join(cif_dir, cif_name))
        scale = 9000.0 / max(i_obv.values())
        for fraction_text in FRACTIONS:
            a = float(fraction_text)
            rows = []
            for (h, k, l) in sorted(i_obv):
                twin = (1.0 - a) * i_obv[(h, k, l)] + a * i_obv[(-h, -k, l)]
                value = scale * twin * (1.0 + 0.02 * ((h + 2 * k + 3 * l) % 5 - 2))
                value += 0.5 * ((3 * h + k + 2 * l) % 5 - 2)
                rows.append(((h, k, l), value, 0.02 * abs(value) + 1.0))
            indices = flex.miller_index([r[0] for r in rows])
            array = miller.array(miller.set(symmetry, indices, anomalous_flag=True),
                                 flex.double([r[1] for r in rows]), flex.double([r[2] for r in rows]))
            name = os.path.join(out_dir, "%s_rev_%s.hkl" % (stem, fraction_text))
            with open(name, "w") as out:
                array.export_as_shelx_hklf(out)
            class_report(name, rows)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
