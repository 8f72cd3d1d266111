// Hall symbol of a group known by its operators: which rotations take part and how their
// axes and translations are written.
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "base/Round.h"
#include "base/Text.h"
#include "zanf/SpaceGroup_Tools/HallId.h"

namespace SpaceGroup_Tools {

namespace {

constexpr Rot3 Zero_Rotation{};

Rot3 negated(const Rot3& r) {
    Rot3 m{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m[i][j] = -r[i][j];
    return m;
}

// Axis symbols of the rows of Hall_Rotation_Table (row k is element k-1).
constexpr std::array<std::string_view, 20> Row_Axis_Symbols = {
    "*", "\"z", "\"y", "\"x", "'z", "'y", "'x", "z", "y", "x",
    "z", "y",   "x",   "z",   "y",  "x",  "z",  "y", "x", "z"};

// The rows tried for each absolute order, in the order that decides between them (rows
// numbered from 1; 0 ends a list).
constexpr std::array<std::array<int, 9>, 7> Axis_Candidates = {{
    {0},                           // order 0: none
    {20},                          // 1
    {19, 18, 17, 7, 6, 5, 4, 3, 2},  // 2
    {16, 15, 14, 1},               // 3
    {13, 12, 11},                  // 4
    {0},                           // 5: none
    {10, 9, 8},                    // 6
}};

int weight(const Vec12& v) { return v[0] + v[1] + v[2]; }

// The candidate T - V, each component taken as rem(T(i) - V(i) + 48, 12).
Vec12 shifted(const Vec12& T, const Vec12& V) {
    Vec12 c{};
    for (int i = 0; i < 3; ++i) c[i] = base::mod(T[i] - V[i] + 48, 12);
    return c;
}

}  // namespace

// ---- Rotations ---------------------------------------------------------------------------

void Prepare_Hall_Operators(const SpaceGroup_Record& SPG) {
    Hall_Work_Ops.fill(SymOp_Record{});
    NSEL = 0;
    ORDER_COUNT.fill(0);

    // Never read past the operators the record holds nor beyond the work list.
    const int available = static_cast<int>(std::min<std::size_t>(SPG.SYMOP.size(), Hall_Work_Capacity));
    const int n_ops = std::clamp(SPG.NUM_REDUCED_OPS, 0, available);

    for (int k = 0; k < n_ops; ++k) Hall_Work_Ops[k] = SPG.SYMOP[k];

    // Only the nineteen reference rotations (not the identity) and their negatives take part.
    for (int k = 0; k < n_ops; ++k) {
        Rot3& r = Hall_Work_Ops[k].ROT_MATRIX;
        const Rot3 minus = negated(r);
        bool kept = false;
        for (int row = 0; row < 19 && !kept; ++row)
            kept = r == Hall_Rotation_Table[row] || minus == Hall_Rotation_Table[row];
        if (!kept) r = Zero_Rotation;
    }

    auto count_orders = [](int n) {
        ORDER_COUNT.fill(0);
        for (int k = 0; k < n; ++k) {
            const Rot3& r = Hall_Work_Ops[k].ROT_MATRIX;
            if (r == Zero_Rotation) continue;
            const int order = std::abs(Rotation_Type(r));
            if (order >= 1 && order <= 6) ++ORDER_COUNT[order - 1];
        }
    };
    count_orders(n_ops);

    // Higher orders first; within one order the scan keeps the order in which it meets them.
    for (int order = 6; order >= 1; --order) {
        if (ORDER_COUNT[order - 1] == 0) continue;
        for (int k = 0; k < n_ops; ++k) {
            const Rot3& r = Hall_Work_Ops[k].ROT_MATRIX;
            if (r == Zero_Rotation || std::abs(Rotation_Type(r)) != order) continue;
            std::swap(Hall_Work_Ops[k], Hall_Work_Ops[NSEL]);
            ++NSEL;
        }
    }

    count_orders(NSEL);
    // The threefolds of a group with a sixfold axis are implied by the sixfold.
    if (ORDER_COUNT[5] > 0) ORDER_COUNT[2] = 0;
}

std::string Hall_Axis_Symbol(const Rot3& rotation, int order) {
    const int a = std::abs(order);
    if (a > 6) return {};
    const Rot3 target = order <= -1 ? negated(rotation) : rotation;
    for (int row : Axis_Candidates[a]) {
        if (row == 0) break;
        if (target == Hall_Rotation_Table[row - 1]) return std::string(Row_Axis_Symbols[row - 1]);
    }
    return {};
}

// ---- Translations ------------------------------------------------------------------------

Vec12 Twelfths_Of_Translation(const Vec3& translation) {
    Vec12 T{};
    for (int i = 0; i < 3; ++i) {
        // In 64 bits, so that a saturated rounding cannot overflow when 48 is added.
        const long long n = static_cast<long long>(base::nint(12.0f * translation[i])) + 48;
        T[i] = static_cast<int>(n % 12);
    }
    return T;
}

void Reduce_By_Centring(Vec12& T, std::string_view lattice_letter) {
    const Vec12 original = T;
    auto try_vector = [&](int index) {
        const Vec12 c = shifted(original, Centring_Vector_Table[index]);
        if (weight(c) < weight(T)) T = c;
    };
    switch (base::char_at(lattice_letter, 1)) {
        case 'A': try_vector(0); break;
        case 'B': try_vector(1); break;
        case 'C': try_vector(2); break;
        case 'I': try_vector(3); break;
        case 'R':
            try_vector(4);
            try_vector(5);
            break;
        case 'F':
            try_vector(2);
            try_vector(1);
            try_vector(0);
            break;
        default: break;
    }
}

void Translation_Letters(Vec12 T, std::string& text, int position) {
    const int last = static_cast<int>(Hall_Translation_Text_Length);
    for (int step = 0; step < 3; ++step) {
        if (T[0] == 0 && T[1] == 0 && T[2] == 0) return;
        if (position < 1 || position > last) return;
        int found = -1;
        for (int e = 0; e < static_cast<int>(Hall_Translation_Table.size()); ++e) {
            const Vec12& V = Hall_Translation_Table[e];
            if (T[0] >= V[0] && T[1] >= V[1] && T[2] >= V[2]) {
                found = e;
                break;
            }
        }
        if (found < 0) return;
        if (static_cast<int>(text.size()) < position) text.resize(static_cast<std::size_t>(position), ' ');
        text[static_cast<std::size_t>(position - 1)] = Hall_Translation_Letters[static_cast<std::size_t>(found)];
        ++position;
        for (int i = 0; i < 3; ++i) T[i] -= Hall_Translation_Table[found][i];
    }
}

std::string Hall_Translation_Symbol(int order, std::string_view axis, const Vec3& translation,
                                    std::string_view lattice_letter) {
    std::string text;
    Vec12 T = Twelfths_Of_Translation(translation);
    Reduce_By_Centring(T, lattice_letter);

    const int a = std::abs(order);
    const char a1 = base::char_at(axis, 1);
    if ((a == 3 || a == 6) && (a1 == 'x' || a1 == 'y' || a1 == 'z')) {
        const int along = a1 - 'x';
        const int off1 = (along + 1) % 3, off2 = (along + 2) % 3;
        if (T[off1] == 0 && T[off2] == 0) {
            char digit = ' ';
            const int t = T[along];
            if (a == 3) {
                if (t == 4) digit = '1';
                else if (t == 8) digit = '2';
            } else {
                if (t == 2) digit = '1';
                else if (t == 4) digit = '2';
                else if (t == 8) digit = '4';
                else if (t == 10) digit = '5';
            }
            if (digit != ' ') {
                text = std::string(1, digit);
                T[along] = 0;
            }
        }
    }
    Translation_Letters(T, text, 1);
    return base::trim(text);
}

}  // namespace SpaceGroup_Tools
