// MAG and SHAN: the magnetic-ion and Shannon-radius rows chosen by label prefix, their
// headers, and the fills they run once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Text.h"
#include "src/atome_mod.h"
#include "src/mendel.h"
#include "src/mendel/listing_state.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/read_KEYW.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"

namespace {

using namespace GLOBAL_VARIABLES;
using test_support::lines_of;
using Lines = std::vector<std::string>;

const std::string k3d = "   ion    ec    level   g       p_calc_g     S     p_calc_S   p_exp ";
const std::string k4f = "   ion    ec     level    L    S    J      g        p       gJ ";
const std::string kShannon = "    ion   ec     CN      SP    CR     IR ";

class MagShannonTest : public test_support::AppTest {
protected:
    // What the listing hands to the console writer; the indent taken off, trailing blanks kept.
    Lines listed(std::string line, void (*listing)()) {
        IDENTIFICATION_KEYWORDS(line);
        console();
        listing();
        Lines out;
        for (const std::string& l : lines_of(console())) out.push_back(base::is_blank(l) ? "" : l.substr(2));
        return out;
    }
    Lines mag(const std::string& args) { return listed("MAG " + args, WRITE_MAG_LINES); }
    Lines shannon(const std::string& args) { return listed("SHANNON " + args, WRITE_SHANNON_LINES); }
};

TEST_F(MagShannonTest, MagneticIons) {
    EXPECT_EQ(k3d.size(), 68u);
    EXPECT_EQ(k4f.size(), 63u);
    const std::string mn3 = "   Mn3+   3d4   5D0                 0      4/2         4.90     4.9";
    const std::string tb3 = "   Tb3+   4f8    7F6      3   3     6      1.5      9.72     9";
    const std::string ce3 = "   Ce3+   4f1    2F5/2    3   1/2   5/2    0.857    2.535    2.14";
    EXPECT_EQ(mag("MN3+"), (Lines{"", k3d, "", mn3}));
    EXPECT_EQ(mag("MN3+X"), (Lines{"", k3d, "", mn3}));
    EXPECT_EQ(mag("TB"), (Lines{"", k4f, "", tb3}));
    EXPECT_EQ(mag("MN+3"), (Lines{"", " Please check the input magnetic atom (ex: Mn3+ and not Mn+3)", ""}));
    const Lines mn = mag("MN");
    ASSERT_EQ(mn.size(), 5u);
    EXPECT_EQ(mn[3], mn3);
    EXPECT_EQ(mn[4].substr(0, 7), "   Mn2+");
    const Lines c = mag("C");
    ASSERT_EQ(c.size(), 3u + 4u + 3u + 1u);
    EXPECT_EQ(c[3].substr(0, 7), "   Cr3+");
    EXPECT_EQ(c[4].substr(0, 7), "   Cr2+");
    EXPECT_EQ(c[5].substr(0, 7), "   Co2+");
    EXPECT_EQ(c[6].substr(0, 7), "   Cu2+");
    EXPECT_EQ(Lines(c.begin() + 7, c.end()), (Lines{"", k4f, "", ce3}));

    // No label: both tables whole; a blank g field stays, only the trailing blanks go.
    const Lines all = mag("");
    ASSERT_EQ(all.size(), 3u + 13u + 3u + 13u);
    EXPECT_EQ(all[1], k3d);
    EXPECT_EQ(all[17], k4f);
    EXPECT_EQ(all[19], ce3);
    EXPECT_EQ(all[24].substr(0, 7), "   Eu3+");
    EXPECT_EQ(all[24].substr(all[24].size() - 4), "   0");
    EXPECT_EQ(mag("FE3+").size(), 4u);
    EXPECT_EQ(mag(""), all) << "the label of the earlier MAG was blanked";

    // The fill runs once: a change to the table shows until the defaults are reset.
    MAGNETIC_MODULE::MAG_3D(6).P_EXP = "9.9";
    EXPECT_EQ(mag("MN3+").back().substr(mn3.size() - 3), "9.9");
    MIRVANTE_INIT();
    EXPECT_EQ(mag("MN3+").back(), mn3);
}

TEST_F(MagShannonTest, ShannonRadii) {
    EXPECT_EQ(kShannon.size(), 41u);
    const Lines cu = {"   CU+2   3d9    IV            0.710  0.570", "   CU+2   3d9    IVsq          0.710  0.570",
                      "   CU+2   3d9    V             0.790  0.650", "   CU+2   3d9    VI            0.870  0.730"};
    Lines expected = {kShannon, ""};
    expected.insert(expected.end(), cu.begin(), cu.end());
    expected.push_back("");
    EXPECT_EQ(shannon("CU+2"), expected);
    // A label without rows is refused by name, with its empty line, before the header.
    Lines with_xx = expected;
    with_xx.insert(with_xx.begin(), "");
    with_xx.insert(with_xx.begin(), "  !! XX: no ion of this name in the Shannon radii table !!");
    EXPECT_EQ(shannon("XX CU+2"), with_xx);
    EXPECT_EQ(shannon("FE3+"), (Lines{"  !! FE3+: no ion of this name in the Shannon radii table !!", ""}));

    // Two labels under one header; the same label twice lists its rows twice.
    const Lines two = shannon("CU+2 FE+3");
    EXPECT_EQ(std::count(two.begin(), two.end(), kShannon), 1);
    EXPECT_EQ(Lines(two.begin(), two.begin() + 7), expected);
    EXPECT_NE(std::find(two.begin(), two.end(), "   FE+3   3d5    VI      HS    0.785  0.645"), two.end());
    EXPECT_EQ(two.back(), "");
    const Lines twice = shannon("CU+2 CU+2");
    EXPECT_EQ(twice.size(), 2u + 2u * 5u);

    // Prefixes: PB gives the rows of PB+2 and PB+4, H those of H, HF, HG and HO.
    const Lines pb = shannon("Pb");
    EXPECT_EQ(pb.size(), 2u + 12u + 1u);
    for (std::size_t i = 2; i < pb.size() - 1; ++i) EXPECT_EQ(pb[i].substr(0, 6), "   PB+") << pb[i];
    const Lines h = shannon("H");
    EXPECT_EQ(h.size(), 2u + 16u + 1u);
    EXPECT_EQ(h[2], "   H+1    1s0    I            -0.240 -0.380");
    EXPECT_EQ(h[3], "   H+1    1s0    II           -0.040 -0.180");
    EXPECT_EQ(h[h.size() - 2].substr(0, 7), "   HO+3");

    // A slash ends the labels and leaves a blank one in front: every row.
    EXPECT_EQ(shannon("/").size(), 2u + 495u + 1u);

    // Filled once until the defaults are reset.
    EXPECT_TRUE(SHANNON_TABLE_SET);
    SHANNON_MODULE::SHANNON(1).CR = 9.0f;
    EXPECT_EQ(shannon("AC+3")[2], "   AC+3   6p6    VI            9.000  1.120") << "not filled again";
    MIRVANTE_INIT();
    EXPECT_FALSE(SHANNON_TABLE_SET);
    EXPECT_NE(shannon("AC+3")[2], "   AC+3   6p6    VI            9.000  1.120");
}

}  // namespace
