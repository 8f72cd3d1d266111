#!/usr/bin/python3
"""Writes tests/data/cif/CaTiO3_shifted_origin.cif: CaTiO3 (tests/data/real/cif/CaTiO3.cif,
P b n m) with its origin shifted by x+1/4,y,z, as cctbx's own CIF writer gives it: the symbol
'P n m a (c,a,b+1/4)', the Hall symbol '-P 2ac 2n (z-1/4,x,y)' and the eight shifted operators.
Given a change of basis and a block name after the two files, it writes CaTiO3 in that setting:
tests/data/cif/CaTiO3_doubled_cell.cif is the cell of edges a+c, a-c, b, twice the volume, with
the symbol 'P n m a (b+c,-b+c,a)' and the sixteen operators of the group on that cell;
tests/data/cif/Si_primitive_cell.cif is silicon (tests/data/real/cif/Si_setting2.cif) on the
primitive cell of its F lattice.

    /usr/bin/python3 tests/tools/make_catio3_shifted_origin.py tests/data/real/cif/CaTiO3.cif tests/data/cif/CaTiO3_shifted_origin.cif
    /usr/bin/python3 tests/tools/make_catio3_shifted_origin.py tests/data/real/cif/CaTiO3.cif tests/data/cif/CaTiO3_doubled_cell.cif a+c,a-c,b CaTiO3_doubled
    /usr/bin/python3 tests/tools/make_catio3_shifted_origin.py tests/data/real/cif/Si_setting2.cif tests/data/cif/Si_primitive_cell.cif 1/2*b+1/2*c,1/2*a+1/2*c,1/2*a+1/2*b Si_primitive
"""
import io
import sys

import iotbx.cif
from cctbx import sgtbx

change, name = (sys.argv[3], sys.argv[4]) if len(sys.argv) > 4 else ("x+1/4,y,z", "CaTiO3_shifted")
structures = iotbx.cif.reader(file_path=sys.argv[1]).build_crystal_structures()
xs = list(structures.values())[0]
shifted = xs.change_basis(sgtbx.change_of_basis_op(change))
out = io.StringIO()
shifted.as_cif_simple(out=out, data_name=name, format="coreCIF")
with open(sys.argv[2], "w") as f:
    f.write(out.getvalue())
