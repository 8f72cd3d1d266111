// The change of a tabulated group between the setting conventions IT, ML, KO, BC and ZA.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "base/Round.h"
#include "base/Text.h"
#include "zanf/SpaceGroup_Tables.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using namespace SpaceGroup_Tools;

// An operator in 24ths of the cell edges, translations in 0..23.
using Key = std::array<int, 12>;

int in_24ths(float t) { return base::modulo(base::nint(24.0f * t), 24); }

Key key_of(const SymOp_Record& op) {
    Key k{};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) k[static_cast<std::size_t>(3 * i + j)] = op.ROT_MATRIX[i][j];
        k[static_cast<std::size_t>(9 + i)] = in_24ths(op.TRANS_VECTOR[i]);
    }
    return k;
}

std::set<Key> ops_of(const SpaceGroup_Record& g) {
    std::set<Key> s;
    for (int i = 0; i < g.GENERAL_MULTIPLICITY; ++i) s.insert(key_of(g.SYMOP[static_cast<std::size_t>(i)]));
    return s;
}

std::set<std::array<int, 3>> lattice_of(const SpaceGroup_Record& g) {
    std::set<std::array<int, 3>> s;
    for (const Vec3& c : g.LATT_TRANS) s.insert({in_24ths(c[0]), in_24ths(c[1]), in_24ths(c[2])});
    return s;
}

// a * b reduced into the cell.
Key product(const Key& a, const Key& b) {
    Key p{};
    for (int i = 0; i < 3; ++i) {
        int t = a[static_cast<std::size_t>(9 + i)];
        for (int j = 0; j < 3; ++j) {
            int r = 0;
            for (int k = 0; k < 3; ++k) r += a[static_cast<std::size_t>(3 * i + k)] * b[static_cast<std::size_t>(3 * k + j)];
            p[static_cast<std::size_t>(3 * i + j)] = r;
            t += a[static_cast<std::size_t>(3 * i + j)] * b[static_cast<std::size_t>(9 + j)];
        }
        p[static_cast<std::size_t>(9 + i)] = base::modulo(t, 24);
    }
    return p;
}

// The operators held form a group modulo the integer lattice.
::testing::AssertionResult closed(const SpaceGroup_Record& g) {
    const std::set<Key> s = ops_of(g);
    if (static_cast<int>(s.size()) != g.GENERAL_MULTIPLICITY)
        return ::testing::AssertionFailure() << "repeated operators: " << s.size() << " of " << g.GENERAL_MULTIPLICITY;
    for (const Key& a : s)
        for (const Key& b : s)
            if (!s.count(product(a, b))) return ::testing::AssertionFailure() << "not closed";
    return ::testing::AssertionSuccess();
}

// Every text is the text of its operator.
::testing::AssertionResult texts_match(const SpaceGroup_Record& g) {
    if (static_cast<int>(g.SYMOPSYMB.size()) != g.GENERAL_MULTIPLICITY ||
        static_cast<int>(g.SYMOP.size()) != g.GENERAL_MULTIPLICITY)
        return ::testing::AssertionFailure() << "sizes";
    for (std::size_t i = 0; i < g.SYMOP.size(); ++i)
        if (g.SYMOPSYMB[i] != SymOp_To_Text(g.SYMOP[i], SymOp_Text_Length))
            return ::testing::AssertionFailure() << "text " << i + 1 << ": " << g.SYMOPSYMB[i];
    return ::testing::AssertionSuccess();
}

SpaceGroup_Record build(std::string_view symbol) {
    SpaceGroup_Record g;
    Set_SpaceGroup(symbol, g);
    EXPECT_FALSE(Err_SpaceGroup) << symbol << ": " << Err_SpaceGroup_Mess;
    return g;
}

// The standard setting of group n that the transformation table starts from: origin choice
// 2 where the group has two, hexagonal axes for the rhombohedral groups (the first row).
std::string standard_symbol(int n) {
    SpaceGroup_Tables::Fill_Setting_Table();
    for (const auto& row : SpaceGroup_Tables::SPGR_INFO)
        if (row.Group_Number == n && row.Setting_Code == "2" && n != 146 && n != 148 && n != 155 && n != 160 &&
            n != 161 && n != 166 && n != 167)
            return std::to_string(n) + ":2";
    return std::to_string(n);
}

bool rhombohedral(int n) { return n == 146 || n == 148 || n == 155 || n == 160 || n == 161 || n == 166 || n == 167; }

struct Result {
    std::string text, second;
};

Result change(std::string_view from, std::string_view to, SpaceGroup_Record& g) {
    Result r{"unset", "unset"};
    Change_Group_Convention(from, to, g, r.text, r.second);
    return r;
}

const std::string_view Cell_Refused =
    " The new basis vectors are not lattice vectors of the group: convention not changed";

// Into each convention and back again gives the group it started from, for all 230 groups.
// On the way the operators form a group; a primitive cell of a centred group ("BC") holds
// one operator per class, a cell of determinant -1 or 1 keeps the multiplicity. The KO and
// ZA cells of the rhombohedral groups have axes that are no lattice vectors, and are refused.
TEST(ChangeGroupConvention, IntoEachConventionAndBackForAllGroups) {
    for (int n = 1; n <= 230; ++n) {
        const std::string symbol = standard_symbol(n);
        const SpaceGroup_Record start = build(symbol);
        ASSERT_EQ(start.SG_NUMBER, n) << symbol;
        for (std::string_view code : {"ML", "KO", "BC", "ZA"}) {
            SCOPED_TRACE(symbol + " " + std::string(code));
            SpaceGroup_Record g = start;
            const Result there = change("IT", code, g);
            if (rhombohedral(n) && (code == "KO" || code == "ZA")) {
                EXPECT_TRUE(Err_SpaceGroup);
                EXPECT_EQ(base::trim(Err_SpaceGroup_Mess), Cell_Refused);
                EXPECT_EQ(g, start);
                continue;
            }
            ASSERT_FALSE(Err_SpaceGroup) << Err_SpaceGroup_Mess;
            EXPECT_EQ(g.SETTING_TYPE, "Changed from IT to " + std::string(code));
            EXPECT_TRUE(closed(g));
            EXPECT_TRUE(texts_match(g));
            if (code == "BC") {
                EXPECT_EQ(g.NUM_CENTRING, 1);
                EXPECT_EQ(g.LATTICE_LETTER, "P");
                EXPECT_EQ(g.GENERAL_MULTIPLICITY * start.NUM_CENTRING, start.GENERAL_MULTIPLICITY);
            } else {
                EXPECT_EQ(g.GENERAL_MULTIPLICITY, start.GENERAL_MULTIPLICITY);
                EXPECT_EQ(g.NUM_CENTRING, start.NUM_CENTRING);
            }
            EXPECT_EQ(g.NUM_REDUCED_OPS, start.NUM_REDUCED_OPS);

            const Result back = change(code, "IT", g);
            ASSERT_FALSE(Err_SpaceGroup) << Err_SpaceGroup_Mess;
            EXPECT_EQ(back.text, std::string(there.text));
            EXPECT_EQ(g.SETTING_TYPE, std::string("Changed from ") + std::string(code) + " to IT");
            EXPECT_EQ(g.GENERAL_MULTIPLICITY, start.GENERAL_MULTIPLICITY);
            EXPECT_EQ(g.NUM_REDUCED_OPS, start.NUM_REDUCED_OPS);
            EXPECT_EQ(g.NUM_CENTRING, start.NUM_CENTRING);
            EXPECT_EQ(g.LATTICE_LETTER, start.LATTICE_LETTER);
            EXPECT_EQ(g.LATTICE_SYMBOL, start.LATTICE_SYMBOL);
            EXPECT_EQ(g.CENTRING_TEXT, start.CENTRING_TEXT);
            EXPECT_EQ(lattice_of(g), lattice_of(start));
            EXPECT_EQ(ops_of(g), ops_of(start));
            EXPECT_TRUE(texts_match(g));
            // The operators before the centring translates come back in their order. Through
            // a primitive cell each comes back as one of its centring translates.
            const bool merged = code == "BC" && start.NUM_CENTRING > 1;
            const int first = start.GENERAL_MULTIPLICITY / start.NUM_CENTRING;
            for (int i = 0; i < first; ++i) {
                const SymOp_Record& a = g.SYMOP[static_cast<std::size_t>(i)];
                const SymOp_Record& b = start.SYMOP[static_cast<std::size_t>(i)];
                if (merged) {
                    EXPECT_EQ(a.ROT_MATRIX, b.ROT_MATRIX) << "operator " << i + 1;
                    const Vec3 d{a.TRANS_VECTOR[0] - b.TRANS_VECTOR[0], a.TRANS_VECTOR[1] - b.TRANS_VECTOR[1],
                                 a.TRANS_VECTOR[2] - b.TRANS_VECTOR[2]};
                    EXPECT_TRUE(lattice_of(start).count({in_24ths(d[0]), in_24ths(d[1]), in_24ths(d[2])}))
                        << "operator " << i + 1;
                } else {
                    EXPECT_EQ(key_of(a), key_of(b)) << "operator " << i + 1;
                }
            }
            if (!merged) {
                EXPECT_EQ(g.SYMOPSYMB, start.SYMOPSYMB);
            }
        }
    }
}

// The ML setting of I 41/a m d is its origin choice 1; the BC cell of a rhombohedral group is
// its rhombohedral cell, and back from it the hexagonal cell gets its R centring again.
TEST(ChangeGroupConvention, ReachesTheTabulatedSettings) {
    SpaceGroup_Record g = build("141:2");
    const Result r = change("IT", "ML", g);
    ASSERT_FALSE(Err_SpaceGroup);
    EXPECT_EQ(r.text, "x,y-1/4,z-7/8");
    EXPECT_EQ(r.second, "x,y+1/4,z+7/8");
    const SpaceGroup_Record origin_1 = build("141:1");
    EXPECT_EQ(ops_of(g), ops_of(origin_1));
    EXPECT_EQ(lattice_of(g), lattice_of(origin_1));

    SpaceGroup_Record hexagonal = build("166");
    change("IT", "BC", hexagonal);
    ASSERT_FALSE(Err_SpaceGroup);
    const SpaceGroup_Record rhombohedral_axes = build("166:R");
    EXPECT_EQ(ops_of(hexagonal), ops_of(rhombohedral_axes));
    // The lattice stays that of the group on its rhombohedral axes, whose centring letter is P.
    EXPECT_EQ(hexagonal.LATTICE_LETTER, "P");
    EXPECT_EQ(hexagonal.LATTICE_SYMBOL, "hR");
    EXPECT_EQ(hexagonal.CENTRING_TEXT, Centring_Texts[0]);

    SpaceGroup_Record from_rhombohedral = build("166:R");
    change("BC", "IT", from_rhombohedral);
    ASSERT_FALSE(Err_SpaceGroup);
    const SpaceGroup_Record expected = build("166");
    EXPECT_EQ(ops_of(from_rhombohedral), ops_of(expected));
    EXPECT_EQ(from_rhombohedral.NUM_CENTRING, 3);
    EXPECT_EQ(from_rhombohedral.LATTICE_LETTER, "R");
    EXPECT_EQ(from_rhombohedral.LATTICE_SYMBOL, "hR");
    EXPECT_EQ(from_rhombohedral.LATT_TRANS, expected.LATT_TRANS);
    EXPECT_EQ(from_rhombohedral.GENERAL_MULTIPLICITY, 36);
}

// Between two conventions the change passes through the standard setting; the first text is
// the last one read, the second the inverse of the target's transformation, fractions kept.
TEST(ChangeGroupConvention, BetweenTwoConventions) {
    const SpaceGroup_Record start = build("225");
    SpaceGroup_Record g = start;
    change("IT", "ML", g);
    const Result r = change("ML", "BC", g);
    ASSERT_FALSE(Err_SpaceGroup) << Err_SpaceGroup_Mess;
    EXPECT_EQ(r.text, "-x+y+z,x-y+z,x+y-z");
    // T_BC^-1 has halves, which an integer inverse would lose.
    EXPECT_EQ(r.second, "y/2+z/2,x/2+z/2,x/2+y/2");
    EXPECT_EQ(g.GENERAL_MULTIPLICITY, 48);
    EXPECT_EQ(g.LATTICE_LETTER, "P");
    EXPECT_EQ(g.LATTICE_SYMBOL, "cP");
    SpaceGroup_Record direct = start;
    change("IT", "BC", direct);
    EXPECT_EQ(ops_of(g), ops_of(direct));
    const Result back = change("bc", "ml", g);
    ASSERT_FALSE(Err_SpaceGroup);
    EXPECT_EQ(back.text, "x,y,z");
    EXPECT_EQ(g.GENERAL_MULTIPLICITY, 192);
    EXPECT_EQ(g.LATTICE_LETTER, "F");
    EXPECT_EQ(g.LATT_TRANS, start.LATT_TRANS);
    EXPECT_EQ(ops_of(g), ops_of(start));
}

TEST(ChangeGroupConvention, SameCodeOrStandardChangesOnlyTheSettingText) {
    const SpaceGroup_Record start = build("62");
    for (auto [from, to, setting] : {std::tuple{"IT", "IT", "Changed from IT to IT"},
                                     std::tuple{"ml", "ML", "Changed from ML to ML"},
                                     std::tuple{"it", "it", "Changed from IT to IT"}}) {
        SpaceGroup_Record g = start;
        const Result r = change(from, to, g);
        EXPECT_FALSE(Err_SpaceGroup);
        EXPECT_EQ(r.text, "");
        EXPECT_EQ(r.second, "");
        EXPECT_EQ(g.SETTING_TYPE, setting);
        g.SETTING_TYPE = start.SETTING_TYPE;
        EXPECT_EQ(g, start);
    }
}

// A failure leaves the record as it was, its setting text included.
TEST(ChangeGroupConvention, FailuresChangeNothing) {
    const SpaceGroup_Record start = build("12");
    struct Case {
        const char *from, *to;
        int number;
        const char* message;
    } cases[] = {
        {"", "ML", 12, " Blank Option"},
        {"IT", "  ", 12, " Blank Option"},
        {"IT", "ML", 0, " Space Group Not Defined..."},
        {"IT", "ML", 231, " Space Group Not Defined..."},
        {"IT", "QQ", 12, "Inversion Matrix Failed"},
    };
    for (const Case& c : cases) {
        SpaceGroup_Record g = start;
        g.SG_NUMBER = c.number;
        const Result r = change(c.from, c.to, g);
        EXPECT_TRUE(Err_SpaceGroup) << c.from << " " << c.to;
        EXPECT_EQ(base::trim(Err_SpaceGroup_Mess), c.message);
        EXPECT_EQ(r.text, "");
        g.SG_NUMBER = start.SG_NUMBER;
        EXPECT_EQ(g, start);
    }
    // The rhombohedral KO cell (a' = (-1/3,1/3,0) on the hexagonal axes) is refused.
    SpaceGroup_Record r3 = build("146");
    const SpaceGroup_Record r3_start = r3;
    const Result r = change("IT", "KO", r3);
    EXPECT_EQ(base::trim(Err_SpaceGroup_Mess), Cell_Refused);
    EXPECT_EQ(r.text, "-2x+y,-x-y,z");
    EXPECT_EQ(r3, r3_start);
}

// Operators taken for those of the wrong convention: a change that would leave a rotation
// with fractions, or more operators than a record holds, is refused.
TEST(ChangeGroupConvention, RefusesWhatNoRecordCanHold) {
    struct Case {
        const char* symbol;
        const char* message;
    } cases[] = {
        // The hexagonal operators of R -3 m read as those of its rhombohedral cell.
        {"166", " A rotation is not integral in the new basis: convention not changed"},
        // The operators of F m -3 m read as those of its primitive cell: 16 centring vectors.
        {"225", " More than 384 operators in the new basis: convention not changed"},
    };
    for (const Case& c : cases) {
        SpaceGroup_Record g = build(c.symbol);
        const SpaceGroup_Record start = g;
        change("BC", "IT", g);
        EXPECT_TRUE(Err_SpaceGroup) << c.symbol;
        EXPECT_EQ(base::trim(Err_SpaceGroup_Mess), c.message);
        EXPECT_EQ(g, start);
    }
    // The same reading of C 1 2/m 1 is a group with four centring vectors (letter Z).
    SpaceGroup_Record g = build("12");
    change("BC", "IT", g);
    ASSERT_FALSE(Err_SpaceGroup) << Err_SpaceGroup_Mess;
    EXPECT_EQ(g.NUM_CENTRING, 4);
    EXPECT_EQ(g.LATTICE_LETTER, "Z");
    EXPECT_EQ(g.CENTRING_TEXT, Centring_Texts[7]);
    EXPECT_EQ(g.GENERAL_MULTIPLICITY, 16);
    EXPECT_TRUE(closed(g));
    EXPECT_TRUE(texts_match(g));
}

// An unknown code on one side leaves both transformations identities: the operators are only
// reduced into the cell at the nearest 1/24.
TEST(ChangeGroupConvention, UnknownCodeReducesTheTranslations) {
    SpaceGroup_Record g = build("2");
    g.SYMOP[1].TRANS_VECTOR = {1.5f, -0.26f, 0.0f};
    g.SYMOPSYMB[1] = "stale";
    const Result r = change("ML", "QQ", g);
    EXPECT_FALSE(Err_SpaceGroup);
    EXPECT_EQ(r.text, "");
    EXPECT_EQ(r.second, "x,y,z");
    EXPECT_EQ(g.SETTING_TYPE, "Changed from ML to QQ");
    EXPECT_EQ(g.SYMOP[1].TRANS_VECTOR, (Vec3{0.5f, 18.0f / 24.0f, 0.0f}));
    EXPECT_EQ(g.SYMOPSYMB[1], "-x+1/2,-y+3/4,-z");
    EXPECT_EQ(g.GENERAL_MULTIPLICITY, 2);
}

}  // namespace
