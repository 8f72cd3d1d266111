// The first half of the dispatcher's action groups: model, file-creation, cell-tool, help,
// listing, matrix, file-reading, settings, composition, space-group, symmetry,
// reflection-generation and geometry keywords.
#include "src/interactive/groups.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/HELP.h"
#include "src/IO_console.h"
#include "src/calculs.h"
#include "src/carried_reflections.h"
#include "src/create_CFL.h"
#include "src/create_CFL/solve_inputs.h"
#include "src/create_CIF.h"
#include "src/create_HTML.h"
#include "src/kept_model.h"
#include "src/text_mod.h"
#include "src/create_LTX.h"
#include "src/create_report.h"
#include "src/editor.h"
#include "src/keys_cif_check.h"
#include "src/macros.h"
#include "src/mirvante_dist.h"
#include "src/mirvante_lsg_zanf.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_mol.h"
#include "src/mirvante_news.h"
#include "src/mirvante_seq_to_table.h"
#include "src/mirvante_sfac.h"
#include "src/mirvante_symm.h"
#include "src/niggli.h"
#include "src/read_CELL.h"
#include "src/read_CFL.h"
#include "src/read_INS/services.h"
#include "src/read_KEYW.h"
#include "src/read_PCR.h"
#include "src/search_hkl.h"
#include "src/settings_listing.h"
#include "src/sort.h"
#include "src/space_group.h"
#include "src/therm.h"
#include "src/transf.h"
#include "src/write_mod.h"

namespace {

using namespace GLOBAL_VARIABLES;

// Unit of the PDB file while its reader runs.
constexpr int PDB_UNIT = 68;
// Length of the SO_XXX argument text handed to its decoder.
constexpr std::size_t SO_XXX_LENGTH = 256;

const char* out_mode() { return DETAILS_ON_SCREEN ? "out" : "no_out"; }

bool has_name(const std::string& name) { return !base::is_blank(name); }

// The P1 instruction file is wanted when P1 was on the CREATE_INS line or on the last
// APPLY_OP line (that word stays in force until the next APPLY_OP line).
void write_ins(std::string_view name, std::string_view kind) {
    if (INS_P1 || APPLY_OP_P1) {
        CREATE_INS_FILE_P1(name, kind);
    } else {
        CREATE_INS_FILE(name, kind);
    }
}

bool all_true(std::initializer_list<bool> flags) {
    for (bool f : flags)
        if (!f) return false;
    return true;
}

// A FILE= argument on the line being run names the output file of its writer; one that names
// no file leaves the writer its own name (the name recorded may be another writer's file).
void take_file_option() { WRITE_MOD::GIVEN_OUTPUT_NAME = READ_KEYW::file_option_name(); }

void distances_if(bool variant) {
    if (variant && NB_DIST_CALC > 0 && KEYWORD_CELL) CALCUL_DISTANCES();
}

}  // namespace

namespace INTERACTIVE_GROUPS {

WriterInput first_writer_input() {
    if (has_name(FILENAME_IN.CIF)) return {base::trim(FILENAME_IN.CIF), "CIF"};
    if (has_name(FILENAME_IN.INS)) return {base::trim(FILENAME_IN.INS), "INS"};
    if (has_name(FILENAME_IN.PCR)) return {base::trim(FILENAME_IN.PCR), "PCR"};
    return {};
}

// ---- Model and file-creation keywords ---------------------------------------------------

void hfix_group() {
    if (KEYWORD_HFIX) TEXT_MODULE::SHELXL_HFIX();
}

void apply_op_group() {
    if (NB_ATOM <= 0 || ATOMS_LEFT_BEHIND("APPLY_OP")) return;
    if (APPLY_OP_P1) {
        APPLY_SYMM_ALT();
    } else {
        APPLY_SYMM();
    }
}

void star_k_group() {
    if (EXPERT_MODE && STAR_K_VQ_OPTION && KEYWORD_QVEC && KEYWORD_SPGR) STAR_K_VQ();
    if (KEYWORD_QVEC && KEYWORD_SPGR) STAR_K_ZANF();
}

void cell_group() {
    if (KEYWORD_CELL) {
        // A command file may have switched screen output off; a typed CELL shows its report.
        ON_SCREEN = true;
        VOLUME_CALCULATION(out_mode());
    }
    if (KEYWORD_CREATE_P4P) CREATE_P4P_FILE();
}

void cell_esd_group() {
    if (!KEYWORD_CELL_ESD) return;
    if (!KEYWORD_CELL) {
        IO_MODULE::REFUSE_FRAMED(" ! Please first enter cell parameters !");
        return;
    }
    VOLUME_CALCULATION(out_mode());
}

void supercell_group() {
    // A refused line keeps the multipliers of the line before: it does not run them again.
    if (READ_CFL::SUPERCELL_LINE_ACCEPTED) WRITE_MOD::generate_supercell_of_model();
}

void create_ace_group() { CREATE_ACE_FROM_CIF(); }
void create_cel_group() { CREATE_CEL_FROM_CIF(); }

void create_cfl_group() {
    const WriterInput in = first_writer_input();
    CREATE_CFL_FILE(in.name, in.kind);
}

void create_cif_group() { CREATE_CIF_FROM_STRUCT(); }

void create_fst_group() {
    const WriterInput in = first_writer_input();
    CREATE_FST_FILE(in.name, in.kind);
}

void create_fhz_group() {
    const WriterInput in = first_writer_input();
    CREATE_FHZ_FILE(in.name.empty() ? std::string("mirvante.") : in.name);
}

void create_ins_group() {
    bool CREATE_FILE = false;
    const std::pair<const std::string*, const char*> inputs[] = {
        {&FILENAME_IN.CIF, "CIF"}, {&FILENAME_IN.PCR, "PCR"}, {&FILENAME_IN.ACE, "ACE"}, {&FILENAME_IN.CEL, "CEL"}};
    for (const auto& [name, kind] : inputs) {
        if (!has_name(*name)) continue;
        write_ins(base::trim(*name), kind);
        CREATE_FILE = true;
    }
    if (!CREATE_FILE) write_ins("mirvante.ins", "");
}

void create_pcr_group() {
    bool written = false;
    if (has_name(FILENAME_IN.CIF)) {
        CREATE_PCR_FILE(base::trim(FILENAME_IN.CIF), "CIF");
        written = true;
    }
    if (has_name(FILENAME_IN.INS)) {
        CREATE_PCR_FILE(base::trim(FILENAME_IN.INS), "INS");
        written = true;
    }
    if (!written) CREATE_PCR_FILE("mirvante.pcr", "");
}

void create_xyz_group() {
    take_file_option();
    WRITE_ATOM_LIST_XYZ();
}
void create_pdb_group() {
    take_file_option();
    WRITE_ATOM_LIST_PDB();
}

void create_solve_group() {
    // The solution inputs and their structure CIF carry the model's cell, group and content.
    if (NO_STRUCTURE_READ("CREATE_SOLVE") || ATOM_WITHOUT_SPECIES("CREATE_SOLVE")) return;
    if (!KEYWORD_SFAC_UNIT && !KEYWORD_CHEM) {
        IO_MODULE::REFUSE_FRAMED("  !! Chemical formula is missing !!");
        return;
    }
    // Only a formula counts per formula unit: a content typed with SFAC/UNIT is already the
    // content of the cell and stays as typed.
    if (KEYWORD_CHEM && Z_UNIT_INT == 1) ESTIMATE_ZUNIT();
    CREATE_SOLVE_INPUT_FILES();
    // The structure CIF goes with the solution inputs: none when their writers refused.
    if ((SOLVE_SIR || SOLVE_SXT) && CREATE_CFL_MODULE::solve_inputs_present()) CREATE_STRUCT_CIF();
}

void create_tidy_group() {
    const WriterInput in = first_writer_input();
    CREATE_TIDY_FILE(in.name, in.kind);
}

// ---- Cell tools, help and listing keywords ----------------------------------------------

void niggli_group() {
    if (KEYWORD_NIGGLI) NIGGLI_CELL_ZANF();
}

void edit_group() {
    if (KEYWORD_EDIT) EDIT_A_FILE(base::trim(EDIT_FILE_NAME));
}

void inside_group() {
    if (NB_ATOM > 0 && !ATOMS_LEFT_BEHIND("INSIDE")) INSIDE_UNIT_CELL();
}

void header_group() { WRITE_HEADER(); }
void help_group() { help_keyword(); }

void help_expert_group() {
    if (EXPERT_MODE) EXPERT_HELP();
}
void help_expert_any_mode_group() { EXPERT_HELP(); }

void keys_group() { KEYS_ON_LINE(); }

void list_atoms_group() {
    if (NB_ATOM <= 0) {
        IO_MODULE::REFUSE_FRAMED(" > No input atoms !");
        return;
    }
    if (ATOM_LIST_CART) {
        // The Cartesian listing writes its XYZ file as well.
        if (NO_STRUCTURE_READ("LST_ATOMS")) return;
        WRITE_ATOM_LIST_XYZ();
    } else {
        WRITE_ATOM_LIST();
    }
}

void formal_charges_group() {
    if (KEYWORD_FORMAL_CHARGES && NB_ATOM > 0) WRITE_FORMAL_CHARGES();
}

void list_laue_group() { LIST_LAUE_CLASS(); }
void list_matrices_group() { WRITE_LIST_MATRICE(); }
void list_user_matrices_group() { WRITE_LIST_MATRICE_USER(); }

void list_space_groups_group() { LIST_SPACE_GROUPS(); }

void write_sym_op_group() {
    if (SYM_OP_SHELX) {
        WRITE_SHELX_SYMM_CARD();
    } else if (SYM_OP_SPF_X || SYM_OP_SPF) {
        WRITE_SPF_SYMM_CARD();
    } else if (SYM_OP_ONE_LINE) {
        WRITE_SYMM_ON_ONE_LINE();
    } else if (KEYWORD_WRITE_SYM_OP) {
        WRITE_SYMM_OP_MAT();
    }
}

void manual_html_group() { CREATE_MIRVANTE_HTML(); }
void manual_pdf_group() { CREATE_MIRVANTE_PDF(); }

// ---- Matrix, file-reading, settings and composition keywords ----------------------------

void matmul_group() { MULTI_MATRIX(); }

namespace {

// A matrix that updates nothing (NO_UPDATE) leaves the model as it was, its group too: the new
// group is only reported, and the file of the new setting written in it.
void new_group_and_its_file() {
    std::optional<MODEL_MATRIX::KeptGroup> kept;
    if (!update_parameters) kept.emplace();
    if (KEYWORD_SPGR) FIND_NEW_GROUP();
    // The file of the new setting takes the atoms at their new coordinates: none without.
    if (KEYWORD_READ_INS && (NB_ATOM == 0 || MODEL_MATRIX::carries_coordinates())) CREATE_TRANSF_INS();
    if (kept) kept->put_back();
}

}  // namespace

void matrix_group() {
    if (!KEYWORD_MAT) return;
    WRITE_MATRICE();
    const std::array<float, 6> cell_before = UNIT_CELL.PARAM;
    // The tensors are given against the reciprocal lengths of the cell before.
    const CellMetrics_Tools::Cell_Type cell_of_tensors = LIBRARY_CELL;
    if (KEYWORD_CELL) TRANSF_CELL_PARAMETERS();
    if (NB_HKL > 0) TRANSF_HKL();
    CARRY_OMIT_CARDS();
    MODEL_MATRIX::transform_atoms(cell_of_tensors);
    const bool group_carried = MODEL_MATRIX::carry_group_to_new_volume();
    MODEL_MATRIX::refuse_parts_left_behind(UNIT_CELL.PARAM != cell_before, group_carried);
    const bool transformed = KEYWORD_FILE && CARRIED_REFLECTIONS::transform_reflection_file();
    NEW_GROUP_FOUND = false;
    if (MODEL_MATRIX::carries_group()) new_group_and_its_file();
    if (transformed) CARRIED_REFLECTIONS::read_transformed_file();
    if (CRYSTAL.NB_FACE > 0) TRANSF_FACES();
    CARRY_FACES();
}

void reduce_group() {
    if (KEYWORD_REDUCE) REDUCE_CELL();
}

void get_transformation_matrix_group() {
    if (!KEYWORD_GET_TRANSF_MAT) return;
    // A failed search must not leave an earlier success standing.
    TRANSF_MAT_FOUND = false;
    GET_TRANSFORMATION_MATRIX();
}

void ub_matrix_group() {
    // A group the metric of the matrix's cell cannot hold is left behind, as after CELL.
    if (!KEYWORD_UB_MAT) return;
    const CellAndGroupBefore before;
    if (!WRITE_UB_MATRIX()) return;
    before.off_the_metric("UB_MAT");
    // The matrix's cell states the lattice of the group in use it holds, or none, as a typed one.
    if (before.changed()) CELL_STATES_ITS_LATTICE(CRYSTAL_SYSTEM, {}, false);
}

void diag_group() {
    if (!KEYWORD_DIAG) return;
    WRITE_MATRICE();
    DIAG_MATRICE();
}

void create_hklf5_group() {
    if (KEYWORD_CREATE_HKLF5) CREATE_HKLF5_FILE();
}

void news_group() { WRITE_MIRVANTE_NEWS("screen"); }

void read_p4p_group() {
    if (!KEYWORD_READ_P4P) return;
    const std::string formula_before = MOLECULE.FORMULA;
    const CellAndGroupBefore before;
    READ_P4P();
    // No data-collection CIF from a file that was not read. The file's formula is that CIF's;
    // the session's content keeps its own, and its figures follow the file's cell.
    if (!READ_OK) return;
    CREATE_CIF_P4P_IMPORT("P4P");
    P4P_FORMULA_BESIDE_A_CONTENT(formula_before);
    before.off_the_metric("READ_P4P");
}

void read_pdb_group() {
    const std::string name = base::trim(FILENAME_IN.PDB);
    if (!KEYWORD_READ_PDB || !STRUCTURE_READ::read_is_asked(name)) return;
    // The interpreter does not look for the file: a missing or unreadable one is said here, and
    // what names the model in use is given back.
    if (!MACROS_MODULE::open_input_file(PDB_UNIT, name)) {
        STRUCTURE_READ::read_not_made(name);
        return;
    }
    READ_PDB_INPUT_FILE(name);
    base::close_unit(PDB_UNIT);
    // The group of the file gives the model its operators, as after every other structure
    // file; a file that gave nothing leaves those of the model before.
    if (STRUCTURE_READ::gave_no_structure(name)) return;
    if (KEYWORD_SPGR) SPACE_GROUP_INFO();
}

void read_seq_group() {
    if (KEYWORD_READ_SEQ) SEQ_TABLES();
}

// The REPORT keyword: the HTML page always, with the long text or the LaTeX document when its
// argument asks; the summaries as the settings say. A long text gets all seven tables and the
// symmetry footnotes.
void report_group() {
    using namespace GLOBAL_VARIABLES;
    REPORT_KIND_HTML = true;
    REPORT_KIND_TXT = create_report_TXT;
    REPORT_KIND_LATEX = create_report_LATEX;
    if (REPORT_KIND_TXT) {
        for (bool& t : REPORT_TABLE) t = true;
        REPORT_SYMM_FOOTNOTE = true;
    }
    ARCHIVE_CIF = base::trim(INPUT_CIF_FILE(1)).empty() ? std::string("archive.cif") : base::trim(INPUT_CIF_FILE(1));
    CREATE_STRUCTURAL_REPORT();
}
void settings_group() { OUTPUT_SETTING("screen"); }
void save_settings_group() { OUTPUT_SETTING("mirvante.ini"); }

void composition_group() {
    if (!KEYWORD_SFAC_UNIT && !KEYWORD_CONT && !KEYWORD_CHEM) return;
    // After a refused line the content in use is reported again, and nothing is written into
    // the output CIF: the line changed nothing there.
    STRUCTURE_READ::KeptValues acta(KEYWORD_ACTA);
    if (READ_CFL::CONTENT_LINE_REFUSED) KEYWORD_ACTA = false;
    ATOMIC_IDENTIFICATION("");
    if (SPECIES_OK) {
        if (KEYWORD_CELL) ATOMIC_DENSITY_CALCULATION();
        if (KEYWORD_ZUNIT) MOLECULAR_WEIGHT();
        if (KEYWORD_CELL && KEYWORD_ZUNIT) DENSITY_CALCULATION();
        if (KEYWORD_CELL && KEYWORD_ZUNIT && CALC_VOIDS) VOIDS_CALCULATION();
        if (KEYWORD_CELL) ABSORPTION_CALCULATION();
    }
    acta.put_back();
}

void mu_group() {
    if (KEYWORD_MU) ABSORPTION_ROUTINE();
}

void site_info_group() {
    if (!KEYWORD_SPGR) {
        IO_MODULE::REFUSE_FRAMED("  ! No input space group !");
        return;
    }
    if (NB_ATOM <= 0) {
        IO_MODULE::REFUSE_FRAMED("  ! No input atoms !");
        return;
    }
    GET_SITE_INFO(SITE_INFO_PCR ? "pcr" : SITE_INFO_PCR_MAG ? "pcr_mag" : "");
}

void size_group() {
    if (!KEYWORD_SIZE) return;
    GET_CRYSTAL_SIZE_MIN_MAX();
    CRYSTAL_VOLUME_CALCULATION("out");
}

// ---- Space-group, symmetry and reflection-generation keywords ---------------------------

void space_group_group() {
    // After a refused SPGR line the group in use is reported again, and nothing is written
    // into the output CIF: the line changed nothing there.
    STRUCTURE_READ::KeptValues acta(KEYWORD_ACTA);
    if (std::exchange(READ_CFL::SPGR_LINE_REFUSED, false)) KEYWORD_ACTA = false;
    SPACE_GROUP_INFO();
    acta.put_back();
    if (KEYWORD_FILE && DETAILS_ON_SCREEN) GET_NUMREF_SPG();
}

void symm_group() {
    if (KEYWORD_SYMM) DECODE_SYM_OP();
}

void so_xxx_group() {
    if (KEYWORD_SO_XXX) DECODE_SO_XXX(base::pad(MIRVANTE_MODULE::SO_XXX_STRING, SO_XXX_LENGTH));
}

void translation_group() {
    if (KEYWORD_TRANSLATION && NB_ATOM > 0 && !ATOMS_LEFT_BEHIND("TRANSLATION")) TRANSL_COORD();
}

void therm_group() {
    if (!KEYWORD_THERM) return;
    if (THERM.ANISO) {
        CALC_THERM_ANISO();
    } else {
        CALC_THERM_ISO();
    }
}

void gen_hkl_group() {
    // A refused line runs no generation, not even the request of an earlier line; a request
    // its run refuses gives back what the line replaced, the pattern settings included.
    if (KEYWORD_GEN_HKL && !READ_KEYW::GEN_HKL_LINE_REFUSED && !GENERATE_HKL()) {
        READ_KEYW::withdraw_generation_request();
        base::count_refused_step();
    }
}

void d_hkl_max_group() {
    if (KEYWORD_D_HKL_MAX) GENERATE_HKL_DMAX();
}

void fc_max_group() {
    if (KEYWORD_LIST_HKL_FC_MAX) OUTPUT_FC_MAX();
}

void expert_pattern_group() {
    // PDP without its "&" is an expert keyword: outside expert mode it records nothing, and the
    // last GEN_HKL request is not run again in its name.
    if (!EXPERT_MODE) {
        const std::string typed = base::trim(READ_KEYW::KEYWORD_LINE.INPUT_KEYWORD);
        const std::string name = typed.empty() ? std::string("PDP") : typed;
        IO_MODULE::WRITE_INFO_FRAMED(" > " + name + " is an expert keyword: nothing is run (&" + name +
                                     " runs it in any mode) !");
        return;
    }
    pattern_group();
}

void pattern_group() {
    if (!KEYWORD_GEN_HKL) return;
    const bool copper = PATTERN_PROFILE_MODULE::PDP_SIMU.pdp_cu;
    const float model_wavelength = WAVELENGTH;
    const bool model_keyword = KEYWORD_WAVE;
    // With the copper setting the pattern keywords simulate at the copper line, not at the
    // wavelength in use, which they leave as it was.
    if (copper) {
        WAVELENGTH = WAVELENGTH_MODULE::X_TARGET(3).ka1;
        KEYWORD_WAVE = true;
        reflection_angles_outdated();
    }
    // A generation the run refuses (said) is a refused step of a command list.
    if (!GENERATE_HKL()) base::count_refused_step();
    if (copper) {
        WAVELENGTH = model_wavelength;
        KEYWORD_WAVE = model_keyword;
        reflection_angles_outdated();
    }
}

// ---- Geometry keywords -----------------------------------------------------------------

void angle_group() {
    if (NB_ANG_CALC > 0 && KEYWORD_CELL) CALCUL_ANGLES();
}

void difference_group() {
    if (NB_DIFF_CALC > 0 && KEYWORD_DIFF) CALCUL_DIFFERENCES();
}

void distance_group() { distances_if(true); }
void distance_mult_group() { distances_if(KEYWORD_DIST_MULT); }
void distance_new_group() { distances_if(KEYWORD_DIST_NEW); }
void distance_plus_group() { distances_if(KEYWORD_DIST_PLUS); }
void distance_dha_group() { distances_if(KEYWORD_DIST_DHA); }
void distance_col_group() { distances_if(KEYWORD_DIST_COL); }

void clone_group() {
    if (all_true({KEYWORD_CREATE_CLONE, KEYWORD_CELL, NB_ATOM > 0})) CALCUL_CLONE();
}

void connectivity_group() {
    if (!KEYWORD_CELL) {
        IO_MODULE::REFUSE_FRAMED(" CELL keyword is mandatory for connectivity calculations");
        return;
    }
    if (!KEYWORD_SPGR) {
        IO_MODULE::REFUSE_FRAMED(" SPGR keyword is mandatory for connectivity calculations");
        return;
    }
    if (NB_ATOM <= 0) {
        IO_MODULE::REFUSE_FRAMED(" ATOM keyword is mandatory for connectivity calculations");
        return;
    }
    if (KEYWORD_CONN) CALCUL_CONNECTIVITY_ATOM();
}

void barycentre_group() {
    if (NB_BARY_CALC > 0 && KEYWORD_BARY) CALCUL_BARYCENTRE();
}

void tolman_group() {
    if (NB_TOLMAN_CALC > 0 && KEYWORD_TOLMAN_CONE_ANGLE) CALCUL_TOLMAN_CONE_ANGLE();
}

void direct_angle_group() {
    if (NB_DIR_ANG_CALC > 0 && KEYWORD_DIR_ANG) CALCUL_VECTOR_ANGLE("direct");
}

void reciprocal_angle_group() {
    if (NB_REC_ANG_CALC > 0 && KEYWORD_REC_ANG) CALCUL_VECTOR_ANGLE("reciprocal");
}

void plane_group() {
    if (NB_PLANE_CALC > 0 && KEYWORD_PLANE) CALCUL_PLANE();
}

}  // namespace INTERACTIVE_GROUPS
