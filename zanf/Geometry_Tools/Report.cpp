// The distance and angle report with standard deviations.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>

#include "base/Fields.h"
#include "base/Text.h"
#include "base/Units.h"
#include "zanf/Geometry_Tools/Internal.h"
#include "zanf/Numeric_Tools.h"
#include "zanf/Text_Tools.h"

using Geometry_Tools::detail::append_f3;
using Geometry_Tools::detail::write_angles_head;
using Geometry_Tools::detail::write_distances_head;

namespace Geometry_Tools {

namespace detail {
namespace {

std::uint32_t bits_of(float v) {
    std::uint32_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// The text cut or blank-padded to width columns, appended to the line.
void append_field(std::string& line, std::string_view text, std::size_t width) {
    const std::size_t n = std::min(width, text.size());
    line.append(text.data(), n);
    line.append(width - n, ' ');
}

}  // namespace

const std::string* Text_Table::find(std::uint64_t key) const {
    if (count_ == 0) return nullptr;
    const std::size_t mask = keys_.size() - 1;
    for (std::size_t s = slot(key);; s = (s + 1) & mask) {
        if (!used_[s]) return nullptr;
        if (keys_[s] == key) return &texts_[s];
    }
}

void Text_Table::insert(std::uint64_t key, std::string text) {
    if ((count_ + 1) * 2 > keys_.size()) grow();
    const std::size_t mask = keys_.size() - 1;
    std::size_t s = slot(key);
    while (used_[s]) s = (s + 1) & mask;
    used_[s] = 1;
    keys_[s] = key;
    texts_[s] = std::move(text);
    ++count_;
}

void Text_Table::grow() {
    std::vector<std::uint64_t> keys = std::move(keys_);
    std::vector<std::string> texts = std::move(texts_);
    std::vector<char> used = std::move(used_);
    const std::size_t n = std::max<std::size_t>(64, keys.size() * 2);
    shift_ = 64;
    for (std::size_t k = n; k > 1; k /= 2) --shift_;
    keys_.assign(n, 0);
    texts_.assign(n, std::string());
    used_.assign(n, 0);
    count_ = 0;
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (used[i]) insert(keys[i], std::move(texts[i]));
}

namespace {

// The text cut or blank-padded to width columns, written at p; the end.
char* put_field(char* p, std::string_view text, std::size_t width) {
    const std::size_t n = std::min(width, text.size());
    std::memcpy(p, text.data(), n);
    std::memset(p + n, ' ', width - n);
    return p + width;
}

}  // namespace

char* Line_Texts::put_translation(char* p, const Vec3& T, std::size_t width) {
    char* const end = p + width;
    const auto put = [&](std::string_view text) {
        const std::size_t n = std::min(text.size(), static_cast<std::size_t>(end - p));
        std::memcpy(p, text.data(), n);
        p += n;
    };
    put("(");
    for (int k = 0; k < 3; ++k) {
        const float v = T[static_cast<std::size_t>(k)];
        Last& last = translation_[k];
        const std::uint32_t bits = bits_of(v);
        std::string_view text;
        if (last.valid && last.bits == bits) {
            text = last.view();
        } else {
            const std::string* kept = components_.find(bits);
            if (kept == nullptr) {
                // A component of Padded_Fraction_Vector: the Ninths_Fraction_Text without its "+".
                std::string t = Text_Tools::Ninths_Fraction_Text(v);
                if (const std::size_t plus = t.find('+'); plus != std::string::npos) t.erase(plus, 1);
                if (components_.size() < MAX_KEPT) components_.insert(bits, t);
                spare_ = std::move(t);
                kept = &spare_;
            }
            last.keep(bits, *kept);
            text = *kept;
        }
        put(text);
        put(k < 2 ? "," : ")");
    }
    std::memset(p, ' ', static_cast<std::size_t>(end - p));
    return end;
}

namespace {

// SetNum_Std(value, sigma) for a deviation it takes as none (below 1e-8) and a value whose
// Real_To_Field_Text field of 8 is in F form: that field stripped, after a blank unless it
// begins with "-". The same steps without the texts made on the way (a listing of distinct
// distances spends most of its time there otherwise). False for the other values (NaN,
// infinities, the E form), which take SetNum_Std itself.
bool no_deviation_text(float value, char* out, std::size_t& size) {
    if (!std::isfinite(value)) return false;
    constexpr int width = 8;
    float s = value + 0.001f;
    int sign_room = 0;
    float limit = 9999999.0f;  // 10^(width - 1) - 1
    if (!(s > 0.0f)) {
        sign_room = 1;
        limit = 999999.0f;  // 10^(width - 2) - 1
        s = std::fabs(s);
    }
    if (s > limit) return false;
    int count = 2;
    do {
        s = s / 10.0f;
        ++count;
    } while (s > 1.0f);
    char field[width];
    base::put_F(field, value, width, std::max(0, width - sign_room - count));
    std::size_t from = 0, to = width;
    while (from < to && field[from] == ' ') ++from;
    while (to > from && field[to - 1] == ' ') --to;
    size = 0;
    if (from == to || field[from] != '-') out[size++] = ' ';
    std::memcpy(out + size, field + from, to - from);
    size += to - from;
    return true;
}

}  // namespace

std::string_view Line_Texts::value_text(float value, float sigma) {
    // A negative deviation sets the Text_Tools error state each time: never taken from here.
    if (sigma < 0.0f) {
        spare_ = Text_Tools::SetNum_Std(value, sigma);
        return spare_;
    }
    const std::uint64_t key = (static_cast<std::uint64_t>(bits_of(value)) << 32) | bits_of(sigma);
    if (values_.empty()) values_.resize(std::size_t{1} << VALUE_SLOT_BITS);
    Value_Slot& slot = values_[static_cast<std::size_t>((key * 0x9e3779b97f4a7c15ULL) >> (64 - VALUE_SLOT_BITS))];
    if (slot.used && slot.key == key) return std::string_view(slot.text, slot.size);
    char text[9];
    std::size_t size = 0;
    if (std::fabs(sigma) < 1.0e-8f && no_deviation_text(value, text, size)) {
        std::memcpy(slot.text, text, size);
        slot.size = static_cast<std::uint8_t>(size);
        slot.key = key;
        slot.used = true;
        return std::string_view(slot.text, slot.size);
    }
    spare_ = Text_Tools::SetNum_Std(value, sigma);
    if (spare_.size() <= sizeof slot.text) {
        std::memcpy(slot.text, spare_.data(), spare_.size());
        slot.size = static_cast<std::uint8_t>(spare_.size());
        slot.key = key;
        slot.used = true;
    }
    return spare_;
}

char* Line_Texts::put_value(char* p, float value, float sigma, std::size_t width) {
    return put_field(p, value_text(value, sigma), width);
}

void Line_Texts::append_value(std::string& line, float value, float sigma, std::size_t width, bool whole) {
    const std::string_view text = value_text(value, sigma);
    append_field(line, text, whole ? std::max(width, text.size()) : width);
}

char* Line_Texts::put_position(char* p, const Vec3& x) {
    for (int c = 0; c < 3; ++c) {
        const float v = x[static_cast<std::size_t>(c)];
        Last& last = position_[c];
        const std::uint32_t bits = bits_of(v);
        if (last.valid && last.bits == bits) {
            p = put_field(p, last.view(), 8);
            continue;
        }
        const std::string* kept = coordinates_.find(bits);
        if (kept == nullptr) {
            std::string t;
            base::append_F(t, v, 8, 4);
            if (coordinates_.size() < MAX_KEPT) coordinates_.insert(bits, t);
            spare_ = std::move(t);
            kept = &spare_;
        }
        last.keep(bits, *kept);
        p = put_field(p, *kept, 8);
    }
    return p;
}

}  // namespace detail

namespace {

constexpr double DEG_PER_RAD = 57.29577951308232;

float sq(float x) { return x * x; }

// Distances and deviations in the cell's own Cartesian frame. The cell derivatives exist for
// the frames "AC" and "CA"; for the others the deviation (which does not depend on the frame)
// is taken in the "AC" frame, the distance in the cell's own.
class Measure {
public:
    explicit Measure(const Cell_Type& cell) : cell_(cell) {
        const std::string frame = base::to_upper(base::trim(cell.CarType));
        std::string code = "CA";
        if (frame == "A" || frame == "AC") {
            code = "AC";
        } else if (!(frame.empty() || frame == "C" || frame == "CA")) {
            code = "AC";
            other_ = cell;
            CellMetrics_Tools::Get_Cryst_Orthog_Matrix(cell.cell, cell.ang, other_.Cr_Orth_cel, "AC");
            use_other_ = true;
        }
        CellMetrics_Tools::Get_Deriv_Orth_Cell(cell.cell, cell.ang, D_, code);
        exact_zero_ = is_zero(cell.cell_std) && is_zero(cell.ang_std) && is_small(cell.Cr_Orth_cel) &&
                      (!use_other_ || is_small(other_.Cr_Orth_cel));
        for (const Mat3& m : D_) exact_zero_ = exact_zero_ && is_small(m);
    }
    void operator()(const Vec3& x1, const Vec3& x2, const Vec3& s1, const Vec3& s2, float& d, float& sigma) const {
        // With no deviation on the cell or on either position, every term of the propagated
        // deviation is a finite number times zero while the matrices and the coordinate
        // difference stay below 1e5: the deviation is 0 and only the distance is computed.
        if (exact_zero_ && is_zero(s1) && is_zero(s2)) {
            const Vec3 dx = detail::sub(x2, x1);
            if (is_small(dx)) {
                d = detail::length(detail::mat_vec(cell_.Cr_Orth_cel, dx));
                sigma = 0.0f;
                return;
            }
        }
        if (!use_other_) {
            Distance_With_Sigma(cell_, D_, x1, x2, s1, s2, d, sigma);
            return;
        }
        float unused;
        Distance_With_Sigma(other_, D_, x1, x2, s1, s2, unused, sigma);
        d = detail::length(detail::mat_vec(cell_.Cr_Orth_cel, detail::sub(x2, x1)));
        if (!(d > 0.0f)) sigma = 0.0f;
    }

private:
    static bool is_zero(const Vec3& v) { return v[0] == 0.0f && v[1] == 0.0f && v[2] == 0.0f; }
    static bool is_small(const Vec3& v) {
        return std::fabs(v[0]) < 1.0e5f && std::fabs(v[1]) < 1.0e5f && std::fabs(v[2]) < 1.0e5f;
    }
    static bool is_small(const Mat3& m) { return is_small(m[0]) && is_small(m[1]) && is_small(m[2]); }
    const Cell_Type& cell_;
    Cell_Type other_;
    bool use_other_ = false;
    bool exact_zero_ = false;
    Deriv_Orth D_{};
};

// The raw images (atom k, operator j at index (k-1) m + (j-1)) binned by their first two
// coordinates modulo 1, so that a central atom looks only at the images that can pass the
// first two axes of the box test: those in its own bin and the bins next to it (bins at
// least as wide as the box, with room for rounding). The candidates come back in index
// order, which is the design's order of atoms and operators. An axis that is narrow against
// the box, or coordinates far from the cell, make one bin of that axis.
class Image_Bins {
public:
    Image_Bins(const std::vector<Vec3>& raw, const double half_width[2]) {
        for (int c = 0; c < 2; ++c) {
            double largest = 0.0;
            for (const Vec3& x : raw) largest = std::max(largest, double(std::fabs(x[c])));
            const double w = half_width[c] + 0.01;
            if (std::isfinite(w) && w > 0.0 && largest < 500.0)
                nb_[c] = static_cast<int>(std::clamp(std::floor(1.0 / w), 1.0, 256.0));
            if (nb_[c] < 3) nb_[c] = 1;
        }
        bins_.resize(static_cast<std::size_t>(nb_[0]) * nb_[1]);
        for (std::size_t i = 0; i < raw.size(); ++i) bins_[bin_of(raw[i], 0) * nb_[1] + bin_of(raw[i], 1)].push_back(i);
    }
    void candidates(const Vec3& x, std::vector<std::size_t>& out) const {
        out.clear();
        const int b0 = bin_of(x, 0), b1 = bin_of(x, 1);
        const int r0 = nb_[0] == 1 ? 0 : 1, r1 = nb_[1] == 1 ? 0 : 1;
        for (int d0 = -r0; d0 <= r0; ++d0)
            for (int d1 = -r1; d1 <= r1; ++d1) {
                const int c0 = (b0 + d0 + nb_[0]) % nb_[0], c1 = (b1 + d1 + nb_[1]) % nb_[1];
                const std::vector<std::size_t>& bin = bins_[static_cast<std::size_t>(c0) * nb_[1] + c1];
                // Each bin is in index order: merge it in.
                spare_.clear();
                std::merge(out.begin(), out.end(), bin.begin(), bin.end(), std::back_inserter(spare_));
                out.swap(spare_);
            }
    }

private:
    int bin_of(const Vec3& x, int c) const {
        const double f = double(x[c]) - std::floor(double(x[c]));
        // A coordinate that is not finite gives no number here: the first bin.
        if (!(f >= 0.0)) return 0;
        return std::min(static_cast<int>(f * nb_[c]), nb_[c] - 1);
    }
    int nb_[2] = {1, 1};
    std::vector<std::vector<std::size_t>> bins_;
    mutable std::vector<std::size_t> spare_;
};

// The duplicate test's closeness: the sum of the three coordinate differences within 0.001.
bool near_position(const Vec3& x1, const Vec3& p) {
    return std::fabs(x1[0] - p[0]) + std::fabs(x1[1] - p[1]) + std::fabs(x1[2] - p[2]) <= 0.001f;
}

// What the duplicate test can meet among the raw images of one neighbour atom, found once
// per atom. A raw image equal bit for bit to an earlier one of the same atom gives the same
// candidates, each with the fate it met there (listed, so a duplicate now; or refused by
// distance, so refused again), so it need not be visited. Two kept images whose difference
// lies farther than the test's 0.001 (plus rounding) from every lattice translation never
// give near candidates, and within one image candidates lie a whole translation apart: when
// that holds for every pair, a candidate can only be near the central atom itself, and the
// list need not be kept. A tiny cell searched to a large distance makes tens of thousands of
// candidates per image, and a site repeated by the operators repeats all of them.
struct Image_Classes {
    std::vector<char> repeated;  // [raw index]: equal to an earlier raw image of its atom
    std::vector<double> gap;     // [atom]: the smallest lattice-reduced difference of two kept images
    std::vector<float> extent;   // [atom]: the largest coordinate of its raw images
    std::vector<char> known;     // [atom]: gap and extent found

    // Past this many images per atom the pairs cost more than they save; the list is kept.
    static constexpr int MAX_PAIRED_IMAGES = 48;

    void setup(std::size_t n_raw, int n_atoms) {
        repeated.assign(n_raw, 0);
        gap.assign(static_cast<std::size_t>(n_atoms), 0.0);
        extent.assign(static_cast<std::size_t>(n_atoms), 0.0f);
        known.assign(static_cast<std::size_t>(n_atoms), 0);
    }
    void find(const std::vector<Vec3>& raw, int k, int m) {
        known[k] = 1;
        const Vec3* x = raw.data() + static_cast<std::size_t>(k) * m;
        char* rep = repeated.data() + static_cast<std::size_t>(k) * m;
        double g = std::numeric_limits<double>::infinity();
        float e = 0.0f;
        for (int j = 0; j < m; ++j) {
            for (int c = 0; c < 3; ++c) e = std::max(e, std::fabs(x[j][c]));
            for (int q = 0; q < j && !rep[j]; ++q)
                rep[j] = !rep[q] && x[q][0] == x[j][0] && x[q][1] == x[j][1] && x[q][2] == x[j][2];
        }
        if (m > MAX_PAIRED_IMAGES) g = 0.0;
        for (int j = 0; j < m && g > 0.0; ++j) {
            if (rep[j]) continue;
            for (int q = 0; q < j; ++q) {
                if (rep[q]) continue;
                double sum = 0.0;
                for (int c = 0; c < 3; ++c) {
                    const double d = double(x[j][c]) - double(x[q][c]);
                    sum += std::fabs(d - std::nearbyint(d));
                }
                if (!(sum >= 0.0)) sum = 0.0;  // not finite
                g = std::min(g, sum);
            }
        }
        gap[k] = g;
        extent[k] = std::isfinite(e) ? e : std::numeric_limits<float>::infinity();
    }
    // True when no candidate of atom k around xo can be near another listed image of k: every
    // candidate lies within the box half-widths r (plus the window's margin and a unit) of xo,
    // so its coordinates and their rounding are bounded.
    bool plain(int k, const Vec3& xo, const double r[3]) const {
        double M = 0.0;
        for (int c = 0; c < 3; ++c) {
            const double a = std::fabs(double(xo[c])), w = std::fabs(r[c]);
            M = std::max(M, a + w + 1.0e-5 * (1.0 + a + double(extent[k]) + w) + 1.0);
        }
        if (!(M < 1048576.0)) return false;
        return gap[k] > 0.001 + 1.0e-6 + 8.0 * M * 0x1p-23;
    }
};

// The image list of one neighbour atom for the duplicate test: a position within 0.001 (the
// sum of its three coordinate differences) of an entry is that entry again. A tiny cell and a
// large distance give tens of thousands of images, and a comparison with each of them for
// every candidate made such a search take seconds; past a few entries the list is also held
// in hashed buckets of grid cells 1/256 wide, and a candidate is compared only with the entries of the
// cells within 0.002 of it, which hold every entry that can be that close. The comparison
// itself is the same, so the same candidates are taken as duplicates. Entries too far from
// the cell for the grid (or not finite) are compared with every candidate.
// The entries of the raw image being visited wait apart and join the list when the next raw
// image of the atom begins: they are that image moved by distinct lattice translations, and
// while coordinates stay below 2^20 (rounding under 1/16) two of them lie at least 0.875
// apart on some axis, so a candidate of the same image can never be near one of them. A
// candidate or an entry outside that range joins them at once, and the test is the full one.
// (In P 1 each atom has one raw image, and nothing is hashed at all.)
class Image_List {
public:
    void reset(const Vec3& first) {
        all_.assign(1, first);
        head_.clear();
        next_.clear();
        far_.clear();
        current_.clear();
    }
    // A raw image of the same neighbour atom begins.
    void next_image() { flush(); }
    bool holds_near(const Vec3& x) {
        if (!apart(x)) flush();
        return listed_near(x);
    }
    void add(const Vec3& x) {
        if (apart(x)) {
            current_.push_back(x);
            return;
        }
        flush();
        add_listed(x);
    }

private:
    static bool apart(const Vec3& x) {
        return std::fabs(x[0]) < 1048576.0f && std::fabs(x[1]) < 1048576.0f && std::fabs(x[2]) < 1048576.0f;
    }
    void flush() {
        for (const Vec3& x : current_) add_listed(x);
        current_.clear();
    }
    bool listed_near(const Vec3& x) const {
        if (head_.empty()) return near_any(x, all_);
        Cell lo, hi;
        if (!cell_of(x, -MARGIN, lo) || !cell_of(x, MARGIN, hi)) return near_any(x, all_);
        for (const int i : far_)
            if (near(x, all_[static_cast<std::size_t>(i)])) return true;
        // Every entry of a bucket is compared, whatever its cell: the buckets of the cells near
        // x hold all entries of those cells.
        for (std::int64_t c0 = lo.c[0]; c0 <= hi.c[0]; ++c0)
            for (std::int64_t c1 = lo.c[1]; c1 <= hi.c[1]; ++c1)
                for (std::int64_t c2 = lo.c[2]; c2 <= hi.c[2]; ++c2)
                    for (int i = head_[bucket(Cell{{c0, c1, c2}})]; i >= 0; i = next_[static_cast<std::size_t>(i)])
                        if (near(x, all_[static_cast<std::size_t>(i)])) return true;
        return false;
    }
    void add_listed(const Vec3& x) {
        all_.push_back(x);
        if (all_.size() <= LINEAR) return;
        if (all_.size() * 2 > head_.size()) {
            // (Re)build the buckets, twice as many as entries at least.
            std::size_t n = 64;
            while (n < all_.size() * 4) n *= 2;
            head_.assign(n, -1);
            next_.assign(all_.size(), -1);
            far_.clear();
            for (std::size_t i = 0; i < all_.size(); ++i) index(static_cast<int>(i));
        } else {
            next_.push_back(-1);
            index(static_cast<int>(all_.size() - 1));
        }
    }

    static constexpr std::size_t LINEAR = 32;
    static constexpr double MARGIN = 0.002;
    struct Cell {
        std::int64_t c[3];
    };
    std::size_t bucket(const Cell& k) const {
        std::uint64_t h = 0x9e3779b97f4a7c15ULL;
        for (const std::int64_t v : k.c) h = (h ^ static_cast<std::uint64_t>(v)) * 0x100000001b3ULL;
        return static_cast<std::size_t>(h ^ (h >> 31)) & (head_.size() - 1);
    }
    static bool near(const Vec3& x1, const Vec3& p) { return near_position(x1, p); }
    static bool near_any(const Vec3& x, const std::vector<Vec3>& list) {
        for (const Vec3& p : list)
            if (near(x, p)) return true;
        return false;
    }
    // The grid cell of x + shift on every axis; false when a coordinate is not finite or
    // beyond 1e12, where the shift would be lost in rounding.
    static bool cell_of(const Vec3& x, double shift, Cell& k) {
        for (int c = 0; c < 3; ++c) {
            if (!(std::fabs(x[c]) < 1.0e12f)) return false;
            k.c[c] = static_cast<std::int64_t>(std::floor((double(x[c]) + shift) * 256.0));
        }
        return true;
    }
    void index(int i) {
        Cell k;
        if (!cell_of(all_[static_cast<std::size_t>(i)], 0.0, k)) {
            far_.push_back(i);
            return;
        }
        int& h = head_[bucket(k)];
        next_[static_cast<std::size_t>(i)] = h;
        h = i;
    }
    std::vector<Vec3> all_;
    std::vector<int> head_;  // per bucket, its latest entry (-1: none)
    std::vector<int> next_;  // per entry, the one before it in its bucket
    std::vector<int> far_;
    std::vector<Vec3> current_;  // the entries of the raw image being visited
};

struct Slot_Point {
    Vec3 x{};  // the neighbour's position
    Vec3 s{};  // its coordinate deviations, transformed by the operator
    Vec3 T{};  // its lattice translation
};

}  // namespace

void Distance_Angle_Report(float dmax, float dangl, const Cell_Type& cell, const SpaceGroup_Record& group,
                           const Atom_Set& atoms, std::optional<int> report_unit, std::optional<int> restraints_unit,
                           std::optional<int> cif_unit, std::optional<std::string_view> restraints_file,
                           std::optional<float> restraint_dmax, std::optional<float> restraint_min_angle,
                           std::optional<float> angle_dmin) {
    Clear_Geom_Error();
    const int n = std::clamp(atoms.N_ATOMS, 0, static_cast<int>(atoms.ATOM.size()));
    const int m = std::clamp(group.GENERAL_MULTIPLICITY, 0, static_cast<int>(group.SYMOP.size()));
    // From atom 1000 on a neighbour's number fills its four columns and would run into the
    // central atom's: a list that long puts a blank between the numbers, in the same 15
    // columns before the labels (an operator number has at most three digits).
    const bool wide_numbers = n >= 1000;
    int capacity = 0;
    Make_Coordination(atoms.N_ATOMS, group.GENERAL_MULTIPLICITY, dmax, capacity);
    const Measure measure(cell);
    detail::Report_Extras extras;
    extras.setup(group, restraints_unit, cif_unit, restraints_file, restraint_dmax.value_or(dmax),
                 restraint_min_angle.value_or(45.0f));
    const Vec3 s = {1.0f / cell.rcell[0], 1.0f / cell.rcell[1], 1.0f / cell.rcell[2]};
    const bool report = report_unit && *report_unit > 0;
    const int ru = report ? *report_unit : 0;
    static const Vec3 NO_CENTRING[1] = {{0.0f, 0.0f, 0.0f}};

    std::vector<std::string> shorts(static_cast<std::size_t>(n));
    std::vector<std::string> labels(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        labels[k] = base::trim(base::cut(atoms.ATOM[k].LABEL, Atom_Tools::Label_Length));
        shorts[k] = detail::short_label(labels[k]);
    }
    // The raw images of every atom under every operator, computed once.
    std::vector<Vec3> raw(static_cast<std::size_t>(n) * static_cast<std::size_t>(std::max(m, 0)));
    for (int k = 0; k < n; ++k)
        for (int j = 0; j < m; ++j) raw[static_cast<std::size_t>(k) * m + j] = SpaceGroup_Tools::Apply_SymOp(group.SYMOP[j], atoms.ATOM[k].X);
    const double half_width[2] = {double(dmax) / double(s[0]), double(dmax) / double(s[1])};
    const Image_Bins bins(raw, half_width);
    std::vector<std::size_t> order;
    Image_List images;
    Image_Classes classes;
    classes.setup(raw.size(), n);
    std::vector<Slot_Point> points;
    detail::Box_Search box;
    box.prepare(s, dmax);
    box.bound_by(cell.Cr_Orth_cel);
    std::string out, head;
    detail::Line_Texts texts;

    for (int i = 1; i <= n; ++i) {
        const Atom_Tools::Atom_Record& ai = atoms.ATOM[i - 1];
        const Vec3 xo = ai.X, so = ai.X_STD;
        const std::string& O = shorts[i - 1];
        if (report) {
            write_distances_head(ru, dmax, O, xo, detail::VALUE_COLUMN_HEADER);
        }
        int L = 0;
        points.clear();
        std::vector<Neighbour_Slot>& slots = coordination.slots[i - 1];
        bins.candidates(xo, order);
        int current_k = 0;
        bool plain = false;  // the duplicate test needs no list for this neighbour atom
        for (const std::size_t index : order) {
            const int k = static_cast<int>(index / static_cast<std::size_t>(m)) + 1;
            const int j = static_cast<int>(index % static_cast<std::size_t>(m)) + 1;
            const Atom_Tools::Atom_Record& ak = atoms.ATOM[k - 1];
            if (k != current_k) {
                images.reset(xo);
                current_k = k;
                if (!classes.known[k - 1]) classes.find(raw, k - 1, m);
                plain = classes.plain(k - 1, xo, box.r);
            } else {
                images.next_image();
            }
            if (classes.repeated[index]) continue;
            {
                const SpaceGroup_Tools::SymOp_Record& op = group.SYMOP[j - 1];
                const Vec3& xx = raw[index];
                if (!box.start(xo, xx, NO_CENTRING)) continue;
                bool have_sx = false;
                Vec3 sx{};
                // What the lines of this image share: the numbers and labels before the
                // distance and the operator text over the tail of the translation column.
                std::string_view op_text;
                if (report) {
                    op_text = j <= static_cast<int>(group.SYMOPSYMB.size()) ? base::trim_view(group.SYMOPSYMB[j - 1])
                                                                             : std::string_view();
                    head.clear();
                    head += ' ';
                    base::append_I(head, i, 4);
                    if (wide_numbers) {
                        head += ' ';
                        base::append_I(head, k, 4);
                        head += ' ';
                        base::append_I(head, j, 3);
                        head += " (";
                    } else {
                        base::append_I(head, k, 4);
                        base::append_I(head, j, 4);
                        head += "  (";
                    }
                    head += O;
                    head += ")-(";
                    head += shorts[k - 1];
                    head += "):";
                }
                const bool ok = box.visit([&](const Vec3& T, const Vec3& x1) {
                    if (plain ? near_position(x1, xo) : images.holds_near(x1)) return true;
                    if (!have_sx) {
                        // The image's uncertainties are those of the operator's image, not the
                        // atom's own (they differ for operators that mix axes).
                        Vec3 unused;
                        Transform_Point_Sigma(op.ROT_MATRIX, op.TRANS_VECTOR, ak.X, ak.X_STD, unused, sx);
                        have_sx = true;
                    }
                    float d, sigma;
                    measure(xo, x1, so, sx, d, sigma);
                    if (d > dmax || d < 0.001f) return true;
                    ++L;
                    if (L > coordination.MAX_COOR) {
                        set_geom_error(std::string(TOO_MANY_DISTANCES_MESSAGE) + O);
                        return false;
                    }
                    if (!plain) images.add(x1);
                    slots.push_back({k, j, d, sigma, T});
                    points.push_back({x1, sx, T});
                    if (report) {
                        // The head, the distance, the position, the translation column, and
                        // the operator text from column 73 past the value's width (the line lengthened for it).
                        constexpr std::size_t value_width = DISTANCE_VALUE_WIDTH;
                        constexpr std::size_t op_column = 72 + value_width;
                        const std::size_t body = head.size() + value_width + 24 + 2 + 40;
                        const std::size_t length = std::max(body, op_column + op_text.size());
                        out.resize(length);
                        char* p = out.data();
                        std::memcpy(p, head.data(), head.size());
                        p = texts.put_value(p + head.size(), d, sigma, value_width);
                        p = texts.put_position(p, x1);
                        *p++ = ' ';
                        *p++ = ' ';
                        texts.put_translation(p, T, 40);
                        std::memset(out.data() + body, ' ', length - body);
                        std::memcpy(out.data() + op_column, op_text.data(), op_text.size());
                        base::write_line(ru, out);
                    }
                    extras.neighbour(labels[i - 1], labels[k - 1], j, T, d, sigma);
                    return true;
                });
                if (!ok) {
                    extras.abort();
                    return;
                }
            }
        }
        coordination.COORD_NUM[i - 1] = L;

        if (!(dangl > 0.001f)) continue;
        if (report) {
            write_angles_head(ru, O, xo);
        }
        extras.atom_angles(labels[i - 1]);
        const float nearest = std::max(0.001f, angle_dmin.value_or(0.0f));
        const auto in_angle_range = [dangl, nearest](const Neighbour_Slot& sl) {
            return !(sl.dist < nearest || sl.dist > dangl);
        };
        if (std::count_if(slots.begin(), slots.begin() + L, in_angle_range) > MAX_ANGLE_NEIGHBOURS) {
            if (report) base::write_line(ru, std::string(ANGLE_NEIGHBOURS_MESSAGE).append(O));
            continue;
        }
        for (int a = 1; a <= L; ++a) {
            const Neighbour_Slot& sa = slots[a - 1];
            if (!in_angle_range(sa)) continue;
            for (int b = a + 1; b <= L; ++b) {
                const Neighbour_Slot& sb = slots[b - 1];
                if (!in_angle_range(sb)) continue;
                const float d12 = sa.dist, s12 = sa.sigma, d23 = sb.dist, s23 = sb.sigma;
                float d13, s13;
                measure(points[b - 1].x, points[a - 1].x, points[b - 1].s, points[a - 1].s, d13, s13);
                if (d13 < 0.0001f) continue;
                const float aO = Numeric_Tools::Arc_Cos_Deg(0.5f * (d12 / d23 + d23 / d12 - d13 * d13 / d12 / d23));
                const float aB = Numeric_Tools::Arc_Cos_Deg(0.5f * (d13 / d23 + d23 / d13 - d12 * d12 / d13 / d23));
                const float aA = 180.0f - aO - aB;
                const float sO = static_cast<float>(
                    std::sqrt(sq(s23 / d23) + sq(d13 * s13 / (d12 * d23)) + sq(s12 / d12)) * DEG_PER_RAD);
                const float sB = static_cast<float>(
                    std::sqrt(sq(s23 / d23) + sq(s13 / d13) + sq(d12 * s12 / (d23 * d13))) * DEG_PER_RAD);
                const float sA = static_cast<float>(
                    std::sqrt(sq(s13 / d13) + sq(s12 / d12) + sq(d23 * s23 / (d12 * d13))) * DEG_PER_RAD);
                const std::string& A = shorts[sa.atom - 1];
                const std::string& B = shorts[sb.atom - 1];
                if (report) {
                    base::write_line(ru, "");
                    out.assign("     Atm-1   Atm-2   Atm-3            d12 =");
                    texts.append_value(out, d12, s12, 15);
                    out += "  d23 =";
                    texts.append_value(out, d23, s23, 14);
                    out += "   d13 =";
                    texts.append_value(out, d13, s13, 13);
                    base::write_line(ru, out);
                    // The angle at each atom of the triangle, the atoms named around it.
                    const auto angle_line = [&](const std::string& X, const std::string& Y, const std::string& Z,
                                                float angle, float sigma) {
                        out.assign("    (");
                        out += X;
                        out += ")-(";
                        out += Y;
                        out += ")-(";
                        out += Z;
                        out += "):";
                        // Nothing follows the angle: a longer text than its 12 columns is
                        // written whole, never cut.
                        texts.append_value(out, angle, sigma, 12, true);
                        base::write_line(ru, out);
                    };
                    angle_line(A, O, B, aO, sO);
                    angle_line(O, B, A, aB, sB);
                    angle_line(O, A, B, aA, sA);
                    out.assign("         (");
                    out += A;
                    out += ") :";
                    append_f3(out, points[a - 1].x, 9, 5);
                    out += "  (";
                    out += B;
                    out += ") :";
                    append_f3(out, points[b - 1].x, 9, 5);
                    base::write_line(ru, out);
                }
                detail::Report_Extras::Angle_Pair p;
                p.Li = labels[i - 1];
                p.A = A;
                p.B = B;
                p.A_label = labels[sa.atom - 1];
                p.B_label = labels[sb.atom - 1];
                p.O_short = O;
                p.jA = sa.symop;
                p.jB = sb.symop;
                p.TA = points[a - 1].T;
                p.TB = points[b - 1].T;
                p.aO = aO;
                p.sO = sO;
                p.aA = aA;
                p.sA = sA;
                p.aB = aB;
                p.sB = sB;
                extras.angle(p);
            }
        }
    }
    extras.finish();
}

}  // namespace Geometry_Tools
