#include "src/fixed_order_runner.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Runner.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/HELP.h"
#include "src/IO_console.h"
#include "src/X_space.h"
#include "src/calculs.h"
#include "src/carried_reflections.h"
#include "src/create_CIF.h"
#include "src/create_HTML.h"
#include "src/interactive.h"
#include "src/kept_model.h"
#include "src/keys_cif_check.h"
#include "src/macros.h"
#include "src/mendel.h"
#include "src/mirvante_dist.h"
#include "src/mirvante_end.h"
#include "src/mirvante_lsg_zanf.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_sfac.h"
#include "src/mirvante_symm.h"
#include "src/niggli.h"
#include "src/read_CFL.h"
#include "src/read_CIF_file.h"
#include "src/read_INS/services.h"
#include "src/read_KEYW.h"
#include "src/search_hkl.h"
#include "src/search_spgr.h"
#include "src/settings_listing.h"
#include "src/sort.h"
#include "src/space_group.h"
#include "src/therm.h"
#include "src/transf.h"
#include "src/write_debug.h"
#include "src/write_mod.h"

namespace {

constexpr int CIF_UNIT = 61;

// The SHELX file recorded by READ_INS.
void read_ins_file() {
    using namespace GLOBAL_VARIABLES;
    const std::string name = base::trim(FILENAME_IN.INS);
    verify_sfac_unit_or_stop(name);
    if (MACROS_MODULE::open_input_file(INS_UNIT, name)) {
        // A file that gave nothing leaves the line store and the reports of the model before it.
        if (!READ_INS_INPUT_FILE(name, "ALL")) {
            base::close_unit(INS_UNIT);
            return;
        }
        READ_INS_SHELX_LINES();
        base::close_unit(INS_UNIT);
    }
    if (KEYWORD_SPGR) SPACE_GROUP_INFO();
    if (KEYWORD_SYMM) DECODE_SYM_OP();
}

// The CIF recorded by READ_CIF. False when the species of its content are not all known
// (the run stops). A formula the file gives and that is refused has been said: it gives no
// composition, and the structure read keeps its group and operators.
bool read_cif_file() {
    using namespace GLOBAL_VARIABLES;
    const std::string name = base::trim(FILENAME_IN.CIF);
    CifFormula formula = CifFormula::none;
    if (MACROS_MODULE::open_input_file(CIF_UNIT, name)) {
        STRUCTURE_READ::cif_read_for_items(name);
        CHECK_CIF_INPUT_FILE(name);
        // The structure reader closes unit 61 before it reads the file by name.
        // A refused file gave nothing: its items and the reports of the model before it go.
        if (!READ_CIF_INPUT_FILE(name, "?")) {
            base::close_unit(CIF_UNIT);
            return true;
        }
        if (MACROS_MODULE::open_input_file(CIF_UNIT, name)) {
            formula = READ_CIF_INPUT_FILE_VQ(CIF_UNIT, name);
            INPUT_CIF::read_input_experiment(CIF_UNIT);
            base::close_unit(CIF_UNIT);
        }
    }
    bool known = true;
    if (formula != CifFormula::refused) {
        ATOMIC_IDENTIFICATION("");
        known = ATOMIC_IDENTIFICATION_OK;
    }
    if (known && formula != CifFormula::refused) {
        GET_CONTENT();
        MOLECULAR_WEIGHT();
        DENSITY_CALCULATION();
        if (CALC_VOIDS) VOIDS_CALCULATION();
    }
    if (KEYWORD_SPGR && SPG.SG_NUMBER != 0) SPACE_GROUP_INFO();
    if (KEYWORD_SYMM) DECODE_SYM_OP();
    if (!known) return false;
    return true;
}

// The composition. False when the formula holds an unknown species.
bool composition() {
    using namespace GLOBAL_VARIABLES;
    ATOMIC_IDENTIFICATION("");
    if (!ATOMIC_IDENTIFICATION_OK) return false;
    if (KEYWORD_CELL) ATOMIC_DENSITY_CALCULATION();
    if (KEYWORD_ZUNIT) MOLECULAR_WEIGHT();
    if (KEYWORD_CELL && KEYWORD_ZUNIT) DENSITY_CALCULATION();
    if (KEYWORD_CELL && CALC_VOIDS) VOIDS_CALCULATION();
    if (KEYWORD_CELL) ABSORPTION_CALCULATION();
    return true;
}

// The current matrix and what it transforms. The model is left one structure as at the prompt:
// the atoms and their tensors follow a matrix of determinant 1 only, the group one of +-1 or a
// table row of the new axes, a part that cannot follow makes the structure writers refuse, and
// NO_UPDATE leaves the model as it was, its group too, while the file of the new setting is
// still written.
void matrix_transformation() {
    using namespace GLOBAL_VARIABLES;
    WRITE_MATRICE();
    const std::array<float, 6> cell_before = UNIT_CELL.PARAM;
    // The tensors are given against the reciprocal lengths of the cell before.
    const CellMetrics_Tools::Cell_Type cell_of_tensors = LIBRARY_CELL;
    if (KEYWORD_CELL) TRANSF_CELL_PARAMETERS();
    if (NB_HKL != 0) TRANSF_HKL();
    CARRY_OMIT_CARDS();
    if (KEYWORD_FILE) TRANSF_HKL_FILE();
    // Without atoms the coordinate matrix of a volume-keeping matrix is still shown.
    if (NB_ATOM == 0 && FIXED_ORDER_RUNNER::keeps_volume(MAT_DET)) TRANSF_COORD();
    MODEL_MATRIX::transform_atoms(cell_of_tensors);
    CARRY_FACES();
    const bool group_carried = MODEL_MATRIX::carry_group_to_new_volume();
    MODEL_MATRIX::refuse_parts_left_behind(UNIT_CELL.PARAM != cell_before, group_carried);
    NEW_GROUP_FOUND = false;
    if (MODEL_MATRIX::carries_group()) {
        std::optional<MODEL_MATRIX::KeptGroup> kept;
        if (!update_parameters) kept.emplace();
        // The file of the new setting takes the atoms at their new coordinates: none without.
        if (INPUT_INS && (NB_ATOM == 0 || MODEL_MATRIX::carries_coordinates())) CREATE_NEW_INS();
        if (KEYWORD_SPGR) FIND_NEW_GROUP();
        if (kept) kept->put_back();
    }
    // The reflection file of the run is read after the matrix, on its own axes: a group taken
    // to the new ones does not fit its indices.
    if (KEYWORD_FILE && update_parameters && (group_carried || NEW_GROUP_FOUND) && GROUP_OFF_THE_INDICES.empty())
        GROUP_OFF_THE_INDICES_AFTER("MAT");
}

// The analyses asked for on the reflection file. Without one (no FILE recorded) each says that it
// wants FILE, in its own words, and its step is not done: the recorded list then ends failed, as
// it does line by line.
void analyses(bool with_a_file) {
    using namespace GLOBAL_VARIABLES;
    if (KEYWORD_RINT && !(with_a_file && NO_GROUP_OF_THE_INDICES("RINT"))) CALCUL_GLOBAL_RINT("", "out", "");
    if (KEYWORD_SEARCH_EXTI) SEARCH_EXTI();
    if (KEYWORD_SEARCH_SPGR) SEARCH_SPGR("no_out");
    if (KEYWORD_FIND_HKL) SEARCH_HKL();
    if (KEYWORD_FIND_HKL_LIST && HKL_LIST_SELECTION.RULE != 0) SEARCH_HKL_LIST();
    if (KEYWORD_HKL_POS) SEARCH_HKL_F2("POS");
    if (KEYWORD_HKL_NEG) SEARCH_HKL_F2("NEG");
    if (KEYWORD_HKL_ABSENT) SEARCH_HKL_F2("ABSENT");
    if (KEYWORD_OBV_REV) TWIN_OBVERSE_REVERSE();
    if (with_a_file && KEYWORD_SPGR) GET_NUMREF_SPG();
    if (KEYWORD_SEARCH_TETRA) SEARCH_TETRAGONAL_AXIS();
    if (KEYWORD_SEARCH_MONO) SEARCH_MONOCLINIC_ANGLE();
}

// The reflection file recorded by FILE and the analyses asked for on it.
void reflection_file() {
    using namespace GLOBAL_VARIABLES;
    HKL_MODULE::ALLOCATE_HKL_ARRAYS();
    DEF_HKL_RULE();
    MACROS_MODULE::GET_FILE_FEATURES(base::trim(HKL_FILE), "all");
    READ_AND_SORT_HKL(NB_SHELL != 0 ? "shell" : "sort", "no_out");
    analyses(true);
}

// The references asked for with WRITE_REF, in this order whatever the order given.
void references() {
    using namespace GLOBAL_VARIABLES;
    const struct {
        const bool& asked;
        const char* name;
    } refs[] = {{REF_APEX, "APEX"},
                {REF_X2S, "X2S"},
                {REF_D8V, "D8V"},
                {REF_D8V_CU, "D8V_CU"},
                {REF_D8V_MO, "D8V_MO"},
                {REF_KCCD, "KCCD"},
                {REF_EVAL, "EVAL"},
                {REF_DENZO, "DENZO"},
                {REF_SADABS, "SADABS"},
                {REF_SHELX, "SHELX"},
                {REF_SPF, "SPF"},
                {REF_SIR, "SIR"},
                {REF_SUPERNOVA, "SUPERNOVA"},
                {REF_ABS_CRYSALIS, "CRYSALIS"},
                {REF_KESTRANE, "KESTRANE"},
                {REF_QUENDRAL, "QUENDRAL"},
                {REF_SQUEEZE, "SQUEEZE"},
                {REF_PLATON, "PLATON"}};
    for (const auto& r : refs) {
        if (r.asked) WRITE_REF(r.name);
    }
}

// A command file recorded at the start menu, between its recording and its run: what the
// recording left for the runner. Taken whole by the run that follows it.
struct RecordedList {
    int unit = 0;
    std::string name;                     // the command file
    bool rest_on_unit = false;            // the recording stopped at a reading line
    std::string first_reading;            // that line
    std::vector<std::string> own_turn;    // lines of keywords of no row, in the list's order
    bool ends_program = false;            // the list ended at XX or its like
    bool rows_before = false;             // lines with a row came before that line
};

RecordedList recorded_list;
// The last list run ended at XX or its like.
bool recorded_list_ended_program = false;

using FIXED_ORDER_RUNNER::LineTurn;

// The dispatcher's group of each keyword spelling named.
std::vector<const INTERACTIVE::DispatchGroup*> groups_of(std::initializer_list<std::string_view> keywords) {
    std::vector<const INTERACTIVE::DispatchGroup*> groups;
    for (const std::string_view k : keywords) groups.push_back(INTERACTIVE::find_dispatch_group(k));
    return groups;
}

bool among(const std::vector<const INTERACTIVE::DispatchGroup*>& groups, const INTERACTIVE::DispatchGroup* g) {
    for (const INTERACTIVE::DispatchGroup* x : groups)
        if (x == g) return true;
    return false;
}

// The mode and debug words, and REM: they act when they are recorded.
const std::vector<const INTERACTIVE::DispatchGroup*>& mode_words() {
    static const auto groups = groups_of({"EXPERT_MODE", "USER_MODE", "MODE", "DEBUG", "&DEBUG", "DEBUG_2", "&DEBUG_2",
                                          "DEBUG_3", "&DEBUG_3", "DEBUG_OFF", "&DEBUG_OFF", "NO_DETAILS",
                                          "&NO_DETAILS", "REM"});
    return groups;
}

// The keywords whose action is a row of the runner, and the mode words, which act when they
// are recorded: recording them is running them. SORT and SHELL are not among them: the
// reflection row reads the file without writing the sorted lists they ask for.
const std::vector<const INTERACTIVE::DispatchGroup*>& groups_with_a_row() {
    static const auto groups = [] {
        auto g = mode_words();
        for (const auto* row : groups_of({
        "SETTING", "HELP", "HEADER", "KEY", "MAN_HTML", "CELL", "NIGGLI", "WRITE_CELL", "WRITE_QVEC", "WRITE_WAVE",
        "WRITE_BEAM", "WRITE_DEVICE", "WRITE_SG", "WRITE_Z", "SIZE", "SFAC", "LST_SG", "HKL", "SF_HKL", "SPGR",
        "STAR_K", "MAT", "CREATE_HKLF5", "LST_MAT", "LST_MAT_USER", "TRANSLATION", "INSIDE", "LST_ATOMS", "SYMM",
        "THERM", "GEN_HKL", "PDP", "&PDP", "BARY", "DIST", "DIFF", "ANG", "SUPERCELL", "CONN", "STL", "D_HKL",
        "D_STAR", "Q_HKL", "THETA", "2THETA", "DIR_ANG", "REC_ANG", "FILE", "RINT", "SEARCH_EXTI",
        "SEARCH_SPGR", "FIND_HKL", "FIND_HKL_LIST", "HKL_POS", "HKL_NEG", "ABSENT_HKL", "OBV_REV", "SEARCH_TETRA",
        "SEARCH_MONO", "TRICLINIC", "MONOCLINIC", "RHOMB_HEX", "HEX_RHOMB", "PERMUT", "HEXA_TWIN",
        "TWIN_PSEUDO_HEXA", "SYST", "MENDEL", "DATA_NEUTRONS", "DATA_XRAYS", "DATA_ATOMIC", "XRAYS_WAVELENGTH",
        "WRITE_REF", "PAUSE"}))
            g.push_back(row);
        return g;
    }();
    return groups;
}

// The readers of a structure or data file: they run where the list reads them, before the
// rows, in the list's order.
const std::vector<const INTERACTIVE::DispatchGroup*>& readers() {
    static const auto groups =
        groups_of({"READ_INS", "READ_CIF", "READ_P4P", "READ_PDB", "READ_SEQ", "READ_ACE", "READ_CEL", "READ_EXP",
                   "READ_FACES", "READ_LST", "READ_PCR", "READ_SPF", "READ_XYZ", "READ_TIDY_OUT", "READ_SFRM",
                   "UB_MAT"});
    return groups;
}

// The exit word of a list is one that ends the program (XX and its like), not only the list.
bool ends_the_program(const std::string& text) {
    return INTERACTIVE::exit_word(base::trim(STRINGS_MODULE::U_CASE(text))) == INTERACTIVE::ExitWord::EndOfProgram;
}

const INTERACTIVE::DispatchGroup* group_of_line(const std::string& text) {
    return INTERACTIVE::find_dispatch_group(INTERACTIVE::line_keyword(base::trim(STRINGS_MODULE::U_CASE(text))));
}

// A SHELX or CIF reading, whose row reports the group and the operators recorded before it.
bool has_a_reading_row(const std::string& text) {
    const INTERACTIVE::DispatchGroup* group = group_of_line(text);
    return group == INTERACTIVE::find_dispatch_group("READ_INS") || group == INTERACTIVE::find_dispatch_group("READ_CIF");
}

// A reading that gives a whole structure, the model of the keywords after it.
bool reads_a_structure(const std::string& text) {
    static const auto groups = groups_of({"READ_INS", "READ_CIF", "READ_PCR", "READ_PDB", "READ_XYZ", "READ_ACE", "READ_CEL"});
    return among(groups, group_of_line(text));
}

// A line recorded; the content then follows the atoms and the group the line gave, as it does
// after each line of the keyword loop, so that the keywords after it find the content the
// typed structure makes.
void record_line(const std::string& text) {
    READ_KEYW::record_command_line(text);
    CELL_CONTENT::follow_model();
}

// The lines of no row held so far, each run as the keyword loop runs it, in the list's order.
void run_own_turns(RecordedList& list) {
    if (list.own_turn.empty()) return;
    // They find the model as the keyword loop leaves it after each line: its content and the
    // output CIF following the atoms, group, Z and cell it holds.
    CELL_CONTENT::follow_model();
    CIF_OUTPUT::follow_model();
    for (const std::string& line : std::exchange(list.own_turn, {})) INTERACTIVE::run_command_line(line);
}

// A line whose action is a row of the runner (mode words act when they are recorded).
bool has_a_row(const std::string& text) {
    const INTERACTIVE::DispatchGroup* group = group_of_line(text);
    return group != nullptr && !among(mode_words(), group);
}

// A structure read after lines that wanted the one held before it (read, or typed): those lines
// run in the fixed order, after every reading, so on this structure and not on the one before. The reading is
// made (the lines after it want it), and the list is told to be run named first, where each line
// runs on the structure read before it; the lines before are a step not done.
void lines_left_to_another_structure(const std::string& text, const std::string& list_name) {
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::REFUSE("  !! " + base::trim(text) + ": the list has lines for the structure it holds before");
    IO_MODULE::WRITE_INFO("     this reading, which the start menu runs in its fixed order once every file of the");
    IO_MODULE::WRITE_INFO("     list is read, so on this structure. To run each line on the structure before it,");
    IO_MODULE::REFUSE("     name the list first on the command line: mirvante " + list_name + " !!");
    IO_MODULE::WRITE_INFO("");
}

// The lines after the first reading line, in the list's order: each reading is made at its
// line as the keyword loop makes it (its options, CLEAR, PYMOL, VOIDS ..., with it), each other
// line recorded once the readings before it are in, so that what they give (a cell, a group,
// atoms) is there when the line is checked. A SHELX or CIF reading then gives the group and
// operator reports its row gives.
void read_in_list_order(RecordedList& list) {
    using namespace GLOBAL_VARIABLES;
    bool structure_read = false;               // a structure was read in this list
    bool rows_since_it = list.rows_before;     // and lines whose rows run later followed it
    const CommandLineSorter take = [&](const std::string& text) {
        const LineTurn turn = FIXED_ORDER_RUNNER::line_turn(text);
        if (turn == LineTurn::reader && reads_a_structure(text)) {
            // The lines of no row after the structure read before run now, on that structure.
            // Before the first reading they wait for the rows: a typed structure is whole (its
            // group built) only once the rows have run, and they then run on the one read.
            if (structure_read) run_own_turns(list);
            const bool held = structure_read || NB_ATOM > 0;
            if (held && (rows_since_it || !list.own_turn.empty())) lines_left_to_another_structure(text, list.name);
            structure_read = true;
            rows_since_it = false;
        } else if (turn == LineTurn::recorded && has_a_row(text)) {
            rows_since_it = true;
        }
        switch (turn) {
            case LineTurn::recorded: record_line(text); return CommandLineTurn::taken;
            case LineTurn::own_turn: list.own_turn.push_back(text); return CommandLineTurn::taken;
            case LineTurn::ends_list: list.ends_program = ends_the_program(text); return CommandLineTurn::end;
            case LineTurn::reader: {
                const bool row = has_a_reading_row(text);
                INTERACTIVE::run_command_line(text);
                if (row && KEYWORD_SPGR && SPG.SG_NUMBER != 0) SPACE_GROUP_INFO();
                if (row && KEYWORD_SYMM) DECODE_SYM_OP();
                return CommandLineTurn::taken;
            }
        }
        return CommandLineTurn::record;
    };
    if (take(list.first_reading) != CommandLineTurn::end) READ_CFL_INPUT_FILE(list.unit, take);
    base::close_unit(list.unit);
}

}  // namespace

namespace FIXED_ORDER_RUNNER {

bool keeps_volume(float determinant) { return std::fabs(std::fabs(determinant) - 1.0f) < 0.001f; }

LineTurn line_turn(const std::string& text) {
    const std::string upper = base::trim(STRINGS_MODULE::U_CASE(text));
    if (INTERACTIVE::exit_word(upper) != INTERACTIVE::ExitWord::None) return LineTurn::ends_list;
    const INTERACTIVE::DispatchGroup* group = INTERACTIVE::find_dispatch_group(INTERACTIVE::line_keyword(upper));
    // A data keyword (no group of the dispatcher) acts when it is recorded; so does an unknown
    // one, which the recording says.
    if (group == nullptr) return LineTurn::recorded;
    if (among(readers(), group)) return LineTurn::reader;
    if (among(groups_with_a_row(), group)) return LineTurn::recorded;
    return LineTurn::own_turn;
}

bool record_command_file(int unit, const std::string& name) {
    recorded_list = {};
    recorded_list.unit = unit;
    recorded_list.name = base::trim(name);
    recorded_list.rest_on_unit = READ_CFL_INPUT_FILE(unit, [](const std::string& text) {
        switch (line_turn(text)) {
            case LineTurn::recorded:
                recorded_list.rows_before = recorded_list.rows_before || has_a_row(text);
                record_line(text);
                return CommandLineTurn::taken;
            case LineTurn::own_turn: recorded_list.own_turn.push_back(text); return CommandLineTurn::taken;
            case LineTurn::ends_list: recorded_list.ends_program = ends_the_program(text); return CommandLineTurn::end;
            case LineTurn::reader: recorded_list.first_reading = text; return CommandLineTurn::stop;
        }
        return CommandLineTurn::record;
    });
    return recorded_list.rest_on_unit;
}

bool list_ends_program() { return recorded_list_ended_program; }

}  // namespace FIXED_ORDER_RUNNER

void RUN_KEYWORDS() {
    using namespace GLOBAL_VARIABLES;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "run_keywords");
    if (ON_SCREEN) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO(std::string(68, '%'));
    }

    RecordedList list = std::exchange(recorded_list, {});
    recorded_list_ended_program = list.ends_program;
    if (list.rest_on_unit) {
        read_in_list_order(list);
    } else {
        if (KEYWORD_READ_INS) read_ins_file();
        if (KEYWORD_READ_CIF && !read_cif_file()) return;
    }
    if (KEYWORD_SETTING) OUTPUT_SETTING("screen");
    if (KEYWORD_HELP) help_keyword();
    if (KEYWORD_HEADER) WRITE_HEADER();
    if (KEYWORD_KEY) KEYS_ON_LINE();
    if (KEYWORD_MAN_HTML) CREATE_MIRVANTE_HTML();
    if (KEYWORD_CELL) VOLUME_CALCULATION("out");
    if (KEYWORD_NIGGLI) NIGGLI_CELL_ZANF();
    if (KEYWORD_WRITE_CELL && CELL_FOR_WRITE_CELL()) VOLUME_CALCULATION("out");
    if (KEYWORD_WRITE_QVEC) WRITE_QVEC();
    if (KEYWORD_WRITE_WAVE && KEYWORD_WAVE) WRITE_WAVE_FEATURES();
    if (KEYWORD_WRITE_BEAM && KEYWORD_BEAM) WRITE_BEAM_FEATURES();
    if (KEYWORD_WRITE_DEVICE) WRITE_DEVICE_FEATURES();
    if (KEYWORD_WRITE_SG && KEYWORD_SPGR) SPACE_GROUP_INFO();
    if (KEYWORD_WRITE_Z && KEYWORD_ZUNIT) WRITE_ZUNIT_FEATURES();
    if (KEYWORD_SIZE) {
        // Sorted first, as the prompt does: the CIF crystal block reads the sorted sizes.
        GET_CRYSTAL_SIZE_MIN_MAX();
        CRYSTAL_VOLUME_CALCULATION(DETAILS_ON_SCREEN ? "out" : "no_out");
    }
    if ((KEYWORD_CONT || KEYWORD_SFAC_UNIT || KEYWORD_CHEM) && !composition()) return;
    if (KEYWORD_LIST_SG) LIST_SPACE_GROUPS();
    // Reflections given without a cell are refused by the calculation, which says so.
    if (NB_HKL != 0) CALCUL_DHKL();
    if (KEYWORD_SFAC_HKL && NB_SF_HKL != 0) CALCUL_SFAC_HKL();
    // The group's reports asked for without a group say that none is known (a step not done).
    if (KEYWORD_SPGR || WRITE_SPG_INFO || WRITE_SPG_EXTI || WRITE_SPG_SUBGROUPS) SPACE_GROUP_INFO();
    if (KEYWORD_STAR_K) STAR_K_ZANF();
    if (KEYWORD_MAT) matrix_transformation();
    if (KEYWORD_LST_MAT) WRITE_LIST_MATRICE();
    if (KEYWORD_LST_MAT_USER) WRITE_LIST_MATRICE_USER();
    if (KEYWORD_TRANSLATION && NB_ATOM != 0) TRANSL_COORD();
    if (KEYWORD_INSIDE && NB_ATOM != 0) INSIDE_UNIT_CELL();
    if (KEYWORD_LST_ATOMS && NB_ATOM != 0) WRITE_ATOM_LIST();
    if (KEYWORD_WRITE_ADP && NB_ATOM != 0) WRITE_ATOM_LIST();
    if (KEYWORD_SYMM) DECODE_SYM_OP();
    if (KEYWORD_THERM) {
        if (THERM.U_IJ || THERM.B_IJ || THERM.BETA_IJ) {
            CALC_THERM_ANISO();
        } else {
            CALC_THERM_ISO();
        }
    }
    if (KEYWORD_GEN_HKL) GENERATE_HKL();
    if (KEYWORD_BARY && NB_BARY_CALC != 0) CALCUL_BARYCENTRE();
    if (NB_DIST_CALC != 0 && KEYWORD_CELL) CALCUL_DISTANCES();
    if (NB_DIFF_CALC != 0 && KEYWORD_DIFF) CALCUL_DIFFERENCES();
    if (NB_ANG_CALC != 0 && KEYWORD_CELL) CALCUL_ANGLES();
    // The supercell of every atom of the cell, and its own files when asked.
    if (KEYWORD_SUPERCELL && NB_ATOM != 0) WRITE_MOD::generate_supercell_of_model();
    if (KEYWORD_CONN && KEYWORD_CELL && KEYWORD_SPGR) CALCUL_CONNECTIVITY_ATOM();
    if (KEYWORD_STL && NB_STL_VALUE != 0) X_SPACE_CALCULATION("STL");
    if (KEYWORD_D_HKL && NB_DHKL_VALUE != 0) X_SPACE_CALCULATION("DHKL");
    if (KEYWORD_D_STAR && NB_DSTAR_VALUE != 0) X_SPACE_CALCULATION("DSTAR");
    if (KEYWORD_Q_HKL && NB_QHKL_VALUE != 0) X_SPACE_CALCULATION("QHKL");
    if (KEYWORD_THETA && NB_THETA_VALUE != 0) X_SPACE_CALCULATION("THETA");
    if (KEYWORD_2THETA && NB_TWO_THETA_VALUE != 0) X_SPACE_CALCULATION("2THETA");
    if (KEYWORD_DIR_ANG && NB_DIR_ANG_CALC != 0) CALCUL_VECTOR_ANGLE("direct");
    if (KEYWORD_REC_ANG && NB_REC_ANG_CALC != 0) CALCUL_VECTOR_ANGLE("reciprocal");
    if (KEYWORD_FILE) reflection_file();
    else analyses(false);
    if (KEYWORD_TRICLINIC) TRANSF_TRICLINIC();
    if (KEYWORD_MONOCLINIC) TRANSF_MONOCLINIC();
    // The setting keywords change the cell's axes after the reflections were read: the
    // reflections go with them, so that the output CIF holds one setting.
    if (KEYWORD_RHOMB_HEX) {
        TRANSF_RHOMB_TO_HEX();
        CARRIED_REFLECTIONS::carry_loaded_reflections();
    }
    if (KEYWORD_HEX_RHOMB) {
        TRANSF_HEX_TO_RHOMB();
        CARRIED_REFLECTIONS::carry_loaded_reflections();
    }
    if (KEYWORD_PERMUT) PERMUTATION_ABC();
    if (KEYWORD_HEXA_TWIN) TWIN_HEXA();
    if (KEYWORD_TWIN_PSEUDO_HEXA) TWIN_PSEUDO_HEXA();
    // Running the user's own command line is the job of SYST.
    if (KEYWORD_SYST) base::run_shell(base::strip(SYST_COMMAND));
    if (KEYWORD_MENDEL && NB_MENDEL_ATOM != 0) WRITE_ATOMIC_FEATURES();
    if (KEYWORD_DATA_NEUTRONS) WRITE_DATA("neutrons");
    if (KEYWORD_DATA_XRAYS) WRITE_DATA("xrays");
    if (KEYWORD_DATA_ATOMIC) {
        if (DATA_ATOMIC_RADIUS) WRITE_DATA("radius");
        if (DATA_ATOMIC_CR) WRITE_DATA("covalent_radius");
        if (DATA_ATOMIC_VDWR) WRITE_DATA("vdw_radius");
        if (DATA_ATOMIC_VOL) WRITE_DATA("volume");
        if (DATA_ATOMIC_DENSITY) WRITE_DATA("density");
        if (DATA_ATOMIC_WGT) WRITE_DATA("weight");
    }
    if (KEYWORD_XRAYS_WAVELENGTH) WRITE_XRAYS_WAVELENGTH();
    if (ARG_ARCHIVE_CIF) READ_SQUEEZE_FILE("");
    if (KEYWORD_ACTA) references();
    // The keywords of no row run last, in the list's order, each as the keyword loop runs it:
    // the writers then write the structure the rows leave.
    run_own_turns(list);
    // The content and its figures follow the model the run ends with.
    CELL_CONTENT::follow_model();
    // The output CIF holds, for each item, the value the run ends with.
    CIF_OUTPUT::follow_model();
    // So does the data-collection CIF of a P4P file read, for the group it states.
    P4P_CIF_FOLLOWS_THE_GROUP();
    MACROS_MODULE::NOTE_FILES_READ();
    IO_MODULE::FLUSH_RUN_FILES();
    if (KEYWORD_PAUSE) PAUSE_ROUTINE();
}
