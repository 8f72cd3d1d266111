// Whole-program runs of the symmetry-operator keywords: SYMM with APPLY_OP, the operator
// listing, the SHELX and SUPERFLIP cards, the one-line list, SO_XXX and STAR_K.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::count_of;
using test_support::holds;
using test_support::in_order;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

// Every expected console line goes through this helper, since the program indents what it prints
// by two spaces. The margins are part of what is compared, so a text built without it has to carry
// them itself.
std::string line(const std::string& text) { return "  " + text; }
// The program echoes a typed line in capitals, so callers pass the capital form: the script's
// "SYMM -x, -y, -z" is looked up as "SYMM -X, -Y, -Z".
std::string input(const std::string& typed) { return line("    >> Input command: " + typed); }
// An empty console line is not empty text: it is one space behind the two-space margin, hence
// three spaces.
const std::string kBlank = "   ";

// What the console shows between the echo of the typed line and the next prompt.
std::string answer_to(const std::string& out, const std::string& typed) {
    // The newline in the search makes the match cover the whole typed line, so "WRITE_SYMM_OP"
    // does not stop at the echo of "WRITE_SYMM_OP CONDENSED". Only the first echo is found; a
    // command typed twice needs a tail of the output passed in.
    const std::size_t from = out.find(input(typed) + "\n");
    if (from == std::string::npos) return "<not typed>";
    // Skips the echo and its newline, so the answer begins with the first character the keyword
    // printed.
    const std::size_t start = from + input(typed).size() + 1;
    const std::size_t end = out.find("> Enter keyword:", start);
    // The cut falls just before "> Enter keyword:", so the answer still ends with the prompt's own
    // three-space indent. That is why the exact comparisons below end in a kBlank with no newline
    // after it. With no further prompt, the rest of the output is returned.
    return out.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace

TEST(SymmetryKeywords, SymmWithApplyOpWithoutASpaceGroup) {
    Folder dir;
    // The order matters: APPLY_OP is typed while no operator exists, and each SYMM line then adds
    // one. The twelve numbers are three matrix rows, each followed by its translation: 1 0 0 |
    // 0.5, 0 -1 0 | 0.5, 0 0 -1 | 0.
    const RunResult r = dir.run({}, "CELL 5 6 7 90 100 90\nATOM O1 O 0.25 0.1 0.2\nAPPLY_OP\nSYMM x, y, z\n"
                                    "SYMM -x, -y, -z\nSO_XXX 2_555\nSYMM 1 0 0 0.5 0 -1 0 0.5 0 0 -1 0\n"
                                    "SO_XXX 3_555\n");
    EXPECT_EQ(r.status, 0);
    // With no operator entered yet, the atom is echoed and the heading of the new coordinates
    // stands with nothing under it.
    const std::string alone = answer_to(r.out, "APPLY_OP");
    EXPECT_TRUE(in_order(alone, {line(" * ATOM #  1: O1    :    0.25000   0.10000   0.20000"), kBlank,
                                 line("  > New coordinates:")}));
    EXPECT_FALSE(holds(alone, "SYMMETRY OPERATOR")) << alone;
    // APPLY_OP stays in force, so a SYMM line is answered with the images under all operators
    // entered so far. The image label gets the operator number: O1 at 0.25 0.1 0.2 becomes O1_2 at
    // -0.25 -0.1 -0.2 under -x,-y,-z.
    const std::string second = answer_to(r.out, "SYMM -X, -Y, -Z");
    EXPECT_TRUE(in_order(second, {line("   . SYMMETRY OPERATOR #  1:    x,y,z"),
                                  line("            ATOM:     O1_1     O  0.25000  0.10000  0.20000"),
                                  line("   . SYMMETRY OPERATOR #  2:    -x,-y,-z"),
                                  line("            ATOM:     O1_2     O -0.25000 -0.10000 -0.20000")}))
        << second;
    // The stored text of the newest operator.
    EXPECT_TRUE(holds(answer_to(r.out, "SO_XXX 2_555"), line("     . Symmetry operator         : -x,-y,-z\n")));
    // Twelve numbers rewrite the texts from the matrices and leave the stored texts alone.
    const std::string numbers = answer_to(r.out, "SYMM 1 0 0 0.5 0 -1 0 0.5 0 0 -1 0");
    // A text made from a matrix writes the plus sign out, which tells it from a typed one:
    // operator 1 was listed as x,y,z above and is +x,+y,+z here. Operator 3 was entered as numbers
    // and has no stored text, so SO_XXX 3_555 shows nothing after the colon.
    EXPECT_TRUE(holds(numbers, line("   . SYMMETRY OPERATOR #  3:    +x+1/2,-y+1/2,-z\n"))) << numbers;
    EXPECT_TRUE(holds(numbers, line("   . SYMMETRY OPERATOR #  1:    +x,+y,+z\n")));
    EXPECT_TRUE(holds(answer_to(r.out, "SO_XXX 3_555"), line("     . Symmetry operator         :\n")));
}

TEST(SymmetryKeywords, OperatorListingCondensedAndFull) {
    Folder dir;
    const RunResult r = dir.run({}, "SPGR P 21/c\nWRITE_SYMM_OP CONDENSED\nWRITE_SYMM_OP\nSYMM x,y,z\n");
    EXPECT_EQ(r.status, 0);
    const std::string condensed = answer_to(r.out, "WRITE_SYMM_OP CONDENSED");
    // The species follows the determinant of the rotation: +1 for the identity and the screw axis,
    // -1 for the inversion and the glide plane. The group name appears in the capitals of the read
    // line.
    EXPECT_TRUE(in_order(
        condensed,
        {line("  >>> SYMMETRY OPERATORS FOR:  P 21/C <<<"), line("      ----------------------------------"), kBlank,
         kBlank,
         line("   . SYMMETRY OPERATOR #  1:    x           y           z                  ==> Identity (first species operator)"),
         kBlank,
         line("   . SYMMETRY OPERATOR #  2:    -x          y+1/2       -z+1/2             ==> Screw axis (first species operator)"),
         kBlank,
         line("   . SYMMETRY OPERATOR #  3:    -x          -y          -z                 ==> Inversion (second species operator)"),
         kBlank,
         line("   . SYMMETRY OPERATOR #  4:    x           -y+1/2      z+1/2              ==> Glide plane (second species operator)")}))
        << condensed;
    // The matrix block with its determinant belongs to the full listing only.
    EXPECT_FALSE(holds(condensed, "det ="));
    const std::string full = answer_to(r.out, "WRITE_SYMM_OP");
    // The matrix line gives each row followed by its translation. For -x, y+1/2, -z+1/2 that is -1
    // 0 0 | 0, 0 1 0 | 0.5 and 0 0 -1 | 0.5, and the later blocks must repeat the same numbers.
    EXPECT_TRUE(in_order(full, {line("   . SYMMETRY OPERATOR #  2:    -x          y+1/2       -z+1/2             ==> Screw axis (first species operator)"),
                                kBlank,
                                line("      Matrix (r+t):    -1.  0.  0.   0.000    0.  1.  0.   0.500    0.  0. -1.   0.500"),
                                line("      det =  1.00"), kBlank, kBlank, line("       > rotational part:"),
                                line("          |  -1.0000   0.0000   0.0000 |"),
                                line("          |   0.0000   1.0000   0.0000 |"),
                                line("          |   0.0000   0.0000  -1.0000 |"), kBlank,
                                line("       > translational part:"), line("             0.0000   0.5000   0.5000"), kBlank,
                                line("      new_x =   -1.0000 * x     +    0.0000 * y     +    0.0000 * z     +    0.0000"),
                                line("      new_y =    0.0000 * x     +    1.0000 * y     +    0.0000 * z     +    0.5000")}))
        << full;
    // The listing keyword stays set: a later SYMM line lists the operators again.
    EXPECT_TRUE(holds(answer_to(r.out, "SYMM X,Y,Z"), line("  >>> SYMMETRY OPERATORS FOR:  P 21/C <<<")));
}

TEST(SymmetryKeywords, ShelxSuperflipAndOneLineCards) {
    Folder dir;
    // WRITE_SYMM_OP SHELX and WRITE_SYMM_OP SPF are each typed again under other groups. Their
    // first answers belong to P 21/c; the later ones are checked in the tail of the output.
    const RunResult r = dir.run({}, "SPGR P 21/c\nWRITE_SYMM_OP SHELX\nWRITE_SYMM_OP SHELX:1\nWRITE_SYMM_OP SPF\n"
                                    "SPGR P 21 21 21\nWRITE_SYMM_OP SHELX\nSPGR C 1 2/c 1\nWRITE_SYMM_OP SHELX\n"
                                    "SPGR I 41\nWRITE_SYMM_OP SPF\nSPGR P -1\nWRITE_SYMM_OP ONE_LINE\n");
    EXPECT_EQ(r.status, 0);
    // A positive LATT implies the inversion, so one SYMM card is enough for four operators:
    // inverting -x,y+1/2,-z+1/2 gives x,-y+1/2,z+1/2 up to whole cells. The comparison is exact,
    // so an extra card would fail it.
    EXPECT_EQ(answer_to(r.out, "WRITE_SYMM_OP SHELX"),
              kBlank + "\n" + line("LATT      1     ! Bravais P (centric)") + "\n" + line("SYMM -x,y+1/2,-z+1/2") + "\n" +
                  kBlank + "\n" + kBlank);
    // This spelling writes a negative LATT, which implies no inversion, so all three operators
    // besides the identity must have their own card.
    EXPECT_TRUE(in_order(answer_to(r.out, "WRITE_SYMM_OP SHELX:1"),
                         {line("LATT -1"), line("SYMM   -x, y+1/2, -z+1/2"), line("SYMM   -x, -y, -z"),
                          line("SYMM   x, -y+1/2, z+1/2")}));
    // Here the identity is written out as well, as the row x y z, and a primitive lattice still
    // gets one centre, 0 0 0.
    EXPECT_TRUE(in_order(answer_to(r.out, "WRITE_SYMM_OP SPF"),
                         {line("# Space group  P 21/c"), " ", line("symmetry"), line("       x       y       z"),
                          line("      -x   y+1/2  -z+1/2"), line("      -x      -y      -z"),
                          line("       x  -y+1/2   z+1/2"), line("endsymmetry"), line("centers"),
                          line("       0     0     0"), line("endcenters")}));
    // Later runs of the same spelling: after each SPGR.
    const std::size_t p212121 = r.out.find(input("SPGR P 21 21 21"));
    // Must stop the test here: substr at npos would throw.
    ASSERT_NE(p212121, std::string::npos);
    const std::string later = r.out.substr(p212121);
    // The echoed SPGR lines act as fences: because the order is checked, each card has to come
    // after the echo of the group it belongs to.
    EXPECT_TRUE(in_order(later, {line("LATT     -1     ! Bravais P (acentric)"), line("SYMM x+1/2,-y+1/2,-z"),
                                 line("SYMM -x,y+1/2,-z+1/2"), line("SYMM -x+1/2,-y,z+1/2"), input("SPGR C 1 2/C 1"),
                                 line("LATT      7     ! Bravais C (centric)"), line("SYMM -x,y,-z+1/2"),
                                 input("SPGR I 41"), line("     1/2   1/2   1/2"), line("endcenters"),
                                 input("SPGR P -1"), line("   Symmetry operators (for one-line input):"), kBlank,
                                 line("   x,y,z;-x,-y,-z")}))
        << later;
    // No card carries the C-centring translation.
    const std::string c_centred = later.substr(later.find(input("SPGR C 1 2/C 1")));
    // The section is cut between two SPGR echoes, so cards of other groups are not counted.
    EXPECT_EQ(count_of(c_centred.substr(0, c_centred.find(input("SPGR I 41"))), line("SYMM -x,y,-z+1/2")), 1);
    // The pattern also matches inside -x+1/2,y+1/2,-z+1/2, so it excludes the centred copy of the
    // twofold axis as well as the bare translation. LATT 7 already stands for the C centring.
    EXPECT_FALSE(holds(c_centred.substr(0, c_centred.find(input("SPGR I 41"))), "x+1/2,y+1/2"));
}

TEST(SymmetryKeywords, SymmetryCodes) {
    Folder dir;
    // In a code such as 2_655 the number before the underscore picks the operator, and each digit
    // after it is a cell shift plus 5: 655 means 1 0 0, and 055 means -5 0 0.
    const RunResult r = dir.run({}, "SO_XXX 2_655\nSPGR P 21/c\nSO_XXX 2_655\nSO_XXX 2_65\nSO_XXX 0_555\n"
                                    "SO_XXX x_555\nSO_XXX 2_6a5\nSO_XXX 2_655 A1\nSO_XXX 5_555\nSPGR P 41\n"
                                    "SO_XXX 2_556\nSO_TTT 1_055 A1\n");
    EXPECT_EQ(r.status, 0);
    const std::string unknown = answer_to(r.out, "SO_XXX 2_655");
    // Without operators the code is refused before it is decoded, so not even the input string is
    // echoed.
    EXPECT_TRUE(holds(unknown, line(" Symmetry cards are unknown !!")));
    EXPECT_FALSE(holds(unknown, "Input string"));
    // The same code was typed before the group was given, so the search has to start at the SPGR
    // echo to reach the second answer.
    const std::size_t after_spgr = r.out.find(input("SPGR P 21/C"));
    const std::string decoded = answer_to(r.out.substr(after_spgr), "SO_XXX 2_655");
    EXPECT_TRUE(in_order(decoded, {line("     . Input string              : 2_655"), kBlank,
                                   line("     . Numor of symmetry operator:  2"),
                                   line("     . Symmetry operator         : -x,y+1/2,-z+1/2"), kBlank,
                                   line("       > rotational part:"), line("          |  -1.0000   0.0000   0.0000 |"),
                                   line("          |   0.0000   1.0000   0.0000 |"),
                                   line("          |   0.0000   0.0000  -1.0000 |"), kBlank,
                                   line("       > translational part:"), line("             0.0000   0.5000   0.5000"),
                                   kBlank, line("     . Translation to apply      :   1  0  0"), kBlank,
                                   line("     . NEW symmetry operator     : -x+1., +y+1/2, -z+1/2")}))
        << decoded;
    // In turn: too few digits, operator number zero, a letter as operator number, a letter among
    // the shifts, and an extra argument. All get the same message and nothing more.
    for (const char* bad : {"SO_XXX 2_65", "SO_XXX 0_555", "SO_XXX X_555", "SO_XXX 2_6A5", "SO_XXX 2_655 A1"})
        EXPECT_EQ(answer_to(r.out, bad), kBlank + "\n" + kBlank + "\n" + line(" Incorrect input !!") + "\n" + kBlank +
                                             "\n" + kBlank + "\n" + kBlank)
            << bad;
    // The code is well formed but P 21/c has four operators, so it is echoed and decoded first and
    // refused only on the count.
    EXPECT_TRUE(in_order(answer_to(r.out, "SO_XXX 5_555"),
                         {line("     . Input string              : 5_555"), kBlank,
                          line("     . Numor of symmetry operator:  5"), kBlank,
                          line("      >>> Numor of symmetry operator is larger than the number of input symmetry operators !!")}));
    const std::string p41 = answer_to(r.out, "SO_XXX 2_556");
    // The shift is added to the operator's own translation and shown as one fraction: 556 shifts z
    // by 1, and 1/4 + 1 gives 5/4.
    EXPECT_TRUE(in_order(p41, {line("     . Symmetry operator         : -y,x,z+1/4"),
                               line("     . NEW symmetry operator     : -y, +x, +z+5/4")}))
        << p41;
    // The command spelling passes only its first argument.
    EXPECT_TRUE(holds(answer_to(r.out, "SO_TTT 1_055 A1"), line("     . NEW symmetry operator     : +x-5., +y, +z\n")));
}

TEST(SymmetryKeywords, WritersWithoutAGroupOrOperators) {
    Folder dir;
    // SYMM comes last, so that the writers before it run with neither a group nor an operator.
    const RunResult r = dir.run({}, "WRITE_SYMM_OP SHELX\nWRITE_SYMM_OP SHELX:1\nWRITE_SYMM_OP SPF_X\n"
                                    "WRITE_SYMM_OP ONE_LINE\nWRITE_SYMM_OP\nSYMM x,y,z\n");
    EXPECT_EQ(r.status, 0);
    for (const char* typed : {"WRITE_SYMM_OP SHELX", "WRITE_SYMM_OP SPF_X", "WRITE_SYMM_OP ONE_LINE"})
        EXPECT_EQ(answer_to(r.out, typed), kBlank + "\n" + line("   !! Unknown space group !!") + "\n" + kBlank + "\n" + kBlank)
            << typed;
    // This writer tests the number of operators rather than the group, hence its different
    // message.
    EXPECT_EQ(answer_to(r.out, "WRITE_SYMM_OP SHELX:1"),
              kBlank + "\n" + line("   !! Number of symmetry operators = 0: Check current space group !!") + "\n" + kBlank + "\n" + kBlank);
    EXPECT_TRUE(in_order(answer_to(r.out, "WRITE_SYMM_OP"),
                         {line("  >>> SYMMETRY OPERATORS: <<<"), line("      ------------------"), kBlank, kBlank,
                          line("   !! Unknown space group !!"), kBlank}));
    // Operators but no group number: the same refusal, nothing listed.
    const std::string symm = answer_to(r.out, "SYMM X,Y,Z");
    // The listing set by the earlier WRITE_SYMM_OP runs again after SYMM, and now an operator does
    // exist.
    EXPECT_TRUE(holds(symm, line("   !! Unknown space group !!")));
    EXPECT_FALSE(holds(symm, "SYMMETRY OPERATOR #"));
}

// After a change of axes the operators listed are those of the group in use, whether the group
// was typed or read from a file: P 1 21/c 1 on the axes c, b, -a is P 1 21/a 1.
TEST(SymmetryKeywords, OperatorListingAfterAChangeOfAxesIsOfTheNewGroup) {
    // cctbx: [op.mod_positive().as_xyz() for op in sgtbx.space_group_info('P 1 21/c 1')
    //         .change_basis(sgtbx.change_of_basis_op('c,b,-a')).group()]
    const std::vector<std::string> cctbx = {"x,y,z", "-x+1/2,y+1/2,-z", "-x,-y,-z", "x+1/2,-y+1/2,z"};
    // The file's operators are those of the old axes. A listing that merely kept them would show
    // -x,y+1/2,-z+1/2 as the second operator and fail.
    const std::string cif =
        "data_mono\n_cell_length_a 5\n_cell_length_b 6\n_cell_length_c 7\n_cell_angle_alpha 90\n"
        "_cell_angle_beta 100\n_cell_angle_gamma 90\n_space_group_name_H-M_alt 'P 1 21/c 1'\n"
        "loop_\n_space_group_symop_operation_xyz\n'x, y, z'\n'-x, y+1/2, -z+1/2'\n'-x, -y, -z'\n"
        "'x, -y+1/2, z+1/2'\nloop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n"
        "_atom_site_fract_y\n_atom_site_fract_z\n_atom_site_U_iso_or_equiv\nC1 C 0.1 0.2 0.3 0.02\n";
    // The rows of MAT give the new axes as c, b, -a, so x' = z, y' = y and z' = -x. The old
    // -x,y+1/2,-z+1/2 thus becomes -x'+1/2, y'+1/2, -z'.
    const std::string change = "MAT 0 0 1 0 1 0 -1 0 0\nWRITE_SYMM_OP CONDENSED\nWRITE_SYMM_OP\nxx\n";
    for (const std::string road : {"CELL 5 6 7 90 100 90\nSPGR P 1 21/c 1\nATOM C1 C 0.1 0.2 0.3\n", "READ_CIF mono.cif\n"}) {
        SCOPED_TRACE(road);
        // A folder for each road keeps files written by one run out of the other.
        Folder dir;
        dir.write("mono.cif", cif);
        const RunResult r = dir.run({}, road + change);
        EXPECT_EQ(r.status, 0);
        const std::string condensed = answer_to(r.out, "WRITE_SYMM_OP CONDENSED");
        std::vector<std::string> listed;
        for (const std::string& l : test_support::lines_of(condensed)) {
            const std::size_t at = l.find(". SYMMETRY OPERATOR #");
            if (at == std::string::npos) continue;
            // The three components, blank-separated, as one x,y,z text.
            std::string text;
            // The offset 25 is the 21 characters of the marker plus the four of the number field
            // with its colon, as in "  1:". The text ends before the "==>" that introduces the
            // operator's kind.
            std::istringstream words(l.substr(at + 25, l.find("==>") - at - 25));
            // Reading by words drops the column padding, so "-x+1/2      y+1/2       -z" becomes
            // "-x+1/2,y+1/2,-z".
            for (std::string w; words >> w;) text += (text.empty() ? "" : ",") + w;
            listed.push_back(text);
        }
        // Comparing whole lists fixes the number and the order of the operators too.
        EXPECT_EQ(listed, cctbx) << condensed;
        EXPECT_TRUE(holds(condensed, line("  >>> SYMMETRY OPERATORS FOR: P 1 21/a 1 <<<"))) << condensed;
        // The matrices listed are of the same operators.
        EXPECT_TRUE(in_order(answer_to(r.out, "WRITE_SYMM_OP"),
                             {line("   . SYMMETRY OPERATOR #  2:    -x+1/2      y+1/2       -z                 ==> Screw "
                                   "axis (first species operator)"),
                              kBlank,
                              line("      Matrix (r+t):    -1.  0.  0.   0.500    0.  1.  0.   0.500    0.  0. -1.   0.000"),
                              line("   . SYMMETRY OPERATOR #  4:    x+1/2       -y+1/2      z                  ==> Glide "
                                   "plane (second species operator)"),
                              kBlank,
                              line("      Matrix (r+t):     1.  0.  0.   0.500    0. -1.  0.   0.500    0.  0.  1.   0.000")}))
            << r.out;
    }
}

TEST(SymmetryKeywords, StarOfKThroughTheLibraryLeavesNoFile) {
    Folder dir;
    std::filesystem::create_directories(dir.path());
    const RunResult r = dir.run({}, "SPGR C 2/m\nQVEC 0.5 0 0\nSTAR_K\n");
    EXPECT_EQ(r.status, 0);
    const std::string star = answer_to(r.out, "STAR_K");
    // The heading shows that the keyword really ran; without this check, the missing file below
    // would prove nothing.
    EXPECT_TRUE(in_order(star, {line("      PROPAGATION VECTOR GROUP INFORMATION"),
                                line("      ====================================")}))
        << star;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "star_k.out"));
}
