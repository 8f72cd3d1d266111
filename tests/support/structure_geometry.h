// The structure of a file as cctbx reads it, in what stays the same in every setting of it:
// tests/tools/structure_geometry.py run with /usr/bin/python3 as
// "structure_geometry.py <kind> <file> <cutoff>" (kind "cif" or "ins"), its lines parsed into the
// cell volume, the atoms of each element in the cell and every site's neighbour distances, so
// that a test finds an input's structure in a file written after a change of axes or origin.
#pragma once

#include <cctype>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/base/output_lines.h"
#include "tests/support/tool_run.h"

namespace structure_geometry {

struct Geometry {
    int status = -1;   // 0 read, 2 refused, 77 cctbx is not installed, -1 not run
    std::string text;  // what the tool printed, for messages
    double volume = 0;
    std::map<std::string, double> counts;               // element: atoms in the cell
    std::map<std::string, std::vector<double>> sites;   // label in capitals: sorted distances
    std::map<std::string, std::string> elements;        // label in capitals: element
};

inline Geometry read(const std::string& kind, const std::string& file, double cutoff) {
    const test_support::ToolRun run =
        test_support::run_tool("structure_geometry.py", {kind, file, std::to_string(cutoff)}, 77);
    Geometry g;
    g.status = run.status;
    for (const std::string& line : test_support::lines_of(run.out)) {
        g.text += line + "\n";
        std::istringstream in(line);
        std::string word;
        in >> word;
        if (word == "volume") {
            in >> g.volume;
        } else if (word == "count") {
            std::string element;
            double n = 0;
            in >> element >> n;
            g.counts[element] = n;
        } else if (word == "site") {
            std::string label, element;
            in >> label >> element;
            for (char& c : label) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            std::vector<double>& d = g.sites[label];
            for (double v; in >> v;) d.push_back(v);
            g.elements[label] = element;
        }
    }
    return g;
}

// How the structure of `written` differs from that of `input` ("" when it is the same): the
// atoms of each element per volume, and for every site of the input the same site, of the same
// element, with the same neighbour distances (within `tolerance` A).
inline std::string differences(const Geometry& input, const Geometry& written, double tolerance = 0.002) {
    std::ostringstream why;
    if (input.volume <= 0 || written.volume <= 0) return "no volume read";
    const double scale = written.volume / input.volume;
    for (const auto& [element, n] : input.counts) {
        const auto it = written.counts.find(element);
        const double m = it == written.counts.end() ? 0.0 : it->second;
        if (std::fabs(m - n * scale) > 1e-3 * std::max(1.0, n * scale))
            why << element << ": " << m << " atoms in the cell where " << n * scale << " are expected\n";
    }
    if (written.counts.size() != input.counts.size()) why << "other elements\n";
    for (const auto& [label, d] : input.sites) {
        const auto it = written.sites.find(label);
        if (it == written.sites.end()) {
            why << label << " is missing\n";
            continue;
        }
        if (written.elements.at(label) != input.elements.at(label)) why << label << " is another element\n";
        bool same = it->second.size() == d.size();
        for (std::size_t k = 0; same && k < d.size(); ++k) same = std::fabs(it->second[k] - d[k]) <= tolerance;
        if (!same) {
            why << label << ": " << it->second.size() << " neighbours where the input has " << d.size() << " (";
            for (double v : it->second) why << ' ' << v;
            why << " )\n";
        }
    }
    return why.str();
}

}  // namespace structure_geometry
