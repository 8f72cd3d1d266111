// The charge-flipping input file: cell, wavelength, operators, centring vectors and the group
// they generate.
#include <gtest/gtest.h>

#include <string>

#include "base/Text.h"
#include "base/Units.h"
#include "src/interactive/groups.h"
#include "src/mirvante_mod.h"
#include "src/read_INS/services.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"
#include "zanf/SpaceGroup_Tools.h"

using namespace GLOBAL_VARIABLES;
using test_support::holds;
using test_support::in_order;

namespace {

class SpfTest : public test_support::AppTest {
protected:
    std::string read(const std::string& text) {
        test_support::write_file("sf.inflip", text);
        EXPECT_EQ(base::open_unit(INTERACTIVE_GROUPS::SPF_FILE_UNIT, "sf.inflip", base::OpenMode::Old), 0);
        READ_SPF_INPUT_FILE();
        base::close_unit(INTERACTIVE_GROUPS::SPF_FILE_UNIT);
        return console();
    }
};

const std::string kHead = "cell 10.0 11.0 12.0 90.0 100.0 90.0\nlambda 0.71073\n";
const std::string kP21c = "symmetry\nx y z\n-x y+1/2 -z+1/2\n-x -y -z\nx -y+1/2 z+1/2\nendsymmetry\n";
const std::string kP2m = "symmetry\nx y z\n-x y -z\n-x -y -z\nx -y z\nendsymmetry\n";

}  // namespace

TEST_F(SpfTest, CellWavelengthAndGroup) {
    const std::string out = read(kHead + kP21c + "centers\n0 0 0\nendcenters\n");
    // The X-ray value is locked to the Mo line, said, as by every road.
    EXPECT_TRUE(in_order(out, {"     >> LAMBDA: the wavelength 0.71073 A is locked to the Mo K-alpha1 line 0.70932 A (within "
                               "LOCK_wave_value = 0.02000 A)",
                               "       >> Wavelength :    0.70932 A", "       >> Symmetry operators list:",
                               "          x y z", "          x -y+1/2 z+1/2",
                               "       >> Space group deduced from symmetry operators list and lattice translations: "
                               "P 1 21/c 1"}));
    EXPECT_FALSE(holds(out, "Lattice translations")) << out;
    EXPECT_EQ(SPG.SG_NUMBER, 14);
    EXPECT_FLOAT_EQ(WAVELENGTH, WAVELENGTH_MODULE::X_TARGET(2).ka1);
    EXPECT_FLOAT_EQ(UNIT_CELL.PARAM[4], 100.0f);
    EXPECT_TRUE(KEYWORD_CELL && KEYWORD_WAVE);
}

// Centring vectors in fractions, in decimals or with a negative component give the same
// operator; a centring block before the symmetry block is kept.
TEST_F(SpfTest, CentringVectorsInAnyNotation) {
    for (const std::string c : {"1/2 1/2 0", "0.5 0.5 0.0", "1/2 -1/2 0"}) {
        const std::string centers = "centers\n" + c + "\nendcenters\n";
        for (const std::string& text : {kP2m + centers, centers + kP2m}) {
            SPG = {};
            const std::string out = read(text);
            EXPECT_EQ(SPG.SG_NUMBER, 12) << c << "\n" << out;
            EXPECT_TRUE(in_order(out, {"       >> Lattice translations:", "          " + c})) << out;
        }
    }
}

// The P 21/c operators with a C centring are the tabulated setting C 1 2/n 1 ("-C 2ybc"):
// its twofold -x,y+1/2,-z+1/2 is one of the group's own operators, not a shifted origin.
TEST_F(SpfTest, CentredScrewSetIsATabulatedSetting) {
    const std::string out = read(kHead + kP21c + "centers\n0 0 0\n1/2 1/2 0\nendcenters\n");
    EXPECT_TRUE(in_order(out, {"       >> Lattice translations:", "          1/2 1/2 0",
                               "       >> Space group deduced from symmetry operators list and lattice translations: "
                               "C 1 2/n 1"}))
        << out;
    EXPECT_EQ(SPG.SG_NUMBER, 15);
    EXPECT_EQ(SPG.GENERAL_MULTIPLICITY, 8);
}

// A group that cannot be deduced leaves the current one; a vector with no fraction text is
// refused; a block without its end line ends at the end of the file.
TEST_F(SpfTest, FailuresKeepTheCurrentGroup) {
    read(kHead + kP21c);
    ASSERT_EQ(SPG.SG_NUMBER, 14);
    std::string out = read("symmetry\nx y z\nq r s\nendsymmetry\n");
    EXPECT_TRUE(holds(out, "     >> Space group can not be deduced from symmetry operators list !!")) << out;
    EXPECT_EQ(SPG.SG_NUMBER, 14);

    out = read(kP2m + "centers\n0.37 0 0\nendcenters\n");
    EXPECT_TRUE(holds(out, "  !! Centring vector not understood: 0.37 0 0 !!")) << out;
    EXPECT_EQ(SPG.SG_NUMBER, 10);

    out = read("cell 1 x 1 90 90 90\nsymmetry\nx y z\n-x -y -z\n");
    EXPECT_TRUE(in_order(out, {"       >> Symmetry operators list:", "          -x -y -z"})) << out;
    EXPECT_EQ(SPG.SG_NUMBER, 2);
    EXPECT_FLOAT_EQ(UNIT_CELL.PARAM[0], 10.0f);
}

// A symmetry line that is no operator (a part left out or one more, a letter no axis has) is
// named and deduces no group, even where the other lines would make one: the group held stays.
TEST_F(SpfTest, ALineThatIsNoOperatorIsNamedAndKeepsTheGroup) {
    const struct {
        const char* line;
        const char* why;
    } cases[] = {
        {"-x y+1/2", "it has 2 parts, not 3"},
        {"-x y+1/2 -z+1/2 w", "it has 4 parts, not 3"},
        {"-x y+1/2 -q+1/2", "its third part '-q+1/2' is no sum of x, y, z and numbers"},
        // An operator whose part the 8-character field would cut into another one.
        {"-x y+0.33333 -z", "a part longer than 8 characters"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        read(kHead + kP21c);
        ASSERT_EQ(SPG.SG_NUMBER, 14);
        const std::string out =
            read(std::string("symmetry\nx y z\n") + c.line + "\n-x -y -z\nx -y+1/2 z+1/2\nendsymmetry\n");
        EXPECT_NE(out.find(std::string(": the symmetry line ") + c.line + " is no symmetry operator (" + c.why + ") !!"),
                  std::string::npos)
            << out;
        EXPECT_TRUE(holds(out, "     >> Space group can not be deduced from symmetry operators list !!")) << out;
        EXPECT_EQ(SPG.SG_NUMBER, 14);
    }
}
