// Single-reflection sums of many atoms: the isotropic atoms are summed a block at a time, the
// others atom by atom; both must give the same bits as the per-atom sum, whatever the mix of
// atoms, the block boundaries, the radiation, the mode or the group.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "strfactor_fixture.h"
#include "zanf/StrFactor_Tools.h"

namespace {

using namespace StrFactor_Tools;
using namespace sf_fixture;

// 600 atoms (beyond two blocks) spread by a fixed quasi-random sequence; B in runs of equal
// values with changes, occupancies 1 or 0.5.
Atom_Set many_atoms() {
    const char* species[4] = {"C", "N", "O", "Fe"};
    std::vector<AtomSpec> specs;
    for (int j = 1; j <= 600; ++j) {
        const float t = static_cast<float>(j);
        auto frac = [](float v) { return v - static_cast<float>(static_cast<int>(v)); };
        const float b = (j / 7) % 3 == 0 ? 2.0f : 0.5f + 0.25f * static_cast<float>(j % 4);
        specs.push_back({species[j % 4], species[j % 4],
                         {frac(0.6180340f * t), frac(0.7548777f * t), frac(0.5698403f * t)},
                         j % 5 == 0 ? 0.5f : 1.0f, b});
    }
    return atoms_of(specs);
}

// The same atoms, every third one anisotropic with all U = 0: T = 1, so the per-atom sum of
// these atoms is the isotropic sum.
Atom_Set with_zero_aniso(Atom_Set at) {
    for (std::size_t j = 0; j < at.ATOM.size(); j += 3) {
        at.ATOM[j].ADP_KIND = "aniso";
        at.ATOM[j].U = {};
    }
    return at;
}

std::uint32_t bits(float v) { return std::bit_cast<std::uint32_t>(v); }

struct Result {
    float sf2 = 0;
    Complex fc;
};

void expect_same_bits(const Result& x, const Result& y) {
    EXPECT_EQ(bits(x.sf2), bits(y.sf2));
    EXPECT_EQ(bits(x.fc.real()), bits(y.fc.real()));
    EXPECT_EQ(bits(x.fc.imag()), bits(y.fc.imag()));
}

TEST(StrFactorSingleSums, BlockedIsotropicSumsEqualThePerAtomSums) {
    const Atom_Set iso = many_atoms();
    const Atom_Set mixed = with_zero_aniso(iso);
    std::vector<float> deriv(10, 0.0f);  // no codes set: asks for the per-atom sums only
    for (const char* symbol : {"P 21 21 21", "P -1"}) {
        const SpaceGroup_Record g = group(symbol);
        const Cell_Type cl = cell(9.1f, 10.3f, 11.7f, 90, symbol[2] == '-' ? 97.0f : 90.0f, 90);
        for (const char* code : {"XRA", "ELE", "NUC"}) {
            Make_SF_Tables_Single(iso, code, 1.5406f);
            ASSERT_FALSE(Module_Error_State.Flag);
            const std::string letter(1, code[0] == 'X' ? 'X' : code[0] == 'E' ? 'E' : 'N');
            for (const Hkl3& h : {Hkl3{1, 0, 0}, Hkl3{2, 3, 5}, Hkl3{-7, 4, 9}, Hkl3{13, -11, 17}, Hkl3{19, 23, 29}}) {
                const float s = Hkl_Tools::Sin_Theta_Lambda(h, cl);
                for (const char* mode : {"P", "S"}) {
                    SCOPED_TRACE(std::string(symbol) + " " + code + " " + mode + " " + std::to_string(h[0]) + " " +
                                 std::to_string(h[1]) + " " + std::to_string(h[2]));
                    Result a, m, d;
                    Calc_hkl_StrFactor(mode, letter, h, s * s, iso, g, a.sf2, std::nullopt, &a.fc);
                    Calc_hkl_StrFactor(mode, letter, h, s * s, mixed, g, m.sf2, std::nullopt, &m.fc);
                    Calc_hkl_StrFactor(mode, letter, h, s * s, iso, g, d.sf2, std::span<float>(deriv), &d.fc);
                    // (1 0 0) is absent in P 21 21 21 (the screw axis along a): its sums cancel.
                    if (symbol[2] == '2' && h == Hkl3{1, 0, 0})
                        EXPECT_LT(a.sf2, 1e-3f);
                    else
                        EXPECT_GT(a.sf2, 0.0f);
                    expect_same_bits(a, m);
                    expect_same_bits(a, d);
                }
            }
        }
    }
}

// A smaller model after a larger one (the working storage shrinks in use) and the larger one
// again give the numbers of a first computation.
TEST(StrFactorSingleSums, ResultsDoNotDependOnEarlierCalls) {
    const Atom_Set big = many_atoms();
    Atom_Set small = big;
    small.ATOM.resize(37);
    small.N_ATOMS = 37;
    const SpaceGroup_Record g = group("P 21 21 21");
    const Hkl3 h{3, 5, 7};
    const float sn = 0.04f;
    Make_SF_Tables_Single(big, "XRA", 1.5406f);
    Result big1, small1, big2, small2;
    Calc_hkl_StrFactor("S", "X", h, sn, big, g, big1.sf2, std::nullopt, &big1.fc);
    Calc_hkl_StrFactor("S", "X", h, sn, small, g, small1.sf2, std::nullopt, &small1.fc);
    Calc_hkl_StrFactor("S", "X", h, sn, big, g, big2.sf2, std::nullopt, &big2.fc);
    expect_same_bits(big1, big2);
    Make_SF_Tables_Single(small, "XRA", 1.5406f);
    Calc_hkl_StrFactor("S", "X", h, sn, small, g, small2.sf2, std::nullopt, &small2.fc);
    expect_same_bits(small1, small2);
    EXPECT_NE(bits(big1.sf2), bits(small1.sf2));
}

}  // namespace
