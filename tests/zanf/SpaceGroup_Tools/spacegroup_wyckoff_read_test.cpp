// The Wyckoff positions of a built group are made when its sites are first read: whatever
// happens between the build and that read (another tolerance, another group built, copies,
// the error state set by the caller), the sites read are those of the group as it was built.
// Each check reads a group's sites for the first time in the process where it can, since
// later reads share what the first one made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zanf/Numeric_Tools.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using namespace SpaceGroup_Tools;

struct Sites {
    int num_sites = 0;
    std::vector<std::vector<std::string>> texts;
    std::vector<int> mult;
    bool operator==(const Sites&) const = default;
};

Sites read(const SpaceGroup_Record& g) {
    Sites s;
    s.num_sites = g.WYCKOFF_SET.NUM_SITES;
    for (int k = 0; k < s.num_sites; ++k) {
        const Wyckoff_Site_Record& site = g.WYCKOFF_SET.SITE[static_cast<std::size_t>(k)];
        s.mult.push_back(site.SITE_MULT);
        s.texts.emplace_back(site.POS_TEXT.begin(), site.POS_TEXT.begin() + site.NUM_POS);
    }
    return s;
}

constexpr float Default = Numeric_Tools::Default_Numeric_Tolerance;

TEST(WyckoffRead, PositionsAreWrittenWithTheToleranceOfTheBuild) {
    // Site a of F d -3 m: at a tolerance of 0.05 the text writer's fractions are coarser and
    // the orbit of 1/8,1/8,1/8 is written as three other texts.
    const std::vector<std::string> fine = {"1/8,1/8,1/8", "7/8,7/8,7/8"};
    const std::vector<std::string> coarse = {"1/8,1/8,1/8", "1/6,1/6,1/6", "5/6,5/6,5/6"};
    SpaceGroup_Record g;
    Set_SpaceGroup("F d -3 m", g);
    Numeric_Tools::Set_Tolerance(0.05f);
    EXPECT_EQ(read(g).texts.at(0), fine);
    EXPECT_EQ(g.WYCKOFF_SET.SITE[0].SITE_MULT, 8);

    SpaceGroup_Record h;
    Set_SpaceGroup("F d -3 m", h);
    Numeric_Tools::Set_Tolerance(Default);
    EXPECT_EQ(read(h).texts.at(0), coarse);
    EXPECT_EQ(h.WYCKOFF_SET.SITE[0].SITE_MULT, 12);
}

TEST(WyckoffRead, CopiesOtherBuildsAndTheErrorStateDoNotChangeTheSites) {
    for (const char* symbol : {"P 21/c", "R -3 m", "P 63/m m c", "I a -3 d"}) {
        SCOPED_TRACE(symbol);
        // The first read leaves the caller's error state alone.
        SpaceGroup_Record g;
        Set_SpaceGroup(symbol, g);
        Set_Sym_Error(" caller's message");
        const Sites first = read(g);
        EXPECT_TRUE(Err_SpaceGroup);
        EXPECT_EQ(Err_SpaceGroup_Mess.substr(0, 17), " caller's message");
        Clear_Sym_Error();
        ASSERT_GT(first.num_sites, 0);

        // A copy taken before the read, the original built again as another group.
        Set_SpaceGroup(symbol, g);
        const SpaceGroup_Record copy = g;
        Set_SpaceGroup("P -1", g);
        EXPECT_EQ(read(copy), first);
        EXPECT_EQ(read(g).num_sites, 8);
    }
}

TEST(WyckoffRead, RecordsCompareAndCopyByTheirSites) {
    SpaceGroup_Record a, b;
    Set_SpaceGroup("P m -3 m", a);
    Set_SpaceGroup("P m -3 m", b);
    EXPECT_EQ(a, b);  // neither read yet
    SpaceGroup_Record c = a;
    (void)read(a);
    EXPECT_EQ(a, c);
    EXPECT_EQ(b, c);
    Set_SpaceGroup("P 4/m m m", b);
    EXPECT_FALSE(a == b);
    // A write to a site of an unread record lands on the made sites.
    Set_SpaceGroup("P m -3 m", b);
    b.WYCKOFF_SET.SITE[0].POS_TEXT[0] = "changed";
    EXPECT_EQ(b.WYCKOFF_SET.SITE[0].POS_TEXT[0], "changed");
    EXPECT_EQ(b.WYCKOFF_SET.SITE[1].POS_TEXT, a.WYCKOFF_SET.SITE[1].POS_TEXT);
    // A build after a read leaves no site of the former group.
    Set_SpaceGroup("P 1", b);
    EXPECT_EQ(b.WYCKOFF_SET, Wyckoff_Set_Record{});
}

}  // namespace
