#!/usr/bin/python3
"""Reads a crystal structure with independent readers and prints it in one canonical form, so that
a test compares the model of an input file with the model the program read or wrote:

    model_read.py cif FILE    the first data block with atoms (else with a cell), by cctbx (iotbx.cif)
    model_read.py ins FILE    a SHELX instruction or result file, by cctbx (iotbx.shelx)
    model_read.py pdb FILE    a PDB file, by gemmi
    model_read.py pdb_cctbx FILE
                              a PDB file, by cctbx (iotbx.pdb: the group its CRYST1 reader
                              takes from the symbol and cell)
    model_read.py cif_gemmi FILE
                              the cell and the group of the operator loop of a CIF's first block
                              with a cell, by gemmi (no sites: its small-structure reader of
                              this version builds no group from a loop)
    model_read.py symbol TEXT a Hermann-Mauguin symbol as a file of a format no reader here
                              takes writes it (a PCR or CFL group line), by gemmi's table
    model_read.py hkl FILE[,STRUCTURE]
                              a reflection file (SHELX HKLF 4, a reflection CIF or an XDS
                              INTEGRATE file), by cctbx; with the cell and group of a structure
                              file (.ins, .res or .cif) also the agreement of its equivalents

One fact per line:

    cell a b c alpha beta gamma
    su sa sb sc salpha sbeta sgamma         (the cell su's written in the file; 0 where none)
    group <symbol> | ops <operators>        (the group the reader built: its symbol, then every
                                             operator of the cell as "R11..R33 t1 t2 t3" with the
                                             translation in 24ths, sorted, joined by ";")
    sfac <types>, unit <numbers>            (ins only: the cell content cards)
    site <label> <element> <x> <y> <z> <occupancy> <multiplicity> iso <Uiso>
    site <label> <element> <x> <y> <z> <occupancy> <multiplicity> aniso <U11 U22 U33 U12 U13 U23>
    density <g/cm3>                         (cif only, when the block gives _chemical_formula_sum
                                             and _cell_formula_units_Z: Z times the formula's
                                             weight by cctbx's element table over N_A times
                                             the volume; "density none" for a formula it
                                             does not parse)
    sites none                              (ins only: a file of cards without atoms)
    near <label> <El> <d> <u> <El> <d> <u> ...
                                            (with --near R first, after each site of a CIF or
                                             SHELX file: every neighbour within R angstrom in
                                             the whole crystal, by distance, with its element
                                             and the site's own mean-square displacement along
                                             that bond, n.Ucart.n, or its Uiso)
    content <El> <n> <El> <n> ...           (cif only: the atoms of the whole cell, each element
                                             with its count (occupancy times multiplicity),
                                             by element)
    f000 <electrons>                        (cif only: cctbx's F(000) of the atoms, f_000(),
                                             unless an ion has no form factor there)
    atoms_density <g/cm3>                   (cif only: the density of the atoms in the cell,
                                             cctbx's crystal_density(), with f000)
    misfit <symbol>                         (cif only: the group the file's own operators give
                                             does not fit its cell, and cctbx took
                                             the primitive setting of that group in its place)
    principal <label> <U1> <U2> <U3>        (with --near, after each site: the eigenvalues of
                                             its Ucart, ascending; Uiso three times)
    reflections <n>, rint <R_int>           (hkl only; R_int as cctbx's merge of equivalents
                                             gives it, the systematic absences left out and
                                             Friedel mates equivalent)
    r_f <R>                                 (hkl with a CIF: R(F) of the CIF's atoms, cctbx's
                                             |F| scaled, against the file's on its indices)

The group of a CIF comes from its own operators where it lists them (as cctbx builds it), else
from its symbol. An occupancy is the site's chemical occupancy (1 for a full site on a special
position). A PDB file gives no U (iso 0) and its multiplicity from the reader's group.

Neighbours and principal displacements depend on no setting: two files of one structure in
any cell, origin or group setting give the same. Several KIND FILE pairs may follow one another
(see main). Exit status: 0 read, 2 the reader
refused the file, 77 the reader is not installed (with several files, the largest of theirs).
"""
import re
import sys

from read_common import cctbx_shelx, first_model_atoms, gemmi_structure

AXES = ("a", "b", "c", "alpha", "beta", "gamma")

# The radius of the neighbour lists, set by --near; None prints none.
NEAR = None


def value_and_su(text):
    """The number and su of a CIF or SHELX value such as 5.4000(3) or 90 (su 0)."""
    m = re.match(r"^\s*([-+]?[0-9]*\.?[0-9]*(?:[eE][-+]?[0-9]+)?)(?:\((\d+)\))?", text or "")
    if not m or m.group(1) in ("", ".", "-", "+"):
        return None, 0.0
    number = float(m.group(1))
    su = 0.0
    if m.group(2):
        mantissa = m.group(1).split("e")[0].split("E")[0]
        decimals = len(mantissa.split(".")[1]) if "." in mantissa else 0
        su = int(m.group(2)) * 10.0 ** (-decimals)
    return number, su


def op_key(rot, tran):
    """One operator: the rotation's nine integers and the translation in 24ths, taken mod 1."""
    t = [int(round(x * 24)) % 24 for x in tran]
    return " ".join(str(int(r)) for r in rot) + " " + " ".join(str(x) for x in t)


def print_ops(keys):
    print("ops " + ";".join(sorted(set(keys))))


def print_cctbx_group(sg, symbol):
    print("group %s" % symbol)
    keys = []
    for op in sg.all_ops():
        keys.append(op_key([int(round(v)) for v in op.r().as_double()], op.t().as_double()))
    print_ops(keys)


def print_site(label, element, xyz, occ, mult, u):
    head = "site %s %s %.5f %.5f %.5f %.4f %d" % (label, element, xyz[0], xyz[1], xyz[2], occ, mult)
    if isinstance(u, float):
        print(head + " iso %.5f" % u)
    else:
        print(head + " aniso " + " ".join("%.5f" % v for v in u))


def element_of(sc):
    element = sc.element_and_charge_symbols()[0] or sc.scattering_type
    return element[:1].upper() + element[1:].lower()


class Neighbours:
    """Every atom of the crystal within NEAR of a site, and the site's displacement along each
    bond: a brute-force search over the cell's atoms and enough lattice translations that no
    neighbour within the radius is missed, whatever the cell's shape."""

    def __init__(self, xs):
        import math
        import numpy as np

        self.np = np
        self.cell = xs.unit_cell()
        p1 = xs.expand_to_p1(sites_mod_positive=True)
        self.orth = np.array(self.cell.orthogonalization_matrix()).reshape(3, 3)
        self.frac = np.array([sc.site for sc in p1.scatterers()]).reshape(-1, 3)
        self.elements = [element_of(sc) for sc in p1.scatterers()]
        # The lattice planes of each axis are 1/|a*| apart: so many of them span the radius.
        reach = [int(math.ceil(NEAR * r)) + 1 for r in self.cell.reciprocal_parameters()[:3]]
        self.shifts = np.array([(i, j, k) for i in range(-reach[0], reach[0] + 1)
                                for j in range(-reach[1], reach[1] + 1)
                                for k in range(-reach[2], reach[2] + 1)], dtype=float)

    def print_of(self, sc):
        from cctbx import adptbx

        np = self.np
        if sc.flags.use_u_aniso():
            u = adptbx.u_star_as_u_cart(self.cell, sc.u_star)
            ucart = np.array([[u[0], u[3], u[4]], [u[3], u[1], u[5]], [u[4], u[5], u[2]]])
        else:
            ucart = np.eye(3) * sc.u_iso
        delta = self.frac - np.array(sc.site)
        delta -= np.round(delta)
        found = []
        for j, element in enumerate(self.elements):
            vectors = (delta[j] + self.shifts) @ self.orth.T
            lengths = np.sqrt((vectors * vectors).sum(axis=1))
            for k in np.nonzero((lengths > 1e-3) & (lengths <= NEAR))[0]:
                n = vectors[k] / lengths[k]
                found.append((float(lengths[k]), element, float(n @ ucart @ n)))
        found.sort()
        print("near %s %s" % (sc.label, " ".join("%s %.4f %.5f" % (e, d, u) for d, e, u in found)))
        print("principal %s %s" % (sc.label, " ".join("%.5f" % v for v in np.linalg.eigvalsh(ucart))))


def print_cctbx_sites(xs):
    cell = xs.unit_cell()
    neighbours = Neighbours(xs) if NEAR is not None else None
    for sc in xs.scatterers():
        element = element_of(sc)
        if sc.flags.use_u_aniso():
            u = sc.u_star
            from cctbx import adptbx
            uc = adptbx.u_star_as_u_cif(cell, u)  # U11 U22 U33 U12 U13 U23 on the crystal axes
            print_site(sc.label, element, sc.site, sc.occupancy, sc.multiplicity(), list(uc))
        else:
            print_site(sc.label, element, sc.site, sc.occupancy, sc.multiplicity(), float(sc.u_iso))
        if neighbours is not None:
            neighbours.print_of(sc)


def print_cell(params, sus):
    print("cell " + " ".join("%.5f" % v for v in params))
    print("su " + " ".join("%.5f" % v for v in sus))


def print_density(block, cell):
    """The density that the block's formula and Z give in the cell (cctbx's atomic weights)."""
    formula, z = block.get("_chemical_formula_sum"), value_and_su(block.get("_cell_formula_units_Z"))[0]
    if formula is None or z is None or formula.strip() in ("", "?", "."):
        return
    from cctbx.eltbx import tiny_pse
    weight = 0.0
    for word in formula.replace("'", " ").split():
        m = re.match(r"^([A-Z][a-z]?)([0-9]*\.?[0-9]*)$", word)
        try:
            weight += tiny_pse.table(m.group(1)).weight() * (float(m.group(2)) if m.group(2) else 1.0)
        except Exception:  # not an element and a count
            print("density none")
            return
    print("density %.5f" % (z * weight / (0.602214076 * cell.volume())))


def written_group(block):
    """The group that a block's own operators give, as cctbx's builder takes it before it fits the
    group to the cell; None when the block lists none (a bare R symbol on a rhombohedral cell is
    read on those axes, as the symbol's readers do)."""
    from cctbx import sgtbx

    for name in ("_space_group_symop_operation_xyz", "_symmetry_equiv_pos_as_xyz"):
        ops = block.get(name)
        if ops is None:
            continue
        try:
            group = sgtbx.space_group()
            for op in [ops] if isinstance(ops, str) else ops:
                group.expand_smx(sgtbx.rt_mx(op))
            return group
        except Exception:  # an operator cctbx does not parse: its builder says so itself
            return None
    return None


def cif(path):
    try:
        import iotbx.cif
        from cctbx import sgtbx  # noqa: F401
    except ImportError:
        return 77
    try:
        model = iotbx.cif.reader(file_path=path).model()
        structures = iotbx.cif.reader(file_path=path).build_crystal_structures()
    except Exception as e:  # each reader has its own error types
        print("refused", e)
        return 2
    name = next((n for n in model.keys() if n in structures), None)
    if name is None:
        print("refused no data block with atoms")
        return 2
    block, xs = model[name], structures[name]
    sus = []
    for axis in AXES:
        item = block.get("_cell_length_" + axis if axis in "abc" else "_cell_angle_" + axis)
        sus.append(value_and_su(item)[1])
    print_cell(xs.unit_cell().parameters(), sus)
    print_cctbx_group(xs.space_group(), xs.space_group_info())
    given = written_group(block)
    if given is not None and not given.is_compatible_unit_cell(xs.unit_cell()):
        print("misfit %s" % given.info())
    print_cctbx_sites(xs)
    print_density(block, xs.unit_cell())
    content = {}
    for sc in xs.scatterers():
        content[element_of(sc)] = content.get(element_of(sc), 0.0) + sc.occupancy * sc.multiplicity()
    print("content " + " ".join("%s %.4f" % (e, content[e]) for e in sorted(content)))
    try:  # an ion cctbx has no form factor or weight for gives neither
        print("f000 %.4f" % xs.f_000())
        print("atoms_density %.5f" % xs.crystal_density())
    except RuntimeError:
        pass
    return 0


def ins(path):
    xray, shelx = cctbx_shelx()
    if xray is None:
        return 77
    try:
        with open(path) as f:
            cards = {}
            for c, _ in shelx.command_stream(file=f):
                if c[0] in ("CELL", "ZERR", "SFAC", "UNIT") and c[0] not in cards:
                    cards[c[0]] = c[1]
        try:
            with open(path) as f:
                xs = xray.structure.from_shelx(file=f)
        except Exception:
            # A file of cards cctbx does not build a model from (a SHELXD job): its cell and group.
            import iotbx.shelx.crystal_symmetry_from_ins
            xs = iotbx.shelx.crystal_symmetry_from_ins.extract_from(path)
    except Exception as e:
        print("refused", e)
        return 2
    zerr = cards.get("ZERR", ())
    print_cell(xs.unit_cell().parameters(), [float(v) for v in zerr[1:7]] if len(zerr) >= 7 else [0.0] * 6)
    print_cctbx_group(xs.space_group(), xs.space_group_info())
    if not hasattr(xs, "scatterers"):
        print("sites none")
        return 0
    print("sfac %s" % " ".join(str(t) for t in cards.get("SFAC", ())))
    print("unit %s" % " ".join("%.2f" % float(n) for n in cards.get("UNIT", ())))
    print_cctbx_sites(xs)
    return 0


def pdb(path):
    st, status = gemmi_structure(path)
    if st is None:
        return status
    import gemmi
    c = st.cell
    print_cell((c.a, c.b, c.c, c.alpha, c.beta, c.gamma), [0.0] * 6)
    sg = st.find_spacegroup()
    if sg is None:
        print("group none")
        print("ops")
        ops = None
    else:
        print("group %s" % sg.xhm())
        ops = sg.operations()
        keys = []
        for op in ops:
            rot = [r // gemmi.Op.DEN for row in op.rot for r in row]
            keys.append(op_key(rot, [t / gemmi.Op.DEN for t in op.tran]))
        print_ops(keys)
    for at, f in first_model_atoms(st):
        mult = 0
        if ops is not None:
            images = []
            for op in ops:
                p = op.apply_to_xyz([f.x, f.y, f.z])
                p = [v % 1.0 for v in p]
                if not any(all(min(abs(a - b), 1 - abs(a - b)) < 2e-3 for a, b in zip(p, q)) for q in images):
                    images.append(p)
            mult = len(images)
        print_site(at.name, at.element.name, (f.x, f.y, f.z), at.occ, mult, 0.0)
    return 0


def symbol(text):
    """The group gemmi names by the symbol: "group <its symbol>" and its operators; status 2 when
    gemmi's table names none by it."""
    try:
        import gemmi
    except ImportError:
        return 77
    sg = gemmi.find_spacegroup_by_name(text)
    if sg is None:
        print("refused no group named %r" % text)
        return 2
    print("group %s" % sg.xhm())
    keys = []
    for op in sg.operations():
        rot = [r // gemmi.Op.DEN for row in op.rot for r in row]
        keys.append(op_key(rot, [t / gemmi.Op.DEN for t in op.tran]))
    print_ops(keys)
    return 0


def cif_gemmi(path):
    """The cell of a CIF's first block with a cell and the group its operator loop closes into,
    by gemmi: "cell", "su", "group <gemmi's name of those operators, or none in a setting its
    table does not hold>", "ops", and "misfit <operator>" for an operator that does not keep the
    cell's metric. Status 2 when gemmi refuses the file or an operator, or the loop is no group."""
    try:
        import gemmi
        from gemmi import cif as gcif
    except ImportError:
        return 77
    try:
        doc = gcif.read_file(path)
    except Exception as e:  # gemmi's parse error
        print("refused", e)
        return 2
    block = next((b for b in doc if b.find_value("_cell_length_a") is not None), None)
    if block is None:
        print("refused no block with a cell")
        return 2
    params, sus = [], []
    for axis in AXES:
        value, su = value_and_su(block.find_value("_cell_length_" + axis if axis in "abc" else "_cell_angle_" + axis))
        params.append(value)
        sus.append(su)
    print_cell(params, sus)
    texts = []
    for name in ("_space_group_symop_operation_xyz", "_symmetry_equiv_pos_as_xyz"):
        column = block.find_values(name)
        if len(column):
            texts = [gcif.as_string(v) for v in column]
            break
    try:
        ops = gemmi.GroupOps([gemmi.Op(t) for t in texts]) if texts else gemmi.GroupOps([gemmi.Op("x,y,z")])
        closed = gemmi.GroupOps([gemmi.Op(t) for t in texts]) if texts else ops
        closed.add_missing_elements()
    except Exception as e:  # an operator gemmi does not parse
        print("refused", e)
        return 2
    if len(closed.sym_ops) * len(closed.cen_ops) != len(ops.sym_ops) * len(ops.cen_ops):
        print("refused the operators do not close into a group")
        return 2
    sg = gemmi.find_spacegroup_by_ops(closed)
    print("group %s" % (sg.xhm() if sg is not None else "none"))
    cell = gemmi.UnitCell(*params)
    o = cell.orth.mat.tolist()
    g = [[sum(o[k][i] * o[k][j] for k in range(3)) for j in range(3)] for i in range(3)]
    keys = []
    for op in closed:
        rot = [[r // gemmi.Op.DEN for r in row] for row in op.rot]
        keys.append(op_key([r for row in rot for r in row], [t / gemmi.Op.DEN for t in op.tran]))
        moved = [[sum(rot[k][i] * g[k][l] * rot[l][j] for k in range(3) for l in range(3)) for j in range(3)] for i in range(3)]
        if any(abs(moved[i][j] - g[i][j]) > 1e-3 * max(1.0, abs(g[i][i])) for i in range(3) for j in range(3)):
            print("misfit %s" % op.triplet())
    print_ops(keys)
    return 0


def pdb_cctbx(path):
    try:
        import iotbx.pdb
    except ImportError:
        return 77
    try:
        inp = iotbx.pdb.input(file_name=path)
        xs = inp.xray_structure_simple()
    except Exception as e:  # a CRYST1 it does not take, or an atom without an element
        print("refused", e)
        return 2
    print_cell(xs.unit_cell().parameters(), [0.0] * 6)
    print_cctbx_group(xs.space_group(), xs.space_group_info())
    for atom, sc in zip(inp.atoms(), xs.scatterers()):
        element = sc.scattering_type[:1].upper() + sc.scattering_type[1:].lower()
        print_site(atom.name.strip(), element, sc.site, sc.occupancy, sc.multiplicity(), 0.0)
    return 0


def hkl(path, structure=None):
    try:
        import iotbx.cif
        import iotbx.shelx.hklf
        import iotbx.xds.integrate_hkl
        from cctbx import crystal, miller
        from cctbx.array_family import flex
        import libtbx
    except ImportError:
        return 77
    try:
        indices = intensities = sigmas = None
        with open(path) as f:
            head = f.read(4096)
        if head.lstrip().startswith("!"):
            r = iotbx.xds.integrate_hkl.reader()
            r.read_file(path)
            indices, intensities, sigmas = flex.miller_index(r.hkl), flex.double(r.iobs), flex.double(r.sigma)
        elif "data_" in head:
            for a in iotbx.cif.reader(file_path=path).as_miller_arrays():
                if a.is_xray_intensity_array() and a.sigmas() is not None:
                    indices, intensities, sigmas = a.indices(), a.data(), a.sigmas()
                    break
        else:
            r = iotbx.shelx.hklf.reader(file_name=path)
            indices, intensities, sigmas = r.indices(), r.data(), r.sigmas()
        if indices is None:
            print("refused no intensities")
            return 2
        print("reflections %d" % indices.size())
        if structure:
            if structure.lower().endswith(".cif"):
                xs = symmetry = list(iotbx.cif.reader(file_path=structure).build_crystal_structures().values())[0]
            else:
                import iotbx.shelx.crystal_symmetry_from_ins
                symmetry = iotbx.shelx.crystal_symmetry_from_ins.extract_from(structure)
            cs = crystal.symmetry(unit_cell=symmetry.unit_cell(), space_group=symmetry.space_group())
            array = miller.array(miller.set(cs, indices, anomalous_flag=False), intensities, sigmas)
            print("rint %.5f" % array.remove_systematic_absences().merge_equivalents().r_int())
            if structure.lower().endswith(".cif"):
                # R(F) of the CIF's atoms against the file on the file's indices, scaled; computed
                # in P 1, where a reflection the group forbids has none.
                p1 = xs.expand_to_p1()
                p1.scattering_type_registry(table="it1992")
                kept = miller.set(p1.crystal_symmetry(), indices, anomalous_flag=True)
                f_obs = miller.array(kept, intensities.deep_copy().set_selected(intensities < 0, 0),
                                     sigmas).set_observation_type_xray_intensity().f_sq_as_f()
                f_calc = kept.structure_factors_from_scatterers(p1, algorithm="direct").f_calc().amplitudes()
                print("r_f %.5f" % f_obs.r1_factor(f_calc, scale_factor=libtbx.Auto, assume_index_matching=True))
    except Exception as e:
        print("refused", e)
        return 2
    return 0


def main(words):
    """Each KIND FILE pair in turn (hkl: FILE or FILE,STRUCTURE), so that one start of the readers
    serves a whole row; with several pairs each reading is headed "model <kind> <file>" and
    closed by "status <n>". "--near R" before them adds each site's neighbours within R."""
    global NEAR
    if len(words) >= 2 and words[0] == "--near":
        NEAR = float(words[1])
        words = words[2:]
    readers = {"cif": cif, "cif_gemmi": cif_gemmi, "ins": ins, "pdb": pdb, "pdb_cctbx": pdb_cctbx, "hkl": hkl, "symbol": symbol}
    if not words or len(words) % 2 or any(k not in readers for k in words[::2]):
        print("usage: model_read.py [--near R] KIND FILE [KIND FILE ...] (KIND cif, cif_gemmi, ins, pdb, pdb_cctbx, hkl or symbol; hkl FILE[,STRUCTURE], symbol TEXT)",
              file=sys.stderr)
        return 2
    pairs = list(zip(words[::2], words[1::2]))
    status = 0
    for kind, path in pairs:
        if len(pairs) > 1:
            print("model %s %s" % (kind, path))
        sys.stdout.flush()
        one = readers[kind](*path.split(",")) if kind == "hkl" else readers[kind](path)
        sys.stdout.flush()
        if len(pairs) > 1:
            print("status %d" % one)
        status = max(status, one)
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
