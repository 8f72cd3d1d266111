// The final.y routines on small files: header items, reflections, attribute values, and the
// stops with their messages.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <string>
#include <vector>

#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"
#include "base/Stop.h"
#include "base/Units.h"
#include "src/mirvante_mod.h"
#include "src/read_final_y.h"

namespace {

using test_support::framed;
using test_support::info;

// Each test writes a small final.y, connects it to this one unit and hands the unit to the
// readers. The header readers (wavelength, cell, modulation vectors) are called in the order their
// lines stand in the file, and the reflection readers then go on from where the unit stands, with
// the vector count passed from one to the other. Outputs start from values the reader would not
// produce, or from ones it must keep, so both a missing write and an unwanted one show. Console
// text is compared exactly, which is why earlier output is drained before the call under test.
constexpr int UNIT = 12;

// The header of a modulated file, its source line indented, and one reflection.
const char* const MODULATED =
    "<?xml version=\"1.0\"?>\n"
    "   <SOURCE TYPE=\"XRAY\" TARGET=\"MO\" />\n"
    "<CELL>\n"
    "<DIMENSIONS TYPE=\"standard\" A=\"5.4321\" B=\"6.1234\" C=\"7.3456\" ALPHA=\"90\" BETA=\"95.12\" GAMMA=\"90\"/>\n"
    "<QVEC TYPE=\"MODULATED\" DH=\"0.5\" DK=\"0\" DL=\"0\"/>\n"
    "<QVEC TYPE=\"MODULATED\" DH=\"0\" DK=\"0\" DL=\"0.25\"/>\n"
    "</CELL>\n"
    "<REFLECTION>\n"
    "<INDEX H=\"1\" K=\"2\" L=\"3\" M1=\"1\" M2=\"-1\"/>\n"
    "<INTENSITY I=\"123.4\" SIGMA=\"5.6\"/>\n"
    "</REFLECTION>\n";

// Tests share the unit number and the file name, so a helper here replaces the file between cases
// and another collects the output of a routine that ends by throwing base::ProgramStop.
class FinalYTest : public test_support::AppTest {
protected:
    void open(const std::string& text) {
        // Loops call this once a case, so the unit may still be connected to the previous final.y;
        // it is released before the file is rewritten and the number used again.
        base::close_unit(UNIT);
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the unit opens it for reading.
        std::ofstream("final.y") << text;
        // A failed ASSERT leaves only this helper, not the calling test; the caller then goes on
        // with an unconnected unit.
        ASSERT_EQ(base::open_unit(UNIT, "final.y", base::OpenMode::Old), 0);
    }
    // The console of a routine that must stop the program.
    template <class F>
    std::string stopped(F&& body) {
        // Drops what earlier steps printed, so the returned text is that of body alone.
        console();
        EXPECT_THROW(body(), base::ProgramStop);
        return console();
    }
};

// Follows one file from header to end. The reflection has M1=1 and M2=-1, and its order is taken
// from vector 2: 2 * -1 = -2.
TEST_F(FinalYTest, HeaderAndModulatedReflectionOfTheFile) {
    open(MODULATED);
    float wave = 0.0f;
    GET_WAVELENGTH_FROM_FINAL_Y_FILE(UNIT, wave);
    EXPECT_FLOAT_EQ(wave, 0.70932f);
    std::array<float, 6> cell{};
    GET_CELL_PARAMETERS_FROM_FINAL_Y_FILE(UNIT, cell);
    EXPECT_EQ(cell, (std::array<float, 6>{5.4321f, 6.1234f, 7.3456f, 90.0f, 95.12f, 90.0f}));
    console();
    bool modulated = false;
    int count = -1;
    GET_MODULATION_VECT(UNIT, modulated, count);
    EXPECT_TRUE(modulated);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(console(), info("") + info(" . Modulation vector #1   :   0.5000  0.0000  0.0000") +
                             info(" . Modulation vector #2   :   0.0000  0.0000  0.2500") + info(""));
    int h = 0, k = 0, l = 0, m = 9;
    float i = 0.0f, sig = 0.0f;
    bool ok = false;
    READ_MOD_REFLECTION_FROM_FINAL_Y(UNIT, h, k, l, m, i, sig, count, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ((std::array<int, 4>{h, k, l, m}), (std::array<int, 4>{1, 2, 3, -2}));
    EXPECT_FLOAT_EQ(i, 123.4f);
    EXPECT_FLOAT_EQ(sig, 5.6f);
    // The file holds one reflection, so a second read meets the end of the file: ok turns false
    // and, as the empty console below shows, nothing is printed.
    READ_MOD_REFLECTION_FROM_FINAL_Y(UNIT, h, k, l, m, i, sig, count, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(console(), "");
}

// The anode is looked up in the table's order, not in the order of the line: with CU written
// before MO, MO still wins and gives 0.70932. Between lines it is the first SOURCE line that
// counts, so CR gives 2.28988 although AG follows.
TEST_F(FinalYTest, SourceLineChoosesTheAnodeInTableOrder) {
    struct Case {
        const char* text;
        float wave;
    };
    const Case cases[] = {
        {"<SOURCE TYPE=\"XRAY\" TARGET=\"CU\" TARGET=\"MO\"/>\n", 0.70932f},
        {"<SOURCE TYPE=\"XRAY\" TARGET=\"CU\"/>\n", 1.54059f},
        {"x\n<SOURCE TYPE=\"XRAY\" TARGET=\"CR\"/>\n<SOURCE TYPE=\"XRAY\" TARGET=\"AG\"/>\n", 2.28988f},
        {"\t\n          <SOURCE TYPE=\"XRAY\" TARGET=\"AG\"/>\n", 0.55942f},
    };
    for (const Case& c : cases) {
        open(c.text);
        float wave = 0.0f;
        GET_WAVELENGTH_FROM_FINAL_Y_FILE(UNIT, wave);
        EXPECT_FLOAT_EQ(wave, c.wave) << c.text;
    }
}

// The anode name must match in full and in case, so "mo" and "MOLY" are both refused. A DIMENSIONS
// line with a blank before it is not taken as the cell line, whereas an indented SOURCE line is
// accepted in the tests above.
TEST_F(FinalYTest, HeaderFaultsStopWithTheirMessages) {
    float wave = 1.0f;
    std::array<float, 6> cell{};
    bool modulated = false;
    int count = 0;
    struct Case {
        const char* text;  // nullptr: the unit is not connected, so no line can be read
        int routine;       // 0 wavelength, 1 cell, 2 vectors
        const char* message;
    };
    const Case cases[] = {
        {"<CELL>\n", 0, " ... No wavelength  in the final.y file !!"},
        {"<SOURCE TYPE=\"XRAY\" TARGET=\"mo\"/>\n", 0, " ... No available wavelength  in the final.y file !!"},
        {"<SOURCE TYPE=\"XRAY\" TARGET=\"MOLY\"/>\n", 0, " ... No available wavelength  in the final.y file !!"},
        {nullptr, 0, " ... Problem reading wavelength value in final.y file !!"},
        {" <DIMENSIONS TYPE=\"standard\" A=\"5\"/>\n", 1, "  ... No cell parameters in the final.y file !!"},
        {nullptr, 1, "  ... Problem reading final.y file !!"},
        {nullptr, 2, " ... Problem reading final.y file !!"},
    };
    for (const Case& c : cases) {
        // Without a text the unit is closed and left so, which makes the very first read fail, as
        // opposed to a file that is read through without finding the item.
        if (c.text) open(c.text);
        else base::close_unit(UNIT);
        const std::string out = stopped([&] {
            if (c.routine == 0) GET_WAVELENGTH_FROM_FINAL_Y_FILE(UNIT, wave);
            else if (c.routine == 1) GET_CELL_PARAMETERS_FROM_FINAL_Y_FILE(UNIT, cell);
            else GET_MODULATION_VECT(UNIT, modulated, count);
        });
        EXPECT_EQ(out, framed(c.message)) << c.message;
    }
    // The variable is shared by the whole loop, so this shows that no failing wavelength call
    // wrote to it before stopping.
    EXPECT_FLOAT_EQ(wave, 1.0f);
}

TEST_F(FinalYTest, CellLineIsTheStandardOneAndKeepsUnreadableSlots) {
    open("<DIMENSIONS TYPE=\"reduced\" A=\"1\" B=\"1\" C=\"1\" ALPHA=\"90\" BETA=\"90\" GAMMA=\"90\"/>\n"
         "<DIMENSIONS TYPE=\"standard\"   A=\"abc\" B=\"6.5\" C=\"7\" ALPHA=\"91\"  BETA=\"92.5\" GAMMA=\"120\"/>\n");
    // The first slot starts at 4 because A="abc" cannot be read and must leave it alone; the five
    // others start at 0 and must be overwritten from the same line.
    std::array<float, 6> cell{4.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    GET_CELL_PARAMETERS_FROM_FINAL_Y_FILE(UNIT, cell);
    EXPECT_EQ(cell, (std::array<float, 6>{4.0f, 6.5f, 7.0f, 91.0f, 92.5f, 120.0f}));
}

// Vectors count only once </CELL> is reached. Five QVEC lines before it give a count of 3 and a
// single notice, and the one after it is not looked at. The listing is framed by two empty info
// lines even when there is no vector.
TEST_F(FinalYTest, VectorListEndsAtTheEndOfTheCell) {
    struct Case {
        std::string text;
        bool modulated;
        int count;
        std::vector<std::string> listing;
        bool extra_notice;
    };
    const std::string q = "<QVEC TYPE=\"MODULATED\" DH=\"0.1\" DK=\"0.2\" DL=\"0.3\"/>\n";
    // The vector's number is the character at index 22 of this row; the expected rows 2 and 3 are
    // made by replacing just that character.
    const std::string row = " . Modulation vector #1   :   0.1000  0.2000  0.3000";
    const std::vector<Case> cases = {
        {"<DIMENSIONS/>\n</CELL>\n", false, 0, {}, false},
        // An indented QVEC line is no vector; the end of the file before </CELL> drops those read.
        {" " + q + "</CELL>\n", false, 0, {}, false},
        {q + q + "\n", false, 0, {}, false},
        {q + q + q + q + q + "</CELL>\n" + q, true, 3, {row, row.substr(0, 22) + "2" + row.substr(23),
                                                                   row.substr(0, 22) + "3" + row.substr(23)}, true},
    };
    for (const Case& c : cases) {
        open(c.text);
        console();
        // Starts as the opposite of the expected flag, so a routine that left it unset would fail
        // in either case.
        bool modulated = !c.modulated;
        int count = -1;
        GET_MODULATION_VECT(UNIT, modulated, count);
        EXPECT_EQ(modulated, c.modulated) << c.text;
        EXPECT_EQ(count, c.count) << c.text;
        // The notice about surplus vectors comes before the listing, so it has to open the
        // expected text.
        std::string expected =
            c.extra_notice ? framed(" ... More than 3 modulation vectors in the final.y file: the first 3 are kept !!")
                           : "";
        expected += info("");
        for (const std::string& r : c.listing) expected += info(r);
        expected += info("");
        EXPECT_EQ(console(), expected) << c.text;
    }
}

// An INTENSITY line at the start of its line ends a reflection. Of the two INDEX lines before it
// the later one holds, giving -2 0 4, and the indented INTENSITY line is passed over, so the
// intensity is -3.5 and not 1.
TEST_F(FinalYTest, PlainReflectionTakesTheLastIndexBeforeItsIntensity) {
    open("<REFLECTION>\n"
         "<INDEX H=\"1\" K=\"1\" L=\"1\"/>\n"
         "<INDEX H=\"-2\" K=\"0\" L=\"4\"/>\n"
         " <INTENSITY I=\"1\" SIGMA=\"1\"/>\n"
         "<INTENSITY I=\"-3.5\" SIGMA=\"0.25\"/>\n"
         "<INTENSITY I=\"7\" SIGMA=\"x\"/>\n"
         "<INDEX H=\"5\"/>\n");
    int h = 9, k = 9, l = 9;
    float i = 0.0f, sig = 0.0f;
    bool ok = false;
    READ_REFLECTION_FROM_FINAL_Y(UNIT, h, k, l, i, sig, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ((std::array<int, 3>{h, k, l}), (std::array<int, 3>{-2, 0, 4}));
    EXPECT_FLOAT_EQ(i, -3.5f);
    EXPECT_FLOAT_EQ(sig, 0.25f);
    // Without an index line the indices stay; an unreadable sigma too.
    READ_REFLECTION_FROM_FINAL_Y(UNIT, h, k, l, i, sig, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ((std::array<int, 3>{h, k, l}), (std::array<int, 3>{-2, 0, 4}));
    EXPECT_FLOAT_EQ(i, 7.0f);
    EXPECT_FLOAT_EQ(sig, 0.25f);
    READ_REFLECTION_FROM_FINAL_Y(UNIT, h, k, l, i, sig, ok);
    EXPECT_FALSE(ok);
    // Indices are stored as soon as their line is read: H="5" has reached h although no intensity
    // followed. A caller must therefore test ok before using them.
    EXPECT_EQ(h, 5);
}

// The order is the number of the highest vector with a non-zero index times that index: M3=2 gives
// 3 * 2 = 6, while M1=3 with M2=0 falls back to vector 1 and gives 3. For M2=2000000000 the
// product 4000000000 does not fit an int and the result is held at 2147483647.
TEST_F(FinalYTest, SatelliteOrderFromTheHighestNonZeroVector) {
    struct Case {
        const char* index;
        int count;
        int m;
    };
    const Case cases[] = {
        {"<INDEX H=\"1\" K=\"0\" L=\"0\" M1=\"-2\"/>", 1, -2},
        {"<INDEX H=\"1\" K=\"0\" L=\"0\" M1=\"1\" M2=\"-1\"/>", 2, -2},
        {"<INDEX H=\"1\" K=\"0\" L=\"0\" M1=\"3\" M2=\"0\"/>", 2, 3},
        {"<INDEX H=\"1\" K=\"0\" L=\"0\" M1=\"0\" M2=\"0\" M3=\"2\"/>", 3, 6},
        {"<INDEX H=\"1\" K=\"0\" L=\"0\" M2=\"1\"/>", 2, 2},      // M1 missing counts 0
        {"<INDEX H=\"1\" K=\"0\" L=\"0\" M1=\"4\"/>", 2, 4},      // M2 missing counts 0
        {"<INDEX H=\"1\" K=\"0\" L=\"0\" M1=\"1\" M2=\"2\"/>", 1, 1},  // only the file's vectors
        {"<INDEX H=\"1\" K=\"0\" L=\"0\" M2=\"2000000000\"/>", 2, 2147483647},
    };
    for (const Case& c : cases) {
        open(std::string("<REFLECTIONS>\n<REFLECTION>\n") + c.index + "\n<INTENSITY I=\"1\" SIGMA=\"2\"/>\n");
        // 99 is the result of no case, so an order that is never written cannot pass.
        int h = 0, k = 0, l = 0, m = 99;
        float i = 0.0f, sig = 0.0f;
        bool ok = false;
        READ_MOD_REFLECTION_FROM_FINAL_Y(UNIT, h, k, l, m, i, sig, c.count, ok);
        ASSERT_TRUE(ok) << c.index;
        EXPECT_EQ(h, 1) << c.index;
        EXPECT_EQ(m, c.m) << c.index;
    }
}

// Unlike the header routines, the reflection readers do not stop the program on a failed read:
// they print a framed message and return with ok false. ok is set to true before each call to
// prove that the reader clears it.
TEST_F(FinalYTest, ReflectionReadersEndOnALineThatCannotBeRead) {
    base::close_unit(UNIT);
    int h = 0, k = 0, l = 0, m = 0;
    float i = 0.0f, sig = 0.0f;
    bool ok = true;
    console();
    READ_REFLECTION_FROM_FINAL_Y(UNIT, h, k, l, i, sig, ok);
    EXPECT_FALSE(ok);
    ok = true;
    READ_MOD_REFLECTION_FROM_FINAL_Y(UNIT, h, k, l, m, i, sig, 1, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(console(), framed(" ... Problem reading final.y file !!") + framed(" ... Problem reading final.y file !!"));
}

// A value that is found is cut off together with its name and the blanks after it, so successive
// calls walk along the line. An unreadable or empty value is cut off too but leaves the variable
// as it was. If the name is not at the very front, even because of one blank, nothing is removed.
TEST_F(FinalYTest, ValueCutterTakesOnlyTheAttributeAtTheFront) {
    struct Case {
        const char* name;
        const char* line;
        float before, after;
        const char* rest;
    };
    const Case cases[] = {
        {"A=\"", "A=\"5.4321\"   B=\"6\"/>", 0.0f, 5.4321f, "B=\"6\"/>"},
        {"BETA=\"  ", "BETA=\" 95.12 \" GAMMA=\"90\"", 0.0f, 95.12f, "GAMMA=\"90\""},
        {"A=\"", "A=\"1.5e2\"", 0.0f, 150.0f, ""},
        {"A=\"", "A=\"+2\"", 0.0f, 2.0f, ""},
        {"A=\"", "A=\"abc\" B=\"6\"", 3.0f, 3.0f, "B=\"6\""},
        {"A=\"", "A=\"\" B=\"6\"", 3.0f, 3.0f, "B=\"6\""},
        {"A=\"", "A=\"7 B=6", 3.0f, 3.0f, "7 B=6"},  // no closing quote: all after the name
        {"B=\"", "A=\"5\" B=\"6\"", 3.0f, 3.0f, "A=\"5\" B=\"6\""},
        {"A=\"", " A=\"5\"", 3.0f, 3.0f, " A=\"5\""},
    };
    for (const Case& c : cases) {
        std::string line = c.line;
        float v = c.before;
        GET_REAL_VALUE_FROM_FINAL_Y(c.name, v, line);
        EXPECT_FLOAT_EQ(v, c.after) << c.line;
        // The line comes back padded with blanks to 256 characters, whatever its length on entry.
        EXPECT_EQ(line, c.rest + std::string(256 - std::string(c.rest).size(), ' ')) << c.line;
    }
    struct IntCase {
        const char* line;
        int after;
    };
    // 7 is the starting value and marks a refusal: "1.0" is no integer and 99999999999 exceeds an
    // int. "3 4" is read up to the blank and gives 3.
    const IntCase ints[] = {{"H=\"-12\"/>", -12}, {"H=\"1.0\"/>", 7}, {"H=\"99999999999\"/>", 7}, {"H=\"3 4\"", 3}};
    for (const IntCase& c : ints) {
        std::string line = c.line;
        int v = 7;
        GET_INTEGER_VALUE_FROM_FINAL_Y("H=\"", v, line);
        EXPECT_EQ(v, c.after) << c.line;
    }
    // An attribute that starts beyond column 256 of its line is not seen.
    open("<INDEX" + std::string(251, ' ') + "H=\"4\" K=\"1\" L=\"1\"/>\n<INTENSITY I=\"1\" SIGMA=\"1\"/>\n");
    int h = 0, k = 0, l = 0;
    float i = 0.0f, sig = 0.0f;
    bool ok = false;
    READ_REFLECTION_FROM_FINAL_Y(UNIT, h, k, l, i, sig, ok);
    ASSERT_TRUE(ok);
    // "<INDEX" and 251 blanks fill 257 columns, so H starts in column 258 and h keeps its 0. The
    // reflection still counts as read, since its INTENSITY line was found.
    EXPECT_EQ(h, 0);
}

}  // namespace
