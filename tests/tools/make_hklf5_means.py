#!/usr/bin/python3
"""Writes tests/data/hklf5/thpp_twin5.hkl, an HKLF 5 file made from the first lines of
tests/data/shelx/thpp.hkl, and prints the means READ_HKLF5 lists for it, computed with numpy.

    /usr/bin/python3 tests/tools/make_hklf5_means.py tests/data/shelx/thpp.hkl tests/data/hklf5/thpp_twin5.hkl

The lines are taken in order and dealt out to groups in turn: a single reflection of
component 1, one of component 2, a cluster of two lines (-2, then 1) and a cluster of three
lines (-1, -3, then 2), then a terminator. Printed, for the options without ONLY_1 and with
it: the means over the first lines of all groups, those of the single reflections of each
component, and those of the closing lines of the clusters (F2/sigma with sigma taken as at
least 0.01, as the reader does)."""
import sys

import numpy as np

PATTERNS = [[1], [2], [-2, 1], [-1, -3, 2]]
N_GROUPS = 240

rows = []
with open(sys.argv[1]) as f:
    source = [l for l in f if l[:12].split() != ["0", "0", "0"]]
it = iter(source)
groups = []
for g in range(N_GROUPS):
    group = []
    for m in PATTERNS[g % len(PATTERNS)]:
        line = next(it)
        h, k, l = int(line[0:4]), int(line[4:8]), int(line[8:12])
        f2, sig = float(line[12:20]), float(line[20:28])
        group.append((h, k, l, f2, sig, m))
    groups.append(group)
with open(sys.argv[2], "w") as out:
    for group in groups:
        for r in group:
            out.write("%4d%4d%4d%8.2f%8.2f%4d\n" % r)
    out.write("%4d%4d%4d%8.2f%8.2f%4d\n" % (0, 0, 0, 0, 0, 0))

# The values as the file holds them (two decimals).
groups = [[(h, k, l, round(f2, 2), round(sig, 2), m) for (h, k, l, f2, sig, m) in g] for g in groups]


def means(lines):
    f2 = np.array([r[3] for r in lines], dtype=np.float64)
    sig = np.array([r[4] for r in lines], dtype=np.float64)
    return "<F2> %.2f  <F2/sig> %.2f  <F2>/<sig> %.2f  (n %d)" % (
        f2.mean(), (f2 / np.maximum(sig, 0.01)).mean(), f2.sum() / sig.sum(), len(lines))


first = [g[0] for g in groups]
print("all reflections:", means(first))
for only_1 in (False, True):
    print("ONLY_1" if only_1 else "without ONLY_1")
    for c in (1, 2):
        singles = [g[0] for g in groups if len(g) == 1 and g[0][5] == c and not (only_1 and c == 1)]
        print("  component %d:" % c, means(singles) if singles else "none")
    print("  overlapping:", means([g[-1] for g in groups if len(g) > 1]))
