// Whole-program runs of SUPERCELL: the supercell's own files hold the whole supercell in P 1,
// as cctbx reads it (every atom of the cell repeated, each site with the input's neighbours),
// and the model stays the structure given, which CREATE_CIF and CREATE_INS write afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/base/output_lines.h"
#include "tests/cli/cli_run.h"
#include "tests/support/model_reader.h"
#include "tests/support/reader_missing.h"

namespace {

using Folder = test_support::RunFolderWithEmptySettings;
using model_reader::Model;

constexpr double kPi = 3.14159265358979323846;

// The sites of the cell: every site under every operator of the model, brought into the
// cell, each position once.
struct CellAtom {
    std::string element;
    std::array<double, 3> x;
};
std::vector<CellAtom> cell_atoms(const Model& m) {
    std::vector<std::array<int, 12>> ops;
    std::istringstream list(m.ops);
    std::string op;
    while (std::getline(list, op, ';')) {
        std::istringstream in(op);
        std::array<int, 12> o{};
        for (int& v : o) in >> v;
        ops.push_back(o);
    }
    std::vector<CellAtom> atoms;
    for (const model_reader::Site& s : m.sites) {
        for (const auto& o : ops) {
            std::array<double, 3> y{};
            for (int r = 0; r < 3; ++r) {
                y[r] = o[9 + r] / 24.0;
                for (int c = 0; c < 3; ++c) y[r] += o[3 * r + c] * s.xyz[c];
                y[r] -= std::floor(y[r] + 1e-6);
            }
            const bool known = std::any_of(atoms.begin(), atoms.end(), [&](const CellAtom& a) {
                for (int k = 0; k < 3; ++k) {
                    const double d = a.x[k] - y[k];
                    if (std::fabs(d - std::round(d)) > 1e-4) return false;
                }
                return true;
            });
            if (!known) atoms.push_back({s.element, y});
        }
    }
    return atoms;
}

// Each atom of the cell with the distances to its neighbours within 4 A, in mA: the set of
// the different environments by element, and the number of atoms of each element.
struct Environments {
    std::set<std::pair<std::string, std::vector<long>>> kinds;
    std::map<std::string, int> count;
};
Environments environments(const Model& m) {
    const std::array<double, 6>& c = m.cell;
    const double ca = std::cos(c[3] * kPi / 180), cb = std::cos(c[4] * kPi / 180), cg = std::cos(c[5] * kPi / 180);
    const double g[3][3] = {{c[0] * c[0], c[0] * c[1] * cg, c[0] * c[2] * cb},
                            {c[0] * c[1] * cg, c[1] * c[1], c[1] * c[2] * ca},
                            {c[0] * c[2] * cb, c[1] * c[2] * ca, c[2] * c[2]}};
    const std::vector<CellAtom> atoms = cell_atoms(m);
    Environments e;
    for (const CellAtom& a : atoms) {
        std::vector<long> d;
        for (const CellAtom& b : atoms)
            for (int i = -1; i <= 1; ++i)
                for (int j = -1; j <= 1; ++j)
                    for (int k = -1; k <= 1; ++k) {
                        const double v[3] = {b.x[0] + i - a.x[0], b.x[1] + j - a.x[1], b.x[2] + k - a.x[2]};
                        double s = 0;
                        for (int p = 0; p < 3; ++p)
                            for (int q = 0; q < 3; ++q) s += v[p] * g[p][q] * v[q];
                        const double r = std::sqrt(s);
                        if (r > 0.01 && r < 4.0) d.push_back(std::lround(r * 1000));
                    }
        std::sort(d.begin(), d.end());
        e.kinds.insert({a.element, d});
        ++e.count[a.element];
    }
    return e;
}

std::set<std::string> labels(const Model& m) {
    std::set<std::string> out;
    for (const model_reader::Site& s : m.sites) out.insert(s.label);
    return out;
}

}  // namespace

// Fixture A: the supercell file holds the 8 carbons of twice the monoclinic cell, each with the
// neighbours of C1 in P 1 21/c 1; the CIF and the instruction file written after SUPERCELL are
// the typed model, cell, group and atom as given.
TEST(Supercell, TheModelStaysAndTheSupercellFileHoldsTheWholeCell) {
    Folder dir;
    const test_support::RunResult r = dir.run(
        {}, "\nCELL 5 6 7 90 100 90\nSPGR P 1 21/c 1\nATOM C1 C 0.1 0.2 0.3\nSUPERCELL 2 1 1 INS\nCREATE_CIF\n"
            "CREATE_INS\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(test_support::holds(r.out, "    >> supercell.ins file has been created.")) << r.out;
    const std::vector<Model> m =
        model_reader::read({"cif", dir.file("mirvante_.cif"), "ins", dir.file("mirvante.ins"), "ins",
                            dir.file("supercell.ins")});
    if (m[0].status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
    for (const Model& model : m) ASSERT_EQ(model.status, 0) << model.text;
    const Model& cif = m[0];
    const Model& ins = m[1];
    const Model& super = m[2];
    for (const Model& model : {cif, ins}) {
        EXPECT_EQ(model.cell, (std::array<double, 6>{5, 6, 7, 90, 100, 90})) << model.text;
        EXPECT_EQ(model.ops, "-1 0 0 0 -1 0 0 0 -1 0 0 0;-1 0 0 0 1 0 0 0 -1 0 12 12;1 0 0 0 -1 0 0 0 1 0 12 12;"
                             "1 0 0 0 1 0 0 0 1 0 0 0")
            << model.text;
        ASSERT_EQ(model.sites.size(), 1u) << model.text;
        EXPECT_EQ(model.sites[0].label, "C1");
        EXPECT_EQ(model.sites[0].xyz, (std::array<double, 3>{0.1, 0.2, 0.3}));
    }

    EXPECT_EQ(super.cell, (std::array<double, 6>{10, 6, 7, 90, 100, 90})) << super.text;
    EXPECT_EQ(super.group, "P 1");
    EXPECT_EQ(super.unit, "8.00");
    EXPECT_EQ(labels(super).size(), 8u) << super.text;
    const Environments want = environments(cif), got = environments(super);
    EXPECT_EQ(want.count, (std::map<std::string, int>{{"C", 4}}));
    ASSERT_FALSE(want.kinds.empty() || want.kinds.begin()->second.empty()) << cif.text;
    EXPECT_EQ(got.count, (std::map<std::string, int>{{"C", 8}}));
    EXPECT_EQ(got.kinds, want.kinds);
}

// NaCl read from its CIF, no site report first: the instruction file of SUPERCELL 2 1 1 holds
// the 8 sodium and 8 chlorine atoms of twice the face-centred cell, each with the six
// neighbours at a/2 and the rest of the rock-salt environment; the PCR file of 2 2 2, read
// back by the program, gives 32 of each. The CIF written afterwards is the input's structure,
// F m -3 m with its two fully occupied sites.
TEST(Supercell, RockSaltFilesWithoutASiteReport) {
    Folder dir;
    const std::string fixture = std::string(MIRVANTE_TEST_DATA) + "/real/cif/NaCl.cif";
    std::filesystem::copy_file(fixture, dir.file("NaCl.cif"));
    const test_support::RunResult r =
        dir.run({}, "\nREAD_CIF NaCl.cif\nSUPERCELL 2 1 1 INS\nCREATE_CIF model.cif\nEND\n");
    EXPECT_EQ(r.status, 0);
    std::filesystem::rename(dir.file("supercell.ins"), dir.file("first.ins"));
    const test_support::RunResult p = dir.run({}, "\nREAD_CIF NaCl.cif\nSUPERCELL 2 2 2 PCR\nEND\n");
    EXPECT_TRUE(test_support::holds(p.out, "   >> supercell.pcr file has been created.")) << p.out;
    EXPECT_FALSE(std::filesystem::exists(dir.file("supercell.ins")));
    const test_support::RunResult back =
        dir.run({}, "\nREAD_PCR supercell.pcr\nCREATE_CIF from_pcr.cif\nEND\n");
    EXPECT_EQ(back.status, 0);

    const std::vector<Model> m = model_reader::read({"cif", fixture, "cif", dir.file("model.cif"), "ins",
                                                     dir.file("first.ins"), "cif", dir.file("from_pcr.cif")});
    if (m[0].status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
    for (const Model& model : m) ASSERT_EQ(model.status, 0) << model.text;
    const Model& input = m[0];
    EXPECT_EQ(m[1].ops, input.ops);
    EXPECT_EQ(m[1].cell, input.cell);
    ASSERT_EQ(m[1].sites.size(), 2u) << m[1].text;
    for (const model_reader::Site& s : m[1].sites) EXPECT_EQ(s.occupancy, 1.0) << m[1].text;

    const Environments want = environments(input);
    ASSERT_EQ(want.count, (std::map<std::string, int>{{"Cl", 4}, {"Na", 4}}));
    const Model& ins = m[2];
    EXPECT_EQ(ins.group, "P 1");
    EXPECT_NEAR(ins.cell[0], 2 * input.cell[0], 1e-4) << ins.text;
    EXPECT_EQ(ins.unit, "8.00 8.00");
    EXPECT_EQ(labels(ins).size(), 16u) << ins.text;
    const Environments got = environments(ins);
    EXPECT_EQ(got.count, (std::map<std::string, int>{{"Cl", 8}, {"Na", 8}}));
    EXPECT_EQ(got.kinds, want.kinds);

    const Model& pcr = m[3];
    EXPECT_NEAR(pcr.cell[2], 2 * input.cell[2], 1e-4) << pcr.text;
    const Environments from_pcr = environments(pcr);
    EXPECT_EQ(from_pcr.count, (std::map<std::string, int>{{"Cl", 32}, {"Na", 32}}));
    EXPECT_EQ(from_pcr.kinds, want.kinds);
}

// A database CIF gives the sites on the three-fold axes of 6H silicon carbide (P 63) as
// 0.3333 0.6667 z: the images of each such site under the group are one atom, as its
// multiplicity (2) counts it, so the supercell holds each atom once. cctbx:
// xs = iotbx.cif.reader(file_path=...).build_crystal_structures(); p1 = xs.expand_to_p1()
// holds 12 atoms, and p1.change_basis(sgtbx.change_of_basis_op("x/2,y/2,z")).expand_to_p1()
// 48, 24 C and 24 Si, the nearest two 1.896 A apart (Si-C along c).
TEST(Supercell, SitesGivenToFourDecimalsAreEachWrittenOnce) {
    Folder dir;
    std::filesystem::copy_file(std::string(MIRVANTE_TEST_DATA) + "/cif/SiC_6H_P63.cif", dir.file("SiC_6H_P63.cif"));
    const test_support::RunResult r = dir.run({}, "\nREAD_CIF SiC_6H_P63.cif\nSUPERCELL 2 2 1 INS\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(test_support::holds(r.out, " Number of atoms in the supercell:       48")) << r.out;
    const std::vector<Model> m = model_reader::read({"ins", dir.file("supercell.ins")});
    if (m[0].status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
    ASSERT_EQ(m[0].status, 0) << m[0].text;
    const Model& super = m[0];
    EXPECT_EQ(super.group, "P 1");
    EXPECT_EQ(super.unit, "24.00 24.00") << super.text;
    EXPECT_EQ(labels(super).size(), 48u) << super.text;
    const Environments got = environments(super);
    EXPECT_EQ(got.count, (std::map<std::string, int>{{"C", 24}, {"Si", 24}}));
    long nearest = 1000000;
    for (const auto& [element, distances] : got.kinds)
        if (!distances.empty()) nearest = std::min(nearest, distances.front());
    EXPECT_NEAR(nearest, 1896, 2) << super.text;
}
