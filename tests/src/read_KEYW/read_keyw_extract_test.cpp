// The listing, extraction and reference keywords of the command-keyword interpreter: the
// sections of a refinement listing, the CIF items to extract, the WRITE_BONDS family, the
// literature references and the reflection-condition rule list.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/src/app_fixture.h"
#include "base/Text.h"
#include "src/kept_model.h"
#include "src/mirvante_mod.h"
#include "src/read_KEYW.h"

namespace {

using namespace GLOBAL_VARIABLES;

// Checks which sections, items and references the listing and extraction keywords select, by
// sending lines to IDENTIFICATION_KEYWORDS and reading the global switches back. Each group of
// switches becomes a string of 0 and 1 in a fixed order, so an unwanted selection shows as clearly
// as a lacking one. CIF keywords depend on a CIF having been read, which the tests record through
// STRUCTURE_READ before expecting them to work. State carries over from line to line, and several
// checks rest on what an earlier line left.
std::string framed(const std::string& text) { return "   \n  " + text + "\n   \n"; }
// The name given is the one printed, which can differ from the one typed: WRITE_REF is answered as
// WRITE_REFERENCE.
std::string mandatory(const std::string& keyword) {
    return framed("  Warning: Argument(s) is(are) mandatory for " + keyword + " keyword ...");
}

class ExtractKeywordTest : public test_support::AppTest {
protected:
    // Holds every line of these tests to being recognised, including those that are then refused
    // for their file or arguments.
    void line(std::string text) {
        UNKNOWN_KEYWORD = false;
        IDENTIFICATION_KEYWORDS(text);
        EXPECT_FALSE(UNKNOWN_KEYWORD) << text;
    }
    // The eighteen sections as 0/1: AFIX ATOMS CONN FLACK HKL HKL_STAT UNIT LS H ADP SPLIT VAR MDR
    // DIST TORSION HTAB MPLA RHO.
    static std::string sections() {
        // MDR is thirteenth, so MDR_2.5 gives twelve zeros, a 1 and five zeros. The omit and
        // split-edit switches are not part of the string and are checked on their own.
        std::string s;
        for (bool b : {LST_AFIX, LST_ATOMS, LST_CONN, LST_FLACK, LST_HKL, LST_HKL_STAT, LST_UNIT, LST_LS, LST_H,
                       LST_ADP, LST_SPLIT, LST_VAR, LST_MDR, LST_DIST, LST_TORSION, LST_HTAB, LST_MPLA, LST_RHO})
            s += b ? '1' : '0';
        return s;
    }
    // The last three digits are the _ONLY flags, which go with DIST, ANG and TORS given without
    // atoms: DIST alone sets digits 7 and 14.
    static std::string cif_groups() {
        const CIF_EXTRACT_SECTION_RECORD& s = CIF_EXTRACT_SECTION;
        std::string out;
        for (bool b : {s.SG, s.ANG, s.ACQ, s.SID, s.ADP, s.CELL, s.DIST, s.TORS, s.CHEM, s.ATOMS, s.DEVICE, s.PELMOX,
                       s.CRYSTAL, s.DIST_ONLY, s.ANG_ONLY, s.TORS_ONLY})
            out += b ? '1' : '0';
        return out;
    }
    // SHELX is eleventh and SIR twelfth, whichever is typed first. The output form is not a
    // reference and is checked apart.
    static std::string references() {
        std::string s;
        for (bool b : {REF_KCCD, REF_APEX, REF_D8V, REF_D8V_MO, REF_D8V_CU, REF_X2S, REF_SUPERNOVA, REF_XCALIBUR,
                       REF_EVAL, REF_DENZO, REF_SHELX, REF_SIR, REF_SPF, REF_SADABS, REF_ABS_CRYSALIS, REF_KESTRANE,
                       REF_QUENDRAL, REF_PLATON, REF_SQUEEZE})
            s += b ? '1' : '0';
        return s;
    }
};

TEST_F(ExtractKeywordTest, ReadLstSelectsTheSectionsNamed) {
    // An empty file will do, since these lines are tested for the name and the selection only.
    test_support::write_file("Job.lst", "");
    // The count follows the words and not the sections: DIST BONDS counts 2 for one section. ALL
    // sets it to 18, so MDR_OMIT ALL gives 18 with the omit switch off again, while ALL CONN gives
    // 18 + 1 = 19. No word at all selects everything with a count of 0, but an unmatched word
    // selects nothing.
    const struct {
        const char* words;
        const char* sections;
        int count;
        float threshold;
        bool omit;
    } cases[] = {
        {"", "111111111111111111", 0, 3.0f, false},
        {" ALL", "111111111111111111", 18, 3.0f, false},
        {" ALL CONN", "111111111111111111", 19, 3.0f, false},
        {" conn", "001000000000000000", 1, 3.0f, false},
        {" MDR_2.5", "000000000000100000", 1, 2.5f, false},
        {" MDR_OMIT_2", "000000000000100000", 1, 2.0f, true},
        {" MDR_OMIT", "000000000000100000", 1, 3.0f, true},
        {" MDR_OMIT_2.5 MDR_X", "000000000000100000", 2, 2.5f, true},
        {" DIST BONDS", "000000000000010000", 2, 3.0f, false},
        {" HKL PELMOX HKL_STAT", "000011000000000000", 3, 3.0f, false},
        {" MDR_OMIT ALL", "111111111111111111", 18, 3.0f, false},
        {" NOTHING", "000000000000000000", 0, 3.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words);
        // A value that no case expects, so a threshold of 3 shows that the line restored the
        // default. MDR_OMIT_2.5 MDR_X ends at 2.5, because X is no number and leaves the threshold
        // alone.
        LST_MDR_CRIT = 9.0f;
        line(std::string("READ_LST Job.lst") + c.words);
        EXPECT_EQ(console(), framed("   Input LST file: Job.lst"));
        EXPECT_TRUE(KEYWORD_READ_LST);
        EXPECT_EQ(FILENAME_IN.LST, "Job.lst");
        EXPECT_EQ(sections(), c.sections);
        EXPECT_EQ(LST_NB_ITEMS, c.count);
        // Exact comparison of floats is sound here, as 2, 2.5 and 3 have exact binary forms.
        EXPECT_EQ(LST_MDR_CRIT, c.threshold);
        EXPECT_EQ(LST_MDR_OMIT, c.omit);
    }
}

TEST_F(ExtractKeywordTest, ReadLstNameRules) {
    // In this name .lst stands in the middle, which READ_LST accepts, whereas job.res further down
    // is refused.
    test_support::write_file("job.lst.old", "");
    // A name typed without an extension is given .LST in upper case, so Job becomes Job.LST.
    test_support::write_file("Job.LST", "");
    std::filesystem::create_directory("sub");
    test_support::write_file("sub/Refine.lst", "");

    // SPLIT_EDIT is kept by a later READ_LST that does not name SPLIT.
    line("LST job.lst.old SPLIT_EDIT");
    EXPECT_EQ(FILENAME_IN.LST, "job.lst.old");
    EXPECT_TRUE(LST_SPLIT);
    EXPECT_TRUE(LST_SPLIT_EDIT);
    line("OPEN_LST Job ATOMS");  // the default extension; the typed case of the name
    EXPECT_EQ(FILENAME_IN.LST, "Job.LST");
    EXPECT_FALSE(LST_SPLIT);
    EXPECT_TRUE(LST_SPLIT_EDIT);
    line("READ_LST sub/Refine.lst SPLIT");  // a folder in the name is kept
    EXPECT_EQ(FILENAME_IN.LST, "sub/Refine.lst");
    // Naming SPLIT without the edit form is what clears the switch that the ATOMS line left
    // standing.
    EXPECT_FALSE(LST_SPLIT_EDIT);
    console();

    // Refused: the name is blanked and the flag cleared; the selection stays.
    line("READ_LST job.res");
    EXPECT_EQ(console(), framed(" Only .LST files can be read with READ_LST keyword !"));
    EXPECT_FALSE(KEYWORD_READ_LST);
    EXPECT_EQ(FILENAME_IN.LST, "");
    EXPECT_TRUE(LST_SPLIT);
    // Set by hand because the refusal above has already cleared it; false afterwards shows that a
    // missing file clears it too.
    KEYWORD_READ_LST = true;
    line("READ_LST missing");
    EXPECT_EQ(console(), "   \n      >>> missing.LST does not exist !\n   \n");
    EXPECT_FALSE(KEYWORD_READ_LST);
    line("READ_LST");
    EXPECT_EQ(console(), mandatory("READ_LST"));
}

TEST_F(ExtractKeywordTest, CifExtractNeedsACifAndRecordsFourCharacterAtomTexts) {
    line("CIF_EXTRACT CELL");
    EXPECT_EQ(console(), framed("  No input CIF file !!"));
    EXPECT_FALSE(KEYWORD_CIF_EXTRACT);
    // Records a CIF as read, which is the condition the refusal above was about; the lines below
    // are accepted from here on.
    STRUCTURE_READ::cif_read_for_items("job.cif");

    line("CIF_EXTRACT DIST");
    EXPECT_EQ(cif_groups(), "0000001000000100");
    line("EXTRACT_CIF DIST c12a1 C12A2");
    EXPECT_EQ(cif_groups(), "0000001000000000");
    EXPECT_EQ(CIF_EXTRACT_DIST_ATOM(1), "C12A");  // an atom text holds four characters
    EXPECT_EQ(CIF_EXTRACT_DIST_ATOM(2), "C12A");
    // Three labels after ANG are taken as one angle, so the ANG_ONLY digit stays off.
    line("CIF_EXTRACT ANG N1 C2 O3");
    EXPECT_EQ(cif_groups(), "0100000000000000");
    EXPECT_EQ(CIF_EXTRACT_ANG_ATOM(3), "O3");
    // Three arguments for an angle: angles, with neither new labels nor the whole loop.
    line("CIF_EXTRACT ANG N5 C6");
    EXPECT_EQ(cif_groups(), "0100000000000000");
    // N1 is still the label recorded by the full angle line, not the N5 just typed.
    EXPECT_EQ(CIF_EXTRACT_ANG_ATOM(1), "N1");
    line("EXTRACT_FROM_CIF TORS A B C D");
    EXPECT_EQ(CIF_EXTRACT_TORS_ATOM(4), "D");
    line("CIF_EXTRACT TORS");
    EXPECT_EQ(cif_groups(), "0000000100000001");
    // Several words add up within one line, here digits 1, 6 and 11, while the TORS selection of
    // the line before is gone.
    line("CIF_EXTRACT CELL SG DEVICE");
    EXPECT_EQ(cif_groups(), "1000010000100000");
    line("CIF_EXTRACT SID ACQ ADP CHEM ATOMS PELMOX CRYSTAL");
    EXPECT_EQ(cif_groups(), "0011100011011000");
    // The labels come from arguments 2 and 3 whatever they are.
    line("CIF_EXTRACT CELL DIST O1");
    EXPECT_EQ(CIF_EXTRACT_DIST_ATOM(1), "DIST");
    EXPECT_EQ(CIF_EXTRACT_DIST_ATOM(2), "O1");
    // Argument 1 keeps its typed case (the keyword is in the file-name list).
    line("CIF_EXTRACT cell");
    EXPECT_EQ(cif_groups(), "0000000000000000");
    EXPECT_TRUE(KEYWORD_CIF_EXTRACT);
    // The second word is upper-cased and matches, unlike the first, so digit 6 is set after all.
    line("CIF_EXTRACT CELL cell");
    EXPECT_EQ(cif_groups(), "0000010000000000");
    EXPECT_EQ(console(), "");
    // The bare keyword gives the warning and also empties the selection.
    line("CIF_EXTRACT");
    EXPECT_EQ(console(), mandatory("CIF_EXTRACT"));
    EXPECT_EQ(cif_groups(), "0000000000000000");
}

TEST_F(ExtractKeywordTest, WriteBondsFamilySpeaksOnlyInExpertMode) {
    // No CIF has been read at this point, yet in user mode not even that is reported.
    for (const char* text : {"WRITE_BONDS", "WRITE_ANGLES", "WRITE_TORSION_ANGLES", "WRITE_HTAB"}) {
        line(text);
        EXPECT_EQ(console(), "") << text;
    }
    EXPERT_MODE = true;
    line("WRITE_DIST");
    EXPECT_EQ(console(), framed("  No input CIF file !!"));
    // With a CIF recorded the complaint stops, so the silence of the next line comes from the CIF
    // and not from the mode.
    STRUCTURE_READ::cif_read_for_items("job.cif");
    line("WRITE_TORSION");
    EXPECT_EQ(console(), "");
}

TEST_F(ExtractKeywordTest, WriteRefRecordsReferencesAndTheOutputForm) {
    // CIF and ACTA choose the output form and set no reference digit, while CI does neither.
    // EVALCCD is taken as EVAL, and SUPERFLIP sets REF_SPF, the thirteenth digit. An unmatched
    // word selects nothing and is not reported.
    const struct {
        const char* text;
        const char* refs;
        bool cif;
    } cases[] = {
        {"WRITE_REF SHELX SIR", "0000000000110000000", false},
        {"REF sir shelx", "0000000000110000000", false},
        {"WRITE_REF SHELX CIF", "0000000000100000000", true},
        {"REFERENCE SHELX ACTA", "0000000000100000000", true},
        {"WRITE_REF SHELX CI", "0000000000100000000", false},
        {"WRITE_REF EVALCCD", "0000000010000000000", false},
        {"WRITE_REF CIF", "0000000000000000000", true},
        {"WRITE_REFERENCE KCCD APEX D8V D8VMO D8VCU X2S SUPERNOVA XCALIBUR EVAL DENZO SUPERFLIP SADABS CRYSALIS "
         "KESTRANE QUENDRAL PLATON SQUEEZE",
         "1111111111001111111", false},
        {"WRITE_REF UNKNOWN", "0000000000000000000", false},
    };
    for (const auto& c : cases) {
        line(c.text);
        EXPECT_EQ(references(), c.refs) << c.text;
        EXPECT_EQ(WRITE_REF_CIF, c.cif) << c.text;
    }
    EXPECT_EQ(console(), "");
    // Sets a reference and the CIF form first, so that the bare keyword can be seen to clear the
    // one and leave the other.
    line("WRITE_REF SHELX CIF");
    line("WRITE_REF");
    EXPECT_EQ(console(), mandatory("WRITE_REFERENCE"));
    EXPECT_EQ(references(), "0000000000000000000");
    EXPECT_TRUE(WRITE_REF_CIF);  // the output form stays
}

TEST_F(ExtractKeywordTest, ListExtiAsksForTheRuleList) {
    for (const char* text : {"LIST_EXTI", "LIST_EXTI_RULE", "LST_EXTI x", "LST_EXTI_RULE"}) {
        // Cleared before each spelling, so every one of the four has to set it itself.
        KEYWORD_LIST_EXTI = false;
        line(text);
        EXPECT_TRUE(KEYWORD_LIST_EXTI) << text;
    }
    EXPECT_EQ(console(), "");
}

}  // namespace
