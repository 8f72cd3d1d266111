# Writes thpp.pdb from tests/data/real/cif/thpp.cif with gemmi (run once, at development time):
#   /usr/bin/python3 tests/data/pdb/thpp_to_pdb.py tests/data/pdb/thpp.pdb
# The 18 sites become ATOM records of one residue, their U values ANISOU records on the
# Cartesian axes of the PDB frame, as a macromolecular program writes a small molecule.
import math
import sys

import gemmi

ss = gemmi.read_small_structure("tests/data/real/cif/thpp.cif")
st = gemmi.Structure()
st.cell = ss.cell
st.spacegroup_hm = ss.spacegroup_hm
model = gemmi.Model("1")
chain = gemmi.Chain("A")
res = gemmi.Residue()
res.name = "THP"
res.seqid = gemmi.SeqId(1, " ")
res.het_flag = "A"
r = ss.cell.reciprocal()
n = gemmi.Mat33([[r.a, 0, 0], [0, r.b, 0], [0, 0, r.c]])
m = ss.cell.orth.mat.multiply(n)
for serial, site in enumerate(ss.sites, 1):
    atom = gemmi.Atom()
    atom.name = site.label
    atom.element = site.element
    atom.pos = ss.cell.orthogonalize(site.fract)
    atom.occ = site.occ
    atom.b_iso = 8 * math.pi**2 * site.u_iso
    if site.aniso.nonzero():
        u = site.aniso.transformed_by(m)
        atom.aniso = gemmi.SMat33f(u.u11, u.u22, u.u33, u.u12, u.u13, u.u23)
    atom.serial = serial
    res.add_atom(atom)
chain.add_residue(res)
model.add_chain(chain)
st.add_model(model)
st.setup_entities()
st.write_pdb(sys.argv[1])
