// The console-request keywords of the command-keyword interpreter: reset, shell command and
// folder listing, pause and comments, update, web, water, formal charges, ABIN and
// REMOVE_511, SIR, the X-ray wavelength table, the version and the end words.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/src/app_fixture.h"
#include "base/Text.h"
#include "src/mirvante_build_settings.h"
#include "src/mirvante_mod.h"
#include "src/read_KEYW.h"

namespace {

using namespace GLOBAL_VARIABLES;

// Types command lines one at a time into IDENTIFICATION_KEYWORDS through line(), then compares the
// global flags and strings it leaves behind, and the exact text it prints, with what is expected.
// Those globals live on from line to line within a test, so a flag is lowered by hand before a
// line that must raise it, or left up to show that the line lowers it. The exact comparisons count
// on console() returning only what was printed since its last call.
const std::string kBlank = "   \n";
std::string framed(const std::string& text) { return kBlank + "  " + text + "\n" + kBlank; }
std::string missing(const std::string& name) { return kBlank + "      >>> " + name + " does not exist !\n" + kBlank; }
std::string mandatory(const std::string& keyword) {
    // The text brings two blanks of its own on top of the two from framed(), so the warning starts
    // in the fifth column.
    return framed("  Warning: Argument(s) is(are) mandatory for " + keyword + " keyword ...");
}

class ShellKeywordTest : public test_support::AppTest {
protected:
    // UNKNOWN_KEYWORD is cleared first, since a true left by an earlier line would fail this one.
    // A known keyword that refuses its argument, such as WEB x&y, still passes here, so the caller
    // has to check the refusal.
    void line(std::string text) {
        UNKNOWN_KEYWORD = false;
        IDENTIFICATION_KEYWORDS(text);
        EXPECT_FALSE(UNKNOWN_KEYWORD) << text;
    }
    // The anodes whose rows the wavelength table prints, by symbol.
    std::string listed_anodes() {
        // The labels come in the order of X_TARGET, not as typed, each followed by a blank: CU MO
        // gives "Mo Cu ".
        std::string out;
        for (const auto& target : WAVELENGTH_MODULE::X_TARGET)
            if (target.listed) out += target.label + " ";
        return out;
    }
};

TEST_F(ShellKeywordTest, ResetSpellingsAskForTheReset) {
    for (const char* text : {"RESET", "RAZ", "INITIALIZE", "INIT x"}) {
        // Lowered for each spelling, or the first success would hide a later spelling that does
        // nothing.
        KEYWORD_RESET = false;
        line(text);
        EXPECT_TRUE(KEYWORD_RESET) << text;
    }
    EXPECT_EQ(console(), "");
}

TEST_F(ShellKeywordTest, ShellCommandKeepsItsTypedCaseAndItsBlanks) {
    line("CMD copy a.txt  B.txt");
    EXPECT_EQ(SYST_COMMAND, "copy a.txt  B.txt");
    EXPECT_TRUE(KEYWORD_SYST);
    // The apostrophes are dropped from the recorded command, but the blank they enclose stays.
    line("dos_command ls -l 'My Dir'");
    EXPECT_EQ(SYST_COMMAND, "ls -l My Dir");
    EXPECT_EQ(console(), "");

    // Without a command (apostrophes alone count no argument) the warning alone: the command
    // of the earlier line is no longer recorded, so nothing runs for this one.
    for (const char* text : {"SYST", "COMMAND ''"}) {
        // Records a command and raises KEYWORD_SYST, so that the checks below prove the bare line
        // clears both.
        line("CMD ls -l");
        line(text);
        EXPECT_EQ(console(), mandatory("SYST")) << text;
        EXPECT_EQ(SYST_COMMAND, "") << text;
        EXPECT_FALSE(KEYWORD_SYST) << text;
    }
}

TEST_F(ShellKeywordTest, DirRecordsAListingInTheTypedCaseAndRefusesShellSyntax) {
    line("DIR");
    EXPECT_EQ(SYST_COMMAND, "dir");
    EXPECT_TRUE(KEYWORD_SYST);
    // The blanks between the keyword and its first argument shrink to one, while the three before
    // -l are kept.
    line("DIR  *.cif   -l sub/Data");
    EXPECT_EQ(SYST_COMMAND, "dir *.cif   -l sub/Data");
    EXPECT_EQ(console(), "");

    // A listing never becomes a second command or a redirection, even through the shell
    // of a command-file run.
    for (const char* text : {"DIR > DATA.HKL", "DIR x; touch y", "DIR x | sh", "DIR $(id)", "DIR `id`",
                             "DIR a && b", "DIR x < y", "DIR \"a\"", "DIR a\\b"}) {
        KEYWORD_SYST = false;
        line(text);
        EXPECT_EQ(console(),
                  framed("  > Only folders, file patterns and switches are accepted by DIR keyword !"))
            << text;
        EXPECT_FALSE(KEYWORD_SYST) << text;
        // A refused listing leaves the last accepted command in place, unlike a bare SYST, which
        // empties it. KEYWORD_SYST is therefore what tells whether a command was asked for.
        EXPECT_EQ(SYST_COMMAND, "dir *.cif   -l sub/Data") << text;
    }
}

TEST_F(ShellKeywordTest, PauseAndCommentLines) {
    line("PAUSE");
    EXPECT_TRUE(KEYWORD_PAUSE);
    const std::string before = SYST_COMMAND;
    for (const char* text : {"REM anything at all", "! x", "# y z"}) line(text);
    EXPECT_EQ(SYST_COMMAND, before);
    EXPECT_EQ(console(), "");
    // The detail words still act on a comment line.
    line("REM no_out");
    EXPECT_FALSE(DETAILS_ON_SCREEN);
    // The line before switched the details off, so the true below can only come from this one.
    line("# switch the OUTput on");
    EXPECT_TRUE(DETAILS_ON_SCREEN);
}

TEST_F(ShellKeywordTest, UpdateLooksAtItsFirstWordOnly) {
    struct Case {
        const char* text;
        bool tmp, zip, beta;
    };
    // The order of the rows matters: TEMP after ZIP shows that UPDATE_ZIP is lowered again, and X
    // ZIP after BETA ZIP shows the same for UPDATE_BETA.
    for (const Case& c : std::vector<Case>{{"UPDATE ZIP", false, true, false},
                                           {"DOWNLOAD TEMP", true, false, false},
                                           {"UPDATE tmp", true, false, false},
                                           {"UPDATE BETA ZIP", false, false, true},
                                           {"UPDATE X ZIP", false, false, false},
                                           {"UPDATE", false, false, false}}) {
        // Every line starts from the options of the line before.
        KEYWORD_UPDATE = false;
        line(c.text);
        EXPECT_TRUE(KEYWORD_UPDATE) << c.text;
        EXPECT_EQ(UPDATE_TMP, c.tmp) << c.text;
        EXPECT_EQ(UPDATE_ZIP, c.zip) << c.text;
        EXPECT_EQ(UPDATE_BETA, c.beta) << c.text;
    }
    EXPECT_EQ(console(), "");
}

TEST_F(ShellKeywordTest, WebFindsItsAddress) {
    WEB.NB = 2;
    WEB.NAME(1) = "CSD";
    // The trailing blanks are there to be trimmed: the address expected for csd ends at "search".
    WEB.ADDRESS(1) = "https://csd.example.org/search  ";
    WEB.NAME(2) = "Lower";
    WEB.ADDRESS(2) = "https://lower.example.org";
    struct Case {
        const char* text;
        std::string address;
    };
    // A word that matches no name becomes the address itself, in its typed case, which is why
    // "lower" comes back unchanged.
    for (const Case& c : std::vector<Case>{
             {"WEB TOLVA_LAB", std::string(MIRVANTE_BUILD::WEB_HOST)},
             {"INTERNET mirvante_page x", base::trim(MIRVANTE_MODULE::MIRVANTE.web)},
             {"WEB csd", "https://csd.example.org/search"},
             // A configured name is compared with the word upper-cased, exactly.
             {"WEB lower", "lower"},
             {"WEB https://www.Example.org/Page?a=1;b=(2)", "https://www.Example.org/Page?a=1;b=(2)"}}) {
        KEYWORD_WEB = false;
        line(c.text);
        EXPECT_TRUE(KEYWORD_WEB) << c.text;
        EXPECT_EQ(WEB_ADDRESS, c.address) << c.text;
    }
    EXPECT_EQ(console(), "");

    line("WEB");
    EXPECT_EQ(console(), mandatory("WEB"));
    // Only the characters of a web address reach the browser.
    for (const char* text : {"WEB x&y", "WEB a`id`", "WEB a|b", "WEB a\"b", "WEB a<b"}) {
        KEYWORD_WEB = false;
        line(text);
        // The message quotes the word as typed, so it is taken from KEYWORD_LINE after line() has
        // parsed the text.
        const std::string word = base::trim(READ_KEYW::KEYWORD_LINE.TYPED_ARG_STRING(1));
        EXPECT_EQ(console(), framed("  > " + word + " is not a web address !")) << text;
        EXPECT_FALSE(KEYWORD_WEB) << text;
    }
    // Neither the bare WEB nor the refused words touched the last accepted address.
    EXPECT_EQ(WEB_ADDRESS, "https://www.Example.org/Page?a=1;b=(2)");
}

TEST_F(ShellKeywordTest, WaterAndFormalChargesTakeTheirOption) {
    line("WATER edit");
    EXPECT_TRUE(KEYWORD_WATER_H && WATER_EDIT);
    // EDIT counts only as the first word; behind X it is passed over, and the WATER_EDIT raised by
    // the line before is lowered.
    line("WATER_H X EDIT");
    EXPECT_TRUE(KEYWORD_WATER_H);
    EXPECT_FALSE(WATER_EDIT);
    // Unlike EDIT, DETAILS is found behind another word, but it must be the whole word: DETAILSX
    // below lowers the option again.
    line("FORMAL_CHARGE x details");
    EXPECT_TRUE(KEYWORD_FORMAL_CHARGES && FORMAL_CHARGES_DETAILS);
    line("GET_FORMAL_CHARGES DETAILSX");
    EXPECT_TRUE(KEYWORD_FORMAL_CHARGES);
    EXPECT_FALSE(FORMAL_CHARGES_DETAILS);
    EXPECT_EQ(console(), "");
}

TEST_F(ShellKeywordTest, AbinAndRemove511NameAnExistingInstructionFileInExpertMode) {
    std::filesystem::create_directory("Sub");
    test_support::write_file("Sub/sq.ins", "x\n");
    test_support::write_file("job.Res", "x\n");
    struct Case {
        const char* keyword;
        // A reference to the global flag, so that the loop sees what the interpreter sets after
        // the table is built.
        bool& flag;
    };
    for (const Case& c : std::vector<Case>{{"ABIN", KEYWORD_ABIN}, {"REMOVE_511", KEYWORD_REMOVE_511}}) {
        const std::string k = c.keyword;
        EXPERT_MODE = false;
        // Raised to show that the refusal outside expert mode also lowers it.
        PATTERN_MODE = true;
        line(k + " Sub/sq");
        EXPECT_EQ(console(), framed(" " + k + " keyword available only in EXPERT mode !")) << k;
        EXPECT_FALSE(PATTERN_MODE || c.flag) << k;

        EXPERT_MODE = true;
        line(k);
        EXPECT_EQ(console(), mandatory(k));
        EXPECT_FALSE(c.flag) << k;

        // The name keeps its folder and its case; the extension is found in any case.
        line(k + " Sub/sq");
        EXPECT_EQ(console(), "") << k;
        EXPECT_TRUE(c.flag) << k;
        EXPECT_EQ(FILENAME_IN.INS, "Sub/sq.ins") << k;
        line(k + " job.Res");
        EXPECT_EQ(FILENAME_IN.INS, "job.Res") << k;

        // The line before left the flag up and job.Res recorded; a name without a file must undo
        // both, so that the earlier file is not taken for this request. The message shows the name
        // with .INS added.
        line(k + " sub/none");
        EXPECT_EQ(console(), missing("sub/none.INS")) << k;
        EXPECT_FALSE(c.flag) << k;
        EXPECT_EQ(FILENAME_IN.INS, "") << k;
    }
}

TEST_F(ShellKeywordTest, WavelengthTableSelectsAnodesOnTwoCharacters) {
    struct Case {
        const char* text;
        const char* anodes;
    };
    // Two characters decide: CUKA is read as CU and molybdenum as MO, while a lone C is too short
    // and selects nothing. Words that match no anode give an empty table, and only a line without
    // arguments lists all seven. The rows run without a reset of the listed marks, so each also
    // proves that the earlier selection is dropped.
    for (const Case& c : std::vector<Case>{{"XRAYS_WAVELENGTH CU MO", "Mo Cu "},
                                           {"X_WAVE CUKA", "Cu "},
                                           {"X_WAVE molybdenum cr", "Mo Cr "},
                                           {"XRAYS_WAVELENGTH C", ""},
                                           {"X_WAVE XX", ""},
                                           {"XRAYS_WAVELENGTH", "Ag Mo Cu Ni Co Fe Cr "}}) {
        KEYWORD_XRAYS_WAVELENGTH = false;
        line(c.text);
        EXPECT_TRUE(KEYWORD_XRAYS_WAVELENGTH) << c.text;
        EXPECT_EQ(listed_anodes(), c.anodes) << c.text;
    }
    EXPECT_EQ(console(), "");
}

TEST_F(ShellKeywordTest, SirVersionAndTheEndWords) {
    line("SIR97 x");
    line("VERSION");
    EXPECT_TRUE(KEYWORD_SIR && KEYWORD_VERSION);
    // The check is the one inside line(): the end words are known keywords, and they print
    // nothing.
    for (const char* text : {"END", "EXIT", "QUIT now"}) line(text);
    EXPECT_EQ(console(), "");
}

}  // namespace
