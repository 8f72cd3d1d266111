// Help blocks of the keywords of help numbers 91 to 130, in the layout of the keyword help:
// a header, then items whose value starts in column 28, continuation lines indented by 27.
#include "src/text_mod/keyword_help.h"

namespace TEXT_MODULE::KEYWORD_HELP {

namespace {

// Each array element becomes one help line, in the order given here. A label takes its own padding
// so that the value starts in column 28: "    . type:" has 11 characters and gets 16 blanks, "
// . identical keywords:" has 25 and gets 2. Renaming a label therefore means adjusting its blanks.
// The satellites are found by adding and subtracting the vector: with 0.5 0 0, reflection 1 0 0
// gives 1.5 0 0 and 0.5 0 0.
constexpr std::string_view k_QVEC[] = {
    "  > QVEC:",
    "    . type:                INPUT keyword",
    "    . arguments:           3 real values: components of the vector",
    "    . meaning:             propagation (modulation) wave vector, in reciprocal lattice",
    "                           units; the satellite reflections hkl+Q and hkl-Q are taken into",
    "                           account in the d_hkl and theta calculations",
    "    . related keywords:    WRITE_QVEC, STAR_K",
    "    . identical keywords:  QVEC, Q_VEC, Q_VECTOR, KVEC, K_VEC, K_VECTOR, MOD_VEC,",
    "                           MODULATION_VECTOR",
    "    . example:             QVEC 0.5 0. 0.",
};

// Square brackets in the argument item mark a word that may be left out, so the example with the
// file name alone is a complete command.
constexpr std::string_view k_READ_ACE[] = {
    "  > READ_ACE:",
    "    . type:                INPUT keyword",
    "    . argument:            file name [PYMOL]",
    "    . meaning:             read the structure in a .ACE file (CaRIne program)",
    "    . identical keywords:  READ_ACE, READ_ACE_FILE, READ_CARINE, FILE_ACE, OPEN_ACE, ACE",
    "    . example:             READ_ACE structure.ace",
};

// Same pattern as READ_ACE, one line longer because the list of identical keywords wraps. The
// array size is deduced from the initializer, so a wrapped line needs no count changed by hand.
constexpr std::string_view k_READ_CEL[] = {
    "  > READ_CEL:",
    "    . type:                INPUT keyword",
    "    . argument:            file name [PYMOL]",
    "    . meaning:             read the structure in a .CEL file (PowderCELL program)",
    "    . identical keywords:  READ_CEL, READ_CEL_FILE, READ_POWDERCELL, CEL_FILE, FILE_CEL,",
    "                           OPEN_CEL, CEL",
    "    . example:             READ_CEL structure.cel",
};

// The option words form a nested list. Each one starts with its own dot in column 28, under the
// value of the argument item, which sets it apart from a plain continuation line that has no dot.
constexpr std::string_view k_READ_CIF[] = {
    "  > READ_CIF:",
    "    . type:                INPUT keyword",
    "    . argument:            file name, then optional arguments",
    "                           . PYMOL: a CIF file for PYMOL is created",
    "                           . CLEAR: the current structure is cleared first",
    "                           . VOIDS: calculation of the voids",
    "                           . CRYSTAL: the crystal features are read",
    "    . meaning:             read the structure in a CIF file",
    "    . identical keywords:  READ_CIF, READ_CIF_FILE, CIF_FILE, OPEN_CIF",
    "    . example:             READ_CIF structure.cif",
};

// The outputs item tells which data the command yields. It stands between meaning and identical
// keywords, the same place as in the READ_PDB and SG blocks.
constexpr std::string_view k_READ_EXP[] = {
    "  > READ_EXP:",
    "    . type:                INPUT keyword",
    "    . argument:            file name",
    "    . meaning:             read the structure in a .EXP file (GSAS program)",
    "    . outputs:             unit cell, space group and atoms of the structure",
    "    . identical keywords:  READ_EXP, FILE_EXP, OPEN_EXP",
    "    . example:             READ_EXP structure.exp",
};

// The name in brackets is the default, so the example is the long form of READ_FACES typed alone.
// If the default changes, both the argument item and the example have to follow.
constexpr std::string_view k_READ_FACES[] = {
    "  > READ_FACES:",
    "    . type:                INPUT keyword",
    "    . optional argument:   file name (absorb.ins by default)",
    "    . meaning:             read the faces of the crystal in a .INS file",
    "    . identical keywords:  READ_FACES, FACES",
    "    . example:             READ_FACES absorb.ins",
};

// The n of OUT_n is part of the word itself, with no blank before it: OUT_10 asks for every tenth
// reflection. The text under OMIT is indented by 29 instead of 27, so that it lines up with the
// words after the nested dot and does not read as another option.
constexpr std::string_view k_READ_FCF[] = {
    "  > READ_FCF:",
    "    . type:                INPUT keyword",
    "    . arguments:           file name, then optional arguments",
    "                           . PLOT, PLOT_STL: Fo2 versus Fc2 plot files",
    "                           . OUT_n: every n-th reflection is listed",
    "                           . CREATE_HKL, CREATE_HKL_FREE: a .HKL file is created",
    "                           . OMIT, OMIT_UPDATE: OMIT instructions for the reflections",
    "                             of largest Fo2/Fc2 differences",
    "                           . DETAILS: details of the analysis",
    "    . meaning:             read and analyse a .FCF file (SHELXL)",
    "    . identical keywords:  READ_FCF, FCF_FILE, FILE_FCF, FCF, OPEN_FCF",
    "    . example:             READ_FCF structure.fcf PLOT",
};

// The options are only listed by name, so they share the value column with the file name and have
// no nested dots. ONLY_1 is the end of that list, not an item of its own.
constexpr std::string_view k_READ_HKLF5[] = {
    "  > READ_HKLF5:",
    "    . type:                INPUT keyword",
    "    . argument:            file name, then optional arguments OUT, ANA, NOR, ANA_OUT,",
    "                           ONLY_1",
    "    . meaning:             read a reflection file in the HKLF 5 format (twinned",
    "                           crystal)",
    "    . identical keywords:  READ_HKLF5, FILE_HKLF5, OPEN_HKLF5",
    "    . example:             READ_HKLF5 twin.hkl ANA",
};

// One block serves two file types: the .RES spellings are listed as identical keywords, and the
// second example uses one of them. The label is in the plural, "examples:", and takes one blank
// less than "example:" to keep the value in column 28.
constexpr std::string_view k_READ_INS[] = {
    "  > READ_INS:",
    "    . type:                INPUT keyword",
    "    . argument:            file name, then optional arguments",
    "                           . PYMOL, Q_PEAKS, WGHT, HFIX, NO_H, REMOVE_H, VOIDS",
    "    . meaning:             read the structure in a .INS or .RES file (SHELXL)",
    "    . identical keywords:  READ_INS, READ_INS_FILE, INS_FILE, FILE_INS, OPEN_INS, INS,",
    "                           READ_RES, READ_RES_FILE, RES_FILE, FILE_RES, OPEN_RES, RES",
    "    . examples:            READ_INS structure.ins",
    "                           READ_RES structure.res Q_PEAKS",
};

// The type is OUTPUT although a file is read, as the command extracts parts of a listing. Several
// sections can be named in one command: the example asks for FLACK and ADP together. The section
// names wrap with an indent of 29, under the first name after the nested dot.
constexpr std::string_view k_READ_LST[] = {
    "  > READ_LST:",
    "    . type:                OUTPUT keyword",
    "    . arguments:           file name, then the sections to extract",
    "                           . ALL, CONN, FLACK, AFIX, ATOMS, HKL, HKL_STAT, UNIT, LS,",
    "                             H, ADP, SPLIT, SPLIT_EDIT, VAR, MDR, MDR_OMIT, DIST,",
    "                             TORSION, HTAB, MPLA, RHO",
    "    . meaning:             extract the selected sections of a .LST file (SHELXL)",
    "    . identical keywords:  READ_LST, READ_LST_FILE, LST_FILE, FILE_LST, OPEN_LST, LST",
    "    . example:             READ_LST structure.lst FLACK ADP",
};

// No file name is among the arguments, because the page has the fixed name given in the meaning
// item. BROWSE is the one word that may follow the keyword.
constexpr std::string_view k_READ_NREPORT[] = {
    "  > READ_NREPORT:",
    "    . type:                OUTPUT keyword",
    "    . optional argument:   BROWSE",
    "    . meaning:             convert the saved checkCIF report page (nreport.html) into",
    "                           text and open it in the browser",
    "    . identical keywords:  READ_NREPORT, READ_NREPORT_HTML, READ_HTMLREPORT",
    "    . example:             READ_NREPORT BROWSE",
};

// The file name is optional here, hence the label "optional argument:", which is followed by 3
// blanks where "argument:" takes 12. The meaning item lists what is taken from the file, so it has
// to change together with the reader.
constexpr std::string_view k_READ_P4P[] = {
    "  > READ_P4P:",
    "    . type:                INPUT keyword",
    "    . optional argument:   file name",
    "    . meaning:             read a .P4P file (SAINT): cell, uncertainties, orientation",
    "                           matrix, wavelength, crystal size",
    "    . identical keywords:  READ_P4P, READ_P4P_FILE, P4P_FILE, FILE_P4P, OPEN_P4P, P4P",
    "    . example:             READ_P4P data.p4p",
};

// Shows the shortest usual order of a complete block: header, type, argument, meaning, identical
// keywords, example. Other items are inserted between these without changing their order.
constexpr std::string_view k_READ_PCR[] = {
    "  > READ_PCR:",
    "    . type:                INPUT keyword",
    "    . argument:            file name",
    "    . meaning:             read the structure in a .PCR file (KESTRANE)",
    "    . identical keywords:  READ_PCR, READ_PCR_FILE, PCR_FILE, FILE_PCR, OPEN_PCR, PCR",
    "    . example:             READ_PCR structure.pcr",
};

// Differs from READ_EXP in that the file name may be left out. The outputs are the same three
// kinds of data.
constexpr std::string_view k_READ_PDB[] = {
    "  > READ_PDB:",
    "    . type:                INPUT keyword",
    "    . optional argument:   file name",
    "    . meaning:             read the structure in a .PDB file",
    "    . outputs:             unit cell, space group and atoms of the structure",
    "    . identical keywords:  READ_PDB, READ_PDB_FILE, PDB_FILE, FILE_PDB, OPEN_PDB, PDB",
    "    . example:             READ_PDB structure.pdb",
};

// The identical keywords include the bare word SEQ. Such words are help text only: the block is
// stored under the name paired with it in BLOCKS, whatever aliases are listed here.
constexpr std::string_view k_READ_SEQ[] = {
    "  > READ_SEQ:",
    "    . type:                INPUT keyword",
    "    . argument:            file name",
    "    . meaning:             read a sequence file and convert it into a table",
    "    . identical keywords:  READ_SEQ, SEQ, READ_SEQ_FILE, SEQ_FILE, FILE_SEQ, OPEN_SEQ",
    "    . example:             READ_SEQ protein.seq",
};

// The option is spelled in lower case in the argument item, in its explanation and in the example,
// so the three have to be kept alike. Without it, the whole header is listed and not just its main
// items.
constexpr std::string_view k_READ_SFRM[] = {
    "  > READ_SFRM:",
    "    . type:                OUTPUT keyword",
    "    . argument:            file name [short]",
    "                           . short: only the main items of the header",
    "    . meaning:             read and list the header of a .SFRM frame file (Bruker)",
    "    . identical keywords:  READ_SFRM, READ_SFRM_HEADER, SFRM, OPEN_SFRM",
    "    . example:             READ_SFRM frame_0001.sfrm short",
};

// A single block covers the output of two programs, which is why the aliases carry both names. The
// remark item warns the user that the name must be typed exactly as the file is called.
constexpr std::string_view k_READ_SPF[] = {
    "  > READ_SPF:",
    "    . type:                INPUT keyword",
    "    . argument:            file name",
    "    . meaning:             read the output file of the SUPERFLIP or EDMA programs",
    "    . remark:              the file name is taken as typed",
    "    . identical keywords:  READ_SPF, READ_SUPERFLIP, READ_EDMA, FILE_EDMA",
    "    . example:             READ_SPF edma.m80",
};

// As with READ_FACES, the example spells out the default name, so it asks for the same file as the
// keyword alone.
constexpr std::string_view k_READ_TIDY_OUT[] = {
    "  > READ_TIDY_OUT:",
    "    . type:                INPUT keyword",
    "    . optional argument:   file name (stidy.out by default)",
    "    . meaning:             read the standardised structure in the output file of the",
    "                           STIDY program",
    "    . identical keywords:  READ_TIDY_OUT, TIDY, OPEN_TIDY_OUT, OPEN_TIDY",
    "    . example:             READ_TIDY_OUT stidy.out",
};

// Cartesian coordinates are lengths along orthogonal axes and not fractions of the cell edges,
// which sets this input apart from the structure files above. The remark has the same meaning as
// in READ_SPF.
constexpr std::string_view k_READ_XYZ[] = {
    "  > READ_XYZ:",
    "    . type:                INPUT keyword",
    "    . argument:            file name, then optional arguments H, NO_SORT, COMPARE",
    "    . meaning:             read the Cartesian coordinates of a .XYZ file",
    "    . remark:              the file name is taken as typed",
    "    . identical keywords:  READ_XYZ, READ_CART_XYZ",
    "    . example:             READ_XYZ molecule.xyz",
};

// The six values are two index triplets in a row, so their order matters. The example takes 1 0 0
// and 0 1 0, that is the angle between a* and b*: 90 degrees for an orthogonal cell, 60 degrees
// for a hexagonal one with gamma = 120. The cell is mandatory because the reciprocal axes are
// derived from it.
constexpr std::string_view k_REC_ANG[] = {
    "  > REC_ANG:",
    "    . type:                CALCULATION keyword",
    "    . arguments:           6 real values: h1 k1 l1 h2 k2 l2",
    "    . meaning:             angle between two vectors of the reciprocal space",
    "    . mandatory keyword:   CELL",
    "    . identical keywords:  REC_ANG, RECANG, RECIPROCAL_ANGLE",
    "    . example:             REC_ANG 1 0 0 0 1 0",
};

// The header shows REDUCE while the block is registered as REDUCE_CELL, and the lookup uses the
// registered name. The lattice letter matters because centring adds lattice points: a C cell holds
// two, so its primitive reduced cell has half the volume.
constexpr std::string_view k_REDUCE_CELL[] = {
    "  > REDUCE:",
    "    . type:                CALCULATION keyword",
    "    . optional argument:   lattice letter (P, A, B, C, I, R, F)",
    "    . meaning:             reduced cell of the current cell",
    "    . mandatory keyword:   CELL",
    "    . identical keywords:  REDUCE, REDUCE_CELL, REDUCED, REDUCED_CELL",
    "    . example:             REDUCE C",
};

// The arguments item is kept even when there is nothing to type, so that the user sees that the
// keyword stands alone. The example is then the bare keyword.
constexpr std::string_view k_RESET[] = {
    "  > RESET:",
    "    . type:                INPUT keyword",
    "    . arguments:           no argument",
    "    . meaning:             all the parameters take their default values",
    "    . identical keywords:  RESET, RAZ, INIT, INITIALIZE",
    "    . example:             RESET",
};

// The space group is mandatory because its Laue class decides which reflections are averaged
// together. In class 2/m with b unique, for instance, hkl, -hk-l, h-kl and -h-k-l are equivalent,
// and Rint measures how far their intensities disagree.
constexpr std::string_view k_RINT[] = {
    "  > RINT:",
    "    . type:                CALCULATION keyword",
    "    . optional arguments:  symmetry word, P3P6, SHELL_n",
    "    . meaning:             internal agreement factor Rint of the reflection file in the",
    "                           Laue class of the current space group",
    "    . mandatory keywords:  FILE, SPGR",
    "    . identical keywords:  RINT, R_INT",
    "    . example:             RINT MONO",
};

// Both cells describe the same lattice. The hexagonal one holds three lattice points where the
// primitive rhombohedral one holds one, so its volume is three times larger.
constexpr std::string_view k_RHOMB_HEX[] = {
    "  > RHOMB_HEX:",
    "    . type:                CALCULATION keyword",
    "    . arguments:           no argument",
    "    . meaning:             transformation of a rhombohedral cell into the hexagonal cell",
    "    . mandatory keyword:   CELL",
    "    . identical keywords:  RHOMB_HEX, RHOMB_HEXA, RHOMB_TO_HEX, RHOMB_TO_HEXA",
    "    . example:             RHOMB_HEX",
};

// This block has five lines and ends with the identical keywords, without an example. Nothing in
// the storing loop asks for a given set of items, so a block may leave some out.
constexpr std::string_view k_SAVE_SETTINGS[] = {
    "  > SAVE_SETTINGS:",
    "    . type:                OUTPUT keyword",
    "    . arguments:           no argument",
    "    . meaning:             write the current settings in a mirvante.ini file of the folder",
    "    . identical keywords:  SAVE_SETTINGS, SAVE_SETTING, SAVE_SETUP",
};

// The two real values are read by position: in the example n_sig is 3 and ratio is 0.03. The cell
// is not among the mandatory keywords, since extinction conditions depend on the indices and
// intensities and not on the cell lengths. SEARCH_SPGR takes the same two values.
constexpr std::string_view k_SEARCH_EXTI[] = {
    "  > SEARCH_EXTI:",
    "    . type:                CALCULATION keyword",
    "    . optional arguments:  ALL, or n_sig and ratio (real values)",
    "    . meaning:             search the systematic extinctions in the reflection file",
    "    . mandatory keyword:   FILE",
    "    . related keywords:    SEARCH_SPGR, FIND_HKL_LIST",
    "    . identical keywords:  SEARCH_EXTI, FIND_EXTI",
    "    . example:             SEARCH_EXTI 3. 0.03",
};

// The twelve identical keywords are every combination of SEARCH or GET, MONO or MONOCLINIC, and no
// ending, _ANGLE or _AXIS (2 x 2 x 3). In the example 0.5 is the first value, delta_max, and
// ratio_Rint is left out.
constexpr std::string_view k_SEARCH_MONO[] = {
    "  > SEARCH_MONO:",
    "    . type:                CALCULATION keyword",
    "    . optional arguments:  delta_max, ratio_Rint",
    "    . meaning:             search the monoclinic axes of a triclinic cell",
    "    . mandatory keywords:  CELL, FILE",
    "    . identical keywords:  SEARCH_MONO, SEARCH_MONOCLINIC, GET_MONO, GET_MONOCLINIC,",
    "                           SEARCH_MONO_ANGLE, SEARCH_MONOCLINIC_ANGLE, GET_MONO_ANGLE,",
    "                           GET_MONOCLINIC_ANGLE, SEARCH_MONO_AXIS,",
    "                           SEARCH_MONOCLINIC_AXIS, GET_MONO_AXIS, GET_MONOCLINIC_AXIS",
    "    . example:             SEARCH_MONO 0.5",
};

// P3P6 is listed here as a keyword of its own, whereas the RINT block has the same word as an
// option. Its meaning thus depends on whether it opens the line or follows RINT.
constexpr std::string_view k_SEARCH_P3P6[] = {
    "  > SEARCH_P3P6:",
    "    . type:                CALCULATION keyword",
    "    . optional arguments:  criterion_1, criterion_2",
    "    . meaning:             test of the P3 and P6 Laue symmetries on the reflection file",
    "    . mandatory keywords:  CELL, FILE",
    "    . identical keywords:  SEARCH_P3P6, P3P6",
    "    . example:             SEARCH_P3P6",
};

// With 15 lines this is the longest block of the file, so it is the first one here to meet the
// MAX_HELP_LINES limit if lines are added. A block over that limit is skipped as a whole, not cut
// short. The header shows SEARCH_SPACE_GROUP, but the block is registered as SEARCH_SPGR, which is
// the name that has to be in the keyword table.
constexpr std::string_view k_SEARCH_SPGR[] = {
    "  > SEARCH_SPACE_GROUP:",
    "    . type:                CALCULATION keyword",
    "    . optional arguments:  crystal system and option words",
    "                           . TRIC, MONO, ORTHO, TETRA, TRIG, HEXA, CUB",
    "                           . ALL: all the lattices",
    "                           . P (or ONLY_P): only primitive lattices",
    "                           . CENTERED (or NOT_P): only centred lattices",
    "                           . CENTRIC, ACENTRIC",
    "                           . n_sig and ratio (real values)",
    "    . meaning:             search the space groups compatible with the systematic",
    "                           extinctions of the reflection file",
    "    . mandatory keywords:  CELL, FILE",
    "    . identical keywords:  SEARCH_SPACE_GROUP, SEARCH_SPGR, SEARCH_GROUP, CHECK_SPGR,",
    "                           CHECK_SPACE_GROUP, VORSKAT, SEARCH_SG",
    "    . example:             SEARCH_SPACE_GROUP MONO",
};

// The search concerns the Laue symmetry, that is the symmetry of the intensities, and comes before
// any choice of space group: SPGR is not among the mandatory keywords, unlike for RINT.
constexpr std::string_view k_SEARCH_SYMM[] = {
    "  > SEARCH_SYMM:",
    "    . type:                CALCULATION keyword",
    "    . optional arguments:  ALL, TRIC, criterion",
    "    . meaning:             search the Laue symmetry of the reflection file",
    "    . mandatory keywords:  CELL, FILE",
    "    . identical keywords:  SEARCH_SYMM, SEARCH_LAUE",
    "    . example:             SEARCH_SYMM",
};

// The eight identical keywords combine SEARCH or GET, TETRA or TETRAGONAL, and no ending or _AXIS
// (2 x 2 x 2). There is no _ANGLE form here, unlike in SEARCH_MONO. Lengths and angles have
// separate tolerances, given in that order before ratio_Rint.
constexpr std::string_view k_SEARCH_TETRA[] = {
    "  > SEARCH_TETRA:",
    "    . type:                CALCULATION keyword",
    "    . optional arguments:  delta_max_parameters, delta_max_angles, ratio_Rint",
    "    . meaning:             search the tetragonal axes of the cell",
    "    . mandatory keywords:  CELL, FILE",
    "    . identical keywords:  SEARCH_TETRA, SEARCH_TETRAGONAL, GET_TETRA, GET_TETRAGONAL,",
    "                           SEARCH_TETRA_AXIS, SEARCH_TETRAGONAL_AXIS, GET_TETRA_AXIS,",
    "                           GET_TETRAGONAL_AXIS",
    "    . example:             SEARCH_TETRA",
};

// The first word selects the program and what follows is its command: in the example EDITOR is the
// program word and notepad the command. No identical keywords are listed, so that item is left
// out.
constexpr std::string_view k_SET[] = {
    "  > SET:",
    "    . type:                INPUT keyword",
    "    . arguments:           program word and its command",
    "                           . BROWSER, EDITOR, PDFLATEX, CONVERT, CIFVIEWER",
    "    . meaning:             command of an external program",
    "    . example:             SET EDITOR notepad",
};

// Registered as SETTING while the header shows SETTINGS. The three neighbouring keywords share the
// work: SET gives one command, SETTINGS lists what was read from the file, and SAVE_SETTINGS
// writes the current values.
constexpr std::string_view k_SETTING[] = {
    "  > SETTINGS:",
    "    . type:                OUTPUT keyword",
    "    . arguments:           no argument",
    "    . meaning:             list the settings read in the mirvante.ini file",
    "    . identical keywords:  SETTINGS, SETTING, SETUP",
    "    . example:             SETTINGS",
};

// The species are only half of the description, as the numbers come in the UNIT line that follows.
// The example has three species, so its UNIT line carries three numbers.
constexpr std::string_view k_SFAC[] = {
    "  > SFAC:",
    "    . type:                INPUT keyword",
    "    . arguments:           chemical species",
    "    . meaning:             chemical species of the unit cell, followed by a UNIT line",
    "                           with the numbers of atoms",
    "    . related keywords:    UNIT, CONT, CHEM",
    "    . example:             SFAC C H O",
};

// The three indices come first and the option words after them. In the example FRIEDEL adds the
// structure factor of -1 -1 0 to that of 1 1 0. The cell, the space group and the atoms are
// mandatory because the sum runs over all the atoms of the cell, which the symmetry operators
// generate from the list.
constexpr std::string_view k_SF_HKL[] = {
    "  > SF_HKL:",
    "    . type:                CALCULATION keyword",
    "    . arguments:           h k l, [option words]",
    "                           . FRIEDEL: the structure factor of -h-k-l too",
    "                           . SCAT, COEF: the scattering factors and their coefficients",
    "    . meaning:             structure factor of the reflection, from the atom list",
    "    . mandatory keywords:  CELL, SPGR, ATOM",
    "    . optional keyword:    WAVE",
    "    . identical keywords:  SF_HKL, SFAC_HKL",
    "    . example:             SF_HKL 1 1 0 FRIEDEL",
};

// Both examples name the same group, as P 21/c is number 14, and both use the identical keyword
// SPGR. Some words of the alias list also stand in the blocks of SG_INFO, SG_EXTI and SG_SUB, so a
// change to one of them concerns two blocks.
constexpr std::string_view k_SG[] = {
    "  > SG:",
    "    . type:                INPUT keyword",
    "    . argument:            space group symbol or number",
    "    . meaning:             space group",
    "    . outputs:             crystal system, Laue class, symmetry operators",
    "    . identical keywords:  SG, SPGR, SPACE_GROUP, LIST_SPACE_GROUP_INFO,",
    "                           SPACE_GROUP_EXTINCTIONS, LIST_SPACE_GROUP_EXINCTIONS,",
    "                           SG_SUBGROUP",
    "    . examples:            SPGR P 21/c",
    "                           SPGR 14",
};

// Gathers what SG_INFO, SG_EXTI and SG_SUB give one at a time. Like them it takes the space group
// from an earlier SPGR line and not as an argument.
constexpr std::string_view k_SG_ALL[] = {
    "  > SG_ALL:",
    "    . type:                OUTPUT keyword",
    "    . arguments:           no argument",
    "    . meaning:             all the space group informations: features, extinctions,",
    "                           subgroups",
    "    . mandatory keyword:   SPGR",
    "    . identical keywords:  SG_ALL, SP_ALL, SG_INFO_EXTI, SP_INFO_EXTI, SG_EXTI_INFO,",
    "                           SP_EXTI_INFO",
    "    . example:             SG_ALL",
};

// The reflection conditions follow from the centring, glide planes and screw axes of the group,
// which is why the space group is mandatory and no reflection file is asked for. For P 21/c they
// include h0l with l even and 0k0 with k even.
constexpr std::string_view k_SG_EXTI[] = {
    "  > SG_EXTI:",
    "    . type:                OUTPUT keyword",
    "    . arguments:           no argument",
    "    . meaning:             reflection conditions of the space group",
    "    . mandatory keyword:   SPGR",
    "    . identical keywords:  SG_EXTI, SP_EXTI, SG_EXTINCTIONS, SPACE_GROUP_EXTI,",
    "                           LIST_EXTINCTIONS, SPACE_GROUP_EXTINCTIONS",
    "    . example:             SG_EXTI",
};

// ALL is the one optional word, and the example shows it in use. The keyword alone is valid too.
constexpr std::string_view k_SG_INFO[] = {
    "  > SG_INFO:",
    "    . type:                OUTPUT keyword",
    "    . optional argument:   ALL",
    "    . meaning:             features and Wyckoff positions of the space group",
    "    . mandatory keyword:   SPGR",
    "    . identical keywords:  SG_INFO, SP_INFO, SPACE_GROUP_INFO, LIST_SPACE_GROUP_INFO",
    "    . example:             SG_INFO ALL",
};

// Needs nothing but the space group, so the example is the bare keyword.
constexpr std::string_view k_SG_SUB[] = {
    "  > SG_SUB:",
    "    . type:                OUTPUT keyword",
    "    . arguments:           no argument",
    "    . meaning:             subgroups of the space group",
    "    . mandatory keyword:   SPGR",
    "    . identical keywords:  SG_SUB, SG_SUBGROUP",
    "    . example:             SG_SUB",
};

// Pairs each text with the name under which it is stored. That name is looked up in the keyword
// table, and the number found there decides the slot: the position in this list plays no part. A
// name missing from the table makes the block disappear from the help without a message. The names
// follow the k_ constants, and not always the header line of the text, as for REDUCE_CELL,
// SEARCH_SPGR and SETTING. There are 40 entries, one for each number from 91 to 130.
constexpr HelpBlock BLOCKS[] = {
    {"QVEC", k_QVEC},
    {"READ_ACE", k_READ_ACE},
    {"READ_CEL", k_READ_CEL},
    {"READ_CIF", k_READ_CIF},
    {"READ_EXP", k_READ_EXP},
    {"READ_FACES", k_READ_FACES},
    {"READ_FCF", k_READ_FCF},
    {"READ_HKLF5", k_READ_HKLF5},
    {"READ_INS", k_READ_INS},
    {"READ_LST", k_READ_LST},
    {"READ_NREPORT", k_READ_NREPORT},
    {"READ_P4P", k_READ_P4P},
    {"READ_PCR", k_READ_PCR},
    {"READ_PDB", k_READ_PDB},
    {"READ_SEQ", k_READ_SEQ},
    {"READ_SFRM", k_READ_SFRM},
    {"READ_SPF", k_READ_SPF},
    {"READ_TIDY_OUT", k_READ_TIDY_OUT},
    {"READ_XYZ", k_READ_XYZ},
    {"REC_ANG", k_REC_ANG},
    {"REDUCE_CELL", k_REDUCE_CELL},
    {"RESET", k_RESET},
    {"RINT", k_RINT},
    {"RHOMB_HEX", k_RHOMB_HEX},
    {"SAVE_SETTINGS", k_SAVE_SETTINGS},
    {"SEARCH_EXTI", k_SEARCH_EXTI},
    {"SEARCH_MONO", k_SEARCH_MONO},
    {"SEARCH_P3P6", k_SEARCH_P3P6},
    {"SEARCH_SPGR", k_SEARCH_SPGR},
    {"SEARCH_SYMM", k_SEARCH_SYMM},
    {"SEARCH_TETRA", k_SEARCH_TETRA},
    {"SET", k_SET},
    {"SETTING", k_SETTING},
    {"SFAC", k_SFAC},
    {"SF_HKL", k_SF_HKL},
    {"SG", k_SG},
    {"SG_ALL", k_SG_ALL},
    {"SG_EXTI", k_SG_EXTI},
    {"SG_INFO", k_SG_INFO},
    {"SG_SUB", k_SG_SUB},
};

}  // namespace

// The span refers to the constant array and copies nothing. The array and its literals have static
// storage, so the view stays valid for the whole run and callers may keep it.
std::span<const HelpBlock> blocks_91_to_130() { return BLOCKS; }

}  // namespace TEXT_MODULE::KEYWORD_HELP
