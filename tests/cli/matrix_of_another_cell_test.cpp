// A file whose orientation matrix gives another cell than its cell line (a P4P file, a SAINT
// listing, a reflection CIF with UB items) leaves one cell: the cell line's. The matrix is said
// to disagree and is not taken, so that the session goes on as with the same file without a
// matrix, WRITE_CELL included (a listing never changes the cell), before and after a typed CELL
// that is refused. A matrix that gives its file's cell keeps the UB report. A P4P file cut
// inside its last ORT number is said, and a second P4P file leaves nothing of the first.
#include <gtest/gtest.h>

#include <regex>
#include <utility>
#include <string>
#include <vector>

#include "session_compare.h"
#include "tests/support/cif_reader.h"
#include "tests/support/model_reader.h"
#include "tests/support/reader_missing.h"

namespace {

using test_support::PlacedFiles;
using test_support::RunResult;

const std::string kUbReport = "Parameters deduced from the UB matrix";
const std::string kDisagrees = "the matrix is not taken";

std::string data_file(const std::string& path) { return test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/" + path); }

// The file without the lines that hold its matrix.
std::string without_lines(const std::string& text, const std::vector<std::string>& starts) {
    std::string out;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find('\n', from);
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string line = text.substr(from, end - from);
        bool dropped = false;
        for (const std::string& s : starts) dropped = dropped || line.rfind(s, 0) == 0;
        if (!dropped) out += line;
        from = end;
    }
    return out;
}

// sample_0m.p4p's matrix (its ORT lines) under the cell line 10.2345 11.3456 12.4567 90 101.234
// 90: the matrix gives 10.898 11.343 13.613 113.04 91.32 85.45 (numpy: G = inv(UB^T UB)).
const char* const kUbRows =
    "  -0.0123000  0.0456000  0.0789000\n"
    "   0.0912000 -0.0034000  0.0101000\n"
    "   0.0023000  0.0845000 -0.0067000\n";
const char* const kLsCell =
    "          A         B         C     Alpha      Beta     Gamma           Vol\n"
    "    10.2345   11.3456   12.4567    90.000   101.234    90.000       1418.70\n"
    "     0.0012    0.0013    0.0014     0.000     0.005     0.000          0.30\n";

std::string listing(bool with_matrix) {
    return std::string("SAINT V8.40A  integration listing\n") +
           (with_matrix ? std::string("Orientation ('UB') matrix (Component 1.1(1)):\n") + kUbRows : std::string()) + kLsCell;
}

std::string reflection_cif(bool with_matrix) {
    std::string text =
        "data_import\n_diffrn_radiation_wavelength 0.71073\n_cell_length_a 10.2345(12)\n_cell_length_b 11.3456(13)\n"
        "_cell_length_c 12.4567(14)\n_cell_angle_alpha 90\n_cell_angle_beta 101.234(5)\n_cell_angle_gamma 90\n";
    if (with_matrix)
        text += "_diffrn_orient_matrix_UB_11 -0.0123000\n_diffrn_orient_matrix_UB_12 0.0456000\n"
                "_diffrn_orient_matrix_UB_13 0.0789000\n_diffrn_orient_matrix_UB_21 0.0912000\n"
                "_diffrn_orient_matrix_UB_22 -0.0034000\n_diffrn_orient_matrix_UB_23 0.0101000\n"
                "_diffrn_orient_matrix_UB_31 0.0023000\n_diffrn_orient_matrix_UB_32 0.0845000\n"
                "_diffrn_orient_matrix_UB_33 -0.0067000\n";
    return text + "loop_\n_refln_index_h\n_refln_index_k\n_refln_index_l\n_refln_F_squared_meas\n_refln_F_squared_sigma\n"
                  "   1    1    0   123.45     3.47\n  -1    1    0   121.25     3.40\n   1   -1    0   125.05     3.60\n"
                  "   0    2    1    50.25     2.00\n   0   -2    1    52.25     2.10\n   2    0    2   987.65    20.75\n"
                  "  -2    0   -2   980.15    20.05\n";
}

PlacedFiles placed(bool with_matrix) {
    PlacedFiles f = test_support::real_test_files({"shelx/thpp.ins"});
    const std::string p4p = data_file("p4p/sample_0m.p4p");
    f["x.p4p"] = with_matrix ? p4p : without_lines(p4p, {"ORT"});
    f["x._ls"] = listing(with_matrix);
    f["x.cif"] = reflection_cif(with_matrix);
    return f;
}

constexpr double kCellLine[6] = {10.2345, 11.3456, 12.4567, 90, 101.234, 90};

// The first distance F1-F2 the tail's console lists.
double first_distance(const std::vector<std::string>& tail, std::size_t nth) {
    static const std::regex d("d\\(F1 - F2\\) = +([0-9.]+)");
    std::size_t seen = 0;
    for (const std::string& l : tail) {
        std::smatch m;
        if (std::regex_search(l, m, d) && seen++ == nth) return std::stod(m[1].str());
    }
    return -1;
}

}  // namespace

// Each road that reads a cell with a matrix, with the structure's group standing: the session
// goes on as with the file without its matrix, keyword by keyword and file by file, and the
// distance F1-F2 before and after WRITE_CELL is cctbx's on the cell line:
// uctbx.unit_cell((10.2345, 11.3456, 12.4567, 90, 101.234, 90)).distance((0.16726, 0.42638,
// -0.23772), (0.13095, 0.31497, -0.01246)) = 3.164764 (3.78486 on the matrix's cell); the
// density that of thpp's content in its volume 1418.715 (uctbx.unit_cell(...).volume(); 896.856
// g/mol of 40 C, 40 H, 8 F, 16 N by cctbx.eltbx.tiny_pse weights, / (V x 0.6022141) = 1.0497).
TEST(MatrixOfAnotherCell, TheCellLineStaysOnEveryRoadAndPanel) {
    const std::vector<std::string> tail = {"DIST F1 F2", "WRITE_CELL", "DIST F1 F2", "WRITE_CHEM", "RINT",
                                           "CREATE_CIF", "CREATE_INS", "CREATE_PCR", "CREATE_PDB"};
    for (const char* road : {"READ_P4P x.p4p", "CELL x.p4p", "CELL x._ls", "FILE x.cif"}) {
        for (const bool refused_cell_after : {false, true}) {
            SCOPED_TRACE(std::string(road) + (refused_cell_after ? " then a refused CELL" : ""));
            std::vector<std::string> before = {"READ_INS thpp.ins", road};
            if (refused_cell_after) before.push_back("CELL 0 6 7 90 90 90");
            const test_support::SessionOutcome with_ub = test_support::run_session(placed(true), before, tail);
            const test_support::SessionOutcome without = test_support::run_session(placed(false), before, tail);
            ASSERT_FALSE(with_ub.tail.empty()) << with_ub.out;
            EXPECT_NE(with_ub.out.find(kDisagrees), std::string::npos) << with_ub.out;
            EXPECT_EQ(with_ub.out.find(kUbReport), std::string::npos) << with_ub.out;
            EXPECT_EQ(test_support::session_differences(with_ub, without), "");
            EXPECT_NEAR(first_distance(with_ub.tail, 0), 3.16476, 1e-4) << with_ub.out;
            EXPECT_NEAR(first_distance(with_ub.tail, 1), 3.16476, 1e-4) << with_ub.out;
            // The group stays with the cell that holds it: no word of leaving it behind.
            EXPECT_EQ(with_ub.out.find("can not hold the space group"), std::string::npos) << with_ub.out;
            std::smatch density;
            std::string tail_text;
            for (const std::string& l : with_ub.tail) tail_text += l + "\n";
            ASSERT_TRUE(std::regex_search(tail_text, density, std::regex("\\. density +: +([0-9.]+)"))) << tail_text;
            EXPECT_NEAR(std::stod(density[1]), 1.0497, 1e-3);
            // cctbx reads the structure files as P 1 21/n 1 on the cell line's cell (it refuses
            // that group on the matrix's triclinic cell).
            test_support::TempFolder tmp;
            std::vector<std::string> readings;
            for (const auto& [kind, name] : {std::pair<std::string, std::string>{"cif", "thpp_ins.CIF"},
                                             {"ins", "mirvante.ins"}, {"pdb_cctbx", "thpp_ins_A.PDB"}}) {
                ASSERT_TRUE(with_ub.files.count(name)) << name << "\n" << with_ub.out;
                test_support::write_file(tmp.file(name), with_ub.files.at(name));
                readings.insert(readings.end(), {kind, tmp.file(name)});
            }
            ASSERT_TRUE(with_ub.files.count("thpp_.pcr")) << with_ub.out;
            EXPECT_NE(with_ub.files.at("thpp_.pcr").find("10.2345"), std::string::npos) << with_ub.files.at("thpp_.pcr");
            const std::vector<model_reader::Model> m = model_reader::read(readings);
            if (m[0].status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
            for (const model_reader::Model& model : m) {
                ASSERT_EQ(model.status, 0) << model.text;
                // Within the PDB record's own rounding (three decimals of a length, two of an angle).
                for (int k = 0; k < 6; ++k) EXPECT_NEAR(model.cell[k], kCellLine[k], 5e-3) << k << "\n" << model.text;
            }
        }
    }
}

// A matrix that gives its file's cell (7.1234 8.2345 9.3456 90 98.76 90 within 2e-5, numpy)
// keeps the UB report after READ_P4P and WRITE_CELL, and a refused CELL gives it back.
TEST(MatrixOfAnotherCell, AMatrixOfTheCellLineKeepsItsReport) {
    test_support::RunFolderWithEmptySettings dir;
    dir.write("mono.p4p", data_file("p4p/monoclinic_542.p4p"));
    const RunResult r = dir.run({}, "READ_P4P mono.p4p\nCELL 0 6 7 90 90 90\nWRITE_CELL\nEND\n");
    EXPECT_EQ(r.out.find(kDisagrees), std::string::npos) << r.out;
    const std::size_t refused = r.out.find("Input command: CELL");
    ASSERT_NE(refused, std::string::npos) << r.out;
    EXPECT_NE(r.out.find(kUbReport), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(kUbReport, refused), std::string::npos) << r.out;
}

namespace {

// A P4P file whose cell line and matrix agree (numpy: the matrix gives 7.84210 10.56340
// 14.20870 90.0000 98.7650 90.0000), cut inside the last number of its ORT3 line as a
// transfer cuts it, without its line end. The cut matrix gives 7.8426 10.5634 14.2244 90.019
// 98.789 89.997 (numpy, UB33 = 0.0635).
const char* const kWholeP4P =
    "FILEID SAINT  V8.40A cut_0m                   03/11/22 09:41:17 cut\n"
    "TITLE  Integration of cut\n"
    "CELL    7.8421  10.5634  14.2087  90.000  98.765  90.000  1163.0\n"
    "CELLSD  0.0011   0.0015   0.0020   0.000   0.004   0.000     0.3\n"
    "SOURCE MO 0.71073 0.70930 0.71359 0.5 50.0 30.0\n"
    "ORT1    0.1016720 -0.0582825  0.0085509\n"
    "ORT2    0.0744045  0.0698741  0.0309050\n"
    "ORT3   -0.0278187 -0.0261248  0.0635828\n";

std::string cut_p4p() {
    std::string text = kWholeP4P;
    return text.substr(0, text.rfind("0.0635828")) + "0.0635";
}

}  // namespace

TEST(MatrixOfAnotherCell, ACutP4PFileIsSaidAndItsMatrixNotTaken) {
    test_support::RunFolderWithEmptySettings dir;
    dir.write("whole.p4p", kWholeP4P);
    dir.write("cut_0m.p4p", cut_p4p());
    const RunResult whole = dir.run({}, "READ_P4P whole.p4p\nWRITE_CELL\nEND\n");
    EXPECT_NE(whole.out.find(kUbReport), std::string::npos) << whole.out;
    EXPECT_EQ(whole.out.find(kDisagrees), std::string::npos) << whole.out;
    for (const char* script : {"CELL cut_0m.p4p\nWRITE_CELL\nEND\n", "READ_P4P cut_0m.p4p\nWRITE_CELL\nEND\n"}) {
        SCOPED_TRACE(script);
        const RunResult r = dir.run({}, script);
        EXPECT_NE(r.out.find("cut_0m.p4p: its last line (line 8) has no line end: the file may be cut short"),
                  std::string::npos)
            << r.out;
        EXPECT_NE(r.out.find("cut_0m.p4p: the UB matrix gives the cell 7.8426 10.5634 14.2244 90.019 98.789 89.997, "
                             "not the cell of the file (7.8421 10.5634 14.2087 90.000 98.765 90.000): " +
                             kDisagrees),
                  std::string::npos)
            << r.out;
        EXPECT_EQ(r.out.find(kUbReport), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("7.8421(11)"), std::string::npos) << r.out;
    }
    // The one-shot import: the cell line's cell, and the matrix items unknown ("?", read as null).
    dir.write("cut_0m.hkl", data_file("p4p/sample_0m.hkl"));
    dir.write("cut.abs", data_file("p4p/sample.abs"));
    const RunResult r = dir.run({"cut_0m.p4p"}, "");
    EXPECT_NE(r.out.find(kDisagrees), std::string::npos) << r.out;
    ASSERT_TRUE(dir.has("import.cif")) << r.out;
    READ_WITH_INDEPENDENT_READER(cif, dir.file("import.cif"));
    cif_reader::expect_values(cif, {{"_cell_length_c", R"j(["14.2087(20)"])j"},
                                    {"_diffrn_orient_matrix_ub_33", R"j([""])j"}});
    EXPECT_EQ(dir.text("import.cif").find("0.0635000"), std::string::npos);
}

// READ_P4P of a hexagonal file (its BRAVAIS line), then of a file of one monoclinic CELL line:
// P4P.cif is the one the second file alone gives, its crystal system that of its cell.
TEST(MatrixOfAnotherCell, ASecondP4PFileLeavesNothingOfTheFirst) {
    PlacedFiles f;
    f["hex.p4p"] =
        "FILEID SAINT  V8.40A hex                      03/11/22 09:41:17 hex\n"
        "TITLE  Integration of hex\n"
        "CELL    4.9134   4.9134   5.4052  90.000  90.000 120.000   113.0\n"
        "CELLSD  0.0004   0.0004   0.0006   0.000   0.000   0.000     0.1\n"
        "CSIZE  0.100 0.200 0.150\nMOSAIC 0.48 0.51\nSAINGL 5432 2.21 27.48\nMORPH  prism\nCCOLOR colourless\n"
        "FACE   1  0  0  0.050\nFACE  -1  0  0  0.050\nCHEM   O2 Si\nBRAVAIS Hexagonal P\n";
    f["cellonly.p4p"] = "CELL    7.1234   8.2345   9.3456  90.000  98.760  90.000   541.8\n";
    const std::vector<std::string> tail = {"WRITE_CELL"};
    const test_support::SessionOutcome both =
        test_support::run_session(f, {"ACTA", "READ_P4P hex.p4p", "READ_P4P cellonly.p4p"}, tail);
    const test_support::SessionOutcome alone = test_support::run_session(f, {"ACTA", "READ_P4P cellonly.p4p"}, tail);
    ASSERT_TRUE(both.files.count("P4P.cif")) << both.out;
    EXPECT_EQ(both.files.at("P4P.cif"), alone.files.at("P4P.cif"));
    test_support::TempFolder tmp;
    const std::string path = tmp.path() + "/P4P.cif";
    test_support::write_file(path, both.files.at("P4P.cif"));
    READ_WITH_INDEPENDENT_READER(cif, path);
    cif_reader::expect_values(cif, {{"_space_group_crystal_system", R"j(["monoclinic"])j"},
                                    {"_cell_length_a", R"j(["7.1234"])j"}});
    EXPECT_EQ(both.files.at("P4P.cif").find("6/m"), std::string::npos) << both.files.at("P4P.cif");
}
