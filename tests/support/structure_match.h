// Whether two readings of a structure (model_reader::read_near) hold one structure, whatever the
// cell, origin, axes or group setting each is written in: the count of each element in the cell
// (a cell of another volume, such as the primitive cell of a centred one, counted in the input's),
// each site's neighbours (element and distance) within a radius, and, where asked, each site's
// displacement tensor by its principal values and its displacement along every bond. Sites are
// matched by their surroundings, not by label or order, so that a file written in a subgroup, with
// an orbit split into several sites, matches the orbit it came from. Each difference found is one
// line of text naming the site and what differed, for the message of the test that found it. A file
// read back whose group does not fit its cell differs however cctbx mends it.
#pragma once

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/model_reader.h"

namespace structure_match {

struct Tolerance {
    double radius = 3.5;     // the neighbours compared lie within it (the readings reach beyond)
    double distance = 0.01;  // angstrom, for the precision of the coordinates and cell written
    bool tensors = false;    // compare the displacement tensors too
    double u = 3e-4;         // A^2, for a principal value or a displacement along a bond
    double u_relative = 0.01;
    // Each input site read back under its own label (case ignored), of its element and surrounded
    // as it is: for a change of axes or origin, which keeps every site whole, where a subgroup
    // would split an orbit over sites of other names.
    bool labels = false;
};

// The distances of a site's neighbours of one element, ascending.
using Shell = std::map<std::string, std::vector<double>>;

inline Shell shell_of(const model_reader::Site& s) {
    Shell shell;
    for (const model_reader::Neighbour& n : s.near) shell[n.element].push_back(n.distance);
    for (auto& [element, d] : shell) std::sort(d.begin(), d.end());
    return shell;
}

inline std::string fixed(double v, int decimals) {
    std::ostringstream o;
    o.setf(std::ios::fixed);
    o.precision(decimals);
    o << v;
    return o.str();
}

// How many of the neighbours of one element two sites are compared over: all those within the
// radius of either, so that a neighbour just inside it on one side and just outside on the other
// still pairs with its own.
inline std::size_t compared_count(const std::vector<double>& a, const std::vector<double>& b, double radius) {
    const auto within = [&](const std::vector<double>& d) {
        return static_cast<std::size_t>(std::upper_bound(d.begin(), d.end(), radius) - d.begin());
    };
    return std::max(within(a), within(b));
}

// The first way in which the surroundings of two sites differ, "" when they agree.
inline std::string shell_difference(const Shell& a, const Shell& b, const Tolerance& t) {
    std::set<std::string> elements;
    for (const auto& [e, d] : a) elements.insert(e);
    for (const auto& [e, d] : b) elements.insert(e);
    static const std::vector<double> none;
    for (const std::string& e : elements) {
        const auto ia = a.find(e), ib = b.find(e);
        const std::vector<double>& da = ia == a.end() ? none : ia->second;
        const std::vector<double>& db = ib == b.end() ? none : ib->second;
        const std::size_t n = compared_count(da, db, t.radius);
        for (std::size_t k = 0; k < n; ++k) {
            if (k >= da.size() || k >= db.size()) {
                const bool input_more = k < da.size();
                return e + " neighbour " + std::to_string(k + 1) + " at " +
                       fixed(input_more ? da[k] : db[k], 4) + " A in " + (input_more ? "the input" : "the file read back") +
                       ", none in " + (input_more ? "the file read back" : "the input");
            }
            if (std::fabs(da[k] - db[k]) > t.distance)
                return e + " neighbour " + std::to_string(k + 1) + " at " + fixed(db[k], 4) + " A where the input has " +
                       fixed(da[k], 4) + " A";
        }
    }
    return {};
}

// A site's neighbours within the radius, shortly: "O 1.947 x4, O 1.982 x2, Ti 2.959 x2".
inline std::string shown_shell(const model_reader::Site& s, double radius, std::size_t most = 8) {
    std::vector<std::pair<std::string, int>> groups;
    std::string last;
    for (const model_reader::Neighbour& n : s.near) {
        if (n.distance > radius) break;
        const std::string key = n.element + " " + fixed(n.distance, 3);
        if (key == last) {
            ++groups.back().second;
        } else {
            groups.emplace_back(key, 1);
            last = key;
        }
    }
    std::string text;
    for (std::size_t k = 0; k < groups.size() && k < most; ++k)
        text += (k ? ", " : "") + groups[k].first + (groups[k].second > 1 ? " x" + std::to_string(groups[k].second) : "");
    if (groups.size() > most) text += ", ...";
    return text.empty() ? "none" : text;
}

inline double volume(const std::array<double, 6>& cell) {
    constexpr double rad = 3.14159265358979323846 / 180;
    const double ca = std::cos(cell[3] * rad), cb = std::cos(cell[4] * rad), cg = std::cos(cell[5] * rad);
    const double v = 1 - ca * ca - cb * cb - cg * cg + 2 * ca * cb * cg;
    return v > 0 ? cell[0] * cell[1] * cell[2] * std::sqrt(v) : 0;
}

// The ratio of two cell volumes as the whole number or its inverse that a change of cell gives,
// free of the rounding of the cells written (1 for two cells of one volume).
inline double volume_ratio(double v_in, double v_back) {
    if (v_in <= 0 || v_back <= 0) return 1;
    const double r = v_in / v_back;
    const double whole = std::round(r >= 1 ? r : 1 / r);
    if (std::fabs((r >= 1 ? r : 1 / r) - whole) > 0.01 * whole) return r;
    return r >= 1 ? whole : 1 / whole;
}

// The cell's content of each element: occupancy times multiplicity, summed over the sites, times
// scale (for a reading in a cell of another volume).
using Content = std::map<std::string, double>;

inline Content cell_content(const model_reader::Model& m, double scale = 1) {
    Content content;
    for (const model_reader::Site& s : m.sites) content[s.element] += s.occupancy * s.multiplicity * scale;
    return content;
}

// Each element whose count in the cell differs between the input and a file read back, one line
// each (rescaled: the file's count is given in the input's volume).
inline std::vector<std::string> content_differences(const Content& in, const Content& back, bool rescaled = false) {
    std::set<std::string> elements;
    for (const auto& [e, n] : in) elements.insert(e);
    for (const auto& [e, n] : back) elements.insert(e);
    std::vector<std::string> found;
    for (const std::string& e : elements) {
        const auto ia = in.find(e), ib = back.find(e);
        const double a = ia == in.end() ? 0 : ia->second, b = ib == back.end() ? 0 : ib->second;
        if (std::fabs(a - b) > 0.02 + 1e-3 * a)
            found.push_back(e + " in the cell: " + fixed(b, 2) + (rescaled ? " (in the input's volume)" : "") +
                            " where the input has " + fixed(a, 2));
    }
    return found;
}

inline bool u_near(double a, double b, const Tolerance& t) {
    return std::fabs(a - b) <= t.u + t.u_relative * std::fabs(b);
}

// The first way in which the tensor of a site read back differs from that of the input site it
// matched: its kind, its principal values, or its displacement along the bonds of one length (the
// bonds of one length taken as a set, since their order within it is the reader's).
inline std::string tensor_difference(const model_reader::Site& in, const model_reader::Site& back, const Tolerance& t) {
    // An input site that gives no displacement (a powder structure without its U's) has none to
    // carry: a SHELX atom must give one, and its writer's starting value stands for none.
    if (!in.aniso && in.principal[0] == 0.0 && in.principal[1] == 0.0 && in.principal[2] == 0.0) return {};
    if (in.aniso != back.aniso)
        return std::string(in.aniso ? "anisotropic" : "isotropic") + " in the input, " +
               (back.aniso ? "anisotropic" : "isotropic") + " read back";
    for (std::size_t k = 0; k < 3; ++k)
        if (!u_near(back.principal[k], in.principal[k], t))
            return "principal U " + fixed(back.principal[0], 5) + " " + fixed(back.principal[1], 5) + " " +
                   fixed(back.principal[2], 5) + " where the input has " + fixed(in.principal[0], 5) + " " +
                   fixed(in.principal[1], 5) + " " + fixed(in.principal[2], 5);
    std::map<std::string, std::vector<model_reader::Neighbour>> a, b;
    for (const model_reader::Neighbour& n : in.near) a[n.element].push_back(n);
    for (const model_reader::Neighbour& n : back.near) b[n.element].push_back(n);
    for (auto& [element, bonds] : a) {
        std::vector<model_reader::Neighbour>& other = b[element];
        std::vector<double> da, db;
        for (const auto& n : bonds) da.push_back(n.distance);
        for (const auto& n : other) db.push_back(n.distance);
        const std::size_t n = std::min({compared_count(da, db, t.radius), da.size(), db.size()});
        for (std::size_t from = 0; from < n;) {
            std::size_t to = from + 1;
            while (to < n && da[to] - da[to - 1] <= 2 * t.distance) ++to;
            std::vector<double> ua, ub;
            for (std::size_t k = from; k < to; ++k) {
                ua.push_back(bonds[k].u_along);
                ub.push_back(other[k].u_along);
            }
            std::sort(ua.begin(), ua.end());
            std::sort(ub.begin(), ub.end());
            for (std::size_t k = 0; k < ua.size(); ++k)
                if (!u_near(ub[k], ua[k], t))
                    return "U along the bond to " + element + " at " + fixed(da[from], 3) + " A: " + fixed(ub[k], 5) +
                           " where the input has " + fixed(ua[k], 5);
            from = to;
        }
    }
    return {};
}

// Every difference between the structure of the input and that of a file read back, one line
// each; none when they hold one structure.
inline std::vector<std::string> differences(const model_reader::Model& in, const model_reader::Model& back,
                                            const Tolerance& t) {
    using model_reader::Site;
    std::vector<std::string> found;
    if (back.status != 0) {
        found.push_back("the independent reader refuses the file read back (status " + std::to_string(back.status) +
                        "): " + back.text.substr(0, 400));
        return found;
    }
    if (!back.misfit.empty())
        found.push_back("the group of the file read back, " + back.misfit + ", does not fit its cell " +
                        fixed(back.cell[0], 4) + " " + fixed(back.cell[1], 4) + " " + fixed(back.cell[2], 4) + " " +
                        fixed(back.cell[3], 3) + " " + fixed(back.cell[4], 3) + " " + fixed(back.cell[5], 3) +
                        " (cctbx reads it as " + back.group + ")");
    for (const model_reader::Model* m : {&in, &back})
        for (const Site& s : m->sites)
            if (!s.has_near) {
                found.push_back("site " + s.label + " was read without its neighbours");
                return found;
            }

    // The file read back in a cell of the input's volume.
    const double scale = volume_ratio(volume(in.cell), volume(back.cell));
    for (std::string& line : content_differences(cell_content(in), cell_content(back, scale), scale != 1))
        found.push_back(std::move(line));

    if (t.labels) {
        const auto upper = [](std::string s) {
            for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            return s;
        };
        for (const Site& r : in.sites) {
            const auto it = std::find_if(back.sites.begin(), back.sites.end(),
                                         [&](const Site& b) { return upper(b.label) == upper(r.label); });
            if (it == back.sites.end()) {
                found.push_back("site " + r.label + " is not read back under its label");
            } else if (it->element != r.element) {
                found.push_back("site " + r.label + " is read back as " + it->element + " where the input has " + r.element);
            } else if (const std::string why = shell_difference(shell_of(r), shell_of(*it), t); !why.empty()) {
                found.push_back("site " + r.label + " (read back " + it->label + "): " + why);
            }
        }
    }

    // The sites of one element grouped by their surroundings: each group of the input has as many
    // positions in the cell as the sites read back that are surrounded so.
    std::vector<Shell> shells_in, shells_back;
    for (const Site& s : in.sites) shells_in.push_back(shell_of(s));
    for (const Site& s : back.sites) shells_back.push_back(shell_of(s));
    std::vector<bool> used_in(in.sites.size()), used_back(back.sites.size());
    for (std::size_t i = 0; i < in.sites.size(); ++i) {
        if (used_in[i]) continue;
        const Site& r = in.sites[i];
        double positions_in = 0, positions_back = 0;
        for (std::size_t j = i; j < in.sites.size(); ++j) {
            if (used_in[j] || in.sites[j].element != r.element || !shell_difference(shells_in[i], shells_in[j], t).empty())
                continue;
            used_in[j] = true;
            positions_in += in.sites[j].multiplicity;
        }
        std::string nearest;  // why the closest site of the element read back is not like it
        for (std::size_t j = 0; j < back.sites.size(); ++j) {
            if (used_back[j] || back.sites[j].element != r.element) continue;
            const std::string why = shell_difference(shells_in[i], shells_back[j], t);
            if (!why.empty()) {
                if (nearest.empty()) nearest = "; site " + back.sites[j].label + " read back differs: " + why;
                continue;
            }
            used_back[j] = true;
            positions_back += back.sites[j].multiplicity * scale;
            if (!t.tensors) continue;
            const std::string tensor = tensor_difference(r, back.sites[j], t);
            if (!tensor.empty()) found.push_back("site " + r.label + " (read back " + back.sites[j].label + "): " + tensor);
        }
        if (std::fabs(positions_back - positions_in) > 0.01)
            found.push_back("site " + r.label + " (" + r.element + ", " + shown_shell(r, t.radius) + "): " +
                            fixed(positions_back, 0) + " positions so surrounded in the cell read back" +
                            (scale != 1 ? " (in the input's volume)" : "") + " where the input has " + fixed(positions_in, 0) +
                            (positions_back == 0 ? nearest : std::string()));
    }
    for (std::size_t j = 0; j < back.sites.size(); ++j)
        if (!used_back[j])
            found.push_back("site " + back.sites[j].label + " read back (" + back.sites[j].element + ", " +
                            shown_shell(back.sites[j], t.radius) + ") is surrounded as no input site is");
    return found;
}

// The differences as the lines of a test's message.
inline std::string joined(const std::vector<std::string>& lines, std::size_t most = 12) {
    std::string text;
    for (std::size_t k = 0; k < lines.size() && k < most; ++k) text += "  " + lines[k] + "\n";
    if (lines.size() > most) text += "  ... and " + std::to_string(lines.size() - most) + " more\n";
    return text;
}

}  // namespace structure_match
