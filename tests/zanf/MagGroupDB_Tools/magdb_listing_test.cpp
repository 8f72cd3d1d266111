// The three descriptions of one group, checked on golden texts of the committed database.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "base/Console.h"
#include "base/Text.h"
#include "base/Units.h"
#include "tests/zanf/MagGroupDB_Tools/magdb_fixture.h"
#include "zanf/MagGroupDB_Tools.h"
#include "zanf/SpaceGroup_Tools.h"

using namespace MagGroupDB_Tools;
using magdb_test::capture;
using Lines = std::vector<std::string>;
using Mat = std::array<std::array<float, 3>, 3>;
using Vec = std::array<float, 3>;

namespace {

// The database is read once for the whole suite, because the tests only query the module's shared
// group arrays by group number and leave them unchanged. The tests compare the exact lines that
// the writers send to a unit or to the console. Clearing the environment overrides at the end
// keeps them from reaching suites that run later in the same process.
class MagDbListing : public ::testing::Test {
protected:
    static void SetUpTestSuite() { magdb_test::load_committed_database(); }
    static void TearDownTestSuite() { base::clear_env_overrides(); }
};

// Whole lines are compared, blanks included, so a line with one trailing blank too few does not
// match.
bool contains(const Lines& lines, const std::string& s) {
    for (const auto& l : lines)
        if (l == s) return true;
    return false;
}

// The lines following the first line equal to head.
Lines after(const Lines& lines, const std::string& head, std::size_t n) {
    // The end of the range is cut at the last line, so an n that is too large gives a shorter list
    // instead of reading past the end. A heading that occurs twice is taken at its first place.
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == head) return Lines(lines.begin() + i + 1, lines.begin() + std::min(lines.size(), i + 1 + n));
    // A missing heading gives an empty list, which then fails against any non-empty expected text.
    return {};
}

// The listing gives the BNS block first and then the same kinds of list in the OG setting. The
// basis a,b,2c doubles the cell along c, so the translation 1/2 of the primed operator becomes 1
// and the third lattice vector becomes (0,0,2).
TEST_F(MagDbListing, CompactListingOfATypeFourGroup) {
    const Lines expected = {"Group Number:    3 BNS:1.3 P_S1  OG:1.3.3 P_2s1UNI:P_S1",
                            "Group Type:    4",
                            "(0,0,0; a,b,2c)",
                            "# Operators:   2",
                            "(1|0,0,0)",
                            "(1|0,0,1/2)'",
                            "# Lattice vectors:   3",
                            "( 1,0,0)",
                            "(0, 1,0)",
                            "(0,0, 1)",
                            "# Wyckoff sites:   1",
                            "Wyckoff site #  1:    2   2a",
                            "(x,y,z;u,v,w)",
                            "(x,y,z+1/2;-u,-v,-w)",
                            "# Operators (OG) :   2",
                            "(1|0,0,0)",
                            "(1|0,0,1)'",
                            "# Lattice vectors (OG):   3",
                            "( 1,0,0)",
                            "(0, 1,0)",
                            "(0,0, 2)",
                            "# Wyckoff sites (OG):   1",
                            "Wyckoff site #  1:    2   2a",
                            "(x,y,z;u,v,w)",
                            "(x,y,z+1;-u,-v,-w)"};
    EXPECT_EQ(capture([](int u) { Write_Mag_Group_Entry(3, u); }), expected);
    const Lines g546 = capture([](int u) { Write_Mag_Group_Entry(546, u); });
    // The unprimed mirror (my|0,1/2,0) sends y to -y+1/2 and so fixes y=1/4. A mirror keeps only
    // the moment component normal to it, which leaves (0,v,0) on this site.
    EXPECT_EQ(after(g546, "Wyckoff site #  2:    4   4c", 1), Lines{"(x,1/4,z;0,v,0)"});
    // The transformation matrix is held with BNS basis vector r in row r.
    EXPECT_EQ(capture([](int u) { Write_Mag_Group_Entry(111, u); })[2], "(1/4,0,0; a,-c,b)");
    // Index 2 is the transformation line, after the number and type lines. Group 111 above tells
    // rows from columns, since a transposed read would turn a,-c,b into a,c,-b. The matrix c,-b,a
    // here is symmetric, so this line checks the axis order, the sign and the origin.
    EXPECT_EQ(capture([](int u) { Write_Mag_Group_Entry(38, u); })[2], "(0,1/4,0; c,-b,a)");
}

TEST_F(MagDbListing, FullDescriptionOnAUnit) {
    const Lines lines = capture([](int u) { write_magnetic_data(3, u); });
    // The blank after the dashes belongs to the written line, and the exact comparison below
    // depends on it.
    const std::string rule35 = "   ----------------------------------- ";
    const std::string rule31 = "   ------------------------------- ";
    // With the optional arguments left out, the Wyckoff list is written for the BNS setting alone,
    // so the OG part ends with its lattice translations and a line of two blanks. On a unit each
    // lattice vector has its own line, with the three decimal components beside the text.
    const Lines expected = {
        " ",
        "",
        " Group Ordering Number (BNS):    3",
        "         Magnetic Group type:    4",
        "      Magnetic Group Symbols: BNS:1.3          P_S1              OG:1.3.3        P_2s1            ",
        "  UNI Magnetic Group Symbol : UNI:P_S1                          ",
        "       OG-BNS transformation: (0,0,0; a,b,2c)",
        "",
        rule35,
        "   Belov-Neronova-Smirnova Description ",
        rule35,
        "",
        "   Number of BNS operators:   2",
        "   #  1:                 (1|0,0,0)   #  2:              (1|0,0,1/2)'  ",
        "  Number of BNS lattice translations:   3",
        "   #  1:             ( 1,0,0)      1.0000  0.0000  0.0000",
        "   #  2:             (0, 1,0)      0.0000  1.0000  0.0000",
        "   #  3:             (0,0, 1)      0.0000  0.0000  1.0000",
        "  ",
        "  Number of BNS Wyckoff positions:   1",
        "  ",
        "   Wyckoff site #  1:    2   2a",
        "   #  1: (x,y,z;u,v,w)",
        "   #  2: (x,y,z+1/2;-u,-v,-w)",
        "  ",
        "",
        rule31,
        "   Opechowski-Guccione Description ",
        rule31,
        "",
        "   Number of OG operators:   2",
        "   #  1:                 (1|0,0,0)   #  2:                (1|0,0,1)'  ",
        "  Number of OG lattice translations:   3",
        "   #  1:             ( 1,0,0)      1.0000  0.0000  0.0000",
        "   #  2:             (0, 1,0)      0.0000  1.0000  0.0000",
        "   #  3:             (0,0, 2)      0.0000  0.0000  2.0000",
        "  "};
    EXPECT_EQ(lines, expected);

    // The OG setting: no BNS Wyckoff list, then the OG one with its positions in 35 columns.
    const Lines og = capture([](int u) { write_magnetic_data(3, u, nullptr, nullptr, std::nullopt, "OG"); });
    EXPECT_FALSE(contains(og, "  Number of BNS Wyckoff positions:   1"));
    EXPECT_TRUE(contains(og, "  Number of OG Wyckoff positions:   1"));
    EXPECT_TRUE(contains(og, "   #  2:                  (x,y,z+1;-u,-v,-w)"));
    EXPECT_EQ(og.back(), "  ");
    // Case counts: "og" selects no Wyckoff list at all.
    const Lines lower = capture([](int u) { write_magnetic_data(3, u, nullptr, nullptr, std::nullopt, "og"); });
    // The search is for a part of the line, so one test rules out both the BNS and the OG heading,
    // whatever the count at their end.
    for (const auto& l : lower) EXPECT_EQ(l.find("Wyckoff positions"), std::string::npos);
}

// A group of type 3: the common heading, operators four to a line with the closing line of
// two blanks after the eighth, and no closing line after the last position.
TEST_F(MagDbListing, FullDescriptionOfACommonGroup) {
    const Lines lines = capture([](int u) { write_magnetic_data(546, u); });
    const std::string rule = "   ------------------------- ";
    const Lines head = {"", rule, "   Common BNS-OG Description ", rule, "", "   Number of operators:   8",
                        "   #  1:                 (1|0,0,0)   #  2:              (2y|0,1/2,0)   #  3:  "
                        "              (-1|0,0,0)   #  4:              (my|0,1/2,0)  ",
                        "   #  5:         (2x|1/2,1/2,1/2)'   #  6:           (2z|1/2,0,1/2)'   #  7:  "
                        "       (mx|1/2,1/2,1/2)'   #  8:           (mz|1/2,0,1/2)'  ",
                        "  ", "  Number of lattice translations:   3"};
    // The range taken below ends at index 16, so a shorter output has to stop the test here,
    // before the iterators run past the end.
    ASSERT_GE(lines.size(), 16u);
    // Six lines of title come first, indices 0 to 5. Group 3 has its OG-BNS transformation at
    // index 6, but this group has no such line, so the blank line before the rule stands there.
    EXPECT_EQ(Lines(lines.begin() + 6, lines.begin() + 16), head);
    EXPECT_EQ(after(lines, "  Number of Wyckoff positions:   4", 3),
              (Lines{"  ", "   Wyckoff site #  1:    8   8d", "   #  1: (x,y,z;u,v,w)"}));
    EXPECT_EQ(lines.back(), "   #  4: (1/2,0,1/2;u,v,-w)");
    // A setting text is ignored for a group of this type.
    EXPECT_EQ(capture([](int u) { write_magnetic_data(546, u, nullptr, nullptr, std::nullopt, "OG"); }), lines);
}

// Without a unit the text goes to the console, where the three lattice vectors share one line and
// the decimal components are left out.
TEST_F(MagDbListing, FullDescriptionOnTheConsoleGroupsItems) {
    std::ostringstream console;
    base::console::set_output(&console);
    write_magnetic_data(3);
    base::console::end_pending();
    base::console::flush();
    // The stream is a local object, so the console must let go of it before the test returns.
    // Otherwise later output would go to a destroyed stream.
    base::console::set_output(nullptr);
    const std::string out = console.str();
    EXPECT_NE(out.find("   #  1:             ( 1,0,0)   #  2:             (0, 1,0)   #  3:             (0,0, 1)  \n"),
              std::string::npos);
}

// Transformation into a non-standard setting: the heading line and the transformed positions
// of Pmmm's general site must be operators of the transformed group.
TEST_F(MagDbListing, NonStandardSetting) {
    // Row r holds the new basis vector r in terms of the old ones, so the new axes are b, a, c.
    const Mat swap{{{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}};
    const Vec shift{0.25f, 0, 0};
    struct Case {
        bool direction;
        const char* heading;
        std::vector<std::string> positions;
    };
    // With true, the matrix and shift are used as given. The shift of 1/4 along the old a falls on
    // the new y, and -y-1/4-1/4 is -y+1/2 modulo 1, as in position 3. With false, the inverse is
    // used: the swap is its own inverse and the shift becomes -(0,1/4,0), so the 1/2 appears on x
    // instead.
    const Case cases[] = {
        {true,
         "   The operators are transformed from the standard setting to: (b,a,c; 1/4,0,0)",
         {"   #  2: (-x,y,-z;-u,v,-w)", "   #  3: (x,-y+1/2,-z;u,-v,-w)", "   #  6: (x,-y+1/2,z;-u,v,-w)"}},
        {false, "   The operators are transformed from the standard setting to: (b,a,c; 0,-1/4,0)",
         {"   #  2: (-x+1/2,y,-z;-u,v,-w)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        const Lines lines = capture([&](int u) { write_magnetic_data(347, u, &swap, &shift, c.direction); });
        EXPECT_TRUE(contains(lines, c.heading));
        // This group has 27 sites, one more than the lower-case letters, so its general site
        // carries the letter A. The eight lines after its heading are its eight positions.
        const Lines site = after(lines, "   Wyckoff site #  1:    8   8A", 8);
        for (const auto& p : c.positions) EXPECT_TRUE(contains(site, p)) << p;
    }
    // The identity with no shift reproduces the stored positions.
    const Mat identity{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    const Vec zero{0, 0, 0};
    const Lines plain = capture([](int u) { write_magnetic_data(546, u); });
    const Lines same = capture([&](int u) { write_magnetic_data(546, u, &identity, &zero); });
    EXPECT_EQ(after(same, "   Wyckoff site #  2:    4   4c", 4), after(plain, "   Wyckoff site #  2:    4   4c", 4));
    // A primitive cell of halves keeps its fractions in the heading.
    const Mat half{{{0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, 1}}};
    // The determinant is 1/2, so the matrix can be inverted. Reading it by columns would give
    // 1/2a-1/2b as the first vector instead of 1/2a+1/2b.
    const Lines halves = capture([&](int u) { write_magnetic_data(546, u, &half, &zero); });
    EXPECT_TRUE(contains(halves,
                         "   The operators are transformed from the standard setting to: (1/2a+1/2b,-1/2a+1/2b,c; 0,0,0)"));
}

TEST_F(MagDbListing, SingularSettingAndBadGroupWriteOnlyTheConsole) {
    // The first two rows are equal, so the determinant is 0 and no inverse exists.
    const Mat singular{{{1, 0, 0}, {1, 0, 0}, {0, 0, 1}}};
    const Vec zero{0, 0, 0};
    std::ostringstream console;
    base::console::set_output(&console);
    const Lines a = capture([&](int u) { write_magnetic_data(347, u, &singular, &zero); });
    const Lines b = capture([](int u) { Write_Mag_Group_Entry(0, u); });
    // The groups run from 1 to 1651, so 0 and 1652 are the nearest numbers outside the range on
    // either side.
    const Lines c = capture([](int u) { write_magnetic_data(1652, u); });
    base::console::flush();
    base::console::set_output(nullptr);
    const std::string out = console.str();
    EXPECT_TRUE(a.empty());
    EXPECT_TRUE(b.empty());
    EXPECT_TRUE(c.empty());
    // The messages appear in the order of the three calls. The empty captures above show that
    // nothing was written to the unit before the input was rejected.
    EXPECT_EQ(out,
              " => Inversion Matrix Failed in: write_magnetic_data!\n"
              " => Magnetic group number out of range in Write_Mag_Group_Entry!\n"
              " => Magnetic group number out of range in write_magnetic_data!\n");
}

// Operator names follow the group's own family, whatever the space-group module built last,
// and the module's flag is left as it was.
TEST_F(MagDbListing, OperatorNamesFollowTheGroupFamily) {
    // Each pass has one group for which the flag is wrong: the trigonal group 1331 when it is
    // false and the orthorhombic group 546 when it is true. Names taken from the flag would
    // therefore fail in both passes.
    for (bool flag : {false, true}) {
        SCOPED_TRACE(flag);
        SpaceGroup_Tools::Hexagonal_Axes = flag;
        const Lines r3m = capture([](int u) { Write_Mag_Group_Entry(1331, u); });
        EXPECT_EQ(base::trim(bns_symbol(1331)), "R-3m'");
        EXPECT_TRUE(contains(r3m, "(3z|0,0,0)"));
        EXPECT_TRUE(contains(r3m, "(3z-1|0,0,0)"));
        EXPECT_TRUE(contains(r3m, "(2xy|0,0,0)'"));
        const Lines pnma = capture([](int u) { Write_Mag_Group_Entry(546, u); });
        EXPECT_TRUE(contains(pnma, "(2y|0,1/2,0)"));
        EXPECT_TRUE(contains(pnma, "(-1|0,0,0)"));
        EXPECT_EQ(SpaceGroup_Tools::Hexagonal_Axes, flag);
    }
    // The flag is shared by the whole process, so the last value of the loop must not stay behind
    // for later tests.
    SpaceGroup_Tools::Hexagonal_Axes = false;
}

TEST_F(MagDbListing, BinaryEntryRecords) {
    const auto dir = magdb_test::make_temp_folder();
    const std::string file = (dir / "entry.bin").string();
    const int unit = 78;
    ASSERT_EQ(base::open_unit(unit, file, base::OpenMode::Replace), 0);
    Write_Mag_Group_Entry_Binary(3, unit);
    base::close_unit(unit);
    // The file is closed after writing and opened again, so the records are read from the start.
    ASSERT_EQ(base::open_unit(unit, file, base::OpenMode::Old), 0);
    std::vector<std::vector<unsigned char>> records;
    // Reading stops at the first status other than 0, so the number of records found is itself a
    // result to check.
    for (std::vector<unsigned char> r; base::read_record(unit, r) == 0;) records.push_back(r);
    base::close_unit(unit);
    std::filesystem::remove_all(dir);
    // Six records of heading come first. Then a 4-byte record opens each list: two operators of 30
    // bytes, three lattice vectors of 30 bytes, and one site with a 9-byte heading and two
    // positions of 35 bytes. These eleven records come once for BNS and once for OG, so there are
    // 6 + 22 = 28.
    const std::vector<std::size_t> sizes = {4,  4,  34, 34, 34, 15, 4,  30, 30, 4, 30, 30, 30, 4,
                                            9,  35, 35, 4,  30, 30, 4,  30, 30, 30, 4, 9,  35, 35};
    // A different count stops the test here, because the loop and the text checks below index the
    // records by position.
    ASSERT_EQ(records.size(), sizes.size());
    std::size_t total = 0;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        EXPECT_EQ(records[i].size(), sizes[i]) << i + 1;
        total += records[i].size();
    }
    EXPECT_EQ(total, 607u);
    // Records are numbered from 1 here, as in the failure text above.
    const auto text = [&](int i) { return std::string(records[i - 1].begin(), records[i - 1].end()); };
    EXPECT_EQ(text(3), base::pad("BNS:1.3          P_S1", 34));
    EXPECT_EQ(text(6), "(0,0,0; a,b,2c)");
    EXPECT_EQ(text(16), base::pad("(x,y,z;u,v,w)", 35));
    // The site letter follows eight bytes in the 9-byte heading, so it is the last byte.
    EXPECT_EQ(text(15).substr(8), "a");
    // The group number takes four bytes with the lowest byte first.
    EXPECT_EQ(records[0], (std::vector<unsigned char>{3, 0, 0, 0}));
}

}  // namespace
