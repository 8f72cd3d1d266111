// The space-group report, the special-positions block, operator symbols and symmetry codes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Fields.h"
#include "base/Text.h"
#include "base/Units.h"
#include "tests/base/output_lines.h"
#include "tests/base/temp_folder.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using namespace SpaceGroup_Tools;
using test_support::lines_of;

// A hand-made record of C 1 2/m 1, so that the layout is checked apart from the constructor.
SpaceGroup_Record c2m() {
    // The flat fields are set first, then the operators and sites. The report tests copy this
    // record and change single fields, so its counts must match its lists.
    SpaceGroup_Record g;
    g.SG_NUMBER = 12;
    g.HM_SYMBOL = "C 1 2/m 1";
    g.HALL_SYMBOL = "-C 2y";
    g.TABLE_SETTING = "b1";
    g.SETTING_TYPE = "Tabulated Setting";
    g.CRYS_SYSTEM = "Monoclinic";
    g.LAUE_SYMBOL = "2/m";
    g.POINT_GROUP = "2/m";
    g.LATTICE_LETTER = "C";
    g.LATTICE_SYMBOL = "mC";
    // Counts the null vector at the front of LATT_TRANS. The complete report subtracts it for a
    // lattice such as C and prints 1, while the non-conventional heading prints the count as it
    // stands.
    g.NUM_CENTRING = 2;
    g.LATT_TRANS = {{0, 0, 0}, {0.5f, 0.5f, 0}};
    g.CENTRING_TEXT = std::string(Centring_Texts[3]);
    g.CENTROSYMMETRY = "Centric (-1 at origin)";
    g.CENTRE_CODE = 2;
    g.NUM_REDUCED_OPS = 2;
    // Equals 2 reduced operators times 2 for the inversion times 2 centring vectors, and must
    // match the number of texts in SYMOPSYMB.
    g.GENERAL_MULTIPLICITY = 8;
    g.NUM_GENERATORS = 1;
    // Order matters: the reduced operators come first, then their products with the inversion,
    // then the same four shifted by 1/2,1/2,0. The short form lists just the first NUM_REDUCED_OPS
    // entries.
    g.SYMOPSYMB = {"x,y,z",         "-x,y,-z",         "-x,-y,-z",         "x,-y,z",
                   "x+1/2,y+1/2,z", "-x+1/2,y+1/2,-z", "-x+1/2,-y+1/2,-z", "x+1/2,-y+1/2,z"};
    // The matrices are read from the texts, so SYMOP and SYMOPSYMB share one index, and
    // CompleteForm can pair text k with the symbol of operator k.
    for (const auto& t : g.SYMOPSYMB) {
        SymOp_Record op;
        Read_SymOp_Text(t, 1, op.ROT_MATRIX, op.TRANS_VECTOR);
        g.SYMOP.push_back(op);
    }
    g.ASYM_UNIT = {{{0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 1.0f}}};
    g.WYCKOFF_SET.NUM_SITES = 2;
    // The multiplicity comes first, then the number of texts. The assignment replaces the whole
    // site, so the texts have to be filled in after it.
    g.WYCKOFF_SET.SITE[0] = {2, 1, {}};
    g.WYCKOFF_SET.SITE[0].POS_TEXT[0] = "0,0,0";
    g.WYCKOFF_SET.SITE[1] = {4, 4, {}};
    g.WYCKOFF_SET.SITE[1].POS_TEXT[0] = "x,0,z";
    g.WYCKOFF_SET.SITE[1].POS_TEXT[1] = "-x,0,-z";
    g.WYCKOFF_SET.SITE[1].POS_TEXT[2] = "x,1/2,z";
    g.WYCKOFF_SET.SITE[1].POS_TEXT[3] = "-x,1/2,-z";
    return g;
}

template <class Write>
std::vector<std::string> output_of(Write write) {
    test_support::TempFolder dir;
    const std::string path = dir.file("report.txt");
    // EXPECT is used because the ASSERT macros need a function that returns void.
    EXPECT_EQ(base::open_unit(42, path, base::OpenMode::Replace), 0);
    write(42);
    // The unit is closed before the file is read back, so that buffered lines are in it.
    base::close_unit(42);
    return lines_of(test_support::read_file(path));
}

// A line of the special-positions block: 29 columns of multiplicity and site, then three
// coordinate texts at columns 30, 50 and 70, the last one in its full 40 characters.
std::string site_line(std::string_view head, std::string_view t1, std::string_view t2 = "", std::string_view t3 = "") {
    // The four fields make 109 columns, and the trailing blanks count in the comparison.
    return base::pad(head, 29) + base::pad(t1, 20) + base::pad(t2, 20) + base::pad(t3, 40);
}

// These 22 lines take the indexes 0 to 21, so whatever a test appends starts at lines[22].
const std::vector<std::string> Header = {
    "",
    "",
    "        Information on Space Group: ",
    "        --------------------------- ",
    "",
    " =>   Number of Space group:  12",
    " =>  Hermann-Mauguin Symbol: C 1 2/m 1",
    " =>             Hall Symbol: -C 2y",
    " =>    Table Setting Choice: b1",
    " =>            Setting Type: Tabulated Setting",
    " =>          Crystal System: Monoclinic",
    " =>              Laue Class: 2/m",
    " =>             Point Group: 2/m",
    " =>         Bravais Lattice: C",
    " =>          Lattice Symbol: mC",
    " =>  Reduced Number of S.O.:   2",
    " =>    General multiplicity:   8",
    " =>          Centrosymmetry: Centric (-1 at origin)",
    " =>  Generators (exc. -1&L):   1",
    " =>         Asymmetric unit:  0.000 <= x <=  0.500",
    "                              0.000 <= y <=  0.500",
    "                              0.000 <= z <=  1.000",
};

TEST(SpaceGroupReport, ShortForm) {
    std::vector<std::string> expected = Header;
    expected.emplace_back("");
    expected.emplace_back(" => List of S.O. without inversion and lattice centring translations");
    expected.push_back(base::pad(" => SYMM(  1): x,y,z", 50) + " => SYMM(  2): -x,y,-z");
    expected.emplace_back("");
    // Without a third argument the report gives the reduced list alone, two entries to a line with
    // the second starting at column 51. Centring vectors and Wyckoff sites are left out.
    EXPECT_EQ(output_of([](int u) { Write_SpaceGroup_Info(c2m(), u); }), expected);
}

TEST(SpaceGroupReport, CompleteForm) {
    const SpaceGroup_Record g = c2m();
    std::vector<std::string> expected = Header;
    expected.emplace_back(" => Centring vectors:  1");
    // Vectors are laid out two to a line of 100 columns, so a single one leaves the right half
    // blank.
    expected.push_back(base::pad(" => Latt( 1): (1/2,1/2,0)", 100));
    for (const char* l : {"", " => List of all Symmetry Operators and Symmetry Symbols", ""}) expected.emplace_back(l);
    for (int k = 1; k <= 8; ++k) {
        const std::string& t = g.SYMOPSYMB[static_cast<std::size_t>(k - 1)];
        // The expected symbol comes from Symbol_Of_SymOp itself, so this loop checks the layout
        // and the pairing, not the symbol's wording.
        expected.push_back(base::pad(" => SYMM(" + base::fmt_I(k, 3) + "): " + t, 49) + "Symbol: " +
                           Symbol_Of_SymOp(g.SYMOP[static_cast<std::size_t>(k - 1)].ROT_MATRIX,
                                           g.SYMOP[static_cast<std::size_t>(k - 1)].TRANS_VECTOR));
    }
    // Sites run from the last to the first, so b stands above a. A line takes three texts: the
    // fourth text of site b goes to a second line with an empty head, and a line of one blank ends
    // each site.
    for (const std::string& l :
         {std::string(), std::string(" => Special Wyckoff Positions for C 1 2/m 1"), std::string(" "),
          std::string("    Multp     Site        Representative Coordinates (centring translations excluded)"),
          site_line("      4       b", "x,0,z", "-x,0,-z", "x,1/2,z"), site_line("", "-x,1/2,-z"), std::string(" "),
          site_line("      2       a", "0,0,0"), std::string(" ")})
        expected.push_back(l);
    // The value false still gives the complete form; it is leaving the argument out that gives the
    // short one.
    const auto lines = output_of([&](int u) { Write_SpaceGroup_Info(g, u, false); });
    EXPECT_EQ(lines, expected);
    // A literal symbol for the inversion. Two centring lines, three lines of heading and two
    // operators come before it: 22 + 2 + 3 + 2 = 29.
    EXPECT_EQ(lines[29], base::pad(" => SYMM(  3): -x,-y,-z", 49) + "Symbol: -1 0,0,0");
}

TEST(SpaceGroupReport, OptionalLinesAndCentringBlocks) {
    SpaceGroup_Record g = c2m();
    // The line lost here and the generalized Hall line gained below cancel out, so the line for
    // the centre falls at index 22.
    g.TABLE_SETTING = "1";  // one character: not printed
    g.GEN_HALL_SYMBOL = "-C 2y";
    g.CENTRE_CODE = 0;
    g.CENTRE_AT = {0.25f, 0.0f, 0.5f};
    // A non-conventional lattice of three vectors: shown without Full, counted with the null
    // vector, two entries on the first line and one on the second.
    g.LATTICE_LETTER = "Z";
    g.NUM_CENTRING = 4;
    g.LATT_TRANS = {{0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0.5f, 0.5f, 0}};
    const auto lines = output_of([&](int u) { Write_SpaceGroup_Info(g, u); });
    EXPECT_EQ(lines[7], " =>             Hall Symbol: -C 2y");
    EXPECT_EQ(lines[8], " => Generalized Hall Symbol: -C 2y");
    EXPECT_EQ(lines[9], " =>            Setting Type: Tabulated Setting");
    EXPECT_EQ(lines[22], " =>               Centre at: (1/4,0,1/2)");
    EXPECT_EQ(lines[23], " => Non-conventional Centring vectors:  4");
    EXPECT_EQ(lines[24], base::pad(" => Latt( 1): (1/2,0,0)", 50) + base::pad(" => Latt( 2): (0,1/2,0)", 50));
    EXPECT_EQ(lines[25], base::pad(" => Latt( 3): (1/2,1/2,0)", 100));
    EXPECT_EQ(lines[26], "");

    // Full with a primitive lattice: the count 0 and one blank line of 100 columns.
    SpaceGroup_Record p = c2m();
    p.LATTICE_LETTER = "P";
    p.NUM_CENTRING = 1;
    p.LATT_TRANS = {{0, 0, 0}};
    // The multiplicity is still 8, so with no sites the report ends on operator 8.
    p.WYCKOFF_SET.NUM_SITES = 0;
    const auto full = output_of([&](int u) { Write_SpaceGroup_Info(p, u, true); });
    EXPECT_EQ(full[22], " => Centring vectors:  0");
    EXPECT_EQ(full[23], std::string(100, ' '));
    EXPECT_EQ(full.back().substr(0, 15), " => SYMM(  8): ");  // no Wyckoff block

    // The centring block has no line limit of its own: 400 vectors give 200 lines and the
    // blank one after them.
    g.NUM_CENTRING = 401;
    // The first vector is not listed, which leaves 400, two to a line at indexes 24 to 223. The
    // number field is two wide, so 399 and 400 print as asterisks. An even count, 0 included, is
    // followed by a line of 100 blanks; an odd count ends on its half-filled line.
    g.LATT_TRANS.assign(401, Vec3{0, 0, 0.5f});
    const auto many = output_of([&](int u) { Write_SpaceGroup_Info(g, u); });
    EXPECT_EQ(many[23], " => Non-conventional Centring vectors:401");
    EXPECT_EQ(many[24 + 199], base::pad(" => Latt(**): (0,0,1/2)", 50) + base::pad(" => Latt(**): (0,0,1/2)", 50));
    EXPECT_EQ(many[24 + 200], std::string(100, ' '));
    EXPECT_EQ(many[24 + 201], "");
}

TEST(SpaceGroupReport, ReducedListLimits) {
    SpaceGroup_Record g = c2m();
    // An entry longer than its half line is cut at column 50.
    g.SYMOPSYMB[0] = "x+1/2,y+1/2,z+1/2+x+1/2,y+1/2,z+1/2+x+1/2,y+1/2";
    auto lines = output_of([&](int u) { Write_SpaceGroup_Info(g, u); });
    // The prefix takes 15 columns, so 35 of the text's 47 characters remain. The list ends with an
    // empty line, hence size() - 2.
    EXPECT_EQ(lines[lines.size() - 2],
              base::cut(" => SYMM(  1): " + g.SYMOPSYMB[0], 50) + " => SYMM(  2): -x,y,-z");

    // 400 operators: 191 full lines, then the exhausted line in place of line 192.
    g.NUM_REDUCED_OPS = 400;
    g.SYMOPSYMB.assign(400, "x,y,z");
    lines = output_of([&](int u) { Write_SpaceGroup_Info(g, u); });
    EXPECT_EQ(lines.back(), "   <= Maximum number of lines exhausted!");
    EXPECT_EQ(lines[lines.size() - 2], base::pad(" => SYMM(381): x,y,z", 50) + " => SYMM(382): x,y,z");
    // The header, a blank line and the title, then 191 lines holding 382 operators and the
    // message. No empty line follows the message.
    EXPECT_EQ(lines.size(), 22u + 2u + 192u);
}

TEST(SpaceGroupReport, WyckoffSitesSortedAndEmpty) {
    Wyckoff_Set_Record set = c2m().WYCKOFF_SET;
    std::swap(set.SITE[0], set.SITE[1]);  // the four-text site first
    // The blanks after the symbol are there to show that the title drops them.
    const std::vector<std::string> sorted = output_of([&](int u) { Write_Wyckoff_Sites(set, "C 1 2/m 1  ", u, true); });
    ASSERT_EQ(sorted.size(), 9u);
    EXPECT_EQ(sorted[1], " => Special Wyckoff Positions for C 1 2/m 1");
    // Ranked by their number of texts: the one-text site takes the letter a.
    EXPECT_EQ(sorted[4], site_line("      4       b", "x,0,z", "-x,0,-z", "x,1/2,z"));
    EXPECT_EQ(sorted[7], site_line("      2       a", "0,0,0"));
    // Sorting left the set itself as it was: unsorted, the one-text site is still second and takes
    // the letter b.
    const std::vector<std::string> unsorted = output_of([&](int u) { Write_Wyckoff_Sites(set, "C 1 2/m 1", u); });
    EXPECT_EQ(unsorted[4], site_line("      2       b", "0,0,0"));

    // Three sites print c, b, a; a site without texts prints its blank line only.
    set.NUM_SITES = 3;
    set.SITE[2] = {};
    const auto three = output_of([&](int u) { Write_Wyckoff_Sites(set, "X", u); });
    EXPECT_EQ(three[4], " ");
    EXPECT_EQ(three[5].substr(0, 15), "      2       b");
    EXPECT_EQ(three[7].substr(0, 15), "      4       a");

    // With no sites even the title is left out.
    set.NUM_SITES = 0;
    EXPECT_TRUE(output_of([&](int u) { Write_Wyckoff_Sites(set, "X", u); }).empty());
}

TEST(SymmetryCode, Texts) {
    struct Case {
        int n;
        Vec3 t;
        const char* code;
    };
    // Each digit is 5 plus the translation rounded to a whole cell, halves away from zero: 0.5
    // gives 6 and -0.5 gives 4. A translation of 5 would need 10, which does not fit one digit, so
    // an asterisk stands there. Zero translation drops the digits, and operator 1 then gives an
    // empty code, as does a number below 1 whatever its translation.
    const std::vector<Case> cases = {
        {1, {0, 0, 0}, ""},         {1, {0, 0, 1}, "_1.556"},      {3, {0, 0, 0}, "_3"},
        {0, {1, 0, 0}, ""},         {2, {0.5f, 0, 0}, "_2.655"},   {2, {-0.5f, 0, 0}, "_2.455"},
        {2, {5, 0, 0}, "_2.*55"},   {2, {0, 1, -1}, "_2.564"},     {12, {0, 0, 0}, "_12"},
        {-3, {0, 0, 0}, ""},        {10, {0, 0, 0}, "_10"},
    };
    for (const auto& c : cases) EXPECT_EQ(Symmetry_Code_Text(c.n, c.t), c.code) << c.n;
}

TEST(OperatorSymbols, FromTextAndRecord) {
    SymOp_Record op;
    Read_SymOp_Text("-x,y+1/2,-z", 1, op.ROT_MATRIX, op.TRANS_VECTOR);
    const std::string expected = Symbol_Of_SymOp(op.ROT_MATRIX, op.TRANS_VECTOR);
    // Without this check, two empty symbols would pass as agreement below.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(Symbol_Of_Op_Text("-x,y+1/2,-z"), expected);
    EXPECT_EQ(Symbol_Of_Op_Record(op), expected);
    // An identity matrix with a shift is a pure translation, written with a t.
    EXPECT_EQ(Symbol_Of_Op_Text("x+1/2,y,z").substr(0, 1), "t");
    // A text the reader refuses leaves no error behind.
    Symbol_Of_Op_Text("x,y,q");
    EXPECT_FALSE(Err_SpaceGroup);
}

}  // namespace
