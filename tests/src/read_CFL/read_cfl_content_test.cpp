// The content keywords of the data-keyword interpreter: SFAC with its UNIT line, CONT, CHEM
// and MU.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "base/Console.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/read_CFL.h"
#include "tests/base/console_capture.h"
#include "tests/base/temp_folder.h"
#include "tests/base/output_lines.h"

namespace {

using namespace GLOBAL_VARIABLES;

using test_support::info;
using test_support::framed;
// The echo of an accepted keyword line: an empty line, then the line behind a "  > " mark.
std::string echo(const std::string& line) { return info("") + info("  > " + line); }
const std::string kUnitPrompt = info("") + info("  > Enter UNIT values:  ");
const std::string kUnitMissing = info("  ! UNIT string is missing ! ");
const std::string kUnitWrong = framed(" ! Wrong format for UNIT line !");
const std::string kContWrong = framed(" ! Wrong format for CONT keyword !");

// Runs one keyword line at a time from the start-up state, with stand-by sources for what a line
// may need next: a command file on CFL_UNIT for UNIT, or in_ as the keyboard. The earlier_content
// pair checks that a refused line changes nothing.
class ContentKeywords : public ::testing::Test {
protected:
    void SetUp() override {
        MIRVANTE_INIT();
        KEYBOARD_SESSION = false;
        MIRVANTE_MODULE::CREATE_CFL_file = false;
        MIRVANTE_MODULE::CREATE_OOL = false;
        READ_CFL::reset_working_storage();
        // Prompts read from in_, so no test waits for a real keyboard; an empty in_ acts as end of
        // input.
        base::console::set_input(&in_);
    }
    // Runs before the members are destroyed: the command file is closed while its folder still
    // exists, and the console lets go of in_ before that stream is gone.
    void TearDown() override {
        base::close_unit(READ_CFL::CFL_UNIT);
        base::console::set_input(nullptr);
        MIRVANTE_INIT();
        KEYBOARD_SESSION = false;
    }
    // One line through the interpreter; returns what the console received and whether the
    // line stopped the program.
    std::string interpret(const std::string& line, bool* stopped = nullptr) {
        test_support::ConsoleCapture console;
        // Both flags are cleared first, so that what is checked below comes from this line and not
        // from an earlier one.
        UNKNOWN_CFL_KEYWORD = false;
        UNKNOWN_KEYWORD = false;
        std::string l = line;
        bool stop = false;
        // Only a program stop is caught; any other exception goes on to the test framework and
        // fails the test.
        try {
            IDENTIFICATION_CFL_KEYWORDS(l);
        } catch (const base::ProgramStop&) {
            stop = true;
        }
        if (stopped != nullptr) *stopped = stop;
        EXPECT_FALSE(UNKNOWN_CFL_KEYWORD) << line;
        return console.text();
    }
    // The rest of a command file, open on its unit as the file drivers leave it.
    void command_file(const std::string& rest) {
        // Tests call this again while the unit is still open; each call must make reading start at
        // the top of the new text.
        test_support::write_file("job.cfl", rest);
        ASSERT_EQ(base::open_unit(READ_CFL::CFL_UNIT, "job.cfl", base::OpenMode::Old), 0);
    }
    void keyboard(const std::string& lines) {
        KEYBOARD_SESSION = true;
        in_.str(lines);
        // A read that reached the end leaves the stream in a failed state, which str() does not
        // reset; without clear() the next typed text could not be read.
        in_.clear();
    }
    // A content from an earlier line, which a refused line must leave whole.
    void earlier_content() {
        interpret("CONT K 4 BR 4");
        ASSERT_TRUE(KEYWORD_CONT);
        sfac_ = SFAC;
        content_ = MOLECULE.CONTENT;
    }
    // Two types are expected, K and BR from the CONT line. The SFAC and CHEM flags must be off,
    // since a refused line may not claim the content as its own.
    void expect_earlier_content(const std::string& where) {
        EXPECT_EQ(NB_ATOMS_TYPE, 2) << where;
        EXPECT_EQ(SFAC, sfac_) << where;
        EXPECT_EQ(MOLECULE.CONTENT, content_) << where;
        EXPECT_TRUE(KEYWORD_CONT) << where;
        EXPECT_FALSE(KEYWORD_SFAC_UNIT) << where;
        EXPECT_FALSE(KEYWORD_CHEM) << where;
    }
    void expect_content(const std::vector<std::string>& types, const std::vector<float>& numbers) {
        // A wrong count ends the helper here, which keeps the indexes below inside the vectors.
        // SFAC counts from 1 and the vectors from 0, hence k - 1.
        ASSERT_EQ(NB_ATOMS_TYPE, static_cast<int>(types.size()));
        for (int k = 1; k <= NB_ATOMS_TYPE; ++k) {
            EXPECT_EQ(SFAC.TYPE(k), types[static_cast<std::size_t>(k - 1)]) << k;
            EXPECT_FLOAT_EQ(SFAC.NUMBER(k), numbers[static_cast<std::size_t>(k - 1)]) << k;
        }
    }
    std::istringstream in_;
    test_support::TempFolder folder_;
    // Built from folder_, so it must be declared after it; members are destroyed in reverse order,
    // so this one goes first.
    test_support::InFolder in_folder_{folder_.path()};
    SFAC_RECORD sfac_;
    std::string content_;
};

TEST_F(ContentKeywords, SfacTakesItsNumbersFromTheUnitLineOfTheCommandFile) {
    // Set beforehand so that the test can see SFAC switch it off: the latest content keyword
    // replaces the earlier one.
    KEYWORD_CHEM = true;
    command_file("UNIT 24 32 8\nTITL next\n");
    EXPECT_EQ(interpret("sfac c h o"), echo("SFAC C H O"));
    expect_content({"C", "H", "O"}, {24, 32, 8});
    EXPECT_EQ(MOLECULE.CONTENT, " C    24.00 H    32.00 O     8.00");
    EXPECT_TRUE(KEYWORD_SFAC_UNIT);
    EXPECT_FALSE(KEYWORD_CHEM);
    EXPECT_FALSE(KEYWORD_CONT);
    // The UNIT line is used up; the file goes on after it.
    std::string line;
    EXPECT_EQ(base::read_line(READ_CFL::CFL_UNIT, line), 0);
    EXPECT_EQ(line, "TITL next");

    // A symbol is cut to its first 8 characters; as no element has that symbol, the content is
    // refused whole and the one before stays.
    command_file("UNIT 1\n");
    const std::string out = interpret("SFAC Abcdefghij");
    EXPECT_NE(out.find("   !!! ABCDEFGH: incorrect atomic symbol !!!"), std::string::npos) << out;
    expect_content({"C", "H", "O"}, {24, 32, 8});
}

TEST_F(ContentKeywords, SfacWithoutItsUnitLineStopsTheProgram) {
    // UNIT must be in capitals and start in the first column of the very next line; another
    // keyword or the end of the file counts as missing too.
    for (const char* rest : {"unit 24 32 8\n", " UNIT 24 32 8\n", "CELL 5 5 5 90 90 90\n", ""}) {
        command_file(rest);
        bool stopped = false;
        EXPECT_EQ(interpret("SFAC C H O", &stopped), echo("SFAC C H O") + kUnitMissing) << rest;
        EXPECT_TRUE(stopped) << rest;
        EXPECT_FALSE(KEYWORD_SFAC_UNIT) << rest;
    }
    // A one-line script has no command file to read the UNIT line from.
    base::close_unit(READ_CFL::CFL_UNIT);
    bool stopped = false;
    EXPECT_EQ(interpret("SFAC C H O", &stopped), echo("SFAC C H O") + kUnitMissing);
    EXPECT_TRUE(stopped);
}

TEST_F(ContentKeywords, UnreadableUnitValuesLeaveTheContentAsItWas) {
    earlier_content();
    // Too few values, a word, a slash and an empty field are refused. UNITS begins with UNIT, so
    // it gives the format message and not the missing one.
    for (const char* rest : {"UNIT 24 32\n", "UNIT 24 x 8\n", "UNIT 24 / 8\n", "UNIT 24,,8\n", "UNITS 24 32 8\n"}) {
        command_file(rest);
        EXPECT_EQ(interpret("SFAC C H O"), echo("SFAC C H O") + kUnitWrong) << rest;
        expect_earlier_content(rest);
    }
}

TEST_F(ContentKeywords, SfacAtTheKeyboardAsksForTheUnitValues) {
    // Three symbols take three numbers; the fourth, 99, is ignored.
    keyboard("24 32 8 99\n");
    EXPECT_EQ(interpret("SFAC C H O"), echo("SFAC C H O") + kUnitPrompt);
    expect_content({"C", "H", "O"}, {24, 32, 8});
    EXPECT_TRUE(KEYWORD_SFAC_UNIT);

    earlier_content();
    // A word, too few values and end of input all end in the same format message, and the program
    // goes on.
    for (const char* typed : {"24 x\n", "24\n", ""}) {
        keyboard(typed);
        EXPECT_EQ(interpret("SFAC C H"), echo("SFAC C H") + kUnitPrompt + kUnitWrong) << typed;
        expect_earlier_content(typed);
    }
}

TEST_F(ContentKeywords, ContGivesSpeciesAndNumbersOnOneLine) {
    KEYWORD_SFAC_UNIT = true;
    EXPECT_EQ(interpret("CONT C 24 H 32 O 8"), echo("CONT C 24 H 32 O 8"));
    expect_content({"C", "H", "O"}, {24, 32, 8});
    EXPECT_EQ(MOLECULE.CONTENT, "CONT C 24 H 32 O 8");
    EXPECT_TRUE(KEYWORD_CONT);
    EXPECT_FALSE(KEYWORD_SFAC_UNIT);

    // The last symbol has no number and is dropped, so one type remains, though the content text
    // keeps the line whole.
    interpret("cont fe 2.5 H");
    expect_content({"FE"}, {2.5f});
    EXPECT_EQ(MOLECULE.CONTENT, "CONT FE 2.5 H");

    earlier_content();
    // A symbol where a number belongs, a word as number, no complete pair at all, and a slash are
    // each refused.
    for (const char* line : {"CONT C H 32", "CONT C 24 H x", "CONT C", "CONT C / H 2"}) {
        // The format message, then the number that is none named where a symbol stands before it.
        EXPECT_EQ(interpret(line).rfind(kContWrong, 0), 0u) << line;
        expect_earlier_content(line);
    }
}

TEST_F(ContentKeywords, ChemHasTheFormulaCheckedAndDecoded) {
    KEYWORD_ZUNIT = true;
    // With four formula units the contents are 6 x 4 = 24 C, 12 x 4 = 48 H and 6 x 4 = 24 O.
    Z_UNIT = 4.0f;
    for (const char* alias : {"CHEM", "CHEM_FORM", "CHEMICAL_FORMULA"}) {
        EXPECT_EQ(interpret(std::string(alias) + " C6 H12 O6"), "") << alias;
        expect_content({"C", "H", "O"}, {24, 48, 24});
        EXPECT_TRUE(KEYWORD_CHEM);
        EXPECT_TRUE(SPECIES_OK);
        EXPECT_EQ(MOLECULE.INPUT_FORMULA, "C6 H12 O6");
        EXPECT_EQ(MOLECULE.FORMULA, "C6 H12 O6");
    }

    // Read in the case typed: sodium and chlorine.
    MIRVANTE_INIT();
    // The start-up state has no Z typed, so the numbers are those of one formula. INPUT_FORMULA is
    // kept in capitals, while the symbols are decoded from the text as typed, because NACL no
    // longer shows where Na ends.
    EXPECT_EQ(interpret("CHEM NaCl"), "");
    expect_content({"Na", "Cl"}, {1, 1});
    EXPECT_EQ(MOLECULE.INPUT_FORMULA, "NACL");
    EXPECT_EQ(MOLECULE.FORMULA, "Na1 Cl1");
}

TEST_F(ContentKeywords, AFormulaThatFailsChangesNeitherTheContentNorTheFormula) {
    earlier_content();
    MOLECULE.INPUT_FORMULA = "KBr";
    MOLECULE.FORMULA = "K1 Br1";
    // C-4 is split into the symbol C and the number -4, which lies below the allowed 0; the
    // decoder's message comes first, then the keyword's own.
    EXPECT_EQ(interpret("CHEM C-4"), info("") + info("   !!! C -4: no number of atoms in the formula unit (0 to 99999.99) !!!") +
                                         framed("  ... Wrong input chemical formula! ..."));
    expect_earlier_content("C-4");
    EXPECT_FALSE(SPECIES_OK);
    EXPECT_EQ(MOLECULE.INPUT_FORMULA, "KBr");
    EXPECT_EQ(MOLECULE.FORMULA, "K1 Br1");
}

TEST_F(ContentKeywords, MissingArgumentsAreWarnedAboutAndChangeNothing) {
    earlier_content();
    for (const char* keyword : {"SFAC", "CONT", "CHEM"}) {
        // SFAC alone gives only this warning: the arguments are checked before any UNIT line is
        // looked for, so the program does not stop.
        EXPECT_EQ(interpret(keyword), framed("  Warning: Argument(s) is(are) mandatory for " + std::string(keyword) +
                                             " keyword ..."))
            << keyword;
        expect_earlier_content(keyword);
    }
}

TEST_F(ContentKeywords, MuAsksForTheAbsorptionSilently) {
    for (const char* alias : {"MU", "CALC_MU", "MU_CALC", "ABSORPTION", "ABSORPTION_CALC", "CALC_ABSORPTION"}) {
        // Cleared on each turn, so that every alias has to set the flag itself.
        KEYWORD_MU = false;
        EXPECT_EQ(interpret(std::string(alias) + " anything"), "") << alias;
        EXPECT_TRUE(KEYWORD_MU) << alias;
    }
}

}  // namespace
