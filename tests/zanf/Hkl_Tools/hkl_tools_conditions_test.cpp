// The reflection-condition report and the listings of reflection lists and of the
// asymmetric unit.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "base/Text.h"
#include "base/Units.h"
#include "tests/zanf/Hkl_Tools/hkl_tools_fixture.h"

namespace {

using namespace Hkl_Tools;
using hkl_fixture::group;

// Checks printed text line by line: the catalogue of 58 reflection conditions, the report naming
// those that hold for a group, and the listings of the asymmetric unit and of reflection lists.
// Report tests go through an array of fixed-width lines that is trimmed and, where only the
// numbers matter, reduced to them. Listing tests write to a memory unit and read the lines back.
// Every capture shares this one unit number, so captures follow one another and are not nested.
constexpr int unit = 71;

// The lines written on a memory unit by f.
template <class F>
std::vector<std::string> written(F f) {
    base::open_memory_unit(unit);
    f(unit);
    // The unit stands at its end after f has written; without the rewind the loop below would not
    // read from the first line.
    base::rewind_unit(unit);
    std::vector<std::string> lines;
    std::string line;
    while (base::read_line(unit, line) == 0) lines.push_back(line);
    base::close_unit(unit);
    return lines;
}

std::vector<std::string> report(const SpaceGroup_Record& g) {
    std::array<std::string, 80> lines;
    int count = -1;
    // The count is that of the whole printout even when the array is shorter, so the 80 entries
    // must exceed it for the loop below. The limit of 70 also leaves spare entries, which have to
    // come back as 132 blanks.
    Get_Refl_Condition_Lines(g, count, lines, 132);
    EXPECT_LE(count, 70);
    std::vector<std::string> out;
    // Only trailing blanks go: the expected texts keep their indent, and a blank line becomes an
    // empty string but keeps its place.
    for (int i = 0; i < count; ++i) out.push_back(base::trim(lines[static_cast<std::size_t>(i)]));
    for (std::size_t i = static_cast<std::size_t>(count); i < lines.size(); ++i)
        EXPECT_EQ(lines[i], std::string(132, ' '));
    return out;
}

// The condition numbers reported, in order.
std::vector<int> numbers(const std::vector<std::string>& lines) {
    std::vector<int> n;
    for (const std::string& l : lines)
        if (l.rfind("     #", 0) == 0) n.push_back(std::stoi(l.substr(6, 2)));
    return n;
}

TEST(HklConditions, Catalogue) {
    Fill_Refl_Condition_Texts();
    ASSERT_EQ(Refl_Condition_Texts.size(), 58u);
    for (const std::string& t : Refl_Condition_Texts) EXPECT_EQ(t.size(), 80u);
    const std::vector<std::pair<int, std::string>> spots = {
        {1, "(h k l)    h+k=2n : xy0 centred face (C)"},
        {10, "(  0  k  l)   k+l=4n : (100) glide plane with b/4 +- c/4 translations (d)"},
        {19, "(  h  -h   0 l) l=2n : (11-20) glide plane with c/2 translation (c)"},
        {33, "(  h  k  k)  2k+h=4n : (01-1) glide plane with +-a/4 + b/4 +- c/4 translation(d)"},
        {42, "(h 0 0)      h=4n : screw axis // [100] with  a/4 translation (41)"},
        {43, "(h 0 0)      h=4n : screw axis // [100] with 3a/4 translation (43)"},
        {55, "(0 0 0 l)    l=3n : screw axis // [00l] axis with 2c/6 translation (62)"},
        {58, "(0 0 0 l)    l=6n : screw axis // [00l] axis with 5c/6 translation (65)"},
    };
    // Conditions are numbered from 1 and stored from 0, so number 58 is read at index 57.
    for (const auto& [n, t] : spots) EXPECT_EQ(base::trim(Refl_Condition_Texts[static_cast<std::size_t>(n - 1)]), t) << n;
    // Numbers 25 and 28 share one text, as do 26 and 32, and 27 and 36. Equal wording therefore
    // does not mean one entry, and a report can show the same text under two numbers.
    EXPECT_EQ(Refl_Condition_Texts[24], Refl_Condition_Texts[27]);
    EXPECT_EQ(Refl_Condition_Texts[25], Refl_Condition_Texts[31]);
    EXPECT_EQ(Refl_Condition_Texts[26], Refl_Condition_Texts[35]);
}

TEST(HklConditions, PrimitiveGroupWithoutConditions) {
    const std::vector<std::string> expected = {
        "",
        "  >>> Integral reflections conditions for centred lattices:",
        " " + std::string(58, '-'),
        "",
        "      =====>>> no general reflection condition",
        "",
        "  >>> Zonal reflections conditions for glide planes:",
        " " + std::string(51, '-'),
        "",
        "      =====>>> no zonal reflection condition",
        "",
        "  >>> Serial reflections conditions for screw axes:",
        " " + std::string(51, '-'),
        "",
        "      =====>>> no serial reflection condition",
    };
    // The comparison covers all 15 lines, so it also fixes the blank lines and the rule under each
    // heading: the first is a blank and 58 dashes, 59 columns like its heading.
    EXPECT_EQ(report(group("P 1")), expected);
}

TEST(HklConditions, ConditionsByGroup) {
    struct C {
        const char* symbol;
        std::vector<int> expected;
    };
    // A condition is listed whenever the absences satisfy it, not only when its own element is in
    // the symbol. In P 61 (0 0 l) needs l=6n, which implies l=3n, so 55 stands beside 58. In C m m
    // m the centring h+k=2n alone leaves only even h in (h 0 0).
    const std::vector<C> cases = {
        {"C m m m", {1, 7, 11, 17, 40, 44}},
        {"P -3 c 1", {19, 20, 21, 52}},
        {"P 61", {52, 53, 54, 55, 56, 57, 58}},
        // The obverse centring alone also makes (0 0 l) absent unless l = 3n.
        {"R 3", {6, 53, 54}},
    };
    for (const C& c : cases) EXPECT_EQ(numbers(report(group(c.symbol))), c.expected) << c.symbol;
    // Centred lattices in their section.
    std::vector<int> f = numbers(report(group("F m -3 m")));
    EXPECT_EQ(std::vector<int>(f.begin(), f.begin() + 4), (std::vector<int>{1, 2, 3, 5}));
    // Numbers up to 6 belong to centred lattices, so the fifth number being above 6 shows that the
    // first section ended after 1, 2, 3 and 5.
    EXPECT_GT(f[4], 6);
    const std::vector<int> i = numbers(report(group("I 4/m m m")));
    EXPECT_EQ(i[0], 4);
    EXPECT_GT(i[1], 6);
    int twice = 0;
    for (int n : i) twice += n == 25 || n == 28;
    // Both numbers of the shared text are reported, each once; merging equal texts would lose one.
    EXPECT_EQ(twice, 2);
    const std::vector<std::string> c = report(group("C m m m"));
    // Index 4 is the first condition line, after a blank line, the heading, its rule and another
    // blank line.
    EXPECT_EQ(c[4], "     # 1: (h k l)    h+k=2n : xy0 centred face (C)");
}

TEST(HklConditions, WrittenReportAndShortArrays) {
    const SpaceGroup_Record g = group("P 61");
    const std::vector<std::string> lines =
        written([&](int u) { Write_Refl_Conditions(g, u); });
    std::vector<std::string> trimmed;
    for (const std::string& l : lines) trimmed.push_back(base::trim(l));
    EXPECT_EQ(trimmed, report(g));
    // An array shorter than the printout keeps the first lines and reports the full count.
    std::array<std::string, 3> few;
    int count = 0;
    Get_Refl_Condition_Lines(g, count, few, 20);
    EXPECT_EQ(count, static_cast<int>(lines.size()));
    // The width argument cuts the line at 20 characters, indent included.
    EXPECT_EQ(few[1], "  >>> Integral refle");
    // Without a unit nothing is written.
    EXPECT_NO_THROW(Write_Refl_Conditions(g));
}

TEST(HklListings, AsymmetricUnitLine) {
    SpaceGroup_Record g = group("P 1 21/c 1");
    g.TABLE_SETTING = "b1";
    g.LAUE_SYMBOL = "2/m";
    const std::vector<std::string> lines = written([&](int u) { Write_Asu_Info(g, u); });
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], " => Reciprocal Asymmetric Unit ");
    EXPECT_EQ(lines[1], base::pad("    [2/m  ]  hkl: k >=0, l >=0   hk0: h >=0", 123));
    // Only the setting text changes here, while the operators stay those of unique axis b. The
    // printed line follows the letter: b puts the extra condition on hk0, c on h0l.
    g.TABLE_SETTING = "-c1";
    EXPECT_EQ(written([&](int u) { Write_Asu_Info(g, u); })[1],
              base::pad("    [2/m  ]  hkl: k >=0, l >=0   h0l: h >=0", 123));
    SpaceGroup_Record z = group("P 4/m m m");
    // With number 0 the region is chosen by the Laue text, which the next check prints.
    z.SG_NUMBER = 0;
    EXPECT_EQ(written([&](int u) { Write_Asu_Info(z, u); })[1],
              base::pad("    [4/mmm]  hkl: h >=0, k >=0, l >=0 and h >=k", 123));
    // The error flag is shared by the module, so it is cleared first to tie the error below to the
    // "-3m1" call, and again afterwards to keep it from later tests.
    Clear_Hkl_Error();
    z.LAUE_SYMBOL = "-3m1";
    EXPECT_TRUE(written([&](int u) { Write_Asu_Info(z, u); }).empty());
    EXPECT_TRUE(Hkl_Error);
    EXPECT_EQ(base::trim(Hkl_Error_Message), " SpaceGroup Laue Wrong");
    Clear_Hkl_Error();
    EXPECT_FALSE(Hkl_Error);
}

TEST(HklListings, ReflectionList) {
    Refl_List_Record list;
    Init_Refl_List(list, 3);
    EXPECT_EQ(list.Refl_Count, 3);
    ASSERT_EQ(list.Refl.size(), 3u);
    EXPECT_EQ(list.Refl[2], Refl_Record{});
    Init_Refl_List(list, -2);
    // A negative size is kept as the count while the array stays empty, so the two can differ.
    EXPECT_EQ(list.Refl_Count, -2);
    EXPECT_TRUE(list.Refl.empty());
    Init_Refl_List(list);
    EXPECT_EQ(list.Refl_Count, 0);
    // An empty list: the ranges start from the extreme integers and show as asterisks.
    const std::vector<std::string> empty = written([&](int u) { Write_Refl_List(list, u); });
    const std::vector<std::string> expected = {
        "    LIST OF REFLECTIONS AND STRUCTURE FACTORS",
        "    =================================================",
        "",
        "   H   K   L   Mult  SinTh/Lda    |Fobs|      SFobs        |Fc|       Delta",
        "",
        " ",
        " ",
        " => Number of Reflections:      0",
        " => H_max: ****    K_max: ****    L_max: ****",
        " => H_min: ****    K_min: ****    L_min: ****",
        " ",
    };
    EXPECT_EQ(empty, expected);
    Init_Refl_List(list, 1);
    // The values are not in print order: the row shows 0.125 first, then 10.5, 0.25 and 10.0, and
    // ends with 10.5 - 10.0 = 0.5.
    list.Refl[0] = Refl_Record{{1, -2, 3}, 4, 10.5f, 10.0f, 0.25f, 0.125f, 0, 0, 0};
    const std::vector<std::string> one = written([&](int u) { Write_Refl_List(list, u, "nuclear"); });
    EXPECT_EQ(one[2], "    LIST OF REFLECTIONS AND STRUCTURE FACTORS(NEUTRONS)");
    EXPECT_EQ(one[3], "    " + std::string(51, '='));
    EXPECT_EQ(one[7], "   1  -2   3    4     0.12500    10.50000     0.25000    10.00000     0.50000");
    // With a single reflection the maximum of k is -2; a search started from 0 would print 0.
    EXPECT_EQ(one[11], " => H_max:    1    K_max:   -2    L_max:    3");
    EXPECT_EQ(written([&](int u) { Write_Refl_List(list, u, "NuC"); })[2],
              "    LIST OF REFLECTIONS AND STRUCTURE FACTORS(X-RAYS)");
}

}  // namespace
