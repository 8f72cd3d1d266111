// The built-in matrix families, the rhombohedral and hexagonal settings and the listings of
// the matrix list (see src/transf.h).
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "base/Fields.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/calculs.h"
#include "src/matrix_mod.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_mod/tables.h"
#include "src/transf.h"
#include "src/write_debug.h"
#include "zanf/SpaceGroup_Tools.h"

using namespace GLOBAL_VARIABLES;
namespace ML = MATRIX_LIST_MODULE;

namespace {

// Applies the numbered matrices of the matrix list to the current cell and prints the list itself.
// A family run steps through a range of matrices only to show the cells they give, while the two
// setting runs carry the cell, reflections, atoms, faces and group to the new axes. Both kinds
// work through the shared MAT and MAT_DET: MAT is loaded first, MAT_DET is computed from it, and
// the later steps read them. Small guard objects mark the kind of run in TRANSFORMATION and put
// the earlier mark back on leaving.
void say(std::string_view text) { IO_MODULE::WRITE_INFO(base::trim_view(text).empty() ? std::string_view() : text); }
// Cuts trailing blanks only, so the indentation of a line built from padded fields is kept; a text
// of blanks gives an empty line.
void line(const std::string& text) { IO_MODULE::WRITE_INFO(std::string_view(text).substr(0, static_cast<std::size_t>(base::len_trim(text)))); }
void trace(std::string_view name) {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, name);
}

// Marks a family run for its duration: the cells it shows never replace the current one.
class FamilyRun {
public:
    // The earlier value is saved rather than assumed false, so a run started inside another leaves
    // the outer mark standing when it ends.
    FamilyRun() : saved_(TRANSFORMATION.FAMILY_RUN) { TRANSFORMATION.FAMILY_RUN = true; }
    ~FamilyRun() { TRANSFORMATION.FAMILY_RUN = saved_; }
    FamilyRun(const FamilyRun&) = delete;
    FamilyRun& operator=(const FamilyRun&) = delete;

private:
    bool saved_;
};

// Sets MAT alone: MAT_DET still belongs to the previous matrix until the caller recomputes it.
void load(int n) {
    MAT = ML::TRANSF_MAT(n);
}

// The shared scheme of the families: heading, then each matrix labelled, reported and
// applied to the cell.
void run_series(std::string_view name, std::string_view heading, int first, int last) {
    // Both ends of the range are included, so 3 to 8 shows six matrices. MAT, MAT_DET and
    // MATRIX_NUMOR are not restored: after the run they hold those of the last matrix.
    trace(name);
    FamilyRun run;
    say(" ");
    say(heading);
    for (int n = first; n <= last; ++n) {
        MATRIX_NUMOR = n;
        say("");
        line("  *** M " + base::trim(ML::TRANSF_MAT_TEXT(n)) + " ***");
        load(n);
        WRITE_MATRICE();
        MAT_DET = MATRIX_MODULE::MATRIX_DETERMINANT_33(MAT);
        if (KEYWORD_CELL) TRANSF_CELL_PARAMETERS();
    }
}

// Marks a rhombohedral/hexagonal run for its duration, with the lattice its matrix reaches.
class SettingRun {
public:
    // Takes 'R' for the hexagonal axes and 'P' for the rhombohedral ones; the mark must be in
    // place before run_setting transforms anything.
    explicit SettingRun(char lattice) : saved_(TRANSFORMATION.SETTING_RUN_LATTICE) {
        TRANSFORMATION.SETTING_RUN_LATTICE = lattice;
    }
    ~SettingRun() { TRANSFORMATION.SETTING_RUN_LATTICE = saved_; }
    SettingRun(const SettingRun&) = delete;
    SettingRun& operator=(const SettingRun&) = delete;

private:
    char saved_;
};

// The group goes with the cell and atoms to the other axes, an R group from one of its
// settings to the other, when the cell was replaced: otherwise the model would be the cell
// and atoms of one setting under the group of the other.
void carry_group_of_setting(std::string_view keyword) {
    // With no cell, or with updating off, the group and the content stay as they are, since they
    // still describe the cell in use.
    if (!KEYWORD_CELL || !update_parameters) return;
    // The new cell holds |det| times the content and Z, whether or not a group follows it.
    if (!KEYWORD_SPGR) {
        // Past the first test each path scales the content exactly once; a second call would
        // multiply it by the determinant again.
        CONTENT_OF_NEW_CELL();
        return;
    }
    SpaceGroup_Tools::SpaceGroup_Record carried;
    if (!CARRY_GROUP(MAT, {0.0f, 0.0f, 0.0f}, carried)) {
        GROUP_LEFT_BEHIND(keyword);
        CONTENT_OF_NEW_CELL();
        return;
    }
    // The symbol is printed before the record is moved into TAKE_CARRIED_GROUP, after which its
    // text can no longer be relied on.
    line("  > New Space group: " + base::trim(base::cut(carried.HM_SYMBOL, 20)));
    say("");
    TAKE_CARRIED_GROUP(std::move(carried));
    CONTENT_OF_NEW_CELL();
}

// Carries the model through matrix n. The old cell is copied first because TRANSF_CELL_PARAMETERS
// may replace it, and the group and content come last, using the MAT_DET set here.
void run_setting(int n, std::string_view keyword) {
    MAT = ML::TRANSF_MAT(n);
    MAT_DET = MATRIX_MODULE::MATRIX_DETERMINANT_33(MAT);
    line("  Matrix determinant: " + base::fmt_F(MAT_DET, 8, 3));
    say("");
    // The tensors are given against the reciprocal lengths of the cell before.
    const CellMetrics_Tools::Cell_Type cell_of_tensors = LIBRARY_CELL;
    const std::array<float, 6> cell_before = UNIT_CELL.PARAM;
    if (KEYWORD_CELL) TRANSF_CELL_PARAMETERS();
    if (NB_HKL != 0) TRANSF_HKL();
    if (NB_ATOM != 0) {
        TRANSF_COORD();
        // The tensors are converted only if the cell really changed: exact comparison of the six
        // parameters with the copy tells whether it was replaced.
        if (update_parameters && UNIT_CELL.PARAM != cell_before) TRANSF_ADP(cell_of_tensors);
    }
    // Reads MAT, so it must still hold this matrix. Indices that come out in thirds are made whole
    // by a factor of 3.
    if (KEYWORD_CELL) CARRY_FACES();
    carry_group_of_setting(keyword);
}

// Overwrites MAT and MAT_DET, so a listing leaves the last matrix shown as the current one.
void list_entry(int n) {
    MAT = ML::TRANSF_MAT(n);
    GET_MATRICE_INVERSE_TRANSPOSEE();
    // Tested right after the inversion, before the columns are laid out; a determinant within
    // 0.0001 of zero counts as singular.
    const bool inverse = std::fabs(MAT_DET) >= 0.0001f;
    say("");
    std::string text = "  " + base::trim(ML::TRANSF_MAT_TEXT(n));
    // User matrices are numbered from 40 in the list but from 1 in their own texts: entry 42 takes
    // user text 3.
    if (n >= 40) text += "   (" + base::trim(ML::USER_MAT_TEXT(n - 39)) + ")";
    line(text);
    say("");
    say("        Direct matrix:                       Inverse matrix:");
    for (int i = 1; i <= 3; ++i) {
        std::string r = "  ";
        for (int j = 1; j <= 3; ++j) r += base::fmt_F(MAT(i, j), 10, 5);
        r += "     ";
        // No inverse exists for a singular matrix: its columns stay blank.
        if (inverse)
            for (int j = 1; j <= 3; ++j) r += base::fmt_F(Mti(j, i), 10, 5);
        line(r);
    }
    MAT_DET = MATRIX_MODULE::MATRIX_DETERMINANT_33(MAT);
    line(std::string(10, ' ') + "> det = " + base::fmt_F(MAT_DET, 5, 2));
}

}  // namespace

void TRANSF_TRICLINIC() {
    run_series("transf_triclinic", " --------- Triclinic  transformations -----------", 3, 8);
}

void TWIN_HEXA() {
    run_series("twin_hexa", " --------- Hexagonal transformations -----------", 23, 27);
}

void TWIN_PSEUDO_HEXA() {
    run_series("twin_pseudo_hexa", " --------- Pseudo-hexagonal twinning in a monoclinic cell -----------", 28, 35);
}

void PERMUTATION_ABC() {
    run_series("permutation_abc", " --------- Transformations -----------", 3, 7);
}

// Runs matrices 28 to 35 even when the details are not shown, because the summary needs the cells
// they give.
void TRANSF_MONOCLINIC() {
    trace("transf_monoclinic");
    {
        FamilyRun run;
        if (DETAILS_ON_SCREEN) {
            say(" ");
            say(" --------- Monoclinic transformations -----------");
        }
        for (int n = 28; n <= 35; ++n) {
            MATRIX_NUMOR = n;
            load(n);
            if (DETAILS_ON_SCREEN) {
                say("");
                WRITE_MATRICE();
            }
            MAT_DET = MATRIX_MODULE::MATRIX_DETERMINANT_33(MAT);
            if (KEYWORD_CELL) TRANSF_CELL_PARAMETERS();
            // Keeps each resulting cell before the next matrix overwrites NEW_PARAM: matrix 28
            // goes to TCP(1), matrix 35 to TCP(8).
            TCP(n - 27) = UNIT_CELL.NEW_PARAM;
        }
    }
    if (DETAILS_ON_SCREEN) {
        for (const char* t : {"", "   . examples:", "", "", "      P 21/n  ==> P 21/c :   matrix M #29, #30, #34",
                              "      P 21/a  ==> P 21/c :   matrix M #28, #31, #33", "",
                              "      I 2/a   ==> C 2/c  :   matrix M #28", "      C 2/c   ==> I 2/a  :   matrix M #29", ""})
            say(t);
    }
    if (!KEYWORD_CELL) return;
    say("     Summary of monoclinic settings:");
    const auto cell = [](std::string_view label, const std::array<float, 6>& p, std::string_view bracket) {
        std::string s = std::string(8, ' ') + std::string(label);
        for (float v : p) s += base::fmt_F(v, 10, 4);
        line(s + "     " + std::string(bracket));
    };
    // The starting cell stands for the matrices that leave it unchanged; the other two lines take
    // the results of matrices 28 and 29 for their groups.
    cell(". cell #1: ", UNIT_CELL.PARAM, "[Mat. #1,  #31, #33]");
    cell(". cell #2: ", TCP(1), "[Mat. #28, #30, #34]");
    cell(". cell #3: ", TCP(2), "[Mat. #29, #32, #35]");
}

void TRANSF_RHOMB_TO_HEX() {
    trace("transf_rhomb_to_hex");
    SettingRun run('R');
    say(" ");
    say("  ---------Special transformations -----------");
    line("         (equiv keyword : MAT#" + base::fmt_I(9, 2) + ")");
    for (const char* t : {" ", "                     Tr_h", "  Rhomboedral cell  =====> Hexagonal cell", " ", " ",
                          "  Transformation matrix:", "               ( 1 -1  0)", "               ( 0  1 -1)",
                          "               ( 1  1  1)", " "})
        say(t);
    // The matrix printed above has determinant 1*(1+1) + 1*(0+1) = 3, so the hexagonal cell holds
    // three times the content.
    run_setting(9, "RHOMB_HEX");
}

void TRANSF_HEX_TO_RHOMB() {
    trace("transf_hex_to_rhomb");
    SettingRun run('P');
    say(" ");
    say("  ---------Special transformations -----------");
    line("         (equiv keyword : MAT#" + base::fmt_I(10, 2) + ")");
    for (const char* t : {" ", " ", "                   Th_r", "  Hexagonal cell  =====>  Rhomboedral cell", " ",
                          "  (hexagonal cell is supposed to be R type)", " ", " ", "  Transformation matrix:",
                          "               ( 2/3  1/3  1/3)", "               (-1/3  1/3  1/3)",
                          "               (-1/3 -2/3  1/3)", " "})
        say(t);
    // The matrix printed above has determinant 9/27 = 1/3, which undoes the threefold content of
    // the hexagonal cell.
    run_setting(10, "HEX_RHOMB");
}

void WRITE_LIST_MATRICE() {
    trace("write_list_matrice");
    say("");
    IO_MODULE::WRITE_INFO("  > List of transformation matrices implemented in MIRVANTE: ");
    say("");
    for (int n = 1; n <= ML::N_BUILTIN_MAT + ML::NB_USER_MAT; ++n) list_entry(n);
}

void WRITE_LIST_MATRICE_USER() {
    trace("write_list_matrice_user");
    say("");
    if (ML::NB_USER_MAT == 0) {
        IO_MODULE::WRITE_INFO("  > No transformation matrices defined by user in the mirvante.ini setting file: ");
        say("");
        return;
    }
    IO_MODULE::WRITE_INFO("  > List of transformation matrices defined by user in the mirvante.ini setting file: ");
    say("");
    for (int n = 40; n <= ML::N_BUILTIN_MAT + ML::NB_USER_MAT; ++n) list_entry(n);
}

// Needs the MAT_DET of the matrix just applied. The absolute value is taken because a change of
// handedness makes the determinant negative: -1 leaves the content unchanged.
void CONTENT_OF_NEW_CELL() { CELL_CONTENT::scale(std::fabs(MAT_DET)); }
