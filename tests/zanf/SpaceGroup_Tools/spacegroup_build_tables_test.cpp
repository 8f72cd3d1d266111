// Every tabulated setting built through the constructor, by its Hermann-Mauguin symbol, by its
// Hall symbol and by number, against the operators of an independent library
// (tests/data/spacegroup_tables_groups.txt, see spacegroup_tables_groups.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/Text.h"
#include "zanf/Numeric_Tools.h"
#include "tests/zanf/spacegroup_tables_groups.h"
#include "zanf/SpaceGroup_Tables.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using namespace SpaceGroup_Tools;
using SpaceGroup_Tables::Setting_Table_Rows;

// The file is read on the first call and kept for the whole run, so every test shares one copy.
// Entry f - 1 belongs to table row f, which expect_row_group checks before it relies on it.
const std::vector<sg_test::RefGroup>& reference() {
    static const std::vector<sg_test::RefGroup> groups = sg_test::load_reference_groups();
    return groups;
}

// Rows count from 1 and the array from 0. f must lie in 1..Num_Settings; 0, the "not found" answer
// of first_row_of_hm, is not a row.
const SpaceGroup_Tables::SpaceGroup_Setting_Record& row(int f) { return Setting_Table_Rows[static_cast<std::size_t>(f - 1)]; }

// Rounding matters because thirds and sixths are inexact as floats: 5/6 times 24 comes out just
// under 20, and a plain cast would cut it to 19.
int t24(float v) { return sg_test::mod24(static_cast<int>(std::lround(24.0 * v))); }

// A set makes the comparison independent of the order in which operators are listed. It would also
// swallow a repeated operator, so the count is checked separately against the reference order.
std::set<sg_test::Op> operators_of(const SpaceGroup_Record& g) {
    std::set<sg_test::Op> s;
    for (const SymOp_Record& op : g.SYMOP) {
        sg_test::Op o;
        o.r = op.ROT_MATRIX;
        for (int i = 0; i < 3; ++i) o.t[i] = t24(op.TRANS_VECTOR[i]);
        s.insert(o);
    }
    return s;
}

// The orientation-free class of a symbol, as the reference library names it.
std::string abstract_class(std::string s) {
    // Symbols that differ only in how the axes are oriented share one name, so "-4m2" and "-42m"
    // compare equal. A symbol without an entry passes through unchanged.
    static const std::map<std::string, std::string> m = {
        {"m2m", "mm2"}, {"2mm", "mm2"}, {"-4m2", "-42m"}, {"-6m2", "-62m"}, {"312", "32"}, {"321", "32"},
        {"31m", "3m"}, {"3m1", "3m"}, {"-31m", "-3m"}, {"-3m1", "-3m"}, {"-3m R", "-3m"}, {"-3 R", "-3"},
        {"m3", "m-3"}, {"m3m", "m-3m"}};
    const auto it = m.find(s);
    return it == m.end() ? s : it->second;
}

// Each test is an upper bound, so the order of the lines decides: 146 falls through to "Trigonal",
// 168 to "Hexagonal".
std::string crystal_system_of_number(int n) {
    if (n <= 2) return "Triclinic";
    if (n <= 15) return "Monoclinic";
    if (n <= 74) return "Orthorhombic";
    if (n <= 142) return "Tetragonal";
    if (n <= 167) return "Trigonal";
    if (n <= 194) return "Hexagonal";
    return "Cubic";
}

// The record describes the group of table row f.
void expect_row_group(const SpaceGroup_Record& g, int f, const std::string& how) {
    const sg_test::RefGroup& ref = reference()[static_cast<std::size_t>(f - 1)];
    // A failed ASSERT leaves only this helper; the caller's loop goes on to its next row.
    ASSERT_EQ(ref.row, f);
    SCOPED_TRACE(how + " row " + std::to_string(f) + " " + std::string(row(f).HM_Symbol));
    // The error flag is module state from the latest build, so this helper must run before
    // anything else is built.
    ASSERT_FALSE(Err_SpaceGroup) << Err_SpaceGroup_Mess;
    EXPECT_EQ(g.SG_NUMBER, row(f).Group_Number);
    EXPECT_EQ(g.HALL_SYMBOL, row(f).Hall_Symbol);
    EXPECT_EQ(g.CRYS_SYSTEM, crystal_system_of_number(row(f).Group_Number));
    EXPECT_EQ(abstract_class(g.LAUE_SYMBOL), ref.laue);
    EXPECT_EQ(abstract_class(g.POINT_GROUP), ref.point_group);
    EXPECT_EQ(g.GENERAL_MULTIPLICITY, ref.order);
    EXPECT_EQ(g.NUM_CENTRING, static_cast<int>(ref.lattice.size()));
    EXPECT_EQ(static_cast<int>(g.LATT_TRANS.size()), g.NUM_CENTRING);
    // Code 1 means no inversion, 2 an inversion at the origin, 0 an inversion elsewhere. "P 1
    // -1n", with its centre at 1/4,1/4,1/4, has code 0.
    const int code = !ref.centric ? 1 : (ref.inversion == sg_test::Tr{0, 0, 0} ? 2 : 0);
    EXPECT_EQ(g.CENTRE_CODE, code);
    // Only the beginning is compared, because for code 0 the record appends the inversion operator
    // after the fixed text.
    EXPECT_EQ(base::trim(g.CENTROSYMMETRY).substr(0, Centrosymmetry_Texts[static_cast<std::size_t>(code)].size()),
              Centrosymmetry_Texts[static_cast<std::size_t>(code)]);
    EXPECT_EQ(operators_of(g), ref.all());
    // This has to be fatal: the loop below indexes the texts by operator number.
    ASSERT_EQ(static_cast<int>(g.SYMOPSYMB.size()), g.GENERAL_MULTIPLICITY);
    for (int i = 0; i < g.GENERAL_MULTIPLICITY; ++i)
        EXPECT_EQ(g.SYMOPSYMB[static_cast<std::size_t>(i)], SymOp_To_Text(g.SYMOP[static_cast<std::size_t>(i)]));
}

int first_row_of_hm(std::string_view hm) {
    for (int f = 1; f <= SpaceGroup_Tables::Num_Settings; ++f)
        if (row(f).HM_Symbol == hm) return f;
    return 0;
}

TEST(SetSpaceGroupSettings, EveryRowBuildsFromItsSymbol) {
    // One record serves all builds, so anything left over from the previous group would show up as
    // a mismatch.
    SpaceGroup_Record g;
    for (int f = 1; f <= SpaceGroup_Tables::Num_Settings; ++f) {
        Set_SpaceGroup(row(f).HM_Symbol, g);
        // Several rows may carry the same symbol, and the constructor takes the first of them, so
        // the expected row is not always f.
        expect_row_group(g, first_row_of_hm(row(f).HM_Symbol), "symbol");
    }
}

TEST(SetSpaceGroupSettings, EveryRowBuildsFromItsHallSymbol) {
    SpaceGroup_Record g;
    for (int f = 1; f <= SpaceGroup_Tables::Num_Settings; ++f) {
        Set_SpaceGroup(row(f).Hall_Symbol, g, std::nullopt, std::nullopt, "HAL");
        expect_row_group(g, f, "Hall");
        EXPECT_EQ(g.SETTING_TYPE, "Generated from Hall symbol");
    }
}

TEST(SetSpaceGroupSettings, EveryNumberBuildsItsRows) {
    SpaceGroup_Record g;
    for (int n = 1; n <= 230; ++n) {
        std::vector<int> rows;
        for (int f = 1; f <= SpaceGroup_Tables::Num_Settings; ++f)
            if (row(f).Group_Number == n) rows.push_back(f);
        ASSERT_FALSE(rows.empty());
        const int first = rows[0];
        // A number with a single row uses that row for ":2" as well.
        const int second = rows.size() > 1 ? rows[1] : first;
        // A colon in the first row's symbol marks origin choice 1, and the bare number then means
        // the second row: 48 gives "P n n n", not "P n n n:1". For 146 the first row is plain "R
        // 3", so the bare number keeps it.
        const bool origin_choice = row(first).HM_Symbol.find(':') != std::string_view::npos;
        const std::string number = std::to_string(n);
        Set_SpaceGroup(number, g);
        expect_row_group(g, origin_choice ? second : first, number);
        Set_SpaceGroup(number + ":1", g);
        expect_row_group(g, first, number + ":1");
        Set_SpaceGroup(number + ":2", g);
        expect_row_group(g, second, number + ":2");
        // The letters are tried only where the second row is on rhombohedral axes: 146:H must give
        // "R 3" and 146:R "R 3:R".
        if (n >= 143 && n <= 167 && row(second).HM_Symbol.ends_with(":R")) {
            Set_SpaceGroup(number + ":H", g);
            expect_row_group(g, first, number + ":H");
            Set_SpaceGroup(number + ":R", g);
            expect_row_group(g, second, number + ":R");
        }
        // The tabulated generators give the group of the row the number selects.
        Set_SpaceGroup(number, g, std::nullopt, std::nullopt, "ITC");
        expect_row_group(g, origin_choice ? second : first, number + " ITC");
    }
}

// The lattice symbol of every row of the two hexagonal-family systems is that of its group on
// any axes: hR for the seven R groups, on hexagonal and on rhombohedral axes alike, with the
// centring letter of the row's axes (R on hexagonal axes, P on rhombohedral ones); hP for every
// other. The numbers of the hR groups from cctbx:
//   [n for n in range(1, 231) if str(cctbx.sgtbx.bravais_types.bravais_lattice(number=n)) == 'hR']
TEST(SetSpaceGroupSettings, EveryRGroupIsHROnEitherAxes) {
    const std::set<int> rhombohedral = {146, 148, 155, 160, 161, 166, 167};
    SpaceGroup_Record g;
    int rows_on_rhombohedral_axes = 0;
    for (int f = 1; f <= SpaceGroup_Tables::Num_Settings; ++f) {
        const int n = row(f).Group_Number;
        if (n < 143 || n > 194) continue;
        SCOPED_TRACE(std::string(row(f).HM_Symbol));
        const bool r_axes = row(f).HM_Symbol.ends_with(":R");
        rows_on_rhombohedral_axes += r_axes ? 1 : 0;
        for (const char* road : {"HAL", "HMS"}) {
            // The mode must match the kind of text passed, so both are chosen from the same
            // string.
            Set_SpaceGroup(std::string_view(road) == "HAL" ? row(f).Hall_Symbol : row(f).HM_Symbol, g, std::nullopt,
                           std::nullopt, road);
            ASSERT_FALSE(Err_SpaceGroup) << road << ": " << Err_SpaceGroup_Mess;
            EXPECT_EQ(g.LATTICE_SYMBOL, rhombohedral.contains(n) ? "hR" : "hP") << road;
            // The condition of the ?: is the whole "or": "R 3" expects R, while "R 3:R" and "P 6"
            // both expect P.
            EXPECT_EQ(g.LATTICE_LETTER, !rhombohedral.contains(n) || r_axes ? "P" : "R") << road;
        }
    }
    // The count shows that the rhombohedral branch was really exercised, once for each R group.
    EXPECT_EQ(rows_on_rhombohedral_axes, 7);
}

// Every special position lists as many distinct positions as its multiplicity says, and that
// multiplicity is the one of a point of the position.
TEST(SetSpaceGroupSettings, WyckoffPositionsOfEveryRow) {
    SpaceGroup_Record g;
    int rows_with_sites = 0;
    for (int f = 1; f <= SpaceGroup_Tables::Num_Settings; ++f) {
        Set_SpaceGroup(row(f).Hall_Symbol, g, std::nullopt, std::nullopt, "HAL");
        ASSERT_FALSE(Err_SpaceGroup) << f;
        if (g.WYCKOFF_SET.NUM_SITES > 0) ++rows_with_sites;
        for (int s = 0; s < g.WYCKOFF_SET.NUM_SITES; ++s) {
            const Wyckoff_Site_Record& site = g.WYCKOFF_SET.SITE[static_cast<std::size_t>(s)];
            SCOPED_TRACE("row " + std::to_string(f) + " " + std::string(row(f).HM_Symbol) + " site " + site.POS_TEXT[0]);
            Rot3 S{};
            Vec3 u{};
            // The text is split into coefficients S of x, y, z and a constant part u; "x,1/4,z"
            // leaves 1/4 in u[1] and a zero second row in S.
            Read_SymOp_Text_Check(site.POS_TEXT[0], 1, S, u, false);
            Vec3 x{};
            for (int i = 0; i < 3; ++i)
                x[i] = static_cast<float>(S[i][0]) * 0.0731f + static_cast<float>(S[i][1]) * 0.1597f +
                       static_cast<float>(S[i][2]) * 0.2113f + u[i];
            EXPECT_EQ(site.SITE_MULT, Position_Multiplicity(x, g));
            // Sites list positions without their centring translates, so a C-centred site with two
            // texts has multiplicity 4.
            EXPECT_EQ(site.SITE_MULT, g.NUM_CENTRING * site.NUM_POS);
            // The multiplicity of a position divides the order of the group, as 2 divides 4 for
            // the site 0,0,0 of P 21/c.
            EXPECT_EQ(g.GENERAL_MULTIPLICITY % site.SITE_MULT, 0);
        }
    }
    // The skip comes after the loop, so the builds themselves are checked even with an empty
    // Wyckoff table.
    if (rows_with_sites == 0) GTEST_SKIP() << "Wyckoff table rows not built in";
    EXPECT_GT(rows_with_sites, 273);  // the monoclinic full symbols find their short rows too
}

// The positions of each site, found by comparing the texts of all images one by one.
std::vector<std::string> orbit_by_texts(const SpaceGroup_Record& g, const std::string& representative) {
    Rot3 S{};
    Vec3 u{};
    Read_SymOp_Text_Check(representative, 1, S, u, false);
    std::vector<std::string> texts = {representative};
    const int nc = g.NUM_CENTRING;
    auto reduce = [](float v) { return Numeric_Tools::Reduce_Into_Cell(v); };
    // Operators come in blocks, one per centring vector, and the first block holds all others up
    // to a lattice shift. In C 2/c that is 8 / 2 = 4 operators; number 0 is the identity, which
    // gives the representative itself.
    for (int k = 1; k < g.GENERAL_MULTIPLICITY / nc; ++k) {
        const SymOp_Record& op = g.SYMOP[static_cast<std::size_t>(k)];
        Mat3 M{};
        Vec3 t{};
        for (int i = 0; i < 3; ++i) {
            // The image is the operator applied after the site: its matrix is R times S and its
            // constant part R times u plus T, brought into the cell so that equal positions yield
            // equal texts.
            for (int j = 0; j < 3; ++j)
                M[i][j] = static_cast<float>(op.ROT_MATRIX[i][0] * S[0][j] + op.ROT_MATRIX[i][1] * S[1][j] +
                                             op.ROT_MATRIX[i][2] * S[2][j]);
            t[i] = reduce(static_cast<float>(op.ROT_MATRIX[i][0]) * u[0] + static_cast<float>(op.ROT_MATRIX[i][1]) * u[1] +
                          static_cast<float>(op.ROT_MATRIX[i][2]) * u[2] + op.TRANS_VECTOR[i]);
        }
        std::string text;
        Real_SymOp_To_Text(M, t, text, 40);
        bool known = std::find(texts.begin(), texts.end(), text) != texts.end();
        // An image equal to a listed position plus a centring vector is not new, though its text
        // differs. The zero vector, L = 0, was covered by the direct search.
        for (int L = 1; L < nc && !known; ++L) {
            const Vec3& c = g.LATT_TRANS[static_cast<std::size_t>(L)];
            std::string shifted;
            Real_SymOp_To_Text(M, Vec3{reduce(t[0] + c[0]), reduce(t[1] + c[1]), reduce(t[2] + c[2])}, shifted, 40);
            known = std::find(texts.begin(), texts.end(), shifted) != texts.end();
        }
        // For 0,0,0 in P 21/c the screw axis adds "0,1/2,1/2"; the inversion and the glide plane
        // then only repeat known texts, leaving two positions.
        if (!known) texts.push_back(text);
    }
    return texts;
}

TEST(SetSpaceGroupSettings, WyckoffTextsAreThoseOfTheTextComparison) {
    SpaceGroup_Record g;
    for (int f = 1; f <= SpaceGroup_Tables::Num_Settings; ++f) {
        Set_SpaceGroup(row(f).HM_Symbol, g);
        for (int s = 0; s < g.WYCKOFF_SET.NUM_SITES; ++s) {
            const Wyckoff_Site_Record& site = g.WYCKOFF_SET.SITE[static_cast<std::size_t>(s)];
            const std::vector<std::string> expected = orbit_by_texts(g, site.POS_TEXT[0]);
            // The count must match before the texts are compared by index. Their order counts too:
            // both lists are expected to follow the operator order.
            ASSERT_EQ(site.NUM_POS, static_cast<int>(expected.size())) << f << " " << site.POS_TEXT[0];
            for (int j = 0; j < site.NUM_POS; ++j) EXPECT_EQ(site.POS_TEXT[static_cast<std::size_t>(j)], expected[static_cast<std::size_t>(j)]);
            // The record is reused, so a group with shorter orbits must not keep texts from the
            // one before it.
            for (int j = site.NUM_POS; j < Max_Orbit_Texts; ++j) EXPECT_TRUE(site.POS_TEXT[static_cast<std::size_t>(j)].empty());
        }
    }
}

}  // namespace
