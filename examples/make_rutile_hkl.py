"""Turns the program's structure-factor listing of rutile into a measured-looking SHELX HKLF 4 file.

Reads the console output of make_rutile_hkl.cfl (the GEN_HKL table: one line per unique reflection
of the 4/mmm Laue class with its |Fc|^2), from the file named or standard input, and writes on
standard output every symmetry equivalent of each reflection as its own observation, with a small
deterministic error, so that merging has something to average. The two lowest-angle reflections,
1 1 0 and 1 0 1, are left out, as if hidden by the beam stop, so that the data are not quite
complete. The reflections that the n glide and the 4_2 screw axis extinguish (0 k l with k + l odd,
0 0 l with l odd, and their equivalents) are written too, as measured: weak, only noise, as a
space-group search expects.

    bash ../scripts/run.sh make_rutile_hkl.cfl | python3 make_rutile_hkl.py > rutile.hkl
"""
import fileinput
import re
import sys

SCALE = 5.0  # counts per electron squared: the strongest stays below 10000
HIDDEN = {(1, 1, 0), (1, 0, 1)}
# The cell of rutile.cif and the sin(theta)/lambda limit of make_rutile_hkl.cfl, for the absences.
A, C, STL_MAX = 4.5937, 2.9581, 0.7

# A table line: order, index, h, k, l, multiplicity, sin(theta)/lambda, d, |Fc|, phase, F-real,
# F-imag, |Fc|^2.
ROW = re.compile(r"^\s*\d+\s+\d+\s+(-?\d+)\s+(-?\d+)\s+(-?\d+)\s+(\d+)(?:\s+-?\d+\.\d+){6}\s+(-?\d+\.\d+)\s*$")


def equivalents(h, k, l):
    """The distinct reflections of the 4/mmm Laue class of h k l, in a fixed order."""
    seen = []
    for a, b in ((h, k), (k, h)):
        for sa in (1, -1):
            for sb in (1, -1):
                for sl in (1, -1):
                    e = (sa * a, sb * b, sl * l)
                    if e not in seen:
                        seen.append(e)
    return seen


def absent(h, k, l):
    """Whether P 42/m n m extinguishes h k l (h 0 l, 0 k l: h + l, k + l odd; 0 0 l: l odd)."""
    return (h == 0 and (k + l) % 2 == 1) or (k == 0 and (h + l) % 2 == 1)


def absences():
    """One reflection of each 4/mmm class of extinguished reflections inside the limit."""
    found = []
    for h in range(0, 7):
        for k in range(0, h + 1):
            for l in range(0, 5):
                if (h, k, l) == (0, 0, 0) or not absent(h, k, l):
                    continue
                if 0.5 * ((h * h + k * k) / A**2 + l * l / C**2) ** 0.5 <= STL_MAX:
                    found.append((h, k, l))
    return found


class Noise:
    """A fixed linear congruential sequence: the same file on every run and machine."""

    def __init__(self, seed=20260101):
        self.state = seed

    def uniform(self):
        self.state = (1103515245 * self.state + 12345) % 2**31
        return self.state / 2**31


def main():
    rows = []
    for line in fileinput.input():
        m = ROW.match(line)
        if m:
            h, k, l, mult = (int(m.group(i)) for i in range(1, 5))
            rows.append((h, k, l, mult, float(m.group(5))))
    if not rows:
        sys.exit("make_rutile_hkl.py: no structure-factor table in the input")
    noise = Noise()
    out = []
    for h, k, l, mult, f2 in rows:
        eqs = equivalents(h, k, l)
        if len(eqs) != mult:
            sys.exit(f"make_rutile_hkl.py: {h} {k} {l} has {len(eqs)} equivalents, the listing says {mult}")
        if (h, k, l) in HIDDEN:
            continue
        for e in eqs:
            intensity = SCALE * f2 * (1.0 + 0.06 * (noise.uniform() - 0.5))
            sigma = 0.02 * intensity + 2.0
            out.append("%4d%4d%4d%8.2f%8.2f%4d\n" % (*e, intensity, sigma, 1))
    for h, k, l in absences():
        for e in equivalents(h, k, l):
            out.append("%4d%4d%4d%8.2f%8.2f%4d\n" % (*e, 4.0 * (noise.uniform() - 0.5), 2.0, 1))
    out.append("%4d%4d%4d%8.2f%8.2f%4d\n" % (0, 0, 0, 0.0, 0.0, 0))
    sys.stdout.write("".join(out))


if __name__ == "__main__":
    main()
