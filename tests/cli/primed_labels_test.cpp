// A primed label is its own atom: every label of the shared cu3182sup1.cif that holds an
// apostrophe (C13', O14', H15', ...) reaches its own site through DIST and CONN, typed as it
// stands or between quotes, with gemmi's positions, distances and neighbours
// (tests/tools/primed_labels.py).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli_run.h"
#include "tests/support/reader_missing.h"
#include "tests/support/tool_run.h"

namespace {

using test_support::RunResult;

const std::string kCif = "cu3182sup1.cif";

struct PrimedSite {
    double x = 0, y = 0, z = 0;
    std::string partner;
    double distance = 0;
    std::vector<std::pair<std::string, double>> neighbours;
};

// gemmi's reading of every primed label: its position, its first bond and its neighbours from
// 0.5 to 3.0 angstrom (the CONN range of the default settings).
std::map<std::string, PrimedSite> gemmi_sites(int& status) {
    const test_support::ToolRun run = test_support::run_tool(
        "primed_labels.py", {std::string(MIRVANTE_TEST_DATA) + "/real/cif/" + kCif, "0.5", "3.0"}, 127);
    status = run.status;
    std::map<std::string, PrimedSite> sites;
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> f;
        std::istringstream fields(line);
        for (std::string w; std::getline(fields, w, '|');) f.push_back(w);
        if (f.size() == 5 && f[0] == "site") {
            sites[f[1]].x = std::stod(f[2]);
            sites[f[1]].y = std::stod(f[3]);
            sites[f[1]].z = std::stod(f[4]);
        } else if (f.size() == 4 && f[0] == "dist") {
            sites[f[1]].partner = f[2];
            sites[f[1]].distance = std::stod(f[3]);
        } else if (f.size() == 4 && f[0] == "near") {
            sites[f[1]].neighbours.emplace_back(f[2], std::stod(f[3]));
        }
    }
    return sites;
}

// The answer of the keyword line echoed as `typed` (up to the next prompt).
std::string answer_to(const std::string& out, const std::string& typed) {
    const std::string echo = ">> Input command: " + typed + "\n";
    const std::size_t from = out.find(echo);
    if (from == std::string::npos) return {};
    const std::size_t to = out.find("> Enter keyword:", from + echo.size());
    return out.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

TEST(PrimedLabels, DistAndConnOfEveryPrimedLabelAreItsOwnAtomsAsGemmiReadsThem) {
    int status = -1;
    const std::map<std::string, PrimedSite> sites = gemmi_sites(status);
    if (status == 77) MIRVANTE_READER_MISSING("python3-gemmi") << "gemmi is not installed";
    ASSERT_EQ(status, 0);
    ASSERT_GE(sites.size(), 20u);

    test_support::RunFolderWithEmptySettings dir;
    dir.write(kCif, test_support::real_cif_text(kCif));
    std::string script = "READ_CIF " + kCif + "\n";
    for (const auto& [label, site] : sites) {
        ASSERT_FALSE(site.partner.empty()) << label;
        script += "DIST " + label + " " + site.partner + "\nCONN " + label + "\n";
    }
    // Between quotes, as a label with blanks would be typed, the prime stays.
    script += "DIST 'C13'' 'C14''\nEND\n";
    const RunResult r = dir.run({}, script);
    EXPECT_EQ(r.status, 0);

    const std::regex row(R"(\(\s*(\S+)\s*\)-\(\s*(\S+)\s*\):\s*([0-9.]+)\()");
    for (const auto& [label, site] : sites) {
        SCOPED_TRACE(label);
        const std::string dist = answer_to(r.out, "DIST " + label + " " + site.partner);
        ASSERT_FALSE(dist.empty()) << r.out;
        // (A label is letters, digits and primes: nothing a pattern reads otherwise.)
        std::smatch m;
        const std::regex position("\\. " + label + R"(\s+:\s+(-?[0-9.]+)\s+(-?[0-9.]+)\s+(-?[0-9.]+))");
        ASSERT_TRUE(std::regex_search(dist, m, position)) << dist;
        EXPECT_NEAR(std::stod(m[1]), site.x, 6e-6);
        EXPECT_NEAR(std::stod(m[2]), site.y, 6e-6);
        EXPECT_NEAR(std::stod(m[3]), site.z, 6e-6);
        const std::regex d("d\\(" + label + " - " + site.partner + R"(\) =\s+([0-9.]+) A)");
        ASSERT_TRUE(std::regex_search(dist, m, d)) << dist;
        EXPECT_NEAR(std::stod(m[1]), site.distance, 6e-5);

        const std::string conn = answer_to(r.out, "CONN " + label);
        ASSERT_NE(conn.find("to atom:  " + label), std::string::npos) << conn;
        std::vector<std::pair<std::string, double>> listed;
        for (auto it = std::sregex_iterator(conn.begin(), conn.end(), row); it != std::sregex_iterator(); ++it) {
            EXPECT_EQ((*it)[1], label) << conn;
            listed.emplace_back((*it)[2], std::stod((*it)[3]));
        }
        std::vector<std::pair<std::string, double>> expected = site.neighbours;
        std::sort(listed.begin(), listed.end());
        std::sort(expected.begin(), expected.end());
        ASSERT_EQ(listed.size(), expected.size()) << conn;
        for (std::size_t k = 0; k < listed.size(); ++k) {
            EXPECT_EQ(listed[k].first, expected[k].first) << conn;
            EXPECT_NEAR(listed[k].second, expected[k].second, 6e-4) << listed[k].first;
        }
    }
    const std::string quoted = answer_to(r.out, "DIST 'C13'' 'C14''");
    EXPECT_NE(quoted.find("d(C13' - C14') =    1.52794 A"), std::string::npos) << quoted;
}

}  // namespace
