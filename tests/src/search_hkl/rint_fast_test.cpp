// The fast forms behind the merging statistics against the straightforward ones they
// replace, as exact equality: the decimal count of the written fields against the text of the
// value, the asymmetric-unit range generator against its one-triple-at-a-time loop, and the
// expected reflections with their centric count against Are_Equivalent_Hkl.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "src/sort.h"
#include "base/Parallel.h"
#include "src/search_hkl/internal.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/Hkl_Tools.h"
#include "zanf/Hkl_Tools/Internal.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using Hkl_Tools::Hkl3;
using Hkl_Tools::Hkl_Entry_Record;
using SpaceGroup_Tools::SpaceGroup_Record;

// The count read off the texts of the value: 7 significant digits in scientific notation,
// or 6 decimals below 0.1.
int decimals_from_text(float x) {
    // Infinities and NaN have no digits to count, so they give 0 before the text is indexed by
    // fixed positions.
    if (!std::isfinite(x)) return 0;
    // Widening a float to double is exact, so the rounding to 7 digits below acts on the float's
    // own value.
    const double v = x;
    char buf[40];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 6);
    const char* p = buf;
    if (*p == '-') ++p;
    char digits[7];
    // The scientific text has the form d.dddddde+XX once the sign is skipped. The leading digit is
    // at p[0], the point at p[1], the six others at p[2] to p[7], the letter e at p[8] and the
    // exponent's sign at p[9]. Hence the i + 1 in the loop, which steps over the point.
    digits[0] = p[0];
    for (int i = 1; i < 7; ++i) digits[i] = p[i + 1];
    int exponent = 0;
    // std::from_chars accepts a minus sign but no plus sign. For "e-02" this call reads -2; for
    // "e+03" it fails and leaves exponent at 0, and the next line reads again from behind the
    // plus.
    std::from_chars(p + 9, res.ptr, exponent);
    if (p + 9 < res.ptr && p[9] == '+') std::from_chars(p + 10, res.ptr, exponent);
    // The exponent comes from the rounded text, not from the value: 0.99999997 prints as
    // 1.000000e+00 and is handled here with exponent 0, although x itself is below 1.
    if (v != 0.0 && exponent >= -1 && exponent <= 6) {
        // first is the number of digits before the decimal point, which is also the index in
        // digits of the first decimal. At exponent -1 there are none, since the leading 0 of 0.25
        // is not among the seven digits.
        const int first = exponent >= 0 ? exponent + 1 : 0;
        // One digit fewer is kept for x >= 1, two fewer for the rest, negative values included.
        // For 1234.5 the digits are 1234500 and first is 4, so kept starts at 2; digits[5] is a
        // zero and is dropped, digits[4] is the 5, and the result is 1. For 0.25 kept starts at 5
        // and falls to 2.
        int kept = (7 - first) - (x >= 1.0f ? 1 : 2);
        if (kept <= 0) return 0;
        while (kept > 0 && digits[first + kept - 1] == '0') --kept;
        return kept;
    }
    // Values from 1e7 on have no decimals to write. Leaving here also keeps the fixed text within
    // its 40 characters, since the largest float would need 39 digits before the point alone.
    if (exponent >= 7) return 0;
    char fixed[40];
    // What is left is zero and values that print below 0.1, where six fixed decimals are counted
    // instead of significant digits. 0.05 gives 0.050000, so kept falls from 6 to 2; zero falls
    // all the way to 0.
    const auto f = std::to_chars(fixed, fixed + sizeof fixed, v, std::chars_format::fixed, 6);
    const char* point = std::find(fixed, f.ptr, '.');
    if (point == f.ptr) return 0;
    // With kept characters behind the point, point[kept] is the last of them, so the loop below
    // can walk back over trailing zeros without passing the point.
    int kept = static_cast<int>(f.ptr - point - 1);
    while (kept > 0 && point[kept] == '0') --kept;
    return kept;
}

// Builds one list of edge cases, regular values and random ones, adds the negative of each, and
// demands the same count from both forms. The signs need their own pass because the count for
// values of size 1 and up depends on the sign.
TEST(RintFast, WritingDecimalsMatchTheTextOfTheValue) {
    std::vector<float> values = {0.0f, -0.0f, 1.0f, -1.0f, 0.1f, 0.09999995f, 0.099999994f, 9999999.0f, 1.0e7f,
                                 999999.94f, 0.99999997f, 1234567.5f, 123456.25f, 0.0078125f, 0.10546875f,
                                 std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(),
                                 std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max()};
    // Exact binary fractions whose digits end in a 5 (ties of the rounding), both signs.
    for (int j = 1; j <= 30; ++j)
        for (int m = 1; m < 200; m += 2) values.push_back(std::ldexp(static_cast<float>(m), -j));
    // Both sides of every power of ten in range, a few steps apart.
    for (int e = -8; e <= 9; ++e) {
        // p starts 40 floats below the power of ten and then climbs 80 floats, so the switch from
        // one exponent to the next lies in the middle of the stretch.
        float p = std::pow(10.0f, static_cast<float>(e));
        for (int i = 0; i < 40; ++i) p = std::nextafter(p, 0.0f);
        for (int i = 0; i < 80; ++i, p = std::nextafter(p, 1e30f)) values.push_back(p);
        // Just below and above the half steps that carry into the next digit.
        values.push_back(0.99999995f * std::pow(10.0f, static_cast<float>(e)));
    }
    // Round values of the fields (reflection intensities and sigmas).
    for (int i = 0; i < 20000; ++i) values.push_back(static_cast<float>(i) / 100.0f);
    // Unlike the division by 100 above, which gives the float nearest to the decimal value, this
    // product can land a step beside it, so the digits behind the rounding differ.
    for (int i = 0; i < 20000; ++i) values.push_back(static_cast<float>(i) * 0.001f);
    // Random bit patterns over the whole range.
    std::mt19937 gen(109);
    // Raw bit patterns include infinities, NaNs and denormals, for which the two forms must agree
    // as well.
    for (int i = 0; i < 400000; ++i) values.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(gen())));
    // The size is taken before the loop because the loop appends to the same vector; testing
    // against values.size() would never end.
    const std::size_t n = values.size();
    for (std::size_t i = 0; i < n; ++i) values.push_back(-values[i]);
    // The message prints the float in hexadecimal, which identifies the exact value where a
    // decimal print could be that of a neighbour.
    for (float v : values) ASSERT_EQ(WRITING_DECIMALS(v), decimals_from_text(v)) << std::hexfloat << v;
}

// The range generator as one loop over the half box, each triple tested in turn.
Hkl3 box_max(const CellMetrics_Tools::Cell_Type& cell, float smax) {
    // Sin(theta)/lambda is 1/(2d), so an index along an axis of length a cannot exceed 2 a smax.
    // The added 1 and the rounding leave a margin: a = 5.1 and smax = 0.55 give 6.61, hence 7. The
    // angles of the cell are not needed for this bound.
    Hkl3 m{};
    for (int i = 0; i < 3; ++i) m[i] = static_cast<int>(std::lround(2.0f * cell.cell[i] * smax + 1.0f));
    return m;
}

// Gives the lower corner of the box whose upper corner is mx. The corner decides which triples are
// visited and also in which order, and the lists are compared entry by entry, so a change here
// shows up as a mismatch even if the same reflections are found.
Hkl3 half_box_min(const SpaceGroup_Record& g, const Hkl3& mx) {
    namespace d = Hkl_Tools::detail;
    const int n = g.SG_NUMBER;
    // A number outside 1 to 230 is treated like the triclinic groups: h and k run over both signs,
    // l from 0.
    if (n < 1 || n > 230 || n <= 2) return Hkl3{-mx[0], -mx[1], 0};
    if (n <= 15) return d::unique_axis_letter(g.TABLE_SETTING) == 'a' ? Hkl3{0, -mx[1], 0} : Hkl3{-mx[0], 0, 0};
    // This test has to precede the one for 143 to 148: the R groups 146 and 148 lie in that range
    // too and would otherwise be answered there without the negative l.
    if (d::asu_region(g) == d::Asu_Region::Rhombohedral) return Hkl3{0, -mx[1], -mx[2]};
    if (n >= 143 && n <= 148) return Hkl3{0, -mx[1], 0};
    if (d::trigonal_kind(n) == 'a') return Hkl3{0, 0, -mx[2]};
    return Hkl3{};
}

// Walks the box in the order h, k, l and collects one record for each triple that passes all
// tests. The friedel flag only reaches the multiplicity; it has no say in which triples are kept.
std::vector<Hkl_Entry_Record> literal_range(const CellMetrics_Tools::Cell_Type& cell, const SpaceGroup_Record& g,
                                            bool friedel, float v1, float v2) {
    std::vector<Hkl_Entry_Record> out;
    // The two ends may come in either order, as in the case 0.6 and 0.25 of the test below.
    const float smin = std::min(v1, v2), smax = std::max(v1, v2);
    const Hkl3 hi = box_max(cell, smax);
    const Hkl3 lo = half_box_min(g, hi);
    for (int h = lo[0]; h <= hi[0]; ++h)
        for (int k = lo[1]; k <= hi[1]; ++k)
            for (int l = lo[2]; l <= hi[2]; ++l) {
                const Hkl3 t{h, k, l};
                // The origin is not a reflection, yet it lies inside a range that starts at 0.
                if (t == Hkl3{}) continue;
                const float s = Hkl_Tools::Sin_Theta_Lambda(t, cell);
                // Both ends belong to the range. With v1 == v2 only triples whose value equals
                // that number exactly remain, which may be none.
                if (s > smax || s < smin) continue;
                if (Hkl_Tools::Is_Absent_Hkl(t, g)) continue;
                const Hkl3 r = Hkl_Tools::Reduce_Hkl_To_Asu(t, g);
                // A zero result of the reduction yields no entry. Neither does a triple whose
                // opposite is the representative, as that opposite stands for the pair; keeping
                // both would list the reflection twice.
                if (r == Hkl3{} || r == Hkl3{-h, -k, -l}) continue;
                Hkl_Entry_Record e;
                e.Hkl = r;
                e.Mult = Hkl_Tools::Multiplicity_Hkl(r, g, friedel);
                e.Stl = s;
                out.push_back(e);
            }
    return out;
}

// A space group symbol with a cell that fits it: three lengths, then three angles in degrees.
struct GroupCase {
    const char* symbol;
    std::array<float, 6> cell;
};
// The cells must keep the metric of their group, such as a = b with a third angle of 120 in the
// hexagonal cases, or three equal lengths and angles for "R 3 2:R". Otherwise equivalent triples
// would have different sin(theta)/lambda and fall on different sides of a range limit. The list
// covers all seven crystal systems and several centred lattices.
const GroupCase kGroups[] = {
    {"P 1", {5.1f, 6.3f, 7.2f, 81.0f, 97.0f, 104.0f}},       {"P -1", {5.1f, 6.3f, 7.2f, 81.0f, 97.0f, 104.0f}},
    {"P 1 21/c 1", {6.0f, 7.0f, 8.0f, 90.0f, 105.0f, 90.0f}}, {"C 1 2/c 1", {9.0f, 6.0f, 8.0f, 90.0f, 111.0f, 90.0f}},
    {"P 1 1 21", {6.0f, 7.0f, 8.0f, 90.0f, 90.0f, 110.0f}},   {"P 21 21 21", {6.0f, 7.0f, 8.0f, 90.0f, 90.0f, 90.0f}},
    {"F d d d", {9.0f, 10.0f, 11.0f, 90.0f, 90.0f, 90.0f}}, {"P 43 21 2", {7.0f, 7.0f, 9.0f, 90.0f, 90.0f, 90.0f}},
    {"I 41/a", {7.0f, 7.0f, 9.0f, 90.0f, 90.0f, 90.0f}},   {"R -3", {8.0f, 8.0f, 11.0f, 90.0f, 90.0f, 120.0f}},
    {"R 3 2:R", {6.0f, 6.0f, 6.0f, 75.0f, 75.0f, 75.0f}},    {"P -3 1 m", {7.0f, 7.0f, 6.0f, 90.0f, 90.0f, 120.0f}},
    {"P 32 2 1", {7.0f, 7.0f, 6.0f, 90.0f, 90.0f, 120.0f}},   {"P 63/m", {7.0f, 7.0f, 6.0f, 90.0f, 90.0f, 120.0f}},
    {"P 6/m m m", {7.0f, 7.0f, 6.0f, 90.0f, 90.0f, 120.0f}},  {"P a -3", {8.0f, 8.0f, 8.0f, 90.0f, 90.0f, 90.0f}},
    {"F m -3 m", {9.0f, 9.0f, 9.0f, 90.0f, 90.0f, 90.0f}},    {"I -4 3 d", {9.0f, 9.0f, 9.0f, 90.0f, 90.0f, 90.0f}},
};

TEST(RintFast, AsuRangeGeneratorGivesTheOneByOneLoop) {
    for (const GroupCase& c : kGroups) {
        SpaceGroup_Record g;
        SpaceGroup_Tools::Set_SpaceGroup(c.symbol, g);
        // A symbol that is not accepted is reported as a failure, and the remaining groups are
        // still tested.
        if (SpaceGroup_Tools::Err_SpaceGroup) {
            ADD_FAILURE() << c.symbol;
            continue;
        }
        CellMetrics_Tools::Cell_Type cell;
        CellMetrics_Tools::SET_CRYSTAL_CELL({c.cell[0], c.cell[1], c.cell[2]}, {c.cell[3], c.cell[4], c.cell[5]}, cell);
        for (const bool friedel : {false, true})
            for (const auto& [v1, v2] : {std::pair{0.0f, 0.55f}, std::pair{0.6f, 0.25f}, std::pair{0.3f, 0.3f}}) {
                const std::vector<Hkl_Entry_Record> want = literal_range(cell, g, friedel, v1, v2);
                // Two empty lists would compare equal and prove nothing, so the real ranges must
                // yield more than 20 entries. The range of a single value is exempt, since it may
                // well be empty.
                if (v1 != v2) {
                    EXPECT_GT(want.size(), 20u) << c.symbol;
                }
                std::vector<Hkl_Entry_Record> list;
                Hkl_Tools::Gen_Asu_Hkl_Range_List(cell, g, friedel, v1, v2, list);
                EXPECT_EQ(list, want) << c.symbol << " " << friedel << " " << v1 << " " << v2;
                // Into a span: the entries up to its size, the rest records of zeros.
                for (const std::size_t cap : {want.size() + 5, want.size() / 2}) {
                    // The span is filled with nines so that an entry left unwritten cannot pass
                    // for a record of zeros. With 100 expected entries the sizes are 105, which
                    // leaves five to be cleared, and 50, which cuts the list short; num must then
                    // be 100 and 50.
                    std::vector<Hkl_Entry_Record> span(cap, Hkl_Entry_Record{Hkl3{9, 9, 9}, 9, 9.0f, 9});
                    int num = -1;
                    Hkl_Tools::Gen_Asu_Hkl_Range(cell, g, friedel, v1, v2, num, span);
                    ASSERT_EQ(num, static_cast<int>(std::min(cap, want.size()))) << c.symbol;
                    for (std::size_t i = 0; i < cap; ++i)
                        EXPECT_EQ(span[i], i < want.size() ? want[i] : Hkl_Entry_Record{}) << c.symbol << " " << i;
                }
            }
    }
}

TEST(RintFast, ExpectedReflectionsCountCentricOnesLikeTheEquivalenceTest) {
    for (const GroupCase& c : kGroups) {
        SpaceGroup_Record g;
        SpaceGroup_Tools::Set_SpaceGroup(c.symbol, g);
        CellMetrics_Tools::Cell_Type cell;
        CellMetrics_Tools::SET_CRYSTAL_CELL({c.cell[0], c.cell[1], c.cell[2]}, {c.cell[3], c.cell[4], c.cell[5]}, cell);
        for (const bool friedel : {false, true}) {
            std::vector<Hkl_Entry_Record> list;
            int nc = -1;
            SEARCH_HKL_INTERNAL::expected_reflections(cell, g, friedel, 0.05f, 0.6f, 10, list, nc);
            // The range of the reference is wider by a relative 1e-5 at both ends, so 0.05 to 0.6
            // becomes about 0.0499995 to 0.600006. Reflections lying on a limit are thereby kept
            // in both lists.
            EXPECT_EQ(list, literal_range(cell, g, friedel, 0.05f * (1.0f - 1.0e-5f), 0.6f * (1.0f + 1.0e-5f)))
                << c.symbol;
            // A reflection is counted when it is equivalent to its own opposite. The last argument
            // stays false in both passes over friedel, so the same criterion applies to each.
            int want = 0;
            for (const auto& e : list)
                if (Hkl_Tools::Are_Equivalent_Hkl(e.Hkl, Hkl3{-e.Hkl[0], -e.Hkl[1], -e.Hkl[2]}, g, false)) ++want;
            EXPECT_EQ(nc, want) << c.symbol << " " << friedel;
            int num = -1, nc2 = -1;
            // The count without a list must agree with the list just built, in its length and in
            // its centric reflections.
            SEARCH_HKL_INTERNAL::expected_count(cell, g, friedel, 0.05f, 0.6f, num, nc2);
            EXPECT_EQ(num, static_cast<int>(list.size())) << c.symbol;
            EXPECT_EQ(nc2, want) << c.symbol;
        }
    }
}

// The canonical key: the largest image h R over the rotations the equivalence test scans
// (and their negatives with Friedel's law), by brute force.
TEST(RintFast, CanonicalKeyIsTheLargestImage) {
    std::mt19937 gen(54);
    std::uniform_int_distribution<int> idx(-9, 9);
    for (const GroupCase& c : kGroups) {
        SpaceGroup_Record g;
        SpaceGroup_Tools::Set_SpaceGroup(c.symbol, g);
        // The number of rotations to scan: the reduced operators, twice as many unless CENTRE_CODE
        // is 1, and no more than SYMOP holds, so that the index below stays in range.
        const int n = std::min(g.CENTRE_CODE == 1 ? g.NUM_REDUCED_OPS : 2 * g.NUM_REDUCED_OPS,
                               static_cast<int>(g.SYMOP.size()));
        for (const bool friedel : {false, true}) {
            const SEARCH_HKL_INTERNAL::KeyMaker keys(g, friedel);
            for (int i = 0; i < 3000; ++i) {
                // Small indices make zeros and equal values frequent, and with them triples that
                // several rotations map to the same image.
                const Hkl3 h{idx(gen), idx(gen), idx(gen)};
                // The search starts from a real image rather than from zero, because the largest
                // image can still rank below 0 0 0: with the identity as the only rotation and no
                // Friedel pairs, -3 1 2 is its own key. The loop visits operator 0 again for the
                // sake of its negative.
                Hkl3 best = Hkl_Tools::Hkl_Times_Rot(h, g.SYMOP[0].ROT_MATRIX);
                for (int o = 0; o < n; ++o) {
                    const Hkl3 k = Hkl_Tools::Hkl_Times_Rot(h, g.SYMOP[static_cast<std::size_t>(o)].ROT_MATRIX);
                    best = std::max(best, k);
                    if (friedel) best = std::max(best, Hkl3{-k[0], -k[1], -k[2]});
                }
                ASSERT_EQ(keys.canonical(h), best) << c.symbol << " " << friedel << " " << h[0] << " " << h[1] << " " << h[2];
            }
        }
    }
}

// The sums as one pass over the groups and their members, each value read where it lies.
void literal_mean(const std::vector<int>& mem, const std::vector<float>& f2, const std::vector<float>& sig, float& mean,
                  float& v, bool& zero) {
    // Members with a sigma of exactly 0 take over the group: their plain mean is the result, the
    // variance is 0 and the others are ignored. Intensities 10, 99, 14 with sigmas 0, 2, 0 give a
    // mean of 12.
    zero = false;
    int nz = 0;
    float zsum = 0.0f;
    for (int p : mem)
        if (sig[static_cast<std::size_t>(p)] == 0.0f) {
            zero = true;
            ++nz;
            zsum += f2[static_cast<std::size_t>(p)];
        }
    if (zero) {
        mean = zsum / static_cast<float>(nz);
        v = 0.0f;
        return;
    }
    // Weights are 1/sigma^2 and v is the inverse of their sum. Intensities 10 and 20 with sigmas 1
    // and 2 give w = 1.25, shares of 0.8 and 0.2, a mean of 12 and v = 0.8. At least one member is
    // required, or v would be a division by zero.
    float w = 0.0f;
    for (int p : mem) w += 1.0f / (sig[static_cast<std::size_t>(p)] * sig[static_cast<std::size_t>(p)]);
    mean = 0.0f;
    for (int p : mem) {
        const float sk = sig[static_cast<std::size_t>(p)];
        // Each weight is divided by w before it multiplies the intensity. Dividing the finished
        // sum instead would be the same in algebra but could round differently, and the results
        // are compared bit by bit.
        mean += f2[static_cast<std::size_t>(p)] * ((1.0f / (sk * sk)) / w);
    }
    v = 1.0f / w;
}

// Works out the statistics of the reflections with index below limit in plain float additions, in
// the order of the groups and of their members. That order is part of the expected result, as
// float sums depend on it. With merge set, means receives one value for each group counted.
SEARCH_HKL_INTERNAL::Stats literal_sums(const SEARCH_HKL_INTERNAL::Grouping& g, int limit, const std::vector<float>& f2,
                                        const std::vector<float>& sig, bool merge, std::vector<float>& means) {
    SEARCH_HKL_INTERNAL::Stats st;
    st.N_REF = limit;
    for (int r : g.rejected) st.N_REJECTED += r < limit;
    for (const auto& gr : g.groups) {
        // A group belongs to the leading part only if its opener does; members at or beyond limit
        // are then left out one by one, so a group of three can count here as a group of one.
        if (gr.opener >= limit) continue;
        std::vector<int> mem;
        for (int i = 0; i < gr.count; ++i)
            if (g.members[static_cast<std::size_t>(gr.first + i)] < limit) mem.push_back(g.members[static_cast<std::size_t>(gr.first + i)]);
        const int m = static_cast<int>(mem.size());
        ++st.N_OK;
        // The independent reflection is the group's merged intensity and sigma; a single member
        // stands for itself.
        const bool averaged = merge || m >= 2;
        float mean = 0.0f, v = 0.0f;
        bool zero = false;
        if (averaged) literal_mean(mem, f2, sig, mean, v, zero);
        const float fo = averaged ? mean : f2[static_cast<std::size_t>(gr.opener)];
        // With merge set, a single member goes through the weighted mean too. Its intensity comes
        // back unchanged, but the sigma passes through two reciprocals and a root and may differ
        // from the input in the last bit.
        const float so = averaged ? std::sqrt(v) : sig[static_cast<std::size_t>(gr.opener)];
        // The comparisons are strict. An intensity of 10 with sigma 4 passes the factors 2 and
        // 1.4142135 but not 3; with a sigma of 0 a positive intensity passes all three and 0
        // passes none.
        if (fo > 2.0f * so) ++st.N_OK_2;
        if (fo > 1.4142135f * so) ++st.N_OK_SQ2;
        if (fo > 3.0f * so) ++st.N_OK_3;
        if (fo < 0.0001f) ++st.N_OK_NEG;
        st.SUM_SIG += so;
        // The fields named AVER hold running sums here and are not divided by a count, so they are
        // compared as sums.
        st.AVER_SIG += so;
        st.SUM_F2 += fo;
        st.AVER_I += fo;
        if (so != 0.0f) st.AVER_I_SIG += fo / so;
        st.REDUNDANCY_SUM += m;
        // A lone reflection has no spread, so without merge it adds nothing to the sums of
        // agreement below.
        if (!averaged) continue;
        float f2_mean = 0.0f, sum_weight = 0.0f;
        for (int p : mem) {
            const float fk = f2[static_cast<std::size_t>(p)], sk = sig[static_cast<std::size_t>(p)];
            const float d = mean - fk;
            ++st.NS;
            st.F2_SUM += std::fabs(d);
            st.SUM_AN += fk;
            // A group with an exact member still adds to the unweighted sums above, but the
            // weighted ones would divide by its zero sigma.
            if (!zero) {
                // For intensities 10 and 20 with sigmas 1 and 2 (mean 12, v = 0.8) SUM_AW gets 3.2
                // + 12.8 = 16 and SUM_ANW gets 80 + 80 = 160, while F2_SUM gets 10 and SUM_AN gets
                // 30. Alone, this group has an RINT of about 33.3 and an RWINT of about 31.6.
                st.SUM_AW += v * (d * d) / (sk * sk);
                const float q = fk / sk;
                st.SUM_ANW += v * (q * q);
                f2_mean += fk / (sk * sk);
                sum_weight += 1.0f / (sk * sk);
            }
        }
        st.AVER_SIG_EQUIV += std::sqrt(v);
        // The merged mean is the quotient of two sums and not the mean used above: equal in
        // algebra, 15 / 1.25 = 12 in the example, but possibly different in the last bit.
        if (merge) means.push_back(zero ? mean : f2_mean / sum_weight);
    }
    // The floor of 1 keeps the divisor positive when no group was averaged or negative intensities
    // outweigh the others.
    st.RINT = 100.0f * st.F2_SUM / std::max(1.0f, st.SUM_AN);
    st.RWINT = 100.0f * std::sqrt(st.SUM_AW / std::max(1.0f, st.SUM_ANW));
    // There is no floor here: with limit 0 both sums are zero and the result is NaN.
    st.RSIGMA = 100.0f * st.SUM_SIG / st.SUM_F2;
    return st;
}

void expect_same(const SEARCH_HKL_INTERNAL::Stats& a, const SEARCH_HKL_INTERNAL::Stats& b, const std::string& where) {
    EXPECT_EQ(a.N_REF, b.N_REF) << where;
    EXPECT_EQ(a.N_OK, b.N_OK) << where;
    EXPECT_EQ(a.N_REJECTED, b.N_REJECTED) << where;
    EXPECT_EQ(a.N_OK_SQ2, b.N_OK_SQ2) << where;
    EXPECT_EQ(a.N_OK_2, b.N_OK_2) << where;
    EXPECT_EQ(a.N_OK_3, b.N_OK_3) << where;
    EXPECT_EQ(a.N_OK_NEG, b.N_OK_NEG) << where;
    EXPECT_EQ(a.NS, b.NS) << where;
    EXPECT_EQ(a.REDUNDANCY_SUM, b.REDUNDANCY_SUM) << where;
    // Both arrays must list the fields in the same order, since a failure names only the index;
    // field 10, for example, is RINT. Comparing bit patterns lets equal NaNs match, which == would
    // not, and tells 0 from -0.
    const float fa[] = {a.SUM_SIG, a.SUM_F2, a.AVER_I_SIG, a.AVER_I, a.AVER_SIG, a.F2_SUM, a.SUM_AN,
                        a.SUM_AW, a.SUM_ANW, a.AVER_SIG_EQUIV, a.RINT, a.RWINT, a.RSIGMA};
    const float fb[] = {b.SUM_SIG, b.SUM_F2, b.AVER_I_SIG, b.AVER_I, b.AVER_SIG, b.F2_SUM, b.SUM_AN,
                        b.SUM_AW, b.SUM_ANW, b.AVER_SIG_EQUIV, b.RINT, b.RWINT, b.RSIGMA};
    for (std::size_t i = 0; i < std::size(fa); ++i)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(fa[i]), std::bit_cast<std::uint32_t>(fb[i])) << where << " field " << i;
}

// The sums of the groups below limit shared among four threads, a stretch of 64 groups each,
// against the one-pass form.
void expect_shared_sums_of_one_pass(const SEARCH_HKL_INTERNAL::Grouping& g, int limit, const std::vector<float>& f2,
                                    const std::vector<float>& sig, const std::string& where) {
    // Each setter hands back the previous value. Both are put back right after the call, because
    // the settings outlast it and would otherwise apply to the tests that follow.
    const unsigned threads = base::set_worker_count_for_test(4);
    const std::size_t grain = base::set_piece_grain_for_test(64);
    SEARCH_HKL_INTERNAL::Stats got;
    SEARCH_HKL_INTERNAL::merging_sums(g, limit, f2, sig, false, got, nullptr);
    base::set_worker_count_for_test(threads);
    base::set_piece_grain_for_test(grain);
    std::vector<float> unused;
    expect_same(got, literal_sums(g, limit, f2, sig, false, unused), where + ", limit " + std::to_string(limit));
}

// The sums of whole lists and of their leading parts (the shells) against the one-pass form.
TEST(RintFast, SumsOfGroupsAndOfLeadingPartsMatchTheOnePassForm) {
    std::mt19937 gen(28);
    // Indices from -5 to 5 allow only 1331 triples for 3000 draws, so repeated and equivalent
    // reflections are frequent and many groups have several members.
    std::uniform_int_distribution<int> idx(-5, 5);
    std::uniform_real_distribution<float> intensity(-20.0f, 5000.0f), sigma(0.5f, 60.0f), th(0.0f, 8.0f);
    for (const char* symbol : {"P 1 21/c 1", "P 21 21 21", "F m -3 m", "P 63/m"}) {
        SpaceGroup_Record g;
        SpaceGroup_Tools::Set_SpaceGroup(symbol, g);
        const int n = 3000;
        std::vector<int> h(n), k(n), l(n);
        std::vector<float> f2(n), sig(n), theta(n);
        for (int i = 0; i < n; ++i) {
            const std::size_t u = static_cast<std::size_t>(i);
            h[u] = idx(gen);
            k[u] = idx(gen);
            l[u] = idx(gen);
            f2[u] = intensity(gen);
            // A few exact measurements: their groups take the plain mean.
            sig[u] = gen() % 97 == 0 ? 0.0f : sigma(gen);
            theta[u] = th(gen);
        }
        // With theta in ascending order, the reflections below a limit are those up to a certain
        // angle, which makes a leading part a shell.
        std::sort(theta.begin(), theta.end());
        for (const bool window : {false, true}) {
            SEARCH_HKL_INTERNAL::Grouping g2;
            SEARCH_HKL_INTERNAL::group_equivalents(n, h, k, l, theta, g, g.CENTRE_CODE != 1, window, g2);
            for (const bool merge : {false, true}) {
                std::vector<float> want_means;
                const SEARCH_HKL_INTERNAL::Stats want = literal_sums(g2, n, f2, sig, merge, want_means);
                SEARCH_HKL_INTERNAL::Stats got;
                std::vector<SEARCH_HKL_INTERNAL::MergedLine> merged;
                SEARCH_HKL_INTERNAL::merging_sums(g2, n, f2, sig, merge, got, &merged);
                expect_same(got, want, std::string(symbol) + " whole");
                // The sizes are asserted first, as the loop below indexes both vectors by the same
                // i.
                ASSERT_EQ(merged.size(), want_means.size());
                for (std::size_t i = 0; i < merged.size(); ++i)
                    EXPECT_EQ(std::bit_cast<std::uint32_t>(merged[i].mean), std::bit_cast<std::uint32_t>(want_means[i]));
            }
            // Shared among four threads, a stretch of 64 groups each: the whole list and a
            // leading part of it.
            for (const int limit : {n, 1499})
                expect_shared_sums_of_one_pass(g2, limit, f2, sig, std::string(symbol) + " threads");
            // One object is built for the grouping and then asked for each limit in turn, from the
            // empty part (0) to the whole list (3000), with fresh Stats each time.
            const SEARCH_HKL_INTERNAL::ShellSums shells(g2, f2, sig);
            for (const int limit : {0, 1, 7, 500, 1499, 2222, 2999, 3000}) {
                std::vector<float> unused;
                SEARCH_HKL_INTERNAL::Stats got;
                shells.sums(limit, got);
                expect_same(got, literal_sums(g2, limit, f2, sig, false, unused),
                            std::string(symbol) + " limit " + std::to_string(limit));
            }
        }
    }
}

// Sums on threads of a list with many groups, which go through the sums block after block
// (each added while the next one's terms are worked out): six blocks and a part of one,
// the whole list and a leading part, against the one-pass form.
TEST(RintFast, SumsOnThreadsOfManyBlocksOfGroupsMatchTheOnePassForm) {
    std::mt19937 gen(2026);
    // The wide index range keeps most reflections from sharing a group: 90000 draws are spread
    // over 81^3 = 531441 triples.
    std::uniform_int_distribution<int> idx(-40, 40);
    std::uniform_real_distribution<float> intensity(-20.0f, 5000.0f), sigma(0.5f, 60.0f);
    SpaceGroup_Record g;
    SpaceGroup_Tools::Set_SpaceGroup("P 21 21 21", g);
    const int n = 90000;
    std::vector<int> h(n), k(n), l(n);
    std::vector<float> f2(n), sig(n), theta(n, 0.0f);
    for (std::size_t u = 0; u < static_cast<std::size_t>(n); ++u) {
        h[u] = idx(gen);
        k[u] = idx(gen);
        l[u] = idx(gen);
        f2[u] = intensity(gen);
        sig[u] = gen() % 97 == 0 ? 0.0f : sigma(gen);
    }
    SEARCH_HKL_INTERNAL::Grouping g2;
    SEARCH_HKL_INTERNAL::group_equivalents(n, h, k, l, theta, g, true, false, g2);
    // These two checks guard the premise of the test: more than 6 * 8192 = 49152 groups, and a
    // number that does not fill the last block. If the random input changes and misses either, the
    // test stops instead of passing on an easier case.
    ASSERT_GT(g2.groups.size(), 6u * 8192u);
    ASSERT_NE(g2.groups.size() % 8192u, 0u);
    for (const int limit : {n, 61234}) expect_shared_sums_of_one_pass(g2, limit, f2, sig, "blocks");
}

}  // namespace
