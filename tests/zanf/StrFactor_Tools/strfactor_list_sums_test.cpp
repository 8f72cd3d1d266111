// Table sums of many atoms: the isotropic atoms are summed side by side, the others atom by
// atom, and the form factors once per species; every table element must keep the bits of the
// per-atom computation, whatever the mix of atoms, the group or the radiation.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "strfactor_fixture.h"
#include "zanf/StrFactor_Tools.h"

namespace {

using namespace StrFactor_Tools;
using namespace sf_fixture;

const char* const Species[] = {"C", "N", "O", "S", "Fe"};

// 41 atoms of interleaved species spread by a fixed quasi-random sequence; atom 7 far outside
// the cell, so that some of its brackets leave the range of the reduced cosine (it is one of
// the anisotropic atoms below).
Atom_Set model() {
    std::vector<AtomSpec> specs;
    auto frac = [](float v) { return v - static_cast<float>(static_cast<int>(v)); };
    for (int j = 1; j <= 41; ++j) {
        const float t = static_cast<float>(j);
        const char* s = Species[(j * 3) % 5];
        specs.push_back({s, s, {frac(0.6180340f * t), frac(0.7548777f * t), frac(0.5698403f * t)},
                         j % 5 == 0 ? 0.5f : 1.0f, 0.4f + 0.05f * static_cast<float>(j % 9)});
    }
    specs[6].x = {1000000.25f, 0.25f, 0.125f};
    return atoms_of(specs);
}

// Every third atom anisotropic; with all U = 0 its factor T is 1 and its sums are the isotropic
// ones.
Atom_Set with_aniso(Atom_Set at, bool zero) {
    for (std::size_t j = 0; j < at.ATOM.size(); j += 3) {
        const float f = zero ? 0.0f : 1.0f + 0.1f * static_cast<float>(j % 7);
        at.ATOM[j].ADP_KIND = "aniso";
        at.ATOM[j].U = {0.004f * f, 0.005f * f, 0.002f * f, 0.0005f * f, 0.0003f * f, -0.0002f * f};
    }
    return at;
}

std::vector<std::uint32_t> bits(const std::vector<float>& v) {
    std::vector<std::uint32_t> b;
    b.reserve(v.size());
    for (const float x : v) b.push_back(std::bit_cast<std::uint32_t>(x));
    return b;
}

struct Tables {
    std::vector<std::uint32_t> af0, aj, bj;
};

Tables tables_of(const Atom_Set& at, const SpaceGroup_Record& g, Refl_List_Record& r, const char* code) {
    Make_SF_Tables(r, at, g, code, 0.71073f);
    EXPECT_FALSE(Module_Error_State.Flag);
    Structure_Factors(at, g, r, code);
    return {bits(AF0), bits(Aj), bits(Bj)};
}

TEST(StrFactorListSums, SideBySideSumsEqualThePerAtomSums) {
    const Atom_Set iso = model();
    const Atom_Set mixed = with_aniso(iso, true);
    const Atom_Set aniso = with_aniso(iso, false);
    const std::size_t na = iso.ATOM.size();
    for (const char* symbol : {"P 21 21 21", "P 1 21/c 1", "I 41/a m d"}) {
        const SpaceGroup_Record g = group(symbol);
        const Cell_Type cl = symbol[0] == 'I' ? cell(7.1f, 7.1f, 15.3f) : cell(9.1f, 10.3f, 11.7f, 90, 97.0f, 90);
        Refl_List_Record r;
        Hkl_Tools::Gen_Unique_Hkl_List(cl, g, true, 0.0f, 0.6f, "s", 100000, r);
        ASSERT_GT(r.Refl_Count, 100);
        for (const char* code : {"XRA", "ELE"}) {
            SCOPED_TRACE(std::string(symbol) + " " + code);
            const Tables a = tables_of(iso, g, r, code);
            const Tables m = tables_of(mixed, g, r, code);
            EXPECT_EQ(a.aj, m.aj);
            EXPECT_EQ(a.bj, m.bj);
            EXPECT_EQ(a.af0, m.af0);
            // The centric group has no imaginary sums; the others do.
            const bool centric = g.CENTRE_CODE == 2;
            EXPECT_EQ(std::count(a.bj.begin(), a.bj.end(), 0u) == static_cast<long>(a.bj.size()), centric);

            // The sums of anisotropic atoms are those of the update, which takes them atom by atom.
            const Tables u = tables_of(aniso, g, r, code);
            EXPECT_NE(u.aj, a.aj);
            std::vector<int> all(na);
            for (std::size_t j = 0; j < na; ++j) all[j] = static_cast<int>(j) + 1;
            Update_Structure_Factors(r, aniso, g, all, static_cast<int>(na), std::nullopt, code);
            EXPECT_EQ(bits(Aj), u.aj);
            EXPECT_EQ(bits(Bj), u.bj);

            // Each atom's form factors are those of a model of that atom alone.
            for (const char* s : Species) {
                const Tables one = tables_of(atoms_of({{s, s, {0.1f, 0.2f, 0.3f}, 1.0f, 0.5f}}), g, r, code);
                for (std::size_t j = 0; j < na; ++j) {
                    if (iso.ATOM[j].CHEM_SYMBOL != s) continue;
                    for (std::size_t i = 0; i < one.af0.size(); ++i)
                        ASSERT_EQ(a.af0[j + na * i], one.af0[i]) << s << " atom " << j + 1 << " reflection " << i + 1;
                }
            }
        }
    }
}

}  // namespace
