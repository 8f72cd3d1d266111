// The building blocks of the simulated-pattern files: output names, the common header and the PRF
// title, the decimals of the PRF point lines and the line layouts, the PDPF file with its
// reflection list kept in memory, the Debye-Scherrer film file, the plotting program.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "base/Units.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_sfac.h"
#include "src/mirvante_sfac/pattern_files.h"
#include "tests/base/console_capture.h"
#include "tests/base/fake_program.h"
#include "tests/base/output_lines.h"
#include "tests/base/temp_folder.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using namespace GLOBAL_VARIABLES;
using test_support::lines_of;

// Runs the writers of simulated-pattern output inside a temporary folder and compares their
// strings, files and console messages with literal text. Wavelength, cell, space group, profile
// and input names are global state, so the fixture resets them before and after a test, and a test
// changes what it needs before calling a writer. The file tests follow one path: set the globals,
// open and write, close, then read the lines back. The reflection list of the PDPF file takes a
// detour through memory, and is joined to the headers when that file is written.
class PatternFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // Puts the globals at their start-up values, on which many expected numbers below rest,
        // such as the step of 0.010 and the background of 50.
        MIRVANTE_INIT();
        in_ = std::make_unique<test_support::InFolder>(dir_.path());
    }
    void TearDown() override {
        // A failed ASSERT leaves a test early, possibly with unit 74 still open; closing here
        // keeps that unit from being occupied in the next test.
        base::close_all_units();
        in_.reset();
        // Flags such as KEYWORD_READ_CIF outlive the fixture object because they are global, so
        // they are reset again for whatever test runs next.
        MIRVANTE_INIT();
    }
    std::string text(const std::string& name) const { return test_support::read_file(dir_.file(name)); }

    // NaCl as the interpreters leave it, and its atoms as the structure-factor road builds them.
    static StrFactor_Tools::Atom_Set sodium_chloride() {
        SpaceGroup_Tools::Set_SpaceGroup("F m -3 m", SPG);
        UNIT_CELL.PARAM = {5.6402f, 5.6402f, 5.6402f, 90.0f, 90.0f, 90.0f};
        StrFactor_Tools::Atom_Set atoms;
        // The list has to be allocated before ATOM[0] and ATOM[1] are filled. The first atom gets
        // no position here and is expected at 0 0 0 in the header.
        Atom_Tools::Allocate_Atom_List(2, atoms);
        atoms.ATOM[0].LABEL = "NA1";
        atoms.ATOM[0].CHEM_SYMBOL = "NA";
        atoms.ATOM[0].BISO = 1.263f;
        // Occupation as site multiplicity over general multiplicity: 4 / 192 = 1 / 48 in F m -3 m,
        // printed as 0.0208.
        atoms.ATOM[0].OCC = 1.0f / 48.0f;
        // Longer than the six characters the atom line has for a label, so the header is expected
        // to show "CL1_lo".
        atoms.ATOM[1].LABEL = "CL1_long_label";
        atoms.ATOM[1].CHEM_SYMBOL = "CL";
        atoms.ATOM[1].X = {0.5f, 0.5f, 0.5f};
        atoms.ATOM[1].BISO = 1.026f;
        atoms.ATOM[1].OCC = 1.0f / 48.0f;
        return atoms;
    }

    // Declared before in_, so the folder object exists before it is entered and is destroyed after
    // in_. The pointer lets SetUp choose the moment of entering.
    test_support::TempFolder dir_;
    std::unique_ptr<test_support::InFolder> in_;
};

const std::string S110 = "!" + std::string(110, '-');
const std::string S80 = "!" + std::string(80, '-');

TEST_F(PatternFiles, OutputNamesKeepTheInputFolderAndCutTheFileNameAtItsFirstDot) {
    struct Case {
        bool cif;
        const char* input;
        const char* letter;
        const char* prf;
        const char* xy;
        const char* pdpf;
    };
    // Without an input file the stem is "mirvante" and the extensions are lower case; with one
    // they are upper case. The cut is at the first dot of the file name, so my.phase.cif gives the
    // stem "my", not "my.phase".
    const Case cases[] = {
        {false, "", "x", "mirvante_pat_x.prf", "mirvante_pat_x.xy", "mirvante_pat_x.pdpf"},
        {false, "", "n", "mirvante_pat_n.prf", "mirvante_pat_n.xy", "mirvante_pat_n.pdpf"},
        {true, "quartz.cif", "x", "quartz_pat_x.PRF", "quartz_pat_x.XY", "quartz_pat_x.PDPF"},
        {true, "my.phase.cif", "x", "my_pat_x.PRF", "my_pat_x.XY", "my_pat_x.PDPF"},
        // A "." in the folder neither moves the files out of it nor empties the stem.
        {true, "/data/v1.2/quartz.cif", "x", "/data/v1.2/quartz_pat_x.PRF", "/data/v1.2/quartz_pat_x.XY",
         "/data/v1.2/quartz_pat_x.PDPF"},
        {true, "./quartz.cif", "n", "./quartz_pat_n.PRF", "./quartz_pat_n.XY", "./quartz_pat_n.PDPF"},
        {false, "run/sample.res", "x", "run/sample_pat_x.PRF", "run/sample_pat_x.XY", "run/sample_pat_x.PDPF"},
        {false, "noext", "x", "noext_pat_x.PRF", "noext_pat_x.XY", "noext_pat_x.PDPF"},
    };
    for (const Case& c : cases) {
        // Needed in each pass: a CIF flag and name left from an earlier case would take precedence
        // over the INS name of a later one.
        MIRVANTE_INIT();
        if (c.cif) {
            KEYWORD_READ_CIF = true;
            FILENAME_IN.CIF = c.input;
        } else if (*c.input != '\0') {
            KEYWORD_READ_INS = true;
            FILENAME_IN.INS = c.input;
        }
        const pattern_files::OutputNames n = pattern_files::output_names(c.letter);
        EXPECT_EQ(n.prf, c.prf) << c.input;
        EXPECT_EQ(n.xy, c.xy) << c.input;
        EXPECT_EQ(n.pdpf, c.pdpf) << c.input;
    }
    // A READ_CIF flag without a name is no input file; a CIF counts before an INS.
    MIRVANTE_INIT();
    KEYWORD_READ_CIF = true;
    KEYWORD_READ_INS = true;
    FILENAME_IN.INS = "a.ins";
    EXPECT_EQ(pattern_files::output_names("x").prf, "a_pat_x.PRF");
    FILENAME_IN.CIF = "b.cif";
    EXPECT_EQ(pattern_files::output_names("x").prf, "b_pat_x.PRF");
}

TEST_F(PatternFiles, CommonHeaderOfThePseudoVoigtDefaults) {
    const StrFactor_Tools::Atom_Set atoms = sodium_chloride();
    PATTERN_PROFILE_MODULE::CURRENT_PATTERN = PATTERN_PROFILE_MODULE::X_PATTERN;
    PATTERN_PROFILE_MODULE::CURRENT_PROFILE = PATTERN_PROFILE_MODULE::X_PROFILE;
    ASSERT_EQ(base::open_unit(74, "h.xy", base::OpenMode::Replace), 0);
    // The two strings are outputs. Starting them with "old" proves that they are overwritten, also
    // when the broadening text is empty.
    std::string broadening = "old", beam = "old";
    // The header takes its angle step, scale, background and profile values from CURRENT_PATTERN
    // and CURRENT_PROFILE, so both must be chosen before this call.
    WRITE_PAT_HEADER(74, "x", 1.5406f, 10.0f, 100.0f, atoms, broadening, beam);
    base::close_unit(74);
    EXPECT_EQ(broadening, "");
    EXPECT_EQ(beam, "X-ray");
    // These 31 lines are the base for the line counts of the PDPF test. The exponent form has a
    // zero before the point, so a scale of 0.01 reads 0.10E-01.
    const std::vector<std::string> expected = {
        S110,
        "!      Simulation of X-ray diffraction pattern. XY file created by MIRVANTE ",
        S110,
        "! ",
        "! Diffraction pattern features :",
        "!   . Wavelength  (A)               =      1.54060",
        "!   . 2theta_min  (deg.)            =   10.000",
        "!   . 2theta_max  (deg.)            =  100.000",
        "!   . 2theta_step (deg.)            =    0.010",
        "!   . Scale factor                  =   0.10E-01",
        "!   . Polynomial background         =        50.000        0.000        0.000        0.000        0.000"
        "        0.000        0.000        0.000",
        "!   . Zero shifts                   =     0.000    0.000    0.000",
        "!   . CTHM                          =     0.790",
        "!   . Rpolar                        =     0.500",
        "!   . Pseudo-Voigt profile function  :  PV =  eta*L + (1-eta)*G",
        "!                                      eta = eta0 + 2Theta*eta1",
        "!       . Lorentzian components      : eta0 =    0.300",
        "!                                      eta1 =    0.000",
        "!       . Profile UVW parameters  (Cagliotti formula)",
        "!                                         U =   0.0055",
        "!                                         V =  -0.0015",
        "!                                         W =   0.0036",
        S80,
        "! ",
        "! Structural data:",
        "!   . Space group: F m -3 m",
        "!   . Cell parameters:     5.6402    5.6402    5.6402   90.00   90.00   90.00",
        "!   . Atoms (x y z Biso %occ):      2",
        "!         NA1    NA   0.00000   0.00000   0.00000  1.2630  0.0208",
        "!      CL1_lo    CL   0.50000   0.50000   0.50000  1.0260  0.0208",
        S80,
    };
    EXPECT_EQ(lines_of(text("h.xy")), expected);
}

TEST_F(PatternFiles, CommonHeaderOfTchWithBroadeningNormalisationAndAnInputFile) {
    using namespace PATTERN_PROFILE_MODULE;
    const StrFactor_Tools::Atom_Set atoms = sodium_chloride();
    KEYWORD_READ_INS = true;
    // A named input file adds one line after the title block and moves the following lines down by
    // one. The scale factor, at index 9 without an input file, is therefore looked up at index 10.
    FILENAME_IN.INS = "work/nacl.res";
    // Selects the TCH block, whose U to Z values come from CURRENT_PROFILE_TCH instead of
    // CURRENT_PROFILE.
    PROFILE_FUNCTION = "TCH";
    CURRENT_PATTERN = N_PATTERN;
    CURRENT_PROFILE_TCH = N_PROFILE_TCH;
    PDP_SIMU.normalize = true;
    PDP_SIMU.pdp_norma = 1000.0f;
    // The two FROM flags make the text quote Y and U as given, in place of the particle size and
    // strain used in the test of the broadening texts.
    SIZE_BROADENING = SIZE_FROM_Y = STRAIN_BROADENING = STRAIN_FROM_U = true;
    SIZE_Y = 0.05f;
    STRAIN_U = 0.01f;
    ASSERT_EQ(base::open_unit(74, "h.xy", base::OpenMode::Replace), 0);
    std::string broadening, beam;
    WRITE_PAT_HEADER(74, "n", 1.23f, 0.0f, 140.0f, atoms, broadening, beam);
    base::close_unit(74);
    EXPECT_EQ(broadening, " [particle size: Y= 0.05000 } (strains U=  0.01000)");
    EXPECT_EQ(beam, "neutrons");
    const std::vector<std::string> lines = lines_of(text("h.xy"));
    // Stops the test before the slice up to index 30 and the single lookups could run past the end
    // of a shorter file.
    ASSERT_GE(lines.size(), 30u);
    EXPECT_EQ(lines[1], "!      Simulation of neutrons diffraction pattern. XY file created by MIRVANTE  [particle size: Y="
                        " 0.05000 } (strains U=  0.01000)");
    EXPECT_EQ(lines[3], "! . Input INS file : work/nacl.res");
    const std::vector<std::string> middle(lines.begin() + 14, lines.begin() + 30);
    const std::vector<std::string> expected = {
        "!   . Rpolar                        =     0.000",
        "!   . Normalization                 =  1000.00",
        "!   . TCH Voigt profile function  :  V=G@L",
        "!           HG**2 = U.tan(theta)**2 + V.tan(theta) + W",
        "!           HL    = X.tan(theta)    + Y/cos(theta) + Z",
        "!       . Profile parameters:",
        "!              U =   0.0097",
        "!              V =  -0.0356",
        "!              W =   0.0493",
        "!              X =   0.0000",
        "!              Y =   0.0089",
        "!              Z =   0.0000",
        "!   . Particle size : Y =     0.05",
        "!   . Strains      U =  0.01000",
        S80,
        "! ",
    };
    EXPECT_EQ(middle, expected);
    EXPECT_EQ(lines[10], "!   . Scale factor                  =   0.10E+03");
}

TEST_F(PatternFiles, BroadeningTextsAndTheTitleOfThePrfFile) {
    using namespace PATTERN_PROFILE_MODULE;
    EXPECT_EQ(pattern_files::broadening_string(), "");
    SIZE_BROADENING = true;
    PARTICLE_SIZE = 100.0f;
    EXPECT_EQ(pattern_files::broadening_string(), " [particle size=  100.00 A]");
    STRAIN_BROADENING = true;
    STRAIN = 0.0005f;  // five in ten thousand
    EXPECT_EQ(pattern_files::broadening_string(), " [particle size=  100.00 A] (strains=   5.000 %%)");
    // Each part brings its own leading blank, so either one can stand alone or be appended to a
    // title without further separators.
    SIZE_BROADENING = false;
    EXPECT_EQ(pattern_files::broadening_string(), " (strains=   5.000 %%)");

    EXPECT_EQ(pattern_files::prf_title("X-ray", ""), "Simulation of X-ray diffraction pattern. PRF file created by MIRVANTE");
    KEYWORD_READ_CIF = true;
    // The input name goes in parentheses after the fixed title and the broadening text follows it;
    // without an input file the parentheses are left out too.
    FILENAME_IN.CIF = "quartz.cif";
    EXPECT_EQ(pattern_files::prf_title("neutrons", " (strains=   5.000 %%)"),
              "Simulation of neutrons diffraction pattern. PRF file created by MIRVANTE (input CIF file : quartz.cif)"
              " (strains=   5.000 %%)");
}

TEST_F(PatternFiles, DecimalsOfThePrfPointLinesByDecadeOfTheLargestCount) {
    // The decimals fill an eight-character field: 99.99 gets five, and each further decade loses
    // one until none are left from 1.0e6 on. Thus 65480 gets two and prints as 65480.00. Larger
    // finite values stay at 0, because -1 is kept for NaN and infinity, which have no usable
    // layout.
    const std::pair<float, int> cases[] = {
        {-3.4028235e38f, 5}, {0.0f, 5},      {99.99f, 5},      {100.0f, 4},      {999.9f, 4},
        {1000.0f, 3},        {9999.0f, 3},   {10000.0f, 2},    {65480.0f, 2},    {100000.0f, 1},
        {1.0e6f, 0},         {9999999.0f, 0}, {1.0e7f, 0},     {3.0e9f, 0},
        {std::numeric_limits<float>::quiet_NaN(), -1}, {std::numeric_limits<float>::infinity(), -1},
    };
    for (const auto& [y, d] : cases) EXPECT_EQ(pattern_files::prf_decimals(y), d) << y;
}

TEST_F(PatternFiles, LineLayoutsOfThePrfAndXyFiles) {
    std::string line;
    // The fourth column is not passed in but computed as the first count minus the second: 52.00 -
    // 50.50 = 1.50. The background comes last.
    pattern_files::prf_point_line(line, 10.0f, 52.0f, 50.5f, 50.0f, 2);
    EXPECT_EQ(line, "     10.0000\t   52.00\t   50.50\t    1.50\t   50.00");
    pattern_files::prf_point_line(line, 119.99f, 99.0f, 99.12345f, 50.0f, 5);
    EXPECT_EQ(line, "    119.9900\t99.00000\t99.12345\t-0.12345\t50.00000");
    // A value too wide for its field takes the width it needs between its tabs.
    pattern_files::prf_point_line(line, 30.0f, 0.0f, 9999999.0f, 50.0f, 0);
    EXPECT_EQ(line, "     30.0000\t      0.\t9999999.\t-9999999.\t     50.");
    // Blank fields between the tabs keep the column positions of a point line. Each index takes
    // three characters, so 10 and -12 in the next case touch as "10-12".
    EXPECT_EQ(pattern_files::prf_reflection_line(31.703152f, {2, 0, 0}),
              "     31.7032\t        \t        \t        \t        \t       0\t(  2  0  0)\t  0  1");
    EXPECT_EQ(pattern_files::prf_reflection_line(12.5f, {-1, 10, -12}),
              "     12.5000\t        \t        \t        \t        \t       0\t( -1 10-12)\t  0  1");
    pattern_files::xy_line(line, 10.0f, 50.0f);
    EXPECT_EQ(line, "         10.00000         50.00000");
    // Five decimals are more than single precision holds at this size, so 65479.34 is expected as
    // its nearest float, 65479.33984.
    pattern_files::xy_line(line, 31.7f, 65479.34f);
    EXPECT_EQ(line, "         31.70000      65479.33984");
}

TEST_F(PatternFiles, PdpfFileHoldsTheHeadersAndTheReflectionListKeptInMemory) {
    const StrFactor_Tools::Atom_Set atoms = sodium_chloride();
    PATTERN_PROFILE_MODULE::CURRENT_PATTERN = PATTERN_PROFILE_MODULE::X_PATTERN;
    // Starts a new list. Lines are collected between this call and the close, and closing keeps
    // them until write_pdpf_file uses them.
    OPEN_PDPF_REFLECTION_LIST();
    WRITE_PDPF_REFLECTION_LINE({1, 1, 1}, 27.36621f, 3.25637f, 9.010f);
    WRITE_PDPF_REFLECTION_LINE({2, 0, 0}, 31.70315f, 2.82010f, 100.0f);
    CLOSE_PDPF_REFLECTION_LIST();
    // Nothing is written in the folder while the list is kept.
    EXPECT_TRUE(std::filesystem::is_empty(dir_.path()));

    KEYWORD_READ_CIF = true;
    FILENAME_IN.CIF = "nacl.cif";
    CIF_PARAMETER.sample_ID = "nacl_rt";
    // A question mark followed by blanks still counts as unknown, so no mineral line is written
    // and the identification header stays at seven lines.
    CIF_PARAMETER.chemical_name_mineral = "?   ";
    ASSERT_TRUE(pattern_files::write_pdpf_file("nacl_pat_x.PDPF", "x", 1.5406f, 10.0f, 100.0f, atoms));
    std::vector<std::string> lines = lines_of(text("nacl_pat_x.PDPF"));
    const std::vector<std::string> ident = {
        S80,
        "! Powder Diffraction Pattern File created by MIRVANTE (ver. " + MIRVANTE_MODULE::MIRVANTE.version + ")",
        S80,
        "! Input CIF file   : nacl.cif",
        "! Sample ID        : nacl_rt",
        "! Compound formula : ?",
        "! Compound name    : ?",
    };
    // The common header names the input CIF too.
    ASSERT_EQ(lines.size(), 7u + 32u + 4u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 7), ident);
    EXPECT_EQ(lines[7], S110);
    EXPECT_EQ(lines[8], "!      Simulation of X-ray diffraction pattern. XY file created by MIRVANTE ");
    EXPECT_EQ(lines[10], "! . Input CIF file : nacl.cif");
    const std::vector<std::string> list = {
        "!  h   k   l          2Theta           d_A      I/Imax",
        S80,
        "   1   1   1        27.36621       3.25637       9.010",
        "   2   0   0        31.70315       2.82010     100.000",
    };
    EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()), list);

    // The list was used up: a second file without a new listing has the headers only; a
    // known mineral name and ICSD code give the nine-line identification header.
    CIF_PARAMETER.chemical_name_mineral = "Halite";
    // Together with the mineral name this adds two lines, making nine. The common header has 32
    // here, its 31 plus the input CIF line.
    CIF_PARAMETER.database_code_ICSD = "52235";
    ASSERT_TRUE(pattern_files::write_pdpf_file("again.PDPF", "x", 1.5406f, 10.0f, 100.0f, atoms));
    lines = lines_of(text("again.PDPF"));
    ASSERT_EQ(lines.size(), 9u + 32u);
    EXPECT_EQ(lines[7], "! Mineral name     : Halite");
    EXPECT_EQ(lines[8], "! code ISCD        : 52235");
    EXPECT_EQ(lines.back(), S80);

    // Without an input file the file begins with the common header.
    KEYWORD_READ_CIF = false;
    // An opened list counts even when no reflection was added: its title and rule are still
    // written, which gives 31 + 2 lines.
    OPEN_PDPF_REFLECTION_LIST();
    ASSERT_TRUE(pattern_files::write_pdpf_file("plain.pdpf", "x", 1.5406f, 10.0f, 100.0f, atoms));
    lines = lines_of(text("plain.pdpf"));
    ASSERT_EQ(lines.size(), 31u + 2u);
    EXPECT_EQ(lines.front(), S110);
}

TEST_F(PatternFiles, AnOutputFileThatCannotBeCreatedIsNamedInOneLine) {
    test_support::ConsoleCapture console;
    // The false result tells the caller not to write. The message carries the system's reason, and
    // the unit must not stay occupied.
    EXPECT_FALSE(pattern_files::open_output(74, "no_such_folder/x.xy"));
    EXPECT_EQ(console.text(), test_support::info("  !! The file no_such_folder/x.xy can not be created (No such file or directory) !!"));
    EXPECT_FALSE(base::unit_is_open(74));
}

TEST_F(PatternFiles, FilmFileHeaderPointsEndAndClosing) {
    SpaceGroup_Tools::Set_SpaceGroup("P m -3 m", SPG);
    UNIT_CELL.PARAM = {5.0f, 5.0f, 5.0f, 90.0f, 90.0f, 90.0f};
    WAVELENGTH = 1.5406f;
    test_support::ConsoleCapture console;
    // The last argument is the number of points. It goes into the header before the points exist,
    // so the caller must know it in advance and then write just as many lines.
    CREATE_DSF_HEADER(5.0f, 60.0f, 2);
    Hkl_Tools::Hkl_Entry_Record r;
    r.Hkl = {1, 0, 0};
    // The record supplies the indices and the angle is passed separately, so one record can be
    // reused. The angle is cut to three decimals: 17.7251 becomes 17.725.
    WRITE_DSF_POINT_LINE(r, 17.7251f);
    r.Hkl = {1, 0, -1};
    WRITE_DSF_POINT_LINE(r, 12.345f);
    WRITE_DSF_END_LINE();
    CLOSE_DSF_FILE();
    const std::string rule = "#" + std::string(70, '-');
    const std::vector<std::string> expected = {
        "# hkl list generation",
        rule,
        "# Wavelength:         1.54060",
        "# 2theta_min:         5.00000",
        "# 2theta_max:        60.00000",
        "# Space group:     P m -3 m            ",
        "# Cell parameters:    5.00000   5.00000   5.00000",
        "# Cell angles:       90.00000  90.00000  90.00000",
        rule,
        "#",
        "# X SPACE         : 1 3",
        "# MAIN LEGEND TEXT: Debye Scherrer film (wave=1.54060 A / SG = P m -3 m)",
        "# X LEGEND TEXT   : 2Theta(deg)",
        "# X LEGEND POSITION AND ROTATION:     0.60  0.60  0.0",
        "# XMIN XMAX       :       5.00000     60.00000      5.00000     60.00000 1  1  1",
        "# X AND Y GRADUATIONS:   0  0  2  0",
        "# WRITE TEXT      : 1 0 0 0",
        "# FRAME FEATURES  : 0.70  0.05  0  1  0  1  0 -3  0 -1  0",
        "# BACKGROUND PLOT COLOR  :  RGB(125,125,125)",
        "# TEXT FONTS:     Typeface               point     italic  underline  strikeout       bold",
        "#   X LEGEND:  Courier New               14          F          F          F          T",
        "# NUMBER OF PATTERNS: 1",
        rule,
        "# >>>>>>>> PATTERN #: 1",
        "#             TITLE : Debye Scherrer film",
        "#  NUMBER OF POINTS :      2",
        "#            MARKER : 8",
        "#          RGBCOLOR : RGB(0,  0,  0)",
        "#              SIZE : 4.5",
        "#             STYLE : 0",
        "#         PEN WIDTH : 2",
        "#   DATA: X COMM",
        " 17.725      (   1   0   0)",
        " 12.345      (   1   0  -1)",
        "# END OF FILE",
    };
    EXPECT_EQ(lines_of(text("mirvante_DSF.pgf")), expected);
    // Checks the typed expectation itself: the range line, with its two pairs of limits, must be
    // exactly 80 characters wide.
    EXPECT_EQ(expected[14].size(), 80u);
    // Without the plotting program installed nothing is started and nothing more is said.
    EXPECT_EQ(console.text(), test_support::info("") +
                                  test_support::info(" ... MIRVANTE_DSF.pgf has been created (Debye Sherrer film in"
                                                     " .PGF format for Quendral).") +
                                  test_support::info(""));
}

TEST_F(PatternFiles, FilmLegendKeepsALongSymbolWhole) {
    SpaceGroup_Tools::Set_SpaceGroup("P 21/c", SPG);
    // Set after Set_SpaceGroup, which fills SPG. The text has 21 characters, one more than the
    // padded space-group field in the film header, so a legend built from that field would lose
    // its last character.
    SPG.HM_SYMBOL = "P 1 21/c 1 (unique b)";
    WAVELENGTH = 0.71073f;
    // With no points the file consists of the 32 header lines and the end line, hence the 33
    // expected below.
    CREATE_DSF_HEADER(2.0f, 50.0f, 0);
    WRITE_DSF_END_LINE();
    test_support::ConsoleCapture console;
    CLOSE_DSF_FILE();
    const std::vector<std::string> lines = lines_of(text("mirvante_DSF.pgf"));
    ASSERT_EQ(lines.size(), 33u);
    EXPECT_EQ(lines[11], "# MAIN LEGEND TEXT: Debye Scherrer film (wave=0.71073 A / SG = P 1 21/c 1 (unique b))");
}

TEST_F(PatternFiles, PlottingProgramGetsTheFileAsItsOneArgument) {
    const std::string bin = dir_.file("bin");
    std::filesystem::create_directory(bin);
    test_support::write_program(bin + "/quendral", "printf '%s\\n' \"$#\" \"$@\" >> quendral_args.txt\n");
    test_support::PathInFront path(bin);
    test_support::ConsoleCapture console;
    pattern_files::start_plotter("a b;touch x.PRF");
    // The program can already be found through PATH, but QUENDRAL_EXE has not been set in this
    // test, and that setting decides whether anything is started.
    EXPECT_FALSE(std::filesystem::exists("quendral_args.txt"));  // not installed
    MIRVANTE_MODULE::QUENDRAL_EXE = bin + "/quendral";
    pattern_files::start_plotter("a b;touch x.PRF");
    // A count of 1 shows that the blank and the semicolon reached the program as part of the name.
    // A shell would have split the text and run touch, creating x.PRF.
    EXPECT_EQ(text("quendral_args.txt"), "1\na b;touch x.PRF\n");
    EXPECT_FALSE(std::filesystem::exists("x.PRF"));
    EXPECT_EQ(console.text(), "");

    // A plotting program that cannot be started is named in one line.
    std::filesystem::remove(bin + "/quendral");
    test_support::PathInFront only(dir_.file("empty"));
    ::setenv("PATH", dir_.file("empty").c_str(), 1);
    // QUENDRAL_EXE still holds the path of the removed program, so the call gets past the
    // installed check and fails at the start itself.
    pattern_files::start_plotter("x.PRF");
    EXPECT_EQ(console.text(), test_support::info("  !! The program quendral could not be started !!"));
}

}  // namespace
