// The items of the tutorial and example menus.
#include "src/HELP/menu_items.h"

namespace HELP_DATA {

namespace {
// Text tables behind three console menus: the lines of ten command files, then the item lists that
// give each entry its title and its content. The loops in menus.cpp take the lists through the
// accessors at the end, number the titles by position and print or open the chosen entry. Nothing
// is parsed here: a command line is plain text shown to the user, so fractions, blanks and letter
// case appear as typed. The tables are constants with static storage, so the views and spans
// handed out stay valid for the whole run.
constexpr std::string_view example_1[] = {
    "FILE import.cif",
    "SEARCH_GROUP get",
    "RINT",
};
constexpr std::string_view example_2[] = {
    "SG P n m a",
    "SG_INFO",
};
// The axes b c a turn Pbnm into Pnma, so the cell 5.5 5.7 7.7 becomes 5.7 7.7 5.5.
constexpr std::string_view example_3[] = {
    "CELL 5.5 5.7 7.7",
    "SG P b n m",
    "MAT b c a",
};
constexpr std::string_view example_4[] = {
    "CELL 5.43",
    "SG F d -3 m",
    "ATOM SI SI 1/8 1/8 1/8",
    "WAVE 1.5406",
    "GEN_HKL 2THETA_MIN=0. 2THETA_MAX=140. PAT",
};
// Same input as example_4 with a particle size added on the GEN_HKL line, so the two patterns can
// be compared.
constexpr std::string_view example_5[] = {
    "CELL 5.43",
    "SG F d -3 m",
    "ATOM SI SI 1/8 1/8 1/8",
    "WAVE 1.5406",
    "GEN_HKL 2THETA_MIN=0. 2THETA_MAX=140. PAT   SiZE=100",
};
constexpr std::string_view example_6[] = {
    "CELL 5.43",
    "SG F d -3 m",
    "ATOM SI SI 1/8 1/8 1/8",
    "WAVE 1.59",
    "BEAM NEUT",
    "GEN_HKL 2THETA_MIN=0. 2THETA_MAX=140. PAT   SiZE=100",
};
// The only example with no counterpart in SCRIPTS, which shifts the numbering there from item 7
// on.
constexpr std::string_view example_7[] = {
    "TITL quartz",
    "CELL 4.913   4.913   5.404  90.00  90.00 120.00",
    "SG P 32 2 1",
    "ATOM Si Si 0.47 0. 2/3",
    "ATOM O  O  0.4146 0.78543 0.0109",
    "GEN_EQUIV_ATOMS",
    "SUPERCELL 2 2 2",
    "WAVE X_Cu",
    "GEN_HKL 2theta_min=0 2theta_max= 120 PAT",
};
constexpr std::string_view example_8[] = {
    "CELL 10.601",
    "SG I A -3",
    "ATOM Y1 Y 1/4 1/4 1/4",
    "ATOM Y2 Y 0.467 0. 1/4",
    "ATOM O O 0.109 0.348 0.119",
    "SITE_INFO",
    "CONN Y1 3.",
    "CONN Y2 3.",
};
constexpr std::string_view example_9[] = {
    "CELL 10.601",
    "SG I A -3",
    "ATOM Y1 Y+3   1/4   1/4   1/4",
    "ATOM Y2 Y+3   0.467 0.    1/4",
    "ATOM O  O-2   0.109 0.348 0.119",
    "CONN BVS",
};
// The CHEM line is the sum of the two ions in the title: C4H5O6 and NH4 give 5 + 4 = 9 H and one
// N.
constexpr std::string_view example_10[] = {
    "TITLE Ammonium bitartrate C4H5O6, NH4",
    "WAVE X_MO ",
    "CELL 7.641 7.767 11.033",
    "ZUNIT 4",
    "CHEM C4 H9 N1 O6",
    "SIZE 0.1 0.2 0.3",
    "MU",
};
}  // namespace

// Position is the menu number: answer 3 opens HOWTOS[2], and an empty answer counts as 1, so the
// first entry is the default. The document name is appended to the server's howto/ folder, so it
// must match the file there exactly.
constexpr HowtoItem HOWTOS[] = {
    {"What is Mirvante?",
     "MIRVANTE_whatis.pdf"},
    {"How to install Mirvante?",
     "MIRVANTE_howto_install.pdf"},
    {"How to get help in Mirvante?",
     "MIRVANTE_howto_help.pdf"},
    {"How to start with Mirvante?",
     "MIRVANTE_howto_start.pdf"},
    {"How to create import.cif on a Bruker diffractometer?",
     "MIRVANTE_howto_create_import_cif_file_BAXS.pdf"},
    {"How to convert CIF/INS files?",
     "MIRVANTE_howto_convert_CIF_INS_files.pdf"},
    {"How to convert to CIF files?",
     "MIRVANTE_howto_convert_to_CIF_files.pdf"},
    {"How to calculate a powder diffraction pattern from a CIF/INS file?",
     "MIRVANTE_howto_calculate_pdp.pdf"},
    {"How to create a final CIF archive?",
     "MIRVANTE_howto_create_archive_cif.pdf"},
    {"How to extract .res and .hkl from a cif file?",
     "MIRVANTE_howto_extract_res_hkl.pdf"},
    {"How to create an experiment report and tables from a CIF file?",
     "MIRVANTE_howto_create_reports_tables.pdf"},
    {"How to create a global CIF archive from several CIF files?",
     "MIRVANTE_howto_create_a_global_cif_file.pdf"},
};

// Answer 4 prints the lines of EXAMPLES[3]; -4 prints them too, then opens the download name in
// the browser. That file is separate from the lines here, so a change to one does not reach the
// other. The range 1-10 is also written out in the prompt of MIRVANTE_CFL_FILES and must follow
// the number of entries.
constexpr ExampleItem EXAMPLES[] = {
    {"Calculation of internal R factor from hkl data included in a import.cif file",
     example_1, "rint.cfl"},
    {"Pnma space group information",
     example_2, "mirvante_pnma.cfl"},
    {"Transformation from Pbnm and Pnma space group",
     example_3, "mirvante_pbnm_pnma.cfl"},
    {"Simulation of a X-ray diffraction pattern for Si",
     example_4, "mirvante_si_x.cfl"},
    {"Simulation of a X-ray diffraction pattern for Si (particles size=100A)",
     example_5, "mirvante_si_x_100.cfl"},
    {"Simulation of a neutron diffraction pattern for Si",
     example_6, "mirvante_si_n.cfl"},
    {"Simulation of a X-ray diffraction pattern in a supercell (quartz example)",
     example_7, "supercell_quartz.cfl"},
    {"Atom connectivity in Y2O3",
     example_8, "mirvante_y2o3.cfl"},
    {"Bond valence calculation in Y2O3",
     example_9, "mirvante_y2o3_bvs.cfl"},
    {"X-ray absorption coefficient calculation (case of ammonium bitartrate)",
     example_10, "mirvante_ambi_mu.cfl"},
};

// Each script is one string printed by a single call. Adjacent literals join with nothing between
// them, so the blank at a break must stay inside the quotes: "BEAM " and "NEUT" give BEAM NEUT.
// The doubled backslash prints as one. Numbers differ from EXAMPLES after the sixth entry:
// connectivity in Y2O3 is script 7 but example 8.
constexpr ScriptItem SCRIPTS[] = {
    {"Calculation of internal R factor from hkl data included in a import.cif file",
     "MIRVANTE \\ FILE import.cif ; SEARCH_GROUP get ; RINT ; \\"},
    {"Pnma space group information",
     "MIRVANTE \\ SG P n m a ; SG_INFO ; \\"},
    {"Transformation from Pbnm and Pnma space group",
     "MIRVANTE  \\ CELL 5.5 5.7 7.7 ; SG P b n m ; MAT b c a ; \\"},
    {"Simulation of a X-ray diffraction pattern for Si",
     "MIRVANTE \\ CELL 5.43 ; SG F d -3 m ; ATOM SI SI 1/8 1/8 1/8 ; WAVE 1.5406 "
     ";GEN_HKL 2THETA_MIN=0. 2THETA_MAX=140. PAT ; \\"},
    {"Simulation of a X-ray diffraction pattern for Si (particles size=100A)",
     "MIRVANTE \\ CELL 5.43 ; SG F d -3 m ; ATOM SI SI 1/8 1/8 1/8 ; WAVE 1.5406 "
     ";GEN_HKL 2THETA_MIN=0. 2THETA_MAX=140. PAT SIZE=100 ; \\"},
    {"Simulation of a neutron diffraction pattern for Si",
     "MIRVANTE \\ CELL 5.43 ; SG F d -3 m; ATOM SI SI 1/8 1/8 1/8; WAVE 1.59; BEAM "
     "NEUT; GEN_HKL 2THETA_MIN=0. 2THETA_MAX=140. PAT   SiZE=100; \\"},
    {"Atom connectivity in Y2O3",
     "MIRVANTE \\ CELL 10.601 ; SG I A -3 ; ATOM Y1 Y 1/4 1/4 1/4; ATOM Y2 Y 0.467 0. "
     "1/4; ATOM O O 0.109 0.348 0.119; SITE_INFO; CONN Y1 3. ; CONN Y2 3. ; \\"},
    {"Bond valence calculation in Y2O3",
     "MIRVANTE \\ CELL 10.601; SG I A -3 ; ATOM Y1 Y+3 1/4 1/4 1/4; ATOM Y2 Y+3 0.467 "
     "0. 1/4; ATOM O O-2 0.109 0.348 0.119;CONN BVS; \\"},
    {"X-ray absorption coefficient calculation (case of ammonium bitartrate)",
     "MIRVANTE \\ WAVE X_MO ; CELL 7.641 7.767 11.033; ZUNIT 4; CHEM C4 H9 N1 O6; SIZE "
     "0.1 0.2 0.3; MU; \\"},
};

// The span takes its length from the array, so a new entry extends both the banner and the
// accepted answers.
std::span<const HowtoItem> howto_items() { return HOWTOS; }
// Each item holds a span of its own over one of the example arrays, so no text is copied.
std::span<const ExampleItem> example_items() { return EXAMPLES; }
// With nine entries, answer 10 matches no item here and the menu asks again, while the examples
// menu accepts it.
std::span<const ScriptItem> script_items() { return SCRIPTS; }

}  // namespace HELP_DATA
