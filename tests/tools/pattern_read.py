"""Reads a simulated powder pattern the program wrote, with numpy, for the whole-program checks
of its height: the point of the highest calculated count, the lowest calculated count and the
normalisation the file's header states.

    /usr/bin/python3 pattern_read.py xy  FILE   # 2theta and Ycal columns after the "!" header
    /usr/bin/python3 pattern_read.py prf FILE   # the point lines of a PRF file (Ycal, 3rd column)

Prints three lines:
    top <2theta> <count>
    lowest <count>
    normalization <value as written, or "none">

    /usr/bin/python3 pattern_read.py lists PRF XY   # the PRF file's lists, against its XY file

Prints "points <stated> <read>" and "reflections <stated> <read>" (the counts of lines 2 and 3 of
the PRF file and the point and reflection lines that follow, every number read as one),
"index_max <largest |h|, |k| or |l| of the reflection lines>", "xy_points <read>" and
"xy_same <1 when the XY points are the PRF's 2theta and Ycal to the digits both write, else 0>".
Exit status 77 when numpy is not installed, 2 when the file holds no point or a field that is no
number (asterisks)."""

import re
import sys


def header_normalisation(lines):
    for line in lines:
        if line.startswith("!") and "Normalization" in line:
            return line.split("=", 1)[1].strip()
    return "none"


def xy_points(np, lines):
    rows = [line.split() for line in lines if line.strip() and not line.startswith("!")]
    return np.array(rows, dtype=float)


def prf_points(np, lines):
    body = [line for line in lines if not line.startswith("!")]
    # Title, then "  1 NPTS wavelength ...", the reflection count, the column titles.
    npts = int(body[1].split()[1])
    rows = [line.split("\t") for line in body[4:4 + npts]]
    # Columns: 2theta, Yobs, Ycal, Yobs-Ycal, background.
    return np.array([[float(r[0]), float(r[2])] for r in rows], dtype=float)


def lists(np, prf_path, xy_path):
    with open(prf_path) as f:
        body = [line for line in f.read().splitlines() if not line.startswith("!")]
    with open(xy_path) as f:
        xy = xy_points(np, f.read().splitlines())
    try:
        npts = int(body[1].split()[1])
        nref = int(body[2].split()[0])
        fields = [line.split("\t")[:5] for line in body[4:4 + npts]]
        points = np.array([[float(v) for v in f] for f in fields], dtype=float)
        # Half a unit of the last decimal the PRF file writes of Ycal.
        half = np.array([0.5 * 10.0 ** -(len(f[2].strip().split(".")[1]) if "." in f[2] else 0) for f in fields])
        rows = body[4 + npts:]
        angles = np.array([float(line.split("\t")[0]) for line in rows], dtype=float)
        # (3I3): "-10-10" is two indices; a wider index stands apart.
        indices = np.array([[int(v) for v in re.findall(r"-?\d+", line[line.index("(") + 1:line.index(")")])]
                            for line in rows], dtype=int)
        if indices.size and indices.shape[1] != 3:
            raise ValueError("a reflection line without its three indices")
    except (ValueError, IndexError) as e:
        print("refused", e)
        return 2
    print("points %d %d" % (npts, len(points)))
    print("reflections %d %d" % (nref, len(angles)))
    print("index_max %d" % (int(np.abs(indices).max()) if indices.size else 0))
    print("xy_points %d" % len(xy))
    same = len(xy) == len(points) and np.allclose(xy[:, 0], points[:, 0], atol=6e-5) and \
        bool(np.all(np.abs(xy[:, 1] - points[:, 2]) <= half + 1e-5 * np.abs(xy[:, 1])))
    print("xy_same %d" % (1 if same else 0))
    return 0


def main():
    try:
        import numpy as np
    except ImportError:
        return 77
    kind, path = sys.argv[1], sys.argv[2]
    if kind == "lists":
        return lists(np, path, sys.argv[3])
    with open(path) as f:
        lines = f.read().splitlines()
    points = xy_points(np, lines) if kind == "xy" else prf_points(np, lines)
    if points.size == 0:
        return 2
    top = int(np.argmax(points[:, 1]))
    print("top %.5f %.5f" % (points[top, 0], points[top, 1]))
    print("lowest %.5f" % points[:, 1].min())
    print("normalization", header_normalisation(lines))
    return 0


if __name__ == "__main__":
    sys.exit(main())
