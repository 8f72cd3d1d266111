// The reflection sections of the output CIF: count and limits, and the reflection loop.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "src/mirvante_mod.h"
#include "tests/src/create_CIF/section_fixture.h"

namespace {

struct Refl {
    int h, k, l;
    float f2, sig;
    int code;
    float theta;
};

class CifReflectionSections : public test_support::CifSectionTest {
protected:
    void hold(const std::vector<Refl>& list) {
        using namespace HKL_MODULE;
        const std::size_t n = std::max<std::size_t>(list.size(), 1);
        H.create(n), K.create(n), L.create(n), F2.create(n), SIG_F2.create(n), CODE.create(n);
        THETA_HKL.create(n);
        for (std::size_t i = 1; i <= list.size(); ++i) {
            const Refl& r = list[i - 1];
            H(i) = r.h, K(i) = r.k, L(i) = r.l, F2(i) = r.f2, SIG_F2(i) = r.sig, CODE(i) = r.code;
            THETA_HKL(i) = r.theta;
        }
        N_REF = static_cast<int>(list.size());
    }
    void TearDown() override {
        using namespace HKL_MODULE;
        for (auto* a : {&H, &K, &L, &CODE}) a->release();
        for (auto* a : {&F2, &SIG_F2, &THETA_HKL}) a->release();
        HKL_MODULE::N_REF = 0;
        CifSectionTest::TearDown();
    }
};

const std::vector<Refl> kTwo = {{-3, 0, 12, 10.5f, 1.25f, 1, 4.5f}, {7, -11, -2, 0.0f, 0.5f, 2, 27.25f}};

const std::string kLimits =
    "\n"
    "_diffrn_reflns_number                        2\n"
    "_diffrn_reflns_limit_h_min                  -3\n"
    "_diffrn_reflns_limit_h_max                   7\n"
    "_diffrn_reflns_limit_k_min                 -11\n"
    "_diffrn_reflns_limit_k_max                   0\n"
    "_diffrn_reflns_limit_l_min                  -2\n"
    "_diffrn_reflns_limit_l_max                  12\n";

const std::string kLoopHeader =
    "loop_\n_refln_index_h\n_refln_index_k\n_refln_index_l\n_refln_F_squared_meas\n"
    "_refln_F_squared_sigma\n_refln_scale_group_code\n";

}  // namespace

// The limits are those of the list as held; theta only with both cell and wavelength known,
// and only over the reflections whose angle is a number.
TEST_F(CifReflectionSections, DataLimits) {
    hold(kTwo);
    EXPECT_EQ(section("DATA_LIMITS"), kLimits);
    GLOBAL_VARIABLES::KEYWORD_CELL = true;
    EXPECT_EQ(section("DATA_LIMITS"), kLimits);
    GLOBAL_VARIABLES::KEYWORD_WAVE = true;
    const std::string theta =
        "_diffrn_reflns_theta_min                  4.50\n"
        "_diffrn_reflns_theta_max                 27.25\n";
    EXPECT_EQ(section("DATA_LIMITS"), kLimits + theta);
    std::vector<Refl> undefined = kTwo;
    undefined.push_back({0, 0, 0, 1.0f, 1.0f, 1, std::nanf("")});
    hold(undefined);
    EXPECT_EQ(section("DATA_LIMITS"), std::string(kLimits).replace(46, 1, "3") + theta);
    hold({});
    EXPECT_EQ(section("DATA_LIMITS"), "\n_diffrn_reflns_number                        0\n");
}

TEST_F(CifReflectionSections, TheLoopRowsKeepTheirColumns) {
    // No reflections: a loop needs rows, so only the banner is written.
    hold({});
    EXPECT_EQ(section("HKL_DATA"), banner("HKL DATA"));
    hold(kTwo);
    EXPECT_EQ(section("HKL_DATA"), banner("HKL DATA") + kLoopHeader +
                                       "  -3    0   12    10.50     1.25    1\n"
                                       "   7  -11   -2     0.00     0.50    2\n");
}

// A number too wide for its field keeps a blank before it, losing decimals first; other rows
// stay as they are.
TEST_F(CifReflectionSections, WideNumbersStaySeparate) {
    struct Case {
        Refl r;
        std::string row;
    };
    const Case cases[] = {
        {{3, 1, 2, 99999.99f, 1.0f, 1, 0}, "   3    1    2 99999.99     1.00    1"},
        {{3, 1, 2, 123456.78f, 1.0f, 1, 0}, "   3    1    2 123456.8     1.00    1"},
        {{3, 1, 2, -12345.5f, 1.0f, 1, 0}, "   3    1    2 -12345.5     1.00    1"},
        {{3, 1, 2, 12345678.0f, 1.0f, 1, 0}, "   3    1    2 12345678.     1.00    1"},
        {{3, 1, 2, 1.5e9f, 250000.0f, 1, 0}, "   3    1    2 1500000000. 250000.0    1"},
        {{-1000, 10000, -20000, 1.0f, 1.0f, 123456, 0}, "-1000 10000 -20000     1.00     1.00 123456"},
    };
    for (const Case& c : cases) {
        hold({c.r});
        EXPECT_EQ(section("HKL_DATA"), banner("HKL DATA") + kLoopHeader + c.row + "\n") << c.row;
    }
}

// Rows are gathered in blocks; a long list loses none across the block ends.
TEST_F(CifReflectionSections, LongListsAreWrittenWhole) {
    std::vector<Refl> many(60000, Refl{1, 2, 3, 4.0f, 0.5f, 1, 10.0f});
    many.back().h = 9;
    hold(many);
    const std::string cif = section("HKL_DATA");
    const std::string row = "   1    2    3     4.00     0.50    1\n";
    const std::string head = banner("HKL DATA") + kLoopHeader;
    ASSERT_EQ(cif.size(), head.size() + many.size() * row.size());
    EXPECT_EQ(cif.substr(cif.size() - row.size()), "   9    2    3     4.00     0.50    1\n");
    EXPECT_EQ(cif.substr(head.size(), row.size()), row);
}
