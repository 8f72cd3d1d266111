#!/usr/bin/env python3
"""Reads a written PDB (with gemmi), XYZ or magnetic CIF (with pymatgen) or SHELX instruction file (with cctbx)
and prints what the reader found, one fact per line, so that a test compares them with the
values written.

Exit status 77 when the reader is not installed, 2 when it refuses the file.

  pdb: "cell a b c alpha beta gamma", "z <Z text>", then per atom
       "atom <name> <element> <occ> <x> <y> <z>" (fractional) and "u22 <name> <U22>"
  pdb_uij: per atom with an ANISOU record "uij <name> <U11> <U22> <U33> <U12> <U13> <U23>", the
       tensor gemmi read turned to the crystal axes by the fractionalisation of its cell
       (U = N^-1 F Ucart F^T N^-1, N the reciprocal lengths), and "ueq <name> <Ueq>" as gemmi
       gives it (a third of the trace of Ucart)
  pdb_group: "group <setting>", the setting gemmi takes from the CRYST1 symbol and cell (or "none")
  xyz: "atom <species> <x> <y> <z>" (Cartesian)
  mcif: a magnetic CIF, by pymatgen: "cell a b c alpha beta gamma", then per site of the whole
       cell, sorted, "site <species> <x> <y> <z> <mx> <my> <mz>" (fractional position, the
       moment in Cartesian Bohr magnetons)
  ins: "group <symbol>", "order <operators>", "zerr <Z>", "sfac <types...>", "unit <numbers...>",
       then per atom "site <label> <type> <occ> <mult> <x> <y> <z> <iso|aniso> <Ueq>", and for an
       anisotropic one "uij <label> <U11> <U22> <U33> <U12> <U13> <U23>" (on the crystal axes)
  ins_cell: the cell and wavelength of the CELL card as cctbx reads them, "cell a b c alpha beta gamma" and
       "wavelength <lambda>"
  ins_p1 ATOMS GROUP: the atoms of the SHELX file ATOMS in the group of the LATT and SYMM cards of
       the SHELX file GROUP, expanded to P 1 by cctbx: "order <operators of GROUP>", then per image
       "p1 <type> <x> <y> <z>" (each coordinate reduced to 0 <= x < 1)
  ins_f FILE H,K,L ...: the structure factor of each reflection given, "f <h> <k> <l> <|F|>", from
       the file's structure as cctbx reads it: the form factors of the International Tables
       (it1992) with the dispersion of Sasaki's table at the CELL card's wavelength
"""
import sys

from read_common import cctbx_shelx, first_model_atoms, gemmi_structure


def pdb(path):
    st, status = gemmi_structure(path)
    if st is None:
        return status
    c = st.cell
    print("cell %.4f %.4f %.4f %.4f %.4f %.4f" % (c.a, c.b, c.c, c.alpha, c.beta, c.gamma))
    print("z %s" % st.info["_cell.Z_PDB"] if "_cell.Z_PDB" in st.info else "z ?")
    for at, f in first_model_atoms(st):
        print("atom %s %s %.3f %.5f %.5f %.5f" % (at.name, at.element.name, at.occ, f.x, f.y, f.z))
        if at.aniso.nonzero():
            print("u22 %s %.4f" % (at.name, at.aniso.u22))
    return 0


def pdb_uij(path):
    st, status = gemmi_structure(path)
    if st is None:
        return status
    c = st.cell
    f = c.frac.mat.tolist()
    r = c.reciprocal()
    n = (r.a, r.b, r.c)
    for at, _ in first_model_atoms(st):
        if not at.aniso.nonzero():
            continue
        a = at.aniso
        u = ((a.u11, a.u12, a.u13), (a.u12, a.u22, a.u23), (a.u13, a.u23, a.u33))
        fu = [[sum(f[i][k] * u[k][j] for k in range(3)) for j in range(3)] for i in range(3)]
        star = [[sum(fu[i][k] * f[j][k] for k in range(3)) for j in range(3)] for i in range(3)]
        cif = [star[i][j] / (n[i] * n[j]) for i, j in ((0, 0), (1, 1), (2, 2), (0, 1), (0, 2), (1, 2))]
        print("uij %s %s" % (at.name, " ".join("%.5f" % v for v in cif)))
        print("ueq %s %.5f" % (at.name, a.trace() / 3.0))
    return 0


def pdb_group(path):
    st, status = gemmi_structure(path)
    if st is None:
        return status
    sg = st.find_spacegroup()
    print("group %s" % (sg.xhm() if sg else "none"))
    return 0


def xyz(path):
    try:
        from pymatgen.io.xyz import XYZ
    except ImportError:
        return 77
    try:
        mol = XYZ.from_file(path).molecule
    except Exception as e:
        print("refused", e)
        return 2
    for site in mol:
        print("atom %s %.5f %.5f %.5f" % (site.species_string, site.x, site.y, site.z))
    return 0


def mcif(path):
    try:
        from pymatgen.io.cif import CifParser
    except ImportError:
        return 77
    import warnings
    try:
        with warnings.catch_warnings():
            warnings.simplefilter("ignore")
            st = CifParser(path).get_structures(primitive=False)[0]
    except Exception as e:
        print("refused", e)
        return 2
    print("cell %.4f %.4f %.4f %.4f %.4f %.4f" % (st.lattice.abc + st.lattice.angles))
    rows = []
    for site in st:
        f = [v % 1.0 for v in site.frac_coords]
        f = [0.0 if abs(v - 1.0) < 1e-4 else v for v in f]
        m = site.properties.get("magmom")
        m = list(m.moment) if m is not None else [0.0, 0.0, 0.0]
        rows.append("site %s %.4f %.4f %.4f %.4f %.4f %.4f" % tuple([site.species_string] + f + m))
    for r in sorted(rows):
        print(r)
    return 0


def long_form_sfac(path):
    """The file's text as cctbx's SHELX reader takes it, and the scattering factor of each SFAC card
    of the long form ("SFAC label a1 b1 a2 b2 a3 b3 a4 b4 c f' f'' mu r wt", continued after "="),
    by label: (a, b, c, f', f''). That reader takes one SFAC card of symbols only, so the SFAC cards
    before UNIT become one card of their species, in their order, where the first one stood; and a
    SYMM card on one line only, so one continued after "=" is joined (a closing "=" dropped)."""
    lines = open(path).read().splitlines()
    out, labels, factors, first, unit_seen, k = [], [], {}, None, False, 0
    while k < len(lines):
        line = lines[k]
        word = line.split()[0].upper() if line.split() else ""
        unit_seen = unit_seen or word == "UNIT"
        if word == "SYMM":
            # That reader takes a SYMM card on one line: one continued after "=" (the next line
            # beginning with a blank, as SHELX reads it) is given to it joined.
            card = line.split("!")[0]
            while card.rstrip().endswith("=") and k + 1 < len(lines) and lines[k + 1][:1] in (" ", "\t") \
                    and lines[k + 1].strip():
                k += 1
                card = card.rstrip()[:-1] + " " + lines[k].split("!")[0].strip()
            out.append(card.rstrip().rstrip("=").rstrip())
            k += 1
            continue
        if word != "SFAC" or unit_seen:
            out.append(line)
            k += 1
            continue
        card = line.split("!")[0]
        while card.rstrip().endswith("=") and k + 1 < len(lines):
            k += 1
            card = card.rstrip()[:-1] + " " + lines[k].split("!")[0]
        words = card.split()[1:]
        try:
            n = [float(w) for w in words[1:]]
        except ValueError:
            n = []
        if len(words) == 15 and len(n) == 14:
            labels.append(words[0])
            factors[words[0]] = ((n[0], n[2], n[4], n[6]), (n[1], n[3], n[5], n[7]), n[8], n[9], n[10])
        else:
            labels.extend(words)
        if first is None:
            first = len(out)
            out.append("")
        k += 1
    if first is not None:
        out[first] = "SFAC " + " ".join(labels)
    return "\n".join(out) + "\n", factors


def shelx_structure(xray, shelx, path, names):
    """The structure cctbx builds from a SHELX file, and the values of its cards of the names given,
    with the scattering factors of its long-form SFAC cards (long_form_sfac)."""
    import io
    text, factors = long_form_sfac(path)
    st = xray.structure.from_shelx(file=io.StringIO(text))
    cards = {c[0]: c[1] for c, _ in shelx.command_stream(file=io.StringIO(text)) if c[0] in names}
    return st, cards, factors


def with_card_factors(st, factors, photon):
    """The form factors of the International Tables (it1992) with Sasaki's dispersion at the
    wavelength, but for the species of a long-form card, which scatter as the card gives."""
    from cctbx.eltbx import xray_scattering
    by_type = {xray_scattering.get_standard_label(label, exact=True): f for label, f in factors.items()}
    st.scattering_type_registry(
        custom_dict={t: xray_scattering.gaussian(f[0], f[1], f[2]) for t, f in by_type.items()}, table="it1992")
    st.set_inelastic_form_factors(photon=photon, table="sasaki")
    for sc in st.scatterers():
        if sc.scattering_type in by_type:
            sc.fp, sc.fdp = by_type[sc.scattering_type][3], by_type[sc.scattering_type][4]


def ins(path):
    xray, shelx = cctbx_shelx()
    if xray is None:
        return 77
    try:
        st, cards, _ = shelx_structure(xray, shelx, path, ("ZERR", "SFAC", "UNIT"))
    except Exception as e:
        print("refused", e)
        return 2
    print("group %s" % st.space_group_info())
    print("order %d" % st.space_group().order_z())
    if "ZERR" in cards:
        print("zerr %.2f" % cards["ZERR"][0])
    print("sfac %s" % " ".join(cards.get("SFAC", ())))
    print("unit %s" % " ".join("%.2f" % n for n in cards.get("UNIT", ())))
    for sc in st.scatterers():
        print("site %s %s %.3f %d %.5f %.5f %.5f %s %.4f" % (
            sc.label, sc.scattering_type, sc.occupancy, sc.multiplicity(), sc.site[0], sc.site[1], sc.site[2],
            "aniso" if sc.flags.use_u_aniso() else "iso", sc.u_iso_or_equiv(st.unit_cell())))
        if sc.flags.use_u_aniso():
            from cctbx import adptbx
            u = adptbx.u_star_as_u_cif(st.unit_cell(), sc.u_star)
            print("uij %s %s" % (sc.label, " ".join(("%.5f" % v).replace("-0.00000", "0.00000") for v in u)))
    return 0


def ins_cell(path):
    xray, shelx = cctbx_shelx()
    if xray is None:
        return 77
    try:
        st, cards, _ = shelx_structure(xray, shelx, path, ("CELL",))
    except Exception as e:
        print("refused", e)
        return 2
    print("cell %.4f %.4f %.4f %.4f %.4f %.4f" % st.unit_cell().parameters())
    print("wavelength %.5f" % float(cards["CELL"][0]))
    return 0


def ins_f(path, *indices):
    xray, shelx = cctbx_shelx()
    if xray is None:
        return 77
    from cctbx import miller
    from cctbx.array_family import flex
    try:
        st, cards, factors = shelx_structure(xray, shelx, path, ("CELL",))
        with_card_factors(st, factors, float(cards["CELL"][0]))
    except Exception as e:
        print("refused", e)
        return 2
    hkl = flex.miller_index([tuple(int(v) for v in h.split(",")) for h in indices])
    f_calc = miller.set(st.crystal_symmetry(), hkl, anomalous_flag=True).structure_factors_from_scatterers(
        st, algorithm="direct").f_calc()
    for h, f in zip(f_calc.indices(), f_calc.amplitudes().data()):
        print("f %d %d %d %.4f" % (h[0], h[1], h[2], f))
    return 0


def ins_p1(atoms_path, group_path):
    xray, shelx = cctbx_shelx()
    if xray is None:
        return 77
    try:
        atoms, _, _ = shelx_structure(xray, shelx, atoms_path, ())
        group, _, _ = shelx_structure(xray, shelx, group_path, ())
        from cctbx import crystal
        symmetry = crystal.symmetry(unit_cell=atoms.unit_cell(), space_group=group.space_group())
        st = xray.structure(crystal_symmetry=symmetry, scatterers=atoms.scatterers())
        p1 = st.expand_to_p1()
    except Exception as e:
        print("refused", e)
        return 2
    print("order %d" % group.space_group().order_z())
    for sc in p1.scatterers():
        print("p1 %s %s" % (sc.scattering_type, " ".join("%.5f" % (v % 1.0) for v in sc.site)))
    return 0


if __name__ == "__main__":
    readers = {"pdb": pdb, "pdb_uij": pdb_uij, "pdb_group": pdb_group, "xyz": xyz, "mcif": mcif, "ins": ins,
               "ins_cell": ins_cell, "ins_f": ins_f, "ins_p1": ins_p1}
    sys.exit(readers[sys.argv[1]](*sys.argv[2:]))
