// The command-keyword interpreter: its entry, the parsed line, the keyword chain and its arms,
// and the command-file reader. The argument services that the arms share with the data-keyword
// interpreter are in src/keyword_args.h.
//
// The code is split by groups of arms: src/read_KEYW/read_KEYW.cpp (the line, the matching, the
// command-file reader's second pass), src/read_KEYW/command_file.cpp (its first pass), src/read_KEYW/table.cpp (the chain of the 198 arms with their
// spellings), src/read_KEYW/modes.cpp (mode, debug, detail and CIF-output arms),
// src/read_KEYW/hkl_files.cpp (reflection-file, Fo/Fc and difference arms) and
// src/read_KEYW/data_files.cpp (data-file names and the structure readers),
// src/read_KEYW/matrix.cpp (matrix, UB-matrix, HKLF5, cell-setting, twin and goniometer arms),
// src/read_KEYW/geometry.cpp (distance, connectivity, angle, plane, centroid and cone-angle
// arms), src/read_KEYW/lists.cpp (value lists, 2theta shift, ADP conversion and the number
// and label readers of the arms), src/read_KEYW/symmetry.cpp (space-group information and
// symmetry-operator arms), src/read_KEYW/output.cpp (structure-file creation and output
// requests), src/read_KEYW/search.cpp (absence, space-group and symmetry searches) and
// src/read_KEYW/reflections.cpp (reflection lookup, rules, merging, sorting, generation and
// pattern arms).
//
// Case rule: file names and commands keep the case in which they were typed; keywords and
// option words are compared upper-cased.
//
// Command-keyword interpreter, arm chain, both passes over a command file (the first in
// `command_file.cpp`); a matrix keyword refuses a singular matrix, or an element beyond the range
// of a change of axes, and keeps the matrix in use (`matrix.cpp`); a reflection-file line (FILE and
// its shortcuts) refuses a file missing, empty or whose first record the reader cannot read before
// the reflections held give way (`hkl_files.cpp`, through the reader's `SHELX_FIRST_RECORD_READS`).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Action.h"
#include "src/math_mod.h"

// One input line for the command keywords. READ_LINE: the line as the caller holds it (typed,
// or as the data-keyword interpreter left it: upper case but for the file name of a file
// keyword). It is upper-cased in place unless the keyword takes a file name. The line typed
// is taken from the data-keyword interpreter's copy when READ_LINE is that line, else READ_LINE
// itself is the typed text. Fills READ_KEYW::KEYWORD_LINE, sets the detail switch for the line
// (the texts NO_DETAILS or NO_OUT anywhere in it clear DETAILS_ON_SCREEN; otherwise DETAILS or
// OUT anywhere set it), and runs the arm whose spelling equals the keyword; sets
// UNKNOWN_KEYWORD when no arm matches (never clears it: the callers clear it). Writes nothing
// for an unknown keyword: the caller reports it. A line with more than 60 arguments is refused
// with a message by a known keyword (nothing is recorded).
void IDENTIFICATION_KEYWORDS(std::string& READ_LINE);

// The first pass over a command file: reads the command file open on the unit from its current position to its end and passes
// each significant line to IDENTIFICATION_CFL_KEYWORDS and, when that does not know it, to
// IDENTIFICATION_KEYWORDS; nothing is run. Comment lines ("!" or "#" first) and blank lines
// are skipped, a trailing "!" comment is cut. A line neither interpreter knows is reported
// and the loop goes on. A read error is reported and ends the loop. Neither opens nor closes
// the unit. (Code: read_KEYW/command_file.cpp.)
void READ_CFL_INPUT_FILE(int unit);

// What the first pass does with one significant line (its text cleaned as above): records it
// through the two interpreters; leaves it to the sorter, which has done with it what it had to
// (held it, or run it); stops there, the rest of the file left unread on the unit; or ends the
// list at it (the line is an exit word).
enum class CommandLineTurn { record, taken, stop, end };
using CommandLineSorter = std::function<CommandLineTurn(const std::string& text)>;

// The first pass with a sorter that decides the turn of each line (every line is recorded
// without one). True when it stopped at a line, the unit left just after it; false at the end
// of the file, of the list, or at a read error.
bool READ_CFL_INPUT_FILE(int unit, const CommandLineSorter& sorter);

namespace READ_KEYW {

// One line through the two interpreters, as every road gives it: the unknown-keyword flags
// cleared, the data-keyword interpreter, then the command-keyword interpreter when the first
// does not know the keyword. True when one of them knew it (the caller reports an unknown one).
// (Code: read_KEYW/command_file.cpp.)
bool interpret_line(std::string& line);

// One line recorded as the first pass records it: the data-keyword interpreter, then the
// command-keyword interpreter when the first does not know it; a line neither knows is
// reported with its text and is a step not done.
void record_command_line(const std::string& text);

}  // namespace READ_KEYW

// The command-file reader of a second pass (no road of the program takes it now: a command
// file of any name runs line by line as a .cfl does, src/keyword_file.h). UNIT: an open
// command file, already read once line by line through both interpreters
// (READ_CFL_INPUT_FILE). Rewinds it and gives to IDENTIFICATION_KEYWORDS the
// lines that the first pass gave to the data-keyword interpreter alone (their keyword is a
// data keyword, such as HKL or SO_XXX): every other command line was interpreted once already
// and is not interpreted again. Lines are left-adjusted and keep their typed case; blank lines
// and lines beginning with "!" or "#" are skipped. A read error writes "Error reading file"
// between empty lines and returns. At the end of the file: without BEAM, a content given by
// CONT, SFAC/UNIT or CHEM sets the X-ray beam (INCIDENT_BEAM); a formula (CHEM) without Z
// writes "  >> ZUNIT keyword is missing ! " between empty lines and stops the program.
void READ_INPUT_FILE_KEYWORDS(int UNIT);

namespace READ_KEYW {

// Capacities and field lengths of the parsed line (the length of a file name, FILE_NAME_LENGTH,
// is in src/mirvante_mod.h).
inline constexpr int MAX_ARG = 60;
inline constexpr int NB_VAR = 10;
inline constexpr std::size_t INPUT_KEYWORD_LENGTH = 32;

// The parsed line, rebuilt by every call of IDENTIFICATION_KEYWORDS.
struct KEYWORD_LINE_RECORD {
    std::string INPUT_KEYWORD;  // first item, upper case, a trailing "=" removed (32)
    // The text after the keyword, left-adjusted, the apostrophes that quote removed (a prime of a
    // label kept), a leading "=" dropped;
    // upper case unless the keyword takes a file name (256).
    std::string ARG_LINE;
    // The blank-separated arguments, 64 characters each (blank-padded); slots above NB_ARG
    // are blank. For a file keyword argument 1 keeps its case, the others are upper case.
    MATH_MODULE::OneBased<std::string, MAX_ARG> ARG_STRING;
    int NB_ARG = 0;
    // Scratch of the arms for numeric arguments, zero at every line.
    MATH_MODULE::OneBased<float, NB_VAR> VAR{};
    bool KW_READ_FILE = false;
    // The same line as typed: the whole line, the argument text and the arguments, whole
    // (never cut at 64 characters), in the case typed. File names and commands come from here.
    std::string TYPED_LINE;
    std::string TYPED_ARG_LINE;
    MATH_MODULE::OneBased<std::string, MAX_ARG> TYPED_ARG_STRING;
};
inline KEYWORD_LINE_RECORD KEYWORD_LINE;

// The first word of the line (up to a blank or a comma), upper case, when it holds a slash and
// is a spelling of the chain (SINTHETA/WAVE, SINTHETA/LAMBDA); blank otherwise. A slash ends
// a free-format item, so these spellings are found whole here before the line is read.
std::string slashed_keyword(std::string_view line);

// The file name given as argument i of the line: the whole argument as typed (a "/" does not
// cut it), one pair of enclosing double quotes removed, at most 256 characters. Blank when the
// line has fewer arguments.
std::string file_name_argument(int i = 1);

// The name the FILE= arguments of the line give, the last of them that names one: "FILE="
// alone, or with an empty pair of quotes, names no file. Blank when the line names none, so
// that a writer then takes its own name, never one another keyword recorded.
std::string file_option_name();

// How an expert-only arm behaves outside expert mode: it records nothing and writes nothing
// (silent), or writes " > Unknown <keyword> keyword !" between empty lines (refused), or
// decides itself (own). The "&" arms are never expert-only.
enum class ExpertRule { none, silent, refused, own };

using ArmAction = base::RequiredAction;

// One arm of the keyword chain: its spellings (the first names the arm), its expert rule and
// its action, which every arm has.
struct KeywordArm {
    std::vector<std::string_view> spellings;
    ExpertRule expert;
    ArmAction action;
};

// The chain: 198 arms in their fixed order; no spelling belongs to two arms.
const std::vector<KeywordArm>& keyword_arms();
// The arm one of whose spellings equals the keyword (upper case; trailing blanks ignored), or
// nullptr. Spellings holding a lower-case letter never match.
const KeywordArm* find_arm(std::string_view keyword);

// ---- Arms built so far -------------------------------------------------------------------

// Mode, debug, detail and CIF-output arms.
void arm_EXPERT_MODE();
void arm_USER_MODE();
void arm_MODE();
void arm_DEBUG();
void arm_DEBUG_2();
void arm_DEBUG_3();
void arm_DEBUG_OFF();
void arm_NO_DETAILS();
void arm_ACTA();
void arm_ACTA_OFF();
void arm_HFIX();

// Reflection-file, Fo/Fc and difference arms.
void arm_FILE();
void arm_FCF_FILE();
void arm_HKL_DIFF();
void arm_FIC();
void arm_FST();
void arm_FSD();
void arm_FIT();

// Data-file names and structure readers.
void arm_EDIT();
void arm_READ_P4P();
void arm_READ_PDB();
void arm_READ_SEQ();
void arm_READ_NREPORT();
void arm_READ_ACE();
void arm_READ_CEL();
void arm_READ_CIF();
void arm_READ_EXP();
void arm_READ_FACES();
void arm_READ_INS();
void arm_READ_PCR();
void arm_READ_SPF();
void arm_READ_XYZ();
void arm_READ_TIDY_OUT();
void arm_READ_SFRM();

// Matrix, UB-matrix and HKLF5 arms.
void arm_MAT();
void arm_USER_MAT();
void arm_DIAG();
void arm_TRANSLATION();
void arm_MATMUL();
void arm_GET_TRANSF_MAT();
void arm_REDUCE();
void arm_LST_MAT();
void arm_LST_MAT_USER();
void arm_UB_MAT();
void arm_CREATE_HKLF5();
void arm_FILE_HKLF5();

// Cell-setting, twin-law, Niggli and goniometer-angle arms.
void arm_PERMUT();
void arm_TRICLINIC();
void arm_MONOCLINIC();
void arm_HEXA_TWIN();
void arm_TWIN_PSEUDO_HEXA();
void arm_OBV_REV();
void arm_RHOMB_HEX();
void arm_HEX_RHOMB();
void arm_NIGGLI();
void arm_KAPPA();
void arm_EULER();

// Distance, difference, clone, connectivity, angle, plane, centroid and cone-angle arms.
void arm_DIFF();
void arm_DIST();
void arm_DIST_MULT();
void arm_DIST_NEW();
void arm_DIST_PLUS();
void arm_DIST_DHA();
void arm_DIST_COL();
void arm_CREATE_CLONE();
void arm_CONN();
void arm_BVPAR();
void arm_ANG();
void arm_DIR_ANG();
void arm_REC_ANG();
void arm_PLANE();
void arm_BARY();
void arm_TOLMAN_CONE_ANGLE();

// Value-list, 2theta-shift and ADP-conversion arms.
void arm_STL();
void arm_D_HKL();
void arm_D_STAR();
void arm_Q_HKL();
void arm_THETA();
void arm_2THETA();
void arm_TRANSMISSION();
void arm_SHIFT_2TH();
void arm_THERM();

// Space-group information and symmetry-operator arms.
void arm_SG_ALL();
void arm_SG_INFO();
void arm_SG_EXTI();
void arm_SG_SUB();
void arm_SO_XXX();
void arm_WRITE_SYM_OP();
void arm_APPLY_OP();
void arm_SITE_INFO();

// Reading numbers and labels from the arguments of the line, for the arms above. A number typed
// in one argument is read whole (ATOM_LINE::typed_number: "0,5" is a decimal comma, no number).
// Reals from arguments first to last, one an argument: at most n values into values[0..n-1].
// Returns how many were read before the first argument that gives none (status > 0: a word, a
// decimal comma, a non-finite value; status 0 at the end of the words), which is argument
// first + the count. With commas_separate (the value lists, whose values may be written
// separated by commas, "1.5,2.0"), the arguments are taken as consecutive records instead: a
// null item or a "/" also ends the values, status 0. Later entries are left as they were.
int read_real_list(int first, int last, float* values, int n, int& status, bool commas_separate = false);
// A real from argument i alone, read whole; false (value unchanged) when it does not read or is
// not finite.
bool read_real_argument(int i, float& value);
// The numbers typed among the option words of the line are read whole: an argument, or the text
// after the last "_" or "=" of one (OUT_n, SHELL_n, BVS_x), made of the characters of numbers
// alone (digits, signs, points, the exponent letters E and D, commas) with a digit among them is a
// number where it stands, and one that does not read whole ("1,5", "2.5.1") is none. True when
// every such argument reads; otherwise false, the first refused by name for the keyword, "the
// request is not recorded": the arm then records nothing, and its request flag (when given)
// becomes false, so that the dispatcher runs no request of an earlier line again.
bool numbers_whole(std::string_view keyword, bool* request = nullptr);
// An atom label from argument i, read free-format, at most ATOM_LABEL_LENGTH characters;
// false (label unchanged) when the argument gives none.
bool read_label_argument(int i, std::string& label);

// Reset, shell-command, folder-listing, pause, comment, update, web, water, formal-charge,
// ABIN and REMOVE_511, SIR, X-ray wavelength and version arms (src/read_KEYW/shell.cpp).
void arm_RESET();
void arm_SYST();
void arm_DIR();
void arm_PAUSE();
void arm_REM();
void arm_UPDATE();
void arm_WEB();
void arm_WATER();
void arm_GET_FORMAL_CHARGES();
void arm_ABIN();
void arm_REMOVE_511();
void arm_SIR();
void arm_XRAYS_WAVELENGTH();
void arm_VER();

// Settings, external-program and report arms; space-group and Laue-class lists; the output
// checks of the current model (src/read_KEYW/settings.cpp).
void arm_SET();
void arm_REPORT();
void arm_SETTING();
void arm_SAVE_SETTING();
void arm_LIST_SG();
void arm_LST_LAUE();
void arm_WRITE_CELL();
void arm_WC();
void arm_WRITE_CHEM();
void arm_WRITE_QVEC();
void arm_WRITE_SUPERCELL();
void arm_WRITE_SG();
void arm_WRITE_WAVE();
void arm_WRITE_Z();
void arm_WRITE_DEVICE();
void arm_WRITE_BEAM();

// Help and documentation arms (src/read_KEYW/help.cpp). HELP for the whole keyword list
// switches the log off and the manual output on until the next line: restore_log_after_help,
// called by IDENTIFICATION_KEYWORDS at every line, gives both switches back as they were.
void arm_HELP();
void arm_MAN_HTML();
void arm_MAN_PDF();
void arm_MAN_EXPERT();
void arm_NEWS();
void arm_HEADER();
void arm_KEY();
void restore_log_after_help();

// Element and ion data arms (src/read_KEYW/elements.cpp).
void arm_MENDEL();
void arm_SHAN();
void arm_MAG();
void arm_DATA_NEUTRONS();
void arm_DATA_XRAYS();
void arm_DATA_ATOMIC();

// Refinement-listing, CIF-extraction, reference and reflection-rule listing arms
// (src/read_KEYW/extract.cpp).
void arm_READ_LST();
void arm_CIF_EXTRACT();
void arm_WRITE_BONDS();
void arm_WRITE_REF();
void arm_LIST_EXTI();

// The last arm: END, EXIT, QUIT record nothing.
void arm_END();

// Arms built in src/read_KEYW/output.cpp (structure-file creation, refinement and solution
// inputs, atom listings, cell uncertainties), src/read_KEYW/search.cpp (extinction,
// space-group and Laue-symmetry searches) and src/read_KEYW/reflections.cpp (reflection
// lookup, selection lists, Rint and merging, sort and shell, generation and pattern).
void arm_CREATE_ACE();
void arm_CREATE_CEL();
void arm_CREATE_CFL();
void arm_CREATE_CIF();
void arm_CREATE_FST();
void arm_CREATE_FHZ();
void arm_CREATE_CIF_PYMOL();
void arm_CREATE_INS();
void arm_CREATE_PCR();
void arm_CREATE_XYZ();
void arm_CREATE_PDB();
void arm_CREATE_SOLVE();
void arm_CREATE_TIDY();
void arm_LST_ATOMS();
void arm_WRITE_ADP();
void arm_CELL_ESD();
void arm_SEARCH_EXTI();
void arm_SEARCH_SPGR();
void arm_GSG();
void arm_SEARCH_MONO();
void arm_SEARCH_P3P6();
// Puts back the request and criteria that the last SEARCH_P3P6 line replaced: a search that
// refuses arms nothing, and a later RINT is the Rint it would have been without the line.
void withdraw_SEARCH_P3P6();
void arm_SEARCH_SYMM();
void arm_SEARCH_TETRA();
// Whether the last SEARCH_TETRA line was refused whole (a criterion beyond what the search
// prints): it changed nothing, and the dispatcher runs no search for it.
inline bool SEARCH_TETRA_LINE_REFUSED = false;
void arm_FIND_HKL();
void arm_EQUIV();
void arm_MULT_HKL();
void arm_STRUCT();
void arm_ABSENT_HKL();
void arm_HKL_NEG();
void arm_HKL_POS();
void arm_LIST_HKL_FO_MAX();
void arm_FIND_HKL_LIST();
void arm_RINT();
void arm_MERGE();
// Puts back what the last MERGE, RINT or FRIEDEL line replaced (the group of its crystal-system
// word, the trigonal search of RINT P3P6, the shells of RINT SHELL_n): a computation that
// refuses sets and arms nothing.
void withdraw_merging_request();
// Whether the last MERGE, RINT or FRIEDEL line was refused whole (a group the cell's metric
// cannot hold): it changed nothing, and the dispatcher computes nothing for it.
inline bool MERGING_LINE_REFUSED = false;
void arm_FRIEDEL();
void arm_SORT();
void arm_SHELL();
void arm_SD7();
void arm_ST25();
void arm_GEN_HKL();
// Whether the last GEN_HKL line was refused whole (a strain or crystallite size no powder has):
// it changed nothing, and the dispatcher runs no generation for it.
inline bool GEN_HKL_LINE_REFUSED = false;
// Puts back what the last GEN_HKL line replaced (its request and the pattern settings it
// stored): a run that refuses the request, or makes no product it asked for, leaves every
// value as it was before the line, the normalisation height a pattern could not take
// included.
void withdraw_generation_request();
void arm_D_HKL_MAX();
void arm_LIST_HKL_FC_MAX();
void arm_PDP();
void arm_GEN_SAT();
void arm_INSIDE();


}  // namespace READ_KEYW
