// The structure-output requests of the command-keyword interpreter: file creation for other
// programs, refinement and structure-solution inputs, atom listings and cell uncertainties.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "tests/src/app_fixture.h"
#include "src/mirvante_mod.h"
#include "src/read_KEYW.h"
#include "src/transf.h"

namespace {

using namespace GLOBAL_VARIABLES;

const std::string kBlank = "   \n";
// Adds two blanks of indent between two lines of three blanks: framed("x") gives "   \n  x\n
// \n". Blanks at the start of the text come on top of that indent.
std::string framed(const std::string& text) { return kBlank + "  " + text + "\n" + kBlank; }

class OutputKeywordTest : public test_support::AppTest {
protected:
    // Runs one keyword line and fails if its first word is not recognised. A refused argument does
    // not count as that, so tests of refusals use this helper as well and check the console.
    void line(std::string text) {
        UNKNOWN_KEYWORD = false;
        IDENTIFICATION_KEYWORDS(text);
        EXPECT_FALSE(UNKNOWN_KEYWORD) << text;
    }
};

TEST_F(OutputKeywordTest, CreationOptionsArePrefixOrWholeWordsAsEachKeywordReadsThem) {
    line("CREATE_ACE OUTPUT");
    EXPECT_TRUE(create_ACE && ECHO_CREATED_FILE);
    // Whole words for the viewer file: OUTPUT is not OUT.
    line("CREATE_FST OUTPUT");
    EXPECT_TRUE(create_FST);
    EXPECT_FALSE(ECHO_CREATED_FILE);
    // MOLES is not MOLE, so the molecule option stays off while POLY and OUT on either side are
    // taken.
    line("CREATE_FST POLY OUT MOLES");
    EXPECT_TRUE(FST_POLY && ECHO_CREATED_FILE);
    EXPECT_FALSE(FST_MOLE);
    // A bare line drops the options of the line before, so none of them has to be switched off by
    // name.
    line("CREATE_FST");
    EXPECT_FALSE(FST_POLY || ECHO_CREATED_FILE);

    for (const char* text : {"CREATE_FHZ KS", "CREATE_FHZ PCR"}) {
        // KS and PCR set the same flag. Clearing it each time shows that each word does so by
        // itself.
        FHZ_PCR = false;
        line(text);
        EXPECT_TRUE(FHZ_PCR) << text;
    }
    // The loop leaves the flag on, so this shows two things: PCRX does not match, and the line
    // clears what an earlier one set.
    line("CREATE_FHZ PCRX");
    EXPECT_FALSE(FHZ_PCR);

    // NO_H of CREATE_CFL stays in force for the XYZ file, which does not clear it.
    line("CREATE_CFL NO_H");
    line("WRITE_XYZ VIEW");
    EXPECT_TRUE(create_XYZ && CREATE_XYZ_VIEW && ATOM_LIST_NO_H);
    line("CREATE_CFL");
    EXPECT_FALSE(ATOM_LIST_NO_H);

    line("CREATE_TIDY_FILE OUT");
    EXPECT_TRUE(KEYWORD_CREATE_TIDY && ECHO_CREATED_FILE);
    line("CREATE_CIF_PYMOL OUT FILE=x.cif");
    EXPECT_TRUE(KEYWORD_CREATE_CIF_PYMOL);
    // FILE= is not taken up by this keyword, so the recorded name is still empty.
    EXPECT_EQ(FILENAME_OUT.NAME, "");
}

TEST_F(OutputKeywordTest, OutputFileNamesKeepTheirTypedCaseAndFolders) {
    struct Case {
        const char* text;
        const char* name;
    };
    // The cases run in order on one recorded name, and some expect the name left by the case
    // before, so they cannot be reordered freely. An extension is replaced (mystruct.res gives
    // mystruct.cif), a missing one is added, FILE= wins over a first word, and the dot in the
    // folder data.d is not taken for an extension.
    const std::vector<Case> cases = {
        {"CREATE_CIF mystruct.res", "mystruct.cif"},
        {"CREATE_CIF MyStruct", "MyStruct.cif"},
        {"CREATE_CIF a.b FILE=c.cif", "c.cif"},
        {"CREATE_CIF OUT", "OUT.cif"},
        {"CREATE_CIF data.d/Model", "data.d/Model.cif"},
        // A first word beginning with RUN or VIEW is the view option, not a name.
        {"CREATE_CIF run.d/Model", "data.d/Model.cif"},
        {"CREATE_CIF old.res RUN", "old.cif"},
        {"CREATE_PDB FILE=out/X.pdb", "out/X.pdb"},
        // No FILE= (or FILE= alone): the recorded name stays.
        {"CREATE_PDB", "out/X.pdb"},
        {"CREATE_ACE FILE=", "out/X.pdb"},
        {"CREATE_INS FILE=Job.ins ANIS", "Job.ins"},
    };
    for (const Case& c : cases) {
        line(c.text);
        EXPECT_EQ(FILENAME_OUT.NAME, c.name) << c.text;
    }
    // The view option still comes from "CREATE_CIF old.res RUN": the PDB, ACE and INS lines after
    // it do not clear it.
    EXPECT_TRUE(create_CIF && create_PDB && CREATE_CIF_VIEW);
    line("CREATE_CIF VIEW");
    // With VIEW as the first word no name is given, so the one from the last case stays, although
    // it belongs to another kind of file.
    EXPECT_EQ(FILENAME_OUT.NAME, "Job.ins");
    EXPECT_TRUE(CREATE_CIF_VIEW);
    line("CREATE_CIF x");
    EXPECT_FALSE(CREATE_CIF_VIEW);
}

TEST_F(OutputKeywordTest, RefinementAndSolutionInputs) {
    // ISO and ANIS exclude each other in the result: with both on the line, ANIS is the one kept.
    line("CREATE_INS ISO ANIS");
    EXPECT_TRUE(create_INS && INS_ANIS);
    EXPECT_FALSE(ATOM_LIST_ISO);
    // ANIS0 is not ANIS, so ISO holds here. CLEAN is the word that sets INS_PURGE.
    line("CREATE_INS ANIS0 ISO CLEAN FLACK VIEW P1");
    EXPECT_TRUE(ATOM_LIST_ISO && INS_PURGE && INS_FLACK && CREATE_INS_VIEW && INS_P1);
    EXPECT_FALSE(INS_ANIS);
    // ANISO, P1X and NO_HX are near misses of real options and must not match. SIMU is spelled in
    // full but has no effect outside expert mode. The purge and ISO choices of the line before are
    // cleared too.
    line("CREATE_INS ANISO P1X SIMU NO_HX");
    EXPECT_FALSE(INS_ANIS || INS_P1 || INS_SIMU || ATOM_LIST_NO_H || INS_PURGE || ATOM_LIST_ISO);
    // The same SIMU word is accepted once expert mode is on.
    EXPERT_MODE = true;
    line("CREATE_INS SIMU NO_H");
    EXPECT_TRUE(INS_SIMU && ATOM_LIST_NO_H);

    // The settings' multi-pattern refinement does not survive a CREATE_PCR line.
    PCR_MULTI_PATTERN = PCR_REFINEMENT = true;
    line("CREATE_PCR");
    EXPECT_TRUE(create_PCR);
    EXPECT_FALSE(PCR_MULTI_PATTERN || PCR_REFINEMENT || PCR_NO_H || PCR_MPO || ATOM_LIST_ISO);
    line("CREATE_PCR NO_H MP");
    EXPECT_TRUE(PCR_NO_H && PCR_MULTI_PATTERN);
    EXPECT_FALSE(PCR_REFINEMENT);
    // REF_MP switches on both the multi-pattern and the refinement flag, where MP above set only
    // the first. FORCE_ISO goes to the flag shared with the atom listings.
    line("CREATE_PCR REF_MP MPO FORCE_ISO");
    EXPECT_TRUE(PCR_MULTI_PATTERN && PCR_REFINEMENT && PCR_MPO && ATOM_LIST_ISO);

    struct Case {
        const char* text;
        // The flags stand in the order of the name, which must match the order in which got is
        // filled below.
        std::array<bool, 5> sir_sxt_spf_prot_jana;
    };
    // Without an argument three programs are chosen. SPF_PROT and SUPERFLIP_JANA also switch on
    // the general SPF flag, while JANA alone does not.
    const std::vector<Case> cases = {
        {"CREATE_SOLVE", {true, true, true, false, false}},
        {"CREATE_SOLVE SXT", {false, true, false, false, false}},
        {"CREATE_TO_SOLVE JANA", {false, false, false, false, true}},
        {"SOLVE SPF_PROT", {false, false, true, true, false}},
        {"CREATE_FILES_TO_SOLVE SIR SUPERFLIP_JANA", {true, false, true, false, true}},
    };
    for (const Case& c : cases) {
        KEYWORD_CREATE_SOLVE = false;
        line(c.text);
        EXPECT_TRUE(KEYWORD_CREATE_SOLVE);
        const std::array<bool, 5> got = {SOLVE_SIR, SOLVE_SXT, SOLVE_SPF, SOLVE_SPF_PROT, SOLVE_SPF_JANA};
        EXPECT_EQ(got, c.sir_sxt_spf_prot_jana) << c.text;
    }
}

TEST_F(OutputKeywordTest, AtomAndDisplacementListings) {
    line("LST_ATOMS CART_C IN_A");
    EXPECT_TRUE(KEYWORD_LST_ATOMS && ATOM_LIST_CART && ATOM_LIST_IN_A);
    EXPECT_EQ(CARTESIAN_FRAME.code, "C");
    EXPECT_EQ(CARTESIAN_FRAME.description, "(z // c; y is in the bc-plane; x is y ^ z = a*)");
    // The frame stays for later listings; the angstrom choice held for that listing only.
    line("ATOM_LIST CART");
    EXPECT_EQ(CARTESIAN_FRAME.code, "C");
    EXPECT_FALSE(ATOM_LIST_IN_A);
    // CARTESIAN names no axis, so frame C from the first line stays. The species text is cut to
    // four characters: ABCDEF becomes ABCD.
    line("LIST_ATOMS CARTESIAN ONLY_ABCDEF");
    EXPECT_TRUE(ATOM_LIST_CART && ATOM_LIST_ONLY);
    EXPECT_EQ(CARTESIAN_FRAME.code, "C");
    EXPECT_EQ(ATOM_LIST_ONLY_TYPE, "ABCD");
    // ONLY_ with nothing after it sets no filter and also clears the one from the line before.
    line("WRITE_ATOMS CART_A ONLY_ NO_H");
    EXPECT_EQ(CARTESIAN_FRAME.code, "A");
    EXPECT_EQ(CARTESIAN_FRAME.description, "(x // a; z is in the ac-plane; y is x ^ z = b*)");
    EXPECT_FALSE(ATOM_LIST_ONLY);
    EXPECT_TRUE(ATOM_LIST_NO_H);

    // Each listing's options hold for that listing: no option of LST_ATOMS reaches WRITE_ADP
    // (a species filter left on listed one species' tensors alone, a Cartesian choice made it
    // the Cartesian list).
    line("LST_ATOMS CART IN_A ONLY_FE NO_H");
    // DETAILS_ALL is accepted for the details option, but ISOTROPIC is not ISO, so the isotropic
    // flag stays off.
    line("WRITE_ADP DETAILS_ALL ISOTROPIC");
    EXPECT_TRUE(KEYWORD_WRITE_ADP && WRITE_ADP_DETAILS);
    EXPECT_FALSE(KEYWORD_LST_ATOMS || ATOM_LIST_NO_H || ATOM_LIST_ISO);
    EXPECT_FALSE(ATOM_LIST_CART || ATOM_LIST_IN_A || ATOM_LIST_ONLY);
    line("WRITE_ADP ISO NO_H");
    EXPECT_TRUE(ATOM_LIST_ISO && ATOM_LIST_NO_H);
    EXPECT_FALSE(WRITE_ADP_DETAILS);
    line("LST_ATOMS");
    EXPECT_FALSE(ATOM_LIST_NO_H || KEYWORD_WRITE_ADP);
}

TEST_F(OutputKeywordTest, CellUncertaintiesAreKnownOnlyFromACompleteSet) {
    struct Case {
        const char* text;
        std::array<float, 6> esd;
    };
    // One value serves all three lengths. Of two, the first goes to a and b and the second to c:
    // 0.001 0.003 gives 0.001, 0.001, 0.003. Without angles their uncertainties are zero. A
    // bracketed part is dropped, so 0.0011(2) reads as 0.0011.
    const std::vector<Case> cases = {
        {"CELL_ESD 0.002", {0.002f, 0.002f, 0.002f, 0, 0, 0}},
        {"ESD_CELL 0.001 0.003", {0.001f, 0.001f, 0.003f, 0, 0, 0}},
        {"CELLSD 0.0011(2) 0.0013 0.0037 0.004 0.004(1) 0.003", {0.0011f, 0.0013f, 0.0037f, 0.004f, 0.004f, 0.003f}},
        {"CELL_ESD 0.001 0.002 0.003", {0.001f, 0.002f, 0.003f, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // Both flags are cleared so that each line has to raise them itself.
        KEYWORD_CELL_ESD = CELL_ESD_KNOWN = false;
        line(c.text);
        EXPECT_EQ(UNIT_CELL.PARAM_ESD, c.esd) << c.text;
        EXPECT_TRUE(KEYWORD_CELL_ESD && CELL_ESD_KNOWN) << c.text;
        EXPECT_EQ(console(), "");
    }

    // Four values, or a value that does not read: refused, nothing claimed known.
    const std::array<float, 6> kept = UNIT_CELL.PARAM_ESD;
    for (const char* text :
         {"CELL_ESD 0.001 0.002 0.003 0.01", "CELL_ESD 0.001 X 0.003", "CELL_ESD 0.001 , 0.003"}) {
        KEYWORD_CELL_ESD = CELL_ESD_KNOWN = false;
        line(text);
        EXPECT_EQ(console(), "    !! Wrong input ESD cell parameters !!\n" + kBlank) << text;
        EXPECT_EQ(UNIT_CELL.PARAM_ESD, kept) << text;
        EXPECT_FALSE(KEYWORD_CELL_ESD || CELL_ESD_KNOWN) << text;
    }
    line("CELL_ESD");
    // framed adds two blanks to the two in the text, so the message starts after four.
    EXPECT_EQ(console(), framed("  Warning: Argument(s) is(are) mandatory for CELL_ESD keyword ..."));
    EXPECT_FALSE(KEYWORD_CELL_ESD);
}

TEST_F(OutputKeywordTest, CellParametersFromALine) {
    // Starting from ones shows that the 90 degree angles are written by the call and were not
    // there before.
    std::array<float, 6> cell = {1, 1, 1, 1, 1, 1};
    bool ok = false;
    // Two lengths fill the cell as a = b = 5.431 and c = 7.1, the (2) being dropped.
    GET_CELL_PARAM_FROM_LINE("5.4310(2) 7.1", "CELL", cell, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(cell, (std::array<float, 6>{5.431f, 5.431f, 7.1f, 90, 90, 90}));
    GET_CELL_PARAM_FROM_LINE("5 6 7 80 85 95", "CELL", cell, ok);
    EXPECT_EQ(cell, (std::array<float, 6>{5, 6, 7, 80, 85, 95}));
    EXPECT_EQ(console(), "");
    // Four values are neither lengths alone nor a full cell. The call reports this through ok and
    // leaves the array as the six-value line filled it.
    GET_CELL_PARAM_FROM_LINE("5 6 7 80", "CELL", cell, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(console(), "    !! Wrong input cell parameters !!\n" + kBlank);
    EXPECT_EQ(cell, (std::array<float, 6>{5, 6, 7, 80, 85, 95}));
}

}  // namespace
