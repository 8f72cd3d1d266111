// Internal to src/interactive: only its own files, tests and benchmarks include it.
// The action groups of the keyword dispatcher (RUN_KEYWORD_INTERACTIVE, src/interactive/interactive.cpp).
// Each group runs the actions of one set of keyword aliases: it tests the flags that the
// interpreters left and the current model (its guards), writes the group's message when a
// guard fails, and calls the action routines in their home modules in a fixed order. Every
// message is framed by empty lines unless said otherwise. No group reads input itself.
#pragma once

#include <string>
#include <string_view>

#include "src/read_INS/services.h"
#include "src/read_PCR.h"

namespace INTERACTIVE_GROUPS {

// ---- Model, file-creation, cell-tool, listing, matrix, file-reading, settings,
// ---- composition, space-group, symmetry, reflection-generation and geometry keywords
// ---- (src/interactive/groups_model.cpp).

// The input of a file writer: a structure file read last and its kind ("CIF", "INS", "PCR",
// "ACE" or "CEL"), or an empty name and kind when none was read.
struct WriterInput {
    std::string name;
    std::string kind;
};
// The first input found in the order CIF, instruction file, PCR file; names trimmed.
WriterInput first_writer_input();

// HFIX: the HFIX and AFIX reference text when the keyword was accepted.
void hfix_group();
// APPLY_OP: with atoms, every operator applied (the word P1 on the line) or the one given.
void apply_op_group();
// STAR_K: with a propagation vector and a space group, the library star listing; before it,
// in expert mode with the VQ option, the program's own star.
void star_k_group();
// CELL: with a known cell, screen output on and the cell report ("out", or "no_out" after
// NO_OUT); then, independently, the P4P file when one was asked for.
void cell_group();
// CELL_ESD: the cell report when the uncertainties were accepted; without a cell
// " ! Please first enter cell parameters !".
void cell_esd_group();
// SUPERCELL: with atoms, the supercell atoms of every atom of the cell, and with PCR or INS
// the supercell's own files; the model stays as it was. A refused line runs nothing.
void supercell_group();
void create_ace_group();
void create_cel_group();
// CREATE_CFL, CREATE_FST and CREATE_TIDY write from the first input (first_writer_input);
// CREATE_FHZ from its name, or "mirvante." without one.
void create_cfl_group();
void create_cif_group();
void create_fst_group();
void create_fhz_group();
// CREATE_INS: one instruction file per CIF, PCR, ACE and CEL file read (in that order), or
// "mirvante.ins" with an empty kind; the P1 writer when P1 was given on the CREATE_INS line
// or on the last APPLY_OP line.
void create_ins_group();
// CREATE_PCR: one PCR file per CIF and instruction file read, or "mirvante.pcr".
void create_pcr_group();
void create_xyz_group();
void create_pdb_group();
// CREATE_SOLVE: needs a cell content (SFAC/UNIT or a formula), else
// "  !! Chemical formula is missing !!"; Z estimated when it is 1, the solution inputs, and
// "struct.cif" for SIR97 or SHELXT.
void create_solve_group();
void create_tidy_group();

void niggli_group();
// EDIT: the file named on the EDIT line (it exists) in the configured editor.
void edit_group();
void inside_group();
void header_group();
void help_group();
// HELP_EXPERT in expert mode only; &HELP_EXPERT in either mode.
void help_expert_group();
void help_expert_any_mode_group();
void keys_group();
// LST_ATOMS: without atoms " > No input atoms !"; Cartesian output with CART.
void list_atoms_group();
void formal_charges_group();
void list_laue_group();
void list_matrices_group();
void list_user_matrices_group();
// LST_SG: the space-group listing; the current record then reports no hexagonal axes.
void list_space_groups_group();
// WRITE_SYM_OP: one writer, the first that applies of SHELX, SUPERFLIP, one line, matrices.
void write_sym_op_group();
void manual_html_group();
void manual_pdf_group();

void matmul_group();

// MAT: the transformation of the cell, the HKL triples, the atoms (determinant +1 only), the
// reflection file (which becomes the current one and is read again), the space group and
// instruction file (determinant +1 or -1) and the faces.
void matrix_group();
void reduce_group();
void get_transformation_matrix_group();
void ub_matrix_group();
void diag_group();
void create_hklf5_group();
void news_group();
void read_p4p_group();
// READ_PDB: the PDB file opened on unit 68 for the reader and closed again; a file that does
// cannot be opened gives "  !! Problem opening <name> file !!" and nothing is read.
void read_pdb_group();
void read_seq_group();
void report_group();
void settings_group();
void save_settings_group();
// SFAC, CONT, CHEM: the formula identification, then (all species known) the atomic density,
// molecular weight, density, voids and absorption as far as cell and Z are known.
void composition_group();
void mu_group();
// SITE_INFO: needs a space group ("  ! No input space group !") and atoms
// ("  ! No input atoms !").
void site_info_group();
void size_group();

// SPGR: the space-group report, and with a reflection file and detailed output the counts of
// reflections agreeing with it.
void space_group_group();
void symm_group();
void so_xxx_group();
void translation_group();
void therm_group();
void gen_hkl_group();
void d_hkl_max_group();
void fc_max_group();
// &PDP: the reflection list and simulated pattern, with the copper wavelength while the
// setting pdpCu is on; the model's wavelength is put back afterwards.
void pattern_group();
// PDP (no "&"): the same in expert mode; outside it nothing runs, and that is said.
void expert_pattern_group();

void angle_group();
void difference_group();
void distance_group();
void distance_mult_group();
void distance_new_group();
void distance_plus_group();
void distance_dha_group();
void distance_col_group();
void clone_group();
// CONN: needs a cell, a space group and atoms, each with its message, in that order.
void connectivity_group();
void barycentre_group();
void tolman_group();
void direct_angle_group();
void reciprocal_angle_group();
void plane_group();

// ---- Reflection, search, merging, setting, shell, output and structure-file keywords
// ---- (src/interactive/groups_data.cpp).

// Units on which the structure-file groups connect the file their reader reads (the readers
// that read from a unit given to them name it), and the unit of the shell command's record
// "tmp.bat".
inline constexpr int ACE_FILE_UNIT = ACE_INPUT_UNIT;
inline constexpr int CEL_FILE_UNIT = CEL_INPUT_UNIT;
inline constexpr int CIF_FILE_UNIT = 61;
inline constexpr int SHELX_FILE_UNIT = INS_UNIT;  // instruction, result and crystal-faces files
inline constexpr int LST_FILE_UNIT = LST_INPUT_UNIT;
inline constexpr int PCR_FILE_UNIT = 67;
inline constexpr int SPF_FILE_UNIT = SPF_INPUT_UNIT;
inline constexpr int TIDY_FILE_UNIT = TIDY_INPUT_UNIT;
inline constexpr int SHELL_BATCH_UNIT = 95;

// STL, D_HKL, D_STAR, Q_HKL, THETA, 2THETA: the conversion of the values typed last, when
// there are any. HKL: d-spacings of the typed triples; SF_HKL: with a cell and a space group,
// their structure factors.
void stl_group();
void d_hkl_group();
void hkl_group();
void sf_hkl_group();
void d_star_group();
void q_hkl_group();
void theta_group();
void two_theta_group();
// FILE: the reflection arrays made afresh, the rules, the file's size and dates, the file
// read and sorted, the P4P file when asked, and with a space group and reflections the
// counts agreeing with it.
void reflection_file_group();
void hklf5_file_group();
// READ_FCF: the arrays made afresh, then the Fo/Fc file read into them.
void fcf_file_group();
void hkl_diff_group();

void search_exti_group();
// SEARCH_SPGR: with the detail switch on "out", else "no_out".
void search_spgr_group();
void search_mono_group();
void search_p3p6_group();
void search_symm_group();
void search_tetra_group();
void find_hkl_group();
void equiv_hkl_group();
void mult_hkl_group();
void find_hkl_list_group();
void list_hkl_max_group();
void list_exti_group();
void hkl_pos_group();
void hkl_neg_group();
void hkl_absent_group();
// The group of the lower-symmetry retry of R_INT: the lattice letter, a blank and the point
// group with "-3m" made "-3", "-3m1" "-3 1 m", "-31m" "-3 m 1", "m-3m" "m -3", "4/mmm" "4/m"
// and "6/mmm" "6/m" (any other kept), cut to 20 characters.
std::string lower_symmetry_symbol(std::string_view lattice_letter, std::string_view point_group);
// R_INT: the P3/P6 search (SEARCH_P3P6 or the word P3P6 given once), or the agreement (per
// shell when asked) with a centric pass for an acentric group not in an R lattice while the
// setting Rint_centric is on; then, when LAST_RINT exceeds bad_rint_criteria, once more in
// the group of the lattice letter and the lower-symmetry point group. A group that cannot be
// built is told and no retry runs. The current space group and its symbol are the user's
// again afterwards.
void rint_group();
void merge_group();
void friedel_group();
void shell_group();
void sort_group();

void obverse_reverse_group();
void triclinic_group();
void monoclinic_group();
void hexa_twin_group();
void twin_pseudo_hexa_group();
void pause_group();
// REM, ! and #: nothing.
void comment_group();
void permutation_group();
// RHOMB_HEX and HEX_RHOMB: the setting's matrix on the cell, the group and the atoms, then on
// the loaded reflections (CARRIED_REFLECTIONS::carry_loaded_reflections), so that every reflection keyword after
// them works on indices of the new axes.
void rhomb_to_hex_group();
void hex_to_rhomb_group();
// SYST, DIR, ...: "tmp.bat" written with the prompt line and the command (a file that
// cannot be written is told and nothing runs), then the command run and waited for: a "dir"
// listing as a program with its arguments, any other command through the shell.
void shell_command_group();
void reset_group();
void mendel_group();
void shannon_group();
void magnetic_group();
void data_neutrons_group();
void data_xrays_group();
// DATA_ATOMIC: the selected element-data listings in the fixed order radius, covalent
// radius, van der Waals radius, volume, weight, density, electronic configuration; with ALL
// all seven, each with only its own selection on.
void data_atomic_group();
// WEB: the address opened as a web address.
void web_group();
void water_group();
void update_group();

// WRITE_CELL: without a cell "  Cell parameters has to be known for WRITE_CELL keyword";
// else the Cartesian description (CART) or the cell report.
void write_cell_group();
void write_chem_group();
void write_qvec_group();
void write_supercell_group();
void write_sg_group();
void write_wave_group();
void write_z_group();
void write_device_group();
void write_beam_group();
void kappa_group();
void euler_group();
// The name of the first reference word recorded with WRITE_REF in the fixed order KCCD,
// APEX, ..., SQUEEZE; empty when none.
std::string_view reference_name();
void write_ref_group();
void sir_group();
void version_group();
void xrays_wavelength_group();

// The structure-file groups connect the file to its unit, run the reader and close the
// unit; a file that does not open gives "  !! Unable to open <name> <kind> file !!". They read
// only the file their keyword named on the line (STRUCTURE_READ::read_is_asked): a keyword that
// refused its file reads nothing, the file read before is not read again; a file that is not
// read gives back what names the model in use (STRUCTURE_READ::read_not_made).
void read_nreport_group();
void read_ace_group();
void read_cel_group();
// READ_CIF: the CIF checked (and with CLEAR replaced by its copy without empty lines, and
// for the laboratory staff rewritten) before it is read, then structure and experiment
// items; with a formula whose species are all known the content, weight, density (voids);
// the space-group information, operators and PyMOL file.
void read_cif_group();
// CIF_EXTRACT: each section asked for, once, in the fixed order DIST, ANG, TORS, SID, ACQ,
// PELMOX, CELL, CRYSTAL, DEVICE, ATOMS, ADP, CHEM, SG.
void cif_extract_group();
void read_exp_group();
// WRITE_BONDS, WRITE_ANGLES, WRITE_TORSION, WRITE_HTAB: in expert mode after READ_CIF only.
void write_bonds_group();
void write_angles_group();
void write_torsion_group();
void write_htab_group();
void read_faces_group();
// READ_INS / READ_RES: a file whose SFAC and UNIT lines disagree gives
// "   !! Wrong SFAC/UNIT format in <name> SHELX file !!" and nothing else runs.
void read_shelx_group();
void read_lst_group();
void read_pcr_group();
void read_spf_group();
void read_xyz_group();
void abin_group();
void remove_511_group();
void read_tidy_group();
void read_sfrm_group();

}  // namespace INTERACTIVE_GROUPS
