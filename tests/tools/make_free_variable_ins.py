#!/usr/bin/python3
"""Writes the SHELX files of the free-variable tests, made with cctbx from real structures:

    /usr/bin/python3 tests/tools/make_free_variable_ins.py tests/data/real/cif tests/data/shelx

Each structure of the real-file corpus is read by cctbx's CIF reader and written by cctbx's SHELX
writer (iotbx.shelx.writer.generator, its atoms in the CIF's order); then, as a refinement
of a disordered structure has them, pairs of its atoms (general positions, heaviest first) share
free variables 2 .. N, one atom of a pair on 10 k + 1 in PART 1 and its mate on -(10 k + 1) in
PART 2 right after it, and the FVAR card gives the N values:

  free_variables_8.ins    thpp.cif, 8 free variables on two FVAR cards (7 and 1), each
                          atom's code on its own card, PART cards without an occupancy
  free_variables_11.ins   lidocainementhol.cif, 11 free variables on one FVAR card continued
                          after "=", the code on the PART cards (PART 1 21, PART 2 -21) and the
                          atoms at 11.0
  free_variables_14.ins   cu3182sup1.cif, 14 free variables on three FVAR cards,
                          the first continued, half the pairs coded on their PART cards and half
                          on their atom cards

and, beside them, iotbx's own test file of a disordered structure (ins_disordered_with_part_sof of
iotbx/shelx/tst_lex_parse_build.py, TITL 02srv053: four free variables on two FVAR cards, PART 1 41
and PART 2 -41 over atoms coded 31, 21 and -31), with the UNIT card it lacks added after SFAC:

  disordered_part_sof.ins

It prints, for each file, the occupancy cctbx reads back from it for every atom of a pair (the
tests compare with what cctbx reads at test time)."""
import io
import os
import sys

import iotbx.cif
import iotbx.shelx.writer as writer
from cctbx import xray

cif_dir, out_dir = sys.argv[1], sys.argv[2]


def cards_of(text):
    """The lines of the text, each atom card (with its "=" continuation) as one item."""
    out, lines = [], text.split("\n")
    k = 0
    while k < len(lines):
        card = [lines[k]]
        while card[-1].rstrip().endswith("=") and k + 1 < len(lines):
            k += 1
            card.append(lines[k])
        out.append(card)
        k += 1
    return out


def make(cif, name, n_fvar, fvar_cards, part_sof):
    st = list(iotbx.cif.reader(file_path=os.path.join(cif_dir, cif)).build_crystal_structures().values())[0]
    for sc in st.scatterers():
        sc.label = sc.label[:4]
    text = "".join(writer.generator(st, full_matrix_least_squares_cycles=4, overall_scale_factor=0.5,
                                            sort_scatterers=False))
    cards = cards_of(text)
    fvar_at = next(i for i, c in enumerate(cards) if c[0].startswith("FVAR"))
    labels = [sc.label for sc in st.scatterers()]
    head = cards[:fvar_at]
    atoms = [c for c in cards[fvar_at + 1:] if c[0].split() and c[0].split()[0] in labels]
    special = set(st.special_position_indices())
    kind = {sc.label: sc.scattering_type for sc in st.scatterers()}
    general = [c for c in atoms
               if labels.index(c[0].split()[0]) not in special and kind[c[0].split()[0]] not in ("H", "D")]
    values = [0.5] + [round(0.55 + 0.03 * k, 2) for k in range(n_fvar - 1)]
    pairs = list(zip(general[0:2 * (n_fvar - 1):2], general[1:2 * (n_fvar - 1):2]))
    assert len(pairs) == n_fvar - 1, (name, len(general))
    chosen = {id(a): (k + 2, a, b) for k, (a, b) in enumerate(pairs)}
    mates = {id(b) for _, b in pairs}
    body = []
    for c in atoms:
        if id(c) in mates:
            continue
        if id(c) not in chosen:
            body.extend(c)
            continue
        k, a, b = chosen[id(c)]
        code = 10 * k + 1
        on_part = part_sof(k)
        for part, card, sign in ((1, a, 1), (2, b, -1)):
            words = card[0].split()
            occ = "11.00000" if on_part else "%.5f" % (sign * code)
            line = card[0].replace(words[5], occ, 1)
            body.append("PART %d %d" % (part, sign * code) if on_part else "PART %d" % part)
            body.extend([line] + card[1:])
        body.append("PART 0")
    fvar = []
    at = 0
    for count, continued in fvar_cards:
        piece = values[at:at + count]
        at += count
        words = ["%.5f" % v for v in piece]
        if continued:
            half = (len(words) + 1) // 2
            fvar += ["FVAR " + " ".join(words[:half]) + " =", "     " + " ".join(words[half:])]
        else:
            fvar.append("FVAR " + " ".join(words))
    assert at == n_fvar
    lines = [l for c in head for l in c] + fvar + body
    text = "\n".join(l.rstrip() for l in lines).rstrip() + "\nHKLF 4\nEND\n"
    with open(os.path.join(out_dir, name), "w") as f:
        f.write(text)
    back = xray.structure.from_shelx(file=io.StringIO(text))
    occ = {sc.label: sc.occupancy for sc in back.scatterers()}
    shown = [(a[0].split()[0], b[0].split()[0]) for a, b in pairs]
    print(name, " ".join("%s %.4f %s %.4f" % (p, occ[p.upper()] if p.upper() in occ else occ[p], q,
                                             occ[q.upper()] if q.upper() in occ else occ[q]) for p, q in shown))


make("thpp.cif", "free_variables_8.ins", 8, [(7, False), (1, False)], lambda k: False)
make("lidocainementhol.cif", "free_variables_11.ins", 11, [(11, True)], lambda k: True)
make("cu3182sup1.cif", "free_variables_14.ins", 14, [(8, True), (4, False), (2, False)],
     lambda k: k % 2 == 0)

import iotbx.shelx.tst_lex_parse_build as iotbx_tests

text = iotbx_tests.ins_disordered_with_part_sof.replace("SFAC C H S CL\n", "SFAC C H S CL\nUNIT 112 96 12 8\n")
with open(os.path.join(out_dir, "disordered_part_sof.ins"), "w") as f:
    f.write(text)
back = xray.structure.from_shelx(file=io.StringIO(text))
print("disordered_part_sof.ins", " ".join("%s %.4f" % (sc.label, sc.occupancy) for sc in back.scatterers()))
