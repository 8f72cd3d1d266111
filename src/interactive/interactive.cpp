/*
 * Runs the session line by line: text from the keyboard or a command file is stripped of comments,
 * tested for exit words, expanded from user shortcuts and handed to the keyword interpreter. The
 * interpreter records the request in global state, and the dispatcher then looks up the first word
 * in a table pairing aliases with an action that reads that state. This order matters, since most
 * actions test flags the interpreter has just set. After the action, the derived content, output
 * files and CIFs are brought into line with the session. A reset clears that shared state and
 * reloads the settings.
 */
#include "src/interactive.h"

#include <algorithm>
#include <string>

#include "base/Fields.h"
#include "base/FreeRead.h"
#include "base/Lines.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/calculs.h"
#include "src/create_CIF.h"
#include "src/cif_writing.h"
#include "src/interactive/groups.h"
#include "src/keys_cif_check.h"
#include "src/macros.h"
#include "src/mirvante_end.h"
#include "src/mirvante_ini.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/read_CELL.h"
#include "src/read_CFL.h"
#include "src/read_CIF_file.h"
#include "src/read_KEYW.h"
#include "src/write_debug.h"
#include "src/write_mod.h"

namespace {

using INTERACTIVE::DispatchGroup;
using INTERACTIVE::KEYWORD_LENGTH;
using INTERACTIVE::READ_LINE_LENGTH;

using READ_CFL::CFL_JOURNAL_UNIT;
using READ_CFL::OOL_JOURNAL_UNIT;

// ---- Keyword loop --------------------------------------------------------------------------

// The first word of a line as a free-format item (a blank or a comma ends it, a slash ends
// the read and leaves it blank, a quoted text is one word), cut to 32 characters,
// left-adjusted and upper-cased. A keyword spelling that holds a slash is one word.
std::string first_word(std::string_view line) {
    // Slashed spellings are asked for first because the free-format read below stops at a slash:
    // SINTHETA/WAVE would otherwise come back as a different word and miss its alias in the
    // dispatch table.
    if (std::string slashed = READ_KEYW::slashed_keyword(line); !slashed.empty()) return slashed;
    std::string word;
    base::read_free(line, word);
    // Cutting to the keyword length here and again in the dispatcher keeps both sides comparing
    // the same text. The alias LIST_TRANSFORMATION_MATRIX_USER has 31 characters and just fits in
    // 32; an alias longer than the limit could not be matched.
    return base::trim(STRINGS_MODULE::U_CASE(base::adjustl(base::cut(word, KEYWORD_LENGTH))));
}

// Lines that are no keyword at all: blank, a first "!" or "#", or REM as the whole first word
// (so REMOVE_511 and REMOVE_H stay keywords).
bool is_comment(std::string_view upper) {
    // The blank test has to stay first: front() on the next line is undefined for an empty view.
    if (base::is_empty_line(upper)) return true;
    if (upper.front() == '!' || upper.front() == '#') return true;
    // The length is tested before the fourth character is read, so a bare REM does not index past
    // its end. The text must already be upper-cased, and REM must stand at its very start.
    return upper.substr(0, 3) == "REM" && (upper.size() == 3 || upper[3] == ' ');
}

using INTERACTIVE::ExitWord;

// Sorts a line into leaving the loop, ending the program or neither. The comparisons are exact and
// the length counts, so the caller must pass upper-cased text without trailing blanks: "X" leaves
// the loop, while "x" or "X " gives None.
ExitWord exit_word_of(std::string_view line) {
    const std::size_t L = line.size();
    if (L >= 4) {
        const std::string_view head = line.substr(0, 4);
        // Just the first four characters are compared, so "STOP NOW" leaves the loop as STOP does.
        // For the same reason a new keyword must not begin with QUIT, EXIT or STOP: the loop would
        // leave before interpreting it.
        if (head == "QUIT" || head == "EXIT" || head == "STOP") return ExitWord::Leave;
    }
    // END must be the whole line, unlike the three words above, so a longer line that begins with
    // END still reaches the interpreter.
    if (L == 3 && line == "END") return ExitWord::Leave;
    if (L == 1 && (line == "X" || line == "Q" || line == "0")) return ExitWord::Leave;
    // The number of repeated characters makes the difference: one X, Q or 0 leaves the loop, two
    // or three end the whole program. Four, as in XXXX, match nothing here and go on as an
    // ordinary keyword.
    if (L == 2 && (line == "XX" || line == "QQ" || line == "00")) return ExitWord::EndOfProgram;
    if (L == 3 && (line == "XXX" || line == "QQQ" || line == "000")) return ExitWord::EndOfProgram;
    return ExitWord::None;
}

// A user shortcut word replaces the whole line by the line it stands for; the first entry
// whose word equals the line's first word (without regard to case) wins.
void expand_shortcut(std::string& typed, std::string& upper) {
    using namespace USER_MODULE;
    // With no shortcuts defined the line is left untouched and its first word is not even parsed.
    if (NB_SHORTCUTS == 0) return;
    const std::string word = first_word(upper);
    if (word.empty()) return;
    // The count is held to the table size so the loop cannot index past the last entry. The
    // entries are numbered from 1, hence the bounds of the loop below.
    const int n = std::min(NB_SHORTCUTS, MAX_SHORTCUTS);
    for (int i = 1; i <= n; ++i) {
        const std::string kw = base::cut(SHORTCUT_KW(i), 64);
        // Both the length and the text must agree, so a shortcut is not triggered by a word that
        // merely begins with it. The typed word is already trimmed, which lets its size be
        // compared with the trimmed length of the entry.
        if (base::len_trim(kw) == static_cast<int>(word.size()) && base::iequal_trim(kw, word)) {
            // The typed and upper-cased forms are replaced together, so that the echo, the keyword
            // lookup and the interpreters work on the same command. Whatever followed the shortcut
            // word on the typed line is dropped: with a shortcut C5 standing for "CELL 5 5 5",
            // typing "C5 7" gives "CELL 5 5 5".
            typed = base::trim(base::cut(SHORTCUT_DETAILS(i), 64));
            upper = STRINGS_MODULE::U_CASE(typed);
            // Expansion is done once and its result is not looked up again, so an entry whose text
            // begins with its own word cannot loop.
            return;
        }
    }
}

// The next line of the loop, as read (cut to 256 characters); false when the loop is to be
// left. The end of input at the keyboard ends the program, as XX does: the prompt cannot be
// answered again and the previous line must not run twice. records counts the records read
// from the command file.
bool next_line(bool keyboard, std::string& raw, int& records) {
    using GLOBAL_VARIABLES::IER;
    if (keyboard) {
        IO_MODULE::WRITE_INFO(" ");
        IO_MODULE::WRITE_INFO(" > Enter keyword: ");
        std::string buffer(READ_LINE_LENGTH, ' ');
        IO_MODULE::READ_INPUT_LINE(buffer);
        // This relies on END_OF_PROGRAM not coming back; if it did, the buffer would be passed on
        // as though a line had been typed.
        if (IER != 0) END_OF_PROGRAM();
        // Held whole: a line too long for the interpreters is refused, not cut.
        raw = buffer;
        return true;
    }
    std::string record;
    // The status has three outcomes: negative for the end of the file, zero for a record read,
    // positive for a record that could not be read. The end of file leaves the loop without a
    // message and without being counted.
    IER = base::read_line(INTERACTIVE::KEYWORD_FILE_UNIT, record);
    if (IER < 0) return false;
    // Counting comes before the error test so that the message gives the number of the failing
    // record itself: when two records were read and the next one fails, it reports 3.
    ++records;
    if (IER > 0) {
        // A record that cannot be read fails again at every try: the file ends here.
        MACROS_MODULE::ERROR_MESSAGE(base::fmt_I(records, 0));
        return false;
    }
    raw = record;
    return true;
}

// One line of the loop; false when the line was an exit word that leaves the loop.
bool run_line(const std::string& raw) {
    using namespace GLOBAL_VARIABLES;
    // The typed text keeps its case for the interpreters (file names); the loop itself tests
    // and echoes the upper-cased form.
    std::string typed = std::string(base::line_text(raw));
    std::string upper = STRINGS_MODULE::U_CASE(typed);
    // Returning true means "carry on with the next line". Comment lines stop here, before the
    // echo, the interpreters and the dispatcher, so they leave the model and the output files as
    // they were.
    if (is_comment(upper)) return true;
    // A trailing comment is removed before the exit test, so "XX ! done" still ends the program.
    // The cut is made at the first "!" wherever it stands in the line, inside a quoted text too.
    if (const std::size_t bang = upper.find('!'); bang != std::string::npos) {
        // The position found in the upper-cased text is used on the typed text as well, which
        // needs both to have the same length. For "CELL 5 5 5 ! cubic" the mark is at index 11,
        // and trimming the 11 characters before it leaves "CELL 5 5 5".
        typed = base::trim(typed.substr(0, bang));
        upper = base::trim(upper.substr(0, bang));
    }

    // Exit words are tested before shortcuts are expanded. A user shortcut named X therefore
    // cannot take the place of the exit word, and a shortcut whose text is an exit word goes to
    // the interpreter instead of leaving the loop.
    switch (exit_word_of(upper)) {
        case ExitWord::Leave:
            // The flag is cleared when an exit word leaves the loop. A command file that simply
            // runs out of records returns through next_line and leaves the flag as it was.
            SKIP_START_MENU = false;
            return false;
        case ExitWord::EndOfProgram:
            // There is no break after this call: the case depends on END_OF_PROGRAM not returning,
            // as control would otherwise pass into the next case and the exit word would be run as
            // a keyword.
            END_OF_PROGRAM();
        case ExitWord::None:
            break;
    }

    // The length is judged on the typed line once its trailing comment is gone, so a long remark
    // does not count against it. A line that is too long is dropped whole, and the loop goes on
    // with the next one.
    if (KEYWORD_ARGS::line_too_long(typed)) return true;
    expand_shortcut(typed, upper);
    // The keyword is taken after the shortcut has been expanded, so the dispatcher and the
    // "Unknown" message name the command that is run and not the shortcut that was typed.
    const std::string CURRENT_KEYWORD = first_word(upper);

    // The interpreters receive the typed form, which keeps the case of file names, padded with
    // blanks to the fixed line length.
    std::string line = base::pad(typed, READ_LINE_LENGTH);
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("    >> Input command: " + upper);
    IO_MODULE::WRITE_INFO("");

    // Interpretation comes first because it fills the flags and values that the action reads:
    // CELL, for example, reports the volume when KEYWORD_CELL is set. A line the interpreter does
    // not know runs no action, even if its first word is in the dispatch table, so a new keyword
    // has to be known to the interpreter as well.
    if (!READ_KEYW::interpret_line(line)) {
        IO_MODULE::REFUSE_FRAMED("  > Unknown " + CURRENT_KEYWORD + " keyword !");
    } else {
        RUN_KEYWORD_INTERACTIVE(CURRENT_KEYWORD);
    }
    return true;
}

// ---- Mode and debug groups -----------------------------------------------------------------
// The command-keyword interpreter has already changed the state; these groups only say so.

void expert_mode_group() {
    IO_MODULE::WRITE_INFO_FRAMED(GLOBAL_VARIABLES::EXPERT_MODE ? " > User mode desactivad and expert mode activated." : " > Expert mode OFF.");
}
// Unlike the reply to EXPERT_MODE, this text does not look at the flag: it supposes that the
// interpreter has already switched expert mode off.
void user_mode_group() { IO_MODULE::WRITE_INFO_FRAMED(" > Expert mode desactived and user mode activated."); }
void change_mode_group() {
    IO_MODULE::WRITE_INFO_FRAMED(GLOBAL_VARIABLES::EXPERT_MODE ? " > MIRVANTE is running in EXPERT mode." : " > MIRVANTE is running in USER mode.");
}
// Level 1 also writes its own debug output here, whereas the actions for levels 2 and 3 just print
// the message.
void debug_any_mode_group() {
    IO_MODULE::WRITE_INFO_FRAMED(" > Debug mode activated.");
    WRITE_DEBUG_LEVEL_1();
}
// The plain keyword is gated by expert mode and gives no reply outside it. The spelling with "&"
// is bound straight to the ungated function, so it answers in either mode; the other pairs below
// are built the same way.
void debug_group() {
    if (GLOBAL_VARIABLES::EXPERT_MODE) debug_any_mode_group();
}
void debug_2_any_mode_group() { IO_MODULE::WRITE_INFO_FRAMED(" > Debug mode (level 2) activated."); }
void debug_2_group() {
    if (GLOBAL_VARIABLES::EXPERT_MODE) debug_2_any_mode_group();
}
void debug_3_any_mode_group() { IO_MODULE::WRITE_INFO_FRAMED(" > Debug mode (level 3) activated."); }
void debug_3_group() {
    if (GLOBAL_VARIABLES::EXPERT_MODE) debug_3_any_mode_group();
}
void debug_off_any_mode_group() { IO_MODULE::WRITE_INFO_FRAMED(" > Debug mode OFF."); }
void debug_off_group() {
    if (GLOBAL_VARIABLES::EXPERT_MODE) debug_off_any_mode_group();
}
void no_details_any_mode_group() { IO_MODULE::WRITE_INFO_FRAMED(" > No detailled output on screen."); }
void no_details_group() {
    if (GLOBAL_VARIABLES::EXPERT_MODE) no_details_any_mode_group();
}

// The groups in dispatch order, their aliases transcribed from the keyword tables.
std::vector<DispatchGroup> make_dispatch_groups() {
    // Aliases must be written in upper case, since the lookup compares them exactly with an
    // upper-cased key. The order of the groups counts when an alias is listed twice: the earlier
    // group would be found and the later one not reached by that word. A spelling with "&" is an
    // alias of its own, so it needs its own entry even where it shares an action with the plain
    // one.
    return {
        // Mode and debug keywords, answered here.
        {{"EXPERT_MODE", "EXPERT", "EXPERT_ON"}, expert_mode_group},
        {{"USER_MODE", "USER", "EXPERT_OFF"}, user_mode_group},
        {{"MODE", "CHANGE_MODE"}, change_mode_group},
        {{"DEBUG", "DEBUG_ON", "DEBUG ON"}, debug_group},
        {{"&DEBUG", "&DEBUG_ON", "&DEBUG ON"}, debug_any_mode_group},
        {{"DEBUG_2", "DEBUG_2_ON", "DEBUG_2 ON", "DEBUG 2 ON"}, debug_2_group},
        {{"&DEBUG_2", "&DEBUG_2_ON", "&DEBUG_2 ON", "&DEBUG 2 ON"}, debug_2_any_mode_group},
        {{"DEBUG_3", "DEBUG_3_ON", "DEBUG_3 ON", "DEBUG 3 ON"}, debug_3_group},
        {{"&DEBUG_3", "&DEBUG_3_ON", "&DEBUG_3 ON", "&DEBUG 3 ON"}, debug_3_any_mode_group},
        {{"DEBUG_OFF", "DEBUG OFF"}, debug_off_group},
        {{"&DEBUG_OFF", "&DEBUG OFF"}, debug_off_any_mode_group},
        {{"NO_DETAILS", "NO_DET", "NO_OUT"}, no_details_group},
        {{"&NO_DETAILS", "&NO_DET", "&NO_OUT"}, no_details_any_mode_group},
        // The model and the file-creation keywords.
        {{"HFIX", "SHELXL_HFIX"}, INTERACTIVE_GROUPS::hfix_group},
        {{"APPLY_OP", "APPLY_SYMMETRY_OPERATOR", "APPLY_SYM_OP", "APPLY_SYMM_OP", "APPLY_SYMOP"}, INTERACTIVE_GROUPS::apply_op_group},
        {{"STAR_K"}, INTERACTIVE_GROUPS::star_k_group},
        {{"CELL", "CELL_PARAMETERS", "READ_CELL"}, INTERACTIVE_GROUPS::cell_group},
        {{"CELL_ESD", "ESD_CELL", "CELLSD"}, INTERACTIVE_GROUPS::cell_esd_group},
        {{"SUPERCELL"}, INTERACTIVE_GROUPS::supercell_group},
        {{"CREATE_ACE"}, INTERACTIVE_GROUPS::create_ace_group},
        {{"CREATE_CEL"}, INTERACTIVE_GROUPS::create_cel_group},
        {{"CREATE_CFL"}, INTERACTIVE_GROUPS::create_cfl_group},
        {{"CREATE_CIF"}, INTERACTIVE_GROUPS::create_cif_group},
        {{"CREATE_FST"}, INTERACTIVE_GROUPS::create_fst_group},
        {{"CREATE_FHZ"}, INTERACTIVE_GROUPS::create_fhz_group},
        {{"CREATE_INS"}, INTERACTIVE_GROUPS::create_ins_group},
        {{"CREATE_PCR"}, INTERACTIVE_GROUPS::create_pcr_group},
        {{"CREATE_XYZ", "WRITE_XYZ"}, INTERACTIVE_GROUPS::create_xyz_group},
        {{"CREATE_PDB", "WRITE_PDB"}, INTERACTIVE_GROUPS::create_pdb_group},
        {{"CREATE_SOLVE", "CREATE_TO_SOLVE", "CREATE_FILES_TO_SOLVE", "SOLVE"}, INTERACTIVE_GROUPS::create_solve_group},
        {{"CREATE_TIDY", "CREATE_TIDY_FILE", "CREATE_TIDY_INPUT_FILE"}, INTERACTIVE_GROUPS::create_tidy_group},
        // Cell tools, help and listing keywords.
        {{"NIGGLI", "NIGGLI_CELL"}, INTERACTIVE_GROUPS::niggli_group},
        {{"EDIT"}, INTERACTIVE_GROUPS::edit_group},
        {{"INSIDE"}, INTERACTIVE_GROUPS::inside_group},
        {{"HEADER", "HEAD"}, INTERACTIVE_GROUPS::header_group},
        {{"HELP", "MAN"}, INTERACTIVE_GROUPS::help_group},
        {{"HELP_EXPERT", "MAN_EXPERT"}, INTERACTIVE_GROUPS::help_expert_group},
        {{"&HELP_EXPERT", "&MAN_EXPERT"}, INTERACTIVE_GROUPS::help_expert_any_mode_group},
        {{"KEY", "KEYS", "LST_KEYS", "LIST_KEYS", "LST_KEYWORDS", "LIST_KEYWORDS"}, INTERACTIVE_GROUPS::keys_group},
        {{"LST_ATOMS", "LIST_ATOMS", "ATOM_LST", "ATOM_LIST", "LIST_ATOM_LIST", "WRITE_ATOMS",
          "WRITE_ATMS", "WRITE_ADP", "WRITE_UIJ"}, INTERACTIVE_GROUPS::list_atoms_group},
        {{"GET_FORMAL_CHARGES", "FORMAL_CHARGES", "GET_FORMAL_CHARGE", "FORMAL_CHARGE"}, INTERACTIVE_GROUPS::formal_charges_group},
        {{"LST_LAUE", "LIST_LAUE", "LST_LAUE_CLASS", "LIST_LAUE_CLASS"}, INTERACTIVE_GROUPS::list_laue_group},
        {{"LST_MAT", "LST_MATR", "LST_MATRIX", "LIST_MAT", "LIST_MATR", "LIST_MATRIX",
          "LIST_TRANSFORMATION_MATRIX", "MAT_LST", "MAT_LIST", "MATR_LST", "MATR_LIST"}, INTERACTIVE_GROUPS::list_matrices_group},
        {{"LST_MAT_USER", "LST_MATR_USER", "LST_MATRIX_USER", "LIST_MAT_USER", "LIST_MATR_USER",
          "LIST_MATRIX_USER", "LIST_TRANSFORMATION_MATRIX_USER", "MAT_LST_USER", "MAT_LIST_USER",
          "MATR_LST_USER", "MATR_LIST_USER"}, INTERACTIVE_GROUPS::list_user_matrices_group},
        {{"LST_SG", "LIST_SG", "LSPGR", "LIST_SPACE_GROUPS"}, INTERACTIVE_GROUPS::list_space_groups_group},
        {{"WRITE_SYM_OP", "WRITE_SYMM_OP", "WRITE_SYM", "WRITE_SYMM", "WRITE_SYMMETRY_OPERATORS",
          "WRITE_SYMOP", "LIST_SYM_OP", "LIST_SYMM_OP", "LST_SYM_OP", "LST_SYMM_OP", "LIST_OP", "WRITE_OP"}, INTERACTIVE_GROUPS::write_sym_op_group},
        {{"MAN_HTML", "HTML_MAN", "HTML", "HELP_HTML", "HTML_HELP"}, INTERACTIVE_GROUPS::manual_html_group},
        {{"MAN_PDF", "PDF_MAN", "PDF", "HELP_PDF", "PDF_HELP"}, INTERACTIVE_GROUPS::manual_pdf_group},
        // Matrix, file-reading, settings and composition keywords.
        {{"MATMUL"}, INTERACTIVE_GROUPS::matmul_group},
        {{"MAT", "MATR", "MATRIX", "TRANS", "TRANSF", "USER_MAT", "USER_MATR", "USER_MATRIX", "MAT_USER",
          "MATR_USER", "MATRIX_USER"}, INTERACTIVE_GROUPS::matrix_group},
        {{"REDUCE", "REDUCE_CELL", "REDUCED", "REDUCED_CELL"}, INTERACTIVE_GROUPS::reduce_group},
        {{"GET_TRANSF_MAT", "GET_TRANS_MAT", "GTM", "GET_MAT", "SEARCH_MAT", "SEARCH_TRANSF_MAT"}, INTERACTIVE_GROUPS::get_transformation_matrix_group},
        {{"UB_MAT", "UB_MATRIX"}, INTERACTIVE_GROUPS::ub_matrix_group},
        {{"DIAG", "DIAG_MAT", "DIAG_MATR", "DIAG_MATRIX"}, INTERACTIVE_GROUPS::diag_group},
        {{"CREATE_HKLF5", "WRITE_HKLF5", "HKLF5"}, INTERACTIVE_GROUPS::create_hklf5_group},
        {{"NEWS"}, INTERACTIVE_GROUPS::news_group},
        {{"READ_P4P", "READ_P4P_FILE", "P4P_FILE", "FILE_P4P", "OPEN_P4P", "P4P"}, INTERACTIVE_GROUPS::read_p4p_group},
        {{"READ_PDB", "READ_PDB_FILE", "PDB_FILE", "FILE_PDB", "OPEN_PDB", "PDB"}, INTERACTIVE_GROUPS::read_pdb_group},
        {{"READ_SEQ", "READ_SEQ_FILE", "SEQ_FILE", "FILE_SEQ", "OPEN_SEQ", "SEQ"}, INTERACTIVE_GROUPS::read_seq_group},
        {{"REPORT", "CREATE_REPORT"}, INTERACTIVE_GROUPS::report_group},
        {{"SETTING", "SETTINGS", "SETUP"}, INTERACTIVE_GROUPS::settings_group},
        {{"SAVE_SETTING", "SAVE_SETTINGS", "SAVE_SETUP"}, INTERACTIVE_GROUPS::save_settings_group},
        {{"SFAC", "CONT", "CHEM", "CHEM_FORM", "CHEMICAL_FORMULA"}, INTERACTIVE_GROUPS::composition_group},
        {{"MU", "CALC_MU", "MU_CALC", "ABSORPTION", "ABSORPTION_CALC", "CALC_ABSORPTION"}, INTERACTIVE_GROUPS::mu_group},
        {{"SITE_INFO", "INFO_SITE", "ATOM_SITE", "SITE_ATOM", "LIST_SITE_INFO", "GEN_EQUIV_ATOMS",
          "WYCKOFF", "EQUIV_ATOM", "EQUIV_ATOMS"}, INTERACTIVE_GROUPS::site_info_group},
        {{"SIZE", "CRYSTAL_SIZE"}, INTERACTIVE_GROUPS::size_group},
        // Space-group, symmetry and reflection-generation keywords.
        {{"SPGR", "SG", "SPACE_GROUP", "SG_INFO", "SP_INFO", "SPACE_GROUP_INFO", "LIST_SPACE_GROUP_INFO",
          "SG_EXTI", "SP_EXTI", "SG_EXTINCTIONS", "SPACE_GROUP_EXTI", "SPACE_GROUP_EXTINCTIONS",
          "LIST_EXTINCTIONS", "LIST_SPACE_GROUP_EXINCTIONS", "SG_ALL", "SP_ALL", "SG_INFO_EXTI",
          "SP_INFO_EXTI", "SG_EXTI_INFO", "SP_EXTI_INFO", "SG_SUB", "SG_SUBGROUP"}, INTERACTIVE_GROUPS::space_group_group},
        {{"SYMM", "SYM", "SYMM_OP", "SYM_OP", "SYMMETRY_OPERATOR"}, INTERACTIVE_GROUPS::symm_group},
        {{"SO_XXX", "SO_TTT", "N_KLM"}, INTERACTIVE_GROUPS::so_xxx_group},
        {{"TRANSLATION", "TRANSLATE", "MOVE", "SHIFT"}, INTERACTIVE_GROUPS::translation_group},
        {{"THERM", "THERMAL", "ADP", "THERM_SHELX", "THERMAL_SHELX", "ADP_SHELX", "THERM_SHELXL",
          "THERMAL_SHELXL", "ADP_SHELXL"}, INTERACTIVE_GROUPS::therm_group},
        {{"GEN_HKL", "GENERATE_HKL", "GENERATE_HKL_LIST"}, INTERACTIVE_GROUPS::gen_hkl_group},
        {{"D_HKL_MAX", "DMAX", "DHKL_HIGH", "DHIGH"}, INTERACTIVE_GROUPS::d_hkl_max_group},
        {{"LIST_HKL_FC_MAX", "HKL_FC_MAX", "FC_MAX", "FCMAX", "MAX_FC", "MAXFC"}, INTERACTIVE_GROUPS::fc_max_group},
        {{"PDP", "PATTERN", "PAT", "PDP_CU", "PATTERN_CU"}, INTERACTIVE_GROUPS::expert_pattern_group},
        {{"&PDP", "&PATTERN", "&PAT", "&PDP_CU", "&PATTERN_CU"}, INTERACTIVE_GROUPS::pattern_group},
        // Geometry keywords.
        {{"ANG", "ANGLE"}, INTERACTIVE_GROUPS::angle_group},
        {{"DIFF", "DIFFERENCE", "DIFF_CALC", "DIFFERENCE_CALCULATION"}, INTERACTIVE_GROUPS::difference_group},
        {{"DIST", "DISTANCE", "ATOMIC_DISTANCE"}, INTERACTIVE_GROUPS::distance_group},
        {{"DIST_X", "DIST_MULT"}, INTERACTIVE_GROUPS::distance_mult_group},
        {{"DIST_NEW"}, INTERACTIVE_GROUPS::distance_new_group},
        {{"DIST_PLUS", "DIST_+"}, INTERACTIVE_GROUPS::distance_plus_group},
        {{"DIST_DHA", "DHA", "POS_H", "CALC_POS_H"}, INTERACTIVE_GROUPS::distance_dha_group},
        {{"DIST_COL", "DIST_NEW_COL"}, INTERACTIVE_GROUPS::distance_col_group},
        {{"CREATE_CLONE", "CLONE", "CLONE_FRAGMENT"}, INTERACTIVE_GROUPS::clone_group},
        {{"CONN", "CONNECT", "CONNECTIVITY"}, INTERACTIVE_GROUPS::connectivity_group},
        {{"BARY", "CENTROID"}, INTERACTIVE_GROUPS::barycentre_group},
        {{"TOLMAN_CONE_ANGLE", "TOLMAN_CONE", "TOLMAN_ANGLE", "CONE_ANGLE", "CONE", "TOLMAN"}, INTERACTIVE_GROUPS::tolman_group},
        {{"DIR_ANG", "DIRANG", "DIRECT_ANGLE"}, INTERACTIVE_GROUPS::direct_angle_group},
        {{"REC_ANG", "RECANG", "RECIPROCAL_ANGLE"}, INTERACTIVE_GROUPS::reciprocal_angle_group},
        {{"PLANE", "PLAN"}, INTERACTIVE_GROUPS::plane_group},
        // d-spacing, angle and reflection-file keywords.
        {{"STL", "STL_HKL", "SINTHETA/WAVE", "SINTHETA/LAMBDA"}, INTERACTIVE_GROUPS::stl_group},
        {{"D_HKL", "DHKL"}, INTERACTIVE_GROUPS::d_hkl_group},
        {{"HKL", "HKL_CALC", "CALC_HKL"}, INTERACTIVE_GROUPS::hkl_group},
        {{"SF_HKL", "SFAC_HKL"}, INTERACTIVE_GROUPS::sf_hkl_group},
        {{"D_STAR", "D_STAR_HKL", "DSTAR", "DSTARHKL", "DSTAR_HKL", "D_REC", "D_REC_HKL", "DREC",
          "DRECHKL", "DREC_HKL"}, INTERACTIVE_GROUPS::d_star_group},
        {{"Q_HKL", "QHKL"}, INTERACTIVE_GROUPS::q_hkl_group},
        {{"THETA", "TH", "TH_HKL", "THETAHKL", "THETA_HKL"}, INTERACTIVE_GROUPS::theta_group},
        {{"2THETA", "2TH", "2TH_HKL", "2THETA_HKL", "TWO_THETA", "TWO_THETA_HKL"}, INTERACTIVE_GROUPS::two_theta_group},
        {{"FILE", "FIC", "&FIC", "FSD", "&FSD", "FST", "&FST", "FIT", "&FIT", "READ_HKL", "OPEN_HKL"}, INTERACTIVE_GROUPS::reflection_file_group},
        {{"FILE_HKLF5", "READ_HKLF5", "OPEN_HKLF5"}, INTERACTIVE_GROUPS::hklf5_file_group},
        {{"FCF_FILE", "FILE_FCF", "READ_FCF", "FCF", "OPEN_FCF"}, INTERACTIVE_GROUPS::fcf_file_group},
        {{"HKL_DIFF", "DIFF_HKL"}, INTERACTIVE_GROUPS::hkl_diff_group},
        // Absences, symmetry searches, reflection lookup and merging.
        {{"SEARCH_EXTI", "FIND_EXTI"}, INTERACTIVE_GROUPS::search_exti_group},
        {{"SEARCH_SPGR", "SEARCH_SPACE_GROUP", "SEARCH_GROUP", "SEARCH_SG", "CHECK_SPGR",
          "CHECK_SPACE_GROUP", "VORSKAT", "S_G", "&S_G", "GSG", "&GSG", "SSG", "&SSG"}, INTERACTIVE_GROUPS::search_spgr_group},
        {{"SEARCH_MONO", "SEARCH_MONOCLINIC", "SEARCH_MONO_ANGLE", "SEARCH_MONOCLINIC_ANGLE", "GET_MONO",
          "GET_MONOCLINIC", "GET_MONO_ANGLE", "GET_MONOCLINIC_ANGLE", "SEARCH_MONO_AXIS",
          "SEARCH_MONOCLINIC_AXIS", "GET_MONO_AXIS", "GET_MONOCLINIC_AXIS"}, INTERACTIVE_GROUPS::search_mono_group},
        {{"SEARCH_P3P6", "P3P6"}, INTERACTIVE_GROUPS::search_p3p6_group},
        {{"SEARCH_SYMM", "SEARCH_LAUE"}, INTERACTIVE_GROUPS::search_symm_group},
        {{"SEARCH_TETRA", "SEARCH_TETRAGONAL", "SEARCH_TETRA_AXIS", "SEARCH_TETRAGONAL_AXIS",
          "GET_TETRA", "GET_TETRAGONAL", "GET_TETRA_AXIS", "GET_TETRAGONAL_AXIS"}, INTERACTIVE_GROUPS::search_tetra_group},
        {{"FIND_HKL", "SEARCH_HKL"}, INTERACTIVE_GROUPS::find_hkl_group},
        {{"EQUIV", "EQUIV_HKL", "SEARCH_EQUIV", "SEARCH_EQUIV_HKL", "FIND_EQUIV", "FIND_EQUIV_HKL",
          "HKL_EQUIV"}, INTERACTIVE_GROUPS::equiv_hkl_group},
        {{"MULT_HKL", "MULT", "HKL_MULT", "MUL_HKL", "MUL", "HKL_MUL"}, INTERACTIVE_GROUPS::mult_hkl_group},
        {{"FIND_HKL_LIST", "FIND_HKL_LST", "EXTRACT_HKL_LIST", "EXTRACT_HKL_LST"}, INTERACTIVE_GROUPS::find_hkl_list_group},
        {{"LIST_HKL_MAX", "HKL_MAX", "MAX", "LIST_F2_MAX", "F2_MAX", "LIST_HKL_FO_MAX"},
         INTERACTIVE_GROUPS::list_hkl_max_group},
        {{"LIST_EXTI", "LIST_EXTI_RULE", "LST_EXTI", "LST_EXTI_RULE"}, INTERACTIVE_GROUPS::list_exti_group},
        {{"HKL_POS", "POS_HKL", "HKL_POSITIVE", "POSITIVE_HKL"}, INTERACTIVE_GROUPS::hkl_pos_group},
        {{"HKL_NEG", "NEG_HKL", "HKL_NEGATIVE", "NEGATIVE_HKL"}, INTERACTIVE_GROUPS::hkl_neg_group},
        {{"ABSENT_HKL", "HKL_ABSENT"}, INTERACTIVE_GROUPS::hkl_absent_group},
        {{"RINT", "R_INT"}, INTERACTIVE_GROUPS::rint_group},
        {{"MERGE"}, INTERACTIVE_GROUPS::merge_group},
        {{"FRIEDEL", "FRIEDEL_PAIRS"}, INTERACTIVE_GROUPS::friedel_group},
        {{"SHELL", "SD7", "&SD7", "ST25", "&ST25"}, INTERACTIVE_GROUPS::shell_group},
        {{"SORT"}, INTERACTIVE_GROUPS::sort_group},
        // Twinning and setting keywords, shell commands, reset and data tables.
        {{"OBV_REV", "OBVERSE_REVERSE", "TWIN_OBVERSE_REVERSE", "TWIN_OBV_REV",
          "TWINNING_OBVERSE_REVERSE", "TWINNING_OBV_REV"}, INTERACTIVE_GROUPS::obverse_reverse_group},
        {{"TRICLINIC", "TRICL"}, INTERACTIVE_GROUPS::triclinic_group},
        {{"MONOCLINIC", "MONOC", "MONOCL"}, INTERACTIVE_GROUPS::monoclinic_group},
        {{"HEXA_TWIN", "HEXA_TWINNING", "HEXAGONAL_TWIN", "HEXAGONAL_TWINNING", "TWIN_HEXA",
          "TWIN_HEXAGONAL", "TWINNING_HEXA", "TWINNING_HEXAGONAL"}, INTERACTIVE_GROUPS::hexa_twin_group},
        {{"TWIN_PSEUDO_HEXA"}, INTERACTIVE_GROUPS::twin_pseudo_hexa_group},
        {{"PAUSE"}, INTERACTIVE_GROUPS::pause_group},
        {{"REM", "!", "#"}, INTERACTIVE_GROUPS::comment_group},
        {{"PERMUT", "PERMUTATION", "PERMUT_ABC", "PERMUTATION_ABC"}, INTERACTIVE_GROUPS::permutation_group},
        {{"RHOMB_HEX", "RHOMB_HEXA", "RHOMB_TO_HEX", "RHOMB_TO_HEXA"}, INTERACTIVE_GROUPS::rhomb_to_hex_group},
        {{"HEX_RHOMB", "HEXA_RHOMB", "HEX_TO_RHOMB", "HEXA_TO_RHOMB"}, INTERACTIVE_GROUPS::hex_to_rhomb_group},
        {{"SYST", "CMD", "COMMAND", "DOS", "DOS_COMMAND", "DIR"}, INTERACTIVE_GROUPS::shell_command_group},
        {{"RESET", "RAZ", "INITIALIZE", "INIT"}, INTERACTIVE_GROUPS::reset_group},
        {{"MENDEL"}, INTERACTIVE_GROUPS::mendel_group},
        {{"SHAN", "SHANNON"}, INTERACTIVE_GROUPS::shannon_group},
        {{"MAG", "MAGNETIC", "MAGNETISM"}, INTERACTIVE_GROUPS::magnetic_group},
        {{"DATA_NEUTRONS", "NEUTRONS_DATA", "DATA_NEUTRON", "NEUTRON_DATA"}, INTERACTIVE_GROUPS::data_neutrons_group},
        {{"DATA_XRAYS", "XRAYS_DATA", "DATA_XRAY", "XRAY_DATA"}, INTERACTIVE_GROUPS::data_xrays_group},
        {{"DATA_ATOMIC", "ATOMIC_DATA"}, INTERACTIVE_GROUPS::data_atomic_group},
        {{"WEB", "INTERNET"}, INTERACTIVE_GROUPS::web_group},
        {{"WATER", "WATER_H"}, INTERACTIVE_GROUPS::water_group},
        {{"UPDATE", "DOWNLOAD"}, INTERACTIVE_GROUPS::update_group},
        // Output keywords.
        {{"WRITE_CELL", "OUTPUT_CELL", "WC", "&WC"}, INTERACTIVE_GROUPS::write_cell_group},
        {{"WRITE_CHEM", "WRITE_CHEMICAL_FORMULA", "WRITE_MOLECULE", "OUTPUT_CHEM",
          "OUTPUT_CHEMICAL_FORMULA", "OUTPUT_MOLECULE"}, INTERACTIVE_GROUPS::write_chem_group},
        {{"WRITE_QVEC", "OUTPUT_QVEC"}, INTERACTIVE_GROUPS::write_qvec_group},
        {{"WRITE_SUPERCELL", "OUTPUT_SUPERCELL"}, INTERACTIVE_GROUPS::write_supercell_group},
        {{"WRITE_SG", "WRITE_SPACE_GROUP"}, INTERACTIVE_GROUPS::write_sg_group},
        {{"WRITE_WAVE", "OUTPUT_WAVE"}, INTERACTIVE_GROUPS::write_wave_group},
        {{"WRITE_Z", "WRITE_ZUNIT"}, INTERACTIVE_GROUPS::write_z_group},
        {{"WRITE_DEVICE", "OUTPUT_DEVICE", "DEVICE", "WRITE_DIFFRACTO", "OUTPUT_DIFFRACTO", "DIFFRACTO",
          "WRITE_DIFFRACTOMETER", "OUTPUT_DIFFRACTOMETER", "DIFFRACTOMETER"}, INTERACTIVE_GROUPS::write_device_group},
        {{"WRITE_BEAM", "WRITE_INCIDENT_BEAM", "OUTPUT_BEAM", "OUTPUT_INCIDENT_BEAM"}, INTERACTIVE_GROUPS::write_beam_group},
        {{"KAPPA", "KAPPA_TO_EULER"}, INTERACTIVE_GROUPS::kappa_group},
        {{"EULER", "EULER_TO_KAPPA"}, INTERACTIVE_GROUPS::euler_group},
        {{"WRITE_REF", "WRITE_REFERENCE", "REF", "REFERENCE"}, INTERACTIVE_GROUPS::write_ref_group},
        {{"SIR", "SIR97"}, INTERACTIVE_GROUPS::sir_group},
        {{"VER", "VERSION"}, INTERACTIVE_GROUPS::version_group},
        {{"XRAYS_WAVELENGTH", "X_WAVE"}, INTERACTIVE_GROUPS::xrays_wavelength_group},
        // Structure-file reading and CIF keywords.
        {{"READ_NREPORT", "READ_NREPORT_HTML", "READ_HTMLREPORT", "READ_REPORT%HTML"}, INTERACTIVE_GROUPS::read_nreport_group},
        {{"READ_ACE", "READ_ACE_FILE", "ACE_FILE", "READ_CARINE", "ACE", "OPEN_ACE"}, INTERACTIVE_GROUPS::read_ace_group},
        {{"READ_CEL", "READ_CEL_FILE", "CEL_FILE", "READ_POWDERCELL", "FILE_CEL", "OPEN_CEL", "CEL"}, INTERACTIVE_GROUPS::read_cel_group},
        {{"READ_CIF", "READ_CIF_FILE", "CIF_FILE", "OPEN_CIF", "CIF"}, INTERACTIVE_GROUPS::read_cif_group},
        {{"CIF_EXTRACT", "EXTRACT_CIF", "EXTRACT_FROM_CIF"}, INTERACTIVE_GROUPS::cif_extract_group},
        {{"READ_EXP", "FILE_EXP", "OPEN_EXP"}, INTERACTIVE_GROUPS::read_exp_group},
        {{"WRITE_BONDS", "WRITE_DIST", "WRITE_DISTANCES"}, INTERACTIVE_GROUPS::write_bonds_group},
        {{"WRITE_ANGLES"}, INTERACTIVE_GROUPS::write_angles_group},
        {{"WRITE_TORSION", "WRITE_TORSION_ANGLES"}, INTERACTIVE_GROUPS::write_torsion_group},
        {{"WRITE_HTAB"}, INTERACTIVE_GROUPS::write_htab_group},
        {{"READ_FACES", "FACES"}, INTERACTIVE_GROUPS::read_faces_group},
        {{"READ_INS", "READ_INS_FILE", "INS_FILE", "FILE_INS", "OPEN_INS", "INS", "READ_RES",
          "READ_RES_FILE", "RES_FILE", "FILE_RES", "OPEN_RES", "RES"}, INTERACTIVE_GROUPS::read_shelx_group},
        {{"READ_LST", "READ_LST_FILE", "LST_FILE", "FILE_LST", "OPEN_LST", "LST"}, INTERACTIVE_GROUPS::read_lst_group},
        {{"READ_PCR", "READ_PCR_FILE", "PCR_FILE", "FILE_PCR", "OPEN_PCR", "PCR"}, INTERACTIVE_GROUPS::read_pcr_group},
        {{"READ_SPF", "READ_SUPERFLIP", "READ_EDMA", "FILE_EDMA"}, INTERACTIVE_GROUPS::read_spf_group},
        {{"READ_XYZ", "READ_CART_XYZ"}, INTERACTIVE_GROUPS::read_xyz_group},
        {{"ABIN"}, INTERACTIVE_GROUPS::abin_group},
        {{"REMOVE_511"}, INTERACTIVE_GROUPS::remove_511_group},
        {{"READ_TIDY_OUT", "TIDY", "OPEN_TIDY_OUT", "OPEN_TIDY"}, INTERACTIVE_GROUPS::read_tidy_group},
        {{"READ_SFRM", "READ_SFRM_HEADER", "SFRM", "OPEN_SFRM"}, INTERACTIVE_GROUPS::read_sfrm_group},
    };
}

}  // namespace

// ---- Keyword loop --------------------------------------------------------------------------

void INTERACTIVE_MODE(std::string_view INPUT_STRING) {
    if (GLOBAL_VARIABLES::DEBUG_LEVEL_2) {
        WRITE_DEBUG_PROC_LEVEL(2, "interactive_mode (" + base::trim(INPUT_STRING) + ")");
    }
    const std::string_view mode = base::trim_view(INPUT_STRING);
    const bool keyboard = mode == "keyboard";
    // The mode must be exactly "keyboard" or "file" after trimming, in lower case. Another text
    // returns at once, before a line is read or a unit closed.
    if (!keyboard && mode != "file") return;
    // The data-keyword interpreter opens the journals afresh at the first journaled line.
    if (keyboard) {
        // Closing the two journals is limited to keyboard mode; a command file leaves them in the
        // state it finds them.
        base::close_unit(CFL_JOURNAL_UNIT);
        base::close_unit(OOL_JOURNAL_UNIT);
    }
    std::string raw;
    // The count starts again at each call, so the record number in a read error refers to the file
    // being run.
    int records = 0;
    // A command file runs on after a step not done, and the run then ends failed; at the
    // keyboard the user has read the refusal, and the run's status stays as it was.
    const CommandListSteps steps;
    // The loop ends in two ways: next_line has nothing more to give, or run_line met an exit word.
    // A refused or unknown keyword ends neither, so the following lines are still run.
    while (next_line(keyboard, raw, records)) {
        // A fresh record is made before the line is run, so that its result speaks for this line
        // and not for the ones before.
        const base::StepRecord step;
        const bool go_on = run_line(raw);
        // The result is taken before the exit test below, so the last line of a command file is
        // counted too, even when it is an exit word.
        if (!keyboard) steps.take(step.result());
        if (!go_on) break;
    }
    base::close_unit(INTERACTIVE::INPUT_FILE_UNIT);
}

// ---- Keyword dispatcher --------------------------------------------------------------------

namespace INTERACTIVE {

const std::vector<DispatchGroup>& dispatch_groups() {
    // The table is built at the first call and kept until the program ends. The pointers that
    // find_dispatch_group hands out point into it and stay valid because the vector is const and
    // does not grow.
    static const std::vector<DispatchGroup> groups = make_dispatch_groups();
    return groups;
}

// Searches the groups in table order and returns the first with a matching alias. Blanks around
// the keyword are ignored but case is not, so callers must upper-case it first.
const DispatchGroup* find_dispatch_group(std::string_view keyword) {
    const std::string_view key = base::trim_view(keyword);
    for (const DispatchGroup& group : dispatch_groups()) {
        for (std::string_view alias : group.aliases) {
            if (alias == key) return &group;
        }
    }
    // A null result is an ordinary answer, not an error: callers have to test it before using the
    // action. An empty keyword ends here as well, as no alias is empty.
    return nullptr;
}

// Gives the name under which a line would be looked up, by the same two steps as the loop and the
// dispatcher: "cell= 5 5 5" is read as CELL= and returned as CELL. Shortcuts are not expanded
// here, and a blank line gives an empty string.
std::string line_keyword(std::string_view line) {
    std::string key = first_word(line);
    if (!key.empty() && key.back() == '=') key.pop_back();
    return key;
}

// The line is passed on as it is, so the caller must upper-case and trim it, as run_line does
// before its own test.
ExitWord exit_word(std::string_view line) { return exit_word_of(line); }

// Runs one line exactly as the loop would, with comments, shortcuts and exit words included. False
// means that an exit word asked to leave; XX and its like end the program from inside the call.
bool run_command_line(const std::string& raw) { return run_line(raw); }

}  // namespace INTERACTIVE

// Runs the action of a keyword and then brings the dependent data up to date. The updates also run
// for a keyword without a group, because the interpreter may already have changed the model. Their
// order matters: the cell content is refreshed before the output CIF that reports the session's
// values, and the run files are flushed last so that a failed write is still reported within this
// step.
void RUN_KEYWORD_INTERACTIVE(std::string_view CURRENT_KEYWORD) {
    if (GLOBAL_VARIABLES::DEBUG_LEVEL_2) {
        WRITE_DEBUG_PROC_LEVEL(2, "run_keyword_interactive (" + base::trim(CURRENT_KEYWORD) + ")");
    }
    // The key is cut and upper-cased again because this function can be called directly, not just
    // from run_line with a word already prepared.
    std::string key = base::trim(STRINGS_MODULE::U_CASE(base::cut(CURRENT_KEYWORD, KEYWORD_LENGTH)));
    // CELL= 5 5 5 is the CELL keyword for the interpreters; its action must run too.
    if (!key.empty() && key.back() == '=') key.pop_back();
    // The lookup comes after the "=" has been dropped, since the aliases are stored without it.
    const DispatchGroup* group = INTERACTIVE::find_dispatch_group(key);
    // The keywords of the data interpreter have acted already and have no group.
    if (group != nullptr) group->action();
    // The files this keyword read stay known to the writers when a later read replaces them.
    MACROS_MODULE::NOTE_FILES_READ();
    // The content and its figures follow the atoms, group, Z and cell the session now holds.
    CELL_CONTENT::follow_model();
    // The output CIF holds, for each item, the value the session now holds.
    CIF_OUTPUT::follow_model();
    // So does the data-collection CIF of a P4P file read, for the group it states.
    P4P_CIF_FOLLOWS_THE_GROUP();
    // A file kept for the run that this step could not write is said in this step.
    IO_MODULE::FLUSH_RUN_FILES();
}

// ---- End of program and reset --------------------------------------------------------------

void RESET() {
    using GLOBAL_VARIABLES::KEYBOARD_SESSION;
    // How the session was started is not part of the model, so this flag is saved before the
    // initialisation below and put back as the very last step.
    const bool keyboard_session = KEYBOARD_SESSION;
    // The output CIF is of the session that ends here: it stays as written, and the next ACTA
    // begins another, which holds nothing of this one.
    CIF_OUTPUT::close_output_cif();
    // The followed values are dropped after the file has been closed; if they were kept, the next
    // output CIF would be compared with the values of a session that is over.
    CIF_OUTPUT::forget_followed();
    // These records tell what has been written to, or gathered for, the CIF just closed. Left
    // standing, they would make the next session treat blocks as already written or reuse atom
    // loops of the old model.
    KEYS_CIF_CHECK::OUTPUT_CIF_CREATED = false;
    WRITE_REF_MODULE::CIF_BLOCKS_WRITTEN.clear();
    WRITE_MOD::ATOM_LOOP_CIF.clear();
    WRITE_MOD::ANISO_LOOP_CIF.clear();
    LAST_ABSORPTION_INPUTS = {};
    // The reflection storage is released here, so reflections read before the reset are gone and
    // must be read again.
    HKL_MODULE::DEALLOCATE_HKL_ARRAYS();
    MIRVANTE_MODULE::DEALLOCATE_PGF_DATA_ARRAYS();
    DEF_TRANSFORMATION_MATRIX();
    SPG_INIT();
    // The library's record of the cell goes with the cell.
    GLOBAL_VARIABLES::LIBRARY_CELL = CellMetrics_Tools::Cell_Type{};
    MIRVANTE_INIT();
    // The data-keyword interpreter's parsed line goes back to its start-up state too.
    READ_CFL::reset_working_storage();
    // So does the experiment a CIF read before gave.
    INPUT_CIF::INPUT_EXPERIMENT.clear();
    // And the P4P file read last, whose name a refused read would give back.
    FORGET_P4P_READ();
    // The settings file is read after the general initialisation, so that the user's settings
    // replace the start-up values; in the opposite order the initialisation could overwrite them.
    READ_MIRVANTE_INI("2");
    // Restoring comes after the settings have been read, so neither they nor the initialisation
    // can change whether this counts as a keyboard session.
    KEYBOARD_SESSION = keyboard_session;
}
