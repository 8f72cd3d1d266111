// The settings, report, space-group list and model-output keywords of the command-keyword
// interpreter: what they record and how they refuse.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "tests/src/app_fixture.h"
#include "src/mirvante_mod.h"
#include "src/read_KEYW.h"

namespace {

using namespace GLOBAL_VARIABLES;
using MIRVANTE_MODULE::MY_BROWSER;
using MIRVANTE_MODULE::MY_CIF_VIEWER;
using MIRVANTE_MODULE::MY_EDITOR;

// Two spaces are added before the text, and spaces at the start of a message come on top: " >
// Unknown WC keyword !" is printed with three.
std::string framed(const std::string& text) { return "   \n  " + text + "\n   \n"; }

// Writes the flags in array order, the first element leftmost, so a failed comparison shows the
// whole pattern and not just one differing flag.
template <class Flags>
std::string bits(const Flags& a) {
    std::string s;
    for (bool b : a) s += b ? '1' : '0';
    return s;
}

class SettingsKeywordTest : public test_support::AppTest {
protected:
    // Passing this check does not mean the request was accepted. A known keyword with bad
    // arguments leaves UNKNOWN_KEYWORD false, so refusals have to be read from the console or from
    // the recorded flags.
    void line(std::string text) {
        UNKNOWN_KEYWORD = false;
        IDENTIFICATION_KEYWORDS(text);
        EXPECT_FALSE(UNKNOWN_KEYWORD) << text;
    }
};

TEST_F(SettingsKeywordTest, SetReplacesAProgramCommandInItsTypedCase) {
    // Kept to show, after the three refusals, that none of them touched another program's command.
    const std::string before = MY_BROWSER.COMMAND;
    // EDIT is shorter than the program word EDITOR and is refused, whereas a longer word such as
    // CIFVIEWERS is accepted.
    line("SET EDIT notepad");
    EXPECT_EQ(console(), framed(" Warning: Unknown argument for SET ..."));
    line("SET EDITOR");
    EXPECT_EQ(console(), framed("  Warning: 2 arguments are mandatory for SET keyword ..."));
    // The count must be exactly two: one argument too many gets the same message as one too few.
    line("SET EDITOR a b");
    EXPECT_EQ(console(), framed("  Warning: 2 arguments are mandatory for SET keyword ..."));
    EXPECT_FALSE(KEYWORD_SET);
    EXPECT_EQ(MY_BROWSER.COMMAND, before);

    // Keyword and program word are matched in any case, but the command must keep its capitals,
    // since file names can depend on them.
    line("set editor /usr/bin/Gedit");
    EXPECT_EQ(console(), "");
    EXPECT_TRUE(KEYWORD_SET);
    EXPECT_EQ(MY_EDITOR.COMMAND, "/usr/bin/Gedit");
    EXPECT_FALSE(MY_EDITOR.EXIST);  // no such program file here
    // The file has to be there before the SET line for EXIST to come out true; the editor path
    // above shows the false result.
    test_support::write_file("viewer", "");
    line("SET CIFVIEWERS viewer");  // longer words that begin with the program word match
    EXPECT_EQ(MY_CIF_VIEWER.COMMAND, "viewer");
    EXPECT_TRUE(MY_CIF_VIEWER.EXIST);
    line("SET BROWSERS Firefox");
    EXPECT_EQ(MY_BROWSER.COMMAND, "Firefox");
}

TEST_F(SettingsKeywordTest, ReportOptionsAndItsCif) {
    struct Case {
        const char* text;
        std::string cif;
        bool long_report, txt, latex;
    };
    // TXT and LATEX also turn the long report on. The file name may stand before or after the
    // option, and Lone.cif is taken as a name, not as the option LONG.
    const std::vector<Case> cases = {
        {"REPORT", "archive.cif", false, false, false},
        {"REPORT LONG", "archive.cif", true, false, false},
        {"CREATE_REPORT extended", "archive.cif", true, false, false},
        {"REPORT TXT", "archive.cif", true, true, false},
        {"REPORT LATEX", "archive.cif", true, false, true},
        {"REPORT LONG My_Struct.cif", "My_Struct.cif", true, false, false},
        {"REPORT My_Struct.cif txt", "My_Struct.cif", true, true, false},
        {"REPORT Lone.cif", "Lone.cif", false, false, false},
    };
    // Nothing is reset between cases, so each request must clear the options and the file name of
    // the one before. A bare option word brings archive.cif back.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        line(c.text);
        EXPECT_TRUE(KEYWORD_REPORT);
        EXPECT_TRUE(create_report_HTML);
        EXPECT_EQ(INPUT_CIF_FILE(1), c.cif);
        EXPECT_EQ(LONG_REPORT, c.long_report);
        EXPECT_EQ(create_report_TXT, c.txt);
        EXPECT_EQ(create_report_LATEX, c.latex);
    }
    // Without an option word among two or more words the CIF is kept; the flags start again.
    line("REPORT LATEX");
    // The archive.cif expected here was put back by REPORT LATEX, after the loop had ended on
    // Lone.cif.
    line("REPORT a.cif b.cif");
    EXPECT_EQ(INPUT_CIF_FILE(1), "archive.cif");
    EXPECT_FALSE(LONG_REPORT || create_report_LATEX);
    // With an option and two names neither name is taken, unlike an option with one name.
    line("REPORT LONG a.cif b.cif");
    EXPECT_EQ(INPUT_CIF_FILE(1), "archive.cif");
    EXPECT_EQ(console(), "");
}

TEST_F(SettingsKeywordTest, SettingAndSaveSetting) {
    line("SETUP x");
    EXPECT_TRUE(KEYWORD_SETTING);
    // Checked before the SAVE_SETTINGS line, since SETUP alone must not ask for saving.
    EXPECT_FALSE(KEYWORD_SAVE_SETTING);
    line("SAVE_SETTINGS");
    EXPECT_TRUE(KEYWORD_SAVE_SETTING);
    EXPECT_EQ(console(), "");
}

TEST_F(SettingsKeywordTest, SpaceGroupListFilters) {
    struct Case {
        const char* text;
        std::string systems, lattices, centric, laue;
        std::array<bool, 4> mult_enantio_chiral_polar;
    };
    // One flag for each of the fourteen Laue classes, all set unless a valid laue_ word narrows
    // them.
    const std::string all_laue(14, '1');
    const std::vector<Case> cases = {
        {"LIST_SG", "1111111", "1111111", "00", all_laue, {}},
        {"LST_SG Tetragonal CENTRIC", "0001000", "1111111", "10", all_laue, {}},
        {"LIST_SG chiral", "1111111", "1111111", "00", all_laue, {false, false, true, false}},
        {"LIST_SG chiral cubic", "0000001", "1111111", "00", all_laue, {false, false, true, false}},
        {"LIST_SG acentric monoclinic c", "0100000", "0001000", "01", all_laue, {}},
        {"LIST_SG laue_4", "0001000", "1111111", "00", "00010000000000", {}},
        {"LIST_SG laue_4 laue_13", "0001001", "1111111", "00", "00000000000010", {}},
        {"LIST_SG triclin monoclinc", "0000000", "1111111", "00", all_laue, {}},
        {"LIST_SG p c", "0000000", "0001000", "00", all_laue, {}},
        {"LIST_SG centric acentric", "0000000", "1111111", "01", all_laue, {}},
        {"LIST_SG nothing", "0000000", "1111111", "00", all_laue, {}},
        {"LIST_SG laue_15 laue_0", "0000000", "1111111", "00", all_laue, {}},
        {"LIST_SPACE_GROUPS all mult polar enantio r", "1111111", "0000001", "00", all_laue,
         {true, true, false, true}},
        {"LIST_SG quadratique multip", "0001000", "1111111", "00", all_laue, {true, false, false, false}},
    };
    // System words add up, while the last lattice, centric or Laue word replaces the earlier one:
    // "laue_4 laue_13" gives systems 0001001 but only Laue flag 13, and "p c" keeps only c. A line
    // with just a lattice, centric or unrecognised word selects no system, whereas chiral alone
    // leaves all seven. Numbers outside 1 to 14, as in laue_15 and laue_0, change nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        line(c.text);
        EXPECT_TRUE(KEYWORD_LIST_SG);
        EXPECT_EQ(bits(LIST_SG_SYSTEM), c.systems);
        EXPECT_EQ(bits(LIST_SG_BRAVAIS), c.lattices);
        EXPECT_EQ(bits(LIST_SG_CENTRIC), c.centric);
        EXPECT_EQ(bits(LIST_SG_LAUE), c.laue);
        // The order must follow the struct member: mult, enantio, chiral, polar. An empty {} in
        // the table means all four false.
        const std::array<bool, 4> got = {LIST_SG_MULT, LIST_SG_ENANTIO, LIST_SG_CHIRAL, LIST_SG_POLAR};
        EXPECT_EQ(got, c.mult_enantio_chiral_polar);
    }
    line("LIST_LAUE_CLASS x");
    EXPECT_EQ(console(), "");
}

TEST_F(SettingsKeywordTest, WriteCellCartesianFrames) {
    // CART without a letter must leave the frame alone, so it is compared with whatever the
    // start-up chose.
    const CartesianFrame start = CARTESIAN_FRAME;
    line("WRITE_CELL CART");
    EXPECT_TRUE(KEYWORD_WRITE_CELL && CART_OPTION);
    EXPECT_EQ(CARTESIAN_FRAME, start);
    line("OUTPUT_CELL");  // the cart switch as the previous line left it
    EXPECT_TRUE(CART_OPTION);
    line("WRITE_CELL CART_A");
    EXPECT_EQ(CARTESIAN_FRAME, (CartesianFrame{"AB", "a // x"}));
    line("&WC CARTXC");  // any fifth character
    EXPECT_EQ(CARTESIAN_FRAME, (CartesianFrame{"CA", "c // x"}));
    // Each frame word overwrites the one before, so the last one typed decides.
    line("WRITE_CELL CART_A CART_C");
    EXPECT_EQ(CARTESIAN_FRAME.code, "CA");
    line("WRITE_CELL X");
    EXPECT_FALSE(CART_OPTION);
    EXPECT_EQ(console(), "");

    // Cleared because the WRITE_CELL lines above have set it; otherwise the refused WC could not
    // be told from an accepted one.
    KEYWORD_WRITE_CELL = false;
    line("WC CART_A");
    EXPECT_EQ(console(), framed(" > Unknown WC keyword !"));
    EXPECT_FALSE(KEYWORD_WRITE_CELL || CART_OPTION);
    EXPERT_MODE = true;
    // The short form stores the code "A" where WRITE_CELL stores "AB", though the axis text is the
    // same.
    line("WC CART_A");
    EXPECT_EQ(CARTESIAN_FRAME, (CartesianFrame{"A", "a // x"}));
    // The word still turns the cart switch on; only the frame is left as it was.
    line("WC CARTXC");  // WC needs "_" before the frame letter
    EXPECT_EQ(CARTESIAN_FRAME.code, "A");
    EXPECT_TRUE(CART_OPTION && KEYWORD_WRITE_CELL);
    // With no letter after the underscore there is no frame to choose, and the previous one stays.
    line("WC CART_");
    EXPECT_EQ(CARTESIAN_FRAME.code, "A");
    line("WC CART_C");
    EXPECT_EQ(CARTESIAN_FRAME, (CartesianFrame{"C", "c // x"}));
    EXPECT_EQ(console(), "");
}

TEST_F(SettingsKeywordTest, OutputChecksRefuseUntilThePartIsKnown) {
    struct Case {
        const char* text;
        bool& known;
        bool& recorded;
        std::string refusal;
    };
    // The members are references to the program's own flags, so setting c.known below changes what
    // the interpreter sees, even though the cases are const. The WRITE_SPACE_GROUP case must stay
    // last: once accepted it selects all systems, and the check for an empty list would fail in
    // any case after it.
    const std::vector<Case> cases = {
        {"OUTPUT_QVEC", KEYWORD_QVEC, KEYWORD_WRITE_QVEC, "  QVEC has to be known for WRITE_QVEC keyword"},
        {"WRITE_SUPERCELL", KEYWORD_SUPERCELL, KEYWORD_WRITE_SUPERCELL,
         "  SUPERCELL has to be known for WRITE_SUPERCELL keyword"},
        {"OUTPUT_WAVE", KEYWORD_WAVE, KEYWORD_WRITE_WAVE, "  Wave has to be known for WRITE_WAVE keyword"},
        {"WRITE_Z", KEYWORD_ZUNIT, KEYWORD_WRITE_Z, "  ZUNIT has to be known for WRITE_ZUNIT keyword"},
        {"WRITE_SPACE_GROUP", KEYWORD_SPGR, KEYWORD_WRITE_SG, "  SPGR keyword is mandatory for WRITE_SG keyword"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        line(c.text);
        EXPECT_EQ(console(), framed(c.refusal));
        EXPECT_FALSE(c.recorded);
        EXPECT_EQ(bits(LIST_SG_SYSTEM), "0000000");  // a refused WRITE_SG leaves the list alone
        c.known = true;
        // The same line is typed again with only the known flag changed, which ties the refusal to
        // that flag alone.
        line(c.text);
        EXPECT_EQ(console(), "");
        EXPECT_TRUE(c.recorded);
    }
    EXPECT_EQ(bits(LIST_SG_SYSTEM), "1111111");
    // The formula is unknown while it is blank or "?".
    line("WRITE_CHEM");
    EXPECT_EQ(console(), framed("  Chemical formula not known !"));
    // The first refusal met the formula as it stands after start-up; this one covers an empty
    // formula.
    MOLECULE.FORMULA = "";
    line("OUTPUT_CHEM");
    EXPECT_EQ(console(), framed("  Chemical formula not known !"));
    MOLECULE.FORMULA = "C6 H6";
    line("WRITE_MOLECULE");
    EXPECT_EQ(console(), "");

    // These two need nothing to be known beforehand and are recorded at once without a message.
    line("DIFFRACTOMETER");
    line("WRITE_INCIDENT_BEAM");
    EXPECT_TRUE(KEYWORD_WRITE_DEVICE && KEYWORD_WRITE_BEAM);
    EXPECT_EQ(console(), "");
}

TEST_F(SettingsKeywordTest, WriteSgAfterListSgSelectsEverySystem) {
    // Without a known space group WRITE_SG would be refused and the cubic selection would stay.
    KEYWORD_SPGR = true;
    line("LIST_SG cubic");
    line("WRITE_SG");
    // The list had only its last flag set, 0000001, after LIST_SG cubic; WRITE_SG replaces that
    // selection instead of keeping it.
    EXPECT_EQ(bits(LIST_SG_SYSTEM), "1111111");
    EXPECT_TRUE(KEYWORD_LIST_SG && KEYWORD_WRITE_SG);
}

}  // namespace
