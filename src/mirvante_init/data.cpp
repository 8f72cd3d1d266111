// The built-in tables of the defaults, as transcribed from their tables, in table order.
#include "src/mirvante_init.h"

#include <array>
#include <string_view>

namespace MIRVANTE_INIT_DATA {
namespace {

// The position in this list is the help number: fill_keyword_table copies the names in order into
// HELP_STRING from 1, so "ABSENT_HKL" is 1, "CELL", the first name of the second row, is 11, and
// "ZUNIT" is 172. The order is not strictly alphabetical ("CREATE_FST" stands before
// "CREATE_FHZ"), and sorting it or inserting a name renumbers what follows. The size is written
// out: one name too many does not compile, but one too few leaves an empty name at the end. The
// longest name has 18 characters and fits the 20 columns used there.
constexpr std::array<std::string_view, 172> KEYWORD_NAMES = {
    "ABSENT_HKL", "ABSORPTION", "ACTA", "ANG", "APPLY_OP", "ATOM", "ATOM_LIST", "BARY", "BEAM", "BVPARM",
    "CELL", "CELL_ESD", "CHEM", "CIF_EXTRACT", "CLONE", "CONN", "CONT", "CREATE_ACE", "CREATE_CEL", "CREATE_CFL",
    "CREATE_CIF", "CREATE_FST", "CREATE_FHZ", "CREATE_HKLF5", "CREATE_INS", "CREATE_PCR", "CREATE_PDB", "CREATE_REPORT", "CREATE_SOLVE", "CREATE_TIDY",
    "CREATE_XYZ", "D_HKL", "D_HKL_MAX", "D_REC", "DATA_ATOMIC", "DATA_NEUTRONS", "DATA_XRAYS", "DIAG_MAT", "DIFF", "DIR_ANG",
    "DIST", "DIST_DHA", "DIST_MULT", "DIST_NEW", "DIST_NEW_COL", "DIST_PLUS", "EDIT", "EQUIV_ATOMS", "EQUIV_HKL", "EULER_TO_KAPPA",
    "EXIT", "FILE", "FIND_HKL", "FIND_HKL_LIST", "FRIEDEL", "GEN_HKL", "GET_FORMAL_CHARGES", "GET_TRANS_MAT", "HEADER", "HEX_RHOMB",
    "HKL", "HKL_DIFF", "HKL_MULT", "HKL_NEG", "HKL_POS", "INSIDE", "KAPPA_TO_EULER", "LIST_EXTI", "LIST_HKL_MAX", "LIST_HKL_FC_MAX",
    "LIST_KEYS", "LIST_LAUE", "LIST_MATR", "LIST_MATR_USER", "LIST_SG", "MAG", "MAN", "MAN_HTML", "MATMUL", "MATRIX",
    "MENDEL", "MERGE", "MONOCLINIC", "NEWS", "NIGGLI", "OBV_REV", "PAUSE", "PERMUT", "PLANE", "Q_HKL",
    "QVEC", "READ_ACE", "READ_CEL", "READ_CIF", "READ_EXP", "READ_FACES", "READ_FCF", "READ_HKLF5", "READ_INS", "READ_LST",
    "READ_NREPORT", "READ_P4P", "READ_PCR", "READ_PDB", "READ_SEQ", "READ_SFRM", "READ_SPF", "READ_TIDY_OUT", "READ_XYZ", "REC_ANG",
    "REDUCE_CELL", "RESET", "RINT", "RHOMB_HEX", "SAVE_SETTINGS", "SEARCH_EXTI", "SEARCH_MONO", "SEARCH_P3P6", "SEARCH_SPGR", "SEARCH_SYMM",
    "SEARCH_TETRA", "SET", "SETTING", "SFAC", "SF_HKL", "SG", "SG_ALL", "SG_EXTI", "SG_INFO", "SG_SUB",
    "SHANNON", "SHELL", "SHIFT_2TH", "SIZE", "SORT", "STAR_K", "STL", "SUPERCELL", "SYMM", "SYST",
    "THERM", "THERM_SHELX", "THETA", "TITL", "TOLMAN_ANGLE", "TRANSLATION", "TRANSMISSION", "TRICLINIC", "TWIN_HEXA", "TWIN_PSEUDO_HEXA",
    "TWO_THETA", "UB_MATRIX", "UNIT", "UPDATE", "USER_MAT", "WATER_H", "WAVE", "WEB", "WRITE_ADP", "WRITE_BEAM",
    "WRITE_CELL", "WRITE_CHEM", "WRITE_DEVICE", "WRITE_QVEC", "WRITE_REF", "WRITE_SG", "WRITE_SUPERCELL", "WRITE_SYM_OP", "WRITE_WAVE", "WRITE_ZUNIT",
    "X_WAVE", "ZUNIT",
};

constexpr std::array<AnodeRow, 7> ANODES = {{
    {"Ag", 0.55942f, 0.56380f, 0.49708f},
    {"Mo", 0.70932f, 0.71360f, 0.63225f},
    {"Cu", 1.54059f, 1.54431f, 1.39220f},
    {"Ni", 1.65805f, 1.66199f, 1.50017f},
    {"Co", 1.78919f, 1.79321f, 1.62083f},
    {"Fe", 1.93631f, 1.94043f, 1.75650f},
    {"Cr", 2.28988f, 2.29428f, 2.08480f},
}};

// The texts go into the CIF description as they stand, so the inner single quotes belong to the
// values, and a number keeps its typed form ("30."). "?" is the CIF mark for an unknown value, and
// "\\a" is one backslash and a letter, the CIF code for alpha. Only the last two columns may be
// nullptr, because build_preset tests no others. Wavelengths are K-alpha means: 0.71073 for Mo,
// against 0.70932 for K-alpha1 in ANODES. A key needs an entry in preset_slot. "D8V" has no row,
// being a copy of D8V_MO.
constexpr std::array<PresetRow, 11> PRESETS = {{
    {"APEX",
     "'APEXII Bruker-AXS'", "'CCD rotation images, thin slices'", "'CCD plate'", "8.33", "MoK\\a", "0.71073", "'fine-focus sealed tube'", "graphite", "?", "30.", "50.", "1500.0", "?", "'Bruker APEX2 (Bruker, 2014)'", "'Bruker APEX2 (Bruker, 2014)'", "'Bruker APEX2 (Bruker, 2014)'"},
    {"X2S",
     "'Bruker SMART X2S benchtop'", "'omega scans'", "'CCD plate'", "?", "MoK\\a", "0.71073", "'XOS X-beam microfocus source'", "'doubly curved silicon crystal'", "?", "?", "?", "?", "?", "'GIS (Bruker)'", "'APEX2 (Bruker, 2010); SAINT (Bruker, 2009)'", nullptr},
    {"D8V_CU",
     "'D8 VENTURE Bruker AXS'", "'rotation images, thin slices'", "'(CMOS) PHOTON III'", "7.39", "CuK\\a", "1.54184", "'Incoatec microfocus sealed tube'", "'multilayer monochromator'", "'Incoatec microfocus sealed tube'", "1.0", "50.0", "50.0", "?", "'Bruker APEX3 (Bruker, 2015)'", "'APEX3 (Bruker, 2015)'", "'SAINT (Bruker, 2014)'"},
    {"D8V_MO",
     "'D8 VENTURE Bruker AXS'", "'rotation images'", "'(CMOS) PHOTON III'", "7.39", "MoK\\a", "0.71073", "'Incoatec microfocus sealed tube'", "'multilayer monochromator'", "Incoatec microfocus sealed tube", "1.0", "50.0", "50.0", "?", "'Bruker APEX3 (Bruker, 2015)'", "'APEX3 (Bruker, 2015)'", "'SAINT (Bruker, 2014)'"},
    {"D8V_AG",
     "'D8 VENTURE Bruker AXS'", "'rotation images'", "'(CMOS) PHOTON III'", "7.39", "AgK\\a", "0.56087", "'Incoatec microfocus sealed tube'", "'multilayer monochromator'", "Incoatec microfocus sealed tube", "1.0", "50.0", "50.0", "?", "'Bruker APEX3 (Bruker, 2015)'", "'APEX3 (Bruker, 2015)'", "'SAINT (Bruker, 2014)'"},
    {"KCCD",
     "'KappaCCD, Nonius'", "'CCD rotation images, thin slices'", "'CCD plate'", "9", "MoK\\a", "0.71073", "'fine-focus sealed tube'", "graphite", "'Enraf Nonius FR590'", "?", "?", "?", "'95mm CCD camera on \\k-goniostat'", "'Collect (Nonius BV, 1997-2000)'", nullptr, nullptr},
    {"CAD4",
     "'CAD4 Enraf-Nonius'", "'\\w scans'", "'scintillation counter'", "?", "MoK\\a", "0.71073", "'fine-focus sealed tube'", "graphite", "", "?", "?", "?", "?", "'CAD-4 (Enraf-Nonius)'", "'CAD-4 (Enraf-Nonius)'", "'?'"},
    {"XCALIBUR",
     "'CCD Saphire 3 Xcalibur'", "'omega scan'", "'CCD plate'", "?", "MoK\\a", "0.71073", "'sealed X-ray tube'", "graphite", "?", "?", "?", "?", "", "'CrysAlis CCD, Oxford Diffraction Ltd.,Version 1.171.26'", "'CrysAlis CCD, Oxford Diffraction Ltd.,Version 1.171.26'", "'CrysAlis CCD, Oxford Diffraction Ltd.,Version 1.171.26'"},
    {"SUPERNOVA",
     "'SuperNova, Dual, Cu at zero, Atlas'", "'omega scans'", "'CCD plate'", "5.2474", "?", "", "X-ray microsource", "multiplayer optics", "?", "?", "?", "?", "", "'CrysAlisPro, Agilent Technologies,Version 1.171.36'", "'CrysAlisPro, Agilent Technologies,Version 1.171.36'", "'CrysAlisPro, Agilent Technologies,Version 1.171.36'"},
    {"SYNERGY",
     "'XtaLAB Synergy, Dualflex, Eiger 1M'", "'omega scans'", "'Hybrid Pixel Array Detector'", "13.3333", "MoK\\a", "0.71073", "'micro-focus sealed X-ray tube'", "miror", "?", "1", "50", "?", "", "'CrysAlisPro 1.171.44.117a (Rigaku OD, 2025)'", "'CrysAlisPro 1.171.44.117a (Rigaku OD, 2025)'", "'CrysAlisPro 1.171.44.117a (Rigaku OD, 2025)'"},
    {"STOE",
     "'STOE STADIVARI'", "'rotation method, \\w scans'", "'EIGER2 1M CDTE'", "13.33", "MoK\\a", "0.71073", "Axo_Mo", "Graded multilayer mirror", "Axo_Mo", "?", "?", "?", "", "'X-Area Pilatus3_SV 1.31.194.0 (STOE, 2023)'", "'X-Area Recipe 2.0.2 (STOE, 2024)'", "'X-Area Integrate 2.5.18.0 (STOE, 2024)'"},
}};

// Rows are found by their exact name, and the first row also answers for a name that is not in the
// table, so its place matters. Titles carry their own two leading blanks because put_block copies
// them unchanged, while the blanks before references and DOIs are added when the lines are built.
// A reference that opens with "(" is joined to the authors without a comma. The DOIs of SHELXT and
// SHELXL-2014 are also written out in set_program_citations, so a change has to be made in both
// places.
constexpr std::array<LiteratureRow, 11> LITERATURE = {{
    {"SHELXL-97", "Acta Cryst. A64 (2008), 112-122",
     "  A short history of SHELX", "10.1107/S0108767307043930"},
    {"SHELXL-2014", "Acta Cryst. C71 (2015), 3-8",
     "  Crystal structure refinement with SHELXL", "10.1107/S2053229614024218"},
    {"SHELXT", "Acta Cryst. A71 (2015), 3-8",
     "  SHELXT - Integrated space-group and crystal-structure determination", "10.1107/S2053273314026370"},
    {"SIR92", "J. Appl. Cryst. (1994) 27, 435",
     "  SIR92 - a program for automatic solution of crystal structure by direct methods", "10.1107/S002188989400021X"},
    {"SIR97", "J. Appl. Cryst. (1999) 32, 115-119",
     "  SIR97: a new tool for crystal structure determination and refinement", "10.1107/S0021889898007717"},
    {"SIR2004", "J. Appl. Cryst. (2005) 38, 381-388",
     "  SIR2004: an improved tool for crystal structure determination and refinement", "10.1107/S002188980403225X"},
    {"SIR2011", "J. Appl. Cryst. (2012) 45, 357-361",
     "  SIR2011: a new package for crystal structure determination and refinement", "10.1107/S0021889812001124"},
    {"SIR2014", "J. Appl. Cryst. (2015) 48, 306-309",
     "  Crystal structure determination and refinement via SIR2014", "10.1107/S1600576715001132"},
    {"SUPERFLIP", "J. Appl. Cryst. (2007), 40, 786-790",
     "  Superflip - a computer program for the solution of crystal structures by charge flipping in arbitrary dimensions", "10.1107/S0021889807029238"},
    {"PLATON", "(2009). Acta Cryst. D65, 148-155.",
     "  Structure validation in chemical crystallography", "10.1107/S090744490804362X"},
    {"SQUEEZE", "(2015). Acta Cryst. C71, 9-18.",
     "  PLATON SQUEEZE: a tool for the calculation of the disordered solvent contribution to the calculated structure factors", "10.1107/S2053229614024929"},
}};

constexpr std::array<ComputingRow, 4> SHELX_COMPUTING = {{
    {true, "SHELXS-97:", "Acta Cryst. A64 (2008), 112-122"},
    {true, "SHELXT:", "Acta Cryst. A71 (2015), 3-8"},
    {false, "SHELXL-97:", "Acta Cryst. A64 (2008), 112-122"},
    {false, "SHELXL-2014/6:", "Acta Cryst. C71 (2015), 3-8"},
}};
constexpr std::array<ComputingRow, 5> SIR_COMPUTING = {{
    {true, "SIR92:", "J. Appl. Cryst. (1994) 27, 435"},
    {true, "SIR97:", "J. Appl. Cryst. (1999) 32, 115-119"},
    {true, "SIR2004:", "J. Appl. Cryst. (2005) 38, 381-388"},
    {true, "SIR2011:", "J. Appl. Cryst. (2012) 45, 357-361"},
    {true, "SIR2014:", "J. Appl. Cryst. (2015) 48, 306-309"},
}};

}  // namespace

// These accessors return views of constant arrays that live as long as the program, so nothing is
// copied and a caller may keep the span. Spans count from 0, whereas the program's own tables that
// are filled from them count from 1.
std::span<const std::string_view> keyword_names() { return KEYWORD_NAMES; }
std::span<const AnodeRow> anodes() { return ANODES; }
std::span<const PresetRow> presets() { return PRESETS; }
// Must stay non-empty: literature_row falls back on the first element without testing the size.
std::span<const LiteratureRow> literature() { return LITERATURE; }
std::span<const ComputingRow> shelx_computing() { return SHELX_COMPUTING; }
std::span<const ComputingRow> sir_computing() { return SIR_COMPUTING; }

}  // namespace MIRVANTE_INIT_DATA
