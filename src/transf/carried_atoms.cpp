// The atoms of the group held carried whole into another group of the same cell (see src/transf.h).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Text.h"
#include "src/mirvante_mod.h"
#include "src/space_group.h"
#include "src/transf.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/Numeric_Tools.h"
#include "zanf/SpaceGroup_Tools.h"

using namespace GLOBAL_VARIABLES;
namespace SGT = SpaceGroup_Tools;

namespace {

using D3 = std::array<double, 3>;

// Two sites of one element and occupancy closer than this are one site: the rounding of the
// coordinates a file gives stays far below it, the shifts that break a symmetry (an ion off the
// centre of its cage by a tenth of an angstrom) above it.
constexpr double kSameSite = 0.05;  // angstrom
constexpr float kSameOccupancy = 0.02f;

struct Operator {
    SGT::Rot3 r{};
    D3 t{};
};

std::vector<Operator> operators_of(const SGT::SpaceGroup_Record& g) {
    std::vector<Operator> ops;
    const int n = std::clamp(g.GENERAL_MULTIPLICITY, 0, static_cast<int>(g.SYMOP.size()));
    for (int k = 0; k < n; ++k) {
        const SGT::SymOp_Record& op = g.SYMOP[static_cast<std::size_t>(k)];
        ops.push_back({op.ROT_MATRIX, {op.TRANS_VECTOR[0], op.TRANS_VECTOR[1], op.TRANS_VECTOR[2]}});
    }
    return ops;
}

D3 image_of(const Operator& op, const D3& x) {
    D3 y{};
    for (std::size_t i = 0; i < 3; ++i) {
        y[i] = op.t[i];
        for (std::size_t j = 0; j < 3; ++j) y[i] += op.r[i][j] * x[j];
    }
    return y;
}

D3 in_cell(D3 x) {
    for (double& v : x) {
        v -= std::floor(v);
        if (v >= 1.0) v = 0.0;
    }
    return x;
}

// One atom of the cell: an image of an atom held.
struct CellAtom {
    std::string element;
    float occupancy = 0.0f;
    D3 x{};  // in the cell
    int atom = 0, op = 0;
};

// The atoms of the cell, found near a point through a grid of the cell.
class CellAtoms {
public:
    explicit CellAtoms(const std::array<float, 6>& cell) {
        const double ca = Numeric_Tools::Cos_Deg(double(cell[3])), cb = Numeric_Tools::Cos_Deg(double(cell[4])),
                     cg = Numeric_Tools::Cos_Deg(double(cell[5]));
        const double a = cell[0], b = cell[1], c = cell[2];
        g_ = {{{a * a, a * b * cg, a * c * cb}, {a * b * cg, b * b, b * c * ca}, {a * c * cb, b * c * ca, c * c}}};
        for (std::size_t i = 0; i < 3; ++i) n_[i] = std::clamp(static_cast<int>(cell[i] / 1.5), 1, 24);
        grid_.assign(static_cast<std::size_t>(n_[0] * n_[1] * n_[2]), {});
    }
    // The square of the distance between two points, the nearest images taken.
    double distance2(const D3& p, const D3& q) const {
        D3 d{};
        for (std::size_t i = 0; i < 3; ++i) d[i] = (p[i] - q[i]) - std::nearbyint(p[i] - q[i]);
        double s = 0.0;
        for (std::size_t i = 0; i < 3; ++i)
            for (std::size_t j = 0; j < 3; ++j) s += d[i] * g_[i][j] * d[j];
        return s;
    }
    // The atom of this element and occupancy at x, or -1.
    int at(const D3& x, const std::string& element, float occupancy) const {
        const D3 p = in_cell(x);
        const std::array<int, 3> c = cell_of(p);
        for (int i = -1; i <= 1; ++i)
            for (int j = -1; j <= 1; ++j)
                for (int k = -1; k <= 1; ++k) {
                    const std::array<int, 3> q = {wrap(c[0] + i, 0), wrap(c[1] + j, 1), wrap(c[2] + k, 2)};
                    for (int m : grid_[index(q)]) {
                        const CellAtom& a = atoms_[static_cast<std::size_t>(m)];
                        if (a.element == element && std::fabs(a.occupancy - occupancy) <= kSameOccupancy &&
                            distance2(a.x, p) <= kSameSite * kSameSite)
                            return m;
                    }
                }
        return -1;
    }
    // Adds the atom unless one of its element and occupancy stands there; returns whether it did.
    bool add(CellAtom a) {
        a.x = in_cell(a.x);
        if (at(a.x, a.element, a.occupancy) >= 0) return false;
        grid_[index(cell_of(a.x))].push_back(static_cast<int>(atoms_.size()));
        atoms_.push_back(std::move(a));
        return true;
    }
    const std::vector<CellAtom>& atoms() const { return atoms_; }
    const std::array<std::array<double, 3>, 3>& metric() const { return g_; }

private:
    int wrap(int v, std::size_t axis) const { return ((v % n_[axis]) + n_[axis]) % n_[axis]; }
    std::array<int, 3> cell_of(const D3& p) const {
        std::array<int, 3> c{};
        for (std::size_t i = 0; i < 3; ++i) c[i] = wrap(static_cast<int>(std::floor(p[i] * n_[i])), i);
        return c;
    }
    std::size_t index(const std::array<int, 3>& c) const {
        return static_cast<std::size_t>((c[0] * n_[1] + c[1]) * n_[2] + c[2]);
    }
    std::array<std::array<double, 3>, 3> g_{};
    std::array<int, 3> n_{};
    std::vector<std::vector<int>> grid_;
    std::vector<CellAtom> atoms_;
};

std::string element_of(int i) { return base::to_upper(base::trim(ATOM_TYP(i))); }

// The group's operators about an origin o of the coordinates held: (R, t + (I - R) o).
std::vector<Operator> about(const std::vector<Operator>& ops, const D3& o) {
    std::vector<Operator> moved = ops;
    for (Operator& op : moved)
        for (std::size_t i = 0; i < 3; ++i) {
            double s = o[i];
            for (std::size_t j = 0; j < 3; ++j) s -= op.r[i][j] * o[j];
            op.t[i] += s;
        }
    return moved;
}

bool keeps(const CellAtoms& cell, const std::vector<Operator>& ops, const CellAtom& a) {
    return std::all_of(ops.begin(), ops.end(),
                       [&](const Operator& op) { return cell.at(image_of(op, a.x), a.element, a.occupancy) >= 0; });
}

// Every atom of the cell goes to an atom of the cell: the atoms obey the operators. The atom of the
// rarest element is tried first, so that most origins fail at once.
bool obeyed(const CellAtoms& cell, const std::vector<Operator>& ops, std::size_t first) {
    if (!keeps(cell, ops, cell.atoms()[first])) return false;
    return std::all_of(cell.atoms().begin(), cell.atoms().end(), [&](const CellAtom& a) { return keeps(cell, ops, a); });
}

std::size_t rarest(const std::vector<CellAtom>& atoms) {
    std::map<std::string, std::size_t> count;
    for (const CellAtom& a : atoms) ++count[a.element];
    std::size_t best = 0;
    for (std::size_t i = 1; i < atoms.size(); ++i)
        if (count[atoms[i].element] < count[atoms[best].element]) best = i;
    return best;
}

// A label that no atom of the list holds: the atom's own, then with b, c, ... after it.
std::string free_label(const std::string& label, int nth, const std::vector<std::string>& taken) {
    const auto used = [&](const std::string& l) {
        return std::any_of(taken.begin(), taken.end(), [&](const std::string& t) { return base::equal_trim(t, l); });
    };
    if (nth == 0 && !used(label)) return label;
    for (int k = std::max(nth, 1); k < 26 * 27; ++k) {
        std::string l = label;
        if (k >= 26) l += static_cast<char>('a' + k / 26 - 1);
        l += static_cast<char>('a' + k % 26);
        if (!used(l)) return l;
    }
    return label;
}

}  // namespace

std::optional<CarriedAtoms> ATOMS_CARRIED_INTO(const SGT::SpaceGroup_Record& group,
                                              const std::optional<std::array<int, 3>>& first_origin) {
    const std::vector<Operator> held = operators_of(SPG), found = operators_of(group);
    if (NB_ATOM <= 0 || held.empty() || found.empty()) return std::nullopt;
    // A cell or an atom that is no point of space: no atom can be found again.
    const auto finite = [](float v) { return std::isfinite(v); };
    if (!std::all_of(UNIT_CELL.PARAM.begin(), UNIT_CELL.PARAM.end(), finite) ||
        !std::all_of(UNIT_CELL.PARAM.begin(), UNIT_CELL.PARAM.begin() + 3, [](float v) { return v > 0.0f; }))
        return std::nullopt;
    for (int i = 1; i <= NB_ATOM; ++i)
        if (!std::all_of(ATOM_COORD(i).begin(), ATOM_COORD(i).end(), finite)) return std::nullopt;
    CellAtoms cell(UNIT_CELL.PARAM);
    for (int i = 1; i <= NB_ATOM; ++i) {
        const D3 x = {ATOM_COORD(i)[0], ATOM_COORD(i)[1], ATOM_COORD(i)[2]};
        for (std::size_t k = 0; k < held.size(); ++k)
            cell.add({element_of(i), ATOM_OCC_PERC(i), image_of(held[k], x), i, static_cast<int>(k)});
    }
    const std::size_t anchor = rarest(cell.atoms());
    std::vector<D3> origins;
    if (first_origin) origins.push_back({(*first_origin)[0] / 24.0, (*first_origin)[1] / 24.0, (*first_origin)[2] / 24.0});
    for (int code = 0; code < 24 * 24 * 24; ++code)
        origins.push_back({code / 576 / 24.0, code / 24 % 24 / 24.0, code % 24 / 24.0});
    // Along an axis that no operator held reverses or mixes (a polar axis) the origin held is
    // anywhere, so that of the group found may be too: where an operator found reverses that axis
    // alone, it takes the rarest atom a to an atom s of its element when 2 o = s - (R a + t) + a
    // there, which gives the origin's coordinate on that axis (the others on the 24ths).
    const CellAtom& a = cell.atoms()[anchor];
    for (std::size_t k = 0; k < 3; ++k) {
        const bool polar = std::all_of(held.begin(), held.end(), [&](const Operator& op) {
            return op.r[k][0] == (k == 0) && op.r[k][1] == (k == 1) && op.r[k][2] == (k == 2);
        });
        if (!polar) continue;
        std::vector<double> along;
        for (const Operator& op : found) {
            if (!(op.r[k][0] == -int(k == 0) && op.r[k][1] == -int(k == 1) && op.r[k][2] == -int(k == 2))) continue;
            for (const CellAtom& b : cell.atoms()) {
                if (b.element != a.element) continue;
                for (double half : {0.0, 0.5}) {
                    double v = (b.x[k] + a.x[k] - op.t[k]) / 2.0 + half;
                    v -= std::floor(v);
                    if (std::none_of(along.begin(), along.end(), [&](double w) { return std::fabs(w - v) < 1e-6; }))
                        along.push_back(v);
                }
            }
        }
        for (double v : along)
            for (int code = 0; code < 24 * 24; ++code) {
                D3 o{};
                o[k] = v;
                o[(k + 1) % 3] = code / 24 / 24.0;
                o[(k + 2) % 3] = code % 24 / 24.0;
                origins.push_back(o);
            }
    }
    std::optional<D3> origin;
    std::vector<Operator> moved;
    for (const D3& o : origins) {
        moved = about(found, o);
        if (obeyed(cell, moved, anchor)) {
            origin = o;
            break;
        }
    }
    if (!origin) return std::nullopt;

    // The sites of the group found: atom by atom held, image by image, each atom of the cell that
    // no site taken before gives.
    CarriedAtoms carried;
    carried.origin = *origin;
    const D3 o = *origin;
    const std::vector<CellAtom>& atoms = cell.atoms();
    std::vector<bool> given(atoms.size(), false);
    std::vector<int> sites_of_atom(static_cast<std::size_t>(NB_ATOM) + 1, 0);
    std::vector<std::string> labels;
    for (std::size_t a = 0; a < atoms.size(); ++a) {
        if (given[a]) continue;
        for (const Operator& op : moved) {
            const int m = cell.at(image_of(op, atoms[a].x), atoms[a].element, atoms[a].occupancy);
            if (m >= 0) given[static_cast<std::size_t>(m)] = true;
        }
        const int i = atoms[a].atom;
        // The atom's own place where the site is the atom itself, as it was given.
        D3 x = atoms[a].op == 0 ? D3{ATOM_COORD(i)[0], ATOM_COORD(i)[1], ATOM_COORD(i)[2]} : atoms[a].x;
        // On the site symmetry of the group found, exactly: the mean of the images that fall on it.
        D3 sum{};
        int n = 0;
        for (const Operator& op : moved) {
            const D3 y = image_of(op, x);
            if (cell.distance2(y, x) > kSameSite * kSameSite) continue;
            for (std::size_t k = 0; k < 3; ++k) sum[k] += y[k] - std::nearbyint(y[k] - x[k]);
            ++n;
        }
        for (std::size_t k = 0; k < 3; ++k) x[k] = sum[k] / n - o[k];
        CarriedAtoms::Site site;
        site.atom = i;
        site.op = atoms[a].op;
        site.x = {static_cast<float>(x[0]), static_cast<float>(x[1]), static_cast<float>(x[2])};
        site.label = free_label(base::trim(ATOM_LABEL(i)), sites_of_atom[static_cast<std::size_t>(i)]++, labels);
        labels.push_back(site.label);
        carried.sites.push_back(std::move(site));
    }
    if (carried.sites.size() > static_cast<std::size_t>(ATOM_LABEL.size())) return std::nullopt;
    return carried;
}

void TAKE_CARRIED_ATOMS(const CarriedAtoms& carried, SGT::SpaceGroup_Record&& group, std::string_view symbol) {
    const std::vector<Operator> held = operators_of(SPG);
    const ModelBlock before = MODEL;
    const auto coord_s = ATOM_COORD_S;
    const auto mult = ATOM_MULT;
    const Atom_Tools::Atom_Set library = LIBRARY_ATOMS;
    bool library_matches = LIBRARY_ATOMS.N_ATOMS == NB_ATOM && LIBRARY_ATOMS.ATOM.size() >= static_cast<std::size_t>(NB_ATOM);
    for (int i = 1; i <= NB_ATOM && library_matches; ++i)
        library_matches = base::equal_trim(LIBRARY_ATOMS.ATOM[static_cast<std::size_t>(i - 1)].LABEL, base::cut(ATOM_LABEL(i), 20));
    const int general = std::max(SPG.GENERAL_MULTIPLICITY, 1);
    // Which atoms held their occupancy as the share of the general position their site fills.
    std::vector<bool> weighted(static_cast<std::size_t>(NB_ATOM) + 1, false);
    for (int i = 1; i <= NB_ATOM; ++i)
        weighted[static_cast<std::size_t>(i)] =
            std::fabs(ATOM_OCC(i) - ATOM_OCC_PERC(i) * static_cast<float>(mult(i)) / static_cast<float>(general)) < 1e-4f &&
            std::fabs(ATOM_OCC(i) - ATOM_OCC_PERC(i)) > 1e-6f;

    const int n = static_cast<int>(carried.sites.size());
    if (library_matches) LIBRARY_ATOMS.ATOM.resize(static_cast<std::size_t>(std::max(n, 0)));
    for (int s = 1; s <= n; ++s) {
        const CarriedAtoms::Site& site = carried.sites[static_cast<std::size_t>(s - 1)];
        const int i = site.atom;
        const SGT::Rot3& r = held[static_cast<std::size_t>(site.op)].r;
        ATOM_LABEL(s) = site.label;
        ATOM_TYP(s) = before.ATOM_TYP(i);
        ATOM_COORD(s) = site.x;
        ATOM_BISO(s) = before.ATOM_BISO(i);
        ATOM_UISO(s) = before.ATOM_UISO(i);
        ATOM_UEQ(s) = before.ATOM_UEQ(i);
        ATOM_OCC(s) = before.ATOM_OCC(i);
        ATOM_OCC_PERC(s) = before.ATOM_OCC_PERC(i);
        ATOM_ADP_TYPE(s) = before.ATOM_ADP_TYPE(i);
        ATOM_ADP_EQUIV(s) = before.ATOM_ADP_EQUIV(i);
        // The su's of the image's coordinates: each the one of the coordinate it comes from.
        std::array<float, 3> su{};
        for (std::size_t k = 0; k < 3; ++k)
            for (std::size_t j = 0; j < 3; ++j)
                if (r[k][j] != 0) su[k] = std::max(su[k], coord_s(i)[j]);
        ATOM_COORD_S(s) = su;
        // The tensor of the image: beta' = R beta R^T.
        ATOM_ADP_ANISO(s) = before.ATOM_ADP_ANISO(i);
        if (site.op != 0 && base::equal_trim(before.ATOM_ADP_TYPE(i), "aniso")) {
            const CellMetrics_Tools::Adp6 b = CellMetrics_Tools::U_To_Beta(before.ATOM_ADP_ANISO(i), LIBRARY_CELL);
            const double beta[3][3] = {{b[0], b[3], b[4]}, {b[3], b[1], b[5]}, {b[4], b[5], b[2]}};
            double t[3][3] = {};
            for (int p = 0; p < 3; ++p)
                for (int q = 0; q < 3; ++q)
                    for (int k = 0; k < 3; ++k)
                        for (int m = 0; m < 3; ++m) t[p][q] += r[p][k] * beta[k][m] * r[q][m];
            const CellMetrics_Tools::Adp6 nb = {static_cast<float>(t[0][0]), static_cast<float>(t[1][1]),
                                                static_cast<float>(t[2][2]), static_cast<float>(t[0][1]),
                                                static_cast<float>(t[0][2]), static_cast<float>(t[1][2])};
            ATOM_ADP_ANISO(s) = CellMetrics_Tools::Beta_To_U(nb, LIBRARY_CELL);
        }
        if (library_matches) {
            Atom_Tools::Atom_Record a = library.ATOM[static_cast<std::size_t>(i - 1)];
            a.LABEL = site.label;
            a.X = site.x;
            a.X_STD = su;
            if (a.ADP_KIND == "aniso" && a.U_KIND == "u_ij") a.U = ATOM_ADP_ANISO(s);
            LIBRARY_ATOMS.ATOM[static_cast<std::size_t>(s - 1)] = std::move(a);
        }
    }
    NB_ATOM = n;
    if (library_matches) LIBRARY_ATOMS.N_ATOMS = n;
    TAKE_SPACE_GROUP(std::move(group), symbol);
    // An occupancy held as the share of the general position its site fills is that share in the
    // group taken.
    const int taken_general = std::max(SPG.GENERAL_MULTIPLICITY, 1);
    for (int s = 1; s <= n; ++s) {
        if (weighted[static_cast<std::size_t>(carried.sites[static_cast<std::size_t>(s - 1)].atom)])
            ATOM_OCC(s) = ATOM_OCC_PERC(s) * static_cast<float>(ATOM_MULT(s)) / static_cast<float>(taken_general);
        if (library_matches) LIBRARY_ATOMS.ATOM[static_cast<std::size_t>(s - 1)].MULT = ATOM_MULT(s);
    }
}
