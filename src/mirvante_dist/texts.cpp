// Bond-report line readers, distance extremes, CIF bond and angle rows and ligand operator
// texts, used by the connectivity keyword. (Declared in mirvante_dist.h.)
#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/Fields.h"
#include "base/FreeRead.h"
#include "base/Round.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/atome_mod/atom_names.h"
#include "src/cif_writing.h"
#include "src/macros/strings.h"
#include "src/mirvante_dist.h"
#include "src/mirvante_dist/conn_internal.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_symm.h"

using namespace GLOBAL_VARIABLES;

namespace {

constexpr std::size_t LABEL_LENGTH = 8;
// A distance or angle text of the listing, whole (its field is at most this wide).
constexpr std::size_t VALUE_TEXT_LENGTH = 24;

std::string_view rest(std::string_view s, std::size_t from) {
    return from >= s.size() ? std::string_view{} : s.substr(from);
}

// The real that follows the first marker of the line, up to the first "(" after it (the
// uncertainty) or to the end of the line when none follows: an angle or distance without
// uncertainty is written without parentheses and must be read all the same, or a model typed
// without uncertainties would leave every value unread (and the caller with stale ones).
void read_after_marker(std::string_view line, char marker, float& value) {
    const std::size_t p = line.find(marker);
    const std::size_t from = p == std::string_view::npos ? 0 : p + 1;
    const std::size_t q = line.find('(', from);
    const std::string_view text = rest(line, from).substr(0, q == std::string_view::npos ? std::string_view::npos : q - from);
    float v = value;
    IER = base::read_free(text, v);
    if (IER == 0) value = v;
}

// An extreme with its uncertainty u: p = |nint(log10 u)| + 1 decimals and the digits
// nint(u 10^p) in parentheses; the bare value with four decimals when u is not usable.
std::string value_with_esd(float v, float u) {
    if (u > 1e-6f) {
        const int p = std::abs(base::nint(std::log10(u))) + 1;
        float scale = 1.0f;
        for (int k = 0; k < p; ++k) scale *= 10.0f;
        const int digits = base::nint(u * scale);
        if (digits != 0) return base::fmt_F(v, 9, p) + "(" + std::to_string(digits) + ")";
    }
    return base::fmt_F(v, 9, 4);
}

// The text between the first "(" and the first ")" of the line, the ")" position in q; false
// when they are not there in that order.
bool parenthesised(std::string_view line, std::string_view& inside, std::size_t& q) {
    const std::size_t p = line.find('(');
    q = line.find(')');
    if (p == std::string_view::npos || q == std::string_view::npos || q < p) return false;
    inside = line.substr(p + 1, q - p - 1);
    return true;
}

}  // namespace

// ---- Bond-report line readers and distance extremes ---------------------------------------

void GET_DISTANCE(std::string_view READ_LINE, float& DIST) { read_after_marker(READ_LINE, '=', DIST); }

void GET_ANGLE(std::string_view READ_LINE, float& ANGLE) { read_after_marker(READ_LINE, ':', ANGLE); }

float GET_ESD_R(std::string_view text) {
    const std::size_t open = text.find('(');
    const std::size_t close = text.find(')');
    std::string_view inside;
    if (open != std::string_view::npos && close != std::string_view::npos && close > open)
        inside = text.substr(open + 1, close - open - 1);
    int digits = 0;
    IER = base::read_free(inside, digits);
    if (IER == 0 && inside.empty()) IER = -1;
    if (IER != 0) return 0.0f;
    const std::size_t point = text.find('.');
    int decimals = 0;
    if (point != std::string_view::npos && point < open) decimals = static_cast<int>(open - point - 1);
    float scale = 1.0f;
    for (int k = 0; k < decimals; ++k) scale *= 10.0f;
    return static_cast<float>(digits) / scale;
}

void GET_MIN_MAX(std::span<const float> X, std::span<const float> ESD_X, int N, float& X_MIN, float& X_MAX,
                 std::string& X_MIN_STRING, std::string& X_MAX_STRING) {
    const int n = std::min<int>(N, static_cast<int>(std::min(X.size(), ESD_X.size())));
    int i_min = 0, i_max = 0;
    X_MIN = 3.4028235e38f;
    X_MAX = -3.4028235e38f;
    for (int i = 0; i < n; ++i) {
        const float v = X[static_cast<std::size_t>(i)];
        if (v < X_MIN) X_MIN = v, i_min = i;
        if (v > X_MAX) X_MAX = v, i_max = i;
    }
    const auto esd = [&](int i) { return n >= 1 ? ESD_X[static_cast<std::size_t>(i)] : 0.0f; };
    X_MIN_STRING = value_with_esd(X_MIN, esd(i_min));
    X_MAX_STRING = value_with_esd(X_MAX, esd(i_max));
}

// The NO_X species is held upper case (the keyword line is upper-cased) while labels read
// from structure files keep their case: the two are compared without regard to case, so
// that NO_CL drops Cl1.
void TEST_EXCLUDED_LINE(std::string_view LABEL, bool& EXCLUDED) {
    const std::string label = base::adjustl(base::cut(LABEL, 6));
    const std::string species = base::trim(STRINGS_MODULE::STRING_LABEL(label));
    if (base::iequal_trim(species, base::trim(CONN_NO_SPECIES))) EXCLUDED = true;
}

// ---- CIF bond and angle rows ---------------------------------------------------------------

bool CONN_DETAIL::reverse_operation(const std::array<float, 3>& x, int op, const std::array<int, 3>& t, int& back_op,
                                    std::array<int, 3>& back_t) {
    const int m = std::min<int>(SPG.GENERAL_MULTIPLICITY, static_cast<int>(SPG.SYMOP.size()));
    if (op < 1 || op > m) return false;
    const auto& g = SPG.SYMOP[static_cast<std::size_t>(op - 1)];
    // The rotation of the group that undoes that of op.
    const SpaceGroup_Tools::SymOp_Record* inverse = nullptr;
    for (int j = 0; j < m && inverse == nullptr; ++j) {
        const auto& r = SPG.SYMOP[static_cast<std::size_t>(j)].ROT_MATRIX;
        bool identity = true;
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b) {
                int sum = 0;
                for (int c = 0; c < 3; ++c) sum += r[a][c] * g.ROT_MATRIX[c][b];
                identity = identity && sum == (a == b ? 1 : 0);
            }
        if (identity) inverse = &SPG.SYMOP[static_cast<std::size_t>(j)];
    }
    if (inverse == nullptr) return false;
    // The image: R^-1 (x - tau - t).
    std::array<double, 3> p{};
    for (int a = 0; a < 3; ++a)
        for (int c = 0; c < 3; ++c)
            p[a] += inverse->ROT_MATRIX[a][c] * (double(x[c]) - double(g.TRANS_VECTOR[c]) - t[c]);
    // The report takes two positions whose coordinates differ by 0.001 in all for one site.
    for (int j = 1; j <= m; ++j) {
        const auto& h = SPG.SYMOP[static_cast<std::size_t>(j - 1)];
        std::array<int, 3> shift{};
        double off = 0.0;
        for (int a = 0; a < 3; ++a) {
            double y = h.TRANS_VECTOR[a];
            for (int c = 0; c < 3; ++c) y += h.ROT_MATRIX[a][c] * double(x[c]);
            const double d = p[a] - y;
            shift[a] = static_cast<int>(std::lround(d));
            off += std::fabs(d - shift[a]);
        }
        if (off <= 0.001) {
            back_op = j;
            back_t = shift;
            return true;
        }
    }
    return false;
}

void CONN_DETAIL::write_bond_row_once(std::string_view row, const std::string& reverse) {
    const std::string same[1] = {reverse};
    CIF_OUTPUT::write_rows("_geom_bond_atom_site_label_1", row,
                           reverse.empty() ? std::span<const std::string>() : std::span<const std::string>(same));
}

namespace {

// The site code of operator op with the lattice translation t: "." for x,y,z without
// translation, "?" when op is none of the group's or a translation needs more than a digit.
std::string site_code(int op, const std::array<int, 3>& t) {
    const auto digit_ok = [](int v) { return v >= -5 && v <= 4; };
    if (t[0] == 0 && t[1] == 0 && t[2] == 0 && op == 1) return ".";
    // No operator of the group, or a translation that one digit cannot hold: the code is
    // unknown rather than another atom's.
    if (op < 1 || !digit_ok(t[0]) || !digit_ok(t[1]) || !digit_ok(t[2])) return "?";
    return std::to_string(op) + "_" + std::to_string(5 + t[0]) + std::to_string(5 + t[1]) + std::to_string(5 + t[2]);
}

// The site code under which the bond report lists the central atom (number origin of the
// listed atoms) in the block of its neighbour, seen through operator op and translation t
// (CONN_DETAIL::reverse_operation). Empty when the atom or the operator is not known.
std::string reverse_site_code(int origin, int op, const std::array<int, 3>& t) {
    if (origin < 1 || origin > static_cast<int>(Atm_list.ATOM.size())) return {};
    int back = 0;
    std::array<int, 3> shift{};
    if (!CONN_DETAIL::reverse_operation(Atm_list.ATOM[static_cast<std::size_t>(origin - 1)].X, op, t, back, shift))
        return {};
    return site_code(back, shift);
}

// The label that a row of the output CIF gives atom number atom: that of the atom-site loop
// (labels, by atom number), or the label read from the report line when the number names no
// atom of the model.
std::string site_label(std::span<const std::string> labels, int atom, std::string_view line_label) {
    if (atom >= 1 && static_cast<std::size_t>(atom) < labels.size() && !labels[static_cast<std::size_t>(atom)].empty())
        return labels[static_cast<std::size_t>(atom)];
    return base::cut(line_label, LABEL_LENGTH);
}

// The labels of the atom-site loop, those given or, when none are, those of the model now.
std::span<const std::string> labels_or_model(std::span<const std::string> given, std::vector<std::string>& own) {
    if (!given.empty()) return given;
    own = ATOM_NAMES::cif_site_labels().name;
    return own;
}

// The bond row of a neighbour line and the site code of its neighbour; false when the line's
// marks or values do not read. reverse, when given, receives the row of the same bond listed
// from the neighbour (empty when it cannot be told). labels, when given, name the two atoms
// by the numbers that lead the line (the row is not wanted otherwise).
bool dist_cif_row(std::string_view READ_LINE, std::string& row, std::string& code, std::string* reverse = nullptr,
                  std::span<const std::string> labels = {}) {
    std::string_view inside;
    std::size_t q = 0;
    std::string label_1, label_2, dist_string;
    if (!parenthesised(READ_LINE, inside, q)) return false;
    if ((IER = base::read_free(inside, label_1)) != 0) return false;
    std::string_view line = rest(READ_LINE, q + 1);
    if (!parenthesised(line, inside, q)) return false;
    if ((IER = base::read_free(inside, label_2)) != 0) return false;
    line = rest(line, q + 2);

    if ((IER = base::read_free(line, dist_string)) != 0) return false;
    dist_string = base::strip(base::cut(dist_string, VALUE_TEXT_LENGTH));
    float distance = 0.0f;
    const std::size_t open = dist_string.find('('), close = dist_string.find(')');
    const bool with_esd = open != std::string::npos && close != std::string::npos && open < close;
    if ((IER = base::read_free(with_esd ? std::string_view(dist_string).substr(0, open) : dist_string, distance)) != 0)
        return false;

    const std::size_t c = line.find(',');
    if (c == std::string_view::npos) return false;
    const std::size_t p = line.substr(0, c).rfind('(');
    if (p == std::string_view::npos) return false;
    int tx = 0, ty = 0, tz = 0;
    if ((IER = base::read_free(line.substr(p + 1, c - p - 1), tx)) != 0) return false;
    line = rest(line, c + 1);
    if ((IER = base::read_free(line, ty)) != 0) return false;
    const std::size_t c2 = line.find(','), q2 = line.find(')');
    if (c2 == std::string_view::npos || q2 == std::string_view::npos || q2 < c2) return false;
    if ((IER = base::read_free(line.substr(c2 + 1, q2 - c2 - 1), tz)) != 0) return false;
    const std::size_t last = line.rfind(')');
    if (last == std::string_view::npos) return false;
    const std::string op_text = base::strip(rest(line, last + 1));
    int op = 0;
    if (op_text.compare(0, 5, "x,y,z") == 0) op = 1;
    else GET_SYM_OP_NB(op_text, op);

    code = site_code(op, {tx, ty, tz});
    // The numbers of the central atom, of the neighbour and of the operator lead the line;
    // the labels of the report repeat where the model's do, the numbers never.
    int origin = 0, neighbour = 0, number = 0;
    const std::size_t first = READ_LINE.find('(');
    const bool numbered = base::read_free(READ_LINE.substr(0, first), origin, neighbour, number) == 0;
    if (!numbered) origin = neighbour = 0;
    const std::string site_1 = site_label(labels, origin, label_1), site_2 = site_label(labels, neighbour, label_2);
    // The code right-aligned in 8 columns: "       ." or "   2_565".
    const auto bond = [&](const std::string& a, const std::string& b, const std::string& c) {
        return cif_label_value(a, 4) + "  " + cif_label_value(b, 4) + "  " + base::fmt_F(distance, 10, 5) +
               std::string(c.size() < 8 ? 8 - c.size() : 1, ' ') + c + " ?";
    };
    row = bond(site_1, site_2, code);
    if (reverse != nullptr) {
        reverse->clear();
        if (code != "?" && numbered) {
            const std::string back = reverse_site_code(origin, op, {tx, ty, tz});
            if (!back.empty() && back != "?") *reverse = bond(site_2, site_1, back);
        }
    }
    return true;
}

}  // namespace

void WRITE_DIST_CIF(std::string_view READ_LINE, std::string* SITE_CODE, std::span<const std::string> SITE_LABELS) {
    std::string row, code, reverse;
    std::vector<std::string> own;
    if (!dist_cif_row(READ_LINE, row, code, &reverse, labels_or_model(SITE_LABELS, own))) return;
    // A bond is written once, from whichever of its atoms lists it first.
    CONN_DETAIL::write_bond_row_once(row, reverse);
    if (SITE_CODE != nullptr) *SITE_CODE = code;
}

std::string DIST_SITE_CODE(std::string_view READ_LINE) {
    std::string row, code;
    return dist_cif_row(READ_LINE, row, code) ? code : std::string();
}

void WRITE_ANG_CIF(std::string_view READ_LINE, std::string_view SITE_1, std::string_view SITE_3,
                   const std::array<int, 3>& ATOMS, std::span<const std::string> SITE_LABELS) {
    std::array<std::string, 3> labels;
    std::string_view line = READ_LINE;
    for (std::string& label : labels) {
        std::string_view inside;
        std::size_t q = 0;
        if (!parenthesised(line, inside, q)) return;
        label = base::trim(base::cut(base::strip(inside), LABEL_LENGTH));
        line = rest(line, q + 1);
    }
    const std::size_t c = line.find(':');
    if (c == std::string_view::npos) return;
    const std::string angle = base::strip(base::cut(rest(line, c + 1), VALUE_TEXT_LENGTH));
    // Each site code in 8 columns ("." and 7 blanks when none is given).
    const auto code = [](std::string_view s) {
        const std::string t = base::strip(s).empty() ? std::string(".") : base::strip(s);
        return base::pad(t, std::max<std::size_t>(8, t.size() + 1));
    };
    std::vector<std::string> own;
    const bool numbered = std::any_of(ATOMS.begin(), ATOMS.end(), [](int a) { return a > 0; });
    const std::span<const std::string> sites = numbered ? labels_or_model(SITE_LABELS, own) : SITE_LABELS;
    std::string row;
    for (std::size_t k = 0; k < labels.size(); ++k) row += cif_label_value(site_label(sites, ATOMS[k], labels[k]), 4) + "  ";
    CIF_OUTPUT::write_rows("_geom_angle_atom_site_label_1",
                           row + base::pad(angle, 12) + "  " + code(SITE_1) + code(SITE_3) + "?");
}

// ---- Symmetry codes of ligands -------------------------------------------------------------

namespace {

// The decimals of a ligand text that are written as fractions.
constexpr std::array<std::pair<std::string_view, std::string_view>, 13> LIGAND_FRACTIONS = {{{"1.00", "1"},
                                                                                           {"2.00", "2"},
                                                                                           {"0.33", "1/3"},
                                                                                           {"0.67", "2/3"},
                                                                                           {"1.33", "4/3"},
                                                                                           {"0.50", "1/2"},
                                                                                           {"1.50", "3/2"},
                                                                                           {"0.25", "1/4"},
                                                                                           {"0.75", "3/4"},
                                                                                           {"1.25", "5/4"},
                                                                                           {"0.17", "1/6"},
                                                                                           {"0.83", "5/6"},
                                                                                           {"1.17", "7/6"}}};

// The operator part of a ligand text ("x,-y,z+1/2"), read as GET_SYM_OP_LIGAND uses it: the
// components as GET_OP_ROT_TRANS leaves them, the translation, the rotation part of each
// component and the status of the read; and the texts of each component made so far, by the
// lattice translation added to it.
struct Operator_Reading {
    MATH_MODULE::OneBased<std::string, 3> S;
    MATH_MODULE::Vec3 trans{};
    MATH_MODULE::OneBased<std::string, 3> opr;
    int status = 0;
    std::array<std::unordered_map<int, std::string>, 3> components;
};

// The reading of an operator text, made once: a bond report names the same few operators of
// its group on thousands of lines. (The global status that the readers set on the way is
// overwritten by the caller in every case.)
Operator_Reading& read_operator(const std::string& text) {
    static std::unordered_map<std::string, Operator_Reading> known;
    if (const auto it = known.find(text); it != known.end()) return it->second;
    if (known.size() >= 1024) known.clear();
    Operator_Reading r;
    std::string op_text = text;
    // "/" would end a free-format read.
    std::replace(op_text.begin(), op_text.end(), '/', '_');
    MATH_MODULE::OneBased<std::string, 3>& S = r.S;
    r.status = base::read_free(op_text, S(1), S(2), S(3));
    for (int i = 1; i <= 3; ++i) {
        S(i) = base::cut(S(i), 8);
        std::replace(S(i).begin(), S(i).end(), '_', '/');
    }
    MATH_MODULE::Mat3 rot{};
    GET_OP_ROT_TRANS(S, rot, r.trans);
    GET_OPR(S, rot, r.opr, "mat");
    return known.emplace(text, std::move(r)).first->second;
}

// Component i of the ligand text with the lattice translation added, its decimals written as
// fractions. (The texts have no blanks and the decimals no "(", "," or ")", so a decimal
// lies within one component and each component is changed as it is in the whole text.)
const std::string& ligand_component(Operator_Reading& op, int i, int lattice) {
    std::unordered_map<int, std::string>& known = op.components[static_cast<std::size_t>(i - 1)];
    if (const auto it = known.find(lattice); it != known.end()) return it->second;
    if (known.size() >= 4096) known.clear();
    const float t = op.trans(i) + static_cast<float>(lattice);
    std::string o;
    if (std::fabs(t) > 0.1f) {
        const std::string r = base::trim(op.opr(i));
        o = base::fmt_F(t, 5, 2) + (!r.empty() && r.front() == '-' ? "" : "+") + r;
    } else {
        o = base::trim(op.S(i));
    }
    o = base::strip(o);
    // (A text without the decimal is left as it is.)
    for (const auto& [decimal, fraction] : LIGAND_FRACTIONS)
        if (o.find(decimal) != std::string::npos) o = base::trim(STRINGS_MODULE::REPLACE_CAR(o, decimal, fraction));
    return known.emplace(lattice, std::move(o)).first->second;
}

}  // namespace

void GET_SYM_OP_LIGAND(std::string_view INPUT_STRING, std::string& SYMOP_LIGAND) {
    const std::string_view input = base::trim_view(INPUT_STRING);
    const std::size_t length = input.size();
    // The three integers follow the opening character; the ")" that closes them ends the
    // text read, so that a last component written against it ("(0,0,-1)") still reads.
    const std::size_t i1 = input.find(')');
    const std::size_t end = std::min(i1 == std::string_view::npos ? length : i1, length >= 1 ? length - 1 : 0);
    std::array<int, 3> lattice{};
    const int lattice_status =
        base::read_free(end > 1 ? input.substr(1, end - 1) : std::string_view{}, lattice[0], lattice[1], lattice[2]);
    Operator_Reading& op =
        read_operator(base::strip(base::cut(rest(input, i1 == std::string_view::npos ? 0 : i1 + 1), 32)));
    // A failed read of either part stays visible to the caller.
    IER = lattice_status != 0 ? lattice_status : op.status;
    std::string text = "(";
    for (int i = 1; i <= 3; ++i) {
        text += ligand_component(op, i, lattice[static_cast<std::size_t>(i - 1)]);
        text += i < 3 ? ',' : ')';
    }
    SYMOP_LIGAND = base::cut(text, 64);
}
