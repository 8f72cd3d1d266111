// Cell, coordinate and index transformations, twin laws and the space group after a
// transformation.
//
// Cell, coordinate and index transformations, twin laws; the crystal faces re-indexed on new axes,
// into the faces file of the new setting and, on every road that moves the model, in memory
// (`CARRY_FACES`, `files.cpp`); the space group carried with the cell and atoms to new axes and
// origin (and for the structure reader to the cell of another volume a symbol's change of basis
// names), and the group left off the indices of the cell and reflections, which the reflection
// keywords that use it refuse until SPGR, the atoms held carried whole into another group of the
// same cell, a search's subgroup or supergroup (`carried_atoms.cpp`), and the group a new cell's
// metric cannot hold left behind
// (`METRIC_HOLDS_GROUP`, `GROUP_OFF_THE_METRIC`; the lattice and system a cell states, those of the
// group in use it holds: `CELL_STATES_THE_GROUP_HELD`; the one test of whether a road changed the cell or
// group, for every caller: `CellAndGroupBefore`), which stays behind (`GROUP_OF_THE_OLD_CELL`: a
// typed atom gives no group, a typed cell only one left under an earlier cell, when its metric
// holds it) until a group is given (`GROUP_GIVEN`: SPGR, a charge-flipping or data-reduction cell
// file's group) or a structure read (`carried_group.cpp`); whether a matrix gave a cell at all
// (`NEW_CELL_IS_A_CELL`, which the files of the new setting test); the matrix on the model that the
// prompt and the fixed-order runner share: the determinant tests, the atoms and their tensors, the
// group taken to a cell of another volume where the table holds it there, the refusal of the parts
// left behind (the writers, and every keyword that computes from the atoms, through
// `ATOMS_LEFT_BEHIND`) and the group kept without update (`model_matrix.cpp`).
#pragma once

#include "src/math_mod.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/SpaceGroup_Tools.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Lists the operators carried by the current matrix and its origin shift (TRANSLATION_VECTOR)
// and makes their group, CARRY_GROUP's, the model's; only then is NEW_GROUP_FOUND set (it is
// cleared on entry). A group that cannot be carried leaves SPG as it was, and, when the cell
// and atoms went to the new setting, the structure writers refuse (GROUP_LEFT_BEHIND).
void FIND_NEW_GROUP();
// Whether the last FIND_NEW_GROUP identified the group of the transformed operators. The
// matrix dispatch clears it before it may run, so that a writer of the new setting knows
// whether SPG is the group of the new cell.
inline bool NEW_GROUP_FOUND = false;

// SPG carried to the axes and origin of a transformation (code: transf/carried_group.cpp): the
// coordinates x' = Mti x + s (Mti = (M^-1)^T, s the origin shift) take every operator (R, t) to
// (Mti R M^T, Mti t + s - R' s), and the old cell's edges, the columns of Mti, join them as
// translations (centring ones when the new cell is larger; whole ones, which drop out, when it
// is smaller). `carried` is the table row that holds these very operators when one does;
// otherwise, for a matrix of determinant +-1, the operators' own group named by SPG's symbol
// and number, as a file's operators in a setting no table row holds are read
// (NAMED_GROUP_OF_FILE_OPERATORS); with `other_lattice`, for any matrix, as a structure file
// that names its cell by a change of basis of another volume ('P n m a (b+c,-b+c,a)', the group
// with the extra translations of a cell twice as large) is read. An SPG not built counts as
// the identity alone (P 1). False, `carried` empty, when they make no such group: a
// rotation not whole in the new axes, operators that do not close into |det M| times SPG's
// order, a translation that is no multiple of 1/24 (which no file that crystallographic
// programs read can give), or, without `other_lattice`, an untabulated group on another lattice
// (a matrix whose atoms do not follow it).
bool CARRY_GROUP(const MATH_MODULE::Mat3& M, const std::array<float, 3>& shift,
                 SpaceGroup_Tools::SpaceGroup_Record& carried, bool other_lattice = false);
// Makes a carried group the model's: SPG, its symbol, the operator texts, the crystal system
// and lattice of the cell and the sites' multiplicities.
void TAKE_CARRIED_GROUP(SpaceGroup_Tools::SpaceGroup_Record&& carried);
// The atoms held carried whole into another group of the same cell (a search's subgroup or
// supergroup of the group held, or a group of neither kind): the atoms of the cell that the group
// held gives (`SPG`'s images of each atom) must go to atoms of their element and occupancy under
// every operator of `group` about an origin of the coordinates held, within 0.05 angstrom (tried
// first at `first_origin`, then at every point in 24ths of the edges, then, along an axis that the
// group held leaves polar, where an operator found that reverses it takes one atom to another).
// Its sites are then the
// atoms of the cell atom by atom held, image by image, that no site taken before gives: an orbit
// that splits gives each of its sites (the first keeps the label, the others take b, c, ... after
// it), orbits that merge one site. Each site is moved into the origin of `group` and set on its
// site symmetry exactly. None when no origin makes the atoms obey `group` or they would be more
// than the model holds. Code: transf/carried_atoms.cpp.
struct CarriedAtoms {
    std::array<double, 3> origin{};  // of `group`, in fractions of the edges of the coordinates held
    struct Site {
        int atom = 0;  // the atom held it is an image of
        int op = 0;    // the operator of SPG (from 0) that gives it
        std::array<float, 3> x{};
        std::string label;
    };
    std::vector<Site> sites;
};
std::optional<CarriedAtoms> ATOMS_CARRIED_INTO(const SpaceGroup_Tools::SpaceGroup_Record& group,
                                              const std::optional<std::array<int, 3>>& first_origin);
// Makes the carried sites the model's atoms (each the atom held it comes from, its tensor and the
// su's of its coordinates those of the image, LIBRARY_ATOMS with them where it held the atoms) and
// `group` the model's group named `symbol` (TAKE_SPACE_GROUP); an occupancy held as the share of
// the general position is that share in `group`.
void TAKE_CARRIED_ATOMS(const CarriedAtoms& carried, SpaceGroup_Tools::SpaceGroup_Record&& group, std::string_view symbol);
// The cell content and formula units of a cell |MAT_DET| times the old one (counts that are
// whole stay whole), so that the UNIT card of the structure in the new cell counts its atoms.
// Code: transf/families.cpp.
void CONTENT_OF_NEW_CELL();
// The group that could not follow the cell and atoms of `keyword`: said, and the structure
// writers refuse (FAILED_STRUCTURE_FILE) until the next structure, for the model is the cell
// and atoms of one setting with the group of another: a cell or an atom typed next gives no
// group, so the refusal lasts until a group is given (GROUP_GIVEN) or a structure read
// (GROUP_OF_THE_OLD_CELL off_the_new_axes).
// It also leaves the group off the indices of the cell and reflections (GROUP_OFF_THE_INDICES).
void GROUP_LEFT_BEHIND(std::string_view keyword);
// Whether the metric of the cell (a, b, c, alpha, beta, gamma) holds every rotation of the
// group: each takes the cell's edges to edges of the same lengths and angles, within the 0.1 A
// and 0.1 degree that name the crystal system of a metric (GET_CRYSTAL_SYSTEM). A group with no
// operator is held by every cell. (Code: transf/carried_group.cpp.)
bool METRIC_HOLDS_GROUP(const SpaceGroup_Tools::SpaceGroup_Record& group, const std::array<float, 6>& cell);
// The crystal system and lattice the panels and files state for the cell in use, from one
// source: the group in use, when a group is in use that stands on this cell (none left behind)
// and the cell's metric holds it. Then UNIT_CELL's system texts (SYSTEM_NAME, BRAVAIS_SYSTEM) and
// LATTICE are the group's, and true; else nothing changes and false: a cell read or typed
// without a group takes no lattice of a group that is not in use. (Code:
// transf/carried_group.cpp.)
bool CELL_STATES_THE_GROUP_HELD();
// The test of CELL_STATES_THE_GROUP_HELD alone, changing nothing: a group is in use, none is
// left behind, and the cell's metric holds it. (Code: transf/carried_group.cpp.)
bool GROUP_IN_USE_STANDS_ON_THE_CELL();
// The lattice, group symbol and crystal system a cell just given states (typed, or read by CELL
// from a structure file), from one source: those of the group in use when the cell holds it
// (CELL_STATES_THE_GROUP_HELD); else, while no group was read or typed, the lattice and symbol of
// the group the cell's file names (file_symbol), with its system where the file gives none;
// else no lattice ("?"), never one an earlier file or the start-up gave. The group symbol stated
// (UNIT_CELL.HM_SYMBOL) changes only on a road that reads one (file_symbol not empty: "?" when
// the file names none); the typed cell leaves the data collection's as it was. The
// system, when the group in use does not give it (or system_of_the_group is false: a typed cell
// names the system of its metric), is `system` (the road's: the file's item), else that of the
// cell's metric. (Code: transf/carried_group.cpp.)
void CELL_STATES_ITS_LATTICE(std::string_view system, std::string_view file_symbol = {},
                             bool system_of_the_group = true);
// The group in use after `keyword` gave the cell a metric it cannot hold (a cell typed, read
// from a data-collection file or deduced from a UB matrix): "   !! The metric of the new cell
// can not hold the space group <symbol>:", and the group is left behind as after a change of
// axes it cannot follow (the structure writers refuse until the next structure, the
// reflection keywords that use it until SPGR). The group stays under the atoms' fractions
// (GROUP_OF_THE_OLD_CELL under_a_new_cell): an atom typed next gives no group, a cell typed
// next whose metric holds it gives it a cell again. True then; false, saying nothing, when no
// group is in use or the metric holds it.
bool GROUP_OFF_THE_METRIC(std::string_view keyword);
// The cell and group in use as they stand before a road that may give others (a data file's
// header, CELL of a file or of numbers, a faces or charge-flipping file, a P4P file, a UB
// matrix): the one test of whether that road changed them. After it, off_the_metric asks
// GROUP_OFF_THE_METRIC(keyword) when a cell is known and the road gave another cell, the first
// cell, another group, or a group (group_given: a file's group, even the symbol in use).
class CellAndGroupBefore {
public:
    CellAndGroupBefore();
    bool changed() const;
    bool off_the_metric(std::string_view keyword, bool group_given = false) const;

private:
    std::array<float, 6> cell_;
    bool cell_known_, group_known_;
    std::string symbol_;
};
// A group given (SPGR, the group a file's operators make) is the group of the cell, atoms and
// reflections held: a group left behind (GROUP_OF_THE_OLD_CELL, which a typed atom does not
// end) and off the indices is no longer, and the structure writers write again unless the
// atoms stayed in the old cell (ATOMS_IN_THE_OLD_CELL). (Code: transf/carried_group.cpp.)
void GROUP_GIVEN();
// The group does not fit the indices of the cell and reflections after `keyword` (it could not
// follow them to new axes, or it went there while the reflections are read on their own): said,
// and every reflection keyword that uses the group refuses (NO_GROUP_OF_THE_INDICES) until SPGR
// gives a group again (or a structure read gives its own).
void GROUP_OFF_THE_INDICES_AFTER(std::string_view keyword);
// True, after "  The space group <symbol> does not fit the indices after <keyword> : <what>
// can not be performed until SPGR !" framed, when the group is off the indices; false otherwise.
// The line is a refusal of the step that asked for `what`; it is a remark (refusal false) where
// `what` is only a part the step leaves out, the rest of its work done (the absence test after
// FILE reads the reflections).
bool NO_GROUP_OF_THE_INDICES(std::string_view what, bool refusal = true);

// The current matrix on the model (MAT), the part that the keyword at the prompt and the
// command file run in a fixed order share (code: transf/model_matrix.cpp), so that after it the
// model is one structure: cell, group, atoms and tensors in the new setting, or the model as it
// was when nothing is updated (NO_UPDATE), or, where a part cannot follow, structure writers
// that refuse until the next structure. Each road keeps its own reflection-file and
// instruction-file writers around these.
namespace MODEL_MATRIX {

// The determinant tests on MAT_DET (set by WRITE_MATRICE), which fail for one that is not a
// number: only a matrix of determinant 1 carries the coordinates (one of -1 would give the
// mirror image of the structure on axes that six cell values cannot hold), one of +-1 the group.
bool carries_coordinates();
bool carries_group();

// A matrix that changes the volume (|det| not 1) takes the group to the new cell when the
// table holds it on the new axes (R -3 on hexagonal axes to R -3 :R by R ==> P): taken, with
// the content of the new cell, when the parameters are updated. True when the group went.
bool carry_group_to_new_volume();

// The atoms, when there are any, by the current matrix: their coordinates (TRANSF_COORD) and,
// when the parameters are updated, their anisotropic tensors from `cell_of_tensors`, the library
// cell before the cell was transformed (TRANSF_ADP). A determinant other than 1 carries neither
// and says so.
void transform_atoms(const CellMetrics_Tools::Cell_Type& cell_of_tensors);

// After a matrix that updates the model and moved its cell (`cell_moved`) or a part of it, the
// atoms or the group that could not follow (`group_carried` when a matrix that changes the
// volume took it) are said and the structure writers refuse (structure_not_followed) until the
// next structure. A group left behind by a cell or a reflection file taken to the new axes is
// off their indices as well (GROUP_OFF_THE_INDICES_AFTER). A cell of another volume that took
// no group takes the content and Z of its volume (CONTENT_OF_NEW_CELL).
void refuse_parts_left_behind(bool cell_moved, bool group_carried);

// The model's group as it is when made (SPG, its symbol and operators, the crystal system and
// lattice of the cell, the sites' multiplicities), put back after a matrix that updates nothing,
// whose search for the group of the new axes (FIND_NEW_GROUP) and file of the new setting
// replace them.
class KeptGroup {
public:
    KeptGroup();
    ~KeptGroup();
    KeptGroup(const KeptGroup&) = delete;
    KeptGroup& operator=(const KeptGroup&) = delete;
    void put_back() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace MODEL_MATRIX

// The operator text ("-x,y+1/2,-z" form, blanks ignored, split at its first and last commas)
// in the basis of the matrix M, whose (M^-1)^T, the matrix of the coordinates, is Mti:
// R' = Mti R Mti^-1 (Mti^-1 = M^T) and t' = Mti t, the elements of R' within 0.001 of whole
// numbers rounded to them. t' is not reduced.
void transformed_operator(std::string_view text, const MATH_MODULE::Mat3& M, const MATH_MODULE::Mat3& Mti,
                          MATH_MODULE::Mat3& R, MATH_MODULE::Vec3& t);

// Applies the built-in triclinic matrices in turn.
void TRANSF_TRICLINIC();

// Applies the built-in monoclinic setting matrices in turn.
void TRANSF_MONOCLINIC();

// Rhombohedral to hexagonal transformation.
void TRANSF_RHOMB_TO_HEX();

// Hexagonal to rhombohedral transformation.
void TRANSF_HEX_TO_RHOMB();

// Applies the built-in axis permutations to the current cell.
void PERMUTATION_ABC();

// Applies the built-in hexagonal twin matrices in turn.
void TWIN_HEXA();

// Applies the built-in pseudo-hexagonal twin matrices in turn.
void TWIN_PSEUDO_HEXA();

// Obverse/reverse twinning test of the current reflection list (indices on hexagonal axes):
// counts, mean intensity and mean I/sigma of the obverse-only (-h+k+l = 3n), reverse-only
// (h-k+l = 3n), both and neither classes (each reflection in one), a twin said when the weaker
// one-component class stands clearly above the neither class, the reverse fraction from the
// two one-component means, and the twin file "<name>_hklf5.hkl" (HKLF 5 layout) beside the
// reflection file, named from its last path component cut at its first ".". A file that
// cannot be written is told ("  !! Unable to create the file <name> !!") and not left
// behind. Lives in src/transf/obverse_reverse.cpp.
void TWIN_OBVERSE_REVERSE();
// The twin file's name for a reflection file name (see above): "run.v2/data.hkl" gives
// "run.v2/data_hklf5.hkl", "run.2.hkl" "run_hklf5.hkl", a name without "." "_hklf5.hkl".
std::string OBV_REV_FILE_NAME(std::string_view hkl_file);

// Lists the built-in transformation matrices.
void WRITE_LIST_MATRICE();

// Lists the user matrices of the settings file.
void WRITE_LIST_MATRICE_USER();

// Prints the current matrix: its list text when it came from the list, the SHELXL line, the
// 3 x 3 block and its determinant (stored in MAT_DET); in expert mode also M^-1, M^T and
// Mti = (M^-1)^T (stored), or, for a singular matrix, the zero-determinant line in their place.
void WRITE_MATRICE();

// MAT_DET, MAT_INV and Mti of the current matrix without printing. A determinant below 1e-4
// in magnitude prints an empty line and "  !!! matrix determinant equal to zero !!!" and
// leaves MAT_INV and Mti as they were. Code: src/transf/cell.cpp (shared helpers of the
// transformations live there).
void GET_MATRICE_INVERSE_TRANSPOSEE();

// Prints Mti as a block and as the three coordinate equations.
void WRITE_ATOMIC_MATRIX();

// The earlier cell transformation (no keyword reaches it): new cell and uncertainties from
// the quadratic form of the old cell, printed and stored as TRANSF_CELL_PARAMETERS does.
void TRANSF_CELL_PARAMETERS_OLD();

// Brings each coordinate into 0..1 by whole cells (0 and 1 stay as they are).
void INSIDE_COORD(std::array<float, 3>& coord);

// Transforms the cell by the current matrix.
void TRANSF_CELL_PARAMETERS();

// Whether the cell the current matrix gave (UNIT_CELL.NEW_PARAM) is a cell: finite edges above
// zero and finite angles within 0 to 180 degrees. A matrix on a degenerate cell gives none (zero
// edges, angles that are no number), which no file of the new setting may carry.
bool NEW_CELL_IS_A_CELL();

// Transforms the reflections given with HKL by the current matrix.
void TRANSF_HKL();

// Transforms the atom coordinates by the current matrix.
void TRANSF_COORD();

// Carries the anisotropic displacement tensors of the atoms from OLD_CELL, the cell they were
// given in, to the current library cell by the coordinate matrix Mti: beta' = Mti beta Mti^T,
// the U of the CIF and SHELX convention (beta_ij = 2 pi^2 a*_i a*_j U_ij) taken out of the old
// reciprocal lengths and into the new ones. Isotropic values do not depend on the axes and stay.
void TRANSF_ADP(const CellMetrics_Tools::Cell_Type& old_cell);

// Re-indexes the SHELX-form reflection file HKL_FILE_SHELX with the current matrix MAT
// (code: transf/files.cpp). Every output is named from HKL_FILE cut at the last "." of its
// last path component (its folder kept) and opened before anything is read: base +
// "_trans.HKL" gets the reflections whose new indices are whole within 0.001, as
// (3I4,2F8.2,I4); for a matrix that is not integral (MAT_INTEGER false) base + "_ini_1.HKL"
// and base + "_ini_2.HKL" get the input reflections of integral and non-integral new indices
// and base + "_new_2.HKL" the real new indices of every reflection. A record that does not
// read is skipped and counted, and so is a reflection that misses whole indices when only
// "_trans" is written. An input or output that cannot be opened (a blank input name
// included) is told and nothing is left written; HKL_FILE_TRANS names the "_trans" file
// after a success only.
void TRANSF_HKL_FILE();
// The "_trans" file TRANSF_HKL_FILE wrote (HKL_FILE_TRANS) made the current reflection file, to
// be read in the layout it was written in: a SHELX file of fixed columns (3I4,2F8.2,I4), whatever
// layout or scaling the file before it was read with (FREE, SEMIFREE, MULT=, NORM; its F2 at
// 10,000 or more fills its eight columns and joins the index before it, and its values are
// scaled already), its reflections not read, nor their angles sorted.
void TAKE_TRANSFORMED_HKL_FILE();

// Translates the atoms by the recorded vector.
void TRANSL_COORD();

// Brings every atom into the unit cell.
void INSIDE_UNIT_CELL();

// Six cell values from a typed line. The first four characters of INPUT_STRING exactly
// "CELL" read cell parameters, anything else their standard uncertainties. Uncertainties
// written in parentheses are cut out first (REMOVE_ESD). By the count of blank-separated
// columns: 1 gives a = b = c, 2 gives a = b and c, 3 gives a, b and c (the angles 90 for a
// cell, 0 for the uncertainties), 6 gives all six. CELL_ARRAY is written only when the
// count is one of these and every value reads (OK true, IER 0); otherwise
// "  !! Wrong input cell parameters !!" (or "  !! Wrong input ESD cell parameters !!") and an
// empty line are written, CELL_ARRAY is left as it was, OK is false and IER holds the status
// of the failed read (0 for a refused count). The caller's line is not changed.
void GET_CELL_PARAM_FROM_LINE(std::string_view TEXT_LINE, std::string_view INPUT_STRING, std::array<float, 6>& CELL_ARRAY,
                              bool& OK);
// Cuts every group in parentheses out of the line, the rest moving left: "4.1(2) 5.2(3)"
// becomes "4.1 5.2". An open "(" closed by a later value's ")" takes the values between with
// it; a "(" with no ")" after it stays; a ")" before any "(" is removed alone.
void REMOVE_ESD(std::string& CELL_LINE);

// Re-indexes the crystal faces by the current matrix (code: transf/files.cpp): prints old
// and new indices, then writes the new FACE lines (after the transformed cell NEW_PARAM when
// a cell is known) to the faces file's name with "_new" before its extension (last path
// component; "absorb_new.ins" in its folder when it has no "."). New indices within 0.001 of
// whole numbers are rounded; otherwise they are multiplied by the smallest n from 2 to 12
// that makes them whole (the same plane, told on the console), and only when none does are
// they truncated, with a warning.
void TRANSF_FACES();
// The crystal faces in memory follow the axes of the current matrix as the atoms do, on every
// road that changes the axes and updates the model (MAT, the settings of RHOMB_HEX and
// HEX_RHOMB, SEARCH_TETRA): each face's indices as TRANSF_FACES gives them, its distance kept.
// A face that no whole indices name on the new axes takes the faces out of the model, said,
// so that the CIF never lists faces of other axes than its cell's. Without the update
// (NO_UPDATE) nothing changes. Nothing is written to a file.
void CARRY_FACES();

// Reduces the current cell (PARAM, centring REDUCE_LATTICE) to its primitive and Niggli
// cells, finds the two-fold axes of the lattice and reports the conventional cells they give:
// all axes, the relaxation of the approximate ones, and each axis as a monoclinic b axis
// (code: transf/reduce.cpp). Without a cell it refuses with
// "  !! Cell parameters are mandatory for the REDUCE keyword !!".
void REDUCE_CELL();
// The report of one conventional cell: the title (METR "Metrically " or "    Pseudo-" and the
// lattice text), Tr with its determinant, the cell, Ftr = Tr N.M (returned), its determinant
// and inverse.
void WRITE_NEW_CELL(std::string_view METR, std::string_view MESSAGE, const CellMetrics_Tools::IMat3& Tr,
                    const CellMetrics_Tools::Mat3& NM, CellMetrics_Tools::Mat3& Ftr,
                    const CellMetrics_Tools::Cell_Type& cell);
// For "Monoclinic, A-centred cell" and "Monoclinic, I-centred cell" only: Ftr becomes T Ftr
// and the equivalent C-centred cell is reported with its matrices; anything else does nothing.
void WRITE_NEW_MONOC_CELL(CellMetrics_Tools::Mat3& Ftr, std::string_view MESSAGE,
                          const CellMetrics_Tools::Cell_Type& cell);

// The integer matrix (elements -2..2, determinant +1) that takes cell #1 (the current cell,
// or typed) to a typed cell #2, searched with the tolerance 0.3 and then with the tolerances
// typed after each failure (a negative one, or the end of input, ends the dialogue); the
// matrix is printed, TRANSF_MAT_FOUND tells whether one was found (code: transf/reduce.cpp).
void GET_TRANSFORMATION_MATRIX();
// The same search from the current cell with doubled lengths to SECOND_CELL, without prompts
// for the cells, from the tolerance 3.0, the matrix printed halved; PARAM and VOLUME are
// given back at the end.
void GET_TRANSFORMATION_MATRIX_2();

// Writes the reflections held in memory as a two-component twin file in the HKLF 5 layout,
// the twin law being MAT (code: transf/files.cpp): a reflection whose transformed indices all
// lie within REF_OVERLAP_CRITERIA of whole numbers gives a component -2 line and its own
// component 1 line, any other one its component 1 line; intensities as F8.2, or multiplied by
// HKLF5_MULT and truncated (I8) when HKLF5_MULT_GIVEN. The file is OBV_REV_FILE_NAME of
// HKL_FILE; refused without a matrix, without a reflection file or for a file name with no
// "." in its last component. The summary counts both kinds and the values too wide for
// their field.
void CREATE_HKLF5_FILE();

// The goniometer keywords (code of the next two routines: transf/goniometer.cpp). The angles
// (phi, omega, then chi or kappa, in degrees) given with "KAPPA" or "EULER" (the first five
// characters of mode; any other word does nothing) are asked for at the console when all
// three are below 0.001 in magnitude, converted to the other geometry in place and printed
// in both. A chi without a kappa setting gives NaN.
void DIFFRACTOMETER_GEOMETRY(std::string_view mode, MATH_MODULE::OneBased<float, 3>& angles);

// Converts the angle triple in place: mode "E_to_K" takes (phi, omega, chi) to (phi, omega,
// kappa), folding a chi above 180 to 360 - chi; "K_to_E" the reverse. delta is the shift of
// phi and omega (subtracted going to kappa, added going back). Any other mode, letter case
// included, changes nothing and leaves delta alone.
void EULER_KAPPA(MATH_MODULE::OneBased<float, 3>& angles, std::string_view mode, float& delta);
