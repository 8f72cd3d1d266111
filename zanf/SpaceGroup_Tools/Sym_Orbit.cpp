// Orbits and site symmetry of points, and the translationengleiche subgroups of a group.
//
// Lattice tests of a record use the record's own centring vectors, never the module's
// current lattice, which belongs to whatever group was built last (the subgroup search
// alone builds dozens).

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/Round.h"
#include "base/Text.h"
#include "zanf/Numeric_Tools.h"
#include "zanf/SpaceGroup_Tools.h"
#include "zanf/SpaceGroup_Tools/Slots.h"

namespace SpaceGroup_Tools {

namespace {

constexpr float Stabilizer_Tolerance = 4.0e-4f;
constexpr std::size_t Generator_Text_Length = 40;

Vec3 reduced(const Vec3& v) { return Numeric_Tools::Reduce_Into_Cell(v); }
Vec3 minus(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
using detail::integral;

int operator_count(const SpaceGroup_Record& SPG) {
    return std::max(0, std::min(SPG.GENERAL_MULTIPLICITY, static_cast<int>(SPG.SYMOP.size())));
}

// v is a translation of the record's lattice named by letter: "Z" is tested against the
// record's own centring vectors, the conventional letters by their fixed vectors.
bool record_lattice_vector(const Vec3& v, const SpaceGroup_Record& SPG, std::string_view letter) {
    if (!letter.empty() && letter.front() == 'Z') {
        int index = 0;
        return Is_Lattice_Vector_List(v, SPG.LATT_TRANS, SPG.NUM_CENTRING, index);
    }
    return Is_Lattice_Vector(v, letter);
}

// Appends y to the orbit unless is_same(stored, y) holds for a stored position; false when
// a new position found no room.
template <class Same>
bool add_position(const Vec3& y, int k, int& count, std::span<Vec3> orbit, std::span<int> operators, Same is_same,
                  bool& added) {
    added = false;
    for (int p = 0; p < count; ++p)
        if (is_same(orbit[static_cast<std::size_t>(p)], y)) return true;
    if (static_cast<std::size_t>(count) >= orbit.size()) return false;
    orbit[static_cast<std::size_t>(count)] = y;
    if (static_cast<std::size_t>(count) < operators.size()) operators[static_cast<std::size_t>(count)] = k;
    ++count;
    added = true;
    return true;
}

void start_orbit(const Vec3& x, int& count, std::span<Vec3> orbit, std::span<int> operators) {
    count = 0;
    if (orbit.empty()) {
        Set_Sym_Error(Orbit_Room_Message);
        return;
    }
    orbit[0] = x;
    if (!operators.empty()) operators[0] = 1;
    count = 1;
}

}  // namespace

// ---- Orbits ----------------------------------------------------------------------------------

void Point_Orbit(const Vec3& x, const SpaceGroup_Record& SPG, int& count, std::span<Vec3> orbit,
                 std::span<int> operators, const Orbit_Switches& switches) {
    start_orbit(x, count, orbit, operators);
    if (count == 0) return;
    const std::string_view letter = SPG.LATTICE_LETTER;
    const std::string_view test_letter = switches.use_centring ? letter : std::string_view("P");
    auto same = [&](const Vec3& p, const Vec3& y) {
        const Vec3 d = minus(p, y);
        // Without the centring a pair is one position when it differs by a whole-cell
        // translation, which is a lattice vector of every letter: one test (the orbit's
        // inner loop) instead of two.
        if (!switches.use_centring) return integral(d);
        return record_lattice_vector(d, SPG, letter) && record_lattice_vector(d, SPG, test_letter);
    };
    const int n = operator_count(SPG);
    detail::PositionSlots slots;
    const bool filed = !switches.use_centring && slots.usable();
    if (filed) slots.add(orbit[0], 0);
    for (int k = 2; k <= n; ++k) {
        Vec3 y = Apply_SymOp(SPG.SYMOP[static_cast<std::size_t>(k - 1)], x);
        if (!switches.keep_unreduced) y = reduced(y);
        if (filed) {
            // The road of the site report: the same comparisons, only with the positions that
            // can pass them.
            if (slots.any(y[0], [&](int p) { return same(orbit[static_cast<std::size_t>(p)], y); })) continue;
            if (static_cast<std::size_t>(count) >= orbit.size()) {
                Set_Sym_Error(Orbit_Room_Message);
                break;
            }
            orbit[static_cast<std::size_t>(count)] = y;
            if (static_cast<std::size_t>(count) < operators.size()) operators[static_cast<std::size_t>(count)] = k;
            slots.add(y, count);
            ++count;
            continue;
        }
        bool added = false;
        if (!add_position(y, k, count, orbit, operators, same, added)) {
            Set_Sym_Error(Orbit_Room_Message);
            break;
        }
    }
    if (switches.centre_coordinates)
        for (int j = 0; j < count; ++j)
            for (float& c : orbit[static_cast<std::size_t>(j)])
                if (c >= 0.5f) c -= 1.0f;
}

void Site_Orbit(const Vec3& x, const SpaceGroup_Record& SPG, int& count, std::span<Vec3> orbit) {
    const detail::Tolerance_Guard guard(Multiplicity_Tolerance);
    Point_Orbit(x, SPG, count, orbit);
}

void Orbit_Suborbits(const Vec3& x, const SpaceGroup_Record& SPG, std::span<const int> subgroup_ops, int& count,
                     std::span<Vec3> orbit, std::span<int> labels, bool primitive_only, bool keep_unreduced) {
    std::fill(labels.begin(), labels.end(), 0);
    start_orbit(x, count, orbit, {});
    if (count == 0) return;
    const std::string_view letter = primitive_only ? std::string_view("P") : std::string_view(SPG.LATTICE_LETTER);
    auto same = [&](const Vec3& p, const Vec3& y) { return record_lattice_vector(minus(p, y), SPG, letter); };
    const int n = operator_count(SPG);
    for (int k = 2; k <= n; ++k) {
        Vec3 y = Apply_SymOp(SPG.SYMOP[static_cast<std::size_t>(k - 1)], x);
        if (!keep_unreduced) y = reduced(y);
        bool added = false;
        if (!add_position(y, k, count, orbit, {}, same, added)) {
            Set_Sym_Error(Orbit_Room_Message);
            break;
        }
    }
    const int labelled = std::min(count, static_cast<int>(labels.size()));
    if (labelled < count) Set_Sym_Error(Orbit_Room_Message);
    const std::size_t entries = std::min(subgroup_ops.size(), static_cast<std::size_t>(std::max(n, 0)));
    int next_label = 1;
    for (int j = 0; j < labelled; ++j) {
        if (labels[static_cast<std::size_t>(j)] != 0) continue;
        for (std::size_t e = 0; e < entries; ++e) {
            const int q = subgroup_ops[e];
            if (q == 0) break;
            if (q < 0 || q > n) continue;  // no such operator
            Vec3 y = Apply_SymOp(SPG.SYMOP[static_cast<std::size_t>(q - 1)], orbit[static_cast<std::size_t>(j)]);
            if (!keep_unreduced) y = reduced(y);
            for (int l = 0; l < labelled; ++l)
                if (labels[static_cast<std::size_t>(l)] == 0 && same(orbit[static_cast<std::size_t>(l)], y)) {
                    labels[static_cast<std::size_t>(l)] = next_label;
                    break;
                }
        }
        ++next_label;
    }
}

void point_orbit_of_operators(const Vec3& x, std::span<const SymOp_Record> ops, int n, int& count,
                              std::span<Vec3> orbit, std::span<int> operators, std::span<const Rot3> moment_rotations,
                              const Vec3* moment, std::span<Vec3> moments) {
    start_orbit(x, count, orbit, operators);
    if (count == 0) return;
    if (moment) {
        if (moments.empty()) {
            Set_Sym_Error(Orbit_Room_Message);
            return;
        }
        moments[0] = *moment;
    }
    auto same = [](const Vec3& p, const Vec3& y) { return integral(minus(p, y)); };
    const int m = std::max(0, std::min(n, static_cast<int>(ops.size())));
    // Whole-cell equality only: the positions are filed by their first coordinate, so each
    // image is compared with the few that can equal it (the same answers as the full scan).
    detail::PositionSlots slots;
    const bool filed = slots.usable();
    if (filed) slots.add(orbit[0], 0);
    for (int k = 2; k <= m; ++k) {
        const Vec3 y = reduced(Apply_SymOp(ops[static_cast<std::size_t>(k - 1)], x));
        bool added = false;
        if (filed) {
            if (!slots.any(y[0], [&](int p) { return same(orbit[static_cast<std::size_t>(p)], y); })) {
                if (static_cast<std::size_t>(count) >= orbit.size()) {
                    Set_Sym_Error(Orbit_Room_Message);
                    break;
                }
                orbit[static_cast<std::size_t>(count)] = y;
                if (static_cast<std::size_t>(count) < operators.size()) operators[static_cast<std::size_t>(count)] = k;
                slots.add(y, count);
                ++count;
                added = true;
            }
        } else if (!add_position(y, k, count, orbit, operators, same, added)) {
            Set_Sym_Error(Orbit_Room_Message);
            break;
        }
        if (!added || !moment) continue;
        Vec3 image{};
        if (static_cast<std::size_t>(k - 1) < moment_rotations.size()) {
            const Rot3& r = moment_rotations[static_cast<std::size_t>(k - 1)];
            for (int i = 0; i < 3; ++i)
                image[static_cast<std::size_t>(i)] =
                    static_cast<float>(r[i][0]) * (*moment)[0] + static_cast<float>(r[i][1]) * (*moment)[1] +
                    static_cast<float>(r[i][2]) * (*moment)[2];
        }
        if (static_cast<std::size_t>(count - 1) < moments.size()) {
            moments[static_cast<std::size_t>(count - 1)] = image;
        } else {
            // The position has no moment to go with it: take it back.
            --count;
            Set_Sym_Error(Orbit_Room_Message);
            break;
        }
    }
}

// ---- Site symmetry ------------------------------------------------------------------------------

void site_stabilizer_of_operators(const Vec3& x, std::span<const SymOp_Record> ops, int n, float tolerance,
                                  int& order, std::span<int> operators, std::span<Vec3> shifts) {
    std::fill(operators.begin(), operators.end(), 0);
    std::fill(shifts.begin(), shifts.end(), Vec3{});
    order = 0;
    if (operators.empty() || shifts.empty()) {
        Set_Sym_Error(Orbit_Room_Message);
        return;
    }
    operators[0] = 1;
    order = 1;
    // Each operator needs exactly one lattice shift to bring its image of x back, the
    // nearest whole vector of x - (R x + t); x may lie anywhere, in or out of the cell.
    struct Hit {
        std::array<int, 3> shift;
        int op;
    };
    std::vector<Hit> hits;
    const int m = std::max(0, std::min(n, static_cast<int>(ops.size())));
    for (int l = 2; l <= m; ++l) {
        const Vec3 y = Apply_SymOp(ops[static_cast<std::size_t>(l - 1)], x);
        Hit h{{}, l};
        float residual = 0.0f;
        for (int i = 0; i < 3; ++i) {
            h.shift[static_cast<std::size_t>(i)] = base::nint(x[i] - y[i]);
            residual += std::fabs(y[i] + static_cast<float>(h.shift[static_cast<std::size_t>(i)]) - x[i]);
        }
        if (residual <= tolerance) hits.push_back(h);
    }
    // Grouped by shift, the first component varying slowest, and by operator within a shift.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.shift < b.shift; });
    for (const Hit& h : hits) {
        if (static_cast<std::size_t>(order) >= operators.size() || static_cast<std::size_t>(order) >= shifts.size()) {
            Set_Sym_Error(Orbit_Room_Message);
            break;
        }
        operators[static_cast<std::size_t>(order)] = h.op;
        shifts[static_cast<std::size_t>(order)] = {static_cast<float>(h.shift[0]), static_cast<float>(h.shift[1]),
                                                   static_cast<float>(h.shift[2])};
        ++order;
    }
}

void Site_Stabilizer(const Vec3& x, const SpaceGroup_Record& SPG, int& order, std::span<int> operators,
                     std::span<Vec3> shifts) {
    site_stabilizer_of_operators(x, SPG.SYMOP, operator_count(SPG), Stabilizer_Tolerance, order, operators, shifts);
}

// ---- Subgroups ----------------------------------------------------------------------------------

namespace {

std::vector<std::string> sorted_texts(const SpaceGroup_Record& G) {
    const std::size_t n =
        std::min(static_cast<std::size_t>(std::max(G.GENERAL_MULTIPLICITY, 0)), G.SYMOPSYMB.size());
    std::vector<std::string> t;
    t.reserve(n);
    for (std::size_t i = 0; i < n; ++i) t.push_back(base::trim(G.SYMOPSYMB[i]));
    std::sort(t.begin(), t.end());
    return t;
}

}  // namespace

void Find_Subgroups(const SpaceGroup_Record& SPG, std::span<SpaceGroup_Record> subgroups, int& count,
                    std::vector<std::vector<bool>>* membership) {
    for (SpaceGroup_Record& s : subgroups) s = SpaceGroup_Record{};
    count = 0;
    const std::size_t capacity = subgroups.size();
    const int reduced_ops = SPG.NUM_REDUCED_OPS;
    const bool centric = SPG.CENTRE_CODE != 1;
    const int m = centric ? 2 * reduced_ops : reduced_ops;
    auto text_of = [&](int k) {  // operator k (1-based), cut to the generator length
        if (k < 1 || static_cast<std::size_t>(k) > SPG.SYMOPSYMB.size()) return std::string();
        return base::cut(base::trim(SPG.SYMOPSYMB[static_cast<std::size_t>(k - 1)]), Generator_Text_Length);
    };
    // The centring translations, then the inversion through the group's centre.
    std::vector<std::string> base_generators;
    for (int L = 2; L <= SPG.NUM_CENTRING; ++L) base_generators.push_back(text_of(m * (L - 1) + 1));
    const std::string inversion = text_of(reduced_ops + 1);

    // Sorted operator texts of the accepted subgroups: equal lists are equal sets, since an
    // operator list holds no text twice.
    std::vector<std::vector<std::string>> accepted;
    bool full = false;
    auto try_candidate = [&](std::vector<std::string> generators, bool require_divisor) {
        auto attempt = [&](const std::vector<std::string>& gens, bool divisor) -> bool {
            if (count >= static_cast<int>(capacity)) {
                full = true;
                return false;
            }
            SpaceGroup_Record& s = subgroups[static_cast<std::size_t>(count)];
            Set_SpaceGroup(" ", s, std::span<const std::string>(gens), static_cast<int>(gens.size()), "gen");
            // A failed construction is no subgroup.
            if (s.GENERAL_MULTIPLICITY <= 0) return false;
            if (divisor && (s.NUM_REDUCED_OPS <= 0 || m % s.NUM_REDUCED_OPS != 0)) return false;
            std::vector<std::string> texts = sorted_texts(s);
            for (const auto& a : accepted)
                if (a == texts) return false;
            Find_Hall_Symbol(s);
            accepted.push_back(std::move(texts));
            ++count;
            return true;
        };
        if (!attempt(generators, require_divisor)) return;
        if (centric && std::find(generators.begin(), generators.end(), inversion) == generators.end()) {
            generators.push_back(inversion);
            attempt(generators, false);
        }
    };

    try_candidate(base_generators, false);
    for (int j = 2; j <= m && !full; ++j) {
        std::vector<std::string> g = base_generators;
        g.push_back(text_of(j));
        try_candidate(std::move(g), false);
    }
    for (int j = 2; j <= m - 1 && !full; ++j)
        for (int k = j + 1; k <= m && !full; ++k) {
            std::vector<std::string> g = base_generators;
            g.push_back(text_of(j));
            g.push_back(text_of(k));
            try_candidate(std::move(g), true);
        }
    // A rejected last candidate leaves its entry as the default record.
    if (static_cast<std::size_t>(count) < capacity) subgroups[static_cast<std::size_t>(count)] = SpaceGroup_Record{};
    if (full || !membership) return;

    const int n = operator_count(SPG);
    membership->assign(static_cast<std::size_t>(n), std::vector<bool>(capacity, false));
    for (int s = 0; s < count; ++s) {
        const SpaceGroup_Record& sub = subgroups[static_cast<std::size_t>(s)];
        const int sub_n = std::min(sub.GENERAL_MULTIPLICITY, static_cast<int>(sub.SYMOPSYMB.size()));
        int p = 0;
        for (int i = 0; i < n && i < static_cast<int>(SPG.SYMOPSYMB.size()); ++i) {
            if (p >= sub_n) break;
            for (int k = p; k < sub_n; ++k)
                if (base::equal_trim(sub.SYMOPSYMB[static_cast<std::size_t>(k)],
                                     SPG.SYMOPSYMB[static_cast<std::size_t>(i)])) {
                    (*membership)[static_cast<std::size_t>(i)][static_cast<std::size_t>(s)] = true;
                    p = k + 1;
                    break;
                }
        }
    }
}

}  // namespace SpaceGroup_Tools
