// The dispatcher's groups of the reflection, search and merging keywords, the setting, shell,
// reset and data-table keywords, the output panels and the structure-file keywords
// (declared in src/interactive/groups.h). A false guard is silent: the interpreter has
// already said what was missing.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/Runner.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/X_space.h"
#include "src/calculs.h"
#include "src/carried_reflections.h"
#include "src/create_CFL.h"
#include "src/create_CIF.h"
#include "src/external_applications.h"
#include "src/interactive.h"
#include "src/interactive/groups.h"
#include "src/kept_model.h"
#include "src/keys_cif_check.h"
#include "src/macros.h"
#include "src/mendel.h"
#include "src/mirvante_end.h"
#include "src/mirvante_inst.h"
#include "src/mirvante_lsg_zanf.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_mod/tables.h"
#include "src/mirvante_sfac.h"
#include "src/mirvante_symm.h"
#include "src/read_CELL.h"
#include "src/read_CFL.h"
#include "src/read_CIF_file.h"
#include "src/read_INS/services.h"
#include "src/read_KEYW.h"
#include "src/read_PCR.h"
#include "src/read_nreport.h"
#include "src/search_hkl.h"
#include "src/search_spgr.h"
#include "src/sort.h"
#include "src/space_group.h"
#include "src/transf.h"
#include "src/write_mod.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using namespace GLOBAL_VARIABLES;

// Connects a structure file to the unit its reader reads; a file that does not open is told
// and nothing is read.
bool open_for_reading(int unit, const std::string& name, std::string_view kind) {
    base::close_unit(unit);
    if (base::open_unit(unit, base::trim(name), base::OpenMode::Old) == 0) return true;
    IO_MODULE::REFUSE_FRAMED("  !! Unable to open " + base::trim(name) + " " + std::string(kind) + " file !!");
    return false;
}

}  // namespace

namespace INTERACTIVE_GROUPS {

// ---- d-spacing, angle and reflection-file keywords ----------------------------------------

void stl_group() {
    if (NB_STL_VALUE != 0) X_SPACE_CALCULATION("STL");
}
void d_hkl_group() {
    if (NB_DHKL_VALUE != 0) X_SPACE_CALCULATION("DHKL");
}
void hkl_group() {
    if (NB_HKL != 0) CALCUL_DHKL();
}
void sf_hkl_group() {
    if (NB_SF_HKL == 0) return;
    // Without a cell and a group the reflections given (said when they were read) have no
    // structure factor: the step is not done.
    if (KEYWORD_CELL && KEYWORD_SPGR) CALCUL_SFAC_HKL();
    else base::step_not_done();
}
void d_star_group() {
    if (NB_DSTAR_VALUE != 0) X_SPACE_CALCULATION("DSTAR");
}
void q_hkl_group() {
    if (NB_QHKL_VALUE != 0) X_SPACE_CALCULATION("QHKL");
}
void theta_group() {
    if (NB_THETA_VALUE != 0) X_SPACE_CALCULATION("THETA");
}
void two_theta_group() {
    if (NB_TWO_THETA_VALUE != 0) X_SPACE_CALCULATION("2THETA");
}

void reflection_file_group() {
    // The file a FILE line took is read into new arrays; after a refused line the reflections
    // held stay as they are, not read again.
    if (!KEYWORD_FILE || HKL_FILE_LOADED) return;
    // The list of the file read before gives way to the new file's (its first line was found
    // to be a reflection when the file was named); a read that fails further on leaves none,
    // which is said.
    const int held_before = HKL_MODULE::N_REF;
    const std::string file = base::trim(HKL_FILE);
    HKL_MODULE::DEALLOCATE_HKL_ARRAYS();
    HKL_MODULE::ALLOCATE_HKL_ARRAYS();
    DEF_HKL_RULE();
    MACROS_MODULE::GET_FILE_FEATURES(HKL_FILE, "all");
    HKL_FILE_SIZE = {FILE_FEATURES.SIZE, FILE_FEATURES.STEP};
    HKL_FILE_DATES = FILE_FEATURES.DATES;
    READ_AND_SORT_HKL("sort", "out");
    // Nothing is built on a file whose read failed, not even from the lines read before it;
    // the step is not done.
    if (!REFLECTIONS_HELD()) {
        if (held_before > 0)
            IO_MODULE::REFUSE_FRAMED("  !! " + file + " could not be read whole: the " + std::to_string(held_before) +
                                         " reflections held before it are dropped, and FILE is wanted again !!");
        return;
    }
    if (KEYWORD_CREATE_P4P) CREATE_P4P_FILE();
    if (KEYWORD_SPGR) GET_NUMREF_SPG();
}
void hklf5_file_group() {
    if (KEYWORD_FILE_HKLF5) READ_HKLF5_FILE();
}
void fcf_file_group() {
    // The analysis makes the arrays of the new list once the file is found to hold one.
    if (KEYWORD_FCF_FILE) READ_FCF_FILE();
}
void hkl_diff_group() {
    if (KEYWORD_HKL_DIFF) HKL_DIFF_ROUTINE();
}

// ---- Absences, symmetry searches, reflection lookup and merging ---------------------------

void search_exti_group() { SEARCH_EXTI(); }
void search_spgr_group() {
    if (KEYWORD_SEARCH_SPGR) SEARCH_SPGR(DETAILS_ON_SCREEN ? "out" : "no_out");
}
void search_mono_group() { SEARCH_MONOCLINIC_ANGLE(); }
void search_p3p6_group() {
    if (!SEARCH_P3P6_SYMMETRY()) READ_KEYW::withdraw_SEARCH_P3P6();
}
void search_symm_group() { SEARCH_SYMM_SYMMETRY(); }
void search_tetra_group() {
    if (!READ_KEYW::SEARCH_TETRA_LINE_REFUSED) SEARCH_TETRAGONAL_AXIS();
}
void find_hkl_group() {
    if (KEYWORD_FIND_HKL) SEARCH_HKL();
}
void equiv_hkl_group() {
    if (KEYWORD_EQUIV) SEARCH_HKL_EQUIV();
}
void mult_hkl_group() {
    if (KEYWORD_MULT_HKL) GET_HKL_MULTIPLICITY();
}
void find_hkl_list_group() {
    if (HKL_LIST_SELECTION.RULE != 0) SEARCH_HKL_LIST();
}
void list_hkl_max_group() {
    if (KEYWORD_LIST_HKL_FO_MAX) LIST_HKL_MAX();
}
void list_exti_group() { LIST_EXTI_RULE(); }
void hkl_pos_group() {
    if (KEYWORD_HKL_POS) SEARCH_HKL_F2("POS");
}
void hkl_neg_group() {
    if (KEYWORD_HKL_NEG) SEARCH_HKL_F2("NEG");
}
void hkl_absent_group() {
    if (KEYWORD_HKL_ABSENT) SEARCH_HKL_F2("ABSENT");
}

std::string lower_symmetry_symbol(std::string_view lattice_letter, std::string_view point_group) {
    static constexpr std::pair<std::string_view, std::string_view> kSubgroups[] = {
        {"-3m", "-3"}, {"-3m1", "-3 1 m"}, {"-31m", "-3 m 1"}, {"m-3m", "m -3"}, {"4/mmm", "4/m"}, {"6/mmm", "6/m"},
    };
    std::string group = base::trim(point_group);
    for (const auto& [from, to] : kSubgroups) {
        if (base::equal_trim(point_group, from)) {
            group = to;
            break;
        }
    }
    return base::cut(base::trim(lattice_letter) + " " + group, 20);
}

void rint_group() {
    if (READ_KEYW::MERGING_LINE_REFUSED) return;
    // The Laue-group search of SEARCH_P3P6 does not start from the user's group. A refused
    // run sets no group of the line's crystal-system word and arms no search.
    if (!KEYWORD_SEARCH_P3P6 && NO_GROUP_OF_THE_INDICES("RINT")) {
        READ_KEYW::withdraw_merging_request();
        return;
    }
    // The centric pass and the lower-symmetry retry compute in other groups; the user's group
    // and its symbol are the current ones again afterwards.
    const SpaceGroup_Tools::SpaceGroup_Record saved_group = SPG;
    const std::string saved_symbol = SPACE_GROUP_SYMBOL;
    bool group_changed = false;
    bool computed = false;

    if (KEYWORD_SEARCH_P3P6) {
        computed = SEARCH_P3P6_SYMMETRY();
    } else {
        if (SPG.CENTRE_CODE == 1 && RINT_CENTRIC && base::trim(UNIT_CELL.LATTICE) != "R") CENTRIC_RINT_PASS = true;
        computed = RINT_SHELL ? CALCUL_GLOBAL_RINT_SHELL("", "out", "") : CALCUL_GLOBAL_RINT("", "out", "");
        if (CENTRIC_RINT_PASS) {
            THETA_HKL_DONE = false;
            CREATE_CENTRIC_SG(base::cut(SPG.LAUE_SYMBOL, 5));
            group_changed = true;
            CALCUL_GLOBAL_RINT("", "out", "");
        }
    }

    if (LAST_RINT > BAD_RINT_CRITERIA) {
        const std::string symbol = lower_symmetry_symbol(SPG.LATTICE_LETTER, SPG.POINT_GROUP);
        SpaceGroup_Tools::SpaceGroup_Record trial;
        SpaceGroup_Tools::Set_SpaceGroup(symbol, trial);
        if (SpaceGroup_Tools::Err_SpaceGroup) {
            IO_MODULE::REFUSE_FRAMED("  !! The space group " + base::trim(symbol) + " can not be built: no Rint in lower symmetry !!");
        } else {
            SPG = trial;
            SPACE_GROUP_SYMBOL = symbol;
            group_changed = true;
            CALCUL_GLOBAL_RINT("", "out", "");
        }
    }

    if (group_changed) {
        SPG = saved_group;
        SPACE_GROUP_SYMBOL = saved_symbol;
    }
    if (!computed) READ_KEYW::withdraw_merging_request();
}

void merge_group() {
    if (READ_KEYW::MERGING_LINE_REFUSED) return;
    if (NO_GROUP_OF_THE_INDICES("MERGE") || !CALCUL_GLOBAL_RINT("merge", "out", "")) READ_KEYW::withdraw_merging_request();
}
void friedel_group() {
    if (READ_KEYW::MERGING_LINE_REFUSED) return;
    if (!GET_FRIEDEL_PAIRS_NUMBER()) READ_KEYW::withdraw_merging_request();
}
void shell_group() {
    if (NB_SHELL != 0) READ_AND_SORT_HKL("shell", "out");
}
void sort_group() {
    if (NB_SORT != 0) READ_AND_SORT_HKL("sort", "out");
}

// ---- Twinning and setting keywords, shell commands, reset and data tables -----------------

void obverse_reverse_group() { TWIN_OBVERSE_REVERSE(); }
void triclinic_group() { TRANSF_TRICLINIC(); }
void monoclinic_group() { TRANSF_MONOCLINIC(); }
void hexa_twin_group() { TWIN_HEXA(); }
void twin_pseudo_hexa_group() { TWIN_PSEUDO_HEXA(); }
void pause_group() { PAUSE_ROUTINE(); }
void comment_group() {}
void permutation_group() { PERMUTATION_ABC(); }
// The setting keywords change the cell's axes: the loaded reflections go with them.
void rhomb_to_hex_group() {
    TRANSF_RHOMB_TO_HEX();
    CARRIED_REFLECTIONS::carry_loaded_reflections();
}
void hex_to_rhomb_group() {
    TRANSF_HEX_TO_RHOMB();
    CARRIED_REFLECTIONS::carry_loaded_reflections();
}

void shell_command_group() {
    const std::string command = base::trim(SYST_COMMAND);
    if (command.empty()) return;
    // "tmp.bat" stays in the folder as the record of the last command.
    if (base::open_unit(SHELL_BATCH_UNIT, "tmp.bat", base::OpenMode::Whole) != 0) {
        IO_MODULE::REFUSE_FRAMED("  !! Unable to create the tmp.bat file !!");
        return;
    }
    int status = base::write_line(SHELL_BATCH_UNIT, "prompt [MIRVANTE] %username% / $P$G");
    if (status == 0) status = base::write_line(SHELL_BATCH_UNIT, command);
    // The record takes its name only complete, and no command runs after a failed one.
    status = base::close_or_discard(SHELL_BATCH_UNIT, status);
    if (status != 0) {
        IO_MODULE::REFUSE_FRAMED("  !! Unable to write the tmp.bat file (" + base::status_text(status) + ") !!");
        return;
    }
    // The prompt line means nothing to this system's shell: the command itself is run. The
    // DIR listing is a program with its arguments (no shell reads them); only the command
    // line typed with SYST and its aliases goes to the shell.
    if (base::iequal_trim(READ_KEYW::KEYWORD_LINE.INPUT_KEYWORD, "DIR")) {
        std::vector<std::string> argv = base::split_words(command);
        argv.front() = "dir";
        base::run_program(argv);
    } else {
        base::run_shell(command);
    }
}

void reset_group() {
    if (KEYWORD_RESET) RESET();
}
void mendel_group() {
    if (NB_MENDEL_ATOM != 0) WRITE_ATOMIC_FEATURES();
}
void shannon_group() {
    if (NB_SHANNON_ION != 0) WRITE_SHANNON_LINES();
}
void magnetic_group() { WRITE_MAG_LINES(); }
void data_neutrons_group() {
    if (NEUTRON_RE_OPTION && NEUTRON_PLOT_ALL_OPTION) {
        WRITE_DATA("neutrons_RE_ALL");
    } else if (NEUTRON_RE_OPTION) {
        WRITE_DATA("neutrons_RE");
    } else {
        WRITE_DATA("neutrons");
    }
}
void data_xrays_group() { WRITE_DATA("xrays"); }

void data_atomic_group() {
    if (!KEYWORD_DATA_ATOMIC) return;
    bool* const selections[] = {&DATA_ATOMIC_RADIUS, &DATA_ATOMIC_CR,      &DATA_ATOMIC_VDWR,
                                &DATA_ATOMIC_VOL,    &DATA_ATOMIC_WGT,     &DATA_ATOMIC_DENSITY,
                                &DATA_ATOMIC_ELECTR_CONFIG};
    static constexpr std::string_view kModes[] = {"radius", "covalent_radius", "vdw_radius", "volume",
                                                  "weight", "density",         "electr_config"};
    for (std::size_t i = 0; i < std::size(kModes); ++i) {
        if (DATA_ATOMIC_ALL) {
            // The listing reads its own selection: exactly this one is on.
            for (std::size_t j = 0; j < std::size(kModes); ++j) *selections[j] = i == j;
        } else if (!*selections[i]) {
            continue;
        }
        WRITE_DATA(kModes[i]);
    }
}

void web_group() {
    if (!KEYWORD_WEB) return;
    BROWSE_LOCAL_FILE = false;
    EXTERNAL_APPLICATIONS_MODULE::LAUNCH_BROWSER(base::trim(WEB_ADDRESS));
}
void water_group() {
    if (KEYWORD_WATER_H) READ_H_ATOMS_CALDRIX();
}
void update_group() {
    if (KEYWORD_UPDATE) CHECK_MIRVANTE_UPDATE("");
}

// ---- Output keywords ----------------------------------------------------------------------

void write_cell_group() {
    if (!CELL_FOR_WRITE_CELL()) return;
    if (CART_OPTION) {
        WRITE_CRYSTAL_CELL_XYZ();
    } else {
        VOLUME_CALCULATION("out");
    }
}
void write_chem_group() { WRITE_MOLECULAR_FEATURES(); }
void write_qvec_group() {
    if (KEYWORD_WRITE_QVEC) WRITE_QVEC();
}
void write_supercell_group() {
    if (KEYWORD_WRITE_SUPERCELL) WRITE_SUPERCELL();
}
void write_sg_group() {
    if (KEYWORD_SPGR) WRITE_CURRENT_SPACE_GROUP(SPACE_GROUP_SYMBOL);
}
void write_wave_group() {
    if (KEYWORD_WAVE) WRITE_WAVE_FEATURES();
}
void write_z_group() {
    if (KEYWORD_ZUNIT) WRITE_ZUNIT_FEATURES();
}
void write_device_group() { WRITE_DEVICE_FEATURES(); }
void write_beam_group() { WRITE_BEAM_FEATURES(); }
void kappa_group() { DIFFRACTOMETER_GEOMETRY("KAPPA", MOTOR); }
void euler_group() { DIFFRACTOMETER_GEOMETRY("EULER", MOTOR); }

std::string_view reference_name() {
    const std::pair<const bool&, std::string_view> kOrder[] = {
        {REF_KCCD, "KCCD"},         {REF_APEX, "APEX"},           {REF_D8V, "D8V"},
        {REF_D8V_MO, "D8V_MO"},      {REF_D8V_CU, "D8V_CU"},        {REF_X2S, "X2S"},
        {REF_SUPERNOVA, "SUPERNOVA"}, {REF_XCALIBUR, "XCALIBUR"}, {REF_EVAL, "EVAL"},
        {REF_DENZO, "DENZO"},       {REF_SHELX, "SHELX"},         {REF_SIR, "SIR"},
        {REF_SPF, "SPF"},           {REF_SADABS, "SADABS"},       {REF_ABS_CRYSALIS, "CRYSALIS"},
        {REF_KESTRANE, "KESTRANE"}, {REF_QUENDRAL, "QUENDRAL"},   {REF_PLATON, "PLATON"},
        {REF_SQUEEZE, "SQUEEZE"},
    };
    for (const auto& [selected, name] : kOrder) {
        if (selected) return name;
    }
    return {};
}
void write_ref_group() { WRITE_REF(reference_name()); }
void sir_group() {
    if (KEYWORD_SIR && !NO_STRUCTURE_READ("SIR") && !ATOM_WITHOUT_SPECIES("SIR")) CREATE_SIR_FILE();
}
void version_group() {
    if (KEYWORD_VERSION) WRITE_VERSION();
}
void xrays_wavelength_group() {
    if (KEYWORD_XRAYS_WAVELENGTH) WRITE_XRAYS_WAVELENGTH();
}

// ---- Structure-file reading and CIF keywords ----------------------------------------------

void read_nreport_group() {
    if (KEYWORD_READ_NREPORT) READ_NREPORT_HTML();
}

// The structure readers read only the file their keyword named on this line: a keyword that
// refused its file leaves the flag of the file read before, which is not read again.
bool structure_read_asked(bool flag, const std::string& name) { return flag && STRUCTURE_READ::read_is_asked(name); }

// The file cannot be opened (said): what names the model in use is given back.
bool opened_for_structure(int unit, const std::string& name, std::string_view kind) {
    if (open_for_reading(unit, name, kind)) return true;
    STRUCTURE_READ::read_not_made(name);
    return false;
}

void read_ace_group() {
    const std::string name = base::trim(FILENAME_IN.ACE);
    if (!structure_read_asked(KEYWORD_READ_ACE, name)) return;
    if (!opened_for_structure(ACE_FILE_UNIT, name, "ACE")) return;
    const bool read = READ_ACE_INPUT_FILE(name);
    base::close_unit(ACE_FILE_UNIT);
    // The group of the file gives the model its operators, as after every other structure file.
    if (read && KEYWORD_SPGR) SPACE_GROUP_INFO();
    if (read && KEYWORD_CREATE_CIF_PYMOL) CREATE_CIF_PYMOL_FILE(name, "ace");
}

void read_cel_group() {
    const std::string name = base::trim(FILENAME_IN.CEL);
    if (!structure_read_asked(KEYWORD_READ_CEL, name)) return;
    if (!opened_for_structure(CEL_FILE_UNIT, name, "CEL")) return;
    const bool read = READ_CEL_INPUT_FILE(name);
    base::close_unit(CEL_FILE_UNIT);
    // The group of the file gives the model its operators, as after every other structure file.
    if (read && KEYWORD_SPGR) SPACE_GROUP_INFO();
    if (read && KEYWORD_CREATE_CIF_PYMOL) CREATE_CIF_PYMOL_FILE(name, "cel");
}

void read_cif_group() {
    const std::string named = base::trim(FILENAME_IN.CIF);
    if (!structure_read_asked(KEYWORD_READ_CIF, named)) return;
    // The steps that rewrite the CIF run before it is connected to its reading unit, so that
    // the readers see the file as it now is.
    CHECK_CIF_INPUT_FILE(named);
    if (CIF_CLEAR) CLEAR_FILE(FILENAME_IN.CIF);
    const std::string name = base::trim(FILENAME_IN.CIF);
    // The copy CLEAR wrote is read in the file's place: a copy that gives no structure gives
    // back the names as the file would.
    STRUCTURE_READ::read_renamed(named, name);
    if (LAB_USER) READ_CIF_SPGR(name);
    if (!opened_for_structure(CIF_FILE_UNIT, name, "CIF")) return;
    // Its own items are read from it whether or not it gives a structure.
    STRUCTURE_READ::cif_read_for_items(name);
    // The structure reader closes unit 61 before it reads the file by name; the experiment
    // items are then read on that unit again.
    // A refused file gave nothing: its experiment items, formula and group's reports have no
    // model.
    if (!READ_CIF_INPUT_FILE(name, "?")) return;
    if (!open_for_reading(CIF_FILE_UNIT, name, "CIF")) return;
    // The reader keeps the formula with the model; only a formula of this file is analysed,
    // not one an earlier file or CHEM left there.
    const CifFormula formula = READ_CIF_INPUT_FILE_VQ(CIF_FILE_UNIT, name);
    INPUT_CIF::read_input_experiment(CIF_FILE_UNIT);
    base::close_unit(CIF_FILE_UNIT);

    // A refused formula has been said: it gives no composition, and the structure read keeps
    // its group and operators.
    if (formula == CifFormula::taken) {
        ATOMIC_IDENTIFICATION("chemical_formula_sum");
        if (SPECIES_OK) {
            GET_CONTENT();
            MOLECULAR_WEIGHT();
            DENSITY_CALCULATION();
            if (CALC_VOIDS) VOIDS_CALCULATION();
        }
    } else if (CALC_VOIDS && formula == CifFormula::none) {
        // The voids report is that of the formula's content: without one it is not given.
        IO_MODULE::REFUSE_FRAMED("  !! No voids calculation: " + name + " gives no \"_chemical_formula_sum\" !!");
    }
    if (KEYWORD_SPGR && SPG.SG_NUMBER != 0) SPACE_GROUP_INFO();
    if (KEYWORD_SYMM && SPG.SG_NUMBER != 0) DECODE_SYM_OP();
    // The reader has said what the file lacks; a viewer CIF without a cell or any symmetry
    // would only restate that.
    if (CIF_STRUCTURE_READ() && KEYWORD_CREATE_CIF_PYMOL) CREATE_CIF_PYMOL_FILE(name, "cif");
}

void cif_extract_group() {
    // A line refused for want of a CIF leaves the requests of the line before: none runs.
    const std::string& cif = STRUCTURE_READ::items_cif();
    if (!KEYWORD_CIF_EXTRACT || cif.empty()) return;
    const CIF_EXTRACT_SECTION_RECORD& s = CIF_EXTRACT_SECTION;
    if (s == CIF_EXTRACT_SECTION_RECORD{}) return;
    // A CIF removed since READ_CIF is reported once for the line, not once per word.
    bool exists = false;
    MACROS_MODULE::TEST_FILE_EXIST(cif, exists, "out");
    if (!exists) return;
    if (s.DIST) s.DIST_ONLY ? WRITE_CIF_OUTPUT("BONDS") : CIF_EXTRACT("DIST");
    if (s.ANG) s.ANG_ONLY ? WRITE_CIF_OUTPUT("ANGLES") : CIF_EXTRACT("ANG");
    if (s.TORS) s.TORS_ONLY ? WRITE_CIF_OUTPUT("TORSION") : CIF_EXTRACT("TORS");
    const std::pair<bool, std::string_view> kSections[] = {
        {s.SID, "SID"},         {s.ACQ, "ACQ"},       {s.PELMOX, "PELMOX"}, {s.CELL, "CELL"}, {s.CRYSTAL, "CRYSTAL"},
        {s.DEVICE, "DEVICE"},   {s.ATOMS, "ATOMS"},   {s.ADP, "ADP"},       {s.CHEM, "CHEM"}, {s.SG, "SG"},
    };
    for (const auto& [selected, word] : kSections) {
        if (selected) CIF_EXTRACT(word);
    }
}

void read_exp_group() {
    if (KEYWORD_READ_EXP) READ_EXP_FILE();
}
// The geometry loops of the CIF the last READ_CIF read.
void cif_loop_listing(std::string_view kind) {
    if (EXPERT_MODE && !STRUCTURE_READ::items_cif().empty()) WRITE_CIF_OUTPUT(kind);
}
void write_bonds_group() { cif_loop_listing("BONDS"); }
void write_angles_group() { cif_loop_listing("ANGLES"); }
void write_torsion_group() { cif_loop_listing("TORSION"); }
void write_htab_group() { cif_loop_listing("HTAB"); }

void read_faces_group() {
    if (!KEYWORD_READ_FACES) return;
    const std::string name = base::trim(FILENAME_IN.FACES);
    if (!open_for_reading(SHELX_FILE_UNIT, name, "faces")) return;
    const CellAndGroupBefore before;
    READ_FACES_FILE(name);
    base::close_unit(SHELX_FILE_UNIT);
    before.off_the_metric("READ_FACES");
    // Its cell states the lattice of the group in use it holds, or none, as a typed one.
    if (before.changed()) CELL_STATES_ITS_LATTICE(CRYSTAL_SYSTEM, {}, false);
}

void read_shelx_group() {
    // A keyword that refused its file reads nothing and edits nothing.
    if (!STRUCTURE_READ::read_is_asked(FILENAME_IN.INS)) return;
    if (KEYWORD_READ_INS) {
        const std::string name = base::trim(FILENAME_IN.INS);
        VERIF_SFAC_UNIT(name);
        if (!CHECK_OK) {
            IO_MODULE::REFUSE_FRAMED("   !! Wrong SFAC/UNIT format in " + name + " SHELX file !!");
            STRUCTURE_READ::read_not_made(name);
            return;
        }
        const bool read = READ_INS_INPUT_FILE(name, "ALL");
        base::close_unit(SHELX_FILE_UNIT);
        // The file gave nothing: its lines, its group's reports and its edits have no model.
        if (!read) return;
        if (!open_for_reading(SHELX_FILE_UNIT, name, "SHELX")) return;
        READ_INS_SHELX_LINES();
        READ_CFL::system_and_lattice_of_group();
        base::close_unit(SHELX_FILE_UNIT);
        if (KEYWORD_SPGR) SPACE_GROUP_INFO();
        if (KEYWORD_SYMM) DECODE_SYM_OP();
        if (read && KEYWORD_CREATE_CIF_PYMOL) CREATE_CIF_PYMOL_FILE(name, "ins");
    } else if (KEYWORD_READ_RES_WGHT && INS_WGHT) {
        READ_RES_AND_UPDATE_WGHT();
    }
    if (INS_HFIX) READ_INS_AND_RELOCATE_HFIX();
    if (INS_NO_H) READ_INS_AND_REMOVE_H();
}

void read_lst_group() {
    if (!KEYWORD_READ_LST) return;
    if (!open_for_reading(LST_FILE_UNIT, FILENAME_IN.LST, "LST")) return;
    READ_LST_FILE();
    base::close_unit(LST_FILE_UNIT);
}

void read_pcr_group() {
    const std::string name = base::trim(FILENAME_IN.PCR);
    if (!structure_read_asked(KEYWORD_READ_PCR, name)) return;
    if (!opened_for_structure(PCR_FILE_UNIT, name, "PCR")) return;
    const bool read = READ_PCR_INPUT_FILE(PCR_FILE_UNIT, "ALL");
    base::close_unit(PCR_FILE_UNIT);
    // The file gave nothing: the group's report and operators are those of the model before.
    if (STRUCTURE_READ::gave_no_structure(name)) return;
    if (KEYWORD_SPGR) SPACE_GROUP_INFO();
    if (KEYWORD_SYMM) DECODE_SYM_OP();
    if (read && KEYWORD_CREATE_CIF_PYMOL) CREATE_CIF_PYMOL_FILE(name, "pcr");
}

void read_spf_group() {
    if (!KEYWORD_READ_SPF) return;
    bool exists = false;
    MACROS_MODULE::TEST_FILE_EXIST(base::trim(FILENAME_IN.SPF), exists, "out");
    if (!exists) return;
    if (!open_for_reading(SPF_FILE_UNIT, FILENAME_IN.SPF, "SUPERFLIP")) return;
    const CellAndGroupBefore before;
    const bool group_given = READ_SPF_INPUT_FILE();
    base::close_unit(SPF_FILE_UNIT);
    // The group in use, the file's or the one before, against the cell in use.
    before.off_the_metric("READ_SPF", group_given);
    if (before.changed()) CELL_STATES_ITS_LATTICE(CRYSTAL_SYSTEM, {}, false);
}
void read_xyz_group() {
    if (KEYWORD_READ_XYZ) READ_XYZ_INPUT_FILE();
}
void abin_group() {
    if (KEYWORD_ABIN) READ_INS_AND_ADD_ABIN(false);
}
void remove_511_group() {
    if (KEYWORD_REMOVE_511) READ_INS_AND_ADD_ABIN(true);
}

void read_tidy_group() {
    const std::string name = base::trim(FILENAME_OUT.TIDY);
    if (!structure_read_asked(KEYWORD_READ_TIDY_OUT, name)) return;
    IO_MODULE::WRITE_INFO_FRAMED("  . TIDY output file: " + name);
    if (!opened_for_structure(TIDY_FILE_UNIT, name, "TIDY output")) return;
    READ_TIDY_OUT_INPUT_FILE();
    base::close_unit(TIDY_FILE_UNIT);
    // The output gave nothing: the group's report would be that of the model before.
    if (STRUCTURE_READ::gave_no_structure(name)) return;
    if (KEYWORD_SPGR) SPACE_GROUP_INFO();
}

void read_sfrm_group() {
    if (!KEYWORD_READ_SFRM) return;
    IO_MODULE::WRITE_INFO_FRAMED("  . SFRM file: " + base::trim(FILENAME_IN.SFRM));
    READ_SFRM_HEADER();
}

}  // namespace INTERACTIVE_GROUPS
