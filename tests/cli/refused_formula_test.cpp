// A structure CIF whose formula names a species no element table holds: the formula is said
// and refused, and the structure keeps the group, the operators and the atoms it was read with,
// at the prompt and in a command file, in the listing of the operators, in APPLY_OP and in the
// session CIF, against cctbx's reading of the same file.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"
#include "tests/support/model_reader.h"

namespace {

using test_support::count_of;
using test_support::holds;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

struct Op {
    std::array<double, 9> r{};
    std::array<double, 3> t{};
};

// cctbx's operators as model_read.py prints them: "R11 .. R33 t1 t2 t3" in 24ths, joined by ";".
std::vector<Op> operators_of(const std::string& ops) {
    std::vector<Op> out;
    std::stringstream all(ops);
    std::string one;
    while (std::getline(all, one, ';')) {
        std::istringstream in(one);
        Op op;
        for (double& v : op.r) in >> v;
        for (double& v : op.t) {
            in >> v;
            v /= 24.0;
        }
        out.push_back(op);
    }
    return out;
}

// The equivalents APPLY_OP lists: "ATOM:     F1_2     F  0.33281  0.92607  0.73757".
std::vector<std::array<double, 3>> equivalents_of(const std::string& out, const std::string& label) {
    std::vector<std::array<double, 3>> found;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream in(line);
        std::string word, name, type;
        if (!(in >> word) || word != "ATOM:" || !(in >> name >> type)) continue;
        if (name.rfind(label + "_", 0) != 0) continue;
        std::array<double, 3> x{};
        if (in >> x[0] >> x[1] >> x[2]) found.push_back(x);
    }
    return found;
}

bool same_site(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    for (int i = 0; i < 3; ++i) {
        const double d = a[i] - b[i];
        if (std::fabs(d - std::round(d)) > 2e-4) return false;
    }
    return true;
}

// Every equivalent of every site of cctbx's reading is one APPLY_OP lists, and no other.
void expect_equivalents_of(const std::string& out, const model_reader::Model& m) {
    const std::vector<Op> ops = operators_of(m.ops);
    ASSERT_FALSE(ops.empty()) << m.text;
    for (const model_reader::Site& s : m.sites) {
        const std::vector<std::array<double, 3>> listed = equivalents_of(out, s.label);
        EXPECT_EQ(listed.size(), ops.size()) << s.label << "\n" << out;
        for (const Op& op : ops) {
            std::array<double, 3> x{};
            for (int i = 0; i < 3; ++i)
                x[i] = op.r[3 * i] * s.xyz[0] + op.r[3 * i + 1] * s.xyz[1] + op.r[3 * i + 2] * s.xyz[2] + op.t[i];
            bool seen = false;
            for (const auto& y : listed) seen = seen || same_site(x, y);
            EXPECT_TRUE(seen) << s.label << " " << x[0] << " " << x[1] << " " << x[2];
        }
    }
}

struct Fixture {
    std::string name, text;
};

std::vector<Fixture> fixtures() {
    const std::string data = MIRVANTE_TEST_DATA;
    // thpp's CIF as its program wrote it, with a formula of its three species and one unknown.
    std::string thpp = test_support::read_file(data + "/cif/thpp.cif");
    const std::size_t volume = thpp.find("_cell_volume");
    thpp.insert(thpp.find('\n', volume) + 1, "_chemical_formula_sum             'C10.50 F2 N3.50 Xx'\n");
    return {{"thpp_xx.cif", thpp}, {"xx_unknown_type.cif", test_support::read_file(data + "/cif/xx_unknown_type.cif")}};
}

TEST(RefusedFormula, TheStructureKeepsItsOperatorsAtThePrompt) {
    for (const Fixture& f : fixtures()) {
        SCOPED_TRACE(f.name);
        Folder dir;
        dir.write(f.name, f.text);
        const std::vector<model_reader::Model> input = model_reader::read({"cif", dir.file(f.name)});
        ASSERT_EQ(input[0].status, 0) << input[0].text;
        const RunResult r = dir.run({}, "ACTA\nREAD_CIF " + f.name + "\nAPPLY_OP\nWRITE_SYM_OP\nEND\n");
        EXPECT_EQ(count_of(r.out, "     !!! Xx: incorrect atomic symbol !!!"), 1) << r.out;
        EXPECT_FALSE(holds(r.out, "No valid symmetry operation")) << r.out;
        EXPECT_FALSE(holds(r.out, "Molecular features")) << r.out;
        expect_equivalents_of(r.out, input[0]);

        // The session CIF holds the structure as read: cctbx finds the same operators and sites.
        const std::vector<model_reader::Model> session = model_reader::read({"cif", dir.file("mirvante.cif")});
        ASSERT_EQ(session[0].status, 0) << session[0].text << test_support::read_file(dir.file("mirvante.cif"));
        EXPECT_EQ(session[0].ops, input[0].ops);
        ASSERT_EQ(session[0].sites.size(), input[0].sites.size());
        for (std::size_t i = 0; i < input[0].sites.size(); ++i) {
            EXPECT_EQ(session[0].sites[i].label, input[0].sites[i].label);
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(session[0].sites[i].xyz[k], input[0].sites[i].xyz[k], 1e-5) << input[0].sites[i].label;
        }
    }
}

// A command file runs on after the refused formula, with the operators of the file.
TEST(RefusedFormula, ACommandFileRunsOnWithTheOperatorsRead) {
    for (const Fixture& f : fixtures()) {
        SCOPED_TRACE(f.name);
        Folder dir;
        dir.write(f.name, f.text);
        dir.write("job.cfl", "READ_CIF " + f.name + "\nAPPLY_OP\n");
        const std::vector<model_reader::Model> input = model_reader::read({"cif", dir.file(f.name)});
        ASSERT_EQ(input[0].status, 0) << input[0].text;
        const RunResult r = dir.run({"job.cfl"}, "");
        EXPECT_EQ(count_of(r.out, "     !!! Xx: incorrect atomic symbol !!!"), 1) << r.out;
        expect_equivalents_of(r.out, input[0]);
    }
}

}  // namespace
