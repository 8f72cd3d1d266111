#!/usr/bin/python3
"""Prints, for each CIF named, the cell volume and its standard uncertainty as cctbx gives them
with the covariance the file's space group gives the cell parameters:

    NaCl.cif 179.33935 0.06728

The file is read by iotbx.cif (its cell, its space group and the su of each parameter as the
file writes it). The parameters the group makes one are found with cctbx: perturbed one at a
time, a parameter whose change the group's average cell (space_group.average_unit_cell) spreads
onto another is tied to it, one whose change the average takes away is fixed. Parameters tied
together vary as one, with the su the file gives those of them that have one (cov(p_i, p_j) =
su^2), a fixed one not at all; the volume's su is then sqrt(g' C g) with g the gradient of the
volume (unit_cell.d_volume_d_params). "none" stands for the su where parameters made one carry
different su's.

Exit status: 0 read, 2 a file cctbx cannot read, 77 cctbx is not installed.
"""
import math
import sys


def su_of(text):
    """The su of a CIF number text, 0 without one."""
    text = str(text).strip()
    if "(" not in text:
        return 0.0
    number, rest = text.split("(", 1)
    digits = rest.rstrip(")")
    decimals = len(number.split(".", 1)[1]) if "." in number else 0
    return int(digits) * 10.0 ** (-decimals)


def volume_su(path):
    import iotbx.cif
    model = iotbx.cif.reader(file_path=path).model()
    block = None
    for name in model.keys():
        if "_cell_length_a" in model[name]:
            block = model[name]
            break
    symmetry = iotbx.cif.builders.crystal_symmetry_builder(block).crystal_symmetry
    cell = symmetry.unit_cell()
    group = symmetry.space_group()
    names = ["_cell_length_a", "_cell_length_b", "_cell_length_c",
             "_cell_angle_alpha", "_cell_angle_beta", "_cell_angle_gamma"]
    sus = [su_of(block[n]) for n in names]
    params = list(cell.parameters())
    from cctbx import uctbx
    average = group.average_unit_cell(cell).parameters()
    # spread[i][j]: how much parameter i of the average cell moves when parameter j does.
    spread = [[0.0] * 6 for _ in range(6)]
    for j in range(6):
        moved = list(params)
        step = 1e-4 * (1.0 if j < 3 else 10.0)
        moved[j] += step
        after = group.average_unit_cell(uctbx.unit_cell(moved)).parameters()
        for i in range(6):
            spread[i][j] = (after[i] - average[i]) / step
    # The tie groups: parameters whose changes the average spreads onto each other.
    group_of = list(range(6))
    for i in range(6):
        for j in range(6):
            if abs(spread[i][j]) > 1e-6 and abs(spread[i][i]) > 1e-6 and abs(spread[j][j]) > 1e-6:
                gi, gj = group_of[i], group_of[j]
                for k in range(6):
                    if group_of[k] == gj:
                        group_of[k] = gi
    fixed = [abs(spread[i][i]) <= 1e-6 for i in range(6)]
    sigma = {}
    for g in set(group_of):
        given = [sus[i] for i in range(6) if group_of[i] == g and not fixed[i] and sus[i] > 0]
        if given and max(given) - min(given) > 1e-4 * max(given):
            return cell.volume(), None
        sigma[g] = given[0] if given else 0.0
    gradient = list(cell.d_volume_d_params())
    variance = 0.0
    for i in range(6):
        for j in range(6):
            if fixed[i] or fixed[j] or group_of[i] != group_of[j]:
                continue
            variance += gradient[i] * gradient[j] * sigma[group_of[i]] ** 2
    return cell.volume(), math.sqrt(variance)


def main(paths):
    try:
        import iotbx.cif  # noqa: F401
    except ImportError:
        print("cctbx is not installed")
        return 77
    for path in paths:
        try:
            volume, su = volume_su(path)
        except Exception as error:  # a file cctbx cannot read
            print(path, "unreadable:", error)
            return 2
        print(path.rsplit("/", 1)[-1], "%.5f" % volume, "none" if su is None else "%.5f" % su)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
