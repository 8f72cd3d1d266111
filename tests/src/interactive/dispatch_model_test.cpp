// The dispatcher's model, file-creation, listing, matrix, composition, symmetry and geometry
// groups, run in-process on a state set by hand (structure files read, a reflection file
// loaded). Each group is known by what its action prints; a group whose keyword was not
// given prints nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "tests/base/fake_program.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"
#include "base/FileSys.h"
#include "src/interactive.h"
#include "src/interactive/groups.h"
#include "src/mirvante_mod.h"
#include "src/read_CFL.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using namespace GLOBAL_VARIABLES;
using test_support::in_order;

class DispatchModelTest : public test_support::AppTest {
protected:
    // Runs the group of the keyword; last_ holds what it printed.
    void run(std::string_view keyword) {
        RUN_KEYWORD_INTERACTIVE(keyword);
        last_ = console();
    }
    std::string last_;
};

// ---- Structure-file writers -------------------------------------------------------------

TEST_F(DispatchModelTest, WritersNameTheirOutputsAfterTheFilesReadLast) {
    namespace fs = std::filesystem;
    FILENAME_IN.CIF = "job.cif  ";
    FILENAME_IN.PCR = "Job.pcr";
    // A model the instruction-file writers accept: a cell and a group, no atoms.
    KEYWORD_CELL = KEYWORD_SPGR = true;
    SpaceGroup_Tools::Set_SpaceGroup("P 1", SPG);
    // One instruction file per input, CIF first; the PCR and keyword files from the CIF.
    run("CREATE_INS");
    EXPECT_TRUE(in_order(last_, {"      >> job_CIF.INS file has been created.", "      >> Job_PCR.INS file has been created."}));
    run("CREATE_PCR");
    EXPECT_TRUE(fs::exists("job_.pcr"));
    EXPECT_FALSE(fs::exists("Job_.pcr"));
    run("CREATE_CFL");
    EXPECT_TRUE(fs::exists("job_CIF.CFL"));
    // The rigid-body action runs, and refuses a model without atoms.
    run("CREATE_FHZ");
    EXPECT_EQ(test_support::count_of(last_, "    !! CREATE_FHZ needs at least two atoms !!"), 1);

    // The instruction file ranks before the PCR file for the one-input writers, and is never an
    // input of CREATE_INS; the CaRIne and PowderCell files are.
    FILENAME_IN.CIF.clear();
    FILENAME_IN.INS = "s.res";
    FILENAME_IN.ACE = "a.ace";
    FILENAME_IN.CEL = "c.cel";
    run("CREATE_TIDY");
    EXPECT_TRUE(fs::exists("s_INS_tidy.dat"));
    // The viewer file takes the instruction file's name (an atom for the writer to accept).
    NB_ATOM = 1;
    ATOM_LABEL(1) = "C1";
    ATOM_TYP(1) = "C";
    run("CREATE_FST");
    EXPECT_TRUE(fs::exists("s_INS.FST"));
    NB_ATOM = 0;
    run("CREATE_PCR");
    EXPECT_TRUE(fs::exists("s_.pcr"));
    run("CREATE_INS");
    EXPECT_TRUE(in_order(last_, {"      >> Job_PCR.INS file has been created.", "      >> a_ACE.INS file has been created.",
                                 "      >> c_CEL.INS file has been created."}));
    EXPECT_FALSE(fs::exists("s_INS.INS"));
    // The P1 word of the last APPLY_OP line still stands: the P1 writer refuses a model
    // without atoms, where the group writer wrote its files.
    APPLY_OP_P1 = true;
    run("CREATE_INS");
    EXPECT_EQ(test_support::count_of(last_, "    Atoms are missing : CREATE_INS can not be performed !"), 3);
}

TEST_F(DispatchModelTest, CreateSolveEstimatesZForAFormulaWhenItIsOneAndWritesNoStructCifForARefusedModel) {
    KEYWORD_CHEM = true;
    // The Z estimate is silent: 0.90345 x 1000 / 200 gives Z 5.
    UNIT_CELL.VOLUME = 1000.0f;
    MOLECULE.WEIGHT = 200.0f;
    run("SOLVE");
    EXPECT_EQ(last_, "");
    EXPECT_EQ(Z_UNIT, 5.0f);
    EXPECT_TRUE(KEYWORD_ZUNIT);
    Z_UNIT_INT = 4;
    Z_UNIT = 4.0f;
    SOLVE_SXT = true;
    run("CREATE_SOLVE");
    // The writer chosen runs, and refuses the model without a cell: no structure CIF goes
    // with a solution input that was not written.
    EXPECT_TRUE(test_support::holds(last_, "  >>> CELL keyword is mandatory to create an input file for SHELXS/T <<<")) << last_;
    EXPECT_FALSE(test_support::holds(last_, "struct.cif file has been created")) << last_;
    EXPECT_FALSE(base::file_exists("struct.cif"));
    EXPECT_EQ(Z_UNIT, 4.0f);
    // A content typed per cell is never multiplied by an estimate.
    KEYWORD_CHEM = false;
    KEYWORD_SFAC_UNIT = true;
    KEYWORD_ZUNIT = false;
    Z_UNIT_INT = 1;
    Z_UNIT = 1.0f;
    run("SOLVE");
    EXPECT_EQ(Z_UNIT, 1.0f);
    EXPECT_FALSE(KEYWORD_ZUNIT);
}

// ---- Model keywords ---------------------------------------------------------------------

TEST_F(DispatchModelTest, StarKRunsTheProgramsOwnStarOnlyInExpertModeWithVq) {
    const std::string library = "      PROPAGATION VECTOR GROUP INFORMATION";
    const std::string own = "   * Qvect : ";
    KEYWORD_QVEC = STAR_K_VQ_OPTION = true;
    run("STAR_K");
    EXPECT_EQ(last_, "");
    KEYWORD_SPGR = true;
    run("STAR_K");
    EXPECT_NE(last_.find(library), std::string::npos) << last_;
    EXPECT_EQ(last_.find(own), std::string::npos) << last_;
    EXPERT_MODE = true;
    run("STAR_K");
    EXPECT_NE(last_.find(own), std::string::npos) << last_;
    EXPECT_GT(last_.find(library), last_.find(own)) << last_;
}

TEST_F(DispatchModelTest, CellSwitchesScreenOutputOnAndMayWriteAP4pFile) {
    ON_SCREEN = false;
    KEYWORD_CREATE_P4P = true;
    // No cell: only the P4P file.
    run("READ_CELL");
    EXPECT_TRUE(test_support::holds(last_, "    ==> job_.P4P file has been created.")) << last_;
    EXPECT_FALSE(ON_SCREEN);
    KEYWORD_CELL = true;
    run("CELL");
    EXPECT_LT(last_.find("Crystallographic unit cell"), last_.find("    ==> job_.P4P file has been created.")) << last_;
    EXPECT_NE(last_.find("          Crystallographic unit cell "), std::string::npos) << last_;
    EXPECT_TRUE(ON_SCREEN);
    // CELL_ESD leaves the screen switch alone: its report, kept off the screen, still
    // derives the cell.
    ON_SCREEN = false;
    KEYWORD_CELL_ESD = true;
    UNIT_CELL.PARAM = {5.0f, 5.0f, 5.0f, 90.0f, 90.0f, 90.0f};
    run("CELLSD");
    EXPECT_NEAR(UNIT_CELL.VOLUME, 125.0f, 1e-3f);
    EXPECT_EQ(last_.find("Crystallographic unit cell"), std::string::npos) << last_;
    EXPECT_FALSE(ON_SCREEN);
}

TEST_F(DispatchModelTest, ApplyOpNeedsAtomsAndChoosesTheWriterByP1) {
    run("APPLY_OP");
    EXPECT_EQ(last_, "");
    NB_ATOM = 1;
    NB_SYMM_OP = 1;
    SYMM_OP_STRING(1)(1) = "x";
    // Atom by atom, or operator by operator with P1.
    run("APPLY_SYMOP");
    EXPECT_NE(last_.find("   * ATOM #  1:"), std::string::npos) << last_;
    APPLY_OP_P1 = true;
    run("APPLY_OP");
    EXPECT_EQ(last_.find("   * ATOM #"), std::string::npos) << last_;
    EXPECT_NE(last_.find("     . SYMM #  1:    x,,"), std::string::npos) << last_;
}

// The supercell is of the atom list's atoms with their images under the group; a site report's
// generated atoms are not taken a second time.
TEST_F(DispatchModelTest, SupercellTakesTheAtomListWithItsImages) {
    KEYWORD_SUPERCELL = true;
    READ_CFL::SUPERCELL_LINE_ACCEPTED = true;
    SUP_CELL(1) = SUP_CELL(2) = SUP_CELL(3) = 1;
    run("SUPERCELL");
    EXPECT_EQ(last_.find("Atoms in SUPERCELL"), std::string::npos) << last_;
    SPG = SpaceGroup_Tools::SpaceGroup_Record{};
    NB_ATOM = 1;
    ATOM_LABEL(1) = "O1";
    ATOM_TYP(1) = "O";
    NB_GEN_ATOM = 2;
    GEN_ATOM.COORD.resize(2);
    GEN_ATOM.LABEL = {"C1_1", "C1_2"};
    GEN_ATOM.TYP = {"C", "C"};
    GEN_ATOM.BISO = GEN_ATOM.OCC_PERC = {1.0f, 1.0f};
    run("SUPERCELL");
    EXPECT_NE(last_.find("  O1_1             O       "), std::string::npos) << last_;
    EXPECT_EQ(last_.find("C1_"), std::string::npos) << last_;
    // A refused line keeps the multipliers of the line before and runs nothing.
    READ_CFL::SUPERCELL_LINE_ACCEPTED = false;
    run("SUPERCELL");
    EXPECT_EQ(last_.find("O1_1"), std::string::npos) << last_;
    NB_GEN_ATOM = 0;
    GEN_ATOM = {};
}

// ---- Cell tools, help and listing keywords ----------------------------------------------

TEST_F(DispatchModelTest, ExpertHelpNeedsExpertModeUnlessWrittenWithAmpersand) {
    const std::string expert_head = " > List of specific keywords (for experts only) :";
    run("HELP_EXPERT");
    EXPECT_EQ(last_.find(expert_head), std::string::npos) << last_;
    run("MAN_EXPERT");
    EXPECT_EQ(last_.find(expert_head), std::string::npos) << last_;
    run("&MAN_EXPERT");
    EXPECT_NE(last_.find(expert_head), std::string::npos) << last_;
    EXPERT_MODE = true;
    run("MAN_EXPERT");
    EXPECT_NE(last_.find(expert_head), std::string::npos) << last_;
}

TEST_F(DispatchModelTest, AtomListsFollowTheCartWord) {
    run("LIST_ATOMS");
    EXPECT_EQ(last_, test_support::framed(" > No input atoms !"));
    NB_ATOM = 2;
    run("LST_ATOMS");
    EXPECT_NE(last_.find("  > ATOMS LIST:"), std::string::npos) << last_;
    ATOM_LIST_CART = true;
    run("WRITE_ATOMS");
    // The XYZ writer: without a cell it refuses.
    EXPECT_NE(last_.find("!! No input CELL !!"), std::string::npos) << last_;
    EXPECT_EQ(last_.find("ATOMS LIST"), std::string::npos) << last_;
}

TEST_F(DispatchModelTest, TheSpaceGroupListingLeavesTheCurrentGroupAsItWas) {
    SpaceGroup_Tools::Set_SpaceGroup("P 21/c", SPG);
    const SpaceGroup_Tools::SpaceGroup_Record before = SPG;
    // Only the hexagonal groups: every one built is on hexagonal axes.
    LIST_SG_SYSTEM(6) = true;
    for (bool& on : LIST_SG_BRAVAIS) on = true;
    for (bool& on : LIST_SG_LAUE) on = true;
    run("LIST_SPACE_GROUPS");
    EXPECT_TRUE(test_support::holds(last_, "IT# 194"));
    EXPECT_TRUE(SPG == before) << SPG.HM_SYMBOL;
}

TEST_F(DispatchModelTest, EditHandsTheTypedNameToTheEditorAsOneArgument) {
    // A fake editor notes its arguments: the name is one argument, its shell characters inert.
    test_support::write_program(dir_.file("editor"), "printf '[%s]\\n' \"$@\" > editor.log\n");
    MIRVANTE_MODULE::MY_EDITOR.COMMAND = dir_.file("editor");
    MIRVANTE_MODULE::MY_EDITOR.EXIST = true;
    KEYWORD_EDIT = true;
    EDIT_FILE_NAME = "my notes;touch hacked.txt   ";
    run("EDIT");
    EXPECT_EQ(test_support::read_file(dir_.file("editor.log")), "[my notes;touch hacked.txt]\n");
    EXPECT_FALSE(std::filesystem::exists(dir_.file("hacked.txt")));
}

// ---- Matrix, file-reading and composition keywords --------------------------------------

// The matrix keywords on a loaded reflection file: the transformed file becomes the current
// one and is read; a transformation that wrote nothing leaves the list as it was, even where
// an earlier transformation's file lies about.
TEST_F(DispatchModelTest, AMatrixOnALoadedReflectionFileMakesTheTransformedFileCurrent) {
    for (const bool shelx_input : {true, false}) {
        SCOPED_TRACE(shelx_input ? "the file is transformed" : "no SHELX-form file to transform");
        KEYWORD_MAT = KEYWORD_FILE = KEYWORD_SPGR = KEYWORD_READ_INS = true;
        // No group yet: a listing run before in this program leaves its last group current.
        SPG = SpaceGroup_Tools::SpaceGroup_Record{};
        MAT = MATH_MODULE::Mat3{{{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}};
        MAT_DET = -1.0f;
        MAT_INTEGER = true;
        // The cell the matrix gave, which the file of the new setting carries.
        UNIT_CELL.NEW_PARAM = {5.0f, 6.0f, 7.0f, 90.0f, 90.0f, 90.0f};
        HKL_FILE = "data.hkl";
        HKL_FILE_TRANS = "data_trans.HKL";
        HKL_TYPE_HKL = false;
        HKL_TYPE_CIF = HKL_FILE_LOADED = HKL_THETA_SORTED = THETA_HKL_DONE = true;
        CRYSTAL.NB_FACE = 6;
        // The arrays of the file loaded before; the file of an earlier transformation, with
        // one reflection.
        Max_ref = 10;
        HKL_MODULE::ALLOCATE_HKL_ARRAYS();
        HKL_MODULE::N_REF = 0;
        test_support::write_file(dir_.file("data_trans.HKL"), "   9   9   9  100.00    1.00\n");
        if (shelx_input) {
            test_support::write_file(dir_.file("data.hkl"), "   1   0   0  100.00    1.00\n   0   2   0   50.00    2.00\n");
            HKL_FILE_SHELX = "data.hkl";
        } else {
            HKL_FILE_SHELX.clear();
        }
        run("USER_MAT");
        // The group found for the new cell (P 1 from an empty list) gives the instruction file.
        EXPECT_TRUE(test_support::in_order(last_, {"    > New Space group: P 1", "     >> The MIRVANTE_trans.ins file has been created."}));
        EXPECT_TRUE(test_support::in_order(last_, {"       >> Matrix determinant:   -1.000", "    > New symmetry operators list: "}));
        if (shelx_input) {
            EXPECT_TRUE(test_support::holds(last_, "   ---- Statistics on F2/sig:"));
            // The transformed file is read once the group of the new axes is known: its listing
            // merges in it.
            EXPECT_TRUE(test_support::in_order(last_, {"    >> HKL file after matrix transformation: data_trans.HKL",
                                                       "    > New symmetry operators list: ",
                                                       "       . HKL file name     : data_trans.HKL",
                                                       "    >> Total number of reflections                    :          2",
                                                       "     >> Structure is probably acentric"}));
            EXPECT_EQ(test_support::read_file(dir_.file("data_trans.HKL")),
                      "  -1   0   0  100.00    1.00   0\n   0  -2   0   50.00    2.00   0\n");
            EXPECT_EQ(HKL_FILE, "data_trans.HKL");
            EXPECT_TRUE(HKL_TYPE_HKL);
            EXPECT_FALSE(HKL_TYPE_CIF);
            // Marked as not held, the file's data were read again: its reflections are the list.
            EXPECT_TRUE(HKL_FILE_LOADED);
            EXPECT_EQ(HKL_MODULE::N_REF, 2);
            EXPECT_FALSE(HKL_THETA_SORTED || THETA_HKL_DONE);
        } else {
            EXPECT_TRUE(test_support::holds(last_, "     >>> Error opening the  file <<<"));
            EXPECT_FALSE(test_support::holds(last_, "       . HKL file name     : data_trans.HKL"));
            EXPECT_FALSE(test_support::holds(last_, "     >> Structure is probably acentric"));
            EXPECT_EQ(HKL_FILE, "data.hkl");
            EXPECT_EQ(HKL_FILE_TRANS, "data_trans.HKL");
            EXPECT_FALSE(HKL_TYPE_HKL);
            EXPECT_TRUE(HKL_TYPE_CIF && HKL_FILE_LOADED && HKL_THETA_SORTED && THETA_HKL_DONE);
            EXPECT_EQ(HKL_MODULE::N_REF, 0);
        }
        HKL_MODULE::DEALLOCATE_HKL_ARRAYS();
    }
}

TEST_F(DispatchModelTest, AMatrixOfUnknownDeterminantTransformsNoAtomsAndFindsNoGroup) {
    KEYWORD_MAT = KEYWORD_CELL = KEYWORD_SPGR = true;
    NB_ATOM = 1;
    NB_HKL = 1;
    // The report sets the determinant the tests read: 2 here.
    MAT = MATH_MODULE::Mat3{{{2, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    run("MATRIX");
    EXPECT_TRUE(test_support::in_order(last_, {"    Initial cell parameters:", "    h1 k1 l1 :   0.00  0.00  0.00            h2 k2 l2 :   0.00  0.00  0.00",
                                               "     >>> Matrix determinant /= 1 : new atomic coordinates can not be calculated !"}));
    EXPECT_FALSE(test_support::holds(last_, "New symmetry operators list"));
    MAT = MATH_MODULE::Mat3{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1.0004f}}};
    run("MAT");
    EXPECT_TRUE(test_support::in_order(last_, {"    New atomic coordinates: ", "    > New symmetry operators list: "}));
}

TEST_F(DispatchModelTest, TheMatrixSearchClearsTheLastResultFirst) {
    TRANSF_MAT_FOUND = true;
    run("GTM");
    EXPECT_EQ(last_, "");
    EXPECT_TRUE(TRANSF_MAT_FOUND);
    KEYWORD_GET_TRANSF_MAT = true;
    // The search asks for the first cell (no current cell is known); no keyboard line ends it.
    run("GTM");
    EXPECT_TRUE(test_support::holds(last_, " >> Input cell parameters for cell #1: "));
    EXPECT_FALSE(TRANSF_MAT_FOUND);
}

TEST_F(DispatchModelTest, CompositionStepsFollowWhatTheModelKnows) {
    struct Case {
        bool species_ok, cell, z, voids;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {false, true, true, true, {"ATOMIC_IDENTIFICATION"}},
        {true, false, false, false, {"ATOMIC_IDENTIFICATION"}},
        {true, false, true, true, {"ATOMIC_IDENTIFICATION", "MOLECULAR_WEIGHT"}},
        {true, true, false, true, {"ATOMIC_IDENTIFICATION", "ATOMIC_DENSITY_CALCULATION", "ABSORPTION_CALCULATION"}},
        {true, true, true, false,
         {"ATOMIC_IDENTIFICATION", "ATOMIC_DENSITY_CALCULATION", "MOLECULAR_WEIGHT", "DENSITY_CALCULATION",
          "ABSORPTION_CALCULATION"}},
        {true, true, true, true,
         {"ATOMIC_IDENTIFICATION", "ATOMIC_DENSITY_CALCULATION", "MOLECULAR_WEIGHT", "DENSITY_CALCULATION",
          "VOIDS_CALCULATION", "ABSORPTION_CALCULATION"}},
    };
    // The composition routines are built: each is known by the first line it prints (an
    // identification that fails tells the unknown symbol; one that succeeds is silent).
    const std::vector<std::pair<std::string, std::string>> markers = {
        {"incorrect atomic symbol", "ATOMIC_IDENTIFICATION"},
        {"          Atomic density", "ATOMIC_DENSITY_CALCULATION"},
        {"    > Molecular features:", "MOLECULAR_WEIGHT"},
        {"density not computed", "DENSITY_CALCULATION"},
        {">>> Voids calculation by Monte-Carlo method (vdWaals radii from ZANF)", "VOIDS_CALCULATION"},
        {"Absorption coefficient calculation  (mu)", "ABSORPTION_CALCULATION"}};
    const auto steps = [&](const std::string& out) {
        std::vector<std::pair<std::size_t, std::string>> found;
        for (const auto& [text, name] : markers)
            if (out.find(text) != std::string::npos) found.emplace_back(out.find(text), name);
        std::sort(found.begin(), found.end());
        std::vector<std::string> names = {"ATOMIC_IDENTIFICATION"};
        for (const auto& f : found)
            if (f.second != "ATOMIC_IDENTIFICATION") names.push_back(f.second);
        return names;
    };
    run("SFAC");
    EXPECT_EQ(last_, "");
    KEYWORD_SFAC_UNIT = true;
    NB_ATOMS_TYPE = 1;
    SFAC.TYPE(1) = "Xx";
    run("SFAC");
    EXPECT_TRUE(test_support::holds(last_, "!!! Xx: incorrect atomic symbol !!!")) << last_;
    KEYWORD_SFAC_UNIT = false;
    KEYWORD_CONT = true;
    NB_ATOMS_TYPE = 1;
    SFAC.NUMBER(1) = 4.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.species_ok << c.cell << c.z << c.voids);
        SFAC.TYPE(1) = c.species_ok ? "C" : "Xx";
        KEYWORD_CELL = c.cell;
        KEYWORD_ZUNIT = c.z;
        CALC_VOIDS = c.voids;
        run("CHEM_FORM");
        EXPECT_EQ(steps(last_), c.calls) << last_;
        EXPECT_EQ(SPECIES_OK, c.species_ok);
    }
}

// ---- Space-group, symmetry and generation keywords --------------------------------------

TEST_F(DispatchModelTest, TheSpaceGroupReportCountsReflectionsOnlyWithAFileAndDetails) {
    // The report runs every time (no symbol was given, so it finds no group and says so).
    const std::string no_group = " >>> Erroneous space group !!!";
    run("SG_ALL");
    EXPECT_NE(last_.find(no_group), std::string::npos) << last_;
    KEYWORD_FILE = true;
    const std::string counts = "  Reflections in agreement with  space group:";
    run("SPGR");
    EXPECT_NE(last_.find(no_group), std::string::npos) << last_;
    EXPECT_NE(last_.find(counts), std::string::npos) << last_;
    DETAILS_ON_SCREEN = false;
    run("SPGR");
    EXPECT_NE(last_.find(no_group), std::string::npos) << last_;
    EXPECT_EQ(last_.find(counts), std::string::npos) << last_;
}

TEST_F(DispatchModelTest, ThermChoosesTheConversionByTheKindOfValues) {
    run("ADP");
    EXPECT_EQ(last_, "");
    KEYWORD_THERM = true;
    run("THERM");
    EXPECT_NE(last_.find("  >> ISOTROPIC THERMAL PARAMETERS CONVERSION:"), std::string::npos) << last_;
    THERM.ANISO = true;
    UNIT_CELL.PARAM = {5.0f, 5.0f, 5.0f, 90.0f, 90.0f, 90.0f};
    run("ADP_SHELXL");
    EXPECT_NE(last_.find("  >> ANISOTROPIC THERMAL PARAMETERS CONVERSION:"), std::string::npos) << last_;
}

TEST_F(DispatchModelTest, ThePatternPutsTheModelWavelengthBack) {
    WAVELENGTH = 0.8f;
    // Outside expert mode PDP runs nothing, even after a request of the generation, and says so.
    KEYWORD_GEN_HKL = true;
    run("PATTERN_CU");
    EXPECT_NE(last_.find("is an expert keyword: nothing is run"), std::string::npos) << last_;
    EXPECT_EQ(last_.find("hkl list generation"), std::string::npos) << last_;
    // The generation runs (and, without a space group, refuses); the wavelength it used shows
    // in the whole-program runs.
    EXPERT_MODE = true;
    run("PATTERN_CU");
    EXPERT_MODE = false;
    EXPECT_NE(last_.find(" SPGR parameter (space group) is a mandatory parameter for this calculation !"),
              std::string::npos) << last_;
    EXPECT_EQ(WAVELENGTH, 0.8f);
    PATTERN_PROFILE_MODULE::PDP_SIMU.pdp_cu = false;
    run("&PAT");
    EXPECT_TRUE(test_support::in_order(last_, {"      . hkl list generation",
                                               "   SPGR parameter (space group) is a mandatory parameter for this calculation !"}));
    EXPECT_EQ(WAVELENGTH, 0.8f);
}

// ---- Geometry keywords ------------------------------------------------------------------

TEST_F(DispatchModelTest, GeometryGroupsRunOnlyOnACompleteRequest) {
    KEYWORD_CELL = true;
    NB_DIST_CALC = 1;
    run("DIST");
    EXPECT_NE(last_.find("      . DISTANCES CALCULATIONS"), std::string::npos) << last_;
    // A variant alias needs its own flag as well.
    run("DIST_X");
    EXPECT_EQ(last_.find("DISTANCES CALCULATIONS"), std::string::npos) << last_;
    KEYWORD_DIST_MULT = true;
    run("DIST_MULT");
    EXPECT_NE(last_.find("      . DISTANCES CALCULATIONS"), std::string::npos) << last_;
    // DIFF has no cell test; ANG needs no space group.
    KEYWORD_CELL = false;
    NB_DIFF_CALC = 1;
    KEYWORD_DIFF = true;
    run("DIFFERENCE");
    EXPECT_NE(last_.find("      . ATOMIC VECTOR DIFFERENCE CALCULATIONS"), std::string::npos) << last_;
    NB_ANG_CALC = 1;
    run("ANG");
    EXPECT_EQ(last_.find("ANGLES CALCULATIONS"), std::string::npos) << last_;
    KEYWORD_CELL = true;
    run("ANGLE");
    EXPECT_NE(last_.find("      . ANGLES CALCULATIONS"), std::string::npos) << last_;
    NB_DIR_ANG_CALC = NB_REC_ANG_CALC = 1;
    KEYWORD_DIR_ANG = KEYWORD_REC_ANG = true;
    run("DIRANG");
    EXPECT_NE(last_.find("two vectors of the direct space:"), std::string::npos) << last_;
    run("RECIPROCAL_ANGLE");
    EXPECT_NE(last_.find("two vectors of the reciprocal space:"), std::string::npos) << last_;
    NB_ATOM = 1;
    KEYWORD_CREATE_CLONE = true;
    run("CLONE");
    EXPECT_NE(last_.find("      . CLONE GENERATION"), std::string::npos) << last_;
    // The connectivity group asks for a space group before it looks at its own keyword.
    run("CONNECT");
    EXPECT_EQ(last_, test_support::framed(" SPGR keyword is mandatory for connectivity calculations"));
    KEYWORD_SPGR = true;
    run("CONNECT");
    EXPECT_EQ(last_, "");
    KEYWORD_CONN = true;
    // The request names no atom: the connectivity action says so.
    run("CONNECTIVITY");
    EXPECT_NE(last_.find(" Wrong atom for connectivity calculations !"), std::string::npos) << last_;
}

}  // namespace
