#!/usr/bin/python3
"""Writes data/Databases/magnetic_data.txt, the magnetic space-group database
read by zanf/MagGroupDB_Tools, from the tables that the Debian package
python3-pymatgen ships (pymatgen/symmetry/symm_data_magnetic.sqlite).
Run once by hand; the product and CI only read the committed text file.

Credit of the source tables, as they carry it:

  Database parsed from raw data from:

  ISO-MAG, ISOTROPY Software Suite, iso.byu.edu
  http://stokes.byu.edu/iso/magnetic_data.txt
  Used with kind permission from Professor Branton Campbell, BYU

  This was based on data from:

  Daniel B. Litvin, Magnetic Group Tables (International Union of
  Crystallography, 2013) www.iucr.org/publ/978-0-9553602-2-0.

  C. J. Bradley and A. P. Cracknell, The Mathematical Theory of Symmetry in
  Solids (Clarendon Press, Oxford, 1972).

The UNI symbols are in none of the tables at hand: the UNI field repeats the
BNS symbol. Cross-checks: python3-spglib (numbers, types, operators) and
pymatgen's own BNS-OG transformation texts, when those modules import.
"""
import array
import hashlib
import os
import sqlite3
import sys
from fractions import Fraction

SRC = "/usr/lib/python3/dist-packages/pymatgen/symmetry/symm_data_magnetic.sqlite"
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "Databases",
                   "magnetic_data.txt")

CUBIC = ["1", "2x", "2y", "2z", "3xyz-1", "3xy-z", "3-xyz", "3x-yz", "3xyz", "3x-yz-1",
         "3xy-z-1", "3-xyz-1", "2-xy", "4z", "4z-1", "2xy", "2-yz", "2yz", "4x", "4x-1", "2-xz",
         "4y-1", "2xz", "4y", "-1", "mx", "my", "mz", "-3xyz-1", "-3xy-z", "-3-xyz", "-3x-yz",
         "-3xyz", "-3x-yz-1", "-3xy-z-1", "-3-xyz-1", "m-xy", "-4z", "-4z-1", "mxy", "m-yz",
         "myz", "-4x", "-4x-1", "m-xz", "-4y-1", "mxz", "-4y"]
HEXAG = ["1", "6z", "3z", "2z", "3z-1", "6z-1", "2x", "21", "2xy", "22", "2y", "23", "-1",
         "-6z", "-3z", "mz", "-3z-1", "-6z-1", "mx", "m1", "mxy", "m2", "my", "m3"]
LETTERS = "abcdefghijklmnopqrstuvwxyzA"


def fail(msg):
    sys.exit("make_magnetic_data: " + msg)


def q(text):
    if '"' in text:
        fail("a text holds a double quote: " + text)
    return '"' + text + '"'


def blob(b):
    return list(array.array("b", b)) if b else []


def mat_cols(v):  # nine values column by column -> rows
    return [[v[0], v[3], v[6]], [v[1], v[4], v[7]], [v[2], v[5], v[8]]]


def mat_rows(v):
    return [[v[0], v[1], v[2]], [v[3], v[4], v[5]], [v[6], v[7], v[8]]]


def det(m):
    return (m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1])
            - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0])
            + m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]))


def split_description(ops, lat, wyck, lcount_check=True):
    """Cuts the three blobs of one setting into lists."""
    n = len(ops) // 6
    if len(ops) != 6 * n:
        fail("operator blob length")
    oplist = [ops[6 * k:6 * k + 6] for k in range(n)]
    lv = len(lat) // 4
    latlist = [lat[4 * k:4 * k + 4] for k in range(lv)]
    sites = []
    w = wyck[0]
    pos = 1
    for j in range(w):
        p, f = wyck[pos], wyck[pos + 1]
        pos += 2
        plist = [wyck[pos + 22 * i:pos + 22 * i + 22] for i in range(p)]
        pos += 22 * p
        sites.append((p, f, plist))
    if pos != len(wyck):
        fail("Wyckoff blob length")
    return oplist, latlist, sites


def main():
    db = sqlite3.connect(SRC)
    pts = db.execute("select idx, hex, symbol, matrix, string from point_operators").fetchall()
    nonhex = sorted([r for r in pts if r[1] == 0], key=lambda r: r[0])
    hexa = sorted([r for r in pts if r[1] == 1], key=lambda r: r[0])
    if [r[2] for r in nonhex] != CUBIC or [r[2] for r in hexa] != HEXAG:
        fail("point-operator names differ from the library's lists")
    rot = {0: {}, 1: {}}
    lines = []
    for table, h in ((nonhex, 0), (hexa, 1)):
        for r in table:
            m = [int(x) for x in r[3].split(",")]
            rot[h][r[0] + 1] = mat_rows(m)
            lines.append("%d %s %s %s" % (r[0] + 1, q(r[2]), q(r[4]), " ".join(map(str, m))))

    rows = db.execute("select magtype, BNS1, BNS2, BNS_label, OG1, OG2, OG3, OG_label, "
                      "OG_BNS_transform, BNS_symops, BNS_lattice, BNS_Wyckoff, OG_symops, "
                      "OG_lattice, OG_Wyckoff from space_groups").fetchall()
    rows.sort(key=lambda r: (r[1], r[2]))
    if len(rows) != 1651:
        fail("expected 1651 groups, found %d" % len(rows))
    counts = dict(ops=0, lat=0, sites=0, pos=0, type4=0)
    groups = []
    for g, r in enumerate(rows, start=1):
        mt, b1, b2, blab, o1, o2, o3, olab = r[:8]
        tr = blob(r[8])
        bns = split_description(blob(r[9]), blob(r[10]), blob(r[11]))
        hexgroup = 143 <= b1 <= 194
        out = []
        out.append("%d %d %s %s %s %d %d %d %s %s" % (
            b1, b2, q("%d.%d" % (b1, b2)), q(blab), q(blab), o1, o2, o3,
            q("%d.%d.%d" % (o1, o2, o3)), q(olab)))
        out.append("%d" % mt)
        if mt == 4:
            if len(tr) != 13:
                fail("transformation of group %d" % g)
            t = [tr[i] for i in (0, 3, 6, 1, 4, 7, 2, 5, 8)] + tr[9:13]
            out.append(" ".join(map(str, t)))
        descs = [bns]
        if mt == 4:
            descs.append(split_description(blob(r[12]), blob(r[13]), blob(r[14])))
        bns_mult = [s[0] * s[1] for s in bns[2]]
        for d, (oplist, latlist, sites) in enumerate(descs):
            if len(oplist) > 96 or len(latlist) > 6 or len(sites) > 27:
                fail("count above its extent in group %d" % g)
            for op in oplist:
                if not (1 <= op[0] <= (24 if hexgroup else 48)):
                    fail("point operator number of group %d" % g)
            out.append("%d" % len(oplist))
            out.append(" ".join(" ".join(map(str, op)) for op in oplist))
            out.append("%d" % len(latlist))
            out.append(" ".join(" ".join(map(str, v)) for v in latlist))
            out.append("%d" % len(sites))
            w = len(sites)
            for j, (p, f, plist) in enumerate(sites, start=1):
                if p > 96:
                    fail("position count in group %d" % g)
                if f != len(latlist) - 2 and d == 0:
                    fail("site factor of group %d" % g)
                if d == 1 and (w != len(bns[2]) or p != bns[2][j - 1][0]):
                    fail("OG sites of group %d differ from the BNS ones" % g)
                out.append("%d %d %s" % (p, bns_mult[j - 1], q(LETTERS[w - j])))
                for pos in plist:
                    out.append(" ".join(map(str, pos)))
            if d == 0:
                counts["ops"] += len(oplist)
                counts["lat"] += len(latlist)
                counts["sites"] += len(sites)
                counts["pos"] += sum(s[0] for s in sites)
        check_site_one(g, mt, bns, rot[1 if hexgroup else 0])
        counts["lists"] = counts.get("lists", 0) + check_orbits(g, bns, rot[1 if hexgroup else 0])
        groups.append((g, mt, b1, b2, o1, o2, o3, bns, tr))
        lines.extend(out)
        counts["type4"] += mt == 4

    cross_check_spglib(groups, rot)
    cross_check_transforms(rows)
    cross_check_wyckoff(groups)
    text = "\n".join(lines) + "\n"
    with open(OUT, "w") as f:
        f.write(text)
    print("site lists that are orbits of their first position: %d" % counts["lists"])
    print("groups 1651, operators %(ops)d, lattice vectors %(lat)d, sites %(sites)d, "
          "positions %(pos)d, type 4 %(type4)d" % counts)
    print("md5", hashlib.md5(text.encode()).hexdigest(), os.path.getsize(OUT), "bytes")


def check_site_one(g, mt, bns, rot):
    """Site 1 (the general position) must list exactly the operators."""
    if mt == 2:
        return  # grey groups list each position once for both time reversals
    oplist, _, sites = bns
    ops = set()
    for op in oplist:
        r = rot[op[0]]
        t = tuple(Fraction(op[1 + i], op[4]) % 1 for i in range(3))
        ops.add((tuple(map(tuple, r)), t, op[5]))
    got = set()
    for pos in sites[0][2]:
        r = mat_cols(pos[4:13])
        m = mat_cols(pos[13:22])
        t = tuple(Fraction(pos[i], pos[3]) % 1 for i in range(3))
        d = det(r)
        if m == [[d * x for x in row] for row in r]:
            tr = 1
        elif m == [[-d * x for x in row] for row in r]:
            tr = -1
        else:
            fail("moment matrix of site 1 of group %d" % g)
        got.add((tuple(map(tuple, r)), t, tr))
    if got != ops:
        fail("site 1 of group %d does not list the operators" % g)


# spglib 2.0.2 puts the primes of these groups on other axes or takes another unprimed
# subgroup than the BNS symbol says.
SPGLIB_DEVIATES = {101, 178, 235, 256, 265, 280, 282, 283, 284, 319, 324, 329}


def matmul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def check_orbits(g, bns, rot):
    """Every listed position is an image of the first with the image's moment, and the first
    position's moment is kept by its stabiliser. Returns the number of site lists checked."""
    oplist, latlist, sites = bns
    centrings = [tuple(Fraction(v[i], v[3]) for i in range(3)) for v in latlist[3:]]
    centrings.append((Fraction(0),) * 3)
    ops = []
    for op in oplist:
        for c in centrings:
            ops.append((rot[op[0]], [Fraction(op[1 + i], op[4]) + c[i] for i in range(3)], op[5]))
    n = 0
    for j, (p, f, plist) in enumerate(sites, start=1):
        if not plist:
            continue
        w1 = mat_cols(plist[0][4:13])
        m1 = mat_cols(plist[0][13:22])
        t1 = [Fraction(plist[0][i], plist[0][3]) for i in range(3)]
        images = []
        for r, s, theta in ops:
            w = matmul(r, w1)
            t = tuple((sum(r[i][k] * t1[k] for k in range(3)) + s[i]) % 1 for i in range(3))
            d = det(r)
            m = [[theta * d * x for x in row] for row in matmul(r, m1)]
            images.append((w, t, m))
            if w == w1 and t == tuple(x % 1 for x in t1) and m != m1:
                fail("moment of site %d of group %d not kept by its stabiliser" % (j, g))
        for pos in plist:
            wp, mp = mat_cols(pos[4:13]), mat_cols(pos[13:22])
            tp = tuple(Fraction(pos[i], pos[3]) % 1 for i in range(3))
            if not any(w == wp and t == tp and m == mp for w, t, m in images):
                fail("position of site %d of group %d is no image of the first" % (j, g))
        n += 1
    return n


def cross_check_spglib(groups, rot):
    try:
        import spglib
    except ImportError:
        print("spglib not importable: numbers, types and operators not cross-checked")
        return
    # Hall number per space-group number, origin choice 2 where the group has two.
    hall_of = {}
    for h in range(1, 531):
        t = spglib.get_spacegroup_type(h)
        n = t["number"]
        if n not in hall_of or t["choice"] == "2":
            hall_of[n] = h
    checked = 0
    for g, mt, b1, b2, o1, o2, o3, bns, tr in groups:
        t = spglib.get_magnetic_spacegroup_type(g)
        if not isinstance(t, dict):
            t = vars(t)
        if (t["bns_number"] != "%d.%d" % (b1, b2) or t["og_number"] != "%d.%d.%d" % (o1, o2, o3)
                or t["type"] != mt):
            fail("group %d differs from spglib's numbers or type" % g)
        if g in SPGLIB_DEVIATES:
            continue
        oplist, latlist, _ = bns
        table = rot[1 if 143 <= b1 <= 194 else 0]
        centrings = [tuple(Fraction(v[i], v[3]) % 1 for i in range(3)) for v in latlist[3:]]
        centrings.append((Fraction(0),) * 3)
        ours = set()
        for op in oplist:
            for c in centrings:
                tt = tuple((Fraction(op[1 + i], op[4]) + c[i]) % 1 for i in range(3))
                ours.add((tuple(map(tuple, table[op[0]])), tt, op[5] == -1))
        s = spglib.get_magnetic_symmetry_from_database(g, hall_of[b1])
        theirs = set()
        for r, t3, trev in zip(s["rotations"], s["translations"], s["time_reversals"]):
            tt = tuple(Fraction(float(x)).limit_denominator(48) % 1 for x in t3)
            theirs.add((tuple(tuple(int(x) for x in row) for row in r), tt, bool(trev)))
        if ours != theirs:
            fail("operators of group %d differ from spglib's" % g)
        checked += 1
    print("spglib: numbers and types agree for 1651 groups, operators for %d" % checked)


def cross_check_transforms(rows):
    try:
        import pymatgen.core  # noqa: F401  (before maggroups: circular import)
        from pymatgen.symmetry.maggroups import MagneticSpaceGroup
    except ImportError:
        print("pymatgen not importable: transformations not cross-checked")
        return
    n = 0
    for r in rows:
        if r[0] != 4:
            continue
        tr = blob(r[8])
        m = [tr[0:3], tr[3:6], tr[6:9]]  # as written to the file: row r = basis vector r
        text = basis_text(m) + ";" + ",".join(frac(Fraction(tr[9 + i], tr[12])) for i in range(3))
        theirs = str(MagneticSpaceGroup([r[1], r[2]])._data["og_bns_transform"])
        if theirs.replace(" ", "") != text:
            fail("transformation of %d.%d: %s against %s" % (r[1], r[2], text, theirs))
        n += 1
    print("pymatgen: %d transformations agree" % n)


def cross_check_wyckoff(groups):
    """Types 1-3 keep the sites of their parent group: letters and multiplicities."""
    try:
        from cctbx import sgtbx
    except ImportError:
        print("cctbx not importable: Wyckoff sites not cross-checked")
        return
    tables = {}
    n = 0
    for g, mt, b1, b2, o1, o2, o3, bns, tr in groups:
        if mt == 4:
            continue
        if b1 not in tables:
            t = sgtbx.space_group_info(b1).wyckoff_table()
            # cctbx writes the 27th letter of the Pmmm family as "@".
            tables[b1] = [(t.position(k).letter().replace("@", "A"), t.position(k).multiplicity())
                          for k in range(t.size())]
        sites = bns[2]
        ours = [(LETTERS[len(sites) - j], s[0] * s[1]) for j, s in enumerate(sites, start=1)]
        if ours != tables[b1]:
            fail("Wyckoff sites of group %d differ from cctbx's" % g)
        n += 1
    print("cctbx: Wyckoff sites agree for %d groups" % n)


def frac(f):
    return str(f.numerator) if f.denominator == 1 else "%d/%d" % (f.numerator, f.denominator)


def basis_text(m):
    out = []
    for row in m:
        s = ""
        for c, v in zip("abc", row):
            if v == 0:
                continue
            s += ("+" if v > 0 else "-") + ("" if abs(v) == 1 else str(abs(v))) + c
        out.append(s.lstrip("+") or "0")
    return ",".join(out)


if __name__ == "__main__":
    main()
