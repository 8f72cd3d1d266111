// The absence classes of the space-group search (see search_spgr/internal.h).
#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <utility>

#include "base/Parallel.h"
#include "src/search_spgr/internal.h"
#include "zanf/Hkl_Tools.h"

namespace SEARCH_SPGR_INTERNAL {

namespace {

constexpr int max_rotations = 64;
// Below this magnitude of every index the phase of a translation in eighths is exact in
// single precision (|h| 2^16 times 16 eighths stays within the 24 bits of a float).
constexpr int exact_index_limit = 65536;
constexpr int residues = 512;  // h, k, l modulo 8

// The key of a class: the index of its mask, then h, k and l modulo 8.
int key_of(int mask_index, int a, int b, int c) {
    return mask_index * residues + (((a & 7) << 6) | ((b & 7) << 3) | (c & 7));
}

// The zero tests of h . v over the first n forms v, as bits.
template <class Forms>
std::size_t zero_tests(const Forms& forms, std::size_t n, int a, int b, int c) {
    std::size_t zeros = 0;
    for (std::size_t f = 0; f < n; ++f)
        zeros |= static_cast<std::size_t>(a * forms[f][0] + b * forms[f][1] + c * forms[f][2] == 0) << f;
    return zeros;
}
constexpr std::size_t max_forms = 12;  // reduced columns of R - I behind the mask table

Rot3 negated(const Rot3& r) {
    Rot3 m{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m[i][j] = -r[i][j];
    return m;
}

int index_of(std::span<const Rot3> set, const Rot3& r) {
    for (std::size_t i = 0; i < set.size(); ++i)
        if (set[i] == r) return static_cast<int>(i);
    return -1;
}

// A translation whose components are eighths of at most 2 in magnitude.
bool in_eighths(const SpaceGroup_Tools::Vec3& t) {
    for (float c : t) {
        const float e = c * 8.0f;
        if (!(std::fabs(c) <= 2.0f) || e != std::floor(e)) return false;
    }
    return true;
}

bool exact(int v) { return v > -exact_index_limit && v < exact_index_limit; }

bool is_null(const SpaceGroup_Tools::Vec3& t) { return t[0] == 0.0f && t[1] == 0.0f && t[2] == 0.0f; }

}  // namespace

void add_rotations(const SpaceGroup_Tools::SpaceGroup_Record& g, std::vector<Rot3>& rotations) {
    const std::size_t n = std::min(g.SYMOP.size(), static_cast<std::size_t>(std::max(0, g.GENERAL_MULTIPLICITY)));
    for (std::size_t i = 0; i < n; ++i) {
        const Rot3& r = g.SYMOP[i].ROT_MATRIX;
        for (const Rot3& q : {r, negated(r)})
            if (index_of(rotations, q) < 0) rotations.push_back(q);
    }
}

std::vector<Rot3> translated_rotations(const SpaceGroup_Tools::SpaceGroup_Record& g) {
    std::vector<Rot3> rotations;
    const std::size_t n = std::min(g.SYMOP.size(), static_cast<std::size_t>(std::max(0, g.GENERAL_MULTIPLICITY)));
    for (std::size_t i = 0; i < n; ++i)
        if (!is_null(g.SYMOP[i].TRANS_VECTOR) && index_of(rotations, g.SYMOP[i].ROT_MATRIX) < 0)
            rotations.push_back(g.SYMOP[i].ROT_MATRIX);
    return rotations;
}

// h R = h holds when h is orthogonal to every column of R - I, and a column's zero test is
// unchanged by dividing it by the gcd of its entries and fixing its sign. The rotations of a
// crystal system share few such reduced columns (at most eleven), so the zero tests of those
// columns, taken as bits, index a table of the masks.
void AbsenceClasses::make_mask_table() {
    forms_.clear();
    mask_table_.clear();
    mask_index_of_zeros_.clear();
    std::vector<unsigned> needs(rotations_.size(), 0);
    for (std::size_t r = 0; r < rotations_.size(); ++r) {
        for (int j = 0; j < 3; ++j) {
            std::array<int, 3> v{};
            for (int i = 0; i < 3; ++i) v[static_cast<std::size_t>(i)] = rotations_[r][i][j] - (i == j ? 1 : 0);
            const int g = std::gcd(std::gcd(v[0], v[1]), v[2]);
            if (g == 0) continue;
            const int lead = v[0] != 0 ? v[0] : v[1] != 0 ? v[1] : v[2];
            for (int& x : v) x = x / g * (lead < 0 ? -1 : 1);
            std::size_t f = static_cast<std::size_t>(std::find(forms_.begin(), forms_.end(), v) - forms_.begin());
            if (f == forms_.size()) {
                if (forms_.size() == max_forms) {
                    forms_.clear();
                    return;
                }
                forms_.push_back(v);
            }
            needs[r] |= 1u << f;
        }
    }
    mask_table_.assign(std::size_t{1} << forms_.size(), 0);
    mask_index_of_zeros_.assign(mask_table_.size(), -1);
    for (std::size_t zeros = 0; zeros < mask_table_.size(); ++zeros)
        for (std::size_t r = 0; r < needs.size(); ++r)
            if ((zeros & needs[r]) == needs[r]) mask_table_[zeros] |= std::uint64_t{1} << r;
}

int AbsenceClasses::index_of_mask(std::uint64_t mask) {
    const int m = static_cast<int>(std::find(masks_.begin(), masks_.end(), mask) - masks_.begin());
    if (m == static_cast<int>(masks_.size())) {
        masks_.push_back(mask);
        class_of_key_.resize(masks_.size() * residues, -1);
        key_counts_.resize(masks_.size() * residues);
    }
    return m;
}

int AbsenceClasses::mask_index_by_rotation(int a, int b, int c, int& last_mask) {
    std::uint64_t mask = 0;
    const int nrot = static_cast<int>(rotations_.size());
    const Rot3* rot = rotations_.data();
    for (int r = 0; r < nrot; ++r) {
        const Rot3& R = rot[r];
        // The first column usually decides: test it alone before the others.
        if (a * R[0][0] + b * R[1][0] + c * R[2][0] != a) continue;
        if (a * R[0][1] + b * R[1][1] + c * R[2][1] != b) continue;
        if (a * R[0][2] + b * R[1][2] + c * R[2][2] != c) continue;
        mask |= std::uint64_t{1} << r;
    }
    if (last_mask < 0 || masks_[static_cast<std::size_t>(last_mask)] != mask) last_mask = index_of_mask(mask);
    return last_mask;
}

int AbsenceClasses::class_key(int a, int b, int c, int& last_mask) {
    int m;
    if (!mask_table_.empty()) {
        const std::size_t zeros = zero_tests(forms_, forms_.size(), a, b, c);
        m = mask_index_of_zeros_[zeros];
        if (m < 0) m = mask_index_of_zeros_[zeros] = index_of_mask(mask_table_[zeros]);
    } else {
        m = mask_index_by_rotation(a, b, c, last_mask);
    }
    return key_of(m, a, b, c);
}

template <std::size_t N>
void AbsenceClasses::count_keys() {
    const std::size_t n = h_.size();
    if constexpr (N > 0) {
        constexpr std::size_t SHARED_FROM = std::size_t{1} << 17;
        const std::size_t threads = n >= base::shared_from(SHARED_FROM) ? base::worker_count() : 1;
        if (threads > 1) {
            count_keys_shared<N>(threads);
            return;
        }
    }
    const int* h = h_.data();
    const int* k = k_.data();
    const int* l = l_.data();
    const Kind* kind = kind_.data();
    // With N known the forms, the tables and the counts are held in locals, which the stores
    // into the counts cannot reach, and the zero tests unroll.
    std::array<std::array<int, 3>, N> forms{};
    std::copy_n(forms_.begin(), N, forms.begin());
    int* mask_index = mask_index_of_zeros_.data();
    KeyCount* counts = key_counts_.data();
    int last_mask = -1;
    for (std::size_t i = 0; i < n; ++i) {
        const int a = h[i], b = k[i], c = l[i];
        if (!exact(a) || !exact(b) || !exact(c)) {
            large_.push_back(static_cast<int>(i));
            continue;
        }
        int key;
        if constexpr (N == 0) {
            key = class_key(a, b, c, last_mask);
            counts = key_counts_.data();
        } else {
            const std::size_t zeros = zero_tests(forms, N, a, b, c);
            int m = mask_index[zeros];
            if (m < 0) {
                m = mask_index[zeros] = index_of_mask(mask_table_[zeros]);
                counts = key_counts_.data();
            }
            key = key_of(m, a, b, c);
        }
        KeyCount& e = counts[key];
        const unsigned what = static_cast<unsigned>(kind[i]);
        ++e.by_kind[what <= 2 ? what : 0];
        if (e.first < 0) e.first = static_cast<int>(i);
    }
}

// count_keys on several threads: every zero pattern's mask is registered first (the masks
// of patterns a list never shows add keys that count nothing), then each thread counts a
// stretch of the list into counts of its own, which are added up in list order: the counts
// are integers and each key's first member is the first of the first stretch that has one,
// as in one pass.
template <std::size_t N>
void AbsenceClasses::count_keys_shared(std::size_t threads) {
    for (std::size_t zeros = 0; zeros < mask_table_.size(); ++zeros)
        if (mask_index_of_zeros_[zeros] < 0) mask_index_of_zeros_[zeros] = index_of_mask(mask_table_[zeros]);
    const std::size_t n = h_.size();
    const std::size_t pieces = threads * 2;
    struct Piece {
        std::vector<KeyCount> counts;
        std::vector<int> large;
    };
    std::vector<Piece> piece(pieces);
    std::array<std::array<int, 3>, N> forms{};
    std::copy_n(forms_.begin(), N, forms.begin());
    const int* const mask_index = mask_index_of_zeros_.data();
    const std::size_t keys = key_counts_.size();
    base::run_tasks(pieces, [&](std::size_t p) {
        Piece& out = piece[p];
        out.counts.assign(keys, KeyCount{});
        KeyCount* const counts = out.counts.data();
        const int* h = h_.data();
        const int* k = k_.data();
        const int* l = l_.data();
        const Kind* kind = kind_.data();
        for (std::size_t i = n * p / pieces; i < n * (p + 1) / pieces; ++i) {
            const int a = h[i], b = k[i], c = l[i];
            if (!exact(a) || !exact(b) || !exact(c)) {
                out.large.push_back(static_cast<int>(i));
                continue;
            }
            KeyCount& e = counts[key_of(mask_index[zero_tests(forms, N, a, b, c)], a, b, c)];
            const unsigned what = static_cast<unsigned>(kind[i]);
            ++e.by_kind[what <= 2 ? what : 0];
            if (e.first < 0) e.first = static_cast<int>(i);
        }
    });
    for (const Piece& part : piece) {
        for (std::size_t key = 0; key < keys; ++key) {
            const KeyCount& from = part.counts[key];
            KeyCount& to = key_counts_[key];
            for (int w = 0; w < 3; ++w) to.by_kind[w] += from.by_kind[w];
            if (to.first < 0) to.first = from.first;
        }
        large_.insert(large_.end(), part.large.begin(), part.large.end());
    }
}

void AbsenceClasses::build(std::span<const Rot3> rotations, std::span<const int> h, std::span<const int> k,
                           std::span<const int> l, std::span<const Kind> kind) {
    const std::size_t n = std::min({h.size(), k.size(), l.size(), kind.size()});
    rotations_.assign(rotations.begin(), rotations.end());
    h_ = h.first(n);
    k_ = k.first(n);
    l_ = l.first(n);
    kind_ = kind.first(n);
    classes_.clear();
    large_.clear();
    masks_.clear();
    class_of_key_.clear();
    key_counts_.clear();
    member_start_.clear();
    members_.clear();
    all_.clear();
    by_reflection_ = rotations_.size() > static_cast<std::size_t>(max_rotations);
    if (by_reflection_) {
        all_.resize(n);
        for (std::size_t i = 0; i < n; ++i) all_[i] = static_cast<int>(i);
        return;
    }
    make_mask_table();
    // Counted by key first, one increment a reflection; the classes are made from the keys
    // met, in the order of their first members, once the list is done.
    switch (mask_table_.empty() ? 0 : forms_.size()) {
        case 3: count_keys<3>(); break;  // triclinic, monoclinic, orthorhombic
        case 5: count_keys<5>(); break;  // tetragonal
        case 7: count_keys<7>(); break;  // hexagonal
        case 9: count_keys<9>(); break;  // cubic
        case 11: count_keys<11>(); break;  // trigonal, with its rhombohedral settings
        default: count_keys<0>(); break;
    }
    std::vector<std::pair<int, int>> first_and_key;
    for (std::size_t key = 0; key < key_counts_.size(); ++key)
        if (key_counts_[key].first >= 0) first_and_key.emplace_back(key_counts_[key].first, static_cast<int>(key));
    std::sort(first_and_key.begin(), first_and_key.end());
    classes_.reserve(first_and_key.size());
    for (const auto& [first, key] : first_and_key) {
        const KeyCount& e = key_counts_[static_cast<std::size_t>(key)];
        class_of_key_[static_cast<std::size_t>(key)] = static_cast<int>(classes_.size());
        classes_.push_back(Class{first, e.by_kind[1], e.by_kind[2], e.by_kind[0] + e.by_kind[1] + e.by_kind[2],
                                 masks_[static_cast<std::size_t>(key / residues)]});
    }
    std::vector<KeyCount>().swap(key_counts_);
}

// The class of each reflection is found again here rather than held from the build: the list
// is needed only for groups with translations other than eighths, and a class number per
// reflection would stand at the peak for every search.
void AbsenceClasses::list_members() {
    if (!member_start_.empty()) return;
    member_start_.assign(classes_.size() + 1, 0);
    for (std::size_t c = 0; c < classes_.size(); ++c)
        member_start_[c + 1] = member_start_[c] + classes_[c].count;
    members_.resize(static_cast<std::size_t>(member_start_.back()));
    std::vector<int> next(member_start_.begin(), member_start_.end() - 1);
    int last_mask = -1;
    for (std::size_t i = 0; i < h_.size(); ++i) {
        const int a = h_[i], b = k_[i], c = l_[i];
        if (!exact(a) || !exact(b) || !exact(c)) continue;
        const int cls = class_of_key_[static_cast<std::size_t>(class_key(a, b, c, last_mask))];
        members_[static_cast<std::size_t>(next[static_cast<std::size_t>(cls)]++)] = static_cast<int>(i);
    }
}

Verdict AbsenceClasses::judge_each(const SpaceGroup_Tools::SpaceGroup_Record& g, std::span<const int> members) const {
    Verdict v;
    for (int i : members) {
        const std::size_t s = static_cast<std::size_t>(i);
        if (kind_[s] == Kind::none) continue;
        if (!Hkl_Tools::Is_Absent_Hkl({h_[s], k_[s], l_[s]}, g)) continue;
        if (kind_[s] == Kind::reject) return {true, v.absences};
        ++v.absences;
    }
    return v;
}

Verdict AbsenceClasses::judge(const SpaceGroup_Tools::SpaceGroup_Record& g) {
    const std::size_t nops = std::min(g.SYMOP.size(), static_cast<std::size_t>(std::max(0, g.GENERAL_MULTIPLICITY)));
    if (nops == 0) return {};
    if (by_reflection_) return judge_each(g, all_);
    // The rotations whose operators carry a translation: only they can forbid a reflection.
    std::uint64_t translated = 0;
    bool eighths = true;
    for (std::size_t i = 0; i < nops; ++i) {
        const SpaceGroup_Tools::SymOp_Record& op = g.SYMOP[i];
        const int r = index_of(rotations_, op.ROT_MATRIX);
        if (r < 0 || index_of(rotations_, negated(op.ROT_MATRIX)) < 0) {
            all_.resize(h_.size());
            for (std::size_t j = 0; j < all_.size(); ++j) all_[j] = static_cast<int>(j);
            return judge_each(g, all_);
        }
        if (is_null(op.TRANS_VECTOR)) continue;
        translated |= std::uint64_t{1} << r;
        eighths = eighths && in_eighths(op.TRANS_VECTOR);
    }
    Verdict v;
    for (std::size_t c = 0; c < classes_.size(); ++c) {
        const Class& e = classes_[c];
        if ((e.mask & translated) == 0 || (e.weak == 0 && e.reject == 0)) continue;
        if (eighths) {
            const std::size_t s = static_cast<std::size_t>(e.first);
            if (!Hkl_Tools::Is_Absent_Hkl({h_[s], k_[s], l_[s]}, g)) continue;
            if (e.reject > 0) return {true, v.absences};
            v.absences += e.weak;
        } else {
            list_members();
            const std::span<const int> members(members_.data() + member_start_[c],
                                               static_cast<std::size_t>(e.count));
            const Verdict part = judge_each(g, members);
            v.absences += part.absences;
            if (part.rejected) return {true, v.absences};
        }
    }
    const Verdict part = judge_each(g, large_);
    v.absences += part.absences;
    v.rejected = part.rejected;
    return v;
}

}  // namespace SEARCH_SPGR_INTERNAL
