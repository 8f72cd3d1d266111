// An orientation matrix is held to the cell read with it within the digits its file writes: a
// large cell's matrix of small elements (0.0000300 is written to the seventh decimal) is taken on
// every road that reads one (READ_P4P, CELL of a P4P file or a SAINT listing, FILE of a
// reflection CIF, the one-shot import), and a matrix of another cell is refused on each. A
// matrix taken leaves the file's cell in use on every panel and product: the cell report lists
// the matrix's cell beside it and never puts it in place. The fixtures are numpy's
// (tests/tools/make_ub_digits_fixtures.py tests/data/ub_digits), which prints the cell each
// matrix gives.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "session_compare.h"
#include "tests/support/cif_reader.h"
#include "tests/support/reader_missing.h"
#include "tests/support/tool_run.h"

namespace {

using test_support::PlacedFiles;
using test_support::RunResult;

const std::string kUbReport = "Parameters deduced from the UB matrix";
const std::string kNotTaken = "the matrix is not taken";

std::string fixture(const std::string& name) {
    return test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/ub_digits/" + name);
}

const PlacedFiles& placed() {
    static const PlacedFiles files = [] {
        PlacedFiles f;
        for (const char* name : {"lys", "mono", "hexa", "cu6", "other"})
            for (const char* ext : {"_0m.p4p", "._ls", ".cif"}) f[std::string(name) + ext] = fixture(std::string(name) + ext);
        f["lys_issue_0m.p4p"] = fixture("lys_issue_0m.p4p");
        return f;
    }();
    return files;
}

// The roads of one fixture: the P4P file by both keywords, the listing and the reflection CIF.
std::vector<std::string> roads_of(const std::string& name) {
    std::vector<std::string> roads = {"READ_P4P " + name + "_0m.p4p", "CELL " + name + "_0m.p4p"};
    if (placed().count(name + "._ls")) roads.push_back("CELL " + name + "._ls");
    if (placed().count(name + ".cif")) roads.push_back("FILE " + name + ".cif");
    return roads;
}

std::string tail_text(const test_support::SessionOutcome& s) {
    std::string text;
    for (const std::string& l : s.tail) text += l + "\n";
    return text;
}

// The one-shot import of <name>_0m.p4p beside the shared reflection file and absorption listing.
RunResult import_of(test_support::RunFolderWithEmptySettings& dir, const std::string& name) {
    dir.write(name + "_0m.p4p", placed().at(name + "_0m.p4p"));
    dir.write(name + "_0m.hkl", test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/p4p/sample_0m.hkl"));
    dir.write(name + ".abs", test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/p4p/sample.abs"));
    return dir.run({name + "_0m.p4p"}, "");
}

// The ORT1..3 numbers of a P4P fixture, as written, in the order of the UB items UB_11, UB_21,
// UB_31, UB_12, ...: the JSON array gemmi gives each.
std::vector<std::string> written_elements(const std::string& p4p) {
    std::vector<std::vector<std::string>> rows;
    for (const std::string& l : test_support::lines_of(p4p)) {
        if (l.rfind("ORT", 0) != 0) continue;
        std::istringstream in(l.substr(4));
        std::vector<std::string> row(3);
        for (std::string& v : row) in >> v;
        rows.push_back(row);
    }
    std::vector<std::string> out;
    for (std::size_t j = 0; j < 3 && rows.size() == 3; ++j)
        for (std::size_t i = 0; i < 3; ++i) out.push_back("[\"" + rows[i][j] + "\"]");
    return out;
}

const char* const kUbItems[9] = {"_diffrn_orient_matrix_ub_11", "_diffrn_orient_matrix_ub_21", "_diffrn_orient_matrix_ub_31",
                                 "_diffrn_orient_matrix_ub_12", "_diffrn_orient_matrix_ub_22", "_diffrn_orient_matrix_ub_32",
                                 "_diffrn_orient_matrix_ub_13", "_diffrn_orient_matrix_ub_23", "_diffrn_orient_matrix_ub_33"};

}  // namespace

// Large cells (79.1 79.1 37.9 with an element 0.0000300, 0.0000711, 121.3 45.3 98.7 beta 104.3,
// hexagonal 101.2 101.2 152.3) and cu6's six decimals: the matrix is taken on every road and
// listed by the cell report; the import writes its nine elements as the file wrote them (no
// digit added, so that FILE of import.cif takes the matrix again). The
// matrix of 79.3 79.1 37.9 under the cell line 79.1 79.1 37.9 is refused on every road and the
// import writes its elements unknown.
TEST(UbDigits, ALargeCellMatrixIsTakenOnEveryRoadAndAnotherCellsRefused) {
    for (const char* name : {"lys_issue", "lys", "mono", "hexa", "cu6", "other"}) {
        const bool other = std::string(name) == "other";
        for (const std::string& road : roads_of(name)) {
            SCOPED_TRACE(road);
            const test_support::SessionOutcome s = test_support::run_session(placed(), {road}, {"WRITE_CELL"});
            ASSERT_FALSE(s.tail.empty()) << s.out;
            EXPECT_EQ(s.out.find(kNotTaken) != std::string::npos, other) << s.out;
            EXPECT_EQ(tail_text(s).find(kUbReport) != std::string::npos, !other) << s.out;
        }
        SCOPED_TRACE(std::string("import of ") + name);
        test_support::RunFolderWithEmptySettings dir;
        const RunResult r = import_of(dir, name);
        EXPECT_EQ(r.out.find(kNotTaken) != std::string::npos, other) << r.out;
        ASSERT_TRUE(dir.has("import.cif")) << r.out;
        READ_WITH_INDEPENDENT_READER(cif, dir.file("import.cif"));
        const std::vector<std::string> elements = written_elements(placed().at(std::string(name) + "_0m.p4p"));
        ASSERT_EQ(elements.size(), 9u);
        for (std::size_t k = 0; k < 9; ++k)
            cif_reader::expect_values(cif, {{kUbItems[k], other ? std::string(R"j([""])j") : elements[k]}});
        // Read back as a reflection CIF, its matrix gives its cell within the same digits.
        if (other) continue;
        const RunResult back = dir.run({}, "FILE import.cif\nWRITE_CELL\nEND\n");
        EXPECT_EQ(back.out.find(kNotTaken), std::string::npos) << back.out;
        EXPECT_NE(back.out.find(kUbReport), std::string::npos) << back.out;
    }
}

namespace {

// The six parameters a cell report lists with their uncertainties ("c =       41.2346(16) A").
std::vector<std::string> listed_with_esd(const std::string& text) {
    static const std::regex parameter("\\. +(a|b|c|alfa|beta|gamma) = +([0-9.()]+)");
    std::vector<std::string> cell;
    for (const std::string& l : test_support::lines_of(text)) {
        std::smatch m;
        if (std::regex_search(l, m, parameter)) cell.push_back(m[2]);
    }
    return cell;
}

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The CELL card of an instruction file: the wavelength and the six values as written.
std::string cell_card(const std::string& ins) {
    for (const std::string& l : test_support::lines_of(ins))
        if (l.rfind("CELL", 0) == 0) return l;
    return "";
}

}  // namespace

// cu6's matrix of six decimals gives 7.20568 11.07920 41.23526 89.99911 90.00077 90 (numpy) under
// the cell line 7.2057 11.0792 41.2346 90 90 90: taken, and the cell line's cell stays in use
// through two cell reports, the structure CIF beside P 21 21 21 and the instruction file, on the
// P4P and listing roads alike (the report lists the matrix's cell on its own line).
TEST(UbDigits, AMatrixTakenLeavesTheFileCellInUse) {
    const std::vector<std::string> file_cell = {"7.2057(3)", "11.0792(4)", "41.2346(16)", "90.000", "90.000", "90.000"};
    for (const char* road : {"READ_P4P cu6_0m.p4p", "CELL cu6_0m.p4p", "CELL cu6._ls"}) {
        SCOPED_TRACE(road);
        const test_support::SessionOutcome s = test_support::run_session(
            placed(), {road, "SPGR P 21 21 21", "ATOM C1 C 0.1 0.2 0.3"},
            {"WRITE_CELL", "WRITE_CELL", "CREATE_CIF", "CREATE_INS"});
        const auto sections = test_support::console_by_keyword(s.tail);
        std::string reports;
        for (const char* key : {"WRITE_CELL", "WRITE_CELL #2"})
            for (const std::string& l : sections.at(key)) reports += l + "\n";
        // The matrix's own cell is listed on the report's line of it, each time.
        EXPECT_EQ(occurrences(reports, "41.23526"), 2) << reports;
        std::vector<std::string> listed = listed_with_esd(reports);
        ASSERT_EQ(listed.size(), 12u) << reports;
        EXPECT_EQ(std::vector<std::string>(listed.begin(), listed.begin() + 6), file_cell);
        EXPECT_EQ(std::vector<std::string>(listed.begin() + 6, listed.end()), file_cell);
        ASSERT_TRUE(s.files.count("mirvante_.cif")) << s.out;
        test_support::TempFolder tmp;
        test_support::write_file(tmp.file("x.cif"), s.files.at("mirvante_.cif"));
        READ_WITH_INDEPENDENT_READER(cif, tmp.file("x.cif"));
        cif_reader::expect_values(cif, {{"_cell_length_c", R"j(["41.2346(16)"])j"},
                                        {"_cell_angle_beta", R"j(["90.00000"])j"},
                                        {"_space_group_name_h-m_alt", R"j(["P 21 21 21"])j"}});
        ASSERT_TRUE(s.files.count("mirvante.ins")) << s.out;
        EXPECT_NE(cell_card(s.files.at("mirvante.ins")).find("7.2057  11.0792  41.2346   90.000   90.000   90.000"),
                  std::string::npos)
            << cell_card(s.files.at("mirvante.ins"));
    }
}

namespace {

// A P4P file with its BRAVAIS line, one of a near cell without it, and one of a single CELL line.
const PlacedFiles& lattice_files() {
    static const PlacedFiles files = [] {
        PlacedFiles f = test_support::real_test_files({"cif/CeO2.cif"});
        f["monoc.p4p"] = "FILEID SAINT  V8.40A monoc                    11/21/19 14:23:05 monoc\n"
                         "CELL   12.3450   8.7650  10.1230  90.000 105.430  90.000  1055.4\n"
                         "SOURCE MO 0.71073 0.70930 0.71359 0.5 50.0 30.0\n"
                         "BRAVAIS Monoclinic C\n";
        f["plain.p4p"] = "FILEID SAINT  V8.40A plain                    11/21/19 14:23:05 plain\n"
                         "CELL   12.3460   8.7660  10.1240  90.000 105.440  90.000  1055.7\n";
        f["cellonly.p4p"] = "CELL 6.9196 14.5749 9.7248 90 90.637 90 980.7\n";
        return f;
    }();
    return files;
}

// The crystal system cctbx gives the symbol (tests/tools/group_system.py).
std::string cctbx_system(const std::string& symbol) {
    const test_support::ToolRun run = test_support::run_tool("group_system.py", {symbol}, 77);
    if (run.status == 77) return "missing";
    const std::string line = test_support::lines_of(run.out).empty() ? "" : test_support::lines_of(run.out)[0];
    return line.substr(line.find('|') + 1);
}

// The value gemmi reads of a name, without its JSON brackets and quotes ("" for ? or .).
std::string value_of(const cif_reader::Reading& cif, const std::string& name) {
    const auto found = cif.values.find(name);
    if (found == cif.values.end()) return "not read";
    std::string v = found->second;
    if (v.size() >= 4 && v.front() == '[' && v[1] == '"') v = v.substr(2, v.size() - 4);
    return v;
}

// The lattice line of the cell report of the tail.
std::string lattice_line(const test_support::SessionOutcome& s) {
    static const std::regex lattice(">>> Bravais lattice: (.*)$");
    for (const std::string& l : s.tail) {
        std::smatch m;
        if (std::regex_search(l, m, lattice)) return m[1];
    }
    return "none";
}

// What a data-collection CIF states: its system and group, each other's as cctbx has them.
struct Stated {
    std::string system, symbol;
};

Stated stated_in(const std::string& text) {
    test_support::TempFolder tmp;
    test_support::write_file(tmp.file("x.cif"), text);
    const cif_reader::Reading cif = cif_reader::read(tmp.file("x.cif"));
    if (cif.status == 77) return {"missing", "missing"};
    return {value_of(cif, "_space_group_crystal_system"), value_of(cif, "_space_group_name_h-m_alt")};
}

}  // namespace

// In every order of the P4P files, a typed group and a CIF cell, P4P.cif and the cell report
// state the lattice, group and system the model holds from one source: the group held when the
// file's cell holds it, else the file's BRAVAIS line, else no lattice ('?') beside the system of
// the cell. A stated group's system is cctbx's.
TEST(UbDigits, TheDataCollectionCifStatesTheLatticeAndGroupTheModelHolds) {
    struct Case {
        std::vector<std::string> lines;
        std::string symbol, system, lattice;
    };
    const Case cases[] = {
        {{"READ_P4P monoc.p4p"}, "C 2/m", "monoclinic", "C"},
        {{"READ_P4P monoc.p4p", "SPGR C 1 2/c 1", "READ_P4P plain.p4p"}, "C 1 2/c 1", "monoclinic", "C"},
        {{"READ_P4P plain.p4p", "SPGR C 1 2/c 1", "READ_P4P monoc.p4p"}, "C 1 2/c 1", "monoclinic", "C"},
        {{"SPGR C 1 2/c 1", "READ_P4P plain.p4p"}, "C 1 2/c 1", "monoclinic", "C"},
        {{"READ_P4P plain.p4p"}, "", "monoclinic", "unknown"},
        {{"READ_P4P monoc.p4p", "READ_P4P plain.p4p"}, "", "monoclinic", "unknown"},
        {{"READ_P4P cellonly.p4p"}, "", "monoclinic", "unknown"},
        {{"CELL CeO2.cif", "READ_P4P cellonly.p4p"}, "", "monoclinic", "unknown"},
        {{"READ_P4P cellonly.p4p", "CELL CeO2.cif", "READ_P4P cellonly.p4p"}, "", "monoclinic", "unknown"},
        // A group the new cell cannot hold is left behind: the file states none.
        {{"CELL CeO2.cif", "SPGR F m -3 m", "READ_P4P cellonly.p4p"}, "", "monoclinic", "unknown"},
    };
    for (const Case& c : cases) {
        std::string trace;
        for (const std::string& l : c.lines) trace += l + "; ";
        SCOPED_TRACE(trace);
        const test_support::SessionOutcome s = test_support::run_session(lattice_files(), c.lines, {"WRITE_CELL"});
        ASSERT_TRUE(s.files.count("P4P.cif")) << s.out;
        const Stated stated = stated_in(s.files.at("P4P.cif"));
        if (stated.system == "missing") MIRVANTE_READER_MISSING("python3-gemmi") << "gemmi is not installed";
        EXPECT_EQ(stated.symbol, c.symbol) << s.files.at("P4P.cif");
        EXPECT_EQ(stated.system, c.system) << s.files.at("P4P.cif");
        EXPECT_EQ(lattice_line(s), c.lattice) << s.out;
        if (!stated.symbol.empty()) {
            const std::string cctbx = cctbx_system(stated.symbol);
            if (cctbx == "missing") MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
            EXPECT_EQ(stated.system, cctbx) << stated.symbol;
        }
    }
}

// The one-shot import of a P4P file without BRAVAIS states no group whatever the point group of
// the absorption listing, beside the system of its cell; with BRAVAIS Monoclinic C the listing's
// 2/m names a group whose system is cctbx's.
TEST(UbDigits, TheImportStatesTheLatticeAndGroupOfItsP4PFile) {
    struct Case {
        const char* p4p;
        const char* point_group;
        std::string symbol;
    };
    const std::string abs = test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/p4p/sample.abs");
    for (const Case& c : {Case{"plain.p4p", "2/m", ""}, Case{"plain.p4p", "mmm", ""}, Case{"monoc.p4p", "2/m", "C 2/m"}}) {
        SCOPED_TRACE(std::string(c.p4p) + " " + c.point_group);
        test_support::RunFolderWithEmptySettings dir;
        dir.write("x_0m.p4p", lattice_files().at(c.p4p));
        dir.write("x_0m.hkl", test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/p4p/sample_0m.hkl"));
        dir.write("x.abs", test_support::changed_text(abs, "point group 2/m", std::string("point group ") + c.point_group));
        const RunResult r = dir.run({"x_0m.p4p"}, "");
        ASSERT_TRUE(dir.has("import.cif")) << r.out;
        const Stated stated = stated_in(dir.text("import.cif"));
        if (stated.system == "missing") MIRVANTE_READER_MISSING("python3-gemmi") << "gemmi is not installed";
        EXPECT_EQ(stated.symbol, c.symbol) << dir.text("import.cif");
        EXPECT_EQ(stated.system, "monoclinic") << dir.text("import.cif");
        if (!stated.symbol.empty()) {
            const std::string cctbx = cctbx_system(stated.symbol);
            if (cctbx == "missing") MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
            EXPECT_EQ(stated.system, cctbx) << stated.symbol;
        }
    }
}

namespace {

// A fixture with one number text written again: its first occurrence of `element` becomes `as`.
std::string with_element(const std::string& name, const std::string& element, const std::string& as) {
    std::string text = fixture(name);
    const std::size_t at = text.find(element);
    if (at != std::string::npos) text.replace(at, element.size(), as);
    return text;
}

}  // namespace

// An exponent no double can mean (the 32-bit integer's bounds and beyond, of either sign) in
// an element of the matrix, on every road that reads one with the digits it writes: the
// element is what the text means (0, or no number), the matrix is held to the cell as any
// other, and the run goes on to its end (under the sanitizers too: no overflow on the way).
TEST(UbDigits, AnExponentBeyondWhatADoubleMeansIsReadWithoutOverflow) {
    struct Road {
        std::string file, element, keyword;
        bool with_cell = true;  // the road reads the file's cell, and holds the matrix to it
    };
    const std::vector<Road> roads = {{"lys_issue_0m.p4p", "0.0000300", "READ_P4P"},
                                     {"lys_issue_0m.p4p", "0.0000300", "CELL"},
                                     {"lys.cif", "-0.0016497", "FILE"},
                                     {"lys.cif", "-0.0016497", "UB_MAT", false},
                                     {"lys._ls", "-0.0016497", "CELL"}};
    for (const Road& road : roads) {
        const bool small = road.element == "0.0000300";
        for (const std::string exponent : {"E-2147483648", "E-2147483647", "E+2147483647", "E-99999999999999"}) {
            const std::string written = (small ? "0.3" : "-0.16497") + exponent;
            SCOPED_TRACE(road.keyword + " " + road.file + " with " + written);
            PlacedFiles files = placed();
            files[road.file] = with_element(road.file, road.element, written);
            ASSERT_NE(files[road.file].find(written), std::string::npos);
            const test_support::SessionOutcome s =
                test_support::run_session(files, {road.keyword + " " + road.file}, {"WRITE_CELL"});
            EXPECT_EQ(s.status, 0) << s.out;
            EXPECT_EQ(s.out.find("runtime error"), std::string::npos) << s.out;
            ASSERT_FALSE(s.tail.empty()) << s.out;
            if (!road.with_cell) continue;
            // The cell of the file stays in use, whatever the matrix gave.
            EXPECT_NE(tail_text(s).find("79.1000"), std::string::npos) << s.out;
            // An element of an infinite magnitude, or an element 0 in place of -0.0016497, gives
            // another cell: that matrix is refused, as a matrix of another cell is.
            if (!small || exponent == "E+2147483647") EXPECT_NE(s.out.find(kNotTaken), std::string::npos) << s.out;
            EXPECT_EQ(s.out.find("the UB matrix gives no cell") != std::string::npos, exponent == "E+2147483647") << s.out;
        }
    }
}
