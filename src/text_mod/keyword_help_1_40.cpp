// Help blocks of the keywords of help numbers 1 to 40, in the layout of the keyword help:
// a header, then items whose value starts in column 28, continuation lines indented by 27.
#include "src/text_mod/keyword_help.h"

namespace TEXT_MODULE::KEYWORD_HELP {

namespace {

constexpr std::string_view k_ABSENT_HKL[] = {
    "  > ABSENT_HKL:",
    "    . type:                OUTPUT keyword",
    "    . optional arguments:  ALL, OUT, WRITE, n_sig (real)",
    "                            . ALL: every absent reflection, whatever its intensity",
    "                            . OUT: list the reflections on screen",
    "                            . WRITE: write the reflections in a file",
    "                            . n_sig: only reflections with F2/sig(F2) above n_sig (default 3.)",
    "    . meaning:             search the reflections of the reflection file that violate the",
    "                           reflection conditions of the current space group",
    "    . output:              file_ABSENT.hkl with the WRITE option",
    "    . mandatory keywords:  FILE, SPGR",
    "    . identical keywords:  ABSENT_HKL, HKL_ABSENT",
    "    . examples:            ABSENT_HKL",
    "                           ABSENT_HKL 5. OUT",
};

constexpr std::string_view k_ABSORPTION[] = {
    "  > ABSORPTION:",
    "    . type:                CALCULATION keyword",
    "    . arguments:           no argument",
    "    . meaning:             absorption coefficient calculation",
    "    . mandatory keywords:  CELL, WAVE, CONT / CHEM",
    "    . identical keywords:  ABSORPTION, ABSORPTION_CALC, CALC_ABSORPTION,",
    "                           MU, CALC_MU, MU_CALC",
};

constexpr std::string_view k_ACTA[] = {
    "  > ACTA:",
    "    . type:                OUTPUT keyword",
    "    . arguments:           no argument",
    "    . meaning:             create the mirvante.cif file, containing the data of the next",
    "                           keywords in the CIF format (cell, space group, wavelength, atoms ...)",
    "    . output:              mirvante.cif",
    "    . related keyword:     ACTA_OFF",
    "    . example:             ACTA",
};

constexpr std::string_view k_ANG[] = {
    "  > ANG:",
    "    . type:                CALCULATION keyword",
    "    . arguments:           3 or 4 atom labels",
    "    . meaning:             . 3 labels: angle at the second atom (angle 1-2-3)",
    "                           . 4 labels: angle between the segments 1-2 and 3-4",
    "    . mandatory keywords:  CELL, ATOM",
    "    . identical keywords:  ANG, ANGLE",
    "    . examples:            ANG O1 C1 O2",
    "                           ANGLE C1 C2 C3 C4",
};

constexpr std::string_view k_APPLY_OP[] = {
    "  > APPLY_OP:",
    "    . type:                CALCULATION keyword",
    "    . optional argument:   P1",
    "    . meaning:             apply the symmetry operators of the space group to the atoms",
    "                           of the list and give the coordinates of the equivalent atoms",
    "                            . P1: the atoms are written for the P1 space group",
    "    . mandatory keywords:  SPGR, ATOM",
    "    . identical keywords:  APPLY_OP, APPLY_SYMMETRY_OPERATOR, APPLY_SYM_OP,",
    "                           APPLY_SYMM_OP, APPLY_SYMOP",
    "    . example:             APPLY_OP",
};

constexpr std::string_view k_ATOM[] = {
    "  > ATOM:",
    "    . type:                INPUT keyword",
    "    . arguments:           label, type, x, y, z, [Biso, occ]",
    "    . meaning:             atom of the asymmetric unit: its label, its chemical species,",
    "                           its fractional coordinates, its isotropic displacement parameter",
    "                           and its occupancy",
    "    . remark:              one ATOM line per atom",
    "    . identical keywords:  ATOM, ATM",
    "    . examples:            ATOM C1 C 0.1234 0.2345 0.3456",
    "                           ATOM O1 O 0.25 0.10 0.40 0.8 1.",
};

constexpr std::string_view k_ATOM_LIST[] = {
    "  > ATOM_LIST:",
    "    . type:                OUTPUT keyword",
    "    . optional arguments:  CART, CART_A, CART_C, IN_A, NO_H, ONLY_X",
    "                            . CART: Cartesian coordinates (CART_A, CART_C: frame with x // a or c)",
    "                            . IN_A: coordinates in A along the cell axes",
    "                            . NO_H: the hydrogen atoms are not listed",
    "                            . ONLY_X: only the atoms of species X",
    "    . meaning:             list the atoms of the current structure",
    "    . mandatory keyword:   ATOM",
    "    . identical keywords:  ATOM_LIST, ATOM_LST, LIST_ATOM_LIST, LIST_ATOMS, LST_ATOMS,",
    "                           WRITE_ATOMS, WRITE_ATMS",
    "    . examples:            ATOM_LIST",
    "                           LIST_ATOMS CART NO_H",
};

constexpr std::string_view k_BARY[] = {
    "  > BARY:",
    "    . type:                CALCULATION keyword",
    "    . arguments:           ALL or atom labels",
    "                           . ALL: all the atoms of the list",
    "                           . label_1 label_2 ... label_n",
    "                           . label_1 > label_n: all the atoms between the two labels",
    "    . optional argument:   NO_H",
    "    . meaning:             coordinates of the centroid of the given atoms and the",
    "                           distances from each atom to the centroid",
    "    . mandatory keywords:  CELL, ATOM",
    "    . identical keywords:  BARY, CENTROID",
    "    . examples:            BARY C1 C2 C3 C4 C5 C6",
    "                           CENTROID C1 > C6 NO_H",
};

constexpr std::string_view k_BEAM[] = {
    "  > BEAM:",
    "    . type:                INPUT keyword",
    "    . argument:            type of radiation, [wavelength or energy]",
    "                           . X_RAYS (or XMO, X_CU ...: the anode), SYNCHROTRON,",
    "                             NEUTRONS, ELECTRONS",
    "    . meaning:             type of the incident beam, used for the structure factor and",
    "                           the absorption calculations",
    "    . identical keywords:  BEAM, JOBTYPE, JOBTYP",
    "    . examples:            BEAM NEUTRONS",
    "                           BEAM X_MO",
};

constexpr std::string_view k_BVPARM[] = {
    "  > BVPARM:",
    "    . type:                INPUT keyword",
    "    . arguments:           cation anion d0 B0",
    "    . meaning:             user bond-valence parameters for the bond-valence sums",
    "                           calculated with the BVS option of the CONN keyword",
    "    . remark:              up to 15 BVPARM lines",
    "    . related keyword:     CONN",
    "    . identical keywords:  BVPARM, BVPAR, BVPARAM",
    "    . example:             BVPARM Fe+3 O-2 1.759 0.37",
};

constexpr std::string_view k_CELL[] = {
    "  > CELL:",
    "    . type:                INPUT keyword",
    "    . arguments:           a, b, c, alpha, beta, gamma (lengths in A, angles in deg.)",
    "                           . 1 value: a (cubic cell)",
    "                           . 2 values: a, c (tetragonal cell)",
    "                           . 3 values: a, b, c (orthorhombic cell)",
    "                           . 4 values: a, b, c, beta (monoclinic cell)",
    "                           . 7 values: the wavelength, then the 6 parameters",
    "                           . each value may carry its uncertainty: 5.4321(3)",
    "                           . or a file name of extension P4P, M50, CIF, INS, RES,",
    "                             PCR, X, RMAT, RED, SUM or SCA: the cell is read in it",
    "    . meaning:             unit cell parameters",
    "    . outputs:             cell volume, reciprocal cell parameters, metric tensors",
    "    . identical keywords:  CELL, CELL_PARAMETERS, READ_CELL",
    "    . examples:            CELL 5.4321 6.1234 7.3456 90. 95.12 90.",
    "                           CELL 10.2",
    "                           CELL data.p4p",
};

constexpr std::string_view k_CELL_ESD[] = {
    "  > CELL_ESD:",
    "    . type:                INPUT keyword",
    "    . arguments:           1, 2, 3 or 6 real values",
    "    . meaning:             standard uncertainties of the unit cell parameters",
    "    . mandatory keyword:   CELL",
    "    . identical keywords:  CELL_ESD, ESD_CELL, CELLSD",
    "    . example:             CELL_ESD 0.0005 0.0006 0.0007 0. 0.003 0.",
};

constexpr std::string_view k_CHEM[] = {
    "  > CHEM:",
    "    . type:                INPUT keyword",
    "    . argument:            chemical formula",
    "    . meaning:             content of the molecular unit, given as a chemical formula",
    "    . outputs:             molecular weight, density (with CELL and ZUNIT),",
    "                           atomic and weight percentages",
    "    . related keywords:    CONT, SFAC, ZUNIT",
    "    . identical keywords:  CHEM, CHEM_FORM, CHEMICAL_FORMULA",
    "    . examples:            CHEM C6 H12 O6",
    "                           CHEM_FORM C24 H36 N2 O8 Fe",
};

constexpr std::string_view k_CIF_EXTRACT[] = {
    "  > CIF_EXTRACT:",
    "    . type:                OUTPUT keyword",
    "    . arguments:           one or more group words",
    "                           . SG, CELL, CHEM, ATOMS, ADP, DEVICE, ACQ, SID, CRYSTAL",
    "                           . DIST at1 at2, ANG at1 at2 at3, TORS at1 at2 at3 at4",
    "    . meaning:             extract the selected items from the CIF file given with READ_CIF",
    "    . mandatory keyword:   READ_CIF",
    "    . identical keywords:  CIF_EXTRACT, EXTRACT_CIF, EXTRACT_FROM_CIF",
    "    . examples:            CIF_EXTRACT CELL SG",
    "                           EXTRACT_CIF DIST Fe1 O2",
};

constexpr std::string_view k_CLONE[] = {
    "  > CLONE:",
    "    . type:                CALCULATION keyword",
    "    . arguments:           label_1 ... label_n start_label (2 to 12 atoms in the",
    "                           fragment, then the label of the starting atom)",
    "    . meaning:             create a copy of the fragment made of the given atoms,",
    "                           translated so that its first atom falls on the starting",
    "                           atom; the new atoms are named after the fragment's with",
    "                           \"b\" appended (C1b, C2b, ...); after a .INS or .RES file, the",
    "                           copy as SHELX atom lines and its DFIX, SADI and SAME",
    "                           restraints",
    "    . mandatory keywords:  CELL, ATOM",
    "    . identical keywords:  CLONE, CREATE_CLONE, CLONE_FRAGMENT",
    "    . example:             CLONE C1 C2 C3 C4 C5 C6 C11",
};

constexpr std::string_view k_CONN[] = {
    "  > CONN:",
    "    . type:                CALCULATION keyword",
    "    . arguments:           atom label, species or ALL",
    "                           . label: connectivity around the given atom",
    "                           . ALL: connectivity around all the atoms (no argument)",
    "                           . ALL_X: around all the atoms of species X",
    "                           . ONLY_X: between atoms of species X only",
    "    . optional arguments:  . MIN=d: minimum distance (A)",
    "                           . MAX=d: maximum distance (A)",
    "                           . NO_X: atoms of species X are excluded",
    "                           . ANG (or TAU): angles between the bonds, with the",
    "                             tau4 and tau5 indices of the polyhedron",
    "                           . BVS: bond valence sums",
    "                           . BVS_xx: bond valence sums with a bonding tolerance",
    "                             of xx percent",
    "                           . BVS_SUMM: bond valence sums and their summary",
    "                           . SHAPE: create the input file of the SHAPE program",
    "                           . SHAPE_A, SHAPE_C: the same, with the Cartesian frame",
    "                             x // a or z // c",
    "                           . VOL: volume of the coordination polyhedron",
    "                           . BD: bond distribution, up to the distance given",
    "                             as last argument",
    "                           . CONDENSED (or SHORT): short listing",
    "                           . SELF (or AUTO): distances between atoms carrying",
    "                             the same label",
    "                           . L_X (or LIGAND_X): only the bonds to atoms of",
    "                             species X",
    "    . meaning:             search the neighbours of the given atoms within the",
    "                           distance range and list the corresponding distances",
    "    . outputs:             . list of the neighbours with their distances",
    "                           . bond angles (ANG)",
    "                           . tau4 and tau5 geometry indices (ANG)",
    "                           . bond valence sums (BVS)",
    "                           . polyhedron volume (VOL)",
    "                           . SHAPE input file (SHAPE)",
    "                           . bond distribution (BD)",
    "                           . distance loop of the mirvante.cif file (ACTA)",
    "    . mandatory keywords:  CELL, SPGR, ATOM",
    "    . related keywords:    BVPARM, DIST",
    "    . dependent parameter: . d_min_A: default minimum distance ([PARAMETERS]",
    "                             section of the mirvante.ini setting file)",
    "                           . d_max_A: default maximum distance",
    "                           . CartesianFrameType: Cartesian frame of the SHAPE file",
    "                             ([OPTIONS] section)",
    "    . remarks:             . the option words can be given in any order, the atom",
    "                             label or the species being the remaining argument",
    "                           . the bonding tolerance of the bond valence sums is",
    "                             30 percent by default: two atoms are bonded when their",
    "                             distance is below (r1 + r2)(1 + tolerance)",
    "                           . the bond-valence parameters are taken from the",
    "                             built-in table unless given by BVPARM",
    "                           . a minimum above the maximum gives back the default",
    "                             distance range",
    "                           . with the ACTA keyword, the distances are written in",
    "                             the mirvante.cif file",
    "                           . a MIN= value below 0.005 or a MAX= value above 25. is",
    "                             replaced by the default value",
    "                           . SELF cancels the ALL, ANG, BVS, SHAPE and VOL options",
    "    . identical keywords:  CONN, CONNECT, CONNECTIVITY",
    "    . examples:            CONN Fe1",
    "                           CONN Fe1 MIN=1.5 MAX=2.5",
    "                           CONN Cu1 MAX=3.1 BVS_30",
    "                           CONN ALL_Fe ANG",
    "                           CONN ONLY_O MAX=3.2",
    "                           CONN Fe1 NO_H",
    "                           CONN Fe1 BVS_20",
    "                           CONN ALL BVS_SUMM",
    "                           CONN Fe1 VOL ANG",
    "                           CONN Fe1 SHAPE_C",
    "                           CONN Fe1 BD 3.5",
    "                           CONN ALL SELF",
    "                           CONN Fe1 MIN=1.8 MAX=2.2 ANG BVS",
    "                           CONN Cu1 NO_O",
    "                           CONNECT ALL_Cu VOL",
};

constexpr std::string_view k_CONT[] = {
    "  > CONT:",
    "    . type:                INPUT keyword",
    "    . arguments:           species and numbers of atoms",
    "    . meaning:             content of the unit cell, as pairs of chemical species and",
    "                           numbers of atoms",
    "    . outputs:             molecular weight, density, F000",
    "    . related keywords:    CHEM, SFAC, ZUNIT",
    "    . example:             CONT C 24 H 36 O 8",
};

constexpr std::string_view k_CREATE_ACE[] = {
    "  > CREATE_ACE:",
    "    . type:                OUTPUT keyword",
    "    . optional arguments:  OUT, FILE=file_name",
    "                            . OUT: list the created file on screen",
    "                            . FILE=: name of the created file",
    "    . meaning:             create a .ACE file (CaRIne program) from the current structure",
    "    . output:              .ACE file",
    "    . mandatory keywords:  CELL, SPGR, ATOM",
    "    . example:             CREATE_ACE FILE=structure.ace",
};

constexpr std::string_view k_CREATE_CEL[] = {
    "  > CREATE_CEL:",
    "    . type:                OUTPUT keyword",
    "    . optional arguments:  OUT, FILE=file_name",
    "    . meaning:             create a .CEL file (PowderCELL program) from the current",
    "                           structure",
    "    . output:              .CEL file",
    "    . mandatory keywords:  CELL, SPGR, ATOM",
    "    . example:             CREATE_CEL",
};

constexpr std::string_view k_CREATE_CFL[] = {
    "  > CREATE_CFL:",
    "    . type:                OUTPUT keyword",
    "    . optional arguments:  OUT, FILE=file_name, NO_H",
    "                            . NO_H: the hydrogen atoms are not written",
    "    . meaning:             create a .CFL file from the current structure",
    "    . output:              .CFL file",
    "    . mandatory keywords:  CELL, SPGR, ATOM",
    "    . example:             CREATE_CFL NO_H",
};

constexpr std::string_view k_CREATE_CIF[] = {
    "  > CREATE_CIF:",
    "    . type:                OUTPUT keyword",
    "    . optional arguments:  file_name, FILE=file_name, RUN (or VIEW)",
    "                            . RUN: open the created file in the CIF viewer",
    "    . meaning:             create a CIF file from the current structure",
    "    . output:              .CIF file",
    "    . mandatory keywords:  CELL, SPGR, ATOM",
    "    . dependent parameter: CIFVIEWER ([EXTERNAL APPLICATIONS] section)",
    "    . example:             CREATE_CIF structure.cif VIEW",
};

constexpr std::string_view k_CREATE_FST[] = {
    "  > CREATE_FST:",
    "    . type:                OUTPUT keyword",
    "    . optional arguments:  POLY, MOLE, NO_H, RUN, VIEW, OUT, FILE=file_name",
    "                            . POLY: polyhedra around the cations",
    "                            . MOLE: molecules drawn whole",
    "                            . RUN or VIEW: open the file in the 3-D viewer",
    "    . meaning:             create the input file of the 3-D viewer (KS_Studio)",
    "    . output:              .FST file",
    "    . mandatory keywords:  CELL, SPGR, ATOM",
    "    . example:             CREATE_FST POLY RUN",
};

constexpr std::string_view k_CREATE_FHZ[] = {
    "  > CREATE_FHZ:",
    "    . type:                OUTPUT keyword",
    "    . optional arguments:  PCR, KS, OUT",
    "    . meaning:             internal coordinates (spherical, Cartesian, Z-matrix) of",
    "                           the molecule of the current structure",
    "    . outputs:             the coordinates on screen; with PCR or KS, the rigid-body",
    "                           files x_Spherical.pcr, x_Cartesian.pcr and x_Zmatrix.pcr",
    "                           after the structure file x read",
    "    . mandatory keywords:  CELL, SPGR, ATOM",
    "    . example:             CREATE_FHZ",
};

constexpr std::string_view k_CREATE_HKLF5[] = {
    "  > CREATE_HKLF5:",
    "    . type:                OUTPUT keyword",
    "    . arguments:           9 elements of the twin matrix, [MULT=x]",
    "                            . MULT=x: F2 and sig(F2) are multiplied by x",
    "    . meaning:             create a reflection file in the HKLF 5 format for a twinned",
    "                           crystal, from the reflection file and the twin matrix",
    "    . output:              reflection file in the HKLF 5 format",
    "    . mandatory keyword:   FILE",
    "    . identical keywords:  CREATE_HKLF5, WRITE_HKLF5, HKLF5",
    "    . example:             CREATE_HKLF5 -1 0 0 0 -1 0 0.5 0 1",
};

constexpr std::string_view k_CREATE_INS[] = {
    "  > CREATE_INS:",
    "    . type:                OUTPUT keyword",
    "    . optional arguments:  NO_H, PURGE, CLEAN, ISO, ANIS, ANIS0, FLACK, SIMU,",
    "                           P1, OUT, RUN, VIEW",
    "                            . ISO, ANIS: isotropic or anisotropic displacements",
    "                            . FLACK: the Flack parameter is refined",
    "                            . P1: the structure is written in the P1 space group",
    "    . meaning:             create a .INS file (SHELXL) from the current structure",
    "    . output:              .INS file named after the structure file read (x.cif",
    "                           gives x_CIF.INS), or mirvante.ins",
    "    . mandatory keywords:  CELL, SPGR, ATOM",
    "    . example:             CREATE_INS ANIS FLACK",
};

constexpr std::string_view k_CREATE_PCR[] = {
    "  > CREATE_PCR:",
    "    . type:                OUTPUT keyword",
    "    . optional arguments:  ISO, FORCE_ISO, MP, MPO, REF, NO_H, MP_REF, OUT",
    "                            . MP: multi-pattern file",
    "                            . REF: refinement codes written",
    "    . meaning:             create a .PCR file (KESTRANE) from the current structure",
    "    . output:              .PCR file named after the structure file read (x.cif",
    "                           gives x_.pcr), or mirvante_.pcr",
    "    . mandatory keywords:  CELL, SPGR, ATOM",
    "    . example:             CREATE_PCR REF",
};

constexpr std::string_view k_CREATE_PDB[] = {
    "  > CREATE_PDB:",
    "    . type:                OUTPUT keyword",
    "    . optional arguments:  OUT, FILE=file_name",
    "    . meaning:             create a .PDB file from the current structure",
    "    . output:              .PDB file",
    "    . mandatory keywords:  CELL, ATOM",
    "    . identical keywords:  CREATE_PDB, WRITE_PDB",
    "    . example:             CREATE_PDB",
};

constexpr std::string_view k_CREATE_REPORT[] = {
    "  > CREATE_REPORT:",
    "    . type:                OUTPUT keyword",
    "    . optional arguments:  LONG (or EXT), TXT, LATEX, CIF file name",
    "    . meaning:             create a structural report from a CIF file",
    "    . outputs:             HTML report; text or LaTeX report with TXT or LATEX",
    "    . identical keywords:  CREATE_REPORT, REPORT",
    "    . example:             CREATE_REPORT LATEX structure.cif",
};

constexpr std::string_view k_CREATE_SOLVE[] = {
    "  > CREATE_SOLVE:",
    "    . type:                OUTPUT keyword",
    "    . optional arguments:  SIR, SXT, SPF (or SUPERFLIP), SPF_PROT, JANA",
    "    . meaning:             create the input files of the structure solution programs",
    "                           from the cell, the space group, the content and the reflection file",
    "    . outputs:             input files of SIR, SHELXT, SUPERFLIP",
    "    . mandatory keywords:  CELL, SPGR, CHEM / CONT, FILE",
    "    . identical keywords:  CREATE_SOLVE, CREATE_TO_SOLVE, SOLVE, CREATE_FILES_TO_SOLVE",
    "    . example:             CREATE_SOLVE SPF",
};

constexpr std::string_view k_CREATE_TIDY[] = {
    "  > CREATE_TIDY:",
    "    . type:                OUTPUT keyword",
    "    . optional arguments:  OUT, FILE=file_name",
    "    . meaning:             create the input file of the structure standardisation",
    "                           program (STIDY)",
    "    . output:              input file of the STIDY program",
    "    . mandatory keywords:  CELL, SPGR, ATOM",
    "    . identical keywords:  CREATE_TIDY, CREATE_TIDY_FILE, CREATE_TIDY_INPUT_FILE",
    "    . example:             CREATE_TIDY",
};

constexpr std::string_view k_CREATE_XYZ[] = {
    "  > CREATE_XYZ:",
    "    . type:                OUTPUT keyword",
    "    . optional arguments:  OUT, FILE=file_name, RUN, VIEW, NO_H",
    "    . meaning:             create a .XYZ file with the Cartesian coordinates of the",
    "                           atoms",
    "    . output:              .XYZ file",
    "    . mandatory keywords:  CELL, ATOM",
    "    . identical keywords:  CREATE_XYZ, WRITE_XYZ",
    "    . example:             CREATE_XYZ NO_H",
};

constexpr std::string_view k_D_HKL[] = {
    "  > D_HKL:",
    "    . type:                CALCULATION keyword",
    "    . argument:            real values",
    "    . meaning:             d_hkl(A) values",
    "    . outputs:             Q(A-1), SinTheta/lambda(A-1)",
    "                           theta(deg) for known wavelength",
    "    . optional keyword:    WAVE",
    "    . identical keywords:  D_HKL, DHKL",
    "    . example:             DHKL 0.77",
};

constexpr std::string_view k_D_HKL_MAX[] = {
    "  > D_HKL_MAX:",
    "    . type:                CALCULATION keyword",
    "    . optional argument:   n (integer)",
    "    . meaning:             list the n reflections of largest d_hkl for the current cell",
    "                           and space group",
    "    . mandatory keywords:  CELL, SPGR",
    "    . identical keywords:  D_HKL_MAX, DMAX, DHKL_HIGH, DHIGH",
    "    . example:             D_HKL_MAX 10",
};

constexpr std::string_view k_D_REC[] = {
    "  > D_STAR:",
    "    . type:                CALCULATION keyword",
    "    . argument:            real values",
    "    . meaning:             d*_hkl(A-1) values",
    "    . outputs:             d_hkl(A), Q(A-1), SinTheta/lambda(A-1)",
    "                           theta(deg) for known wavelength",
    "    . optional keyword:    WAVE",
    "    . identical keywords:  D_STAR, D_STAR_HKL, DSTAR, DSTARHKL, DSTAR_HKL, D_REC,",
    "                           D_REC_HKL, DREC, DRECHKL, DREC_HKL",
    "    . example:             D_STAR 0.5",
};

constexpr std::string_view k_DATA_ATOMIC[] = {
    "  > DATA_ATOMIC:",
    "    . type:                OUTPUT keyword",
    "    . arguments:           one or more quantity words",
    "                           . R (or RADIUS): atomic radius",
    "                           . CR (or COVALENT_RADIUS): covalent radius",
    "                           . VDWR (or VDW_RADIUS): van der Waals radius",
    "                           . VOL: atomic volume",
    "                           . WGT (or WEIGHT): atomic weight",
    "                           . DENSITY: density",
    "                           . EC: electronic configuration",
    "                           . ALL: all of them",
    "    . optional argument:   PLOT",
    "    . meaning:             list the atomic property for the elements 1 to 96",
    "    . output:              with PLOT, a .PGF file for each property, shown in QUENDRAL",
    "    . identical keywords:  DATA_ATOMIC, ATOMIC_DATA",
    "    . example:             DATA_ATOMIC CR VDWR PLOT",
};

constexpr std::string_view k_DATA_NEUTRONS[] = {
    "  > DATA_NEUTRONS:",
    "    . type:                OUTPUT keyword",
    "    . optional arguments:  PLOT, PLOT_ALL, rare earth isotope",
    "                           (Sm_nat, Sm_149, Eu_nat, Eu_151, Gd_nat, Gd_155, Gd_157,",
    "                           Dy_164, Er_nat, Er_167, Yb_nat, Yb_168, Yb_174, Lu_176)",
    "    . meaning:             list the neutron data of the elements 1 to 96: coherent",
    "                           scattering length, incoherent and absorption cross sections",
    "                           . with an isotope: energy dependent scattering length",
    "    . outputs:             neutrons_bcoh.pgf, neutrons_sedinc.pgf, neutrons_sea.pgf",
    "                           with PLOT",
    "    . identical keywords:  DATA_NEUTRONS, NEUTRONS_DATA, DATA_NEUTRON, NEUTRON_DATA",
    "    . examples:            DATA_NEUTRONS PLOT",
    "                           DATA_NEUTRONS Gd_157 PLOT",
};

constexpr std::string_view k_DATA_XRAYS[] = {
    "  > DATA_XRAYS:",
    "    . type:                OUTPUT keyword",
    "    . optional argument:   PLOT",
    "    . meaning:             list the X-ray total interaction cross sections and mass",
    "                           attenuation coefficients of the elements for the 7 anodes",
    "                           (Ag, Mo, Cu, Ni, Co, Fe, Cr)",
    "    . outputs:             X_rays_tics.pgf, X_rays_mac.pgf with PLOT",
    "    . identical keywords:  DATA_XRAYS, XRAYS_DATA, DATA_XRAY, XRAY_DATA",
    "    . example:             DATA_XRAYS PLOT",
};

constexpr std::string_view k_DIAG_MAT[] = {
    "  > DIAG:",
    "    . type:                CALCULATION keyword",
    "    . arguments:           9 elements of the matrix",
    "    . meaning:             eigenvalues and eigenvectors of the matrix",
    "    . identical keywords:  DIAG, DIAG_MAT, DIAG_MATR, DIAG_MATRIX",
    "    . example:             DIAG 1. 0. 0. 0. 2. 0. 0. 0. 3.",
};

constexpr std::string_view k_DIFF[] = {
    "  > DIFF:",
    "    . type:                CALCULATION keyword",
    "    . arguments:           2 atom labels",
    "    . meaning:             difference vector between the two atoms, in fractional and",
    "                           Cartesian coordinates",
    "    . mandatory keywords:  CELL, ATOM",
    "    . identical keywords:  DIFF, DIFFERENCE, DIFF_CALC, DIFFERENCE_CALCULATION",
    "    . example:             DIFF C1 C2",
};

constexpr std::string_view k_DIR_ANG[] = {
    "  > DIR_ANG:",
    "    . type:                CALCULATION keyword",
    "    . arguments:           6 real values: u1 v1 w1 u2 v2 w2",
    "    . meaning:             angle between two vectors of the direct space",
    "    . mandatory keyword:   CELL",
    "    . identical keywords:  DIR_ANG, DIRANG, DIRECT_ANGLE",
    "    . example:             DIR_ANG 1 0 0 0 1 0",
};

constexpr HelpBlock BLOCKS[] = {
    {"ABSENT_HKL", k_ABSENT_HKL},
    {"ABSORPTION", k_ABSORPTION},
    {"ACTA", k_ACTA},
    {"ANG", k_ANG},
    {"APPLY_OP", k_APPLY_OP},
    {"ATOM", k_ATOM},
    {"ATOM_LIST", k_ATOM_LIST},
    {"BARY", k_BARY},
    {"BEAM", k_BEAM},
    {"BVPARM", k_BVPARM},
    {"CELL", k_CELL},
    {"CELL_ESD", k_CELL_ESD},
    {"CHEM", k_CHEM},
    {"CIF_EXTRACT", k_CIF_EXTRACT},
    {"CLONE", k_CLONE},
    {"CONN", k_CONN},
    {"CONT", k_CONT},
    {"CREATE_ACE", k_CREATE_ACE},
    {"CREATE_CEL", k_CREATE_CEL},
    {"CREATE_CFL", k_CREATE_CFL},
    {"CREATE_CIF", k_CREATE_CIF},
    {"CREATE_FST", k_CREATE_FST},
    {"CREATE_FHZ", k_CREATE_FHZ},
    {"CREATE_HKLF5", k_CREATE_HKLF5},
    {"CREATE_INS", k_CREATE_INS},
    {"CREATE_PCR", k_CREATE_PCR},
    {"CREATE_PDB", k_CREATE_PDB},
    {"CREATE_REPORT", k_CREATE_REPORT},
    {"CREATE_SOLVE", k_CREATE_SOLVE},
    {"CREATE_TIDY", k_CREATE_TIDY},
    {"CREATE_XYZ", k_CREATE_XYZ},
    {"D_HKL", k_D_HKL},
    {"D_HKL_MAX", k_D_HKL_MAX},
    {"D_REC", k_D_REC},
    {"DATA_ATOMIC", k_DATA_ATOMIC},
    {"DATA_NEUTRONS", k_DATA_NEUTRONS},
    {"DATA_XRAYS", k_DATA_XRAYS},
    {"DIAG_MAT", k_DIAG_MAT},
    {"DIFF", k_DIFF},
    {"DIR_ANG", k_DIR_ANG},
};

}  // namespace

std::span<const HelpBlock> blocks_1_to_40() { return BLOCKS; }

}  // namespace TEXT_MODULE::KEYWORD_HELP
