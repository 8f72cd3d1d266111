// CALCUL_CONNECT: the neighbours of one CONN central atom found directly (not through the
// bond report), its coordination polyhedron, the SHAPE input file, the polyhedron volume and
// centroid, and the CIF bond rows of the atom. (Declared in mirvante_dist.h.)
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/Fields.h"
#include "base/Round.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/calculs.h"
#include "src/IO_console.h"
#include "src/atome_mod/atom_names.h"
#include "src/cif_writing.h"
#include "src/macros.h"
#include "src/mirvante_dist.h"
#include "src/mirvante_dist/conn_internal.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/SpaceGroup_Tools.h"
#include "zanf/SpaceGroup_Tools/Basics.h"
#include "zanf/Vector3D_Tools.h"

using namespace GLOBAL_VARIABLES;

namespace {

using Pos = std::array<float, 3>;
constexpr int SHAPE_UNIT = 22;
// Slots of the coordination polyhedron: the central atom and its neighbours.
constexpr int POLY_CAPACITY = 500;

void blank() { IO_MODULE::WRITE_INFO(""); }

std::string f3(const Pos& p, int w, int d) {
    return base::fmt_F(p[0], w, d) + base::fmt_F(p[1], w, d) + base::fmt_F(p[2], w, d);
}

std::string right_trim(std::string_view s) { return std::string(s.substr(0, static_cast<std::size_t>(base::len_trim(s)))); }

// The SHAPE file name of a label: path separators and control characters cannot steer the
// file out of the current folder.
std::string shape_file_name(const std::string& label) {
    std::string safe = label;
    for (char& c : safe)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 32 || c == 127) c = '_';
    return "shape_" + safe + ".dat";
}

// Reciprocal lengths a*, b*, c* of the current cell (UNIT_CELL), which also gives the metric of
// the distances.
Pos reciprocal_lengths() {
    const auto& p = UNIT_CELL.PARAM;
    const double d2r = 3.14159265358979323846 / 180.0;
    const double ca = std::cos(p[3] * d2r), cb = std::cos(p[4] * d2r), cg = std::cos(p[5] * d2r);
    const double sa = std::sin(p[3] * d2r), sb = std::sin(p[4] * d2r), sg = std::sin(p[5] * d2r);
    const double root = 1.0 - ca * ca - cb * cb - cg * cg + 2.0 * ca * cb * cg;
    const double v = double(p[0]) * p[1] * p[2] * std::sqrt(std::max(root, 0.0));
    if (v <= 0.0) return {0.0f, 0.0f, 0.0f};
    return {static_cast<float>(double(p[1]) * p[2] * sa / v), static_cast<float>(double(p[0]) * p[2] * sb / v),
            static_cast<float>(double(p[0]) * p[1] * sg / v)};
}

// The model labels as the text resolver compares them: upper-cased, trailing blanks cut, the
// last atom of a label winning.
std::unordered_map<std::string, int> label_index() {
    std::unordered_map<std::string, int> index;
    index.reserve(static_cast<std::size_t>(std::max(NB_ATOM, 0)) * 2);
    for (int j = 1; j <= NB_ATOM; ++j) index[base::to_upper(right_trim(ATOM_LABEL(j)))] = j;
    return index;
}

// Resolves the label of candidate atom i (its first 8 characters) as GET_LABEL_ATOM_COORD_TEXT
// does, with a look-up in place of a scan; labels that need the resolver's other rules or that
// do not resolve go through it, so its messages are those of the resolver. A plain label gives
// the candidate's own position: the label may repeat that of another atom (N and CA of every
// residue of a PDB model), which the look-up would give in its place.
bool resolve_candidate(int i, const std::string& label8, const std::unordered_map<std::string, int>& index, Pos& x) {
    const std::string key = base::to_upper(base::trim(base::adjustl(label8)));
    if (key.find("$*") == std::string::npos && key.find("_$") == std::string::npos) {
        if (index.count(key) != 0) {
            x = ATOM_COORD(i);
            return true;
        }
    }
    int number = 0;
    bool ok = false;
    GET_LABEL_ATOM_COORD_TEXT(label8, number, ok);
    if (ok) x = LABEL_ATOM_COORD;
    return ok;
}

// A lattice translation that the site code's digits hold.
bool code_fits(const std::array<int, 3>& t) {
    return std::all_of(t.begin(), t.end(), [](int v) { return v >= -4 && v <= 4; });
}

// The CIF row of one neighbour: labels whole, the site code "." for the identity without
// translation, else operator_klm with k, l, m = 5 + translation, "?" when a translation does
// not fit one digit.
std::string cif_row(const std::string& label1, const std::string& label2, float distance, int op,
                    const std::array<int, 3>& t) {
    std::string row = cif_label_value(label1, 4) + "  " + cif_label_value(label2, 4) + "  " + base::fmt_F(distance, 10, 5);
    if (op == 1 && t[0] == 0 && t[1] == 0 && t[2] == 0) return row + "  .  ?";
    if (!code_fits(t)) return row + "       ? ?";
    return row + " " + base::fmt_I(op, 3) + "_" + base::fmt_I(t[0] + 5, 1) + base::fmt_I(t[1] + 5, 1) +
           base::fmt_I(t[2] + 5, 1) + " ?";
}

}  // namespace

void CALCUL_CONNECT() {
    if (DEBUG_LEVEL_2)
        WRITE_DEBUG_PROC_LEVEL(2, CONN_SHAPE ? "calcul_connect and create shape.dat file" : "calcul_connect");
    const float d_max = CONN_DIST_MAX;

    // The central atom, named by text: the stored DIST requests stay as typed.
    int central = 0;
    bool ok = false;
    GET_LABEL_ATOM_COORD_TEXT(CONN_ATOM_LABEL, central, ok);
    if (!ok) return;
    const Pos xc = LABEL_ATOM_COORD;
    const std::string label_1 = base::trim(base::cut(base::adjustl(CONN_ATOM_LABEL), 8));
    const std::string label_1_4 = base::pad(base::cut(label_1, 4), 4);

    blank();
    const Pos xc_cart = CellMetrics_Tools::Vector_To_Cartesian("D", xc, LIBRARY_CELL);
    IO_MODULE::WRITE_INFO("  >> Connectivity around : " + label_1 + std::string(5, ' ') + f3(xc, 10, 5) +
                          std::string(5, ' ') + "{cart. coord. = " + f3(xc_cart, 10, 5) + "}");
    IO_MODULE::WRITE_INFO("     d_max : " + base::fmt_F(d_max, 6, 2) + " A");
    blank();

    POLY_ATOM_NUMBER = 1;
    POLY_ATOM_COORD.assign(1, xc);
    POLY_ATOM_LABEL.assign(1, label_1);
    POLY_ATOM_COORD_CART.clear();

    // Each call writes the CIF rows of its own atom, each with the row of the same bond seen
    // from its other atom, which an earlier central atom of the request may have written.
    CIF_DIST_TEXT.clear();
    NB_CIF_DIST = 0;
    std::vector<std::string> reverse_rows;
    // The rows name the sites by the labels of the atom-site loop; a central atom given as the
    // image of one ("_$n") keeps the label typed.
    const std::vector<std::string> site_labels =
        KEYWORD_ACTA ? ATOM_NAMES::cif_site_labels().name : std::vector<std::string>();
    const auto site_label = [&site_labels](int atom, const std::string& fallback) {
        const auto a = static_cast<std::size_t>(atom);
        return atom >= 1 && a < site_labels.size() && !site_labels[a].empty() ? site_labels[a] : fallback;
    };
    const std::string cif_label_1 = label_1.find('$') == std::string::npos ? site_label(central, label_1) : label_1;

    // Translation window on each axis: every lattice translation that can bring a position
    // within d_max of the centre (|dx_i| <= d_max a*_i), however d_max compares with the edges.
    const Pos rec = reciprocal_lengths();
    Pos reach{};
    std::array<int, 3> half{};
    for (int k = 0; k < 3; ++k) {
        reach[static_cast<std::size_t>(k)] = d_max * rec[static_cast<std::size_t>(k)];
        half[static_cast<std::size_t>(k)] = static_cast<int>(reach[static_cast<std::size_t>(k)]) + 2;
    }
    const float slack = 1.0e-4f;

    const auto index = label_index();
    const int n_ops = std::min(SPG.GENERAL_MULTIPLICITY, static_cast<int>(SPG.SYMOP.size()));
    const std::string excluded = base::to_upper(base::trim(CONN_NO_SPECIES));
    int id = 0;
    std::vector<Pos> uu;
    for (int i = 1; i <= NB_ATOM; ++i) {
        const std::string label_2 = base::cut(ATOM_LABEL(i), 8);
        // One species rule everywhere: the leading letters of the label, upper-cased.
        if (CONN_NO_X && !excluded.empty() && CONN_DETAIL::label_species(label_2) == excluded) continue;
        Pos x{};
        if (!resolve_candidate(i, label_2, index, x)) continue;
        const std::string label_2_4 = base::pad(base::cut(label_2, 4), 4);
        uu.assign(1, xc);
        for (int ieq = 1; ieq <= n_ops; ++ieq) {
            const Pos xp = SpaceGroup_Tools::Apply_SymOp(SPG.SYMOP[static_cast<std::size_t>(ieq - 1)], x);
            std::array<int, 2> range[3];
            bool empty = false;
            for (int k = 0; k < 3; ++k) {
                const auto u = static_cast<std::size_t>(k);
                const float delta = xc[u] - xp[u];
                const int c = base::nint(delta);
                const int lo = std::max(c - half[u], static_cast<int>(std::ceil(delta - reach[u] - slack)));
                const int hi = std::min(c + half[u], static_cast<int>(std::floor(delta + reach[u] + slack)));
                range[k] = {lo, hi};
                if (lo > hi) empty = true;
            }
            if (empty) continue;
            const std::string op_text = base::trim(SPG.SYMOPSYMB[static_cast<std::size_t>(ieq - 1)]);
            const int n_blank = std::max(1, 22 - static_cast<int>(op_text.size()));
            for (int t1 = range[0][0]; t1 <= range[0][1]; ++t1)
                for (int t2 = range[1][0]; t2 <= range[1][1]; ++t2)
                    for (int t3 = range[2][0]; t3 <= range[2][1]; ++t3) {
                        const Pos p{xp[0] + static_cast<float>(t1), xp[1] + static_cast<float>(t2),
                                    xp[2] + static_cast<float>(t3)};
                        // The distance test before the duplicate test (both only skip): most
                        // positions of the window fail it, and the list can be long.
                        float distance = 0.0f;
                        DISTANCE_CALCULATION(xc, p, distance);
                        if (distance < 0.1f || distance > d_max) continue;
                        bool seen = false;
                        for (const Pos& q : uu)
                            if (std::fabs(q[0] - p[0]) + std::fabs(q[1] - p[1]) + std::fabs(q[2] - p[2]) < 0.01f) {
                                seen = true;
                                break;
                            }
                        if (seen) continue;
                        if (POLY_ATOM_NUMBER >= POLY_CAPACITY) {
                            // The polyhedron holds the central atom and 499 neighbours; a cell far
                            // smaller than d_max has millions, and the volume of a polyhedron costs
                            // the fourth power of its vertex count.
                            blank();
                            IO_MODULE::REMARK(" !! Number of neighbours too large for the polyhedron (max=" +
                                                  std::to_string(POLY_CAPACITY - 1) + ").");
                            blank();
                            return;
                        }
                        uu.push_back(p);
                        ++id;
                        const Pos cart = CellMetrics_Tools::Vector_To_Cartesian("D", p, LIBRARY_CELL);
                        IO_MODULE::WRITE_INFO(
                            "  " + base::fmt_I(id, 3) + ". d(" + label_1_4 + " - " + label_2_4 + ") = " +
                            base::fmt_F(distance, 10, 5) + " A" + std::string(5, ' ') + f3(p, 10, 5) + "  " +
                            "  T=[" + base::fmt_I(t1, 3) + base::fmt_I(t2, 3) + base::fmt_I(t3, 3) + "]  (" + op_text +
                            ")" + std::string(static_cast<std::size_t>(n_blank), ' ') + "{cart. coord. = " +
                            f3(cart, 10, 5) + "}");
                        ++POLY_ATOM_NUMBER;
                        POLY_ATOM_COORD.push_back(p);
                        POLY_ATOM_LABEL.push_back(base::trim(base::cut(label_2, 4)));
                        if (KEYWORD_ACTA) {
                            const std::string cif_label_2 = site_label(i, base::trim(label_2));
                            CIF_DIST_TEXT.push_back(cif_row(cif_label_1, cif_label_2, distance, ieq, {t1, t2, t3}));
                            NB_CIF_DIST = static_cast<int>(CIF_DIST_TEXT.size());
                            // A bond whose site code is unknown from either end stands for no other.
                            int back = 0;
                            std::array<int, 3> shift{};
                            const bool seen_back = code_fits({t1, t2, t3}) &&
                                                   CONN_DETAIL::reverse_operation(xc, ieq, {t1, t2, t3}, back, shift) &&
                                                   code_fits(shift);
                            reverse_rows.push_back(seen_back ? cif_row(cif_label_2, cif_label_1, distance, back, shift)
                                                             : std::string());
                        }
                    }
        }
    }

    if (id == 0) {
        IO_MODULE::WRITE_INFO("   >>> No atom connected to " + label_1 + " until dmax = " + base::fmt_F(d_max, 6, 2) +
                              " A. Try increase dmax !");
        return;
    }

    const int nl = POLY_ATOM_NUMBER - 1;
    if (KEYWORD_ACTA) {
        cif_block("DIST");
        // A request for several atoms meets each bond from both of its atoms: it is written once.
        for (std::size_t k = 0; k < CIF_DIST_TEXT.size(); ++k)
            CONN_DETAIL::write_bond_row_once(base::trim(CIF_DIST_TEXT[k]), reverse_rows[k]);
    }

    std::string file_name;
    bool file_open = false;
    if (CONN_SHAPE) {
        CREATE_CELL_OBJECT();
        file_name = shape_file_name(POLY_ATOM_LABEL[0]);
        base::close_unit(SHAPE_UNIT);
        // Never written over a file read in this run.
        if (!MACROS_MODULE::OUTPUT_IS_A_FILE_READ(file_name)) {
            const int status = base::open_unit(SHAPE_UNIT, file_name, base::OpenMode::Whole);
            file_open = status == 0;
            if (!file_open) IO_MODULE::WRITE_FILE_ERROR(file_name, status);
        }
        if (file_open) {
            auto rec = [](std::string_view line) { base::write_line(SHAPE_UNIT, line); };
            rec("! Input file for SHAPE, created by MIRVANTE (VQ/TOLVA-ORVE Valdun)");
            rec("$ " + base::trim(MAIN_TITLE));
            rec("! Ligands    central atom (line 1 in the atoms list)");
            rec(base::pad(base::adjustl(" " + base::fmt_I(nl, 3) + " " + base::fmt_I(1, 3)), 256));
            rec("! Polyedron will be compared to any kind of polyedra");
            rec("1 2 3 4 5 6 7 8 9 10 11 12 13");
            rec("! Label for the polyedron");
            rec("POLY_" + POLY_ATOM_LABEL[0]);
            rec("! List of cartesian atomic coordinates");
        }
        blank();
    }

    POLY_ATOM_COORD_CART.resize(static_cast<std::size_t>(POLY_ATOM_NUMBER));
    for (int n = 0; n < POLY_ATOM_NUMBER; ++n) {
        const auto u = static_cast<std::size_t>(n);
        POLY_ATOM_COORD_CART[u] = CellMetrics_Tools::Vector_To_Cartesian("D", POLY_ATOM_COORD[u], LIBRARY_CELL);
        if (file_open)
            base::write_line(SHAPE_UNIT, base::pad(base::cut(POLY_ATOM_LABEL[u], 4), 4) + "  " +
                                             f3(POLY_ATOM_COORD_CART[u], 12, 6));
    }

    if (CONN_VOL) {
        const std::span<const Pos> vertices(POLY_ATOM_COORD_CART.data() + 1, static_cast<std::size_t>(nl));
        POLY_VOL = Vector3D_Tools::Volume_Of_Polyhedron(nl, vertices, POLY_ATOM_COORD_CART[0]);
        blank();
        IO_MODULE::WRITE_INFO(std::string(5, ' ') + " >> Polyedron volume = " + base::fmt_F(POLY_VOL, 15, 5) + " A3");
        blank();
        Pos centroid{0.0f, 0.0f, 0.0f};
        for (int k = 0; k < 3; ++k) {
            float sum = 0.0f;
            for (int n = 1; n < POLY_ATOM_NUMBER; ++n) sum += POLY_ATOM_COORD[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)];
            centroid[static_cast<std::size_t>(k)] = sum / static_cast<float>(nl);
        }
        IO_MODULE::WRITE_INFO(std::string(5, ' ') + "  . centroid coordinates:     " + f3(centroid, 10, 5));
        IO_MODULE::WRITE_INFO(std::string(5, ' ') + "  . central atom coordinates: " + f3(POLY_ATOM_COORD[0], 10, 5));
        float d = 0.0f;
        DISTANCE_CALCULATION(centroid, POLY_ATOM_COORD[0], d);
        IO_MODULE::WRITE_INFO(std::string(5, ' ') + "  . distance between central and centroid atoms: " +
                              base::fmt_F(d, 10, 5) + " A");
    }

    // The SHAPE input takes its name only complete.
    if (file_open && IO_MODULE::CLOSE_OUTPUT_FILE(SHAPE_UNIT, file_name)) {
        blank();
        IO_MODULE::WRITE_INFO("   > " + file_name + " for SHAPE has been created (" + "cartesian frame type: " +
                              base::trim(CARTESIAN_FRAME.description) + ").");
        blank();
    }
    CIF_DIST_TEXT.clear();
    CIF_DIST_TEXT.shrink_to_fit();
    NB_CIF_DIST = 0;
}
