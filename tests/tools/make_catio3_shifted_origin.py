#!/usr/bin/python3
"""Writes tests/data/cif/CaTiO3_shifted_origin.cif: CaTiO3 (tests/data/real/cif/CaTiO3.cif,
P b n m) with its origin shifted by x+1/4,y,z, as cctbx's own CIF writer gives it: the symbol
'P n m a (c,a,b+1/4)', the Hall symbol '-P 2ac 2n (z-1/4,x,y)' and the eight shifted operators.

    /usr/bin/python3 tests/tools/make_catio3_shifted_origin.py tests/data/real/cif/CaTiO3.cif tests/data/cif/CaTiO3_shifted_origin.cif
"""
import io
import sys

import iotbx.cif
from cctbx import sgtbx

structures = iotbx.cif.reader(file_path=sys.argv[1]).build_crystal_structures()
xs = list(structures.values())[0]
shifted = xs.change_basis(sgtbx.change_of_basis_op("x+1/4,y,z"))
out = io.StringIO()
shifted.as_cif_simple(out=out, data_name="CaTiO3_shifted", format="coreCIF")
with open(sys.argv[2], "w") as f:
    f.write(out.getvalue())
