// Whole-program runs of the symmetry keywords on typed input: a refused space-group symbol keeps
// the group in use, a Hall symbol with a character none has is refused by name, the e-glide
// symbols of the current tables are the groups they name, a matrix to left-handed axes is
// refused, a monoclinic cell is named so whichever axis is unique, and the Wyckoff block keeps
// its representatives apart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"
#include "tests/support/model_reader.h"
#include "tests/support/reader_missing.h"

namespace {

using test_support::answer_to;
using test_support::count_of;
using test_support::holds;
using test_support::in_order;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

std::string line(const std::string& text) { return "  " + text; }

}  // namespace

// As a refused cell, Z or wavelength: the value refused is named, and the group in use, with all
// that was built from it (the crystal system of the cell panel, the group panel, the sites),
// stays.
TEST(TypedSymmetry, ARefusedSymbolKeepsTheGroupAndAllBuiltFromIt) {
    Folder dir;
    const RunResult r = dir.run({}, "CELL 5 6 7 90 90 90\nSPGR P n m a\nATOM A1 C 0.1 0.25 0.3\nSPGR Q 21/c\n"
                                    "WRITE_CELL\nWRITE_SG\nSITE_INFO\nSPGR -P 2yq\nWRITE_SG\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(answer_to(r.out, "SPGR Q 21/C"),
                         {line("   >> SPGR: the space group Q 21/c is refused; the space group in use stays P n m a"),
                          line("          > HM symbol : P n m a")}))
        << r.out;
    EXPECT_TRUE(holds(answer_to(r.out, "WRITE_CELL"), line("            >>> Crystal system:  Orthorhombic\n"))) << r.out;
    EXPECT_TRUE(holds(answer_to(r.out, "WRITE_SG"), line("   . Hermann-Mauguin symbol: P n m a\n"))) << r.out;
    const std::string sites = answer_to(r.out, "SITE_INFO");
    EXPECT_TRUE(in_order(sites, {line("     . site multiplicity:     4"),
                                 line("              A1_4:     0.40000  0.75000  0.80000    -x+1/2,-y,z+1/2")}))
        << sites;
    EXPECT_FALSE(holds(r.out, "SPGR keyword is mandatory")) << r.out;
    EXPECT_FALSE(holds(r.out, "No input space group")) << r.out;
    // A letter no Hall symbol has is named: the symbol is refused, where it was read as
    // -P 2y (P 1 2/m 1) without a word.
    EXPECT_TRUE(in_order(answer_to(r.out, "SPGR -P 2YQ"),
                         {line("   >> SPGR: the space group -P 2yq is refused; the space group in use stays P n m a"),
                          line("   >> Unknown character 'Q' in the Hall symbol: -P 2YQ"),
                          line("          > HM symbol : P n m a")}))
        << r.out;
    EXPECT_FALSE(holds(r.out, "P 1 2/m 1")) << r.out;
    EXPECT_EQ(count_of(r.out, line("   . Hermann-Mauguin symbol: P n m a")), 2) << r.out;
}

// The e symbols of the current tables, typed and in a CIF that names its group by one alone,
// build the group gemmi reads by them: the operators of C m c a, C m m a, C c c a, A b a 2,
// A b m 2 and their settings. C c c a stands, as every group of two origins here, in its
// second origin, and its e symbol with it.
TEST(TypedSymmetry, TheEGlideSymbolsAreTheGroupsTheyName) {
    struct Case {
        std::string typed, gemmi, older;
    };
    const std::vector<Case> cases = {
        {"C m c e", "C m c e", "C m c a"},     {"C m m e", "C m m e", "C m m a"},
        {"C c c e", "C c c e:2", "C c c a"},   {"C c c e:1", "C c c e:1", "C c c a:1"},
        {"A e a 2", "A e a 2", "A b a 2"},     {"A e m 2", "A e m 2", "A b m 2"},
        {"Cmce", "C m c e", "C m c a"},        {"A e m a", "A e m a", "A b m a"},
        {"B b e m", "B b e m", "B b c m"},     {"C 2 c e", "C 2 c e", "C 2 c b"},
        {"B m e 2", "B m e 2", "B m a 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Folder dir;
        dir.write("named.cif", "data_named\n_cell_length_a 6.0\n_cell_length_b 7.0\n_cell_length_c 8.0\n"
                               "_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n"
                               "_space_group_name_H-M_alt '" + c.typed + "'\nloop_\n_atom_site_label\n"
                               "_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
                               "O1 O 0.11 0.22 0.33\n");
        const RunResult r = dir.run({}, "CELL 6 7 8 90 90 90\nSPGR " + c.typed + "\nATOM O1 O 0.11 0.22 0.33\n"
                                        "CREATE_CIF FILE=typed.cif\nSPGR " + c.older + "\nCREATE_CIF FILE=older.cif\n"
                                        "READ_CIF named.cif\nCREATE_CIF FILE=read.cif\nEND\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_FALSE(holds(r.out, "Erroneous space group")) << r.out;
        EXPECT_FALSE(holds(r.out, "is refused")) << r.out;
        ASSERT_TRUE(dir.has("typed.cif") && dir.has("older.cif") && dir.has("read.cif")) << r.out;
        const std::vector<model_reader::Model> m = model_reader::read(
            {"symbol", c.gemmi, "cif", dir.file("typed.cif"), "cif", dir.file("older.cif"), "cif", dir.file("read.cif")});
        if (m[0].status == 77) MIRVANTE_READER_MISSING("python3-gemmi") << "gemmi is not installed";
        for (const model_reader::Model& model : m) ASSERT_EQ(model.status, 0) << model.text;
        EXPECT_FALSE(m[0].ops.empty());
        EXPECT_EQ(m[1].ops, m[0].ops) << m[0].group;
        EXPECT_EQ(m[2].ops, m[0].ops) << m[0].group;
        EXPECT_EQ(m[3].ops, m[0].ops) << m[0].group;
    }
}

// A matrix of negative determinant takes the cell to left-handed axes, which no file can give:
// it is refused with its message, as a singular one is, and the model stays whole (cell, group,
// atoms; the writers write it).
TEST(TypedSymmetry, AMatrixToLeftHandedAxesIsRefusedAndTheModelStays) {
    for (const std::string matrix : {"MAT 0 1 0 1 0 0 0 0 1", "MAT -I", "MAT B A C"}) {
        SCOPED_TRACE(matrix);
        Folder dir;
        const RunResult r = dir.run({}, "CELL 5.1 6.2 7.3 90 101.5 90\nSPGR P 21/c\nATOM C1 C 0.1 0.2 0.3\n" + matrix +
                                            "\nWRITE_CELL\nWRITE_SG\nLST_ATOMS\nCREATE_CIF FILE=kept.cif\nEND\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(in_order(answer_to(r.out, matrix),
                             {line("  > Matrix determinant:   -1.000"),
                              line("  !! Matrix determinant negative: the new axes would be left-handed; the matrix is "
                                   "refused, nothing is transformed or written !!")}))
            << r.out;
        EXPECT_FALSE(holds(r.out, "V=    -")) << r.out;
        EXPECT_FALSE(holds(r.out, "New cell parameters")) << r.out;
        EXPECT_FALSE(holds(r.out, "can not follow the transformation")) << r.out;
        EXPECT_TRUE(in_order(answer_to(r.out, "WRITE_CELL"),
                             {line("                 .     a =      5.10000 A"), line("                 .  beta =    101.50000 deg.")}))
            << r.out;
        EXPECT_TRUE(holds(answer_to(r.out, "WRITE_SG"), line("   . Hermann-Mauguin symbol: P 21/c\n"))) << r.out;
        EXPECT_TRUE(holds(answer_to(r.out, "LST_ATOMS"), "   1   C1       C        0.10000   0.20000   0.30000")) << r.out;
        ASSERT_TRUE(dir.has("kept.cif")) << r.out;
        const std::vector<model_reader::Model> m = model_reader::read({"cif", dir.file("kept.cif")});
        if (m[0].status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
        ASSERT_EQ(m[0].status, 0) << m[0].text;
        EXPECT_NEAR(m[0].cell[0], 5.1, 1e-4);
        EXPECT_NEAR(m[0].cell[4], 101.5, 1e-4);
        ASSERT_EQ(m[0].sites.size(), 1u) << m[0].text;
        EXPECT_NEAR(m[0].sites[0].xyz[0], 0.1, 1e-5);
        EXPECT_NEAR(m[0].sites[0].xyz[1], 0.2, 1e-5);
    }
}

// Two right angles and one other are a monoclinic cell, whichever axis is unique: on the cell
// panel, and in the report of a matrix that takes the unique axis to a or c.
TEST(TypedSymmetry, AMonoclinicCellIsNamedSoWhicheverAxisIsUnique) {
    Folder dir;
    const RunResult r = dir.run({}, "CELL 6.2 5.1 7.3 90 90 101.5\nCELL 6.2 5.1 7.3 101.5 90 90\n"
                                    "CELL 5.1 6.2 7.3 90 101.5 90\nMAT 0 0 1 1 0 0 0 1 0\n"
                                    "CELL 5.1 6.2 7.3 90 101.5 90\nMAT 0 1 0 0 0 1 1 0 0\nEND\n");
    EXPECT_EQ(r.status, 0);
    const std::string panel = line("            >>> Crystal system:  monoclinic\n");
    EXPECT_TRUE(holds(answer_to(r.out, "CELL 6.2 5.1 7.3 90 90 101.5"), panel)) << r.out;
    EXPECT_TRUE(holds(answer_to(r.out, "CELL 6.2 5.1 7.3 101.5 90 90"), panel)) << r.out;
    const std::string c_unique = answer_to(r.out, "MAT 0 0 1 1 0 0 0 1 0");
    EXPECT_TRUE(in_order(c_unique, {line("             7.3000   5.1000   6.2000  90.0000  90.0000 101.5000    V=     226.19"),
                                    line("  New crystal system  : monoclinic")}))
        << c_unique;
    const std::string a_unique = answer_to(r.out, "MAT 0 1 0 0 0 1 1 0 0");
    EXPECT_TRUE(in_order(a_unique, {line("             6.2000   7.3000   5.1000 101.5000  90.0000  90.0000    V=     226.19"),
                                    line("  New crystal system  : monoclinic")}))
        << a_unique;
    EXPECT_FALSE(holds(r.out, "triclinic")) << r.out;
    EXPECT_FALSE(holds(r.out, "Crystal system:  unknown")) << r.out;
}

// A representative of 20 characters fills its column: the next one moves on, a blank apart.
TEST(TypedSymmetry, TheWyckoffBlockKeepsItsRepresentativesApart) {
    Folder dir;
    const RunResult r = dir.run({}, "SPGR R -3 c :R\nSG_ALL\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {line(" => Special Wyckoff Positions for R -3 c:R"),
                                 line("      4       c              x,x,x               -x+1/2,-x+1/2,-x+1/2 -x,-x,-x"),
                                 line("                             x+1/2,x+1/2,x+1/2")}))
        << r.out;
    // The columns of shorter representatives stay where they were.
    EXPECT_TRUE(holds(r.out, line("      2       a              1/4,1/4,1/4         3/4,3/4,3/4\n"))) << r.out;
}
