// The neutron, rare-earth, X-ray attenuation and magnetic-ion fills of the element data, their
// readiness flags, and the radius look-up.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "base/Text.h"
#include "src/atome_mod.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/neutrons_mod.h"
#include "src/xrays_mod.h"
#include "zanf/ElementData_Tables.h"

namespace {

using ATOME_MODULE::ATOM;

// ---- Neutron data of the elements --------------------------------------------------------

std::set<int> slots_where(bool (*pred)(const ATOME_MODULE::ELEMENT_RECORD&)) {
    // The predicate is a plain function pointer, so callers can pass only lambdas without
    // captures. Returning a set instead of a count lets a failed comparison print which slots
    // differ.
    std::set<int> out;
    for (int i = 1; i <= ATOME_MODULE::ATOM_SLOTS; ++i)
        if (pred(ATOM(i))) out.insert(i);
    return out;
}

// Both ends of a span belong to it, so {88, 88} gives the single slot 88, and {84, 90} gives seven
// slots.
std::set<int> range(std::initializer_list<std::pair<int, int>> spans) {
    std::set<int> out;
    for (auto [a, b] : spans)
        for (int i = a; i <= b; ++i) out.insert(i);
    return out;
}

TEST(NeutronFill, TabulatedValuesAndZeros) {
    // The 7.0 marks all three fields before the fill. A slot the fill passed over would keep 7 and
    // fail the zero checks, for instance slot 84, where three zeros are expected.
    for (int i = 1; i <= 201; ++i) ATOM(i).B_COH = ATOM(i).SIG_INC = ATOM(i).SIG_ABS = 7.0f;
    NEUTRONS_DATA::DEFINITION_DATA_NEUTRONS();

    struct Row {
        int slot;
        float b, inc, abs;
    };
    // The floats are compared exactly, so the table must hold the same float that the literal
    // gives. Slots 1 and 201 have quite different values here, although their X-ray values are
    // required to be equal further down.
    const Row rows[] = {{1, -0.3739f, 80.26f, 0.3326f}, {23, -0.03824f, 5.08f, 5.08f}, {26, 0.945f, 0.4f, 2.56f},
                        {48, 0.487f, 3.46f, 2520}, {62, 0.08f, 39, 5922}, {64, 0.65f, 0, 49700},
                        {66, 1.69f, 54.4f, 994}, {84, 0, 0, 0}, {88, 1, 0, 12.8f}, {89, 0, 0, 0},
                        {94, 1.41f, 0, 558}, {96, 0.95f, 0, 16.2f}, {97, 0, 0, 0}, {201, 0.6671f, 2.05f, 0.00052f}};
    for (const Row& r : rows) {
        EXPECT_EQ(ATOM(r.slot).B_COH, r.b) << r.slot;
        EXPECT_EQ(ATOM(r.slot).SIG_INC, r.inc) << r.slot;
        EXPECT_EQ(ATOM(r.slot).SIG_ABS, r.abs) << r.slot;
    }
    // These are 83 + 1 + 7 + 1 = 92 slots. The rest, 84 to 87, 89 and 97 to 200, must have been
    // set to zero.
    const std::set<int> with_value = range({{1, 83}, {88, 88}, {90, 96}, {201, 201}});
    // The test is "not zero" rather than "positive" because a scattering length may be negative,
    // as in slot 1 with -0.3739.
    EXPECT_EQ(slots_where([](const auto& a) { return a.B_COH != 0.0f; }), with_value);
    EXPECT_EQ(slots_where([](const auto& a) { return a.SIG_ABS != 0.0f; }), with_value);
    EXPECT_EQ(slots_where([](const auto& a) { return a.B_COH < 0.0f; }), (std::set<int>{1, 3, 22, 23, 25}));
    // A zero incoherent cross-section does not mean that a slot lacks data. Slot 94 has B_COH 1.41
    // and SIG_ABS 558 with SIG_INC 0, so this set overlaps with_value and cannot be derived from
    // it.
    EXPECT_EQ(slots_where([](const auto& a) { return a.SIG_INC == 0.0f; }),
              range({{2, 2}, {8, 8}, {51, 51}, {54, 54}, {58, 58}, {64, 64}, {77, 77}, {84, 90}, {94, 94}, {96, 200}}));

    // The maxima catch a stray large value in slots that the rows above do not quote. Starting
    // from 0 is enough because the expected maxima are positive.
    float max_b = 0, max_inc = 0, max_abs = 0;
    for (int i = 1; i <= 201; ++i) {
        max_b = std::max(max_b, ATOM(i).B_COH);
        max_inc = std::max(max_inc, ATOM(i).SIG_INC);
        max_abs = std::max(max_abs, ATOM(i).SIG_ABS);
    }
    EXPECT_EQ(max_b, ATOM(66).B_COH);
    EXPECT_EQ(max_inc, 80.26f);
    EXPECT_EQ(max_abs, 49700.0f);
}

TEST(NeutronFill, LeavesTheWorkingFieldsAndRunsAgainUnchanged) {
    // Three different marks, so that a fill writing to one of these fields, or exchanging two of
    // them, would show.
    for (int i = 1; i <= 201; ++i) {
        ATOM(i).XS_COH = 1.0f;
        ATOM(i).XS_INC = 2.0f;
        ATOM(i).XS_ABS = 3.0f;
    }
    ATOM(5).WEIGHT = 42.0f;
    NEUTRONS_DATA::DEFINITION_DATA_NEUTRONS();
    // The state after one run is kept here, and the second run must leave ATOM equal to it. A fill
    // that added to or scaled what it found would fail.
    const auto first = ATOM;
    NEUTRONS_DATA::DEFINITION_DATA_NEUTRONS();
    EXPECT_EQ(ATOM, first);
    for (int i = 1; i <= 201; ++i)
        EXPECT_TRUE(ATOM(i).XS_COH == 1.0f && ATOM(i).XS_INC == 2.0f && ATOM(i).XS_ABS == 3.0f) << i;
    EXPECT_EQ(ATOM(5).WEIGHT, 42.0f);
    // ATOM is shared by the tests and outlives this one, so the mark 42 is taken out again. A test
    // that needs real weights has to fill them itself, as the X-ray test does.
    ATOM(5).WEIGHT = 0.0f;
}

// ---- Rare-earth tables ---------------------------------------------------------------------

TEST(RareEarthFill, CountsLabelsAndOrder) {
    NEUTRONS_DATA::DEFINITION_DATA_NEUTRONS_RARE_EARTH();
    // Tables are numbered from 1 and these arrays from 0, hence the n - 1 below. The order of the
    // entries is the table numbering itself: 7 is Gd_157 and 8 is Dy_164.
    const int counts[] = {50, 50, 60, 60, 66, 90, 100, 11, 60, 60, 40, 40, 11, 50};
    const char* labels[] = {"Sm_nat", "Sm_149", "Eu_nat", "Eu_151", "Gd_nat", "Gd_155", "Gd_157",
                            "Dy_164", "Er_nat", "Er_167", "Yb_nat", "Yb_168", "Yb_174", "Lu_176"};
    int total = 0;
    for (int n = 1; n <= 14; ++n) {
        EXPECT_EQ(ATOME_MODULE::RE_N(n), counts[n - 1]);
        EXPECT_EQ(ATOME_MODULE::RE_LABEL(n), base::pad(labels[n - 1], 12));
        total += ATOME_MODULE::RE_N(n);
        // The table comes back as a bare pointer without a length, so RE_N(n) is the one bound for
        // walking through it.
        const ATOME_MODULE::RE_POINT* t = ATOME_MODULE::RE_TABLE(n);
        for (int p = 0; p < ATOME_MODULE::RE_N(n); ++p) {
            // Energies must rise strictly, so a repeated energy fails as well. The first point has
            // no predecessor, and t[p - 1] would lie before the table.
            if (p > 0) {
                EXPECT_GT(t[p][0], t[p - 1][0]) << n << " " << p + 1;
            }
            // Column 2 is the imaginary part of the scattering length. It is zero or negative
            // throughout, so a lost minus sign in a table is caught here.
            EXPECT_LE(t[p][2], 0.0f) << n << " " << p + 1;
        }
    }
    EXPECT_EQ(total, 748);
    // The same two tables are also reachable by name, and their sizes must agree with entries 7
    // and 8 of counts.
    EXPECT_EQ(ATOME_MODULE::RE_GD_157.size(), 100u);
    EXPECT_EQ(ATOME_MODULE::RE_DY_164.size(), 11u);
}

TEST(RareEarthFill, QuotedPoints) {
    // Table and point both count from 1. The four floats are energy, real part, imaginary part and
    // modulus: for the first entry, sqrt(1.24² + 1.16²) = 1.698, tabulated as 1.70.
    struct Point {
        int table, point;
        float e, re, im, abs;
    };
    // First, last and largest point of every table, and the further points of Gd-157 and Sm-149.
    const Point points[] = {
        {1, 1, 0.01f, 1.24f, -1.16f, 1.70f},      {1, 50, 0.50f, 4.78f, -0.08f, 4.78f},
        {1, 11, 0.11f, 7.29f, -7.99f, 10.82f},    {2, 1, 0.01f, -15.84f, -8.30f, 17.88f},
        {2, 50, 0.50f, 9.59f, -0.55f, 9.61f},     {2, 10, 0.10f, 11.02f, -65.46f, 66.38f},
        {3, 1, 0.01f, 7.28f, -1.64f, 7.46f},      {3, 60, 0.60f, 12.02f, -1.39f, 12.10f},
        {3, 48, 0.48f, 13.54f, -11.97f, 18.07f},  {4, 1, 0.01f, 6.62f, -3.33f, 7.41f},
        {4, 60, 0.60f, 16.52f, -2.80f, 16.76f},   {4, 47, 0.47f, 14.98f, -28.56f, 32.25f},
        {5, 1, 0.002f, 1.04f, -10.73f, 10.78f},   {5, 66, 0.50f, 8.39f, -0.24f, 8.39f},
        {5, 21, 0.05f, 11.31f, -12.21f, 16.64f},  {6, 1, 0.001f, -0.06f, -13.35f, 13.35f},
        {6, 90, 0.50f, 8.69f, -0.22f, 8.69f},     {6, 43, 0.046f, 11.98f, -15.14f, 19.31f},
        {7, 1, 0.001f, -24.36f, -54.67f, 59.85f}, {7, 100, 0.50f, 14.85f, -1.32f, 14.90f},
        {7, 36, 0.036f, 13.31f, -71.74f, 72.97f}, {8, 1, 0.05f, 48.74f, -0.80f, 48.75f},
        {8, 11, 0.55f, 42.89f, -0.80f, 42.90f},   {9, 1, 0.01f, 8.13f, -0.04f, 8.13f},
        {9, 60, 0.60f, 9.87f, -1.80f, 10.03f},    {10, 1, 0.01f, 3.90f, -0.17f, 3.90f},
        {10, 60, 0.60f, 11.49f, -7.81f, 13.89f},  {11, 1, 0.02f, 12.36f, -0.02f, 12.36f},
        {11, 40, 0.80f, 12.27f, -0.05f, 12.27f},  {11, 31, 0.62f, 12.37f, -0.20f, 12.37f},
        {12, 1, 0.02f, -3.95f, -0.61f, 3.99f},    {12, 40, 0.80f, 37.62f, -5.10f, 37.97f},
        {12, 30, 0.60f, 23.93f, -191.11f, 192.60f}, {13, 1, 0.05f, 19.18f, -0.04f, 19.18f},
        {13, 11, 0.55f, 18.89f, -0.08f, 18.89f},  {14, 1, 0.01f, 6.30f, -0.44f, 6.31f},
        {14, 50, 0.50f, 8.91f, -0.26f, 8.91f},    {14, 16, 0.16f, 11.88f, -6.25f, 13.42f},
        {7, 2, 0.002f, -23.81f, -55.56f, 60.44f}, {7, 25, 0.025f, -1.53f, -71.40f, 71.42f},
        {7, 26, 0.026f, -0.21f, -71.68f, 71.68f}, {7, 56, 0.06f, 37.01f, -55.79f, 66.95f},
        {7, 57, 0.07f, 41.07f, -47.07f, 62.47f},  {2, 2, 0.02f, -17.87f, -10.22f, 20.59f},
        {2, 9, 0.09f, -8.14f, -62.85f, 63.38f},   {2, 11, 0.11f, 27.67f, -57.44f, 63.75f},
    };
    NEUTRONS_DATA::DEFINITION_DATA_NEUTRONS_RARE_EARTH();
    // The energy steps are not uniform, so a point number cannot be computed from the energy. In
    // table 7, point 25 is at 0.025 and point 56 at 0.06, but point 57 is already at 0.07.
    for (const Point& p : points) {
        const ATOME_MODULE::RE_POINT& v = ATOME_MODULE::RE_TABLE(p.table)[p.point - 1];
        EXPECT_EQ(v, (ATOME_MODULE::RE_POINT{p.e, p.re, p.im, p.abs})) << p.table << " " << p.point;
    }
    // The largest |b| of each table with a quoted largest point.
    const std::pair<int, float> largest[] = {{1, 10.82f}, {2, 66.38f}, {3, 18.07f}, {4, 32.25f}, {5, 16.64f},
                                             {6, 19.31f}, {7, 72.97f}, {8, 48.75f}, {9, 10.03f}, {10, 13.89f},
                                             {11, 12.37f}, {12, 192.60f}, {13, 19.18f}, {14, 13.42f}};
    // Scanning column 3 of the whole table shows that no unquoted point exceeds the quoted
    // maximum. For table 7 that is 72.97, at point 36.
    for (auto [n, expected] : largest) {
        float m = 0.0f;
        for (int p = 0; p < ATOME_MODULE::RE_N(n); ++p) m = std::max(m, ATOME_MODULE::RE_TABLE(n)[p][3]);
        EXPECT_EQ(m, expected) << n;
    }
}

TEST(RareEarthFill, ListingWavelength) {
    // The wavelength goes as one over the square root of the energy. From 0.025 to 0.001 the
    // energy falls by a factor of 25, so the wavelength grows fivefold, from 1.809 to 9.045.
    EXPECT_NEAR(NEUTRONS_DATA::neutron_wavelength(0.025f), 1.809f, 0.0005f);
    EXPECT_NEAR(NEUTRONS_DATA::neutron_wavelength(0.001f), 9.045f, 0.0005f);
    EXPECT_NEAR(NEUTRONS_DATA::neutron_wavelength(0.8f), 0.320f, 0.0005f);
}

// ---- X-ray attenuation -----------------------------------------------------------------------

TEST(XrayFill, TellingRowsCoverageAndConsistency) {
    // Each field gets a mark the fill must treat in its own way: CAM and TICS have to be replaced
    // in all slots, while TICS_USED must still be 5 afterwards.
    for (int i = 1; i <= 201; ++i) {
        ATOM(i).CAM.fill(0.0f);
        ATOM(i).TICS.fill(3.0f);
        ATOM(i).TICS_USED = 5.0f;
    }
    XRAYS_DATA::DEFINITION_DATA_X();
    // The seven columns of cam and tics belong to the same seven anodes in the same order. Values
    // need not rise along a row: slot 26 drops from 362 to 57.2 between the fourth and fifth
    // anode, as happens across an absorption edge.
    struct Row {
        int slot;
        std::array<float, 7> cam, tics;
    };
    const Row rows[] = {
        {1, {0.367f, 0.373f, 0.391f, 0.394f, 0.397f, 0.400f, 0.412f},
         {0.614f, 0.624f, 0.655f, 0.659f, 0.664f, 0.670f, 0.689f}},
        {6, {0.374f, 0.576f, 4.51f, 5.62f, 7.07f, 8.99f, 15.0f}, {7.45f, 11.5f, 89.9f, 112, 141, 179, 299}},
        {8, {0.685f, 1.22f, 11.5f, 14.3f, 18.0f, 22.8f, 37.8f}, {18.2f, 32.5f, 304, 380, 478, 606, 1000}},
        {26, {19.4f, 37.6f, 302, 362, 57.2f, 71.0f, 113}, {1800, 3490, 28000, 33500, 5310, 6590, 10400}},
        {29, {25.6f, 49.1f, 51.8f, 63.3f, 78.0f, 96.8f, 153}, {2710, 5180, 5470, 6680, 8230, 10200, 16100}},
        {42, {72.0f, 18.8f, 154, 188, 230, 284, 442}, {11500, 3000, 24600, 29900, 36600, 45200, 70500}},
        {74, {50.5f, 93.8f, 168, 203, 246, 301, 457}, {15400, 28600, 51300, 61900, 75100, 91500, 140000}},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(ATOM(r.slot).CAM, r.cam) << r.slot;
        EXPECT_EQ(ATOM(r.slot).TICS, r.tics) << r.slot;
    }
    // Slot 201 is D, which has the same electron count as slot 1, so it carries the same
    // attenuation values.
    EXPECT_EQ(ATOM(201).CAM, ATOM(1).CAM);
    EXPECT_EQ(ATOM(201).TICS, ATOM(1).TICS);
    // Slots 99 to 200 have no tabulated values and are marked with -1 rather than 0. Code that
    // reads CAM or TICS must not use that mark as a coefficient.
    for (int i = 99; i <= 200; ++i)
        for (int k = 0; k < 7; ++k) EXPECT_TRUE(ATOM(i).CAM[k] == -1.0f && ATOM(i).TICS[k] == -1.0f) << i;

    // This must come before the loop, which divides by a product containing WEIGHT. Slot 5, for
    // one, may still hold the zero left by the neutron test.
    ATOMIC_DATA::DEF_ATOMIC_FEATURES();  // the weights
    float cam_min = 1e9f, cam_max = 0, tics_min = 1e9f, tics_max = 0;
    for (int i = 1; i <= 98; ++i) {
        for (std::size_t k = 0; k < 7; ++k) {
            const float cam = ATOM(i).CAM[k], tics = ATOM(i).TICS[k];
            // ASSERT rather than EXPECT, because the ratio below divides by cam; a zero or a -1
            // mark ends the test here.
            ASSERT_GT(cam, 0.0f) << i;
            ASSERT_GT(tics, 0.0f) << i;
            cam_min = std::min(cam_min, cam);
            cam_max = std::max(cam_max, cam);
            tics_min = std::min(tics_min, tics);
            tics_max = std::max(tics_max, tics);
            // TICS is the cross-section per atom and CAM the coefficient per mass, tied by the
            // atomic weight and Avogadro's number. For slot 26 at the third anode, 302 * 55.85 /
            // 0.602214 is about 28008, against 28000 in the table. The 1% tolerance leaves room
            // for values rounded to three digits.
            EXPECT_NEAR(tics / (cam * ATOM(i).WEIGHT / 0.602214f), 1.0f, 0.01f) << i << " anode " << k + 1;
        }
        EXPECT_EQ(ATOM(i).TICS_USED, 5.0f);
    }
    // The two minima lie in different slots because of the weight factor. Slot 3 has the smallest
    // CAM, 0.179, but its larger weight lifts its TICS above the 0.614 of slot 1.
    EXPECT_EQ(cam_min, ATOM(3).CAM[0]);
    EXPECT_EQ(cam_min, 0.179f);
    EXPECT_EQ(cam_max, ATOM(98).CAM[6]);
    EXPECT_EQ(cam_max, 871.0f);
    EXPECT_EQ(tics_min, ATOM(1).TICS[0]);
    EXPECT_EQ(tics_max, ATOM(98).TICS[6]);
    EXPECT_EQ(tics_max, 363000.0f);
}

// ---- Readiness flags -----------------------------------------------------------------------------

TEST(ReadinessFlags, FillOnceUntilTheNextInit) {
    MIRVANTE_INIT();
    EXPECT_FALSE(GLOBAL_VARIABLES::NEUTRON_DATA_DEFINED);
    EXPECT_FALSE(GLOBAL_VARIABLES::XRAY_DATA_DEFINED);
    EXPECT_FALSE(GLOBAL_VARIABLES::MAG_DATA_DEFINED);

    // One value is wiped in each of three tables, so the checks after the ensure calls pass only
    // if those calls really filled the data.
    ATOM(1).B_COH = 0.0f;
    ATOME_MODULE::RE_GD_157[24] = {};
    ATOM(26).CAM[3] = 0.0f;
    NEUTRONS_DATA::ensure_neutron_data();
    XRAYS_DATA::ensure_xray_data();
    MAGNETIC_MODULE::ensure_mag_data();
    EXPECT_TRUE(GLOBAL_VARIABLES::NEUTRON_DATA_DEFINED);
    EXPECT_TRUE(GLOBAL_VARIABLES::XRAY_DATA_DEFINED);
    EXPECT_TRUE(GLOBAL_VARIABLES::MAG_DATA_DEFINED);
    EXPECT_EQ(ATOM(1).B_COH, -0.3739f);
    // Index 24 is point 25 of Gd-157, the 71.42 quoted in the rare-earth test. B_COH alone would
    // not show that the rare-earth tables were filled too.
    EXPECT_EQ(ATOME_MODULE::RE_GD_157[24][3], 71.42f);  // both neutron fills ran
    EXPECT_EQ(ATOM(26).CAM[3], 362.0f);
    // The lines below read and write row 1, so the test stops here if the table has no storage.
    ASSERT_TRUE(MAGNETIC_MODULE::MAG_3D.allocated());

    // With the flags set nothing is filled again.
    ATOM(1).B_COH = 0.0f;
    // The values are damaged again, this time with the flags set. They must stay damaged, which
    // shows that the ensure calls go by the flag and do not look at the data.
    ATOM(26).CAM[3] = 0.0f;
    MAGNETIC_MODULE::MAG_3D(1).ION = "XXXX";
    // The address is kept to show later that a refill reuses the storage instead of allocating
    // anew, so that pointers into the table stay valid across a reset.
    const auto* storage = MAGNETIC_MODULE::MAG_3D.data();
    NEUTRONS_DATA::ensure_neutron_data();
    XRAYS_DATA::ensure_xray_data();
    MAGNETIC_MODULE::ensure_mag_data();
    EXPECT_EQ(ATOM(1).B_COH, 0.0f);
    EXPECT_EQ(ATOM(26).CAM[3], 0.0f);
    EXPECT_EQ(MAGNETIC_MODULE::MAG_3D(1).ION, "XXXX");

    // A reset clears the flags; the next use fills again, into the same magnetic tables.
    MIRVANTE_INIT();
    NEUTRONS_DATA::ensure_neutron_data();
    XRAYS_DATA::ensure_xray_data();
    MAGNETIC_MODULE::ensure_mag_data();
    EXPECT_EQ(ATOM(1).B_COH, -0.3739f);
    EXPECT_EQ(ATOM(26).CAM[3], 362.0f);
    EXPECT_EQ(MAGNETIC_MODULE::MAG_3D(1).ION, "Ti3+");
    EXPECT_EQ(MAGNETIC_MODULE::MAG_3D.data(), storage);
    // The flags are global, so they are cleared again and do not carry over into later tests.
    MIRVANTE_INIT();
}

// ---- Magnetic-ion tables ---------------------------------------------------------------------

TEST(MagneticTables, RowsAsListed) {
    MAGNETIC_MODULE::SET_MAG_3D();
    MAGNETIC_MODULE::SET_MAG_4F();
    ASSERT_EQ(MAGNETIC_MODULE::MAG_3D.size(), 13u);
    ASSERT_EQ(MAGNETIC_MODULE::MAG_4F.size(), 13u);
    // ION is four characters wide and padded with blanks, so "V4+ " needs its trailing blank to
    // compare equal.
    const char* ions_3d[] = {"Ti3+", "V4+ ", "V3+ ", "Cr3+", "V2+ ", "Mn3+", "Cr2+",
                             "Fe3+", "Mn2+", "Fe2+", "Co2+", "Ni2+", "Cu2+"};
    const char* ions_4f[] = {"Ce3+", "Pr3+", "Nd3+", "Pm3+", "Sm3+", "Eu3+", "Gd3+",
                             "Tb3+", "Dy3+", "Ho3+", "Er3+", "Tm3+", "Yb3+"};
    for (std::size_t i = 1; i <= 13; ++i) {
        EXPECT_EQ(MAGNETIC_MODULE::MAG_3D(i).ION, ions_3d[i - 1]);
        EXPECT_EQ(MAGNETIC_MODULE::MAG_4F(i).ION, ions_4f[i - 1]);
        // text() joins the fixed-width fields of a row without separators. A field that lost its
        // padding would shorten the row and shift everything behind it, which the lengths 31 and
        // 38 reveal.
        EXPECT_EQ(MAGNETIC_MODULE::MAG_3D(i).text().size(), 31u) << i;
        EXPECT_EQ(MAGNETIC_MODULE::MAG_4F(i).text().size(), 38u) << i;
    }
    EXPECT_EQ(MAGNETIC_MODULE::MAG_3D(1).text(), "Ti3+3d12D3/24/5  1.551/21.731.8");
    EXPECT_EQ(MAGNETIC_MODULE::MAG_3D(6).text(), "Mn3+3d45D0       0   4/24.904.9");
    EXPECT_EQ(MAGNETIC_MODULE::MAG_3D(10).text(), "Fe2+3d65D4  3/2  6.704/24.905.4");
    EXPECT_EQ(MAGNETIC_MODULE::MAG_4F(1).text(), "Ce3+4f1 2F5/2 31/25/2 0.857 2.535 2.14");
    EXPECT_EQ(MAGNETIC_MODULE::MAG_4F(6).text(), "Eu3+4f6 7F0   33  0         0         ");
    // Here 15/2 fills a four-character field completely, while in row 1 the same field holds "5/2"
    // and a blank. The fields therefore have to be cut by position, not at blanks.
    EXPECT_EQ(MAGNETIC_MODULE::MAG_4F(9).text(), "Dy3+4f9 6H15/255/215/21.33 10.64 10   ");
    EXPECT_EQ(MAGNETIC_MODULE::MAG_4F(10).P, "10.607");
    EXPECT_EQ(MAGNETIC_MODULE::MAG_4F(12).G, "1.166");
    // Repeated ions carry the same data.
    const std::pair<int, int> same[] = {{2, 1}, {5, 4}, {7, 6}, {9, 8}};
    // The pairs are ions with the same number of d electrons, such as Fe3+ and Mn2+ in rows 8 and
    // 9. substr(4) drops the ion name, the one part that differs.
    for (auto [a, b] : same)
        EXPECT_EQ(MAGNETIC_MODULE::MAG_3D(static_cast<std::size_t>(a)).text().substr(4),
                  MAGNETIC_MODULE::MAG_3D(static_cast<std::size_t>(b)).text().substr(4));
}

TEST(MagneticTables, ListingSelection) {
    MAGNETIC_MODULE::SET_MAG_3D();
    MAGNETIC_MODULE::SET_MAG_4F();
    // Collects the matching rows as tags made of table and row number, the 3d table first. The
    // expected lists depend on that order.
    auto select = [](std::string_view label) {
        std::vector<std::string> rows;
        for (std::size_t i = 1; i <= 13; ++i)
            if (MAGNETIC_MODULE::ion_selected(MAGNETIC_MODULE::MAG_3D(i).ION, label)) rows.push_back("3d" + std::to_string(i));
        for (std::size_t i = 1; i <= 13; ++i)
            if (MAGNETIC_MODULE::ion_selected(MAGNETIC_MODULE::MAG_4F(i).ION, label)) rows.push_back("4f" + std::to_string(i));
        return rows;
    };
    using V = std::vector<std::string>;
    // The label matches as a prefix, without regard to case or trailing blanks. With the charge it
    // picks one ion; without it, both Mn3+ and Mn2+.
    EXPECT_EQ(select("MN3+"), (V{"3d6"}));
    EXPECT_EQ(select("MN  "), (V{"3d6", "3d9"}));
    EXPECT_EQ(select("mn"), (V{"3d6", "3d9"}));
    // A single letter is not taken as the element symbol: "C" selects Cr, Co, Cu and Ce rows
    // alike.
    EXPECT_EQ(select("C   "), (V{"3d4", "3d7", "3d11", "3d13", "4f1"}));
    EXPECT_EQ(select("V"), (V{"3d2", "3d3", "3d5"}));
    // The charge must be written as in the table, digit before sign, so "MN+3" finds nothing.
    EXPECT_EQ(select("MN+3"), V{});
    // A blank or empty label is a prefix of everything and selects all 13 + 13 rows.
    EXPECT_EQ(select("    ").size(), 26u);
    EXPECT_EQ(select("").size(), 26u);
}

// ---- Radius look-up --------------------------------------------------------------------------

class RadiusLookup : public ::testing::Test {
protected:
    // Symbols, radii and the second table are filled anew for each test of this fixture, because
    // the last one overwrites symbols in the shared ATOM.
    void SetUp() override {
        ATOMIC_DATA::DEFINITION_ATOMIC_LABEL();
        ATOMIC_DATA::DEF_ATOMIC_FEATURES();
        ElementData_Tables::Fill_ChemInfo_Table();
    }
};

TEST_F(RadiusLookup, FindsTheElementSlot) {
    struct Case {
        const char* type;
        const char* kind;
        const char* source;
        float expected;  // -5: left as passed
    };
    const float fe_platon = ATOM(26).R_VDW;
    const float d_platon = ATOM(201).R_VDW;
    // The element type ignores case and trailing blanks, but a charge or number is not stripped,
    // so "Fe3+" and "Fe1" find nothing. Kind and source must match exactly in case. Yb gives 0.0,
    // not -5: the element is found and its zero is written.
    const Case cases[] = {
        {"Fe", "vdw", "ZANF", 2.44f},      {"FE", "vdw", "ZANF", 2.44f},     {"fe      ", "vdw", "ZANF", 2.44f},
        {"Fe", "cov", "ZANF", 1.17f},      {"N", "vdw", "ZANF", 1.70f},      {"C", "cov", "ZANF", 0.77f},
        {"Fe3+", "vdw", "ZANF", -5},       {"Fe1", "vdw", "ZANF", -5},       {"Xx", "vdw", "ZANF", -5},
        {"", "vdw", "ZANF", -5},           {"        ", "vdw", "PLATON", -5}, {"Fe", "vdw", "PLATON", fe_platon},
        {"D", "vdw", "PLATON", d_platon},  {"D", "cov", "ZANF", 0.32f},       {"Fe", "Vdw", "ZANF", -5},
        {"Fe", "VDW", "ZANF", -5},         {"Fe", "vdw", "platon", -5},       {"Fe", "vdw", "zanf", -5},
        {"Lr", "vdw", "PLATON", ATOM(103).R_VDW}, {"Yb", "cov", "ZANF", 0.0f},
    };
    for (const Case& c : cases) {
        // GET_RADIUS reports a miss only by leaving r alone. The impossible radius -5 is therefore
        // set afresh for each case, or a miss would show the result of the previous one.
        float r = -5.0f;
        GET_RADIUS(c.type, c.kind, c.source, r);
        EXPECT_EQ(r, c.expected) << c.type << " " << c.kind << " " << c.source;
    }
}

TEST_F(RadiusLookup, FollowsTheSymbolsAfterARefill) {
    // The first slot with the symbol wins, also after the symbols changed and were refilled.
    ATOM(201).SYMBOL = "FE  ";
    // Slots 26 and 201 now both answer to Fe, and the lower one wins. Once slot 26 is renamed, the
    // same call must reach slot 201.
    float r = -5.0f;
    GET_RADIUS("Fe", "cov", "PLATON", r);
    EXPECT_EQ(r, ATOM(26).R_COV);
    ATOM(26).SYMBOL = "XX  ";
    r = -5.0f;
    GET_RADIUS("Fe", "cov", "PLATON", r);
    EXPECT_EQ(r, ATOM(201).R_COV);
    // The refill restores both symbols. A slot number remembered from before would now give the
    // wrong radius, so the look-up has to follow the current symbols.
    ATOMIC_DATA::DEFINITION_ATOMIC_LABEL();
    r = -5.0f;
    GET_RADIUS("D", "cov", "PLATON", r);
    EXPECT_EQ(r, ATOM(201).R_COV);
    r = -5.0f;
    GET_RADIUS("Fe", "cov", "PLATON", r);
    EXPECT_EQ(r, ATOM(26).R_COV);
}

}  // namespace
