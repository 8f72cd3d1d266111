// A formula sum with groups in parentheses, as the databases write them, is read with its
// groups: a group counts its species once, a count after it multiplies them. Its weight,
// density and F(000) are pymatgen's reading of the formula with cctbx's weights and atomic
// numbers (tests/tools/formula_figures.py), whether the formula comes from a CIF, from CHEM or
// from a P4P file. A formula refused ends nothing after a P4P or a reflection CIF was read, and
// a P4P file's formula is the content it gives.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "base/Stop.h"
#include "cli_run.h"
#include "tests/support/cif_reader.h"
#include "tests/support/reader_missing.h"
#include "tests/support/tool_run.h"

namespace {

using test_support::RunResult;

std::string data(const std::string& path) { return test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/" + path); }

struct Figures {
    int status = -1;
    std::map<std::string, double> species;  // per formula unit
    double weight = 0, f000 = 0, density = 0;
};

// The independent figures of the formula in the cell with Z formula units.
Figures reference(const std::string& formula, const std::string& z, const std::string& cell) {
    std::vector<std::string> words = {formula, z};
    std::istringstream in(cell);
    for (std::string w; in >> w;) words.push_back(w);
    const test_support::ToolRun run = test_support::run_tool("formula_figures.py", words, 127);
    Figures f;
    f.status = run.status;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> p;
        std::istringstream fields(line);
        for (std::string w; std::getline(fields, w, '|');) p.push_back(w);
        if (p.size() == 3 && p[0] == "species") f.species[p[1]] = std::stod(p[2]);
        if (p.size() != 2) continue;
        if (p[0] == "weight") f.weight = std::stod(p[1]);
        if (p[0] == "f000") f.f000 = std::stod(p[1]);
        if (p[0] == "density") f.density = std::stod(p[1]);
    }
    return f;
}

// The first number after the pattern in the text; -1 when there is none.
double number_after(const std::string& text, const std::string& pattern) {
    std::smatch m;
    if (!std::regex_search(text, m, std::regex(pattern + R"(\s*([0-9.]+))"))) return -1;
    return std::stod(m[1]);
}

// The figures the program gives: F(000) from the read or CHEM line's report, the rest from
// WRITE_CHEM, with the content of the cell per species.
void expect_figures(const std::string& out, const Figures& f, double z, const std::string& where) {
    SCOPED_TRACE(where);
    const std::size_t chem = out.find(">> Input command: WRITE_CHEM");
    ASSERT_NE(chem, std::string::npos) << out;
    const std::string before = out.substr(0, chem), listing = out.substr(chem);
    EXPECT_NEAR(number_after(listing, R"(\. weight\s+:)"), f.weight, 0.006) << listing;
    EXPECT_NEAR(number_after(listing, R"(\. density\s+:)"), f.density, 0.0015) << listing;
    EXPECT_NEAR(number_after(before, R"(\. F000\s+=)"), f.f000, 0.06) << before;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(listing, m, std::regex(R"(\. content\s+:([^\n]*))"))) << listing;
    const std::string content = m[1];
    std::map<std::string, double> listed;
    const std::regex pair(R"(([A-Z][a-z]?)\s+([0-9.]+))");
    for (auto it = std::sregex_iterator(content.begin(), content.end(), pair); it != std::sregex_iterator(); ++it)
        listed[(*it)[1]] = std::stod((*it)[2]);
    ASSERT_EQ(listed.size(), f.species.size()) << content;
    for (const auto& [element, count] : f.species) EXPECT_NEAR(listed[element], count * z, 0.006) << element;
}

struct Case {
    std::string formula;  // as pymatgen reads it
    std::string z, cell;
    std::string fixture;  // a CIF of tests/data/formula_groups; empty: CHEM typed
};

const std::vector<Case>& cases() {
    static const std::vector<Case> c = {
        {"(Sr0.7 Y0.3) Co O2.62", "1", "3.8268 3.8268 3.8268 90 90 90", "SrYCoO_perovskite.cif"},
        {"(K.88 Na.06 Rb.05 Ca.01) Li1.57 Al2.07 Si3.36 O10.47 (F1.53 H.47)", "2", "5.209 9.011 10.149 90 100.77 90",
         "lepidolite.cif"},
        {"K Al (S O4)2 (H2 O)12", "4", "12.157 12.157 12.157 90 90 90", "potassium_alum.cif"},
        {"(Sr0.7 Y0.3) Co O2.62", "1", "3.8268 3.8268 3.8268 90 90 90", ""},
        {"(K.88 Na.06 Rb.05 Ca.01) Li1.57 Al2.07 Si3.36 O10.47 (F1.53 H.47)", "2", "5.209 9.011 10.149 90 100.77 90", ""},
        {"K Al (SO4)2 (H2O)12", "4", "12.157 12.157 12.157 90 90 90", ""},
        {"Ba(SO4)2", "4", "7.157 8.884 5.457 90 90 90", ""},
        {"(SO4)2 Fe(CN)6", "2", "10 10 10 90 90 90", ""},
    };
    return c;
}

TEST(FormulaGroups, WeightDensityAndF000OfEveryRoadAreCctbxsFiguresOfTheGroups) {
    for (const Case& c : cases()) {
        const Figures f = reference(c.formula, c.z, c.cell);
        if (f.status == 77) MIRVANTE_READER_MISSING("python3-pymatgen python3-cctbx") << "pymatgen or cctbx is missing";
        ASSERT_EQ(f.status, 0) << c.formula;
        test_support::RunFolderWithEmptySettings dir;
        std::string script;
        if (!c.fixture.empty()) {
            dir.write(c.fixture, data("formula_groups/" + c.fixture));
            script = "READ_CIF " + c.fixture + "\n";
        } else {
            // Between quotes, as a file writes it, or bare.
            script = "CELL " + c.cell + "\nZ " + c.z + "\nCHEM '" + c.formula + "'\n";
        }
        const RunResult r = dir.run({}, script + "WRITE_CHEM\nEND\n");
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_EQ(r.out.find("Wrong"), std::string::npos) << r.out;
        expect_figures(r.out, f, std::stod(c.z), c.fixture.empty() ? "CHEM " + c.formula : c.fixture);
    }
}

// READ_CIF of a file whose formula names a species no table holds says so and goes on, after
// a P4P file or a reflection CIF was read as without them; a command file runs on to its end
// and ends failed, for the formula was not taken.
TEST(FormulaGroups, ARefusedFormulaEndsNothingAfterAP4PFileOrAReflectionCif) {
    for (const std::string& before : {"READ_P4P sample_0m.p4p", "FILE cu6.cif", "CELL 5 5 5 90 90 90"}) {
        SCOPED_TRACE(before);
        test_support::RunFolderWithEmptySettings dir;
        dir.write("sample_0m.p4p", data("p4p/sample_0m.p4p"));
        dir.write("cu6.cif", data("ub_digits/cu6.cif"));
        dir.write("xx_unknown_type.cif", data("cif/xx_unknown_type.cif"));
        const std::string lines = before + "\nREAD_CIF xx_unknown_type.cif\nWRITE_CELL\n";
        const RunResult keyboard = dir.run({}, lines + "END\n");
        EXPECT_EQ(keyboard.status, 0);
        dir.write("job.cfl", lines);
        const RunResult list = dir.run({"job.cfl"}, "");
        EXPECT_EQ(list.status, base::FAILED_RUN_STATUS);
        for (const RunResult& r : {keyboard, list}) {
            EXPECT_NE(r.out.find("   !!! Xx: incorrect atomic symbol !!!"), std::string::npos) << r.out;
            EXPECT_EQ(r.out.find("MIRVANTE will be stopped"), std::string::npos) << r.out;
            EXPECT_NE(r.out.find(">> Input command: WRITE_CELL"), std::string::npos) << r.out;
        }
    }
}

// The CHEM line of a P4P file read with no content held is the content: its weight is
// cctbx's; the formula of a second file replaces it, as its other values replace the first's;
// beside a content of the user's it is not taken (said).
TEST(FormulaGroups, AP4PFilesFormulaIsTheContentItGives) {
    const Figures first = reference("C12 H10 N2 O", "1", "10.2345 11.3456 12.4567 90 101.234 90");
    if (first.status == 77) MIRVANTE_READER_MISSING("python3-pymatgen python3-cctbx") << "pymatgen or cctbx is missing";
    const Figures second = reference("(C6 H5)2 O", "1", "10.2345 11.3456 12.4567 90 101.234 90");
    test_support::RunFolderWithEmptySettings dir;
    const std::string p4p = data("p4p/sample_0m.p4p");
    dir.write("sample_0m.p4p", p4p);
    dir.write("second_0m.p4p", test_support::replaced_once(p4p, "CHEM   C12 H10 N2 O", "CHEM   (C6 H5)2 O"));
    const RunResult r = dir.run({}, "READ_P4P sample_0m.p4p\nWRITE_CHEM\nREAD_P4P second_0m.p4p\nWRITE_CHEM\n"
                                    "CHEM Na Cl\nREAD_P4P sample_0m.p4p\nWRITE_CHEM\nEND\n");
    EXPECT_EQ(r.status, 0);
    std::vector<double> weights;
    for (std::size_t at = r.out.find(">> Input command: WRITE_CHEM"); at != std::string::npos;
         at = r.out.find(">> Input command: WRITE_CHEM", at + 1))
        weights.push_back(number_after(r.out.substr(at), R"(\. weight\s+:)"));
    ASSERT_EQ(weights.size(), 3u) << r.out;
    EXPECT_NEAR(weights[0], first.weight, 0.006) << r.out;
    EXPECT_NEAR(weights[1], second.weight, 0.006) << r.out;
    EXPECT_NEAR(weights[2], 58.44, 0.006) << r.out;
    EXPECT_NE(r.out.find("  > The formula of the P4P file (C12 H10 N2 O) is not taken: the cell content in use stays"),
              std::string::npos)
        << r.out;
}

// P4P.cif states the group in use on the file's cell, typed after the file as before it; a
// group the cell cannot hold leaves the file's own (the point group of its BRAVAIS line).
TEST(FormulaGroups, P4PCifNamesTheGroupInUseInBothOrders) {
    const std::vector<std::pair<std::string, std::string>> orders = {
        {"READ_P4P sample_0m.p4p\nSPGR P 1 21/c 1\n", "P 1 21/c 1"},
        {"SPGR P 1 21/c 1\nREAD_P4P sample_0m.p4p\n", "P 1 21/c 1"},
        {"READ_P4P sample_0m.p4p\n", "P 2/m"},
    };
    for (const auto& [lines, group] : orders) {
        SCOPED_TRACE(lines);
        test_support::RunFolderWithEmptySettings dir;
        dir.write("sample_0m.p4p", data("p4p/sample_0m.p4p"));
        dir.write("data.hkl", "   1   0   0  100.00    1.00\n   0   1   0   50.00    1.00\n");
        const RunResult r = dir.run({}, lines + "FILE data.hkl CREATE_P4P\nEND\n");
        EXPECT_EQ(r.status, 0);
        ASSERT_TRUE(dir.has("P4P.cif"));
        const cif_reader::Reading read = cif_reader::read(dir.file("P4P.cif"));
        if (read.status == 77) MIRVANTE_READER_MISSING("python3-gemmi") << "gemmi is not installed";
        ASSERT_EQ(read.status, 0) << read.out;
        cif_reader::expect_values(read, {{"_space_group_name_h-m_alt", "[\"" + group + "\"]"},
                                         {"_space_group_crystal_system", "[\"monoclinic\"]"}});
    }
}

}  // namespace
