"""Reads a simulated powder pattern the program wrote, with numpy, for the whole-program checks
of its height: the point of the highest calculated count, the lowest calculated count and the
normalisation the file's header states.

    /usr/bin/python3 pattern_read.py xy  FILE   # 2theta and Ycal columns after the "!" header
    /usr/bin/python3 pattern_read.py prf FILE   # the point lines of a PRF file (Ycal, 3rd column)

Prints three lines:
    top <2theta> <count>
    lowest <count>
    normalization <value as written, or "none">
Exit status 77 when numpy is not installed, 2 when the file holds no point."""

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


def main():
    try:
        import numpy as np
    except ImportError:
        return 77
    kind, path = sys.argv[1], sys.argv[2]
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
