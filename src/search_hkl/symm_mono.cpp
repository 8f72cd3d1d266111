// The monoclinic-angle search (the SEARCH_MONO family): which angle of a pseudo-orthorhombic
// cell is the monoclinic one, by the internal agreement in the three monoclinic settings.
#include <array>
#include <cmath>
#include <string>

#include "base/Fields.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/mirvante_mod.h"
#include "src/search_hkl.h"
#include "src/search_hkl/symm_internal.h"

namespace SYMM_SEARCH {

// Needs at least one value that is a number, as the position from lowest() is used as an index
// unchecked. Equal lowest values give the first of them.
MonoDecision mono_decision(std::span<const float> r, float ratio, bool angle_beyond) {
    MonoDecision d;
    const int ok = lowest(r);
    d.best = ok + 1;
    d.rmin = r[static_cast<std::size_t>(ok)];
    for (std::size_t i = 0; i < r.size(); ++i)
        if (static_cast<int>(i) != ok && relative_distance(r[i], d.rmin) > ratio) ++d.worse;
    // All the other candidates must be clearly worse. With a ratio of 0.2, Rint values 12, 5, 11
    // lie 1.4 and 1.2 away, so two are worse and beta is named; with 5.5, 5, 11 the first is only
    // 0.1 away and the count stops at 1.
    d.named = d.worse >= static_cast<int>(r.size()) - 1 || angle_beyond;
    return d;
}

}  // namespace SYMM_SEARCH

namespace {

using namespace GLOBAL_VARIABLES;

constexpr std::array<const char*, 3> kCell{"cell_a", "cell_b", "cell_c"};
constexpr std::array<const char*, 3> kAngle{"alfa", "beta", "gamma"};
// Indexed by the monoclinic angle found; each text must agree with the `order` arrays at the end
// of the search, which print the cell in the new axes.
constexpr std::array<const char*, 3> kMat{"c a b", "a b c", "b c a"};

// m is the 0-based angle, stored in PARAM behind the three lengths. `width` cuts or pads its name,
// so callers can align their lines differently.
std::string too_far_line(std::string_view lead, int m, int width, float delta_max) {
    return std::string(lead)
        .append(base::pad(base::cut(kAngle[static_cast<std::size_t>(m)], static_cast<std::size_t>(width)),
                          static_cast<std::size_t>(width)))
        .append(" (")
        .append(base::fmt_F(UNIT_CELL.PARAM[static_cast<std::size_t>(m + 3)], 10, 5))
        .append(") too far from 90.0 deg. !! [delta_max = ")
        .append(base::fmt_F(delta_max, 6, 2))
        .append("]");
}

// k picks only the label, 0 to 2 for lengths and 3 to 5 for angles. The value comes separately so
// that a transformed cell can show an old parameter under its new name.
void cell_row(std::string_view lead, int k, float v, std::string_view unit) {
    const char* label = k < 3 ? kCell[static_cast<std::size_t>(k)] : kAngle[static_cast<std::size_t>(k - 3)];
    IO_MODULE::WRITE_INFO(std::string(lead).append(base::pad(label, 6)).append(" = ").append(base::fmt_F(v, 6, 2)).append(unit));
}

}  // namespace

// Two metric checks on the angles come before any merging, and only the candidates that pass both
// are compared by Rint. The cell itself is never changed; a transformation is only printed.
void SEARCH_MONOCLINIC_ANGLE() {
    using namespace SYMM_SEARCH;
    // The first criterion is an angle in degrees, the second a fraction of Rmin.
    const float delta_max = SEARCH_MONO_CRITERIA[0];
    const float ratio = SEARCH_MONO_CRITERIA[1];
    const auto& P = UNIT_CELL.PARAM;
    const char lattice = UNIT_CELL.LATTICE.empty() ? ' ' : UNIT_CELL.LATTICE[0];
    std::array<std::string, 3> tested;
    int nt = 3;
    // For a C lattice only alpha and beta are candidates. The third symbol stays empty and is not
    // reached, because the loops over candidates stop at nt.
    if (lattice == 'C') {
        nt = 2;
        tested = {"C 2 1 1", "C 1 2 1", ""};
    } else if (lattice == 'I') {
        tested = {"I 2 1 1", "I 1 2 1", "I 1 1 2"};
    } else {
        tested = {"P 2 1 1", "P 1 2 1", "P 1 1 2"};
    }
    if (DETAILS_ON_SCREEN) {
        for (int k = 0; k < 3; ++k) cell_row("     . ", k, P[static_cast<std::size_t>(k)], " A");
        for (int k = 3; k < 6; ++k) cell_row("     . ", k, P[static_cast<std::size_t>(k)], " deg.");
        IO_MODULE::WRITE_INFO(std::string("     . delta_max  = ").append(base::fmt_F(delta_max, 6, 2)).append(" deg."));
        IO_MODULE::WRITE_INFO(std::string("     . ratio_Rint = ").append(base::fmt_F(100.0f * ratio, 6, 2)).append(" %"));
        IO_MODULE::WRITE_INFO("");
    }
    // The limit itself still counts as close: with delta_max = 2, an angle of 92 is accepted and
    // 92.5 is beyond.
    auto beyond = [&](int m) { return std::fabs(90.0f - P[static_cast<std::size_t>(m + 3)]) > delta_max; };
    // First metric check: the candidate angles far from 90.
    std::array<bool, 3> too_far{};
    int n_too_far = 0;
    for (int i = 0; i < nt; ++i)
        if (beyond(i)) {
            too_far[static_cast<std::size_t>(i)] = true;
            ++n_too_far;
        }
    // A monoclinic cell has one angle away from 90 at most, so two rule out every setting. The
    // search ends here before the keywords are checked, and says why only when details are on.
    if (n_too_far > 1) {
        if (DETAILS_ON_SCREEN)
            for (int i = 0; i < nt; ++i)
                if (too_far[static_cast<std::size_t>(i)]) IO_MODULE::WRITE_INFO(too_far_line("    => Angle ", i, 5, delta_max));
        return;
    }
    if (!KEYWORD_FILE) {
        IO_MODULE::REFUSE_FRAMED("  !! FILE keyword mandatory for the Rint calculation procedure !!");
        return;
    }
    // Without a cell or a wavelength no candidate can be merged: said once, not per candidate.
    if (!rint_inputs_given()) return;
    std::array<float, 3> r{100.0f, 100.0f, 100.0f};
    {
        // Each candidate overwrites SPG; the keeper puts the user's group back at the end of this
        // block, before the result is printed.
        const GroupKeeper keep;
        for (int i = 0; i < nt; ++i) {
            const std::size_t u = static_cast<std::size_t>(i);
            r[u] = 100.0f;
            if (DETAILS_ON_SCREEN)
                IO_MODULE::WRITE_INFO(base::trim(std::string("  ..... Check if monoclinic angle is ").append(base::pad(kAngle[u], 5))));
            // Second metric check: both other angles close to 90.
            int others_far = 0;
            // Runs over all three angles even when nt is 2, so a gamma beyond the limit excludes
            // both candidates of a C cell. With beta = 103 and the others at 90, alpha and gamma
            // are skipped as candidates and only beta is merged.
            for (int m = 0; m < 3; ++m) {
                if (m == i || !beyond(m)) continue;
                ++others_far;
                if (DETAILS_ON_SCREEN) {
                    IO_MODULE::WRITE_INFO(too_far_line("     => Angle ", m, 6, delta_max));
                    IO_MODULE::WRITE_INFO("");
                }
            }
            // A skipped candidate keeps its 100 and so still takes part in the decision, as a poor
            // one.
            if (others_far != 0) continue;
            if (!build_candidate(tested[u])) continue;
            r[u] = merged_rint("mono", "no_out", "");
            IO_MODULE::WRITE_INFO(base::blanks(8).append(" Rint : ").append(base::fmt_F(r[u], 6, 2)));
            IO_MODULE::WRITE_INFO("");
        }
    }
    // The span is cut to nt entries; otherwise the unused third 100 of a C cell would count as a
    // candidate. One angle beyond the limit is enough to have the lowest named.
    const MonoDecision d = mono_decision(std::span<const float>(r.data(), static_cast<std::size_t>(nt)), ratio, n_too_far > 0);
    if (!d.named) {
        IO_MODULE::REMARK("   >> No obvious monoclinic angle !! [criteria : " + base::fmt_F(ratio, 6, 2) + "]");
        IO_MODULE::WRITE_INFO("      Symmetry seems to be orthorhombic.");
        return;
    }
    if (d.best == 2) {
        IO_MODULE::WRITE_INFO("   >> Probable monoclinic angle : beta (no transformation)");
        IO_MODULE::WRITE_INFO("      Rint : " + base::fmt_F(d.rmin, 6, 2));
    } else {
        const std::size_t b = static_cast<std::size_t>(d.best - 1);
        IO_MODULE::WRITE_INFO(std::string("   >> Probable monoclinic angle : ")
                                  .append(base::pad(kAngle[b], 8))
                                  .append("=")
                                  .append(base::fmt_F(P[b + 3], 10, 5))
                                  .append(" deg."));
        IO_MODULE::WRITE_INFO("      Rint : " + base::fmt_F(d.rmin, 6, 2));
        IO_MODULE::WRITE_INFO(std::string("      > Transformation matrix to get beta as monoclinic angle : ").append(kMat[b]));
        // The new axes are the old ones in the order of the matrix text.
        const std::array<int, 3> order = d.best == 1 ? std::array<int, 3>{2, 0, 1} : std::array<int, 3>{1, 2, 0};
        for (int k = 0; k < 3; ++k) cell_row("        . ", k, P[static_cast<std::size_t>(order[static_cast<std::size_t>(k)])], " A");
        for (int k = 0; k < 3; ++k)
            cell_row("        . ", k + 3, P[static_cast<std::size_t>(order[static_cast<std::size_t>(k)] + 3)], " deg.");
    }
    IO_MODULE::WRITE_INFO("");
}
