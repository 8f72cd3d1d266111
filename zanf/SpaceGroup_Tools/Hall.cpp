// Closure of operator tables in twelfths and the Hall-symbol interpreter.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/Fields.h"
#include "base/Round.h"
#include "base/Text.h"
#include "zanf/SpaceGroup_Tools.h"
#include "zanf/Text_Tools.h"

namespace SpaceGroup_Tools {

// ---- Operators in twelfths -------------------------------------------------------------------

int modulo12(int x) {
    const int r = x % 12;
    return r < 0 ? r + 12 : r;
}

Op12 to_twelfths(const Rot3& rotation, const Vec3& translation) {
    Op12 op{};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) op[i][j] = rotation[i][j];
        op[i][3] = modulo12(base::nint(12.0f * translation[i]));
    }
    op[3][3] = 1;
    return op;
}

void from_twelfths(const Op12& op, Rot3& rotation, Vec3& translation) {
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) rotation[i][j] = op[i][j];
        translation[i] = static_cast<float>(op[i][3]) / 12.0f;
    }
}

Op12 multiply_twelfths(const Op12& a, const Op12& b) {
    Op12 c{};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) c[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
        c[i][3] = modulo12(a[i][0] * b[0][3] + a[i][1] * b[1][3] + a[i][2] * b[2][3] + a[i][3]);
    }
    c[3][3] = 1;
    return c;
}

namespace {

// ---- Closure -----------------------------------------------------------------------------------

// Centring vectors of the conventional lattices in twelfths, by lattice index 1..7.
constexpr Vec12 Twelfths_A[] = {{0, 6, 6}};
constexpr Vec12 Twelfths_B[] = {{6, 0, 6}};
constexpr Vec12 Twelfths_C[] = {{6, 6, 0}};
constexpr Vec12 Twelfths_I[] = {{6, 6, 6}};
constexpr Vec12 Twelfths_R[] = {{8, 4, 4}, {4, 8, 8}};
constexpr Vec12 Twelfths_F[] = {{0, 6, 6}, {6, 0, 6}, {6, 6, 0}};

std::span<const Vec12> conventional_centrings(int lattice) {
    switch (lattice) {
        case 2: return Twelfths_A;
        case 3: return Twelfths_B;
        case 4: return Twelfths_C;
        case 5: return Twelfths_I;
        case 6: return Twelfths_R;
        case 7: return Twelfths_F;
        default: return {};
    }
}

// Rotations met by the closures get small numbers, and their products are remembered, so a
// product of two table entries costs a look-up and the translation part only. Rotations
// with an entry outside -1..1, and any beyond the first Max_Rotation_Ids, go without a
// number (-1) and are multiplied and compared in full. The numbers are a cache: they do not
// change any result.
constexpr int Max_Rotation_Ids = 128;  // the tabulated settings meet some fifty

// Zero means "none" everywhere, so the cache starts as zeroed static storage: a product's
// number is stored plus two (1: the product has no number), and an order plus one. The
// products are bytes, so that the rows of the rotations in use stay in the processor's
// nearest caches. A rotation's number is found by its code in base 3 in an open-addressing
// table of twice Max_Rotation_Ids slots (the code plus one, 0 empty, beside the number),
// which never fills beyond half: a few hundred bytes, where a table indexed by code would
// spread the few codes in use over ten fresh pages.
constexpr std::size_t Rotation_Slots = 2 * Max_Rotation_Ids;
struct Rotation_Cache {
    std::array<std::uint16_t, Rotation_Slots> slot_code;
    std::array<std::uint8_t, Rotation_Slots> slot_id;
    std::array<Rot3, Max_Rotation_Ids> rotations;
    std::array<std::uint8_t, Max_Rotation_Ids> orders;
    int count;
    std::array<std::uint8_t, Max_Rotation_Ids * Max_Rotation_Ids> products;
};
Rotation_Cache rotation_cache;

int rotation_id(const Rot3& r) {
    int code = 0;
    for (const auto& row : r)
        for (int x : row) {
            if (x < -1 || x > 1) return -1;
            code = code * 3 + (x + 1);
        }
    Rotation_Cache& cache = rotation_cache;
    const auto key = static_cast<std::uint16_t>(code + 1);
    std::size_t i = (static_cast<std::uint32_t>(code) * 2654435761u >> 12) & (Rotation_Slots - 1);
    while (cache.slot_code[i] != 0) {
        if (cache.slot_code[i] == key) return cache.slot_id[i];
        i = (i + 1) & (Rotation_Slots - 1);
    }
    if (cache.count >= Max_Rotation_Ids) return -1;
    cache.rotations[static_cast<std::size_t>(cache.count)] = r;
    cache.slot_code[i] = key;
    cache.slot_id[i] = static_cast<std::uint8_t>(cache.count);
    return cache.count++;
}

// Products of matrices that are no rotations can grow without bound before the table fills:
// they wrap (unsigned arithmetic) instead of overflowing.
Rot3 rotation_product(const Rot3& a, const Rot3& b) {
    Rot3 c;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            unsigned sum = 0;
            for (int k = 0; k < 3; ++k) sum += static_cast<unsigned>(a[i][k]) * static_cast<unsigned>(b[k][j]);
            c[i][j] = static_cast<int>(sum);
        }
    return c;
}

// One table entry as the closure holds it: the rotation with its number, and the
// translation in twelfths.
struct Entry {
    Rot3 r;
    Vec12 t;
    int id;
};

Entry make_entry(const Rot3& r, const Vec12& t) { return Entry{r, t, rotation_id(r)}; }

// The number of the product of two numbered rotations (-1: none).
int product_id(const Entry& a, const Entry& b) {
    std::uint8_t& known = rotation_cache.products[static_cast<std::size_t>(a.id) * Max_Rotation_Ids + static_cast<std::size_t>(b.id)];
    if (known == 0) known = static_cast<std::uint8_t>(rotation_id(rotation_product(a.r, b.r)) + 2);
    return known - 2;
}

// The closure keeps every translation in 0..11. With a numbered rotation (elements -1..1)
// the translation of a product lies in -33..44 before it is taken modulo 12, and is read
// from this table.
constexpr int Product_Offset = 36;
constexpr std::array<std::int8_t, 96> Modulo12_From_Offset = [] {
    std::array<std::int8_t, 96> m{};
    for (int v = 0; v < 96; ++v) m[static_cast<std::size_t>(v)] = static_cast<std::int8_t>((v - Product_Offset + 120) % 12);
    return m;
}();

// A difference of two translations in 0..11, taken modulo 12.
inline int wrap12(int d) { return d < 0 ? d + 12 : d; }

// The translation of a x b, written into t (in place: a small array returned by value goes
// through the stack in pieces, which stalls the loads that follow).
inline void product_translation(const Entry& a, const Entry& b, Vec12& t) {
    if (a.id >= 0) {
        for (int i = 0; i < 3; ++i) {
            const int sum = a.t[i] + a.r[i][0] * b.t[0] + a.r[i][1] * b.t[1] + a.r[i][2] * b.t[2];
            t[i] = Modulo12_From_Offset[static_cast<std::size_t>(sum + Product_Offset)];
        }
        return;
    }
    for (int i = 0; i < 3; ++i) {
        unsigned sum = static_cast<unsigned>(a.t[i]);
        for (int k = 0; k < 3; ++k) sum += static_cast<unsigned>(a.r[i][k]) * static_cast<unsigned>(b.t[k]);
        t[i] = modulo12(static_cast<int>(sum));
    }
}

Entry product(const Entry& a, const Entry& b) {
    Entry c;
    const int id = a.id >= 0 && b.id >= 0 ? product_id(a, b) : -1;
    if (id >= 0)
        c.r = rotation_cache.rotations[static_cast<std::size_t>(id)];
    else
        c.r = rotation_product(a.r, b.r);
    c.id = id;
    product_translation(a, b, c.t);
    return c;
}

// A product as the search for known entries needs it: the rotation itself only when it has
// no number.
struct Candidate {
    int id;
    Vec12 t;
    Rot3 r;  // set when id < 0
};

bool same_rotation(const Entry& a, const Entry& b) { return a.id >= 0 ? a.id == b.id : (b.id < 0 && a.r == b.r); }

bool is_null(const Vec12& t) { return t[0] == 0 && t[1] == 0 && t[2] == 0; }

// The lattice a closure works on: the index and its centring vectors in twelfths.
struct Lattice12 {
    int index = 1;
    std::span<const Vec12> centrings;
};

// Chooses the translation an operator keeps: a centring vector is subtracted when every
// component stays non-negative. The choice does not pick one representative per coset (on C,
// (6,0,0) and (0,6,0) both stay), and it is what the constructor prints. True when a vector
// was subtracted.
bool apply_representative_rule_centred(Vec12& t, const Lattice12& lattice);

// The primitive lattice subtracts nothing: its test stays at the call.
inline bool apply_representative_rule(Vec12& t, const Lattice12& lattice) {
    return lattice.index != 1 && apply_representative_rule_centred(t, lattice);
}

bool apply_representative_rule_centred(Vec12& t, const Lattice12& lattice) {
    switch (lattice.index) {
        case 2:
            if (t[1] >= 6 && t[2] >= 6) { t[1] -= 6; t[2] -= 6; return true; }
            return false;
        case 3:
            if (t[0] >= 6 && t[2] >= 6) { t[0] -= 6; t[2] -= 6; return true; }
            return false;
        case 4:
            if (t[0] >= 6 && t[1] >= 6) { t[0] -= 6; t[1] -= 6; return true; }
            return false;
        case 5:
            if (t[0] >= 6 && t[1] >= 6 && t[2] >= 6) { t[0] -= 6; t[1] -= 6; t[2] -= 6; return true; }
            return false;
        case 6:
            if (t[0] >= 8 && t[1] >= 4 && t[2] >= 4) { t[0] -= 8; t[1] -= 4; t[2] -= 4; return true; }
            if (t[0] >= 4 && t[1] >= 8 && t[2] >= 8) { t[0] -= 4; t[1] -= 8; t[2] -= 8; return true; }
            return false;
        case 7:
            if (t[1] >= 6 && t[2] >= 6) { t[1] -= 6; t[2] -= 6; return true; }
            if (t[0] >= 6 && t[1] >= 6) { t[0] -= 6; t[1] -= 6; return true; }
            if (t[0] >= 6 && t[2] >= 6) { t[0] -= 6; t[2] -= 6; return true; }
            return false;
        case 8: {
            // The given centring set, in its order, each vector at most once.
            bool subtracted = false;
            for (const Vec12& c : lattice.centrings) {
                if (t[0] >= c[0] && t[1] >= c[1] && t[2] >= c[2] && !is_null(c)) {
                    for (int i = 0; i < 3; ++i) t[i] -= c[i];
                    subtracted = true;
                }
            }
            return subtracted;
        }
        default: return false;
    }
}

bool is_centring(const Vec12& d, const Lattice12& lattice) {
    if (is_null(d)) return true;
    for (const Vec12& c : lattice.centrings)
        if (d == c) return true;
    return false;
}

// True when an entry of table[0..n-1] is the candidate itself or differs from it by a
// centring vector.
bool is_known(const Entry& p, const Entry* table, int n, const Lattice12& lattice) {
    for (int k = 0; k < n; ++k) {
        const Entry& e = table[k];
        if (!same_rotation(e, p)) continue;
        const Vec12 d{modulo12(p.t[0] - e.t[0]), modulo12(p.t[1] - e.t[1]), modulo12(p.t[2] - e.t[2])};
        if (is_centring(d, lattice)) return true;
    }
    return false;
}

// Order of the cyclic group an operator generates: |type|, with -1 of order 2 and -3 of
// order 6; 0 for a matrix that is no crystallographic rotation.
int rotation_order(const Rot3& r) {
    const int type = Rotation_Type(r);
    if (type == -1) return 2;
    if (type == -3) return 6;
    return std::abs(type);
}

int entry_order(const Entry& e) {
    if (e.id < 0) return rotation_order(e.r);
    std::uint8_t& known = rotation_cache.orders[static_cast<std::size_t>(e.id)];
    if (known == 0) known = static_cast<std::uint8_t>(rotation_order(e.r) + 1);
    return known - 1;
}

enum class Overflow_Text { Plain, With_Count };

// The closure shared by the Hall interpreter and the generation from given operators: powers
// of every entry first, then products entry a x entry b (a <= b), pass by pass. A product of
// two entries that were both in the table at the start of the previous pass was formed in
// that pass and found known or appended, so it is known now and is not formed again; the
// table and its order are the same as when every pass forms every product.
// The entries of a table chained by rotation, for the searches of the closure (a table of
// 24 entries is searched some 300 times).
class Rotation_Index {
public:
    explicit Rotation_Index(const Entry* table) : table_(table) { head_.fill(-1); }

    void add(int k) {
        std::int8_t& h = head_of(table_[k]);
        next_[static_cast<std::size_t>(k)] = h;
        h = static_cast<std::int8_t>(k);
    }
    // An entry with the candidate's rotation and translation.
    bool same_matrix(const Entry& p) {
        for (int k = head_of(p); k >= 0; k = next_[static_cast<std::size_t>(k)])
            if (table_[k].t == p.t && same_rotation(table_[k], p)) return true;
        return false;
    }
    // An entry with the candidate's rotation whose translation differs by a lattice vector.
    // The chain of a numbered rotation holds that rotation only.
    template <class P>
    bool known(const P& p, const Lattice12& lattice) {
        for (int k = head_of(p); k >= 0; k = next_[static_cast<std::size_t>(k)]) {
            const Entry& e = table_[k];
            if (p.id < 0 && !(e.id < 0 && e.r == p.r)) continue;
            const Vec12 d{wrap12(p.t[0] - e.t[0]), wrap12(p.t[1] - e.t[1]), wrap12(p.t[2] - e.t[2])};
            if (is_centring(d, lattice)) return true;
        }
        return false;
    }

private:
    template <class P>
    std::int8_t& head_of(const P& e) {
        return e.id >= 0 ? head_[static_cast<std::size_t>(e.id)] : head_unnumbered_;
    }
    const Entry* table_;
    std::array<std::int8_t, Max_Rotation_Ids> head_;
    std::int8_t head_unnumbered_ = -1;
    std::array<std::int8_t, Max_Table_Operators> next_{};
};

void close_entries(Entry* table, int& count, const Lattice12& lattice, Overflow_Text overflow) {
    const Entry identity = make_entry(Rot3{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, Vec12{0, 0, 0});
    Rotation_Index index(table);
    int n = count;
    for (int k = 0; k < n; ++k) index.add(k);
    const int n0 = n;
    for (int j = 1; j < n0; ++j) {
        const int order = entry_order(table[j]);
        Entry p = identity;
        for (int w = 1; w < order; ++w) {
            p = product(p, table[j]);
            if (index.same_matrix(p)) continue;
            Vec12 t = p.t;
            if (apply_representative_rule(t, lattice) && is_null(t)) continue;
            p.t = t;
            if (index.known(p, lattice)) continue;
            if (n >= Max_Table_Operators) {
                count = n;
                Set_Sym_Error(" Dimension of Table exceeded (I)");
                return;
            }
            table[n] = p;
            index.add(n++);
        }
    }
    if (n > 1) {
        int done = 0;  // entries whose products with each other have all been formed
        while (true) {
            const int ns = n;
            for (int a = 0; a < ns; ++a) {
                const Entry& ea = table[a];
                for (int b = std::max(a, done); b < ns; ++b) {
                    const Entry& eb = table[b];
                    Candidate p;
                    p.id = ea.id >= 0 && eb.id >= 0 ? product_id(ea, eb) : -1;
                    if (p.id < 0) p.r = rotation_product(ea.r, eb.r);
                    product_translation(ea, eb, p.t);
                    apply_representative_rule(p.t, lattice);
                    if (index.known(p, lattice)) continue;
                    if (n >= Max_Table_Operators) {
                        count = n;
                        if (overflow == Overflow_Text::With_Count)
                            Set_Sym_Error(" Dimension of Table exceeded (II): " + base::fmt_I(n + 1, 5));
                        else
                            Set_Sym_Error(" Dimension of Table exceeded (II)");
                        return;
                    }
                    table[n] = Entry{p.id >= 0 ? rotation_cache.rotations[static_cast<std::size_t>(p.id)] : p.r, p.t, p.id};
                    index.add(n++);
                }
            }
            if (n == ns) break;
            done = ns;
        }
    }
    count = n;
}

void close_op12_table(Operator_Table_Array& table, int& count, const Lattice12& lattice, Overflow_Text overflow) {
    std::array<Entry, Max_Table_Operators> work;
    const int n = std::clamp(count, 0, Max_Table_Operators);
    for (int k = 0; k < n; ++k) {
        Rot3 r;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) r[i][j] = table[k][i][j];
        work[k] = make_entry(r, Vec12{modulo12(table[k][0][3]), modulo12(table[k][1][3]), modulo12(table[k][2][3])});
    }
    int m = n;
    if (m > 0) close_entries(work.data(), m, lattice, overflow);
    for (int k = 0; k < m; ++k) {
        Op12 op{};
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) op[i][j] = work[k].r[i][j];
            op[i][3] = work[k].t[i];
        }
        op[3][3] = 1;
        table[k] = op;
    }
    count = m;
}

}  // namespace

void Close_Operator_Table(Operator_Table_Array& table, int& count, int lattice_index) {
    Lattice12 lattice;
    lattice.index = lattice_index >= 1 && lattice_index <= 7 ? lattice_index : 1;
    lattice.centrings = conventional_centrings(lattice.index);
    close_op12_table(table, count, lattice, Overflow_Text::Plain);
}

void close_operator_list_table(Operator_Table_Array& table, int& count, int lattice_index,
                               std::span<const Vec12> centrings) {
    Lattice12 lattice;
    lattice.index = lattice_index >= 1 && lattice_index <= 8 ? lattice_index : 1;
    // The non-conventional lattice is its own centring set, taken modulo 12.
    std::array<Vec12, Max_Centring_Vectors> z{};
    if (lattice.index == 8) {
        const std::size_t nz = std::min(centrings.size(), z.size());
        for (std::size_t k = 0; k < nz; ++k)
            for (int i = 0; i < 3; ++i) z[k][i] = modulo12(centrings[k][i]);
        lattice.centrings = std::span<const Vec12>(z.data(), nz);
    } else {
        lattice.centrings = conventional_centrings(lattice.index);
    }
    close_op12_table(table, count, lattice, Overflow_Text::With_Count);
}

// ---- Hall symbol -------------------------------------------------------------------------------

namespace {

constexpr std::string_view Hall_Lattice_Letters = "PABCIRF";
constexpr std::string_view Hall_Orders = "12346";
constexpr int Hall_Order_Values[5] = {1, 2, 3, 4, 6};

// Axis indexes: 1 x, 2 y, 3 z, 4 prime, 5 double prime, 6 body diagonal; 0 none.
int axis_of(char c) {
    switch (c) {
        case 'X': return 1;
        case 'Y': return 2;
        case 'Z': return 3;
        case '\'': return 4;
        case '"': return 5;
        case '*': return 6;
        default: return 0;
    }
}

// Translation letters in twelfths; false for another character.
bool translation_of(char c, Vec12& v) {
    switch (c) {
        case 'A': v = {6, 0, 0}; return true;
        case 'B': v = {0, 6, 0}; return true;
        case 'C': v = {0, 0, 6}; return true;
        case 'N': v = {6, 6, 6}; return true;
        case 'U': v = {3, 0, 0}; return true;
        case 'V': v = {0, 3, 0}; return true;
        case 'W': v = {0, 0, 3}; return true;
        case 'D': v = {3, 3, 3}; return true;
        default: return false;
    }
}

// A character no Hall symbol holds where it stands is named, and the symbol refused: read past,
// it left a symbol that builds another group than the one meant (-P 2yq built P 1 2/m 1).
void refuse_character(char c, const std::string& text) {
    Set_Sym_Error(" Unknown character '" + std::string(1, c) + "' in the Hall symbol: " + base::trim(text));
}

// The proper rotation of a token (order 1, 2, 3, 4, 6; axis index; axis of the first
// token); false for a combination the symbol language does not have.
bool hall_rotation(int order, int axis, int first_axis, Rot3& r) {
    using R = Rot3;
    switch (order) {
        case 1:
            if (axis < 1 || axis > 3) return false;
            r = R{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
            return true;
        case 2:
            switch (axis) {
                case 1: r = R{{{1, 0, 0}, {0, -1, 0}, {0, 0, -1}}}; return true;
                case 2: r = R{{{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}}}; return true;
                case 3: r = R{{{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}}}; return true;
                case 4:
                    if (first_axis == 1) { r = R{{{-1, 0, 0}, {0, 0, -1}, {0, -1, 0}}}; return true; }
                    if (first_axis == 2) { r = R{{{0, 0, -1}, {0, -1, 0}, {-1, 0, 0}}}; return true; }
                    if (first_axis == 3 || first_axis == 6) {
                        r = R{{{0, -1, 0}, {-1, 0, 0}, {0, 0, -1}}};
                        return true;
                    }
                    return false;
                case 5:
                    if (first_axis == 1) { r = R{{{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}}; return true; }
                    if (first_axis == 2) { r = R{{{0, 0, 1}, {0, -1, 0}, {1, 0, 0}}}; return true; }
                    if (first_axis == 3) { r = R{{{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}}; return true; }
                    return false;
                default: return false;
            }
        case 3:
            switch (axis) {
                case 1: r = R{{{1, 0, 0}, {0, 0, -1}, {0, 1, -1}}}; return true;
                case 2: r = R{{{-1, 0, 1}, {0, 1, 0}, {-1, 0, 0}}}; return true;
                case 3: r = R{{{0, -1, 0}, {1, -1, 0}, {0, 0, 1}}}; return true;
                case 6: r = R{{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}}; return true;
                default: return false;
            }
        case 4:
            switch (axis) {
                case 1: r = R{{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}}; return true;
                case 2: r = R{{{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}}; return true;
                case 3: r = R{{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}}; return true;
                default: return false;
            }
        case 6:
            switch (axis) {
                case 1: r = R{{{1, 0, 0}, {0, 1, -1}, {0, 1, 0}}}; return true;
                case 2: r = R{{{0, 0, 1}, {0, 1, 0}, {-1, 0, 1}}}; return true;
                case 3: r = R{{{1, -1, 0}, {1, 0, 0}, {0, 0, 1}}}; return true;
                default: return false;
            }
        default: return false;
    }
}

constexpr int Hall_Slots = 4;

struct Hall_Generator {
    Rot3 r{};
    Vec12 t{};
    int order_index = 0;  // 1..5 over "12346"
    int axis = 0;
    bool inversion = false;  // a -1 token without translation
};

}  // namespace

void Group_From_Hall_Symbol(int& crystal_system, int& centric, int& lattice_index, int& count,
                            std::span<Rot3> rotations, std::span<Vec3> translations, std::string& bravais,
                            Vec3& centre, int& generators, std::string_view hall_symbol) {
    crystal_system = 0;
    centric = 1;
    lattice_index = 0;
    count = 0;
    if (!rotations.empty()) std::memset(rotations.data(), 0, rotations.size_bytes());
    if (!translations.empty()) std::memset(translations.data(), 0, translations.size_bytes());
    bravais.clear();
    centre = Vec3{};
    generators = 1;
    Clear_Sym_Error();

    // The first 16 characters, upper case, left-adjusted in a text of 16.
    std::string text(Hall_Symbol_Length, ' ');
    {
        const std::string_view cut = hall_symbol.substr(0, std::min(hall_symbol.size(), Hall_Symbol_Length));
        std::size_t first = 0;
        while (first < cut.size() && cut[first] == ' ') ++first;
        for (std::size_t i = first; i < cut.size(); ++i) text[i - first] = base::upper(cut[i]);
    }
    // A Hall symbol names its setting by its own tokens: a setting suffix (":X") is read by
    // no rule, and its letters would otherwise be taken for an axis of the last token.
    if (text.find(':') != std::string::npos) {
        Set_Sym_Error("");
        return;
    }
    int L = base::len_trim(text);
    auto at = [&](int pos) { return pos >= 1 && pos <= static_cast<int>(text.size()) ? text[static_cast<std::size_t>(pos - 1)] : ' '; };

    // Centrosymmetry: a leading minus, or a -1 token (searched from the end, before any change
    // of basis).
    int letter_pos = 1;
    if (at(1) == '-') {
        centric = 2;
        letter_pos = 2;
    } else {
        const std::string_view head = std::string_view(text).substr(0, static_cast<std::size_t>(std::max(L, 0)));
        const int paren = base::index(head, "(");
        const int limit = paren > 0 ? paren : L;
        const int q = base::index(head.substr(0, static_cast<std::size_t>(std::max(limit, 0))), "-1", true);
        if (q > 0) {
            // The -1 token runs to the next blank; a change of basis after it is kept.
            int token_end = q + 1;
            while (token_end < L && at(token_end + 1) != ' ') ++token_end;
            Vec12 sum{0, 0, 0};
            for (int k = q + 2; k <= token_end; ++k) {
                Vec12 v;
                if (!translation_of(at(k), v)) {
                    refuse_character(at(k), text);
                    return;
                }
                for (int i = 0; i < 3; ++i) sum[i] += v[i];
            }
            for (int i = 0; i < 3; ++i) sum[i] = modulo12(sum[i]);
            if (!is_null(sum)) {
                centric = 0;
                for (int i = 0; i < 3; ++i) centre[i] = static_cast<float>(sum[i]) / 24.0f;
                // Cut the token and the blank before it; what follows it stays.
                const std::string rest = base::substr(text, token_end + 1, L);
                text = base::pad(base::substr(text, 1, q - 2) + rest, Hall_Symbol_Length);
                L = base::len_trim(text);
            } else {
                // A bare -1 is the inversion at the origin, as a leading minus: it is read as a
                // token but not entered as a generator, so the inversion is not listed twice.
                centric = 2;
            }
        }
    }

    // Lattice.
    const char lattice_letter = at(letter_pos);
    const std::size_t li = Hall_Lattice_Letters.find(lattice_letter);
    if (lattice_letter == ' ' || li == std::string_view::npos) {
        lattice_index = 0;
        Set_Sym_Error(" IBRAVL is Equal Zero");
        return;
    }
    lattice_index = static_cast<int>(li) + 1;

    // Rotation tokens.
    std::array<Hall_Generator, Hall_Slots> slots{};
    int tokens = 0;
    Vec12 shift{0, 0, 0};
    bool have_shift = false;
    int p = letter_pos + 2;
    while (p <= L) {
        int b = 0;
        for (int k = p; k <= L; ++k)
            if (at(k) == ' ') {
                b = k - p + 1;
                break;
            }
        const int e = b == 0 ? L : (b == 1 ? p : p + b - 2);

        if (at(p) == '(') {
            // Change of basis in twelfths: up to three components, each a digit 0..5 with an
            // optional minus sign, up to the closing parenthesis.
            int component = 0;
            int sign = 1;
            for (int k = p + 1; k <= L - 1; ++k) {
                const char c = at(k);
                if (c == ' ') continue;
                if (c == '-') {
                    sign = -1;
                    continue;
                }
                if (c < '0' || c > '9') {
                    refuse_character(c, text);
                    return;
                }
                if (component >= 3 || (c >= '6' && c <= '9')) {
                    Set_Sym_Error(" Wrong change of basis in the Hall symbol: " + base::trim(text));
                    return;
                }
                shift[component++] = c >= '1' && c <= '5' ? sign * (c - '0') : 0;
                sign = 1;
            }
            have_shift = true;
            break;
        }

        if (tokens >= Hall_Slots) {
            Set_Sym_Error(" More than four rotation tokens in the Hall symbol: " + base::trim(text));
            return;
        }
        Hall_Generator g;
        int axis = tokens == 0 ? 3 : 0;
        int sign = 1;
        int order_pos = p;
        if (at(p) == '-') {
            sign = -1;
            order_pos = p + 1;
        }
        const std::size_t oi = Hall_Orders.find(at(order_pos));
        if (at(order_pos) == ' ' || oi == std::string_view::npos) {
            // A digit or sign out of place is a malformed token; any other character is none
            // a Hall symbol has.
            const char c = at(order_pos);
            if (c == ' ' || c == '-' || (c >= '0' && c <= '9'))
                Set_Sym_Error("");
            else
                refuse_character(c, text);
            return;
        }
        const int order = Hall_Order_Values[oi];
        Vec12 t{0, 0, 0};
        const bool alone = order_pos >= e;
        for (int k = std::min(order_pos + 1, e); k <= e; ++k) {
            const char c = at(k);
            if (const int a = axis_of(c); a != 0) axis = a;
            if (axis == 0) {
                switch (tokens) {
                    case 1:
                        axis = (order == 2 && (slots[0].order_index == 3 || slots[0].order_index == 5)) ? 4 : 1;
                        break;
                    case 2: axis = order == 3 ? 6 : 1; break;
                    case 3: axis = 1; break;
                    default: break;
                }
            }
            if (alone) continue;
            Vec12 v;
            if (translation_of(c, v)) {
                for (int i = 0; i < 3; ++i) t[i] += v[i];
            } else if (c >= '1' && c <= '5' && k != order_pos) {
                // A screw part lies along x, y or z and exists for three-, four- and six-fold
                // axes only.
                if (order == 1 || order == 2 || axis < 1 || axis > 3) {
                    Set_Sym_Error("");
                    return;
                }
                t = {0, 0, 0};
                t[axis - 1] = (12 / order) * (c - '0');
            } else if (axis_of(c) == 0) {
                // A digit or sign out of place is a malformed token, as a wrong screw part is.
                if (c == '-' || (c >= '0' && c <= '9'))
                    Set_Sym_Error("");
                else
                    refuse_character(c, text);
                return;
            }
        }
        Rot3 r;
        const int first_axis = tokens == 0 ? axis : slots[0].axis;
        if (!hall_rotation(order, axis, first_axis, r)) {
            Set_Sym_Error("");
            return;
        }
        for (auto& row : r)
            for (int& x : row) x *= sign;
        g.r = r;
        g.t = t;
        g.order_index = static_cast<int>(oi) + 1;
        g.axis = axis;
        g.inversion = order == 1 && sign == -1 && is_null(t);
        slots[tokens++] = g;
        p = e + 2;
    }
    generators = tokens;

    if (have_shift) {
        // (I, V)(R, t)(I, -V): t becomes t + V - R V. The inversion moves with the rest: its
        // translation gains 2V, its centre V.
        for (int s = 0; s < tokens; ++s) {
            Hall_Generator& g = slots[s];
            for (int i = 0; i < 3; ++i)
                g.t[i] += shift[i] - (g.r[i][0] * shift[0] + g.r[i][1] * shift[1] + g.r[i][2] * shift[2]);
        }
        if (centric != 1 && !is_null(shift)) {
            Vec12 doubled{0, 0, 0};
            for (int i = 0; i < 3; ++i) doubled[i] = modulo12(base::nint(24.0f * centre[i]) + 2 * shift[i]);
            if (is_null(doubled)) {
                centric = 2;
                centre = Vec3{};
            } else {
                centric = 0;
                for (int i = 0; i < 3; ++i) centre[i] = static_cast<float>(doubled[i]) / 24.0f;
            }
        }
    }

    // The table: the identity, then the generators, except a lone 1 or -1, a bare -1 token
    // (the inversion at the origin) and a generator already known (a repeated one).
    std::array<Entry, Max_Table_Operators> table;
    Lattice12 lattice{lattice_index, conventional_centrings(lattice_index)};
    table[0] = make_entry(Rot3{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, Vec12{0, 0, 0});
    int n = 1;
    const bool lone_identity = tokens == 1 && slots[0].order_index == 1;
    for (int s = 0; s < tokens; ++s) {
        const Hall_Generator& g = slots[s];
        if (g.inversion || lone_identity) continue;
        Entry e = make_entry(g.r, Vec12{modulo12(g.t[0]), modulo12(g.t[1]), modulo12(g.t[2])});
        if (is_known(e, table.data(), n, lattice)) continue;
        table[n++] = e;
    }
    close_entries(table.data(), n, lattice, Overflow_Text::Plain);
    if (Err_SpaceGroup) return;
    if (static_cast<std::size_t>(n) > rotations.size() || static_cast<std::size_t>(n) > translations.size()) {
        Set_Sym_Error(" Dimension of operator arrays exceeded");
        return;
    }

    for (int k = 0; k < n; ++k) {
        rotations[k] = table[k].r;
        for (int i = 0; i < 3; ++i) translations[k][i] = static_cast<float>(table[k].t[i]) / 12.0f;
    }
    count = n;
    char family = ' ';
    Crystal_System_Of_Rotations(n, rotations, crystal_system, family);
    bravais = std::string(1, family) + lattice_letter;
    Centring_Vectors_Of_Lattice(lattice_letter);
}

}  // namespace SpaceGroup_Tools
