// Hall symbol of a group known by its operators: generator choice, symbol text and look-up.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Fields.h"
#include "base/Round.h"
#include "base/Text.h"
#include "zanf/SpaceGroup_Tables.h"
#include "zanf/SpaceGroup_Tools/HallId.h"

namespace SpaceGroup_Tools {

namespace {

int abs_order(int i) { return std::abs(Hall_Generators[static_cast<std::size_t>(i)].GEN_ORDER); }
char axis_char(int i, int pos) { return base::char_at(Hall_Generators[static_cast<std::size_t>(i)].GEN_AXIS, pos); }

// Moves generator `from` to place `to` (to > from), the ones between moving up by one.
void move_back(int from, int to) {
    std::rotate(Hall_Generators.begin() + from, Hall_Generators.begin() + from + 1, Hall_Generators.begin() + to + 1);
}

void exchange(int i, int j) { std::swap(Hall_Generators[static_cast<std::size_t>(i)], Hall_Generators[static_cast<std::size_t>(j)]); }

// The higher order first; of two equal orders the one about z.
void pair_rule() {
    if (abs_order(0) < abs_order(1) || (abs_order(0) == abs_order(1) && axis_char(1, 1) == 'z')) exchange(0, 1);
}

bool is_diagonal(char c) { return c == '\'' || c == '"'; }

// Writes c at the 1-based position p of the text when it lies within it.
void put(std::string& text, int p, char c) {
    if (p >= 1 && p <= static_cast<int>(text.size())) text[static_cast<std::size_t>(p - 1)] = c;
}

// The number of reduced operators the block of row r of the settings table requires; 0 when
// the block sets no condition.
int required_reduced_ops(int r) {
    if (r <= 14) return 1;
    if (r <= 162) return 2;
    if (r <= 426) return 4;
    if (r <= 494) return 8;
    if (r <= 502) return 3;
    return 0;
}


// ---- Identification by the operator set ----------------------------------------------------
// The canonical Hall text depends on which operator of a coset the search meets and on the
// way a symbol writes its origin, so some tabulated settings (change-of-origin symbols,
// rhombohedral axes with twofolds, inversions whose translation is a centring vector) and some
// groups built from other representatives are not found by their text. When the text finds
// no row, the whole operator set (reduced operators, inversion images and centring
// translates, translations modulo 1 in 24ths) is compared with those of the tabulated rows.

using Op_Key = std::uint64_t;

// One operator as a number; nullopt for a rotation element outside -2..2.
std::optional<Op_Key> op_key(const Rot3& r, const Vec3& t) {
    Op_Key key = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const int e = r[i][j];
            if (e < -2 || e > 2) return std::nullopt;
            key = key * 5 + static_cast<Op_Key>(e + 2);
        }
    for (int i = 0; i < 3; ++i) {
        const int n = ((base::nint(24.0f * t[i]) % 24) + 24) % 24;
        key = key * 32 + static_cast<Op_Key>(n);
    }
    return key;
}

// Centring translations (the null vector not included) of a conventional lattice letter.
std::vector<Vec3> letter_centrings(char letter) {
    constexpr float h = 0.5f, a = 1.0f / 3.0f, b = 2.0f / 3.0f;
    switch (letter) {
        case 'A': return {{0, h, h}};
        case 'B': return {{h, 0, h}};
        case 'C': return {{h, h, 0}};
        case 'I': return {{h, h, h}};
        case 'R': return {{b, a, a}, {a, b, b}};
        case 'F': return {{0, h, h}, {h, 0, h}, {h, h, 0}};
        default: return {};
    }
}

// The sorted operator set of a group given as its reduced operators, centre and lattice;
// empty when it cannot be formed.
std::vector<Op_Key> operator_set(std::span<const Rot3> rotations, std::span<const Vec3> translations, int count,
                                 int centre_code, const Vec3& centre, const std::vector<Vec3>& centrings) {
    std::vector<std::pair<Rot3, Vec3>> ops;
    for (int k = 0; k < count; ++k) ops.emplace_back(rotations[static_cast<std::size_t>(k)],
                                                    translations[static_cast<std::size_t>(k)]);
    if (centre_code == 0 || centre_code == 2) {
        for (int k = 0; k < count; ++k) {
            Rot3 r{};
            Vec3 t{};
            for (int i = 0; i < 3; ++i) {
                for (int j = 0; j < 3; ++j) r[i][j] = -ops[static_cast<std::size_t>(k)].first[i][j];
                t[i] = (centre_code == 0 ? 2.0f * centre[i] : 0.0f) - ops[static_cast<std::size_t>(k)].second[i];
            }
            ops.emplace_back(r, t);
        }
    }
    std::vector<Op_Key> keys;
    keys.reserve(ops.size() * (centrings.size() + 1));
    for (const auto& [r, t] : ops) {
        for (std::size_t c = 0; c <= centrings.size(); ++c) {
            Vec3 u = t;
            if (c > 0)
                for (int i = 0; i < 3; ++i) u[i] += centrings[c - 1][i];
            const std::optional<Op_Key> key = op_key(r, u);
            if (!key) return {};
            keys.push_back(*key);
        }
    }
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

// The operator sets of the tabulated rows, built from their Hall symbols on first use. The
// construction leaves the module's error and lattice state as it found them.
const std::vector<std::vector<Op_Key>>& row_operator_sets() {
    static std::vector<std::vector<Op_Key>> sets;
    if (!sets.empty()) return sets;
    const bool err = Err_SpaceGroup;
    const std::string mess = Err_SpaceGroup_Mess;
    const char letter = Lattice_Letter;
    const int index = Lattice_Index, centrings = Centring_Count;
    const auto vectors = Centring_Vectors;
    const int rows = static_cast<int>(SpaceGroup_Tables::SPGR_INFO.size());
    sets.resize(static_cast<std::size_t>(rows));
    std::vector<Rot3> rotations(384);
    std::vector<Vec3> translations(384);
    for (int r = 1; r <= rows; ++r) {
        int crystal_system = 0, centric = 0, lattice = 0, count = 0, generators = 0;
        std::string bravais;
        Vec3 centre{};
        Clear_Sym_Error();
        Group_From_Hall_Symbol(crystal_system, centric, lattice, count, rotations, translations, bravais, centre,
                               generators, SpaceGroup_Tables::Setting_Row(r).Hall_Symbol);
        if (Err_SpaceGroup) continue;
        sets[static_cast<std::size_t>(r - 1)] =
            operator_set(rotations, translations, count, centric, centre, letter_centrings(base::char_at(bravais, 2)));
    }
    Err_SpaceGroup = err;
    Err_SpaceGroup_Mess = mess;
    Lattice_Letter = letter;
    Lattice_Index = index;
    Centring_Count = centrings;
    Centring_Vectors = vectors;
    return sets;
}

// The group's whole operator set, as the rows' sets are kept; empty when it cannot be formed.
std::vector<Op_Key> operator_set_of(const SpaceGroup_Record& SPG) {
    const char letter = base::char_at(SPG.LATTICE_LETTER, 1);
    std::vector<Vec3> centrings;
    if (letter == 'Z') {
        if (SPG.LATT_TRANS.size() < 2) return {};
        centrings.assign(SPG.LATT_TRANS.begin() + 1, SPG.LATT_TRANS.end());
    } else {
        centrings = letter_centrings(letter);
    }
    const int count = std::min<int>(SPG.NUM_REDUCED_OPS, static_cast<int>(SPG.SYMOP.size()));
    if (count < 1) return {};
    std::vector<Rot3> rotations;
    std::vector<Vec3> translations;
    for (int k = 0; k < count; ++k) {
        rotations.push_back(SPG.SYMOP[static_cast<std::size_t>(k)].ROT_MATRIX);
        translations.push_back(SPG.SYMOP[static_cast<std::size_t>(k)].TRANS_VECTOR);
    }
    return operator_set(rotations, translations, count, SPG.CENTRE_CODE, SPG.CENTRE_AT, centrings);
}

// Whether row r holds the group's operator set.
bool row_holds_operators(int r, const SpaceGroup_Record& SPG) {
    const std::vector<Op_Key> set = operator_set_of(SPG);
    return !set.empty() && row_operator_sets()[static_cast<std::size_t>(r - 1)] == set;
}

// The first tabulated row holding the group's operator set, or 0.
int row_of_operator_set(const SpaceGroup_Record& SPG) {
    const std::vector<Op_Key> set = operator_set_of(SPG);
    if (set.empty()) return 0;
    const auto& sets = row_operator_sets();
    for (std::size_t r = 0; r < sets.size(); ++r)
        if (sets[r] == set) return static_cast<int>(r) + 1;
    return 0;
}

}  // namespace

// ---- Generators --------------------------------------------------------------------------

void Clear_Hall_Generators() {
    NGEN = 0;
    Hall_Generators.fill(Hall_Generator_Record{});
}

bool Add_Hall_Generator(int order, std::string_view axis, std::string_view translation) {
    if (NGEN >= Max_Hall_Generators) {
        Set_Sym_Error(Error_In_Generators_Message);
        return false;
    }
    Hall_Generator_Record& g = Hall_Generators[static_cast<std::size_t>(NGEN)];
    g.GEN_ORDER = order;
    g.GEN_AXIS = base::cut(base::trim(axis), 2);
    g.GEN_TRANS = base::cut(base::trim(translation), Hall_Translation_Text_Length);
    ++NGEN;
    return true;
}

bool Select_Hall_Generators(std::string_view lattice_letter) {
    const int c2 = ORDER_COUNT[1], c3 = ORDER_COUNT[2], c4 = ORDER_COUNT[3], c6 = ORDER_COUNT[5];
    for (int k = 0; k < NSEL; ++k) {
        const SymOp_Record& op = Hall_Work_Ops[static_cast<std::size_t>(k)];
        const int n = Rotation_Type(op.ROT_MATRIX);
        const int a = std::abs(n);
        if (a < 1 || a > 6 || ORDER_COUNT[static_cast<std::size_t>(a - 1)] == 0) continue;
        const std::string axis = Hall_Axis_Symbol(op.ROT_MATRIX, n);
        const char a1 = base::char_at(axis, 1), a2 = base::char_at(axis, 2);
        const std::string trans = Hall_Translation_Symbol(n, axis, op.TRANS_VECTOR, lattice_letter);

        bool accept = NSEL == 1;
        if (!accept && c6 > 0)
            accept = (a == 6 && a1 == 'z') || (a == 2 && is_diagonal(a1) && a2 == 'z');
        if (!accept && c4 > 0)
            accept = (a == 4 && a1 == 'z') || (a == 3 && a1 == '*') || (a == 2 && a1 == 'x');
        if (!accept && c4 == 0 && c3 > 0)
            accept = (a == 3 && (a1 == 'z' || a1 == '*')) || (a == 2 && (a1 == 'z' || a1 == 'x' || is_diagonal(a1)));
        if (!accept && c2 > 0 && c3 == 0 && c4 == 0 && c6 == 0) accept = a == 2 && (a1 == 'z' || a1 == 'x');
        if (accept && !Add_Hall_Generator(n, axis, trans)) return false;
    }
    return true;
}

void Order_Hall_Generators() {
    // Of a twofold along [110]-like and one along [1-10]-like diagonal only one is needed.
    if (NGEN > 1) {
        int ia = -1, ib = -1;
        for (int i = 0; i < NGEN; ++i) {
            if (axis_char(i, 1) == '\'') ia = i;
            if (axis_char(i, 1) == '"') ib = i;
        }
        if (ia >= 0 && ib >= 0) {
            const int removed = axis_char(ia, 2) == 'z' ? ib : ia;
            move_back(removed, NGEN - 1);
            Hall_Generators[static_cast<std::size_t>(NGEN - 1)] = Hall_Generator_Record{};
            --NGEN;
        }
    }

    switch (NGEN) {
        case 2: pair_rule(); break;
        case 3: {
            const int o = abs_order(0);
            if (o == 1 || o == 3) move_back(0, 2);
            const int o2 = abs_order(1);
            if (o2 == 1 || o2 == 3) exchange(1, 2);
            pair_rule();
            break;
        }
        case 4:
            if (abs_order(0) == 1) move_back(0, 3);
            if (abs_order(1) == 1) move_back(1, 3);
            if (abs_order(2) == 1) exchange(2, 3);
            if (abs_order(0) == 3) move_back(0, 2);
            if (abs_order(1) == 3) exchange(1, 2);
            pair_rule();
            break;
        default: break;
    }
}

void Write_Hall_Generators(std::string& text) {
    if (text.size() < Hall_Text_Length) text.resize(Hall_Text_Length, ' ');
    int p = base::len_trim(text) + 1;
    for (int i = 0; i < NGEN; ++i) {
        const Hall_Generator_Record& g = Hall_Generators[static_cast<std::size_t>(i)];
        if (g.GEN_ORDER >= 1) {
            put(text, p + 1, static_cast<char>('0' + g.GEN_ORDER % 10));
            p += 1;
        } else {
            const std::string order = base::fmt_I(g.GEN_ORDER, 2);
            put(text, p + 1, order[0]);
            put(text, p + 2, order[1]);
            p += 2;
        }

        const char c = base::char_at(g.GEN_AXIS, 1);
        const int o = std::abs(g.GEN_ORDER);
        bool omit = false;
        switch (i) {
            case 0: omit = c == 'z'; break;
            case 1:
                if (o == 1) {
                    omit = true;
                } else if (o == 2) {
                    const int o1 = abs_order(0);
                    if (o1 == 2 || o1 == 4) omit = c == 'x';
                    else if (o1 == 3 || o1 == 6) omit = c == '\'';
                    else omit = true;
                }
                break;
            case 2: omit = o == 1 || o == 3; break;
            default: omit = true; break;
        }
        if (!omit) {
            put(text, p + 1, c);
            p += 1;
        }

        const std::string_view trans = base::trim_view(g.GEN_TRANS);
        for (char t : trans) put(text, ++p, t);
        p += 1;
    }
}

// ---- The search --------------------------------------------------------------------------

void Find_Hall_Symbol(SpaceGroup_Record& SPG, std::string* hall_text, std::size_t text_length) {
    std::string text(Hall_Text_Length, ' ');
    Clear_Hall_Generators();

    // Lattice part.
    const char letter = base::char_at(SPG.LATTICE_LETTER, 1);
    if (SPG.CENTRE_CODE == 0 || SPG.CENTRE_CODE == 1) {
        text[0] = letter;
    } else if (SPG.CENTRE_CODE == 2) {
        text[0] = '-';
        text[1] = letter;
    }

    // An inversion centre off the origin becomes the generator -1 with the translation 2c,
    // in twelfths. It is taken modulo a lattice translation so that a centre given outside
    // [0, 1/2) (0.75, -0.25) gives the same letters as its equivalent inside.
    if (SPG.CENTRE_CODE == 0) {
        Vec12 T{};
        for (int i = 0; i < 3; ++i) T[i] = modulo12(base::nint(24.0f * SPG.CENTRE_AT[i]));
        Reduce_By_Centring(T, SPG.LATTICE_LETTER);
        std::string letters;
        Translation_Letters(T, letters, 1);
        if (!Add_Hall_Generator(-1, "z", letters)) return;
    }

    Prepare_Hall_Operators(SPG);
    if (NSEL == 0 && !Add_Hall_Generator(1, "z", "")) return;
    if (!Select_Hall_Generators(SPG.LATTICE_LETTER)) return;
    Order_Hall_Generators();
    Write_Hall_Generators(text);

    // A centrosymmetric lattice part makes one improper generator's minus sign redundant.
    if (text[0] == '-') {
        const std::size_t last = text.rfind('-');
        if (last != std::string::npos && last > 0) {
            text.erase(last, 1);
            text.push_back(' ');
        }
    }

    // Look-up: the first row with the same Hall symbol is the only candidate.
    const std::string key = base::trim(text.substr(0, SpaceGroup_Tables::Setting_Hall_Length));
    int row = 0;
    const int rows = static_cast<int>(SpaceGroup_Tables::SPGR_INFO.size());
    for (int r = 1; r <= rows; ++r) {
        if (base::equal_trim(SpaceGroup_Tables::Setting_Row(r).Hall_Symbol, key)) {
            row = r;
            break;
        }
    }
    if (row > 0) {
        const int needed = required_reduced_ops(row);
        if (needed != 0 && SPG.NUM_REDUCED_OPS != needed) row = 0;
    }
    // The text spells only the translations it has letters for (a centre or screw part of
    // 1/6 of an edge is left out): the row must hold the very operators.
    if (row > 0 && !row_holds_operators(row, SPG)) row = 0;
    if (row == 0) row = row_of_operator_set(SPG);

    if (text[0] != '-') text = base::pad(" " + text, Hall_Text_Length);

    if (row > 0) {
        const SpaceGroup_Tables::SpaceGroup_Setting_Record& s = SpaceGroup_Tables::Setting_Row(row);
        SPG.SG_NUMBER = s.Group_Number;
        SPG.HM_SYMBOL = base::cut(s.HM_Symbol, HM_Symbol_Length);
        SPG.HALL_SYMBOL = base::cut(s.Hall_Symbol, Hall_Symbol_Length);
        Laue_Symbol_Of_Index(s.Laue_Index, SPG.LAUE_SYMBOL);
        Point_Group_Symbol_Of_Index(s.PG_Index, SPG.POINT_GROUP);
        SPG.TABLE_SETTING = base::cut(s.Setting_Code, Table_Setting_Length);
        SPG.SETTING_TYPE = "Tabulated Setting";
        for (int i = 0; i < 3; ++i) {
            SPG.ASYM_UNIT[static_cast<std::size_t>(i)][0] = static_cast<float>(s.Asym_Box[static_cast<std::size_t>(i)]) / 24.0f;
            SPG.ASYM_UNIT[static_cast<std::size_t>(i)][1] =
                static_cast<float>(s.Asym_Box[static_cast<std::size_t>(i + 3)]) / 24.0f;
        }
    } else {
        SPG.HM_SYMBOL = "Unknown";
        SPG.TABLE_SETTING = "Gen.";
        SPG.SETTING_TYPE = "Non-standard Setting";
    }

    if (hall_text != nullptr) *hall_text = base::pad(text, text_length);
}

}  // namespace SpaceGroup_Tools
