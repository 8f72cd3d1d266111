// The space-group constructor: the record it leaves, the choice of road from the text and
// the mode, the roads' failures, the full operator list and its texts, Wyckoff positions and
// the final form of the symbol.
#include <algorithm>
#include <array>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Text.h"
#include "zanf/SpaceGroup_Tables.h"
#include "zanf/SpaceGroup_Tools.h"
#include "zanf/SpaceGroup_Tools/Hall.h"

namespace {

using namespace SpaceGroup_Tools;

struct Built {
    SpaceGroup_Record g;
    bool failed = false;
    std::string message;
};

Built build(std::string_view symbol, std::optional<std::string_view> mode = std::nullopt,
            std::optional<std::span<const std::string>> generators = std::nullopt, std::optional<int> count = std::nullopt,
            std::optional<std::string_view> flag = std::nullopt) {
    Built b;
    Set_SpaceGroup(symbol, b.g, generators, count, mode, flag);
    b.failed = Err_SpaceGroup;
    b.message = base::trim(Err_SpaceGroup_Mess);
    return b;
}

// The record a construction that failed at its start leaves: the defaults with the upper
// bounds of the asymmetric unit at 1.
SpaceGroup_Record reset_record() {
    SpaceGroup_Record g;
    for (auto& b : g.ASYM_UNIT) b[1] = 1.0f;
    return g;
}

int row_of(std::string_view hm) {
    SpaceGroup_Tables::Fill_Setting_Table();
    for (int f = 1; f <= SpaceGroup_Tables::Num_Settings; ++f)
        if (SpaceGroup_Tables::Setting_Row(f).HM_Symbol == hm) return f;
    return 0;
}

TEST(SpaceGroupRecord, NeverBuiltHoldsTheDefaults) {
    const SpaceGroup_Record g;
    EXPECT_EQ(g.SG_NUMBER, 0);
    for (const std::string* t : {&g.HM_SYMBOL, &g.HALL_SYMBOL, &g.GEN_HALL_SYMBOL, &g.CRYS_SYSTEM, &g.LAUE_SYMBOL,
                                 &g.POINT_GROUP, &g.TABLE_SETTING, &g.SETTING_TYPE, &g.LATTICE_LETTER,
                                 &g.LATTICE_SYMBOL, &g.CENTRING_TEXT, &g.CENTROSYMMETRY})
        EXPECT_TRUE(t->empty());
    EXPECT_FALSE(g.HEXAGONAL_AXES);
    EXPECT_EQ(g.NUM_CENTRING + g.CENTRE_CODE + g.NUM_REDUCED_OPS + g.GENERAL_MULTIPLICITY + g.NUM_GENERATORS, 0);
    EXPECT_TRUE(g.LATT_TRANS.empty() && g.SYMOP.empty() && g.SYMOPSYMB.empty());
    EXPECT_EQ(g.WYCKOFF_SET.NUM_SITES, 0);
    for (const auto& b : g.ASYM_UNIT) EXPECT_TRUE(b[0] == 0.0f && b[1] == 0.0f);
    EXPECT_EQ(g.CENTRE_AT, (Vec3{0.0f, 0.0f, 0.0f}));
}

TEST(SetSpaceGroup, P1FromItsSymbol) {
    const Built b = build("P 1");
    ASSERT_FALSE(b.failed) << b.message;
    EXPECT_EQ(b.g.NUM_CENTRING, 1);
    ASSERT_EQ(b.g.LATT_TRANS.size(), 1u);
    EXPECT_EQ(b.g.LATT_TRANS[0], (Vec3{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(b.g.CENTRE_CODE, 1);
    EXPECT_EQ(b.g.CENTROSYMMETRY, "Acentric");
    EXPECT_EQ(b.g.NUM_REDUCED_OPS, 1);
    EXPECT_EQ(b.g.GENERAL_MULTIPLICITY, 1);
    EXPECT_EQ(b.g.SYMOPSYMB, std::vector<std::string>{"x,y,z"});
    EXPECT_EQ(b.g.SETTING_TYPE, "IT (Generated from Hermann-Mauguin symbol)");
    EXPECT_EQ(b.g.CENTRING_TEXT, Centring_Texts[0]);
    EXPECT_EQ(b.g.LATTICE_LETTER, "P");
    EXPECT_EQ(b.g.LATTICE_SYMBOL, "aP");
}

TEST(SetSpaceGroup, NumbersAndSettingChoices) {
    struct Case {
        std::string_view text;
        std::string_view hm;  // the row's symbol, in final case
        std::string_view setting;
    };
    const std::vector<Case> cases = {
        {"62", "P n m a", ""},        {" 62 ", "P n m a", ""},     {"48", "P n n n", "2"},
        {"48:1", "P n n n:1", "1"},   {"48:2", "P n n n", "2"},     {"48:0", "P n n n", "2"},
        {"146", "R 3", "H"},          {"146:1", "R 3", "H"},        {"146:2", "R 3:R", "R"},
        {"146:R", "R 3:R", "R"},      {"146:r", "R 3:R", "R"},      {"146:H", "R 3", "H"},
        {"146:h", "R 3", "H"},        {"166:R", "R -3 m:R", "R"},   {"14", "P 1 21/c 1", "b1"},
        {"227", "F d -3 m", "2"},     {"227:1", "F d -3 m:1", "1"}, {"230", "I a -3 d", ""},
        // ":2" takes the next row of the number, whatever it is; never a row of another number.
        {"230:2", "I a 3 d", ""},     {"1:2", "A 1", ""},      {"168:2", "P 6", ""},
    };
    for (const Case& c : cases) {
        const Built b = build(c.text);
        ASSERT_FALSE(b.failed) << c.text << ": " << b.message;
        EXPECT_EQ(b.g.HM_SYMBOL, c.hm) << c.text;
        EXPECT_EQ(b.g.TABLE_SETTING, c.setting) << c.text;
        EXPECT_EQ(b.g.SETTING_TYPE, "Generated from Hall symbol") << c.text;
    }
    // Rhombohedral axes: the threefold axis only permutes x, y, z.
    EXPECT_TRUE(build("146:H").g.HEXAGONAL_AXES);
    EXPECT_FALSE(build("146:R").g.HEXAGONAL_AXES);
    EXPECT_EQ(build("146:R").g.NUM_CENTRING, 1);
    EXPECT_EQ(build("146:H").g.NUM_CENTRING, 3);
}

TEST(SetSpaceGroup, NumbersOutOfRange) {
    for (std::string_view text : {"0", "231", "-3", "231:1"}) {
        const Built b = build(text);
        EXPECT_TRUE(b.failed) << text;
        EXPECT_EQ(b.message, " Number of Space Group out of limits");
        EXPECT_EQ(b.g, reset_record());
        const Built itc = build(text, "ITC");
        EXPECT_TRUE(itc.failed) << text;
        EXPECT_EQ(itc.message, " The number of the space group should be in the interval [1,230]");
        EXPECT_EQ(itc.g, reset_record());
    }
}

TEST(SetSpaceGroup, HallRowsOfTheSymbolRoad) {
    // These settings are built from their tabulated Hall symbols without a mode; mode "HMS"
    // asks for the symbol analysis.
    for (std::string_view hm : {"P N M 21", "P 21 N M", "P M 21 N", "B B M B", "C 4 2 21", "C -4 B 2", "F -4 D 2"}) {
        const Built b = build(hm);
        ASSERT_FALSE(b.failed) << hm << ": " << b.message;
        EXPECT_EQ(b.g.SETTING_TYPE, "Generated from Hall symbol") << hm;
        EXPECT_EQ(b.g.HALL_SYMBOL, SpaceGroup_Tables::Setting_Row(row_of(hm)).Hall_Symbol);
        const Built hms = build(hm, "HMS");
        EXPECT_EQ(hms.g.SETTING_TYPE, "IT (Generated from Hermann-Mauguin symbol)") << hm;
        EXPECT_EQ(hms.g.SG_NUMBER, b.g.SG_NUMBER);
    }
    // Other tabulated symbols go through the analysis; the flag text makes them use the Hall
    // symbol, whatever it holds.
    EXPECT_EQ(build("P N M A").g.SETTING_TYPE, "IT (Generated from Hermann-Mauguin symbol)");
    EXPECT_EQ(build("P N M A", std::nullopt, std::nullopt, std::nullopt, "").g.SETTING_TYPE, "Generated from Hall symbol");
    EXPECT_EQ(build("p nma", std::nullopt, std::nullopt, std::nullopt, "x").g.SETTING_TYPE, "Generated from Hall symbol");
}

TEST(SetSpaceGroup, HallSymbolsTabulatedOrNot) {
    // A tabulated Hall symbol is kept as the table writes it.
    const Built tab = build("-p 2ac 2n");
    ASSERT_FALSE(tab.failed) << tab.message;
    EXPECT_EQ(tab.g.SG_NUMBER, 62);
    EXPECT_EQ(tab.g.HALL_SYMBOL, "-P 2ac 2n");
    EXPECT_EQ(tab.g.HM_SYMBOL, "P n m a");

    // Not tabulated: read as a Hall symbol, upper-cased, without number or symbol; the classes
    // come from the operators; the inversion off the origin is named.
    for (std::optional<std::string_view> mode : {std::optional<std::string_view>{}, std::optional<std::string_view>{"hal"}}) {
        const Built b = build("p 1 -1n", mode);
        ASSERT_FALSE(b.failed) << b.message;
        EXPECT_EQ(b.g.SG_NUMBER, 0);
        EXPECT_EQ(b.g.HM_SYMBOL, "");
        EXPECT_EQ(b.g.HALL_SYMBOL, "P 1 -1N");
        EXPECT_EQ(b.g.SETTING_TYPE, "Generated from Hall symbol");
        EXPECT_EQ(b.g.LAUE_SYMBOL, "-1");
        EXPECT_EQ(b.g.POINT_GROUP, "-1");
        EXPECT_EQ(b.g.CENTRE_CODE, 0);
        EXPECT_EQ(b.g.CENTRE_AT, (Vec3{0.25f, 0.25f, 0.25f}));
        EXPECT_EQ(b.g.SYMOPSYMB, (std::vector<std::string>{"x,y,z", "-x+1/2,-y+1/2,-z+1/2"}));
        EXPECT_EQ(b.g.CENTROSYMMETRY, "Centric (-1 not at origin)  Gen(-1):-x+1/2,-y+1/2,-z+1/2");
        EXPECT_EQ(b.g.WYCKOFF_SET.NUM_SITES, 0);
    }
}

TEST(SetSpaceGroup, ColonSettingsTheTableDoesNotHoldGoToTheSymbolAnalysis) {
    // The table names origin choice 2 without a suffix; "P 42/n:2" was read as a Hall symbol
    // and gave a four-operator acentric group, "P n n n:2" an error. Both now give the
    // operators of their origin-choice-2 row (eight, the same set as cctbx's "P 42/n :2" and
    // "P n n n :2": sgtbx.space_group_info(s).group().all_ops()).
    auto ops = [](const SpaceGroup_Record& g) {
        std::vector<std::string> v(g.SYMOPSYMB.begin(), g.SYMOPSYMB.begin() + g.GENERAL_MULTIPLICITY);
        std::sort(v.begin(), v.end());
        return v;
    };
    // "R -3 c:H" (the table writes the hexagonal axes without a suffix) was refused.
    for (const auto& [suffixed, plain] :
         {std::pair{"P 42/n:2", "P 42/n"}, std::pair{"P n n n :2", "P n n n"}, std::pair{"R -3 c:H", "R -3 c"}}) {
        const Built b = build(suffixed);
        const Built ref = build(plain);
        ASSERT_FALSE(b.failed) << suffixed << ": " << b.message;
        ASSERT_FALSE(ref.failed) << ref.message;
        EXPECT_EQ(b.g.GENERAL_MULTIPLICITY, ref.g.GENERAL_MULTIPLICITY) << suffixed;
        EXPECT_EQ(b.g.CENTRE_CODE, 2) << suffixed;
        EXPECT_EQ(ops(b.g), ops(ref.g)) << suffixed;
        EXPECT_EQ(b.g.SETTING_TYPE, "IT (Generated from Hermann-Mauguin symbol)");
    }
    // A tabulated colon setting keeps its Hall road, and a Hall symbol its own.
    EXPECT_EQ(build("P 42/n:1").g.SETTING_TYPE, "Generated from Hall symbol");
    EXPECT_EQ(build("-P 4bc").g.SG_NUMBER, 86);
}

TEST(SetSpaceGroup, ASettingSuffixIsReadOrRefused) {
    // A suffix that no setting rule reads builds nothing, on the symbol road and as a Hall
    // symbol: "P 2 2 2:X" gave P 2 2 2.
    const std::vector<std::string_view> refused = {"P 2 2 2:X", "P 2 2 2:1", "P 2 2 2:H", "P 42/n:X",
                                                   "R -3 c:2",  "P 1 21/c 1:R", "P 21/n 21/m 21/a:2"};
    for (std::string_view text : refused)
        for (std::optional<std::string_view> mode :
             {std::optional<std::string_view>{}, std::optional<std::string_view>{"HMS"}, std::optional<std::string_view>{"HAL"}}) {
            const Built b = build(text, mode);
            EXPECT_TRUE(b.failed) << text << " " << mode.value_or("-");
            EXPECT_EQ(b.message, "Error in the provided symbol/number of the space group") << text << " " << mode.value_or("-");
            EXPECT_EQ(b.g.GENERAL_MULTIPLICITY, 0) << text << " " << mode.value_or("-");
        }
    // The suffixes a rule reads, a blank before the colon or not: the origin choice and the
    // axes they name.
    const std::vector<std::pair<std::string_view, std::string_view>> read = {
        {"P n n n :1", "P n n n:1"}, {"P n n n :2", "P n n n"}, {"R -3 m :R", "R -3 m:R"},
        {"R -3 m :H", "R -3 m"},     {"r 3:h", "R 3"},          {"F d -3 m :1", "F d -3 m:1"},
        {" P 42/n:2", "P 42/n"}};
    for (const auto& [text, hm] : read) {
        const Built b = build(text);
        ASSERT_FALSE(b.failed) << text << ": " << b.message;
        EXPECT_EQ(b.g.SG_NUMBER, build(hm).g.SG_NUMBER) << text;
        EXPECT_EQ(b.g.SYMOPSYMB, build(hm).g.SYMOPSYMB) << text;
    }
}

TEST(SetSpaceGroup, Modes) {
    const Built gen_lower = build("", "gen", std::vector<std::string>{"-x,-y,z"}, 1);
    EXPECT_FALSE(gen_lower.failed) << gen_lower.message;
    EXPECT_EQ(gen_lower.g.GENERAL_MULTIPLICITY, 2);
    const Built gen_long = build("", "  Generators", std::vector<std::string>{"-x,-y,z"}, 1);
    EXPECT_FALSE(gen_long.failed) << gen_long.message;

    for (std::string_view mode : {"XYZ", "", "GE"}) {
        const Built b = build("P 1", mode);
        EXPECT_TRUE(b.failed) << mode;
        EXPECT_EQ(b.message, " Problems in SpaceGroup") << mode;
        EXPECT_EQ(b.g, reset_record());
    }
    const std::vector<std::string> gens = {"-x,-y,z"};
    EXPECT_EQ(build("", "GEN").message, " Generators should be provided in GEN calling Set_SpaceGroup");
    EXPECT_EQ(build("", "GEN", gens).message, " Generators should be provided in GEN calling Set_SpaceGroup");
    EXPECT_EQ(build("", "FIX").message, " Generators should be provided if FIX option is Used");
    EXPECT_EQ(build("", "FIX", std::nullopt, 1).message, " Generators should be provided if FIX option is Used");
}

TEST(SetSpaceGroup, ModeHmsAndItc) {
    // A tabulated symbol with a setting suffix is built from its Hall symbol.
    const Built suffix = build("P N N N:1", "HMS");
    ASSERT_FALSE(suffix.failed) << suffix.message;
    EXPECT_EQ(suffix.g.SETTING_TYPE, "Generated from Hall symbol");
    EXPECT_EQ(suffix.g.HM_SYMBOL, "P n n n:1");

    // An untabulated full symbol: analysed as given, kept as given (lattice letter up).
    const Built full = build("P 21/N 21/M 21/A", "HMS");
    ASSERT_FALSE(full.failed) << full.message;
    EXPECT_EQ(full.g.SG_NUMBER, 0);
    EXPECT_EQ(full.g.HM_SYMBOL, "P 21/n 21/m 21/a");
    EXPECT_EQ(full.g.NUM_GENERATORS, 0);
    EXPECT_EQ(full.g.GENERAL_MULTIPLICITY, 8);
    EXPECT_EQ(full.g.LAUE_SYMBOL, "mmm");
    EXPECT_EQ(full.g.POINT_GROUP, "mmm");
    EXPECT_EQ(full.g.SETTING_TYPE, "IT (Generated from Hermann-Mauguin symbol)");

    const Built tabulated = build("c 2/c", "hms");
    EXPECT_EQ(tabulated.g.SG_NUMBER, 15);
    EXPECT_EQ(tabulated.g.NUM_GENERATORS, 1);
    EXPECT_EQ(build("F M -3 M", "HMS").g.NUM_GENERATORS, 3);
    EXPECT_EQ(build("P N M A", "HMS").g.NUM_GENERATORS, 2);

    const Built itc = build("14", "ITC");
    ASSERT_FALSE(itc.failed) << itc.message;
    EXPECT_EQ(itc.g.SG_NUMBER, 14);
    EXPECT_EQ(itc.g.SETTING_TYPE, "Generated from explicit IT generators");
    EXPECT_EQ(itc.g.GENERAL_MULTIPLICITY, 4);
    EXPECT_EQ(build("48", "ITC").g.HM_SYMBOL, "P n n n");
    EXPECT_EQ(build("48:1", "ITC").g.HM_SYMBOL, "P n n n:1");
    EXPECT_EQ(build("F d -3 m", "ITC").g.GENERAL_MULTIPLICITY, 192);
    const Built bad = build("Q 1", "ITC");
    EXPECT_TRUE(bad.failed);
    EXPECT_EQ(bad.message, " Problems in SpaceGroup: Q 1 => the HM symbol or the number is incorrect");
}

TEST(SetSpaceGroup, AFailedAnalysisOfATabulatedSymbolIsReported) {
    // The first 12 characters name a tabulated setting, the rest is no symbol: the analysis
    // fails, and the table look-ups that follow do not hide it.
    for (std::optional<std::string_view> mode : {std::optional<std::string_view>{}, std::optional<std::string_view>{"HMS"}}) {
        const Built b = build("P 1 21/C 1   Q", mode);
        EXPECT_TRUE(b.failed);
        EXPECT_EQ(b.message, " The symbol: Q is not allowed");
        EXPECT_EQ(b.g.GENERAL_MULTIPLICITY, 0);
        EXPECT_TRUE(b.g.SYMOP.empty());
    }
}

TEST(SetSpaceGroup, Generators) {
    // An invalid generator stops the construction with the check's message.
    const Built bad = build("", "GEN", std::vector<std::string>{"-x,-y,z", "x,x,z"}, 2);
    EXPECT_TRUE(bad.failed);
    EXPECT_EQ(bad.message,
              "The matrix corresponding to a generator has a determinant with absolute value different of 1.0");
    EXPECT_EQ(bad.g, reset_record());

    // Generators of P 21/c, identified among the tabulated settings; an untabulated symbol
    // text with generators takes the same road without a mode.
    const std::vector<std::string> gens = {"-x,y+1/2,-z+1/2", "-x,-y,-z", "x,y,z"};
    for (std::optional<std::string_view> mode : {std::optional<std::string_view>{"GEN"}, std::optional<std::string_view>{}}) {
        const Built b = build("my group", mode, gens, 2);
        ASSERT_FALSE(b.failed) << b.message;
        EXPECT_EQ(b.g.GENERAL_MULTIPLICITY, 4);
        EXPECT_EQ(b.g.CENTRE_CODE, 2);
        EXPECT_EQ(b.g.SG_NUMBER, 14);
        EXPECT_EQ(b.g.NUM_GENERATORS, 1);
    }
    // The count limits the texts used; a count beyond the texts given reads only those.
    EXPECT_EQ(build("", "GEN", gens, 1).g.GENERAL_MULTIPLICITY, 2);
    const Built beyond = build("", "GEN", gens, 1000);
    EXPECT_FALSE(beyond.failed) << beyond.message;
    EXPECT_EQ(beyond.g.GENERAL_MULTIPLICITY, 4);
    EXPECT_EQ(build("", "FIX", gens, 1000).g.GENERAL_MULTIPLICITY, 3);

    // A translation of forty digits next to the negated rotation: the pair's sum of twelfths
    // overflowed an int (found by fuzzing); only the translations modulo a cell edge count.
    const Built absurd =
        build("", "GEN", std::vector<std::string>{"-x,-y,z+3333333333333333333333333333333333333333", "x,y,-z+1/2"}, 2);
    EXPECT_TRUE(absurd.failed || absurd.g.GENERAL_MULTIPLICITY >= 1);
}

TEST(SetSpaceGroup, FixedLists) {
    const std::vector<std::string> ops = {"x,y,z", "-x,-y,z", "x+1/2,y+1/2,z", "-x+1/2,-y+1/2,z"};
    for (std::string_view letter : {"", "C", "P"}) {
        const Built b = build(letter, "FIX", ops, 4);
        ASSERT_FALSE(b.failed) << b.message;
        EXPECT_EQ(b.g.GENERAL_MULTIPLICITY, 4) << letter;
        EXPECT_EQ(b.g.NUM_REDUCED_OPS, 4);
        EXPECT_EQ(b.g.NUM_GENERATORS, 3);
        EXPECT_EQ(b.g.SYMOPSYMB, ops);
        EXPECT_EQ(b.g.HM_SYMBOL, "unknown");
        EXPECT_EQ(b.g.HALL_SYMBOL, "unknown");
        EXPECT_EQ(b.g.TABLE_SETTING, "Fixed");
        EXPECT_EQ(b.g.SETTING_TYPE, "Non-Conventional (user-given operators)");
        EXPECT_EQ(b.g.CRYS_SYSTEM, "");
    }
    // A blank text asks for the lattice of the translations found among the operators.
    EXPECT_EQ(build("", "FIX", ops, 4).g.LATTICE_LETTER, "C");
    EXPECT_EQ(build("C", "FIX", ops, 4).g.LATTICE_LETTER, "C");

    // A fixed list with its inversion off the origin names that operator of its own list.
    const std::vector<std::string> centric = {"x,y,z", "-x+1/2,-y,-z"};
    const Built b = build("P", "FIX", centric, 2);
    ASSERT_FALSE(b.failed) << b.message;
    EXPECT_EQ(b.g.GENERAL_MULTIPLICITY, 2);
    EXPECT_EQ(b.g.CENTRE_CODE, 0);
    EXPECT_EQ(b.g.CENTROSYMMETRY, "Centric (-1 not at origin)  Gen(-1):-x+1/2,-y,-z");
}

TEST(SetSpaceGroup, FullOperatorListOrder) {
    // Centre at the origin: the inversion images follow the reduced set, then the centring
    // translates of that block.
    const Built b = build("C 2/c");
    ASSERT_FALSE(b.failed) << b.message;
    EXPECT_EQ(b.g.SYMOPSYMB,
              (std::vector<std::string>{"x,y,z", "-x,y,-z+1/2", "-x,-y,-z", "x,-y,z+1/2", "x+1/2,y+1/2,z",
                                        "-x+1/2,y+1/2,-z+1/2", "-x+1/2,-y+1/2,-z", "x+1/2,-y+1/2,z+1/2"}));
    EXPECT_EQ(b.g.CENTROSYMMETRY, "Centric (-1 at origin)");
    EXPECT_EQ(b.g.NUM_REDUCED_OPS, 2);
    for (const SymOp_Record& op : b.g.SYMOP)
        for (float t : op.TRANS_VECTOR) EXPECT_TRUE(t >= 0.0f && t < 1.0f);
}

TEST(SetSpaceGroup, HexagonalAxes) {
    for (std::string_view s : {"P 3", "P 6/M M M", "R 3", "P 31 2 1"}) EXPECT_TRUE(build(s).g.HEXAGONAL_AXES) << s;
    for (std::string_view s : {"R 3:R", "P M -3 M", "I A -3 D", "P 4/M M M", "P 1"}) EXPECT_FALSE(build(s).g.HEXAGONAL_AXES) << s;
    build("P 6");
    EXPECT_TRUE(Hexagonal_Axes);
    build("P 4");
    EXPECT_FALSE(Hexagonal_Axes);
}

TEST(SetSpaceGroup, RebuildingLeavesNothingOfTheFormerGroup) {
    SpaceGroup_Record g;
    Set_SpaceGroup("F d -3 m:1", g);
    ASSERT_FALSE(Err_SpaceGroup);
    Set_SpaceGroup("P 1", g);
    EXPECT_EQ(g, build("P 1").g);
    Set_SpaceGroup("F m -3 m", g);
    Set_SpaceGroup("231", g);
    EXPECT_EQ(g, reset_record());
}

TEST(SetSpaceGroup, SymbolCase) {
    EXPECT_EQ(build("P 21/C").g.HM_SYMBOL, "P 21/c");
    EXPECT_EQ(build("f m -3 m").g.HM_SYMBOL, "F m -3 m");
    EXPECT_EQ(build("P N N N:1").g.HM_SYMBOL, "P n n n:1");
    EXPECT_EQ(build("R -3 M:R").g.HM_SYMBOL, "R -3 m:R");
}

// The special positions need the Wyckoff table; they are checked only when it has rows.
bool wyckoff_table_filled() {
    SpaceGroup_Tables::Fill_Wyckoff_Table();
    for (const auto& row : SpaceGroup_Tables::Wyckoff_Table)
        if (!row.HM_SYMBOL.empty()) return true;
    return false;
}

// The older cubic notation without the bar, which the table holds as rows of its own after the
// symbols with the bar, builds the group of the symbol with the bar and is named by it, with
// its special positions, with or without the mode of the symbol analysis; a symbol that only resembles one ("P 3", a group
// of its own) is untouched.
TEST(SetSpaceGroup, AnOlderCubicSymbolIsTheTablesSymbolWithTheBar) {
    struct Case {
        std::string_view older, table;
        std::optional<std::string_view> mode;
    };
    for (const Case& c : {Case{"F m 3 m", "F m -3 m", std::nullopt}, Case{"P m 3", "P m -3", std::nullopt},
                          Case{"I a 3 d", "I a -3 d", std::nullopt}, Case{"P n 3 n", "P n -3 n", std::nullopt},
                          Case{"F d 3 m", "F d -3 m", std::nullopt}, Case{"f m 3 m", "F m -3 m", std::nullopt},
                          Case{"F m 3 m", "F m -3 m", "HMS"}}) {
        SCOPED_TRACE(std::string(c.older) + (c.mode ? " mode " + std::string(*c.mode) : std::string()));
        const Built older = build(c.older, c.mode), table = build(c.table);
        ASSERT_FALSE(older.failed) << older.message;
        EXPECT_EQ(older.g.HM_SYMBOL, c.table);
        EXPECT_EQ(older.g.SG_NUMBER, table.g.SG_NUMBER);
        EXPECT_EQ(older.g.HALL_SYMBOL, table.g.HALL_SYMBOL);
        EXPECT_EQ(older.g.TABLE_SETTING, table.g.TABLE_SETTING);
        EXPECT_EQ(older.g.SYMOPSYMB, table.g.SYMOPSYMB);
        EXPECT_EQ(older.g.WYCKOFF_SET.NUM_SITES, table.g.WYCKOFF_SET.NUM_SITES);
        if (wyckoff_table_filled()) {
            EXPECT_GT(older.g.WYCKOFF_SET.NUM_SITES, 0);
        }
    }
    EXPECT_EQ(build("P 3").g.HM_SYMBOL, "P 3");
    EXPECT_EQ(build("P 3").g.SG_NUMBER, 143);
    EXPECT_EQ(build("R 3").g.SG_NUMBER, 146);
}

TEST(SetSpaceGroupWyckoff, PMinus1HasEightCentres) {
    if (!wyckoff_table_filled()) GTEST_SKIP() << "Wyckoff table rows not built in";
    const Built b = build("P -1");
    ASSERT_FALSE(b.failed) << b.message;
    const std::vector<std::string> expected = {"0,0,0",     "0,0,1/2",   "0,1/2,0",   "1/2,0,0",
                                               "1/2,1/2,0", "1/2,0,1/2", "0,1/2,1/2", "1/2,1/2,1/2"};
    ASSERT_EQ(b.g.WYCKOFF_SET.NUM_SITES, 8);
    for (int s = 0; s < 8; ++s) {
        const Wyckoff_Site_Record& site = b.g.WYCKOFF_SET.SITE[static_cast<std::size_t>(s)];
        EXPECT_EQ(site.POS_TEXT[0], expected[static_cast<std::size_t>(s)]);
        EXPECT_EQ(site.NUM_POS, 1);
        EXPECT_EQ(site.SITE_MULT, 1);
    }
}

TEST(SetSpaceGroupWyckoff, OrbitsOfSpecialPositions) {
    if (!wyckoff_table_filled()) GTEST_SKIP() << "Wyckoff table rows not built in";
    // Number 14 lands on the full symbol with unique axis b: its short key finds the row.
    for (std::string_view text : {"14", "P 21/c"}) {
        const Built b = build(text);
        ASSERT_FALSE(b.failed) << b.message;
        ASSERT_EQ(b.g.WYCKOFF_SET.NUM_SITES, 4) << text;
        const Wyckoff_Site_Record& a = b.g.WYCKOFF_SET.SITE[0];
        EXPECT_EQ(a.POS_TEXT[0], "0,0,0");
        EXPECT_EQ(a.NUM_POS, 2);
        EXPECT_EQ(a.POS_TEXT[1], "0,1/2,1/2");
        EXPECT_EQ(a.SITE_MULT, 2);
    }
    // A centred group: centring translates of a position are no new positions.
    const Built c = build("C 2/m");
    ASSERT_GE(c.g.WYCKOFF_SET.NUM_SITES, 1);
    for (int s = 0; s < c.g.WYCKOFF_SET.NUM_SITES; ++s) {
        const Wyckoff_Site_Record& site = c.g.WYCKOFF_SET.SITE[static_cast<std::size_t>(s)];
        Rot3 S{};
        Vec3 u{};
        Read_SymOp_Text_Check(site.POS_TEXT[0], 1, S, u, false);
        const Vec3 x{S[0][0] * 0.13f + S[0][1] * 0.29f + S[0][2] * 0.41f + u[0],
                     S[1][0] * 0.13f + S[1][1] * 0.29f + S[1][2] * 0.41f + u[1],
                     S[2][0] * 0.13f + S[2][1] * 0.29f + S[2][2] * 0.41f + u[2]};
        EXPECT_EQ(site.SITE_MULT, Position_Multiplicity(x, c.g)) << site.POS_TEXT[0];
        EXPECT_EQ(site.SITE_MULT, 2 * site.NUM_POS);
    }
    // Rebuilding in the same record leaves no text of the former positions.
    SpaceGroup_Record g;
    Set_SpaceGroup("F m -3 m", g);
    Set_SpaceGroup("P 2", g);
    const Built p2 = build("P 2");
    EXPECT_EQ(g, p2.g);
}

}  // namespace

// What a build leaves: the record and the module's lattice and error state.
struct Build_State {
    SpaceGroup_Record g;
    bool failed = false;
    std::string message;
    char letter = ' ';
    int index = 0;
    int centrings = 0;
    std::array<Vec3, Max_Centring_Vectors> vectors{};
    bool hexagonal = false;
    bool operator==(const Build_State&) const = default;
};

Build_State build_state(std::string_view symbol) {
    Build_State s;
    Set_SpaceGroup(symbol, s.g);
    s.failed = Err_SpaceGroup;
    s.message = Err_SpaceGroup_Mess;
    s.letter = Lattice_Letter;
    s.index = Lattice_Index;
    s.centrings = Centring_Count;
    s.vectors = Centring_Vectors;
    s.hexagonal = Hexagonal_Axes;
    return s;
}

TEST(SetSpaceGroup, AHallSymbolBuiltAgainLeavesWhatItsFirstBuildLeft) {
    // Tabulated and untabulated Hall symbols (with a centre off the origin and a change of
    // basis), and Hall symbols that fail with and without a message.
    for (const std::string_view symbol : {"-P 2ac 2n", "-F 4vw 2vw 3", "P 31 2c (0 0 1)", "-P 2yb (1 0 0)",
                                          "P 2 -1n", "I 4 2 2 -1ab (0 1 0)", "P 2 2 2 2 2", "Q 2", "P 7"}) {
        SCOPED_TRACE(symbol);
        // The same state before each build: another lattice, then a failure in between.
        SpaceGroup_Record scratch;
        Set_SpaceGroup("F m -3 m", scratch);
        Set_SpaceGroup("P 9 9 9 9 9", scratch);
        const Build_State first = build_state(symbol);
        // Built again twice: the group is kept when it is built a second time.
        for (int pass = 0; pass < 2; ++pass) {
            Set_SpaceGroup("F m -3 m", scratch);
            Set_SpaceGroup("P 9 9 9 9 9", scratch);
            EXPECT_TRUE(build_state(symbol) == first);
        }
        Set_SpaceGroup("F m -3 m", scratch);
        Set_SpaceGroup("P 9 9 9 9 9", scratch);
        const Build_State again = build_state(symbol);
        EXPECT_TRUE(again == first);
        EXPECT_EQ(again.message, first.message);
        EXPECT_EQ(again.g.SYMOPSYMB, first.g.SYMOPSYMB);
        // A fresh computation through the Hall interpretation itself agrees.
        int crystal_system = 0, centric = 0, lattice = 0, count = 0, generators = 0;
        std::array<Rot3, Max_Table_Operators> rotations{};
        std::array<Vec3, Max_Table_Operators> translations{};
        std::string bravais;
        Vec3 centre{};
        Group_From_Hall_Symbol(crystal_system, centric, lattice, count, rotations, translations, bravais, centre,
                               generators, symbol);
        if (!first.failed) {
            EXPECT_FALSE(Err_SpaceGroup);
            EXPECT_EQ(again.g.NUM_REDUCED_OPS, count);
            EXPECT_EQ(again.g.NUM_GENERATORS, generators);
            EXPECT_EQ(std::string(1, Lattice_Letter), again.g.LATTICE_LETTER);
        }
    }
    // A failure built twice gives its message twice.
    const Build_State failed = build_state("P 2 2 2 2 2");
    EXPECT_TRUE(failed.failed);
    EXPECT_EQ(base::trim(failed.message), " More than four rotation tokens in the Hall symbol: P 2 2 2 2 2");
    EXPECT_TRUE(build_state("P 2 2 2 2 2") == failed);
}
