// A reflection file that gives a cell of its own (a reflection CIF in the import layout or read
// free, a SCALEPACK file) after a structure: the cell is taken as CELL of the same cell takes
// it. The crystal system is the new metric's, the uncertainties and volume written are the new
// cell's, and a group the metric cannot hold is left behind and said, so that RINT and the
// structure writers refuse as after CELL; a cell the group holds merges and writes as before.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "session_compare.h"
#include "tests/base/temp_folder.h"
#include "tests/support/cif_reader.h"
#include "tests/support/model_reader.h"
#include "tests/support/reader_missing.h"

namespace {

using test_support::PlacedFiles;

// A reflection CIF in the import layout "(i4,2i5,2F9.2,I5)" with the cell items given (a
// volume-free header, as the program's own import.cif writes) and one scan of a few reflections.
std::string reflection_cif(const std::string& cell_items) {
    std::string text = "data_import\n_diffrn_radiation_wavelength 0.71073\n" + cell_items +
                       "loop_\n_refln_index_h\n_refln_index_k\n_refln_index_l\n_refln_F_squared_meas\n"
                       "_refln_F_squared_sigma\n_refln_scale_group_code\n";
    const int hkl[][3] = {{1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}, {2, 0, 0}};
    const double f2[] = {123.45, 120.25, 50.25, 987.65, 300.0, 310.0, 77.5, 45.0};
    char line[64];
    for (std::size_t i = 0; i < 8; ++i) {
        std::snprintf(line, sizeof line, "%4d%5d%5d%9.2f%9.2f%5d\n", hkl[i][0], hkl[i][1], hkl[i][2], f2[i],
                      f2[i] / 50.0 + 1.0, 1);
        text += line;
    }
    return text;
}

std::string cell_items(const char* a, const char* b, const char* c, const char* gamma, const std::string& more = "") {
    return std::string("_cell_length_a ") + a + "\n_cell_length_b " + b + "\n_cell_length_c " + c +
           "\n_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma " + gamma + "\n" + more;
}

// A SCALEPACK copy of thpp.hkl: two header lines, thpp's cell on the third, then h, k, l,
// intensity and sigma in "(3I4, 2F8.1)".
std::string thpp_scalepack() {
    std::istringstream in(test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/shelx/thpp.hkl"));
    std::string text = "    1\n -987\n   6.920  14.575   9.725  90.000  90.637  90.000 p21/n\n";
    std::string l;
    char line[64];
    while (std::getline(in, l) && l.size() >= 28) {
        const int h = std::stoi(l.substr(0, 4)), k = std::stoi(l.substr(4, 4)), m = std::stoi(l.substr(8, 4));
        if (h == 0 && k == 0 && m == 0) break;
        std::snprintf(line, sizeof line, "%4d%4d%4d%8.1f%8.1f\n", h, k, m, std::stod(l.substr(12, 8)),
                      std::stod(l.substr(20, 8)));
        text += line;
    }
    return text;
}

PlacedFiles placed() {
    PlacedFiles files = test_support::real_test_files({"cif/NaCl.cif", "cif/TiO2_rutile.cif"});
    // Rutile's group on an orthorhombic cell, and on a tetragonal one near rutile's own.
    files["refl.cif"] = reflection_cif(cell_items("4.6500(3)", "4.8000(4)", "3.0000(2)", "90"));
    files["held.cif"] = reflection_cif(cell_items("4.6000(3)", "4.6000(3)", "2.9600(2)", "90"));
    files["thpp.sca"] = thpp_scalepack();
    return files;
}

// The console of each keyword of the tail, the keyword that gave the cell named as CELL.
std::map<std::string, std::vector<std::string>> tail_as_after_cell(const test_support::SessionOutcome& s) {
    std::map<std::string, std::vector<std::string>> sections = test_support::console_by_keyword(s.tail);
    for (auto& [key, lines] : sections)
        for (std::string& l : lines)
            for (std::size_t at = l.find("after FILE :"); at != std::string::npos; at = l.find("after FILE :"))
                l.replace(at, 10, "after CELL");
    return sections;
}

double number(const std::string& json_values) {
    const std::size_t open = json_values.find('"');
    return std::stod(json_values.substr(open + 1));
}

}  // namespace

// Rutile, then a reflection CIF of an orthorhombic cell (fixed columns or read free); NaCl, then
// a SCALEPACK file of thpp's monoclinic cell. Each session gives what the same cell typed with
// CELL gives: the group left behind and said, the new metric's crystal system, RINT, CREATE_CIF
// and CREATE_INS refused. The session CIF holds the new cell with the file's uncertainties (none
// from SCALEPACK, not those of NaCl's a) and its volume (cctbx's), and no group.
TEST(ReflectionFileCell, AnotherMetricIsTakenAsTheSameCellTyped) {
    struct Case {
        const char* name;
        std::vector<std::string> before;
        const char* file;
        const char* typed;
        const char* group;
        const char* system;
        double cell[6];
        double su_a;
        // uctbx.unit_cell(cell).volume()
        double volume;
    };
    const Case cases[] = {
        {"reflection CIF", {"ACTA", "READ_CIF TiO2_rutile.cif"}, "FILE refl.cif",
         "CELL 4.6500(3) 4.8000(4) 3.0000(2) 90 90 90", "P 42/m n m", "orthorhombic", {4.65, 4.80, 3.00, 90, 90, 90},
         0.0003, 66.96},
        {"reflection CIF read free", {"ACTA", "READ_CIF TiO2_rutile.cif"}, "FILE refl.cif FREE",
         "CELL 4.6500(3) 4.8000(4) 3.0000(2) 90 90 90", "P 42/m n m", "orthorhombic", {4.65, 4.80, 3.00, 90, 90, 90},
         0.0003, 66.96},
        {"SCALEPACK", {"ACTA", "READ_CIF NaCl.cif", "WAVE 0.71073"}, "FILE thpp.sca",
         "CELL 6.920 14.575 9.725 90 90.637 90", "F m -3 m", "monoclinic", {6.920, 14.575, 9.725, 90, 90.637, 90}, 0.0,
         980.7931567},
    };
    const std::vector<std::string> tail = {"WRITE_CELL", "RINT", "CREATE_CIF", "CREATE_INS"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> by_file = c.before, by_cell = c.before;
        by_file.push_back(c.file);
        // The same file after the same cell typed: its cell is the one in use.
        by_cell.push_back(c.typed);
        by_cell.push_back(c.file);
        const test_support::SessionOutcome file = test_support::run_session(placed(), by_file, tail);
        const test_support::SessionOutcome cell = test_support::run_session(placed(), by_cell, tail);
        ASSERT_FALSE(file.tail.empty()) << file.out;
        ASSERT_FALSE(cell.tail.empty()) << cell.out;
        EXPECT_NE(file.out.find(std::string("!! The metric of the new cell can not hold the space group ") + c.group +
                                ":"),
                  std::string::npos)
            << file.out;
        std::string tail_text;
        for (const std::string& l : file.tail) tail_text += l + "\n";
        EXPECT_NE(tail_text.find(std::string(">>> Crystal system:  ") + c.system), std::string::npos) << tail_text;
        EXPECT_NE(tail_text.find("does not fit the indices after FILE : RINT can not be performed until SPGR !"),
                  std::string::npos)
            << tail_text;
        for (const char* writer : {"CREATE_CIF", "CREATE_INS"})
            EXPECT_NE(tail_text.find(std::string("No whole structure after FILE : ") + writer + " can not be performed !"),
                      std::string::npos)
                << tail_text;
        // No structure file of the group left behind, and the refusals are those after the
        // cell typed (the cell report, which shows how the cell was given, aside).
        for (const auto& [name, text] : file.files) {
            EXPECT_EQ(name.find(".INS"), std::string::npos) << name;
            EXPECT_NE(name, "mirvante_.cif");
        }
        const auto after_file = tail_as_after_cell(file), after_cell = test_support::console_by_keyword(cell.tail);
        for (const char* keyword : {"RINT", "CREATE_CIF", "CREATE_INS"})
            EXPECT_EQ(after_file.at(keyword), after_cell.at(keyword)) << keyword;

        // The session CIF holds the new cell and its uncertainties, its volume, and no group.
        test_support::RunFolderWithEmptySettings dir;
        for (const auto& [name, text] : placed()) dir.write(name, text);
        std::string script;
        for (const std::string& l : by_file) script += l + "\n";
        ASSERT_EQ(dir.run({}, script + "END\n").status, 0);
        const std::string session_cif = dir.text("mirvante.cif");
        EXPECT_EQ(session_cif.find(c.group), std::string::npos) << session_cif;
        READ_WITH_INDEPENDENT_READER(items, dir.file("mirvante.cif"));
        ASSERT_TRUE(items.values.count("_cell_volume")) << items.out;
        EXPECT_NEAR(number(items.values.at("_cell_volume")), c.volume, 2e-3) << items.values.at("_cell_volume");
        const std::vector<model_reader::Model> m = model_reader::read({"cif_gemmi", dir.file("mirvante.cif")});
        if (m[0].status == 77) MIRVANTE_READER_MISSING("python3-gemmi") << "gemmi is not installed";
        ASSERT_EQ(m[0].status, 0) << m[0].text;
        for (int k = 0; k < 6; ++k) EXPECT_NEAR(m[0].cell[k], c.cell[k], 2e-4) << k << "\n" << m[0].text;
        EXPECT_NEAR(m[0].su[0], c.su_a, 1e-6) << m[0].text;
    }
}

// Rutile, then a reflection CIF of a tetragonal cell near rutile's own: the group holds it, so
// nothing is left behind; RINT merges in 4/mmm to no more than all the reflections expected, and
// the structure CIF written is read by cctbx in P 42/m n m on the file's cell.
TEST(ReflectionFileCell, ACellTheGroupHoldsMergesAndWritesAsBefore) {
    const test_support::SessionOutcome s = test_support::run_session(
        placed(), {"READ_CIF TiO2_rutile.cif", "FILE held.cif"}, {"WRITE_CELL", "RINT", "CREATE_CIF", "CREATE_INS"});
    ASSERT_FALSE(s.tail.empty()) << s.out;
    EXPECT_EQ(s.out.find("can not hold"), std::string::npos) << s.out;
    std::string tail_text;
    for (const std::string& l : s.tail) tail_text += l + "\n";
    EXPECT_NE(tail_text.find(">>> Crystal system:  tetragonal"), std::string::npos) << tail_text;
    EXPECT_NE(tail_text.find("R_internal calculation in P 42/m n m space group [Point group: 4/mmm]"), std::string::npos)
        << tail_text;
    EXPECT_NE(tail_text.find(". Completeness (*)  =   100.00"), std::string::npos) << tail_text;
    EXPECT_EQ(tail_text.find("can not be performed"), std::string::npos) << tail_text;
    ASSERT_TRUE(s.files.count("mirvante_.cif")) << tail_text;
    ASSERT_TRUE(s.files.count("TiO2_rutile_CIF.INS")) << tail_text;
    test_support::TempFolder tmp;
    const std::string written = tmp.file("written.cif");
    test_support::write_file(written, s.files.at("mirvante_.cif"));
    const std::vector<model_reader::Model> m = model_reader::read({"cif", written});
    if (m[0].status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
    ASSERT_EQ(m[0].status, 0) << m[0].text;
    EXPECT_EQ(m[0].misfit, "") << m[0].text;
    EXPECT_EQ(m[0].group, "P 42/m n m") << m[0].text;
    const double cell[6] = {4.60, 4.60, 2.96, 90, 90, 90};
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(m[0].cell[k], cell[k], 1e-4) << k;
    EXPECT_NEAR(m[0].su[0], 0.0003, 1e-6) << m[0].text;
}

// The crystal system a reflection CIF names stands where the metric of its cell holds it (a
// monoclinic crystal with a beta of 90 degrees, or on a hexagonal cell); one it cannot hold
// gives way to the metric's, said.
TEST(ReflectionFileCell, TheNamedCrystalSystemStandsWhereTheMetricHoldsIt) {
    struct Case {
        const char* setting;
        const char* gamma;
        const char* shown;
        bool said;
    };
    const Case cases[] = {
        {"tetragonal", "90", "orthorhombic", true},
        {"cubic", "90", "orthorhombic", true},
        {"monoclinic", "90", "Monoclinic", false},
        {"orthorhombic", "90", "Orthorhombic", false},
        {"monoclinic", "120", "Monoclinic", false},
        {"orthorhombic", "120", "hexagonal", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.setting) + ", gamma " + c.gamma);
        const bool hexagonal = std::string(c.gamma) == "120";
        test_support::RunFolderWithEmptySettings dir;
        dir.write("r.cif", reflection_cif(cell_items("4.6500(3)", hexagonal ? "4.6500(3)" : "4.8000(4)", "3.0000(2)",
                                                     c.gamma, std::string("_symmetry_cell_setting ") + c.setting + "\n")));
        const test_support::RunResult r = dir.run({}, "FILE r.cif\nWRITE_CELL\nEND\n");
        ASSERT_EQ(r.status, 0);
        EXPECT_NE(r.out.find(std::string(">>> Crystal system:  ") + c.shown), std::string::npos) << r.out;
        const std::string said = "does not fit its cell: " + std::string(c.shown) + " is taken !!";
        EXPECT_EQ(r.out.find(said) != std::string::npos, c.said) << r.out;
    }
}

// A SCALEPACK file refused at a line it cannot read, after NaCl: nothing of its header stays.
// The cell report and the structure CIF are those of the session without it (NaCl's cell, its
// uncertainties and volume).
TEST(ReflectionFileCell, ARefusedScalepackFileLeavesTheCellAsItWas) {
    PlacedFiles files = placed();
    files["bad.sca"] = thpp_scalepack() + "   1   2   3    xx.x     1.0\n";
    const std::vector<std::string> tail = {"WRITE_CELL", "CREATE_CIF"};
    const test_support::SessionOutcome without = test_support::run_session(files, {"READ_CIF NaCl.cif"}, tail);
    const test_support::SessionOutcome with =
        test_support::run_session(files, {"READ_CIF NaCl.cif", "FILE bad.sca"}, tail);
    ASSERT_FALSE(without.tail.empty()) << without.out;
    EXPECT_NE(with.out.find("Error reading line"), std::string::npos) << with.out;
    EXPECT_EQ(with.out.find("can not hold"), std::string::npos) << with.out;
    EXPECT_EQ(test_support::session_differences(with, without), "");
}

// A reflection file's cell that CELL refuses (a = 0, beta 190, angles that close no cell, an edge
// below 0.1 A), or one given in part (_cell_length_a ?), refuses the file by name, after thpp:
// no value of it mixes with thpp's cell, and the cell report and the structure files are those of
// the session without it. The same cell typed with CELL is refused too.
TEST(ReflectionFileCell, ACellThatCellRefusesRefusesTheFile) {
    struct Case {
        const char* name;
        std::string text;
        const char* file;
        const char* said;
        const char* typed;
        const char* typed_said;
    };
    const auto items = [](const char* a, const char* b, const char* c, const char* alpha, const char* beta,
                          const char* gamma) {
        return std::string("_cell_length_a ") + a + "\n_cell_length_b " + b + "\n_cell_length_c " + c +
               "\n_cell_angle_alpha " + alpha + "\n_cell_angle_beta " + beta + "\n_cell_angle_gamma " + gamma + "\n";
    };
    const std::string thpp_sca = thpp_scalepack();
    const std::string cell_line = "   6.920  14.575   9.725  90.000  90.637  90.000 p21/n\n";
    const Case cases[] = {
        {"a = 0", reflection_cif(items("0", "14.575(2)", "9.725(1)", "90", "90.637(1)", "90")), "zero.cif",
         "the _cell items, a = 0: a length must be above 0.", "CELL 0 14.575 9.725 90 90.637 90",
         "Wrong cell parameters values !!"},
        {"beta 190", reflection_cif(items("6.920(1)", "14.575(2)", "9.725(1)", "90", "190", "90")), "beta.cif",
         "the _cell items, beta = 190: an angle must lie between 0 and 180 degrees.", "CELL 6.92 14.575 9.725 90 190 90",
         "Wrong angles values !!"},
        {"a flat cell", reflection_cif(items("5", "5", "5", "120", "120", "120")), "flat.cif",
         "the _cell items, alpha, beta, gamma = 120 120 120: the angles leave no volume.", "CELL 5 5 5 120 120 120",
         "Wrong angles values !!"},
        {"a cell in part", reflection_cif(items("?", "14.575(2)", "9.725(1)", "90", "90.637(1)", "90")), "part.cif",
         "the _cell items, a cell given in part: no a.", nullptr, nullptr},
        {"a SCALEPACK edge below 0.1 A",
         thpp_sca.substr(0, thpp_sca.find(cell_line)) + "   0.050  14.575   9.725  90.000  90.637  90.000 p21/n\n" +
             thpp_sca.substr(thpp_sca.find(cell_line) + cell_line.size()),
         "short.sca", "the cell of line 3, a = 0.05: a length must be 0.1 A at least.",
         "CELL 0.05 14.575 9.725 90 90.637 90", "Wrong cell parameters values !!"},
    };
    PlacedFiles files = test_support::real_test_files({"cif/thpp.cif"});
    for (const Case& c : cases) files[c.file] = c.text;
    const std::vector<std::string> tail = {"WRITE_CELL", "WRITE_CHEM", "CREATE_CIF", "CREATE_INS"};
    const test_support::SessionOutcome without = test_support::run_session(files, {"READ_CIF thpp.cif"}, tail);
    ASSERT_FALSE(without.tail.empty()) << without.out;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const test_support::SessionOutcome with =
            test_support::run_session(files, {"READ_CIF thpp.cif", std::string("FILE ") + c.file}, tail);
        EXPECT_NE(with.out.find(std::string("Error reading ") + c.file + ": " + c.said), std::string::npos) << with.out;
        EXPECT_EQ(with.out.find("NaN"), std::string::npos) << with.out;
        EXPECT_EQ(test_support::session_differences(with, without), "");
        if (c.typed == nullptr) continue;
        const test_support::SessionOutcome typed =
            test_support::run_session(files, {"READ_CIF thpp.cif", c.typed}, {"WRITE_CELL"});
        EXPECT_NE(typed.out.find(c.typed_said), std::string::npos) << typed.out;
    }
}
