// Nuclear and magnetic structure factors of magnetic space groups, and their listing.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "base/Console.h"
#include "base/Units.h"
#include "tests/zanf/spacegroup_mag_groups.h"
#include "strfactor_fixture.h"
#include "zanf/ElementData_Tables.h"
#include "zanf/StrFactor_Tools.h"

namespace {

using namespace StrFactor_Tools;
using namespace sf_fixture;

// In-memory unit for the listings, reopened before each one so that the line comparisons start
// from an empty report.
constexpr int REPORT = 74;

// One iron atom at the origin of a 4 A cube in P 1, moment 2 along c.
struct Iron {
    Cell_Type cl = cell(4, 4, 4);
    Mag_Group_Record g = test_support::magnetic("P 1", {1});
    Atom_Set at;
    Scatt_Add_Record rec;
    Iron() {
        g.Centric_Code = 1;
        at = atoms_of({{"Fe", "MFE3", {0, 0, 0}, 1.0f, 0.4f}});
        at.ATOM[0].MOM_XYZ = {0, 0, 2};
        bool ok = false;
        std::string message;
        // Fills rec and also the species indices of the atom, which the calculations use to find
        // its entries in rec; the constructor therefore has to run it before a test calls them.
        Fill_Species_Tabulated(at, rec, ok, message, std::nullopt, std::nullopt, nullptr, true);
        EXPECT_TRUE(ok) << message;
    }
    Hkl_Entry_Record entry(const Hkl3& h, int kind) const {
        return {h, 1, Hkl_Tools::Sin_Theta_Lambda(h, cl), kind};
    }
    // The magnetic form factor worked out independently of the tested code: three Gaussians in s
    // plus a constant, from the coefficients that were loaded for the ion.
    float j0(float s) const {
        const auto& c = rec.Mag_Coef[0].COEFF;
        return c[0] * std::exp(-c[1] * s * s) + c[2] * std::exp(-c[3] * s * s) + c[4] * std::exp(-c[5] * s * s) + c[6];
    }
};

// The geometry makes the answers simple: the moment lies along c, so (1 0 0) is perpendicular to
// it and (0 0 1) parallel. The same record r is reused throughout, so each zero below must also
// replace the value of an earlier call.
TEST(StrFactorMag, NuclearAndMagneticParts) {
    const Iron f;
    NucMag_SF_Record r;
    const Hkl_Entry_Record e100 = f.entry({1, 0, 0}, 2);
    // For (1 0 0) in the 4 A cube s = 1/8, so t = exp(-0.4 / 64), about 0.994.
    const float s = e100.Stl, t = std::exp(-0.4f * s * s);
    Calc_NucMag_StrFactor("", e100, f.cl, f.g, f.at, f.rec, r);
    EXPECT_NEAR(r.Nuc.real(), f.rec.B_Real[0] * t, 1e-6f);
    EXPECT_NEAR(r.sqNuc, std::norm(r.Nuc), 1e-6f);
    const float fm = 0.269542f * t * f.j0(s) * 2.0f;
    EXPECT_NEAR(r.MsF[2].real(), fm, 1e-5f);
    EXPECT_NEAR(r.MiV[2].real(), fm, 1e-5f);  // moment perpendicular to the scattering vector
    EXPECT_NEAR(r.sqMiV, fm * fm, 1e-5f);

    // Along the moment the interaction vector vanishes.
    Calc_NucMag_StrFactor("", f.entry({0, 0, 1}, 2), f.cl, f.g, f.at, f.rec, r);
    // The magnetic structure factor itself is still large here, so the zero of the next check
    // comes from the projection perpendicular to the scattering vector and not from a missing
    // moment.
    EXPECT_GT(std::abs(r.MsF[2]), 0.1f);
    EXPECT_NEAR(r.sqMiV, 0.0f, 1e-8f);

    // Kind 1: no nuclear part; kind 0: no magnetic part; the suppressing switch.
    Calc_NucMag_StrFactor("", f.entry({1, 0, 0}, 1), f.cl, f.g, f.at, f.rec, r);
    EXPECT_EQ(r.Nuc, Complex(0, 0));
    EXPECT_EQ(r.sqNuc, 0.0f);
    EXPECT_GT(r.sqMiV, 0.0f);
    Calc_NucMag_StrFactor("", f.entry({1, 0, 0}, 0), f.cl, f.g, f.at, f.rec, r);
    EXPECT_GT(r.sqNuc, 0.0f);
    EXPECT_EQ(r.sqMiV, 0.0f);
    EXPECT_EQ(r.MsF[2], Complex(0, 0));
    // The entry is of kind 2, which gave both parts above; the last argument alone removes the
    // nuclear one.
    Calc_NucMag_StrFactor("", f.entry({1, 0, 0}, 2), f.cl, f.g, f.at, f.rec, r, true);
    EXPECT_EQ(r.sqNuc, 0.0f);
    EXPECT_GT(r.sqMiV, 0.0f);

    // A non-magnetic atom adds to the nuclear part only; the beta factor applies to an
    // "isotr" atom too; an atom without species adds nothing.
    Atom_Set a = f.at;
    // INDICES[1] selects the magnetic species, with 0 for none, and INDICES[0] the nuclear one.
    a.ATOM[0].INDICES[1] = 0;
    a.ATOM[0].U = {0.01f, 0, 0, 0, 0, 0};
    Calc_NucMag_StrFactor("", e100, f.cl, f.g, a, f.rec, r);
    EXPECT_EQ(r.sqMiV, 0.0f);
    // For (1 0 0) the first term alone counts, 0.01 x 1 x 1, so the extra factor is exp(-0.01),
    // about 0.990, on top of the isotropic t.
    EXPECT_NEAR(r.Nuc.real(), f.rec.B_Real[0] * t * std::exp(-0.01f), 1e-6f);
    // An index beyond the single species in rec; such an atom must be passed over, not read from
    // the table.
    a.ATOM[0].INDICES[0] = 5;
    Calc_NucMag_StrFactor("", e100, f.cl, f.g, a, f.rec, r);
    EXPECT_EQ(r.Nuc, Complex(0, 0));
}

TEST(StrFactorMag, WholeListAndTheFailureLine) {
    Iron f;
    Hkl_Entry_List hkl;
    NucMag_SF_List sf;
    NucMag_Structure_Factors("", f.cl, f.at, f.g, 0.3f, hkl, sf);
    ASSERT_GT(hkl.count, 0);
    EXPECT_EQ(sf.count, hkl.count);
    NucMag_SF_Record one;
    Calc_NucMag_StrFactor("", hkl.entries[0], f.cl, f.g, f.at, f.rec, one);
    // Records and reflections share their index, and the list must give exactly the values of the
    // single calculation.
    EXPECT_EQ(sf.records[0].sqNuc, one.sqNuc);
    EXPECT_EQ(sf.records[0].sqMiV, one.sqMiV);

    Atom_Set po = atoms_of({{"Po", "Po", {0, 0, 0}, 1, 0}});
    std::ostringstream out;
    base::console::set_output(&out);
    NucMag_Structure_Factors("", f.cl, po, f.g, 0.3f, hkl, sf);
    // The console is flushed before the text is read, and its output is reset while the local
    // stream still exists.
    base::console::flush();
    base::console::set_output(nullptr);
    EXPECT_EQ(out.str(), " => The Fermi Length of Species PO   was not found\n");
    // After the failure the count stays positive, but the reflections are default entries and the
    // nuclear intensities zero, so the count does not tell a caller that the calculation
    // succeeded.
    EXPECT_GT(sf.count, 0);
    for (const NucMag_SF_Record& r : sf.records) EXPECT_EQ(r.sqNuc, 0.0f);
    for (const Hkl_Entry_Record& e : hkl.entries) EXPECT_EQ(e, Hkl_Entry_Record{});
}

TEST(StrFactorMag, Listing) {
    Hkl_Entry_List hkl;
    NucMag_SF_List sf;
    hkl.count = sf.count = 2;
    hkl.entries = {{{1, 0, 0}, 2, 0.125f, 2}, {{0, 0, 0}, 1, 0.0f, 7}};
    sf.records.resize(2);
    sf.records[0].sqNuc = 1.5f;
    sf.records[0].sqMiV = 0.25f;
    sf.records[0].Nuc = {1.25f, -0.5f};
    sf.records[0].MiV[2] = {0.5f, 0};
    ASSERT_EQ(base::open_memory_unit(REPORT), 0);
    Write_Mag_SF_List(REPORT, hkl, sf, true);
    const auto lines = unit_lines(REPORT);
    const std::string z = "     0.00000";
    const std::vector<std::string> want = {
        "",
        "",
        "    LIST OF REFLECTIONS AND STRUCTURE FACTORS(NUCLEAR and MAGNETIC)",
        "    " + std::string(63, '='),
        "",
        "   H   K   L Mult SinTh/Lda d-spacing  ref-type       sqNuc       sqMiV  NumRef",
        "",
        "   1   0   0    2   0.12500   4.00000   Nuc+Mag     1.50000     0.25000       1",
        "   0   0   0    1   0.00000**********     ???       0.00000     0.00000       2",
        "",
        "   H   K   L    Nuc-Real    Nuc-Imag  (MsFx-Real  MsFx-Imag)  (MsFy-Real  MsFy-Imag)  (MsFz-Real  MsFz-Imag)  "
        "(MiVx-Real  MiVx-Imag)  (MiVy-Real  MiVy-Imag)  (MiVz-Real  MiVz-Imag)  NumRef",
        "",
        "   1   0   0     1.25000    -0.50000" + z + z + z + z + z + z + z + z + z + z + "     0.50000" + z + "       1",
        "   0   0   0" + z + z + z + z + z + z + z + z + z + z + z + z + z + z + "       2",
    };
    EXPECT_EQ(lines, want);

    ASSERT_EQ(base::open_memory_unit(REPORT), 0);
    Write_Mag_SF_List(REPORT, Hkl_Entry_List{}, NucMag_SF_List{});
    // Without the last argument the table of components is left out, and an empty list gives just
    // the seven heading lines.
    EXPECT_EQ(unit_lines(REPORT).size(), 7u);
}

}  // namespace
