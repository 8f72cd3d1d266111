// Every word that selects a keyword's help block, grouped under the keyword's name in
// HELP_STRING; the block printed is that name's help number.
#include "src/HELP/help_aliases.h"

namespace HELP_DATA {

namespace {
// Array gN holds the words of one help block, and row N of HELP_GROUPS gives it its name; keep the
// two in step when a group is inserted. block_of_word compares whole words with case kept, and
// read_help_names upper-cases what was typed, so an entry with a lower-case letter would not match
// a typed name.
constexpr std::string_view g1[] = {"ABSENT_HKL", "HKL_ABSENT"};
constexpr std::string_view g2[] = {
    "ABSORPTION",
    "ABSORPTION_CALC",
    "CALC_ABSORPTION",
    "MU",
    "MU_CALC",
    "CALC_MU"};
// CIF selects the ACTA block, while CIF_FILE is in g94 and CREATE_CIF in g21. No prefix is
// matched, so words that begin alike can belong to different groups.
constexpr std::string_view g3[] = {"ACTA", "CIF"};
constexpr std::string_view g4[] = {"ANG", "ANGLE"};
// A group of one word still repeats its own name, because the lookup compares aliases and not
// group names. The whole-list request looks up each HELP_STRING entry in the same way, so a name
// absent from its array would be reported there as an unknown keyword.
constexpr std::string_view g5[] = {"APPLY_OP"};
constexpr std::string_view g6[] = {"ATOM", "ATM"};
constexpr std::string_view g7[] = {
    "ATOM_LIST",
    "ATOM_LST",
    "LIST_ATOM_LIST",
    "LIST_ATOMS",
    "LST_ATOMS",
    "WRITE_ATOMS",
    "WRITE_ATMS"};
constexpr std::string_view g8[] = {"BARY", "CENTROID"};
constexpr std::string_view g9[] = {"BEAM"};
// The place of a word in its array has no meaning: BVPARM comes second here and is still the
// group's name.
constexpr std::string_view g10[] = {"BVPAR", "BVPARM"};
constexpr std::string_view g11[] = {"CELL", "CELL_PARAMETERS"};
constexpr std::string_view g12[] = {"CELL_ESD", "ESD_CELL", "CELLSD"};
constexpr std::string_view g13[] = {"CHEM", "CHEM_FORM", "CHEMICAL_FORMULA"};
constexpr std::string_view g14[] = {"CIF_EXTRACT", "EXTRACT_CIF", "EXTRACT_FROM_CIF"};
constexpr std::string_view g15[] = {"CREATE_CLONE", "CLONE", "CLONE_FRAGMENT"};
constexpr std::string_view g16[] = {"CONN", "CONNECT"};
constexpr std::string_view g17[] = {"CONT"};
constexpr std::string_view g18[] = {"CREATE_ACE"};
constexpr std::string_view g19[] = {"CREATE_CEL"};
constexpr std::string_view g20[] = {"CREATE_CFL"};
constexpr std::string_view g21[] = {"CREATE_CIF"};
constexpr std::string_view g22[] = {"CREATE_FST"};
constexpr std::string_view g23[] = {"CREATE_FHZ"};
// HKLF5 alone selects the block of CREATE_HKLF5. The reading words, READ_HKLF5 and FILE_HKLF5, are
// kept in g98 under a block of their own.
constexpr std::string_view g24[] = {"CREATE_HKLF5", "WRITE_HKLF5", "HKLF5"};
constexpr std::string_view g25[] = {"CREATE_INS"};
constexpr std::string_view g26[] = {"CREATE_PCR"};
constexpr std::string_view g27[] = {"CREATE_PDB"};
constexpr std::string_view g28[] = {"REPORT", "CREATE_REPORT"};
constexpr std::string_view g29[] = {"CREATE_SOLVE", "CREATE_TO_SOLVE", "SOLVE"};
constexpr std::string_view g30[] = {"CREATE_TIDY", "CREATE_TIDY_FILE"};
constexpr std::string_view g31[] = {"CREATE_XYZ"};
constexpr std::string_view g32[] = {"D_HKL", "DHKL"};
constexpr std::string_view g33[] = {"D_HKL_MAX", "DMAX"};
// Underscores are not dropped or added before the comparison, so every accepted spelling needs its
// own entry. DSTARHKL and DSTAR_HKL are both found, while D_STARHKL is not listed and would be
// refused. All ten words lead to the name D_REC.
constexpr std::string_view g34[] = {
    "D_STAR",
    "D_STAR_HKL",
    "DSTAR",
    "DSTARHKL",
    "DSTAR_HKL",
    "D_REC",
    "D_REC_HKL",
    "DREC",
    "DRECHKL",
    "DREC_HKL"};
constexpr std::string_view g35[] = {"DATA_ATOMIC", "ATOMIC_DATA"};
constexpr std::string_view g36[] = {
    "DATA_NEUTRONS",
    "NEUTRONS_DATA",
    "DATA_NEUTRON",
    "NEUTRON_DATA"};
constexpr std::string_view g37[] = {"DATA_XRAYS", "XRAYS_DATA", "DATA_XRAY", "XRAY_DATA"};
constexpr std::string_view g38[] = {"DIAG", "DIAG_MAT", "DIAG_MATR", "DIAG_MATRIX"};
constexpr std::string_view g39[] = {"DIFF", "DIFFERENCE", "DIFF_CALC"};
constexpr std::string_view g40[] = {"DIR_ANG", "DIRANG", "DIRECT_ANGLE"};
constexpr std::string_view g41[] = {"DIST", "DISTANCE", "ATOMIC_DISTANCE"};
// POS_H must stay distinct from POS_HKL in g65; the whole-word comparison is what keeps the two
// blocks apart.
constexpr std::string_view g42[] = {"DIST_DHA", "DHA", "POS_H", "CALC_POS_H"};
// The bare DIST_ is a word of its own, different from DIST in g41. It survives the trimming done
// in HELP_ON_LINE, which removes blanks and leaves the underscore.
constexpr std::string_view g43[] = {"DIST_", "DIST_X", "DIST_MULT"};
constexpr std::string_view g44[] = {"DIST_NEW"};
constexpr std::string_view g45[] = {"DIST_COL", "DIST_NEW_COL"};
// The plus sign is compared as an ordinary character, so DIST_+ needs its entry beside DIST_PLUS.
constexpr std::string_view g46[] = {"DIST_PLUS", "DIST_+"};
constexpr std::string_view g47[] = {"EDIT"};
// EQUIV_ATOM and EQUIV_ATOMS belong here, but EQUIV alone selects the reflection block EQUIV_HKL
// through g49.
constexpr std::string_view g48[] = {
    "SITE_INFO",
    "INFO_SITE",
    "ATOM_SITE",
    "SITE_ATOM",
    "LIST_SITE_INFO",
    "GEN_EQUIV_ATOMS",
    "WYCKOFF",
    "EQUIV_ATOM",
    "EQUIV_ATOMS"};
constexpr std::string_view g49[] = {
    "EQUIV",
    "EQUIV_HKL",
    "SEARCH_EQUIV",
    "SEARCH_EQUIV_HKL",
    "FIND_EQUIV",
    "FIND_EQUIV_HKL"};
constexpr std::string_view g50[] = {"EULER_TO_KAPPA"};
// In the help lookup these words only select a text to print: asking for help on STOP shows the
// EXIT block and ends nothing.
constexpr std::string_view g51[] = {"EXIT", "X", "QUIT", "END", "STOP"};
constexpr std::string_view g52[] = {"FILE"};
constexpr std::string_view g53[] = {"FIND_HKL", "FINDHKL", "SEARCH_HKL"};
constexpr std::string_view g54[] = {
    "FIND_HKL_LIST",
    "FIND_HKL_LST",
    "EXTRACT_HKL_LIST",
    "EXTRACT_HKL_LST"};
constexpr std::string_view g55[] = {"FRIEDEL", "FRIEDEL_PAIRS"};
constexpr std::string_view g56[] = {"GEN_HKL", "GENERATE_HKL", "GENERATE_HKL_LIST"};
constexpr std::string_view g57[] = {
    "GET_FORMAL_CHARGES",
    "FORMAL_CHARGES",
    "GET_FORMAL_CHARGE",
    "FORMAL_CHARGE"};
constexpr std::string_view g58[] = {
    "GET_TRANSF_MAT",
    "GET_TRANS_MAT",
    "GTM",
    "GET_MAT",
    "SEARCH_MAT",
    "SEARCH_TRANSF_MAT"};
constexpr std::string_view g59[] = {"HEADER", "HEAD"};
constexpr std::string_view g60[] = {"HEX_RHOMB", "HEXA_RHOMB", "HEX_TO_RHOMB", "HEXA_TO_RHOMB"};
constexpr std::string_view g61[] = {"HKL"};
constexpr std::string_view g62[] = {"HKL_DIFF", "DIFF_HKL"};
constexpr std::string_view g63[] = {"MULT_HKL", "MULT", "HKL_MULT", "MUL_HKL", "MUL", "HKL_MUL"};
constexpr std::string_view g64[] = {"HKL_NEG", "HKL_NEGATIVE", "NEG_HKL", "NEGATIVE_HKL"};
constexpr std::string_view g65[] = {"HKL_POS", "HKL_POSITIVE", "POS_HKL", "POSITIVE_HKL"};
constexpr std::string_view g66[] = {"INSIDE"};
constexpr std::string_view g67[] = {"KAPPA_TO_EULER"};
constexpr std::string_view g68[] = {"LIST_EXTI", "LIST_EXTI_RULE", "LST_EXTI", "LST_EXTI_RULE"};
// The bare MAX and HKL_MAX select LIST_HKL_MAX. The words with FC in them, such as MAX_FC, are in
// g70 and select LIST_HKL_FC_MAX.
constexpr std::string_view g69[] = {"LIST_HKL_FO_MAX", "LIST_HKL_MAX", "HKL_MAX", "MAX"};
constexpr std::string_view g70[] = {
    "LIST_HKL_FC_MAX",
    "HKL_FC_MAX",
    "FC_MAX",
    "FCMAX",
    "MAX_FC",
    "MAXFC"};
constexpr std::string_view g71[] = {
    "KEY",
    "KEYS",
    "LST_KEYS",
    "LIST_KEYS",
    "LST_KEYWORDS",
    "LIST_KEYWORDS"};
constexpr std::string_view g72[] = {"LST_LAUE", "LIST_LAUE", "LST_LAUE_CLASS", "LIST_LAUE_CLASS"};
constexpr std::string_view g73[] = {
    "LST_MAT",
    "LST_MATR",
    "LST_MATRIX",
    "LIST_MAT",
    "LIST_MATR",
    "LIST_MATRIX"};
// The USER ending separates these from g73: LST_MAT selects LIST_MATR and LST_MAT_USER selects
// LIST_MATR_USER. MAT_USER, without LST or LIST, is in g155.
constexpr std::string_view g74[] = {
    "LST_MAT_USER",
    "LST_MATR_USER",
    "LST_MATRIX_USER",
    "LIST_MAT_USER",
    "LIST_MATR_USER",
    "LIST_MATRIX_USER",
    "MAT_LST_USER",
    "MAT_LIST_USER",
    "MATR_LST_USER",
    "MATR_LIST_USER"};
constexpr std::string_view g75[] = {"LST_SG", "LIST_SG", "LIST_SPACE_GROUPS"};
constexpr std::string_view g76[] = {"MAG", "MAGNETIC"};
// HELP and MAN share one block, while the words with HTML in them lead to MAN_HTML through g78.
constexpr std::string_view g77[] = {"MAN", "HELP"};
constexpr std::string_view g78[] = {"MAN_HTML", "HTML_MAN", "HTML", "HELP_HTML", "HTML_HELP"};
constexpr std::string_view g79[] = {"MATMUL"};
constexpr std::string_view g80[] = {"MAT", "MATR", "MATRIX"};
constexpr std::string_view g81[] = {"MENDEL"};
constexpr std::string_view g82[] = {"MERGE"};
constexpr std::string_view g83[] = {"MONOCLINIC", "MONOC", "MONOCL"};
constexpr std::string_view g84[] = {"NEWS"};
constexpr std::string_view g85[] = {"NIGGLI", "NIGGLI_CELL"};
constexpr std::string_view g86[] = {"OBV_REV", "OBVERSE_REVERSE"};
constexpr std::string_view g87[] = {"PAUSE"};
constexpr std::string_view g88[] = {"PERMUT"};
constexpr std::string_view g89[] = {"PLANE", "PLAN"};
constexpr std::string_view g90[] = {"Q_HKL", "QHKL"};
constexpr std::string_view g91[] = {
    "QVEC",
    "Q_VEC",
    "Q_VECTOR",
    "KVEC",
    "K_VEC",
    "K_VECTOR",
    "MOD_VEC",
    "MODULATION_VECTOR"};
constexpr std::string_view g92[] = {"READ_ACE", "READ_ACE_FILE", "READ_CARINE"};
constexpr std::string_view g93[] = {"READ_CEL", "READ_CEL_FILE", "READ_POWDERCELL"};
constexpr std::string_view g94[] = {"READ_CIF", "READ_CIF_FILE", "CIF_FILE"};
constexpr std::string_view g95[] = {"READ_EXP"};
constexpr std::string_view g96[] = {"READ_FACES", "FACES"};
constexpr std::string_view g97[] = {"FCF_FILE", "FILE_FCF", "READ_FCF"};
constexpr std::string_view g98[] = {"READ_HKLF5", "FILE_HKLF5"};
constexpr std::string_view g99[] = {"READ_INS", "READ_INS_FILE", "INS_FILE"};
constexpr std::string_view g100[] = {"READ_LST"};
constexpr std::string_view g101[] = {"READ_NREPORT", "READ_NREPORT_HTML", "READ_HTMLREPORT"};
constexpr std::string_view g102[] = {"READ_P4P"};
constexpr std::string_view g103[] = {"READ_PCR", "READ_PCR_FILE", "PCR_FILE"};
constexpr std::string_view g104[] = {"READ_PDB"};
constexpr std::string_view g105[] = {"READ_SEQ", "SEQ", "READ_SEQ_FILE"};
constexpr std::string_view g106[] = {"READ_SPF", "READ_SUPERFLIP", "READ_EDMA"};
constexpr std::string_view g107[] = {"READ_SFRM", "READ_SFRM_HEADER"};
constexpr std::string_view g108[] = {"READ_TIDY_OUT"};
constexpr std::string_view g109[] = {"READ_XYZ"};
constexpr std::string_view g110[] = {"REC_ANG", "RECANG", "RECIPROCAL_ANGLE"};
constexpr std::string_view g111[] = {"REDUCE", "REDUCE_CELL", "REDUCED", "REDUCED_CELL"};
constexpr std::string_view g112[] = {"RESET", "RAZ", "INIT", "INITIALIZATION"};
constexpr std::string_view g113[] = {"RINT", "R_INT"};
constexpr std::string_view g114[] = {"RHOMB_HEX", "RHOMB_HEXA", "RHOMB_TO_HEX", "RHOMB_TO_HEXA"};
constexpr std::string_view g115[] = {"SAVE_SETTINGS", "SAVE_SETTING", "SAVE_SETUP"};
constexpr std::string_view g116[] = {"SEARCH_EXTI", "FIND_EXTI"};
constexpr std::string_view g117[] = {
    "SEARCH_MONO",
    "SEARCH_MONOCLINIC",
    "GET_MONO",
    "GET_MONOCLINIC"};
constexpr std::string_view g118[] = {"SEARCH_P3P6", "P3P6"};
// SEARCH_GROUP is found here, but the shortcuts GSG, SSG and SGG of the expert list are not in the
// table, so help asked for under those words is refused.
constexpr std::string_view g119[] = {
    "SEARCH_SPGR",
    "SEARCH_SPACE_GROUP",
    "SEARCH_GROUP",
    "CHECK_SPGR",
    "CHECK_SPACE_GROUP",
    "VORSKAT"};
constexpr std::string_view g120[] = {"SEARCH_SYMM"};
constexpr std::string_view g121[] = {
    "SEARCH_TETRA",
    "SEARCH_TETRAGONAL",
    "GET_TETRA",
    "GET_TETRAGONAL"};
// SET has its own block; SETTING, SETTINGS and SETUP share the next one.
constexpr std::string_view g122[] = {"SET"};
constexpr std::string_view g123[] = {"SETTING", "SETTINGS", "SETUP"};
constexpr std::string_view g124[] = {"SFAC"};
constexpr std::string_view g125[] = {"SF_HKL", "SFAC_HKL"};
constexpr std::string_view g126[] = {"SG", "SPGR", "SPACE_GROUP"};
// The order of the parts matters: SG_INFO_EXTI and SG_EXTI_INFO select SG_ALL, whereas SG_EXTI is
// in g128 and SG_INFO in g129. Moving a word between these three arrays changes which text the
// user sees.
constexpr std::string_view g127[] = {
    "SG_ALL",
    "SP_ALL",
    "SG_INFO_EXTI",
    "SP_INFO_EXTI",
    "SG_EXTI_INFO",
    "SP_EXTI_INFO"};
constexpr std::string_view g128[] = {
    "SG_EXTI",
    "SP_EXTI",
    "SG_EXTINCTIONS",
    "SPACE_GROUP_EXTI",
    "LIST_EXTINCTIONS"};
constexpr std::string_view g129[] = {"SG_INFO", "SP_INFO", "SPACE_GROUP_INFO"};
constexpr std::string_view g130[] = {"SG_SUB"};
constexpr std::string_view g131[] = {"SHAN", "SHANNON"};
constexpr std::string_view g132[] = {"SHELL"};
// A keyword may begin with a digit because it is only string data. 2TH_SHIFT selects SHIFT_2TH,
// while 2TH alone is in g151 and selects TWO_THETA.
constexpr std::string_view g133[] = {"SHIFT_2TH", "SHIFT_2THETA", "2TH_SHIFT", "2THETA_SHIFT"};
constexpr std::string_view g134[] = {"SIZE", "CRYSTAL_SIZE"};
constexpr std::string_view g135[] = {"SORT"};
constexpr std::string_view g136[] = {"STAR_K"};
constexpr std::string_view g137[] = {"STL", "SINTHETA/WAVE", "SINTHETA/LAMBDA"};
constexpr std::string_view g138[] = {"SUPERCELL"};
constexpr std::string_view g139[] = {"SYMM", "SYM", "SYMMETRY_OPERATOR"};
constexpr std::string_view g140[] = {"SYST", "CMD", "COMMAND", "DOS", "DOS_COMMAND"};
constexpr std::string_view g141[] = {"THERM", "THERMAL", "ADP"};
constexpr std::string_view g142[] = {"THERM_SHELX", "THERMAL_SHELX", "ADP_SHELX"};
constexpr std::string_view g143[] = {"THETA", "TH", "TH_HKL", "THETAHKL", "THETA_HKL"};
constexpr std::string_view g144[] = {"TITL", "TITLE"};
constexpr std::string_view g145[] = {
    "TOLMAN_CONE_ANGLE",
    "TOLMAN_CONE",
    "TOLMAN_ANGLE",
    "CONE_ANGLE",
    "CONE",
    "TOLMAN"};
constexpr std::string_view g146[] = {"TRANSLATION", "TRANS", "TRANSLATE", "MOVE", "SHIFT"};
constexpr std::string_view g147[] = {"TRANSMISSION"};
constexpr std::string_view g148[] = {"TRICLINIC", "TRICL"};
constexpr std::string_view g149[] = {
    "HEXA_TWIN",
    "HEXA_TWINNING",
    "HEXAGONAL_TWIN",
    "HEXAGONAL_TWINNING",
    "TWIN_HEXA",
    "TWIN_HEXAGONAL",
    "TWINNING_HEXA",
    "TWINNING_HEXAGONAL"};
constexpr std::string_view g150[] = {"TWIN_PSEUDO_HEXA"};
constexpr std::string_view g151[] = {
    "2THETA",
    "2TH",
    "2TH_HKL",
    "2THETA_HKL",
    "TWO_THETA",
    "TWO_THETA_HKL"};
constexpr std::string_view g152[] = {"UB_MAT", "UB_MATRIX"};
constexpr std::string_view g153[] = {"UNIT"};
constexpr std::string_view g154[] = {"UPDATE", "DOWNLOAD"};
// MAT_USER selects USER_MAT, and MAT without the ending selects MATRIX through g80.
constexpr std::string_view g155[] = {
    "USER_MAT",
    "USER_MATR",
    "USER_MATRIX",
    "MAT_USER",
    "MATR_USER",
    "MATRIX_USER"};
constexpr std::string_view g156[] = {"WATER", "WATER_H"};
constexpr std::string_view g157[] = {"WAVE", "WAVELENGTH", "WL"};
constexpr std::string_view g158[] = {"WEB", "INTERNET"};
constexpr std::string_view g159[] = {"WRITE_ADP", "WRITE_UIJ"};
constexpr std::string_view g160[] = {
    "WRITE_BEAM",
    "WRITE_INCIDENT_BEAM",
    "OUTPUT_BEAM",
    "OUTPUT_INCIDENT_BEAM"};
constexpr std::string_view g161[] = {"WRITE_CELL", "OUTPUT_CELL"};
constexpr std::string_view g162[] = {"WRITE_CHEM", "OUTPUT_CHEM"};
constexpr std::string_view g163[] = {
    "WRITE_DEVICE",
    "OUTPUT_DEVICE",
    "DEVICE",
    "WRITE_DIFFRACTO",
    "OUTPUT_DIFFRACTO",
    "DIFFRACTO",
    "WRITE_DIFFRACTOMETER",
    "DIFFRACTOMETER"};
constexpr std::string_view g164[] = {"WRITE_QVEC", "OUTPUT_QVEC"};
constexpr std::string_view g165[] = {"WRITE_REF", "WRITE_REFERENCE", "REF", "REFERENCE"};
constexpr std::string_view g166[] = {"WRITE_SG", "WRITE_SPACE_GROUP"};
constexpr std::string_view g167[] = {"WRITE_SUPERCELL", "OUTPUT_SUPERCELL"};
constexpr std::string_view g168[] = {
    "WRITE_SYM_OP",
    "WRITE_SYMM_OP",
    "WRITE_SYM",
    "WRITE_SYMM",
    "WRITE_SYMOP"};
constexpr std::string_view g169[] = {"WRITE_WAVE", "OUTPUT_WAVE"};
constexpr std::string_view g170[] = {"WRITE_ZUNIT"};
// X_WAVE has a block apart from WAVE in g157, and X alone is an EXIT word in g51.
constexpr std::string_view g171[] = {"XRAYS_WAVELENGTH", "X_WAVE"};
constexpr std::string_view g172[] = {"ZUNIT", "Z", "Z_UNIT"};
}  // namespace

// Joins each name to its array of words. block_of_word scans the rows from the top and passes the
// name of the first match to help_number: DHA is found in g42, whose row is DIST_DHA, so the block
// printed is help_number("DIST_DHA"). A word placed in two arrays would select the earlier row. An
// array without a row here is out of reach of the lookup, and pairing a name with the wrong array
// prints another keyword's help without any message.
constexpr HelpGroup HELP_GROUPS[] = {
    {"ABSENT_HKL", g1},
    {"ABSORPTION", g2},
    {"ACTA", g3},
    {"ANG", g4},
    {"APPLY_OP", g5},
    {"ATOM", g6},
    {"ATOM_LIST", g7},
    {"BARY", g8},
    {"BEAM", g9},
    {"BVPARM", g10},
    {"CELL", g11},
    {"CELL_ESD", g12},
    {"CHEM", g13},
    {"CIF_EXTRACT", g14},
    {"CLONE", g15},
    {"CONN", g16},
    {"CONT", g17},
    {"CREATE_ACE", g18},
    {"CREATE_CEL", g19},
    {"CREATE_CFL", g20},
    {"CREATE_CIF", g21},
    {"CREATE_FST", g22},
    {"CREATE_FHZ", g23},
    {"CREATE_HKLF5", g24},
    {"CREATE_INS", g25},
    {"CREATE_PCR", g26},
    {"CREATE_PDB", g27},
    {"CREATE_REPORT", g28},
    {"CREATE_SOLVE", g29},
    {"CREATE_TIDY", g30},
    {"CREATE_XYZ", g31},
    {"D_HKL", g32},
    {"D_HKL_MAX", g33},
    {"D_REC", g34},
    {"DATA_ATOMIC", g35},
    {"DATA_NEUTRONS", g36},
    {"DATA_XRAYS", g37},
    {"DIAG_MAT", g38},
    {"DIFF", g39},
    {"DIR_ANG", g40},
    {"DIST", g41},
    {"DIST_DHA", g42},
    {"DIST_MULT", g43},
    {"DIST_NEW", g44},
    {"DIST_NEW_COL", g45},
    {"DIST_PLUS", g46},
    {"EDIT", g47},
    {"EQUIV_ATOMS", g48},
    {"EQUIV_HKL", g49},
    {"EULER_TO_KAPPA", g50},
    {"EXIT", g51},
    {"FILE", g52},
    {"FIND_HKL", g53},
    {"FIND_HKL_LIST", g54},
    {"FRIEDEL", g55},
    {"GEN_HKL", g56},
    {"GET_FORMAL_CHARGES", g57},
    {"GET_TRANS_MAT", g58},
    {"HEADER", g59},
    {"HEX_RHOMB", g60},
    {"HKL", g61},
    {"HKL_DIFF", g62},
    {"HKL_MULT", g63},
    {"HKL_NEG", g64},
    {"HKL_POS", g65},
    {"INSIDE", g66},
    {"KAPPA_TO_EULER", g67},
    {"LIST_EXTI", g68},
    {"LIST_HKL_MAX", g69},
    {"LIST_HKL_FC_MAX", g70},
    {"LIST_KEYS", g71},
    {"LIST_LAUE", g72},
    {"LIST_MATR", g73},
    {"LIST_MATR_USER", g74},
    {"LIST_SG", g75},
    {"MAG", g76},
    {"MAN", g77},
    {"MAN_HTML", g78},
    {"MATMUL", g79},
    {"MATRIX", g80},
    {"MENDEL", g81},
    {"MERGE", g82},
    {"MONOCLINIC", g83},
    {"NEWS", g84},
    {"NIGGLI", g85},
    {"OBV_REV", g86},
    {"PAUSE", g87},
    {"PERMUT", g88},
    {"PLANE", g89},
    {"Q_HKL", g90},
    {"QVEC", g91},
    {"READ_ACE", g92},
    {"READ_CEL", g93},
    {"READ_CIF", g94},
    {"READ_EXP", g95},
    {"READ_FACES", g96},
    {"READ_FCF", g97},
    {"READ_HKLF5", g98},
    {"READ_INS", g99},
    {"READ_LST", g100},
    {"READ_NREPORT", g101},
    {"READ_P4P", g102},
    {"READ_PCR", g103},
    {"READ_PDB", g104},
    {"READ_SEQ", g105},
    {"READ_SPF", g106},
    {"READ_SFRM", g107},
    {"READ_TIDY_OUT", g108},
    {"READ_XYZ", g109},
    {"REC_ANG", g110},
    {"REDUCE_CELL", g111},
    {"RESET", g112},
    {"RINT", g113},
    {"RHOMB_HEX", g114},
    {"SAVE_SETTINGS", g115},
    {"SEARCH_EXTI", g116},
    {"SEARCH_MONO", g117},
    {"SEARCH_P3P6", g118},
    {"SEARCH_SPGR", g119},
    {"SEARCH_SYMM", g120},
    {"SEARCH_TETRA", g121},
    {"SET", g122},
    {"SETTING", g123},
    {"SFAC", g124},
    {"SF_HKL", g125},
    {"SG", g126},
    {"SG_ALL", g127},
    {"SG_EXTI", g128},
    {"SG_INFO", g129},
    {"SG_SUB", g130},
    {"SHANNON", g131},
    {"SHELL", g132},
    {"SHIFT_2TH", g133},
    {"SIZE", g134},
    {"SORT", g135},
    {"STAR_K", g136},
    {"STL", g137},
    {"SUPERCELL", g138},
    {"SYMM", g139},
    {"SYST", g140},
    {"THERM", g141},
    {"THERM_SHELX", g142},
    {"THETA", g143},
    {"TITL", g144},
    {"TOLMAN_ANGLE", g145},
    {"TRANSLATION", g146},
    {"TRANSMISSION", g147},
    {"TRICLINIC", g148},
    {"TWIN_HEXA", g149},
    {"TWIN_PSEUDO_HEXA", g150},
    {"TWO_THETA", g151},
    {"UB_MATRIX", g152},
    {"UNIT", g153},
    {"UPDATE", g154},
    {"USER_MAT", g155},
    {"WATER_H", g156},
    {"WAVE", g157},
    {"WEB", g158},
    {"WRITE_ADP", g159},
    {"WRITE_BEAM", g160},
    {"WRITE_CELL", g161},
    {"WRITE_CHEM", g162},
    {"WRITE_DEVICE", g163},
    {"WRITE_QVEC", g164},
    {"WRITE_REF", g165},
    {"WRITE_SG", g166},
    {"WRITE_SUPERCELL", g167},
    {"WRITE_SYM_OP", g168},
    {"WRITE_WAVE", g169},
    {"WRITE_ZUNIT", g170},
    {"X_WAVE", g171},
    {"ZUNIT", g172},
};

// The span covers the whole table, its length taken from the array, so a new row is scanned
// without any count to change. The table has static storage: the view stays valid for the run and
// can be asked for on every lookup without a copy.
std::span<const HelpGroup> help_groups() { return HELP_GROUPS; }

}  // namespace HELP_DATA
