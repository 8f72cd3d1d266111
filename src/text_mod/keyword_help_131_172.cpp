// Help blocks of the keywords of help numbers 131 to 172, in the layout of the keyword help:
// a header, then items whose value starts in column 28, continuation lines indented by 27.
#include "src/text_mod/keyword_help.h"

namespace TEXT_MODULE::KEYWORD_HELP {

namespace {

constexpr std::string_view k_SHANNON[] = {
    "  > SHANNON:",
    "    . type:                OUTPUT keyword",
    "    . argument:            characters string",
    "    . outputs:             get effective ionic radii from the Shannon table",
    "                           (Acta Cryst 1976, A32, 751)",
    "                            . ec: electronic configuration",
    "                            . CN: coordinence",
    "                            . SP: configuration de spin",
    "                            . CR: crystal radius",
    "                            . IR: effective radius",
    "    . identical keywords:  SHAN, SHANNON",
    "    . examples:            SHANNON Pb",
    "                           SHANNON CU+2",
};

constexpr std::string_view k_SHELL[] = {
    "  > SHELL:",
    "    . type:                OUTPUT keyword",
    "    . arguments:           quantity word (D, STL, THETA, INT, ISIG), [min max]",
    "    . optional arguments:  PLOT, OUT",
    "    . meaning:             statistics of the reflection file in shells of the quantity",
    "    . mandatory keyword:   FILE",
    "    . related keyword:     SORT",
    "    . examples:            SHELL THETA",
    "                           SHELL D 0.77 7.0 PLOT",
};

constexpr std::string_view k_SHIFT_2TH[] = {
    "  > SHIFT_2TH:",
    "    . type:                INPUT keyword",
    "    . arguments:           1 to 3 real values",
    "    . meaning:             the 2theta shift terms of the simulated pattern",
    "    . related keyword:     GEN_HKL",
    "    . identical keywords:  SHIFT_2TH, SHIFT_2THETA, 2TH_SHIFT, 2THETA_SHIFT",
    "    . example:             SHIFT_2TH 0.02",
};

constexpr std::string_view k_SIZE[] = {
    "  > SIZE:",
    "    . type:                INPUT keyword",
    "    . arguments:           3 real values (mm)",
    "    . meaning:             dimensions of the crystal",
    "    . outputs:             smallest and largest dimensions, volume of the crystal",
    "    . related keyword:     ABSORPTION",
    "    . identical keywords:  SIZE, CRYSTAL_SIZE",
    "    . example:             SIZE 0.1 0.2 0.3",
};

constexpr std::string_view k_SORT[] = {
    "  > SORT:",
    "    . type:                OUTPUT keyword",
    "    . argument:            sort key (D, STL, THETA, INT, ISIG)",
    "    . optional arguments:  PLOT, OUT, OUT_n",
    "    . meaning:             sort the reflections of the reflection file",
    "    . mandatory keyword:   FILE",
    "    . related keyword:     SHELL",
    "    . example:             SORT THETA OUT_100",
};

constexpr std::string_view k_STAR_K[] = {
    "  > STAR_K:",
    "    . type:                CALCULATION keyword",
    "    . optional argument:   VQ",
    "    . meaning:             star of the propagation vector in the current space group",
    "                           . VQ: the program's own routine is used",
    "    . mandatory keywords:  SPGR, QVEC",
    "    . example:             STAR_K",
};

constexpr std::string_view k_STL[] = {
    "  > STL:",
    "    . type:                CALCULATION keyword",
    "    . argument:            real values",
    "    . meaning:             sinTheta/lambda (A-1) values",
    "    . outputs:             d_hkl(A), Q(A-1), theta(deg) for known wavelength",
    "    . optional keyword:    WAVE",
    "    . identical keywords:  STL, SINTHETA/WAVE, SINTHETA/LAMBDA, STL_HKL",
    "    . example:             STL 0.5",
};

constexpr std::string_view k_SUPERCELL[] = {
    "  > SUPERCELL:",
    "    . type:                INPUT keyword",
    "    . arguments:           na nb nc, [PCR or INS]",
    "                           . PCR: a .PCR file of the supercell is created",
    "                           . INS: a .INS file of the supercell is created",
    "    . meaning:             multiplication factors of the cell axes for the supercell",
    "    . related keyword:     WRITE_SUPERCELL",
    "    . example:             SUPERCELL 2 2 1 INS",
};

constexpr std::string_view k_SYMM[] = {
    "  > SYMM:",
    "    . type:                INPUT keyword",
    "    . argument:            symmetry operator",
    "                           . x,y,z form, or 12 numbers (rotation rows and translations)",
    "    . meaning:             symmetry operator given by the user",
    "    . remark:              one SYMM line per operator",
    "    . identical keywords:  SYMM, SYM, SYMMETRY_OPERATOR, SYMM_OP, SYM_OP",
    "    . example:             SYMM -x, y+1/2, -z+1/2",
};

constexpr std::string_view k_SYST[] = {
    "  > SYST:",
    "    . type:                EXTERNAL keyword",
    "    . argument:            command line",
    "    . meaning:             run the command line through the system shell",
    "    . identical keywords:  SYST, CMD, COMMAND, DOS, DOS_COMMAND",
    "    . example:             SYST dir",
};

constexpr std::string_view k_THERM[] = {
    "  > THERM:",
    "    . type:                CALCULATION keyword",
    "    . arguments:           ADP kind, then the values",
    "                           . BISO, UISO: isotropic parameter",
    "                           . UIJ, BIJ, BETA: the 6 anisotropic parameters",
    "    . meaning:             conversion of the atomic displacement parameters",
    "    . mandatory keyword:   CELL (anisotropic parameters)",
    "    . identical keywords:  THERM, THERMAL, ADP",
    "    . example:             THERM UIJ 0.02 0.03 0.025 0.001 0.002 0.003",
};

constexpr std::string_view k_THERM_SHELX[] = {
    "  > THERM_SHELX:",
    "    . type:                CALCULATION keyword",
    "    . arguments:           ADP kind, then the values",
    "    . meaning:             conversion of the atomic displacement parameters, the",
    "                           anisotropic values given in the SHELX order (U11 U22 U33 U23 U13 U12)",
    "    . mandatory keyword:   CELL (anisotropic parameters)",
    "    . identical keywords:  THERM_SHELX, THERMAL_SHELX, ADP_SHELX, THERM_SHELXL,",
    "                           THERMAL_SHELXL, ADP_SHELXL",
    "    . example:             THERM_SHELX UIJ 0.02 0.03 0.025 0.003 0.002 0.001",
};

constexpr std::string_view k_THETA[] = {
    "  > THETA:",
    "    . type:                CALCULATION keyword",
    "    . argument:            real values",
    "    . meaning:             theta (deg.) values",
    "    . outputs:             d_hkl(A), Q(A-1), sinTheta/lambda(A-1)",
    "    . mandatory keyword:   WAVE",
    "    . identical keywords:  THETA, TH, TH_HKL, THETAHKL, THETA_HKL",
    "    . example:             THETA 25.",
};

constexpr std::string_view k_TITL[] = {
    "  > TITL:",
    "    . type:                INPUT keyword",
    "    . argument:            text",
    "    . meaning:             title of the job",
    "    . identical keywords:  TITL, TITLE",
    "    . example:             TITL structure of the compound",
};

constexpr std::string_view k_TOLMAN_ANGLE[] = {
    "  > TOLMAN_ANGLE:",
    "    . type:                CALCULATION keyword",
    "    . arguments:           5 atom labels, then up to 3 van der Waals radii",
    "    . meaning:             Tolman cone angle of a ligand",
    "    . mandatory keywords:  CELL, ATOM",
    "    . identical keywords:  TOLMAN_ANGLE, TOLMAN_CONE_ANGLE, TOLMAN_CONE, CONE_ANGLE,",
    "                           CONE, TOLMAN",
    "    . example:             TOLMAN_ANGLE Ni1 P1 C1 C2 C3",
};

constexpr std::string_view k_TRANSLATION[] = {
    "  > TRANSLATION:",
    "    . type:                CALCULATION keyword",
    "    . arguments:           3 real values, [sign]",
    "    . meaning:             translation of the atoms by the vector (as the MOVE instruction",
    "                           of SHELXL)",
    "    . mandatory keyword:   ATOM",
    "    . identical keywords:  TRANSLATION, TRANSLATE, MOVE, SHIFT",
    "    . example:             TRANSLATION 0.5 0. 0.5",
};

constexpr std::string_view k_TRANSMISSION[] = {
    "  > TRANSMISSION:",
    "    . type:                CALCULATION keyword",
    "    . arguments:           one or more dimensions (mm)",
    "    . meaning:             transmission factor of the crystal for the given dimensions",
    "    . mandatory keywords:  CELL, WAVE, CONT / CHEM",
    "    . example:             TRANSMISSION 0.1 0.2 0.3",
};

constexpr std::string_view k_TRICLINIC[] = {
    "  > TRICLINIC:",
    "    . type:                CALCULATION keyword",
    "    . arguments:           no argument",
    "    . meaning:             the triclinic settings of the cell",
    "    . mandatory keyword:   CELL",
    "    . identical keywords:  TRICLINIC, TRICL",
    "    . example:             TRICLINIC",
};

constexpr std::string_view k_TWIN_HEXA[] = {
    "  > TWIN_HEXA:",
    "    . type:                CALCULATION keyword",
    "    . arguments:           no argument",
    "    . meaning:             twin laws of a pseudo-hexagonal cell",
    "    . mandatory keyword:   CELL",
    "    . identical keywords:  TWIN_HEXA, HEXA_TWIN, HEXA_TWINNING, HEXAGONAL_TWIN,",
    "                           HEXAGONAL_TWINNING, TWIN_HEXAGONAL, TWINNING_HEXA,",
    "                           TWINNING_HEXAGONAL",
    "    . example:             TWIN_HEXA",
};

constexpr std::string_view k_TWIN_PSEUDO_HEXA[] = {
    "  > TWIN_PSEUDO_HEXA:",
    "    . type:                CALCULATION keyword",
    "    . arguments:           no argument",
    "    . meaning:             twin laws of a monoclinic cell of pseudo-hexagonal metric",
    "    . mandatory keyword:   CELL",
    "    . example:             TWIN_PSEUDO_HEXA",
};

constexpr std::string_view k_TWO_THETA[] = {
    "  > TWO_THETA:",
    "    . type:                CALCULATION keyword",
    "    . argument:            real values",
    "    . meaning:             2theta (deg.) values",
    "    . outputs:             d_hkl(A), Q(A-1), sinTheta/lambda(A-1)",
    "    . mandatory keyword:   WAVE",
    "    . identical keywords:  TWO_THETA, 2THETA, 2TH, 2TH_HKL, 2THETA_HKL, TWO_THETA_HKL",
    "    . example:             2THETA 50.",
};

constexpr std::string_view k_UB_MATRIX[] = {
    "  > UB_MAT:",
    "    . type:                INPUT keyword",
    "    . arguments:           9 real values, [order word], or a CIF file name",
    "                           . no order word: column by column",
    "                           . P4P or ORT: row by row",
    "    . meaning:             orientation matrix UB",
    "    . outputs:             cell parameters from the UB matrix",
    "    . identical keywords:  UB_MAT, UB_MATRIX",
    "    . example:             UB_MAT 0.01 0.02 0.03 -0.02 0.01 0. 0. 0.03 0.01",
};

constexpr std::string_view k_UNIT[] = {
    "  > UNIT:",
    "    . type:                INPUT keyword",
    "    . arguments:           numbers of atoms",
    "    . meaning:             numbers of atoms of the species of the SFAC line, in the same",
    "                           order",
    "    . mandatory keyword:   SFAC",
    "    . example:             UNIT 24 36 8",
};

constexpr std::string_view k_UPDATE[] = {
    "  > UPDATE:",
    "    . type:                OUTPUT keyword",
    "    . optional argument:   TMP, ZIP or BETA",
    "    . meaning:             download the last version of MIRVANTE",
    "    . identical keywords:  UPDATE, DOWNLOAD",
    "    . example:             UPDATE",
};

constexpr std::string_view k_USER_MAT[] = {
    "  > USER_MAT:",
    "    . type:                INPUT keyword",
    "    . optional argument:   #n, n or $text",
    "    . meaning:             user transformation matrix of the mirvante.ini setting file",
    "    . dependent parameter: [USER TRANSFORMATION MATRICES] section",
    "    . related keyword:     LIST_MAT_USER",
    "    . identical keywords:  USER_MAT, USER_MATR, USER_MATRIX, MAT_USER, MATR_USER,",
    "                           MATRIX_USER",
    "    . example:             USER_MAT #2",
};

constexpr std::string_view k_WATER_H[] = {
    "  > WATER:",
    "    . type:                CALCULATION keyword",
    "    . optional argument:   EDIT",
    "    . meaning:             positions of the hydrogen atoms of the water molecules",
    "    . mandatory keywords:  CELL, SPGR, ATOM",
    "    . identical keywords:  WATER, WATER_H",
    "    . example:             WATER EDIT",
};

constexpr std::string_view k_WAVE[] = {
    "  > WAVE:",
    "    . type:                INPUT keyword",
    "    . argument:            wavelength (A) or X-ray anode name",
    "                           . XAG, XMO, XCU, XNI, XCO, XFE, XCR (or X_AG ... X_CR)",
    "    . meaning:             wavelength of the incident beam; a wavelength close to the",
    "                           wavelength of an X-ray anode is taken as that anode",
    "    . dependent parameter: LOCK_wave_value (tolerance of the anode locking)",
    "    . identical keywords:  WAVE, WAVELENGTH, WL, LAMBDA",
    "    . examples:            WAVE 0.71073",
    "                           WAVE XCU",
};

constexpr std::string_view k_WEB[] = {
    "  > WEB:",
    "    . type:                OUTPUT keyword",
    "    . argument:            site name or address",
    "    . meaning:             open the web site in the browser",
    "    . dependent parameter: BROWSER ([EXTERNAL APPLICATIONS] section)",
    "    . identical keywords:  WEB, INTERNET",
    "    . example:             WEB www.iucr.org",
};

constexpr std::string_view k_WRITE_ADP[] = {
    "  > WRITE_ADP:",
    "    . type:                OUTPUT keyword",
    "    . optional arguments:  DETAILS, NO_H, ISO",
    "    . meaning:             list the atomic displacement parameters of the atoms",
    "    . mandatory keyword:   ATOM",
    "    . identical keywords:  WRITE_ADP, WRITE_UIJ",
    "    . example:             WRITE_ADP DETAILS",
};

constexpr std::string_view k_WRITE_BEAM[] = {
    "  > WRITE_BEAM:",
    "    . type:                OUTPUT keyword",
    "    . arguments:           no argument",
    "    . meaning:             write the type of the incident beam",
    "    . identical keywords:  WRITE_BEAM, WRITE_INCIDENT_BEAM, OUTPUT_BEAM,",
    "                           OUTPUT_INCIDENT_BEAM",
    "    . example:             WRITE_BEAM",
};

constexpr std::string_view k_WRITE_CELL[] = {
    "  > WRITE_CELL:",
    "    . type:                OUTPUT keyword",
    "    . optional argument:   CART",
    "    . meaning:             write the unit cell parameters and the derived values",
    "    . mandatory keyword:   CELL",
    "    . identical keywords:  WRITE_CELL, OUTPUT_CELL",
    "    . example:             WRITE_CELL CART",
};

constexpr std::string_view k_WRITE_CHEM[] = {
    "  > WRITE_CHEM:",
    "    . type:                OUTPUT keyword",
    "    . arguments:           no argument",
    "    . meaning:             write the chemical formula and the molecular features",
    "    . mandatory keyword:   CHEM",
    "    . identical keywords:  WRITE_CHEM, OUTPUT_CHEM, WRITE_CHEMICAL_FORMULA,",
    "                           WRITE_MOLECULE, OUTPUT_CHEMICAL_FORMULA, OUTPUT_MOLECULE",
    "    . example:             WRITE_CHEM",
};

constexpr std::string_view k_WRITE_DEVICE[] = {
    "  > WRITE_DEVICE:",
    "    . type:                OUTPUT keyword",
    "    . arguments:           no argument",
    "    . meaning:             write the features of the diffractometer",
    "    . identical keywords:  WRITE_DEVICE, OUTPUT_DEVICE, DEVICE, WRITE_DIFFRACTO,",
    "                           OUTPUT_DIFFRACTO, DIFFRACTO, WRITE_DIFFRACTOMETER,",
    "                           DIFFRACTOMETER, OUTPUT_DIFFRACTOMETER",
    "    . example:             WRITE_DEVICE",
};

constexpr std::string_view k_WRITE_QVEC[] = {
    "  > WRITE_QVEC:",
    "    . type:                OUTPUT keyword",
    "    . arguments:           no argument",
    "    . meaning:             write the propagation wave vector",
    "    . mandatory keyword:   QVEC",
    "    . identical keywords:  WRITE_QVEC, OUTPUT_QVEC",
    "    . example:             WRITE_QVEC",
};

constexpr std::string_view k_WRITE_REF[] = {
    "  > WRITE_REF:",
    "    . type:                OUTPUT keyword",
    "    . arguments:           1 or more reference words (KCCD, APEX, D8V, D8VMO, D8VCU, X2S,",
    "                           SUPERNOVA, XCALIBUR, EVAL, DENZO, SHELX, SIR, SUPERFLIP, SADABS,",
    "                           CRYSALIS, KESTRANE, QUENDRAL, PLATON, SQUEEZE), [CIF or ACTA]",
    "    . meaning:             write the literature references of the programs",
    "    . identical keywords:  WRITE_REF, WRITE_REFERENCE, REF, REFERENCE",
    "    . example:             WRITE_REF SHELX",
};

constexpr std::string_view k_WRITE_SG[] = {
    "  > WRITE_SG:",
    "    . type:                OUTPUT keyword",
    "    . arguments:           no argument",
    "    . meaning:             write the space group and its features",
    "    . mandatory keyword:   SPGR",
    "    . identical keywords:  WRITE_SG, WRITE_SPACE_GROUP",
    "    . example:             WRITE_SG",
};

constexpr std::string_view k_WRITE_SUPERCELL[] = {
    "  > WRITE_SUPERCELL:",
    "    . type:                OUTPUT keyword",
    "    . arguments:           no argument",
    "    . meaning:             write the supercell parameters",
    "    . mandatory keyword:   SUPERCELL",
    "    . identical keywords:  WRITE_SUPERCELL, OUTPUT_SUPERCELL",
    "    . example:             WRITE_SUPERCELL",
};

constexpr std::string_view k_WRITE_SYM_OP[] = {
    "  > WRITE_SYM_OP:",
    "    . type:                OUTPUT keyword",
    "    . optional arguments:  form words",
    "    . meaning:             write the symmetry operators of the space group",
    "    . mandatory keyword:   SPGR",
    "    . identical keywords:  WRITE_SYM_OP, WRITE_SYMM_OP, WRITE_SYM, WRITE_SYMM,",
    "                           WRITE_SYMOP, WRITE_SYMMETRY_OPERATORS, LIST_SYM_OP,",
    "                           LIST_SYMM_OP, LST_SYM_OP, LST_SYMM_OP, LIST_OP, WRITE_OP",
    "    . example:             WRITE_SYM_OP",
};

constexpr std::string_view k_WRITE_WAVE[] = {
    "  > WRITE_WAVE:",
    "    . type:                OUTPUT keyword",
    "    . arguments:           no argument",
    "    . meaning:             write the wavelength",
    "    . mandatory keyword:   WAVE",
    "    . identical keywords:  WRITE_WAVE, OUTPUT_WAVE",
    "    . example:             WRITE_WAVE",
};

constexpr std::string_view k_WRITE_ZUNIT[] = {
    "  > WRITE_ZUNIT:",
    "    . type:                OUTPUT keyword",
    "    . arguments:           no argument",
    "    . meaning:             write the number of formula units per cell",
    "    . mandatory keyword:   ZUNIT",
    "    . identical keywords:  WRITE_ZUNIT, WRITE_Z",
    "    . example:             WRITE_ZUNIT",
};

constexpr std::string_view k_X_WAVE[] = {
    "  > X_WAVE:",
    "    . type:                OUTPUT keyword",
    "    . optional arguments:  anode symbols (AG, MO, CU, NI, CO, FE, CR)",
    "    . meaning:             write the X-ray wavelengths of the anodes",
    "    . identical keywords:  X_WAVE, XRAYS_WAVELENGTH",
    "    . example:             X_WAVE CU MO",
};

constexpr std::string_view k_ZUNIT[] = {
    "  > ZUNIT:",
    "    . type:                INPUT keyword",
    "    . argument:            real value",
    "    . meaning:             number of formula units per cell",
    "    . related keywords:    CHEM, CONT",
    "    . identical keywords:  ZUNIT, Z, Z_UNIT",
    "    . example:             ZUNIT 4",
};

constexpr HelpBlock BLOCKS[] = {
    {"SHANNON", k_SHANNON},
    {"SHELL", k_SHELL},
    {"SHIFT_2TH", k_SHIFT_2TH},
    {"SIZE", k_SIZE},
    {"SORT", k_SORT},
    {"STAR_K", k_STAR_K},
    {"STL", k_STL},
    {"SUPERCELL", k_SUPERCELL},
    {"SYMM", k_SYMM},
    {"SYST", k_SYST},
    {"THERM", k_THERM},
    {"THERM_SHELX", k_THERM_SHELX},
    {"THETA", k_THETA},
    {"TITL", k_TITL},
    {"TOLMAN_ANGLE", k_TOLMAN_ANGLE},
    {"TRANSLATION", k_TRANSLATION},
    {"TRANSMISSION", k_TRANSMISSION},
    {"TRICLINIC", k_TRICLINIC},
    {"TWIN_HEXA", k_TWIN_HEXA},
    {"TWIN_PSEUDO_HEXA", k_TWIN_PSEUDO_HEXA},
    {"TWO_THETA", k_TWO_THETA},
    {"UB_MATRIX", k_UB_MATRIX},
    {"UNIT", k_UNIT},
    {"UPDATE", k_UPDATE},
    {"USER_MAT", k_USER_MAT},
    {"WATER_H", k_WATER_H},
    {"WAVE", k_WAVE},
    {"WEB", k_WEB},
    {"WRITE_ADP", k_WRITE_ADP},
    {"WRITE_BEAM", k_WRITE_BEAM},
    {"WRITE_CELL", k_WRITE_CELL},
    {"WRITE_CHEM", k_WRITE_CHEM},
    {"WRITE_DEVICE", k_WRITE_DEVICE},
    {"WRITE_QVEC", k_WRITE_QVEC},
    {"WRITE_REF", k_WRITE_REF},
    {"WRITE_SG", k_WRITE_SG},
    {"WRITE_SUPERCELL", k_WRITE_SUPERCELL},
    {"WRITE_SYM_OP", k_WRITE_SYM_OP},
    {"WRITE_WAVE", k_WRITE_WAVE},
    {"WRITE_ZUNIT", k_WRITE_ZUNIT},
    {"X_WAVE", k_X_WAVE},
    {"ZUNIT", k_ZUNIT},
};

}  // namespace

std::span<const HelpBlock> blocks_131_to_172() { return BLOCKS; }

}  // namespace TEXT_MODULE::KEYWORD_HELP
