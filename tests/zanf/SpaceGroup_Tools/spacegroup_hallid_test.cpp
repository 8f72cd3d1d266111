// Identification of a group by its operators: the Hall text written from hand-built records,
// the stages that make it, and the look-up among the tabulated settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Text.h"
#include "zanf/SpaceGroup_Tables.h"
#include "zanf/SpaceGroup_Tools.h"

using namespace SpaceGroup_Tools;

namespace {

Rot3 rotation_of(std::string_view text) {
    Rot3 r{};
    Vec3 t{};
    Read_SymOp_Text(text, 1, r, t);
    EXPECT_FALSE(Err_SpaceGroup) << text;
    return r;
}

// A record holding only what the search reads: lattice letter, centre and reduced operators.
SpaceGroup_Record record_of(std::string_view letter, int centre_code, Vec3 centre,
                            const std::vector<std::string>& ops) {
    SpaceGroup_Record g;
    g.LATTICE_LETTER = std::string(letter);
    g.CENTRE_CODE = centre_code;
    g.CENTRE_AT = centre;
    g.NUM_REDUCED_OPS = static_cast<int>(ops.size());
    for (const std::string& text : ops) {
        SymOp_Record op;
        Read_SymOp_Text(text, 1, op.ROT_MATRIX, op.TRANS_VECTOR);
        EXPECT_FALSE(Err_SpaceGroup) << text;
        g.SYMOP.push_back(op);
    }
    return g;
}

// Reduced operator lists (the representatives modulo centring and inversion), in the order of
// an independent library:
//   /usr/bin/python3 -c "from cctbx import sgtbx; sg = sgtbx.space_group(HALL);
//     print([sg(0, 0, i).as_xyz() for i in range(sg.n_smx())], sg(0, 1, 0).t().as_double())"
// with HALL each of the Hall symbols named beside the lists (the centre is half the
// translation of the inversion).
const std::vector<std::string> P212121 = {"x,y,z", "-x+1/2,-y,z+1/2", "x+1/2,-y+1/2,-z", "-x,y+1/2,-z+1/2"};  // P 2ac 2ab
const std::vector<std::string> P622 = {"x,y,z",    "x-y,x,z",   "-y,x-y,z",  "-x,-y,z",
                                       "-x+y,-x,z", "y,-x+y,z", "-y,-x,-z", "x-y,-y,-z",
                                       "x,x-y,-z",  "y,x,-z",   "-x+y,y,-z", "-x,-x+y,-z"};  // P 6 2
const std::vector<std::string> P321 = {"x,y,z", "-y,x-y,z", "-x+y,-x,z", "y,x,-z", "-x,-x+y,-z", "x-y,-y,-z"};  // P 3 2"
const std::vector<std::string> P312 = {"x,y,z", "-y,x-y,z", "-x+y,-x,z", "-y,-x,-z", "x,x-y,-z", "-x+y,y,-z"};  // P 3 2
const std::vector<std::string> P23 = {"x,y,z",  "-x,-y,z", "x,-y,-z", "-x,y,-z", "z,x,y",   "-z,-x,y",
                                      "z,-x,-y", "-z,x,-y", "y,z,x",  "y,-z,-x", "-y,z,-x", "-y,-z,x"};  // P 2 2 3
const std::vector<std::string> P432 = {
    "x,y,z",   "-y,x,z",  "-x,-y,z", "y,-x,z",   "x,-y,-z",  "y,x,-z",  "-x,y,-z",  "-y,-x,-z",
    "z,x,y",   "-x,z,y",  "-z,-x,y", "x,-z,y",   "z,-x,-y",  "x,z,-y",  "-z,x,-y",  "-x,-z,-y",
    "y,z,x",   "y,-z,-x", "z,y,-x",  "-y,z,-x",  "-z,-y,-x", "-y,-z,x", "z,-y,x",   "-z,y,x"};  // -P 4 2 3
const std::vector<std::string> P4m = {"x,y,z", "-y,x,z", "-x,-y,z", "y,-x,z"};      // -P 4
const std::vector<std::string> Pbar4 = {"x,y,z", "y,-x,-z", "-x,-y,z", "-y,x,-z"};  // P -4
const std::vector<std::string> P21y = {"x,y,z", "-x,y+1/2,-z"};                     // P 2yb
const std::vector<std::string> Pmm2 = {"x,y,z", "x,y,-z", "-x,y,z", "-x,y,-z"};     // P -2 -2
const std::vector<std::string> R32 = {"x,y,z", "-y,x-y,z", "-x+y,-x,z", "y,x,-z", "-x,-x+y,-z", "x-y,-y,-z"};  // R 3 2"
// I 4bw 2bw -1bw, inversion translation 0,1/2,1/4.
const std::vector<std::string> I41amd1 = {"x,y,z",         "-y,x+1/2,z+1/4",   "-x+1/2,-y+1/2,z+1/2",
                                          "y+1/2,-x,z+3/4", "x,-y+1/2,-z+1/4", "y+1/2,x+1/2,-z+1/2",
                                          "-x+1/2,y,-z+3/4", "-y,-x,-z"};
// F 4d 2 3 -1d, inversion translation 1/4,1/4,1/4.
const std::vector<std::string> Fd3m1 = {
    "x,y,z",          "-y+1/4,x+1/4,z+1/4", "-x,-y+1/2,z+1/2",      "y+3/4,-x+1/4,z+3/4",
    "x,-y,-z",        "y+1/4,x+1/4,-z+1/4", "-x,y+1/2,-z+1/2",      "-y+3/4,-x+1/4,-z+3/4",
    "z,x,y",          "-x+1/4,z+1/4,y+1/4", "-z,-x+1/2,y+1/2",      "x+3/4,-z+1/4,y+3/4",
    "z,-x,-y",        "x+1/4,z+1/4,-y+1/4", "-z,x+1/2,-y+1/2",      "-x+3/4,-z+1/4,-y+3/4",
    "y,z,x",          "y+1/2,-z,-x+1/2",    "z+1/4,y+3/4,-x+3/4",   "-y+1/2,z+1/2,-x",
    "-z+1/4,-y+1/4,-x+1/4", "-y,-z,x",      "z+1/4,-y+3/4,x+3/4",   "-z+3/4,y+3/4,x+1/4"};

class HallSearch : public ::testing::Test {
protected:
    void SetUp() override {
        SpaceGroup_Tables::Fill_Setting_Table();
        Clear_Sym_Error();
    }
};

// ---- Rotation classification -------------------------------------------------------------

TEST_F(HallSearch, KeepsOnlyReferenceRotationsSortedByOrder) {
    // The identity goes; so does an empty list.
    Prepare_Hall_Operators(record_of("P", 1, {}, {"x,y,z"}));
    EXPECT_EQ(NSEL, 0);
    EXPECT_EQ(ORDER_COUNT, (std::array<int, 6>{}));
    Prepare_Hall_Operators(record_of("P", 1, {}, {}));
    EXPECT_EQ(NSEL, 0);

    // P 4/m with its centre at the origin, listed 1, 2z, 4+, 4-: 4- (not in the table) and the
    // identity go, 4+ comes before the twofold.
    Prepare_Hall_Operators(record_of("P", 2, {}, {"x,y,z", "-x,-y,z", "-y,x,z", "y,-x,z"}));
    ASSERT_EQ(NSEL, 2);
    EXPECT_EQ(Hall_Work_Ops[0].ROT_MATRIX, rotation_of("-y,x,z"));
    EXPECT_EQ(Hall_Work_Ops[1].ROT_MATRIX, rotation_of("-x,-y,z"));
    EXPECT_EQ(ORDER_COUNT, (std::array<int, 6>{0, 1, 0, 1, 0, 0}));

    // P 6: 6+, 3+ and 2z stay in this order; with a sixfold the threefold is not counted.
    Prepare_Hall_Operators(record_of("P", 1, {}, {"x,y,z", "x-y,x,z+1/6", "-y,x-y,z+1/3", "-x,-y,z+1/2",
                                                   "-x+y,-x,z+2/3", "y,-x+y,z+5/6"}));
    ASSERT_EQ(NSEL, 3);
    EXPECT_EQ(Hall_Work_Ops[0].ROT_MATRIX, rotation_of("x-y,x,z"));
    EXPECT_FLOAT_EQ(Hall_Work_Ops[0].TRANS_VECTOR[2], 1.0f / 6.0f);
    EXPECT_EQ(Hall_Work_Ops[1].ROT_MATRIX, rotation_of("-y,x-y,z"));
    EXPECT_EQ(Hall_Work_Ops[2].ROT_MATRIX, rotation_of("-x,-y,z"));
    EXPECT_FLOAT_EQ(Hall_Work_Ops[2].TRANS_VECTOR[2], 0.5f);
    EXPECT_EQ(ORDER_COUNT, (std::array<int, 6>{0, 1, 0, 0, 0, 1}));

    // Of the eight threefolds of a cubic group only z,x,y stays, ahead of the twofolds.
    Prepare_Hall_Operators(record_of("P", 1, {}, P23));
    ASSERT_EQ(NSEL, 4);
    EXPECT_EQ(ORDER_COUNT, (std::array<int, 6>{0, 3, 1, 0, 0, 0}));
    EXPECT_EQ(Hall_Work_Ops[0].ROT_MATRIX, rotation_of("z,x,y"));

    // A count beyond the operators held reads only what is there.
    SpaceGroup_Record short_list = record_of("P", 1, {}, {"x,y,z", "-x,-y,z"});
    short_list.NUM_REDUCED_OPS = 48;
    Prepare_Hall_Operators(short_list);
    EXPECT_EQ(NSEL, 1);
}

TEST_F(HallSearch, AxisSymbols) {
    struct Case {
        const char* op;
        const char* axis;
    };
    const Case cases[] = {
        {"x,y,z", "z"},     {"-x,-y,-z", "z"},  {"-x,-y,z", "z"},    {"x,-y,-z", "x"},   {"-x,y,-z", "y"},
        {"y,x,-z", "\"z"},  {"-y,-x,-z", "'z"}, {"z,-y,x", "\"y"},   {"-x,-z,-y", "'x"}, {"z,x,y", "*"},
        {"-y,x,z", "z"},    {"y,-x,-z", "z"},   {"-x,z,-y", "x"},    {"x-y,x,z", "z"},   {"x,y-z,y", "x"},
        {"-y,x-y,z", "z"},  {"-x+z,y,-x", "y"}, {"x,y,-z", "z"},     // mirror, minus the twofold
        {"-x+y,-x,z", ""},  {"y,-x,z", ""},     {"y,z,x", ""},       // inverses of table rows
    };
    for (const Case& c : cases) {
        const Rot3 r = rotation_of(c.op);
        EXPECT_EQ(Hall_Axis_Symbol(r, Rotation_Type(r)), c.axis) << c.op;
    }
    // The order picks the candidates: a twofold asked as a fourfold matches nothing.
    EXPECT_EQ(Hall_Axis_Symbol(rotation_of("-x,-y,z"), 4), "");
    EXPECT_EQ(Hall_Axis_Symbol(rotation_of("-x,-y,z"), 0), "");
    EXPECT_EQ(Hall_Axis_Symbol(rotation_of("-x,-y,z"), 5), "");
}

// ---- Translation symbols -----------------------------------------------------------------

TEST_F(HallSearch, TwelfthsAndCentringReduction) {
    EXPECT_EQ(Twelfths_Of_Translation({-0.25f, 0.5f, 1.0f / 3.0f}), (Vec12{9, 6, 4}));
    EXPECT_EQ(Twelfths_Of_Translation({1.0f, 0.0f, 11.0f / 12.0f}), (Vec12{0, 0, 11}));

    struct Case {
        const char* letter;
        Vec12 in, out;
    };
    const Case cases[] = {
        {"I", {6, 6, 6}, {0, 0, 0}},   {"F", {6, 6, 0}, {0, 0, 0}},  // B and A candidates weigh 12
        {"F", {0, 6, 6}, {0, 0, 0}},   {"R", {8, 4, 4}, {0, 0, 0}},  {"R", {4, 8, 8}, {0, 0, 0}},
        {"C", {6, 0, 0}, {6, 0, 0}},   // equal weight keeps the vector
        {"C", {6, 6, 3}, {0, 0, 3}},   {"A", {0, 6, 9}, {0, 0, 3}},  {"B", {0, 0, 6}, {0, 0, 6}},
        {"P", {6, 6, 0}, {6, 6, 0}},   {"Z", {6, 6, 6}, {6, 6, 6}},  {"", {6, 6, 6}, {6, 6, 6}},
        {"I", {0, 6, 3}, {0, 6, 3}},   {"R", {0, 0, 4}, {0, 0, 4}},
    };
    for (const Case& c : cases) {
        Vec12 T = c.in;
        Reduce_By_Centring(T, c.letter);
        EXPECT_EQ(T, c.out) << c.letter << " " << c.in[0] << "," << c.in[1] << "," << c.in[2];
    }
}

TEST_F(HallSearch, TranslationSymbols) {
    struct Case {
        const char* op;
        const char* letter;
        const char* symbols;
    };
    const Case cases[] = {
        {"-x,y+1/2,-z", "P", "b"},
        {"-x+1/2,-y,z+1/2", "P", "ac"},
        {"-x+1/2,-y+1/2,z+1/2", "P", "n"},
        {"-x+1/4,-y+1/4,z+1/4", "P", "d"},
        {"-y,x,z+1/4", "P", "w"},             // no digit for fourfolds
        {"x-y,x,z+1/6", "P", "1"},
        {"x-y,x,z+1/2", "P", "c"},            // 6 on a sixfold is no screw
        {"x-y,x,z+5/6", "P", "5"},
        {"x-y,x,z+2/3", "P", "4"},
        {"-y,x-y,z+1/3", "P", "1"},
        {"-y,x-y,z+2/3", "P", "2"},
        {"-y,x-y,z+1/2", "P", "c"},
        {"y,-x+y,-z+1/3", "P", "1"},          // an improper threefold gets digits alike
        {"x,y-z,y+1/6", "P", ""},             // sixfold about x, shift along z: no digit, 2/12 dropped
        {"x+1/6,y-z,y", "P", "1"},            // sixfold about x
        {"-y+1/2,x-y,z+1/3", "P", "aw"},      // off-axis component: letters only
        {"z+1/3,x+1/3,y+1/3", "P", "d"},      // body diagonal never gets a digit
        {"x-1/4,-y,-z", "P", "au"},
        {"x+1/3,-y+1/2,-z", "P", "bu"},       // the remaining 1,0,0 is dropped
        {"-x+1/2,-y+1/2,z+1/2", "I", ""},
        {"-x+1/2,-y+1/2,z", "F", ""},
        {"-x+1/2,-y+1/2,z", "P", "ab"},
        {"-x+1/2,-y,z", "C", "a"},
        {"-y+2/3,x-y+1/3,z+1/3", "R", ""},
    };
    for (const Case& c : cases) {
        SymOp_Record op;
        Read_SymOp_Text(c.op, 1, op.ROT_MATRIX, op.TRANS_VECTOR);
        const int n = Rotation_Type(op.ROT_MATRIX);
        EXPECT_EQ(Hall_Translation_Symbol(n, Hall_Axis_Symbol(op.ROT_MATRIX, n), op.TRANS_VECTOR, c.letter), c.symbols)
            << c.op << " in " << c.letter;
    }
}

TEST_F(HallSearch, LettersAppendAtAPositionAndStopAtThree) {
    std::string text = "1";
    Translation_Letters({6, 6, 3}, text, 2);
    EXPECT_EQ(text, "1ab");  // the w would be a fourth character
    text.clear();
    Translation_Letters({11, 11, 11}, text, 1);
    EXPECT_EQ(text, "nd");   // 2,2,2 twelfths left over are dropped
    text.clear();
    Translation_Letters({9, 9, 9}, text, 1);
    EXPECT_EQ(text, "nd");
    text.clear();
    Translation_Letters({6, 9, 3}, text, 1);
    EXPECT_EQ(text, "abv");  // a, b, v; the last 0,0,3 is dropped
}

// ---- Generators --------------------------------------------------------------------------

struct Gen {
    int order;
    const char* axis;
    const char* trans;
};

std::string written(const std::vector<Gen>& gens, std::string_view lattice = "P") {
    Clear_Hall_Generators();
    for (const Gen& g : gens) EXPECT_TRUE(Add_Hall_Generator(g.order, g.axis, g.trans));
    Order_Hall_Generators();
    std::string text = base::pad(lattice, Hall_Text_Length);
    Write_Hall_Generators(text);
    EXPECT_EQ(text.size(), Hall_Text_Length);
    return base::trim(text);
}

TEST_F(HallSearch, OrderingAndWriting) {
    struct Case {
        std::vector<Gen> gens;
        const char* text;
    };
    const Case cases[] = {
        // Pair rule: higher order first; equal orders, the one about z first.
        {{{2, "x", "ab"}, {2, "z", "ac"}}, "P 2ac 2ab"},
        {{{2, "z", "ac"}, {2, "x", "ab"}}, "P 2ac 2ab"},
        {{{-1, "z", "n"}, {1, "z", ""}}, "P 1 -1n"},
        {{{2, "x", ""}, {4, "z", ""}}, "P 4 2"},
        {{{-2, "z", ""}, {-2, "x", ""}}, "P -2 -2"},
        {{{2, "y", "b"}}, "P 2yb"},
        {{{-4, "z", ""}}, "P -4"},
        {{{3, "z", ""}, {2, "\"z", ""}}, "P 3 2\""},   // axis written after a threefold
        {{{3, "z", ""}, {2, "'z", ""}}, "P 3 2"},
        {{{2, "z", ""}, {2, "\"z", ""}}, "P 2 2\""},
        {{{6, "z", ""}, {2, "\"z", ""}, {2, "'z", ""}}, "P 6 2"},  // "z removed, 'z stays
        {{{3, "z", ""}, {2, "'x", ""}, {2, "\"x", ""}}, "P 3 2\""},  // 'x removed
        // Three: order 1 and threefolds behind.
        {{{3, "*", ""}, {2, "z", ""}, {2, "x", ""}}, "P 2 2 3"},
        {{{4, "z", ""}, {3, "*", ""}, {2, "x", ""}}, "P 4 2 3"},
        {{{-1, "z", "n"}, {2, "z", "ab"}, {2, "x", "ac"}}, "P 2ab 2ac -1n"},
        {{{-1, "z", "bw"}, {4, "z", "bw"}, {2, "x", "bw"}}, "P 4bw 2bw -1bw"},
        {{{3, "z", "1"}, {-1, "z", ""}, {2, "x", ""}}, "P 2x -1 31"},  // rules (a) and (c) both act
        // Four.
        {{{-1, "z", "d"}, {4, "z", "d"}, {3, "*", ""}, {2, "x", ""}}, "P 4d 2 3 -1d"},
        {{{4, "z", "d"}, {-1, "z", "d"}, {3, "*", ""}, {2, "x", ""}}, "P 4d 2 3 -1d"},
        {{{4, "z", ""}, {3, "*", ""}, {-1, "z", "n"}, {2, "x", ""}}, "P 4 2 3 -1n"},
    };
    for (const Case& c : cases) EXPECT_EQ(written(c.gens), c.text);
    EXPECT_EQ(written({{-4, "z", ""}, {-2, "x", ""}}, "-P"), "-P -4 -2");  // signs are the search's business
}

TEST_F(HallSearch, AFifthGeneratorIsRefused) {
    Clear_Hall_Generators();
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Add_Hall_Generator(2, "z", ""));
    EXPECT_FALSE(Add_Hall_Generator(2, "x", "a"));
    EXPECT_TRUE(Err_SpaceGroup);
    EXPECT_EQ(base::trim(Err_SpaceGroup_Mess), " Error in generators");
    EXPECT_EQ(NGEN, 4);
    EXPECT_EQ(Hall_Generators[3], (Hall_Generator_Record{2, "z", ""}));
}

// ---- The search --------------------------------------------------------------------------

struct SearchCase {
    const char* name;
    const char* letter;
    int centre_code;
    Vec3 centre;
    std::vector<std::string> ops;
    const char* text;  // the text output
    int number;        // 0: no tabulated setting
    const char* hm;
};

TEST_F(HallSearch, IdentifiesGroupsFromTheirOperators) {
    const SearchCase cases[] = {
        {"P 1", "P", 1, {}, {"x,y,z"}, " P 1", 1, "P 1"},
        {"-P 1", "P", 2, {}, {"x,y,z"}, "-P 1", 2, "P -1"},
        {"P 21 21 21", "P", 1, {}, P212121, " P 2ac 2ab", 19, "P 21 21 21"},
        {"P 6 2 2", "P", 1, {}, P622, " P 6 2", 177, "P 6 2 2"},
        {"P 3 2 1", "P", 1, {}, P321, " P 3 2\"", 150, "P 3 2 1"},
        {"P 3 1 2", "P", 1, {}, P312, " P 3 2", 149, "P 3 1 2"},
        {"P 2 3", "P", 1, {}, P23, " P 2 2 3", 195, "P 2 3"},
        {"P m -3 m", "P", 2, {}, P432, "-P 4 2 3", 221, "P M -3 M"},
        {"P 4/m", "P", 2, {}, P4m, "-P 4", 83, "P 4/M"},
        {"P -4", "P", 1, {}, Pbar4, " P -4", 81, "P -4"},
        {"P 4/m from -P -4", "P", 2, {}, Pbar4, "-P 4", 83, "P 4/M"},
        {"P 21", "P", 1, {}, P21y, " P 2yb", 4, "P 1 21 1"},
        {"P 2y", "P", 1, {}, {"x,y,z", "-x,y,-z"}, " P 2y", 3, "P 1 2 1"},  // first of two rows
        {"P m m 2 (mirrors first)", "P", 1, {}, Pmm2, " P -2 -2", 25, "P M 2 M"},
        {"R 3 2", "R", 1, {}, R32, " R 3 2\"", 155, "R 3 2"},
        {"I 41/a m d:1", "I", 0, {0.0f, 0.25f, 0.125f}, I41amd1, " I 4bw 2bw -1bw", 141, "I 41/A M D:1"},
        {"F d -3 m:1", "F", 0, {0.125f, 0.125f, 0.125f}, Fd3m1, " F 4d 2 3 -1d", 227, "F D -3 M:1"},
        // Not tabulated.
        {"P -1 centred at 1/4", "P", 0, {0.25f, 0.25f, 0.25f}, {"x,y,z"}, " P 1 -1n", 0, "Unknown"},
        {"P 1 without operators", "P", 1, {}, {}, " P 1", 0, "Unknown"},
        {"P 4 about x", "P", 1, {}, {"x,y,z", "x,-z,y", "x,-y,-z", "x,z,-y"}, " P 2x", 0, "Unknown"},
        {"-P -4 -2", "P", 2, {}, {"x,y,z", "y,-x,-z", "x,y,-z", "-x,y,z"}, "-P -4 2", 0, "Unknown"},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.name);
        SpaceGroup_Record g = record_of(c.letter, c.centre_code, c.centre, c.ops);
        g.SG_NUMBER = 0;
        g.HALL_SYMBOL = "";
        g.LAUE_SYMBOL = "L";
        g.POINT_GROUP = "PG";
        g.ASYM_UNIT = {{{9.f, 9.f}, {9.f, 9.f}, {9.f, 9.f}}};
        g.GEN_HALL_SYMBOL = "kept";
        const SpaceGroup_Record before = g;
        std::string text;
        Find_Hall_Symbol(g, &text);
        EXPECT_FALSE(Err_SpaceGroup);
        EXPECT_EQ(text.size(), Hall_Text_Length);
        EXPECT_EQ(base::trim(text), c.text);
        EXPECT_EQ(g.SG_NUMBER, c.number);
        EXPECT_EQ(g.HM_SYMBOL, c.hm);
        EXPECT_EQ(g.GEN_HALL_SYMBOL, "kept");
        if (c.number == 0) {
            EXPECT_EQ(g.TABLE_SETTING, "Gen.");
            EXPECT_EQ(g.SETTING_TYPE, "Non-standard Setting");
            SpaceGroup_Record expected = before;
            expected.HM_SYMBOL = "Unknown";
            expected.TABLE_SETTING = "Gen.";
            expected.SETTING_TYPE = "Non-standard Setting";
            EXPECT_EQ(g, expected);
        } else {
            EXPECT_EQ(g.SETTING_TYPE, "Tabulated Setting");
            EXPECT_EQ(g.HALL_SYMBOL, base::strip(c.text));
        }
    }
}

TEST_F(HallSearch, FillsTheRowsFields) {
    SpaceGroup_Record g = record_of("P", 1, {}, P212121);
    Find_Hall_Symbol(g);
    EXPECT_EQ(g.SG_NUMBER, 19);
    EXPECT_EQ(g.HALL_SYMBOL, "P 2ac 2ab");
    EXPECT_EQ(g.LAUE_SYMBOL, "mmm");
    EXPECT_EQ(g.POINT_GROUP, "222");
    EXPECT_EQ(g.TABLE_SETTING, "");
    // Row 170: 0,0,0 to 12,12,24 twenty-fourths.
    const std::array<std::array<float, 2>, 3> box = {{{0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 1.0f}}};
    EXPECT_EQ(g.ASYM_UNIT, box);

    SpaceGroup_Record i41 = record_of("I", 0, {0.0f, 0.25f, 0.125f}, I41amd1);
    Find_Hall_Symbol(i41);
    EXPECT_EQ(i41.TABLE_SETTING, "1");
    EXPECT_EQ(i41.POINT_GROUP, "4/mmm");
    EXPECT_FLOAT_EQ(i41.ASYM_UNIT[2][1], 3.0f / 24.0f);
}

TEST_F(HallSearch, TextOutputIsCutOrPaddedToItsLength) {
    SpaceGroup_Record g = record_of("P", 1, {}, P212121);
    std::string text = "old";
    Find_Hall_Symbol(g, &text, 5);
    EXPECT_EQ(text, " P 2a");
    Find_Hall_Symbol(g, &text, 60);
    EXPECT_EQ(text, base::pad(" P 2ac 2ab", 60));
}

TEST_F(HallSearch, CentreOutsideTheHalfCellGivesTheSameLetters) {
    // The inversion through 3/4,1/4,1/4 is the one through 1/4,1/4,1/4 times a lattice
    // translation; both read as -1n, and a centre at -1/4 as well.
    for (const Vec3 c : {Vec3{0.75f, 0.25f, 0.25f}, Vec3{-0.25f, 0.25f, 0.75f}}) {
        SpaceGroup_Record g = record_of("P", 0, c, {"x,y,z"});
        std::string text;
        Find_Hall_Symbol(g, &text);
        EXPECT_EQ(base::trim(text), " P 1 -1n");
    }
    // P 4/n on origin choice 1 with its centre given as -1/4,-1/4,0.
    SpaceGroup_Record g = record_of("P", 0, {-0.25f, -0.25f, 0.0f},
                                    {"x,y,z", "-y+1/2,x+1/2,z", "-x,-y,z", "y+1/2,-x+1/2,z"});
    std::string text;
    Find_Hall_Symbol(g, &text);
    EXPECT_EQ(base::trim(text), " P 4ab -1ab");
    EXPECT_EQ(g.SG_NUMBER, 85);
    EXPECT_EQ(g.TABLE_SETTING, "1");
}

TEST_F(HallSearch, TooManyGeneratorsLeaveRecordAndTextAlone) {
    // Not a group: two fourfolds about z, a body-diagonal threefold and a twofold about x, all
    // accepted, behind the inversion generator.
    SpaceGroup_Record g = record_of("P", 0, {0.25f, 0.25f, 0.25f}, {"-y,x,z", "y,-x,-z", "z,x,y", "x,-y,-z"});
    const SpaceGroup_Record before = g;
    std::string text = "untouched";
    Find_Hall_Symbol(g, &text);
    EXPECT_TRUE(Err_SpaceGroup);
    EXPECT_EQ(base::trim(Err_SpaceGroup_Mess), " Error in generators");
    EXPECT_EQ(g, before);
    EXPECT_EQ(text, "untouched");
}

TEST_F(HallSearch, DoesNotClearAnEarlierError) {
    SpaceGroup_Record g = record_of("P", 1, {}, {"x,y,z", "-x,y,-z", "x,-y,-z"});  // "P 2x", refused
    Set_Sym_Error(" earlier");
    Find_Hall_Symbol(g);
    EXPECT_TRUE(Err_SpaceGroup);
    EXPECT_EQ(base::trim(Err_SpaceGroup_Mess), " earlier");
}

}  // namespace

// A group built from other representatives of its cosets than the tabulated generators is
// still the tabulated group: C 1 2/c 1 with the twofold written -x+1/2,y,-z+1/2.
TEST(HallSearchBySet, OtherCosetRepresentativesFindTheTabulatedSetting) {
    for (const std::vector<std::string>& generators :
         {std::vector<std::string>{"x+1/2,y+1/2,z", "-x,y+1/2,-z+1/2", "-x,-y,-z"},
          std::vector<std::string>{"x+1/2,y+1/2,z", "-x+1/2,y,-z+1/2", "-x,-y,-z"}}) {
        SpaceGroup_Tools::SpaceGroup_Record g;
        SpaceGroup_Tools::Set_SpaceGroup("", g, generators, 3, "GEN");
        ASSERT_FALSE(SpaceGroup_Tools::Err_SpaceGroup) << SpaceGroup_Tools::Err_SpaceGroup_Mess;
        EXPECT_EQ(g.SG_NUMBER, 15) << generators[1];
        EXPECT_EQ(g.SETTING_TYPE, "Tabulated Setting") << generators[1];
        EXPECT_EQ(g.GENERAL_MULTIPLICITY, 8);
    }
}

// The rhombohedral settings are found from their own record.
TEST(HallSearchBySet, RhombohedralAxesAreIdentified) {
    for (const char* symbol : {"R 3 c:R", "R -3 m:R", "R 3 2:R"}) {
        SpaceGroup_Tools::SpaceGroup_Record g;
        SpaceGroup_Tools::Set_SpaceGroup(symbol, g);
        ASSERT_FALSE(SpaceGroup_Tools::Err_SpaceGroup) << symbol;
        const int number = g.SG_NUMBER;
        const std::string hall = g.HALL_SYMBOL;
        g.SG_NUMBER = 0;
        g.HM_SYMBOL = g.HALL_SYMBOL = g.SETTING_TYPE = "";
        SpaceGroup_Tools::Find_Hall_Symbol(g);
        EXPECT_EQ(g.SG_NUMBER, number) << symbol;
        EXPECT_EQ(g.HALL_SYMBOL, hall) << symbol;
        EXPECT_EQ(g.SETTING_TYPE, "Tabulated Setting") << symbol;
    }
}
