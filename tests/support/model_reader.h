// The independent reading of a whole structure: tests/tools/model_read.py run with /usr/bin/python3
// as "model_read.py <kind> <file> [structure]" (kind "cif", "ins", "pdb" (gemmi), "pdb_cctbx" or "hkl"), its lines parsed
// into the cell and its su's, the group's operators and every site, so that a test compares the
// model of an input file with the model the program read or wrote. Read with a radius (read_near),
// each site also carries its neighbours and principal displacements, which no setting changes.
//
// `tests/tools/model_read.py` reads a structure (CIF and SHELX files with cctbx, PDB files with
// gemmi) or a reflection file (with cctbx) and prints the model in one canonical form: the cell and
// its su's, every operator of the group, every site with its element, coordinates, occupancy,
// multiplicity and U, for a CIF that gives its formula and Z the density they make with cctbx's
// atomic weights, and for a CIF the content, F(000) and density of its atoms; given a
// Hermann-Mauguin symbol alone (`symbol TEXT`, as a PCR or CFL file writes it), the group gemmi's
// table names by it and its operators; `tests/support/model_reader.h` runs it and parses the
// models, for the real-file corpus test. With `--near R` (`model_reader::read_near`) it adds every
// site's neighbours within R, with the site's displacement along each bond, and its principal
// displacements; `tests/support/structure_match.h` compares two such readings as one structure in
// any setting (element counts in the cell, each site's surroundings, the tensors), for
// `tests/cli/real_file_roads_test.cpp`, which takes every real CIF through the CEL, ACE, PDB and
// SHELX files and back and through RHOMB_HEX, HEX_RHOMB and MAT to a CIF and an instruction file,
// and for `tests/cli/setting_change_test.cpp`, which finds each input site under its own label in
// the CIF and instruction file written after RHOMB_HEX, HEX_RHOMB and MAT (`Tolerance::labels`).
// Its count of each element in the cell (`cell_content`, `content_differences`) also serves
// `tests/cli/occupancy_roads_test.cpp`, which reads the CEL, ACE, PDB, SHELX and PCR files written
// from real CIFs with special positions and partial occupancies, writes each structure read as an
// instruction file, a PCR file and a CIF, with and without LST_ATOMS and CREATE_CFL before them,
// and finds the input's content in each (the PCR file's from its Occ column).
#pragma once

#include <array>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/base/output_lines.h"
#include "tests/support/tool_run.h"

namespace model_reader {

// An atom near a site: its element, its distance, and the site's mean-square displacement along
// the bond to it (its Uiso for an isotropic site).
struct Neighbour {
    std::string element;
    double distance = 0, u_along = 0;
};

struct Site {
    std::string label, element;
    std::array<double, 3> xyz{};
    double occupancy = 0;
    int multiplicity = 0;
    bool aniso = false;
    std::array<double, 6> u{};  // U_iso first, or U11 U22 U33 U12 U13 U23
    bool has_near = false;
    std::vector<Neighbour> near;     // by distance, within the radius the reading was given
    std::array<double, 3> principal{};  // the eigenvalues of Ucart, ascending
};

struct Model {
    int status = -1;  // 0 read, 2 refused, 77 the reader is not installed, -1 not run
    std::string text;  // what the tool printed, for messages
    std::array<double, 6> cell{}, su{};
    std::string group, ops;
    // Of a CIF whose own operators or symbol give a group that does not fit its cell (the group
    // above is then the one cctbx put in its place): that group's symbol.
    std::string misfit;
    std::string sfac, unit;  // of an instruction file
    bool no_sites = false;   // a file of cards without atoms
    std::vector<Site> sites;
    long reflections = -1;
    double rint = -1;
    double r_f = -1;  // of a reflection file read with a CIF: R(F) of the CIF's atoms against it
    // Of a CIF block giving its formula and Z: -1 when it gives neither, 0 for a formula the
    // reader does not parse.
    double density = -1;
    // Of a CIF's atoms (cctbx): each element's count in the whole cell, F(000) and the density
    // they give in the cell; -1 when not read.
    std::vector<std::pair<std::string, double>> content;
    double f000 = -1, atoms_density = -1;
};

// One reading from the lines the tool printed for it.
inline Model parse(const std::vector<std::string>& lines, int status) {
    Model m;
    m.status = status;
    for (const std::string& line : lines) {
        m.text += line + "\n";
        std::istringstream in(line);
        std::string word;
        in >> word;
        const std::string rest = line.size() > word.size() + 1 ? line.substr(word.size() + 1) : std::string();
        if (word == "cell") {
            for (double& v : m.cell) in >> v;
        } else if (word == "su") {
            for (double& v : m.su) in >> v;
        } else if (word == "group") {
            m.group = rest;
        } else if (word == "misfit") {
            m.misfit = rest;
        } else if (word == "ops") {
            m.ops = rest;
        } else if (word == "sfac") {
            m.sfac = rest;
        } else if (word == "unit") {
            m.unit = rest;
        } else if (word == "sites") {
            m.no_sites = true;
        } else if (word == "reflections") {
            in >> m.reflections;
        } else if (word == "rint") {
            in >> m.rint;
        } else if (word == "r_f") {
            in >> m.r_f;
        } else if (word == "density") {
            if (!(in >> m.density)) m.density = 0;
        } else if (word == "content") {
            std::pair<std::string, double> count;
            while (in >> count.first >> count.second) m.content.push_back(count);
        } else if (word == "f000") {
            in >> m.f000;
        } else if (word == "atoms_density") {
            in >> m.atoms_density;
        } else if (word == "site") {
            Site s;
            std::string kind;
            in >> s.label >> s.element >> s.xyz[0] >> s.xyz[1] >> s.xyz[2] >> s.occupancy >> s.multiplicity >> kind;
            s.aniso = kind == "aniso";
            for (std::size_t k = 0; k < (s.aniso ? 6u : 1u); ++k) in >> s.u[k];
            m.sites.push_back(s);
        } else if ((word == "near" || word == "principal") && !m.sites.empty()) {
            // Each follows the line of its own site.
            Site& s = m.sites.back();
            std::string label;
            in >> label;
            if (word == "principal") {
                for (double& v : s.principal) in >> v;
                continue;
            }
            s.has_near = true;
            for (Neighbour n; in >> n.element >> n.distance >> n.u_along;) s.near.push_back(n);
        }
    }
    return m;
}

// Reads the files given as kind and file pairs ("cif", "a.cif", "pdb", "a.pdb", ...) in one run of
// the tool, one model per pair in their order; every model has the status 77 when the tool could
// not start its readers at all.
inline std::vector<Model> read(const std::vector<std::string>& words, const std::vector<std::string>& options = {}) {
    const std::size_t pairs = words.size() / 2;
    std::vector<Model> models(pairs);
    std::vector<std::string> all = options;
    all.insert(all.end(), words.begin(), words.end());
    const test_support::ToolRun run = test_support::run_tool("model_read.py", all, 77);
    const int status = run.status;
    const std::vector<std::string> lines = test_support::lines_of(run.out);
    if (pairs == 1) {
        models[0] = parse(lines, status);
        return models;
    }
    std::size_t at = 0;
    std::vector<std::string> one;
    for (const std::string& line : lines) {
        if (line.compare(0, 6, "model ") == 0) {
            one.clear();
        } else if (line.compare(0, 7, "status ") == 0 && at < pairs) {
            models[at++] = parse(one, std::stoi(line.substr(7)));
        } else {
            one.push_back(line);
        }
    }
    for (; at < pairs; ++at) models[at] = parse(one, status == 0 ? -1 : status);
    return models;
}

// As read, with every site's neighbours within radius angstrom and its principal displacements.
inline std::vector<Model> read_near(const std::vector<std::string>& words, double radius) {
    std::ostringstream r;
    r << radius;
    return read(words, {"--near", r.str()});
}

}  // namespace model_reader
