// The Rietveld control file on models set up directly: both layouts and their conditional
// rows, the beam and profile choices, the atom block, the supercell take-over, the names, the
// echo, a file that cannot be written, and the file read back by the PCR reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/Text.h"
#include "base/Units.h"
#include "src/create_CFL.h"
#include "src/create_CFL/pcr_layout.h"
#include "src/mirvante_mod.h"
#include "src/read_PCR.h"
#include "src/write_mod.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"
#include "zanf/SpaceGroup_Tools.h"

using namespace GLOBAL_VARIABLES;
using namespace CREATE_CFL_MODULE;
using namespace PATTERN_PROFILE_MODULE;
using test_support::info;
using test_support::lines_of;

namespace {

// The row of zero codes under an atom comes with two indents. An isotropic atom takes 23 blanks in
// the single layout; an anisotropic one takes 17 there, and the multi-pattern layout uses 17 for
// an isotropic atom too.
const std::string kIsoCodes = std::string(23, ' ') + "0.00     0.00     0.00     0.00     0.00";
const std::string kCodes17 = std::string(17, ' ') + "0.00     0.00     0.00     0.00     0.00";
// The atom that SetUp stores, as both layouts print it. Its B of 1.973921 is cut to the five
// decimals of the field, so 1.97392 is also what the read-back test can expect.
const std::string kC1 = "C1      C         0.10000  0.20000  0.30000  1.97392  1.00000   0   0   0    0";

class PcrTest : public test_support::AppTest {
protected:
    // The base fixture is set up first, so nothing it assigns can overwrite the model below.
    void SetUp() override {
        AppTest::SetUp();
        MAIN_TITLE = "EXAMPLE";
        UNIT_CELL.PARAM = {5.6f, 7.2f, 9.1f, 90.0f, 101.5f, 90.0f};
        // The call takes no argument and works on the global cell, so the parameters must be
        // assigned before it.
        CREATE_CELL_OBJECT();
        KEYWORD_CELL = KEYWORD_SPGR = true;
        SpaceGroup_Tools::Set_SpaceGroup("P -1", SPG);
        // atom() raises the count before it stores, so the count has to start from zero for C1 to
        // become atom 1, the index the tests rely on.
        NB_ATOM = 0;
        atom("C1", "C", {0.1f, 0.2f, 0.3f}, 1.973921f);
    }
    // Appends one fully occupied isotropic atom to the global lists, which are indexed from 1. A
    // test that wants another displacement type changes the entry at NB_ATOM right after the call.
    static void atom(const std::string& label, const std::string& type, std::array<float, 3> xyz, float biso) {
        const int i = ++NB_ATOM;
        ATOM_LABEL(i) = label;
        ATOM_TYP(i) = type;
        ATOM_COORD(i) = xyz;
        ATOM_BISO(i) = biso;
        ATOM_OCC(i) = 1.0f;
        ATOM_OCC_PERC(i) = 1.0f;
        ATOM_ADP_TYPE(i) = "isotr";
    }
    // The B of 2.0 stays in the store next to the U values. In the normal list the atom is written
    // with its betas, and with ATOM_LIST_ISO this B appears instead.
    static void aniso_o1() {
        atom("O1", "O", {0.25f, 0.1f, 0.4f}, 2.0f);
        ATOM_ADP_TYPE(NB_ATOM) = "aniso";
        ATOM_ADP_ANISO(NB_ATOM) = {0.02f, 0.03f, 0.025f, 0.001f, 0.002f, 0.003f};
    }
    // The lines of the file written for "mirvante.pcr".
    std::vector<std::string> pcr() {
        // The writer puts an underscore before the extension, so the file to read back is
        // mirvante_.pcr and not the name passed in.
        CREATE_PCR_FILE("mirvante.pcr", "");
        return lines_of(test_support::read_file("mirvante_.pcr"));
    }
    // Line n (1-based) of the lines.
    static std::string at(const std::vector<std::string>& lines, std::size_t n) {
        // A file that turns out too short gives a readable mismatch instead of an access past the
        // end. Counting starts at 1, to agree with the line numbers of the layout tables.
        return n <= lines.size() ? lines[n - 1] : "<none>";
    }
};

TEST(PcrLayoutRows, EveryLineInOrderWithItsVariants) {
    struct Case {
        const std::vector<PcrRow>* rows;
        std::size_t entries;
        int lines;
    };
    for (const Case& c : {Case{&PCR_SINGLE_ROWS, 55, 49}, Case{&PCR_MULTI_ROWS, 65, 62}}) {
        ASSERT_EQ(c.rows->size(), c.entries);
        int last = 0;
        for (const PcrRow& r : *c.rows) {
            // An entry either stays on the number before it or moves on by one. A gap or a step
            // back would fail here, which the final number alone could not show.
            EXPECT_TRUE(r.no == last || r.no == last + 1) << r.no;
            last = r.no;
        }
        EXPECT_EQ(last, c.lines);
        // The tables end with a row that depends on the preferred orientation option, so the last
        // line number is reached only in files written with PCR_MPO set.
        EXPECT_EQ(c.rows->back().when, PcrWhen::mpo_set);
    }
    EXPECT_STREQ(PCR_SINGLE_ROWS[52].text[0], " 1");
    EXPECT_STREQ(PCR_MULTI_ROWS[40].text[1], "        0        0");
}

TEST_F(PcrTest, SingleLayoutOfTheExampleModel) {
    const std::vector<std::string> f = pcr();
    // 45 rows, the atom taking two lines.
    ASSERT_EQ(f.size(), 46u);
    EXPECT_EQ(at(f, 1), "COMM PCR file created by MIRVANTE");
    // The first two fields of four characters are the job code and the profile code, here 2 for
    // X-rays without refinement and 5 for PV. BeamProfileAndRefinementChoices goes through the
    // other values.
    EXPECT_EQ(at(f, 3), "   2   5   1   0   0   0   1   1   0   0   0   0   0   0   0   0   0   1   1");
    EXPECT_EQ(at(f, 9), " 1.540600 1.540600  1.00000   70.000  6.0000   0.790  0.0000  160.00     0.500  0.0000");
    EXPECT_EQ(at(f, 12), "   1  0.10  1.00  1.00  1.00  1.00    0.0000    0.0100  120.0000   0.000   0.000");
    EXPECT_EQ(at(f, 20), "      50.000    0.000    0.000       0.000       0.000       0.000");
    EXPECT_EQ(at(f, 25), "EXAMPLE");
    EXPECT_EQ(at(f, 28), "   1   0   0 0.0 0.0 1.0   0   0   0   0     0     0.000      0   5    0");
    EXPECT_EQ(at(f, 29), "P -1             <--Space group symbol");
    EXPECT_EQ(at(f, 32), kC1);
    EXPECT_EQ(at(f, 33), kIsoCodes);
    EXPECT_EQ(at(f, 36), "  0.010000   0.30000   0.00000   0.00000   0.00000   0.00000       0");
    EXPECT_EQ(at(f, 39), "   0.005500  -0.001500   0.003600   0.000000   0.000000   0.000000   0.000000    0");
    EXPECT_EQ(at(f, 42), "   5.600000   7.200000   9.100000  90.000000 101.500000  90.000000");
    EXPECT_EQ(at(f, 46), "   0.00     0.00     0.00     0.00     0.00     0.00     0.00     0.00");
    EXPECT_EQ(console(), info("") + info("   >> mirvante_.pcr file has been created.") + info(""));
    // The pattern simulation goes on with the set the file describes.
    EXPECT_EQ(CURRENT_PATTERN, X_PATTERN);
    EXPECT_EQ(CURRENT_PROFILE, X_PROFILE);
}

TEST_F(PcrTest, LineCountsOfTheOptionSets) {
    struct Case {
        bool multi, mpo, atoms;
        std::size_t lines;
    };
    // The fixed rows (44 single, 57 multi) and the atom's two lines; MPO adds four.
    const Case cases[] = {{false, false, true, 46}, {false, true, true, 50}, {true, false, true, 59},
                          {true, true, true, 63},   {false, false, false, 44}, {true, false, false, 57}};
    for (const Case& c : cases) {
        PCR_MULTI_PATTERN = c.multi;
        PCR_MPO = c.mpo;
        // Only the count changes. C1 stays in the lists, so setting the count back to 1 brings the
        // atom back without storing it again.
        NB_ATOM = c.atoms ? 1 : 0;
        const std::vector<std::string> f = pcr();
        EXPECT_EQ(f.size(), c.lines) << c.multi << c.mpo << c.atoms;
        // The four additional lines close the file, so their heading is fourth from the end
        // whether or not there are atoms and in either layout.
        if (c.mpo) {
            EXPECT_EQ(f[f.size() - 4], "!  March-Dollase multi-axial model for preferred orientation (naxes)");
            EXPECT_EQ(f.back(), "0.00  0.00  1.00      1.00    0.000");
        }
    }
}

TEST_F(PcrTest, MultiLayoutOfTheExampleModel) {
    PCR_MULTI_PATTERN = PCR_MPO = true;
    const std::vector<std::string> f = pcr();
    // 57 fixed lines, two for the atom and four for the preferred orientation give 63.
    ASSERT_EQ(f.size(), 63u);
    EXPECT_EQ(at(f, 1), "PCR file created by MIRVANTE");
    EXPECT_EQ(at(f, 7), "   2   5   0   0   0   2   1   0   0   0   0   0   0   0   0  !-> Patt#: 1");
    // The sixth value is the one the single layout prints as 0.790: there it has three decimals,
    // here four, hence 0.7899.
    EXPECT_EQ(at(f, 15), " 1.540600 1.540600  1.00000   70.000  6.0000  0.7899  0.0000  160.00    0.0000  0.0000");
    EXPECT_EQ(at(f, 16), "");
    EXPECT_EQ(at(f, 20), "    0.0000    0.0100  120.0000   0.000   0.000");
    EXPECT_EQ(at(f, 32), "EXAMPLE");
    EXPECT_EQ(at(f, 35), "   1   0   0   0   0   0     0      0.000       0    0");
    EXPECT_EQ(at(f, 39), "   0   5   2        0        0");
    EXPECT_EQ(at(f, 43), "P -1             <--Space group symbol");
    EXPECT_EQ(at(f, 45), kC1);
    EXPECT_EQ(at(f, 46), kCodes17);
    EXPECT_EQ(at(f, 49), "  0.010000   0.30000   0.00000   0.00000   0.00000   0.00000       0");
    EXPECT_EQ(at(f, 55), "   5.600000   7.200000   9.100000  90.000000 101.500000  90.000000");
    EXPECT_EQ(console(), info("") + info("   >> mirvante_.pcr file (multipattern format) has been created.") + info(""));
}

TEST_F(PcrTest, BeamProfileAndRefinementChoices) {
    struct Case {
        bool xrays, synchrotron, tch, ref, multi;
        std::string job_line, range_head, scale_line, profile_line;
    };
    // Marks that tell the sets apart: the synchrotron pattern and the X-ray profile.
    S_PATTERN.BACKGROUND = 77.0f;
    S_PATTERN.CTHM = 0.25f;
    // A U taken from this set would print as 0.900000. The synchrotron case below expects
    // 0.005500, so it takes the pattern from S_PATTERN but keeps the profile of the X-ray set.
    S_PROFILE.U = 0.9f;
    // The job code joins beam and refinement: with X-rays 2 without refinement and 0 with it,
    // otherwise 3 and 1. The profile code is 7 for TCH and 5 for PV, the range line starts with 10
    // under refinement and 1 without, and the scale is 0.01 for X-rays and 100 otherwise.
    const Case cases[] = {
        {true, false, true, false, false, "   2   7", "   1", "  0.010000   0.00000   0.00000   0.00000   0.00000   0.00000       0",
         "   0.004600  -0.001462   0.002734   0.000000   0.014000   0.000000   0.000000    0"},
        {false, false, false, true, false, "   1   5", "  10", "100.000000   0.01000   0.00000   0.00000   0.00000   0.00000       0",
         "   0.014600  -0.037500   0.047500   0.000000   0.000000   0.000000   0.000000    0"},
        {true, true, false, false, false, "   2   5", "   1", "  0.010000   0.30000   0.00000   0.00000   0.00000   0.00000       0",
         "   0.005500  -0.001500   0.003600   0.000000   0.000000   0.000000   0.000000    0"},
        {true, false, false, true, true, "   0   5", "  10", "  0.010000   0.30000   0.00000   0.00000   0.00000   0.00000       0",
         "   0.005500  -0.001500   0.003600   0.000000   0.000000   0.000000   0.000000    0"},
        {false, false, true, false, true, "   3   7", "   1", "100.000000   0.00000   0.00000   0.00000   0.00000   0.00000       0",
         "   0.009700  -0.035600   0.049300   0.000000   0.008900   0.000000   0.000000    0"},
    };
    for (const Case& c : cases) {
        // The five choices are assigned on every pass, so no case depends on the one before it.
        BEAM_X_RAYS = c.xrays;
        BEAM_SYNCHROTRON = c.synchrotron;
        PROFILE_FUNCTION = c.tch ? "TCH" : "PV";
        PCR_REFINEMENT = c.ref;
        PCR_MULTI_PATTERN = c.multi;
        const std::vector<std::string> f = pcr();
        const std::string label = std::to_string(c.xrays) + std::to_string(c.synchrotron) + std::to_string(c.tch) +
                                  std::to_string(c.ref) + std::to_string(c.multi);
        // The line numbers differ between the layouts, and those after the atom block hold for a
        // model with a single isotropic atom, which takes two lines. Another atom in SetUp would
        // shift the scale and profile lines.
        EXPECT_EQ(at(f, c.multi ? 7 : 3).substr(0, 8), c.job_line) << label;
        EXPECT_EQ(at(f, c.multi ? 18 : 12).substr(0, 4), c.range_head) << label;
        EXPECT_EQ(at(f, c.multi ? 49 : 36), c.scale_line) << label;
        EXPECT_EQ(at(f, c.multi ? 52 : 39), c.profile_line) << label;
        if (c.multi) {
            // The job code and the profile code stand again on the per-pattern line.
            EXPECT_EQ(at(f, 39), "   0" + c.job_line.substr(4, 4) + c.job_line.substr(0, 4) + "        0        0") << label;
        } else if (c.synchrotron) {
            // No wavelength in use: the synchrotron pattern setting's.
            EXPECT_EQ(at(f, 9), " 0.689640 0.689640  1.00000   70.000  6.0000   0.250  0.0000  160.00     0.100  0.0000");
            EXPECT_EQ(at(f, 20), "      77.000    0.000    0.000       0.000       0.000       0.000");
        }
    }
}

TEST_F(PcrTest, AtomBlockForms) {
    aniso_o1();
    atom("Fe12345678", "Fe", {0.5f, 0.5f, 0.5f}, 150.0f);
    atom("H1", "H", {0.0f, 0.0f, 0.0f}, 1.0f);
    atom("D1", "D", {0.0f, 0.0f, 0.1f}, 1.0f);
    PCR_NO_H = true;
    std::vector<std::string> f = pcr();
    // H1 is left out of the block and of the count; D1 stays.
    EXPECT_EQ(at(f, 28).substr(0, 4), "   4");
    const std::vector<std::string> block(f.begin() + 31, f.begin() + 31 + 10);
    // The betas of O1 are 2 pi^2 times the reciprocal lengths times U. For U11, a* is 1 / (5.6 sin
    // 101.5), about 0.1822, the factor is 0.655, and 0.02 becomes 0.01311. The B field then holds
    // 0.00 and the third code is 2.
    const std::vector<std::string> expected = {
        kC1,
        kIsoCodes,
        "O1      O         0.25000  0.10000  0.40000     0.00  1.00000   0   0   2    0",
        kCodes17,
        "     0.01311  0.01142  0.00621  0.00050  0.00081  0.00092",
        "        0.00     0.00     0.00     0.00     0.00     0.00",
        // A label that fills its field keeps one blank before the species; a B too wide for
        // F8.5 is written with the decimals that fit. Fe, full on the centre of symmetry, takes
        // half the general position of P -1.
        "Fe123456 Fe        0.50000  0.50000  0.50000 150.0000  0.50000   0   0   0    0",
        kIsoCodes,
        "D1      D         0.00000  0.00000  0.10000  1.00000  1.00000   0   0   0    0",
        kIsoCodes,
    };
    EXPECT_EQ(block, expected);
    // The heading follows the ten lines directly, so no line is left behind for H1.
    EXPECT_EQ(at(f, 42), "!-------> Profile Parameters for Pattern #  1");

    // ISO: the anisotropic atom is written with its Biso.
    ATOM_LIST_ISO = true;
    f = pcr();
    EXPECT_EQ(at(f, 34), "O1      O         0.25000  0.10000  0.40000  2.00000  1.00000   0   0   0    0");
    EXPECT_EQ(at(f, 35), kIsoCodes);
}

TEST_F(PcrTest, PhaseNameSpaceGroupAndNoAtoms) {
    struct Case {
        const char* title;
        const char* line;
    };
    // The last two titles stand on either side of a limit: with one mark more the title counts as
    // unset and the default phase name is written, with one less it is kept as it is.
    const Case cases[] = {{"", "Phase #1:"}, {"##########x", "Phase #1:"}, {"#########x", "#########x"}};
    for (const Case& c : cases) {
        MAIN_TITLE = c.title;
        EXPECT_EQ(at(pcr(), 25), c.line) << c.title;
    }
    SPG = SpaceGroup_Tools::SpaceGroup_Record{};
    NB_ATOM = 0;
    const std::vector<std::string> f = pcr();
    EXPECT_EQ(at(f, 28), "   0   0   0 0.0 0.0 1.0   2   0   0   0     0     0.000      0   5    0");
    EXPECT_EQ(at(f, 29), "             <--Space group symbol");
    EXPECT_EQ(at(f, 32), "!-------> Profile Parameters for Pattern #  1");
}

// The supercell's own file holds the store in P 1, each atom isotropic with its site's
// occupancy, and leaves the model as it was: CREATE_PCR writes the model afterwards.
TEST_F(PcrTest, TheSupercellFileLeavesTheModel) {
    aniso_o1();
    // The flags are set before the reference file is written, so the two model files compared at
    // the end come from the same options.
    KEYWORD_SUPERCELL = SUPERCELL_PCR = true;
    SUP_CELL(1) = 2;
    SUP_CELL(2) = SUP_CELL(3) = 1;
    NB_ATOMS_SUPERCELL = 2;
    // The nine characters of the first label do not fit the label field. The file is expected to
    // show Fe1_2, which keeps the closing 2 that a plain cut to eight characters would lose.
    AT_LABEL = {"Fe1_1_1_2", "O2"};
    AT_TYP = {"Fe", "O"};
    AT_COORD = {{0.05f, 0.1f, 0.15f}, {0.5f, 0.5f, 0.25f}};
    AT_BISO = {0.5f, 0.7f};
    AT_UEQ = {0.0f, 0.0f};
    AT_OCC = {1.0f, 0.5f};
    const std::vector<std::string> model = pcr();

    CREATE_SUPERCELL_FILES();
    const std::vector<std::string> f = lines_of(test_support::read_file("supercell.pcr"));
    EXPECT_EQ(at(f, 29), "P 1             <--Space group symbol");
    const std::vector<std::string> block(f.begin() + 31, f.begin() + 35);
    const std::vector<std::string> expected = {
        "Fe1_2     Fe        0.05000  0.10000  0.15000  0.50000  1.00000   0   0   0    0", kIsoCodes,
        "O2        O         0.50000  0.50000  0.25000  0.70000  0.50000   0   0   0    0", kIsoCodes};
    EXPECT_EQ(block, expected);
    // The store and the model both hold two atoms, so the count alone cannot tell them apart. The
    // label can: the second atom is O1 in the model and O2 in the store.
    EXPECT_EQ(NB_ATOM, 2);
    EXPECT_EQ(ATOM_LABEL(2), "O1");
    EXPECT_EQ(base::trim(ATOM_ADP_TYPE(2)), "aniso");
    EXPECT_EQ(pcr(), model);
}

TEST_F(PcrTest, NamesTakeTheLastPathComponentBeforeItsFirstDot) {
    std::filesystem::create_directory("sub.d");
    // The stem ends at the first dot of the last path component, so my.struct.res gives my and the
    // dot in sub.d is passed over. A name without a dot leaves an empty stem, and the file is just
    // _.pcr.
    const std::pair<const char*, const char*> cases[] = {
        {"./x.cif", "./x_.pcr"}, {"my.struct.res", "my_.pcr"}, {"sub.d/a.b.cif", "sub.d/a_.pcr"}, {"noext", "_.pcr"}};
    for (const auto& [in, out] : cases) {
        CREATE_PCR_FILE(in, "CIF");
        EXPECT_TRUE(std::filesystem::exists(out)) << in;
        EXPECT_TRUE(test_support::holds(console(), "   >> " + std::string(out) + " file has been created.")) << in;
    }
}

TEST_F(PcrTest, EchoShowsEveryLineBetweenTheDots) {
    ECHO_CREATED_FILE = true;
    const std::vector<std::string> f = pcr();
    const std::vector<std::string> shown = lines_of(console());
    // Beside the lines of the file come two rows of dots and the created message with an empty
    // line before and after it, five in all.
    ASSERT_EQ(shown.size(), f.size() + 5);
    EXPECT_EQ(shown[0], "  " + f[0]);
    EXPECT_EQ(shown[1], "  .........");
    // The dots after the first line push the rest down by one, so file line i is shown at i + 1.
    for (std::size_t i = 1; i < f.size(); ++i) EXPECT_EQ(shown[i + 1], "  " + f[i]) << i;
    EXPECT_EQ(shown[f.size() + 1], "  .........");
    EXPECT_EQ(shown[f.size() + 3], "     >> mirvante_.pcr file has been created.");

    // The multi-pattern layout has no dots after its first line; its empty line 16 is shown.
    PCR_MULTI_PATTERN = true;
    const std::vector<std::string> m = pcr();
    const std::vector<std::string> multi = lines_of(console());
    // One row of dots fewer than in the single layout. The exact count also shows that console()
    // hands over just the text written since it was last called.
    ASSERT_EQ(multi.size(), m.size() + 4);
    for (std::size_t i = 0; i < m.size(); ++i) EXPECT_EQ(multi[i], m[i].empty() ? "   " : "  " + m[i]) << i;
    EXPECT_EQ(multi[15], "   ");
    EXPECT_EQ(multi[m.size()], "  .........");
    EXPECT_EQ(multi[m.size() + 2], "     >> mirvante_.pcr file (multipattern format) has been created.");
}

TEST_F(PcrTest, UnwritableTargetKeepsWhatStandsThere) {
    // A folder in the way of the name: the rename fails whoever runs the test.
    std::filesystem::create_directory("mirvante_.pcr");
    CREATE_PCR_FILE("mirvante.pcr", "");
    EXPECT_EQ(console(), test_support::framed("  !! mirvante_.pcr can not be written (Is a directory) !!"));
    EXPECT_TRUE(std::filesystem::is_directory("mirvante_.pcr"));
    // The folder is the single entry left in the working directory, so the failed write leaves no
    // temporary file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()), 1);
}

TEST_F(PcrTest, ReadBackByThePcrReader) {
    aniso_o1();
    CREATE_PCR_FILE("mirvante.pcr", "");
    // Atoms, cell and group are cleared first, so the values checked below can only come from the
    // file.
    NB_ATOM = 0;
    UNIT_CELL.PARAM = {};
    SPG = SpaceGroup_Tools::SpaceGroup_Record{};
    ASSERT_EQ(base::open_unit(67, "mirvante_.pcr", base::OpenMode::Old), 0);
    READ_PCR_INPUT_FILE(67, "ALL");
    base::close_unit(67);
    const std::array<float, 6> cell = {5.6f, 7.2f, 9.1f, 90.0f, 101.5f, 90.0f};
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(UNIT_CELL.PARAM[static_cast<std::size_t>(k)], cell[static_cast<std::size_t>(k)], 1e-4) << k;
    EXPECT_EQ(base::strip(SPG.HM_SYMBOL), "P -1");
    ASSERT_EQ(NB_ATOM, 2);
    EXPECT_EQ(base::strip(ATOM_LABEL(1)), "C1");
    EXPECT_NEAR(ATOM_BISO(1), 1.97392f, 1e-5);
    EXPECT_EQ(base::strip(ATOM_LABEL(2)), "O1");
    EXPECT_EQ(ATOM_ADP_TYPE(2), "aniso");
    // The betas have five decimals: half a unit of the last one is up to 2e-5 in U33 of this
    // cell (2 pi^2 c*^2 is 0.248), the other terms stay within 1e-5.
    const std::array<float, 6> u = {0.02f, 0.03f, 0.025f, 0.001f, 0.002f, 0.003f};
    // U33 traced: 0.025 times 0.2482 is 0.006206, written as 0.00621, and dividing again gives
    // about 0.025017. That is 1.7e-5 off, beyond the 1e-5 that is enough for the other terms.
    const std::array<float, 6> tolerance = {1e-5f, 1e-5f, 2.1e-5f, 1e-5f, 1e-5f, 1e-5f};
    for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(ATOM_ADP_ANISO(2)[k], u[k], tolerance[k]) << k;
}

}  // namespace
