// A UB matrix read from a P4P file belongs to the cell read with it: a structure read of any
// format, a reflection file's cell, a faces or charge-flipping file's CELL line or CELL of a
// data-reduction file gives another cell, and the cell report then neither prints the matrix nor
// puts the matrix's cell (that of sample_0m.p4p's CELL line, 10.2345 11.3456 12.4567 90 101.234
// 90, from a matrix that gives it) in place of the cell given. Each session after READ_P4P gives what the same session gives when a typed
// CELL (which ends the matrix) stands between the P4P and the road, keyword by keyword and file
// by file; the cell written is the one cctbx reads from the structure file.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "session_compare.h"
#include "tests/support/model_reader.h"
#include "tests/support/reader_missing.h"

namespace {

using test_support::PlacedFiles;

const std::string kUbLine = "Parameters deduced from the UB matrix";

// A monoclinic structure as the tidying program writes its standardised form.
const char* const kStidy =
    " (  14) P 21/c - monoclinic\n"
    " CELL  10.0000  11.0000  12.0000  100.000\n"
    " ATOM C1      4 (1)     0.10000  0.20000  0.30000  ABCD\n"
    " END OF STIDY\n";

std::string data_file(const std::string& path) { return test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/" + path); }

// The shared files, the P4P file, and rutile in PowderCell and CaRIne form as the program
// writes them from the CIF (their own form, read back by READ_CEL and READ_ACE).
const PlacedFiles& placed() {
    static const PlacedFiles files = [] {
        PlacedFiles f = test_support::real_test_files({"cif/TiO2_rutile.cif", "cif/NaCl.cif", "shelx/thpp.ins"});
        // The shared fixture's own matrix gives another cell than its CELL line and is not
        // taken: here it has one of that cell (numpy, G = inv(UB^T UB): 10.234502 11.345608
        // 12.456705 90.000000 101.233996 90.000013).
        f["sample_0m.p4p"] = test_support::changed_text(
            data_file("p4p/sample_0m.p4p"),
            "ORT1   -0.0123000  0.0456000  0.0789000\nORT2    0.0912000 -0.0034000  0.0101000\n"
            "ORT3    0.0023000  0.0845000 -0.0067000\n",
            "ORT1    0.0862712 -0.0440699  0.0138088\nORT2    0.0451420  0.0691797  0.0411525\n"
            "ORT3   -0.0210501 -0.0322590  0.0693873\n");
        f["sample_0m.hkl"] = data_file("p4p/sample_0m.hkl");
        f["corundum.pcr"] = data_file("pcr/corundum.pcr");
        f["thpp.pdb"] = data_file("pdb/thpp.pdb");
        f["stidy.out"] = kStidy;
        test_support::RunFolderWithEmptySettings dir;
        dir.write("rutile.cif", f["TiO2_rutile.cif"]);
        dir.run({}, "READ_CIF rutile.cif\nCREATE_CEL\nCREATE_ACE\nEND\n");
        f["rutile.cel"] = dir.has("rutile_cif.CEL") ? dir.text("rutile_cif.CEL") : "";
        f["rutile.ace"] = dir.has("rutile_cif.ACE") ? dir.text("rutile_cif.ACE") : "";
        // A SCALEPACK file and a reflection CIF of an orthorhombic cell, a faces file and a
        // charge-flipping input with a CELL line, and a data-reduction file of a monoclinic cell.
        f["other.sca"] = "    1\n -987\n   4.650   4.800   3.000  90.000  90.000  90.000 p1\n"
                         "   1   0   0   123.4     2.1\n   0   1   0   120.2     2.0\n   1   1   0    50.2     1.5\n"
                         "   0   0   1   987.6     9.0\n";
        f["refl.cif"] = "data_import\n_diffrn_radiation_wavelength 0.71073\n_cell_length_a 4.6500(3)\n"
                        "_cell_length_b 4.8000(4)\n_cell_length_c 3.0000(2)\n_cell_angle_alpha 90\n_cell_angle_beta 90\n"
                        "_cell_angle_gamma 90\nloop_\n_refln_index_h\n_refln_index_k\n_refln_index_l\n"
                        "_refln_F_squared_meas\n_refln_F_squared_sigma\n_refln_scale_group_code\n"
                        "   1    0    0   123.45     3.47    1\n   0    1    0   120.25     3.40    1\n"
                        "   1    1    0    50.25     2.00    1\n   0    0    1   987.65    20.75    1\n";
        f["zero.cif"] = f["refl.cif"];
        f["zero.cif"].replace(f["zero.cif"].find("4.6500(3)"), 9, "0");
        f["absorb.ins"] = "CELL 4.593 4.70 2.959 90 90 90\nFACE 1 0 0 0.05\nFACE -1 0 0 0.05\n";
        f["hexagonal.inflip"] = "cell 4.6 4.6 3.0 90 90 120\nlambda 0.71073\n";
        f["mono.red"] = "CELL 6.95 14.6 9.7 90 90.5 90\nWAVE 0.71073\n";
        return f;
    }();
    return files;
}

// The six parameters the cell report of the tail's WRITE_CELL lists, in order.
std::array<double, 6> listed_cell(const test_support::SessionOutcome& s) {
    std::array<double, 6> cell{};
    static const std::regex parameter("\\. +(a|b|c|alfa|beta|gamma) = +([0-9.]+)");
    std::size_t k = 0;
    for (const std::string& l : s.tail) {
        std::smatch m;
        if (k < 6 && std::regex_search(l, m, parameter)) cell[k++] = std::stod(m[2]);
    }
    return cell;
}

// The six cell numbers of the CELL card of the instruction file the session wrote, if any.
std::optional<std::array<double, 6>> ins_cell(const test_support::SessionOutcome& s) {
    for (const auto& [name, text] : s.files) {
        if (name.size() < 4 || (name.substr(name.size() - 4) != ".INS" && name.substr(name.size() - 4) != ".ins")) continue;
        std::istringstream lines(text);
        for (std::string l; std::getline(lines, l);) {
            if (l.rfind("CELL", 0) != 0) continue;
            std::array<double, 6> cell{};
            std::istringstream in(l.substr(4));
            double wave = 0;
            in >> wave;
            for (double& v : cell) in >> v;
            return cell;
        }
    }
    return std::nullopt;
}

struct Road {
    const char* name;
    const char* line;
    // How cctbx reads the cell given ({} for none: the cell below is the file's own).
    std::vector<std::string> reference;
    std::array<double, 6> cell;
};

// The session with the P4P file read before the road, and the same with a typed cell between.
void expect_as_after_a_typed_cell(const Road& road, const std::vector<std::string>& tail) {
    const test_support::SessionOutcome with_ub = test_support::run_session(placed(), {"READ_P4P sample_0m.p4p", road.line}, tail);
    const test_support::SessionOutcome typed =
        test_support::run_session(placed(), {"READ_P4P sample_0m.p4p", "CELL 5 6 7 90 90 90", road.line}, tail);
    ASSERT_FALSE(with_ub.tail.empty()) << with_ub.out;
    EXPECT_EQ(test_support::session_differences(with_ub, typed), "");
    std::string tail_text;
    for (const std::string& l : with_ub.tail) tail_text += l + "\n";
    EXPECT_EQ(tail_text.find(kUbLine), std::string::npos) << tail_text;
}

}  // namespace

// Every structure reader: the written instruction file holds the structure's cell, and the
// density of rutile is cctbx's (4.2497), not the 0.172 of the matrix's cell.
TEST(UbMatrixOfTheCell, AStructureReadEndsTheMatrix) {
    const std::array<double, 6> rutile = {4.593, 4.593, 2.959, 90, 90, 90};
    const std::string real = std::string(MIRVANTE_TEST_DATA) + "/real/";
    const Road roads[] = {
        {"CIF", "READ_CIF TiO2_rutile.cif", {"cif", real + "cif/TiO2_rutile.cif"}, rutile},
        {"CIF of a cubic cell", "READ_CIF NaCl.cif", {"cif", real + "cif/NaCl.cif"}, {}},
        {"SHELX", "READ_INS thpp.ins", {"ins", real + "shelx/thpp.ins"}, {}},
        {"PDB", "READ_PDB thpp.pdb", {"pdb_cctbx", std::string(MIRVANTE_TEST_DATA) + "/pdb/thpp.pdb"}, {}},
        {"tidying output", "READ_TIDY_OUT stidy.out", {}, {10, 11, 12, 90, 100, 90}},
        {"PCR", "READ_PCR corundum.pcr", {}, {4.7593, 4.7593, 12.9919, 90, 90, 120}},
        {"PowderCell", "READ_CEL rutile.cel", {}, rutile},
        {"CaRIne", "READ_ACE rutile.ace", {}, rutile},
    };
    const std::vector<std::string> tail = {"WRITE_CELL", "WAVE 0.71073", "WRITE_CHEM", "SF_HKL 1 1 1", "DIST",
                                           "CREATE_CIF", "CREATE_INS"};
    ASSERT_FALSE(placed().at("rutile.cel").empty() || placed().at("rutile.ace").empty() ||
                 placed().at("sample_0m.p4p").empty());
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        expect_as_after_a_typed_cell(road, tail);
        const test_support::SessionOutcome s =
            test_support::run_session(placed(), {"READ_P4P sample_0m.p4p", road.line}, tail);
        std::array<double, 6> want = road.cell;
        if (!road.reference.empty()) {
            const std::vector<model_reader::Model> m = model_reader::read(road.reference);
            if (m[0].status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
            ASSERT_EQ(m[0].status, 0) << m[0].text;
            want = m[0].cell;
        }
        const std::array<double, 6> listed = listed_cell(s);
        for (int k = 0; k < 6; ++k) EXPECT_NEAR(listed[k], want[k], 2e-3) << k << "\n" << s.out;
        // The tidying output gives its atoms no species: no instruction file is written of it.
        const std::optional<std::array<double, 6>> written = ins_cell(s);
        EXPECT_EQ(written.has_value(), road.line != std::string("READ_TIDY_OUT stidy.out")) << s.out;
        for (int k = 0; written && k < 6; ++k) EXPECT_NEAR((*written)[k], want[k], 2e-3) << k << "\n" << s.out;
    }
    // iotbx.cif.reader(file_path="TiO2_rutile.cif").build_crystal_structures(), its one
    // structure's crystal_density(): 4.249654.
    const test_support::SessionOutcome s =
        test_support::run_session(placed(), {"READ_P4P sample_0m.p4p", "READ_CIF TiO2_rutile.cif"}, {"WRITE_CHEM"});
    std::smatch density;
    ASSERT_TRUE(std::regex_search(s.out, density, std::regex("\\. density +: +([0-9.]+)"))) << s.out;
    EXPECT_NEAR(std::stod(density[1]), 4.2497, 1.5e-3);
}

// A reflection file's header, a faces file, a charge-flipping input, a data-reduction file and a
// change of axes give their cell, and the density follows it (the P4P's formula). A reflection
// file without a cell, a typed cell refused and a reflection file refused for its cell leave the
// matrix with the P4P's cell.
TEST(UbMatrixOfTheCell, AFileCellOrNewAxesEndTheMatrix) {
    const Road roads[] = {
        {"SCALEPACK", "FILE other.sca", {}, {}},
        {"reflection CIF", "FILE refl.cif", {}, {}},
        {"faces file", "READ_FACES absorb.ins", {}, {}},
        {"charge-flipping input", "READ_SPF hexagonal.inflip", {}, {}},
        {"data-reduction file", "CELL mono.red", {}, {}},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        expect_as_after_a_typed_cell(road, {"WRITE_CELL", "WRITE_CHEM"});
    }
    // b, a, -c of the P4P's cell 10.2345 11.3456 12.4567 90 101.234 90.
    const test_support::SessionOutcome axes =
        test_support::run_session(placed(), {"READ_P4P sample_0m.p4p", "MAT 0 1 0 1 0 0 0 0 -1"}, {"WRITE_CELL"});
    const std::array<double, 6> swapped = {11.3456, 10.2345, 12.4567, 78.766, 90, 90};
    const std::array<double, 6> listed = listed_cell(axes);
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(listed[k], swapped[k], 2e-3) << k << "\n" << axes.out;
    for (const char* kept : {"FILE sample_0m.hkl", "CELL 0 6 7 90 90 90", "FILE zero.cif"}) {
        SCOPED_TRACE(kept);
        const test_support::SessionOutcome s =
            test_support::run_session(placed(), {"READ_P4P sample_0m.p4p", kept}, {"WRITE_CELL"});
        std::string tail_text;
        for (const std::string& l : s.tail) tail_text += l + "\n";
        EXPECT_NE(tail_text.find(kUbLine), std::string::npos) << s.out;
    }
}
