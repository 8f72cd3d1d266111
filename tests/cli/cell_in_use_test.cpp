// A cell that replaces the one in use, from a data-collection file, an orientation matrix or a
// file of another kind: every file written holds the cell just taken, the crystal system is the
// new metric's, a group that metric cannot hold is left behind (no structure file written with
// it, no merge in it), and a SHELX CELL card's wavelength never becomes a cell length.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "session_compare.h"
#include "tests/base/temp_folder.h"
#include "tests/support/cif_reader.h"
#include "tests/support/model_reader.h"
#include "tests/support/reader_missing.h"

namespace {

using test_support::PlacedFiles;

// The triclinic cell of the data-collection file and of the orientation matrix below.
constexpr double kTriclinic[6] = {7.1, 8.2, 9.3, 101.1, 97.7, 88.3};
// Its volume, by cctbx: uctbx.unit_cell((7.1, 8.2, 9.3, 101.1, 97.7, 88.3)).volume().
constexpr double kTriclinicVolume = 526.5220370;
// The orientation matrix of that cell, row by row (the P4P order): the transpose of cctbx's
// fractionalisation matrix, uctbx.unit_cell(...).fractionalization_matrix(), whose rows are
// a*, b* and c* on the Cartesian axes.
const char* const kTriclinicUb =
    "UB_MAT 0.14084507 0.00000000 0.00000000 -0.00418018 0.12200492 0.00000000 0.01858715 0.02365570 0.11052600 P4P";
// Rutile's a and c with b = 4.70: an orthorhombic cell, a* b* c* on the axes.
// The lines with every number of five decimals or more rounded to four.
std::vector<std::string> to_fourth_decimal(const std::vector<std::string>& lines) {
    static const std::regex number("-?[0-9]+\\.[0-9]{5,}");
    std::vector<std::string> rounded;
    for (const std::string& l : lines) {
        std::string out;
        std::size_t from = 0;
        for (auto it = std::sregex_iterator(l.begin(), l.end(), number); it != std::sregex_iterator(); ++it) {
            char text[64];
            std::snprintf(text, sizeof text, "%.4f", std::stod(it->str()));
            out += l.substr(from, static_cast<std::size_t>(it->position()) - from) + text;
            from = static_cast<std::size_t>(it->position() + it->length());
        }
        rounded.push_back(out + l.substr(from));
    }
    return rounded;
}

const char* const kOrthorhombicUb = "UB_MAT 0.217723 0 0 0 0.212766 0 0 0 0.337952 P4P";

// A data-collection file of the triclinic cell: a shared one with its cell line changed.
std::string triclinic_p4p() {
    const std::string p4p = test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/p4p/sample_0m.p4p");
    std::string text = test_support::changed_text(
        p4p, "CELL   10.2345  11.3456  12.4567  90.000 101.234  90.000  1418.7",
        "CELL    7.1000   8.2000   9.3000 101.100  97.700  88.300   526.5");
    return test_support::changed_text(text, "CELLSD  0.0012   0.0013   0.0014   0.000   0.005   0.000",
                                      "CELLSD  0.0012   0.0013   0.0014   0.005   0.005   0.005");
}

PlacedFiles placed() {
    PlacedFiles files = test_support::real_test_files(
        {"cif/NaCl.cif", "cif/TiO2_rutile.cif", "shelx/thpp.ins", "shelx/thpp.hkl"});
    files["tric.p4p"] = triclinic_p4p();
    files["rutile.hkl"] = test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/shelx/rutile_fcalc.hkl");
    return files;
}

// The number of a CIF value, its su cut off.
double number(const std::string& json_values) {
    const std::size_t open = json_values.find('"');
    return std::stod(json_values.substr(open + 1));
}

void expect_cell(const model_reader::Model& m, const double (&cell)[6], double tolerance) {
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(m.cell[k], cell[k], tolerance) << "cell value " << k << "\n" << m.text;
}

}  // namespace

// The data-collection CIF a P4P file gives after a structure CIF holds the P4P file's cell
// beside its volume (cctbx's of that cell), as the session CIF does; gemmi reads that cell.
TEST(CellInUse, ADataCollectionCifAfterAStructureCifHoldsTheCellOfItsFile) {
    ASSERT_FALSE(triclinic_p4p().empty());
    test_support::RunFolderWithEmptySettings dir;
    for (const auto& [name, text] : placed()) dir.write(name, text);
    const test_support::RunResult r = dir.run({}, "ACTA\nREAD_CIF NaCl.cif\nREAD_P4P tric.p4p\nEND\n");
    ASSERT_EQ(r.status, 0);
    ASSERT_TRUE(dir.has("P4P.cif")) << r.out;
    READ_WITH_INDEPENDENT_READER(p4p, dir.file("P4P.cif"));
    cif_reader::expect_values(p4p, {{"_cell_length_a", R"j(["7.1000(12)"])j"},
                                    {"_cell_length_b", R"j(["8.2000(13)"])j"},
                                    {"_cell_length_c", R"j(["9.3000(14)"])j"},
                                    // The angles at the P4P file's digits.
                                    {"_cell_angle_alpha", R"j(["101.100(5)"])j"},
                                    {"_cell_angle_beta", R"j(["97.700(5)"])j"},
                                    {"_cell_angle_gamma", R"j(["88.300(5)"])j"}});
    EXPECT_NEAR(number(p4p.values.at("_cell_volume")), kTriclinicVolume, 1e-3);
    // Files of a cell without atoms: gemmi reads their cell.
    const std::vector<model_reader::Model> m =
        model_reader::read({"cif_gemmi", dir.file("P4P.cif"), "cif_gemmi", dir.file("mirvante.cif")});
    if (m[0].status == 77) MIRVANTE_READER_MISSING("python3-gemmi") << "gemmi is not installed";
    for (const model_reader::Model& cif : m) {
        ASSERT_EQ(cif.status, 0) << cif.text;
        expect_cell(cif, kTriclinic, 1e-4);
    }
    // The cubic group of NaCl does not hold that metric: neither file names it.
    EXPECT_NE(r.out.find("can not hold the space group F m -3 m"), std::string::npos) << r.out;
    EXPECT_EQ(dir.text("mirvante.cif").find("F m -3 m"), std::string::npos);
}

// UB_MAT gives what CELL of the same cell gives: the crystal system of the new metric, and a
// group that metric cannot hold left behind, said, with no structure file written in it and no
// merge in it until SPGR.
TEST(CellInUse, AMatrixOfAnotherMetricGivesWhatTheSameCellTypedGives) {
    struct Case {
        const char* name;
        std::vector<std::string> before;
        const char* ub;
        const char* cell;
        const char* group;
        const char* system;
        double cell_values[6];
    };
    const Case cases[] = {
        {"NaCl, triclinic", {"ACTA", "READ_CIF NaCl.cif"}, kTriclinicUb, "CELL 7.1 8.2 9.3 101.1 97.7 88.3",
         "F m -3 m", "triclinic", {7.1, 8.2, 9.3, 101.1, 97.7, 88.3}},
        {"rutile, orthorhombic", {"ACTA", "READ_CIF TiO2_rutile.cif", "WAVE 0.71073", "FILE rutile.hkl"},
         kOrthorhombicUb, "CELL 4.593 4.70 2.959", "P 42/m n m", "orthorhombic", {4.593, 4.70, 2.959, 90, 90, 90}},
    };
    const std::vector<std::string> tail = {"WRITE_CELL", "RINT", "CREATE_INS", "CREATE_CIF"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> with_ub = c.before, with_cell = c.before;
        with_ub.push_back(c.ub);
        with_cell.push_back(c.cell);
        const test_support::SessionOutcome ub = test_support::run_session(placed(), with_ub, tail);
        const test_support::SessionOutcome cell = test_support::run_session(placed(), with_cell, tail);
        ASSERT_FALSE(ub.tail.empty()) << ub.out;
        for (const test_support::SessionOutcome* s : {&ub, &cell}) {
            EXPECT_NE(s->out.find(std::string("can not hold the space group ") + c.group), std::string::npos) << s->out;
            std::string tail_text;
            for (const std::string& l : s->tail) tail_text += l + "\n";
            EXPECT_NE(tail_text.find(std::string(">>> Crystal system:  ") + c.system), std::string::npos) << tail_text;
            // No instruction file of the structure in the group left behind (LATT 4 and cubic
            // SYMM cards beside a triclinic CELL card), and no merge in its Laue class.
            for (const auto& [name, text] : s->files) EXPECT_EQ(name.find(".INS"), std::string::npos) << name;
            EXPECT_EQ(tail_text.find("4/mmm"), std::string::npos) << tail_text;
            EXPECT_EQ(tail_text.find("m-3m"), std::string::npos) << tail_text;
        }
        // The cell report of the matrix's cell is the typed cell's, to the fourth decimal: the
        // report of a cell without uncertainties prints a fifth, where the matrix's 1/0.217723
        // shows as 4.59299.
        const auto ub_console = test_support::console_by_keyword(ub.tail);
        const auto cell_console = test_support::console_by_keyword(cell.tail);
        EXPECT_EQ(to_fourth_decimal(ub_console.at("WRITE_CELL")), to_fourth_decimal(cell_console.at("WRITE_CELL")));
        // The session CIF holds the new cell and no group; gemmi reads the cell.
        test_support::RunFolderWithEmptySettings dir;
        for (const auto& [name, text] : placed()) dir.write(name, text);
        std::string script;
        for (const std::string& l : with_ub) script += l + "\n";
        const test_support::RunResult r = dir.run({}, script + "END\n");
        ASSERT_EQ(r.status, 0);
        const std::string session_cif = dir.text("mirvante.cif");
        EXPECT_EQ(session_cif.find(c.group), std::string::npos);
        EXPECT_EQ(session_cif.find("tetragonal"), std::string::npos);
        EXPECT_EQ(session_cif.find("cubic"), std::string::npos);
        const std::vector<model_reader::Model> m = model_reader::read({"cif_gemmi", dir.file("mirvante.cif")});
        if (m[0].status == 77) MIRVANTE_READER_MISSING("python3-gemmi") << "gemmi is not installed";
        ASSERT_EQ(m[0].status, 0) << m[0].text;
        expect_cell(m[0], c.cell_values, 2e-4);
    }
}

// Every cell holds triclinic symmetry, and thpp's monoclinic cell its own class: those merges go
// on, to a completeness no higher than 100 %.
TEST(CellInUse, AMergeInASymmetryTheCellHoldsGoesOn) {
    for (const char* word : {"TRIC", "MONO"}) {
        SCOPED_TRACE(word);
        test_support::RunFolderWithEmptySettings dir;
        for (const auto& [name, text] : placed()) dir.write(name, text);
        const test_support::RunResult r =
            dir.run({}, std::string("READ_INS thpp.ins\nFILE thpp.hkl\nMERGE ") + word + "\nEND\n");
        ASSERT_EQ(r.status, 0);
        EXPECT_TRUE(dir.has("thpp_merge.hkl")) << r.out;
        EXPECT_EQ(r.out.find("can not hold"), std::string::npos) << r.out;
        const std::size_t at = r.out.find("Completeness (*)");
        ASSERT_NE(at, std::string::npos) << r.out;
        const std::size_t equals = r.out.find('=', at);
        EXPECT_LE(std::stod(r.out.substr(equals + 1)), 100.0);
    }
}

// A SHELX file given as a faces or charge-flipping file: its CELL card is read as SHELX writes
// it, the wavelength first, so the session after it is the session without it, the cell cctbx
// reads from the SHELX file in every file written.
TEST(CellInUse, AShelxFileAsAFacesOrChargeFlippingFileKeepsTheCell) {
    const std::vector<std::string> before = {"ACTA", "READ_INS thpp.ins"};
    const test_support::SessionOutcome without = test_support::run_session(placed(), before);
    ASSERT_FALSE(without.tail.empty()) << without.out;
    const std::vector<model_reader::Model> shelx =
        model_reader::read({"ins", std::string(MIRVANTE_TEST_DATA) + "/real/shelx/thpp.ins"});
    for (const char* keyword : {"READ_FACES thpp.ins", "READ_SPF thpp.ins"}) {
        SCOPED_TRACE(keyword);
        std::vector<std::string> with = before;
        with.push_back(keyword);
        const test_support::SessionOutcome s = test_support::run_session(placed(), with);
        EXPECT_EQ(test_support::session_differences(s, without), "");
        EXPECT_EQ(s.out.find("0.71073      6.9196"), std::string::npos);
        if (shelx[0].status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
        ASSERT_EQ(shelx[0].status, 0) << shelx[0].text;
        test_support::RunFolderWithEmptySettings dir;
        for (const auto& [name, text] : placed()) dir.write(name, text);
        const test_support::RunResult r = dir.run({}, "ACTA\nREAD_INS thpp.ins\n" + std::string(keyword) + "\nEND\n");
        ASSERT_EQ(r.status, 0);
        const std::vector<model_reader::Model> cif = model_reader::read({"cif", dir.file("mirvante.cif")});
        ASSERT_EQ(cif[0].status, 0) << cif[0].text;
        for (int k = 0; k < 6; ++k) EXPECT_NEAR(cif[0].cell[k], shelx[0].cell[k], 1e-4) << k;
    }
}

// A faces file of the six cell numbers it writes, a cell other than the one in use: taken, and
// the group that cell's metric cannot hold is left behind, as after CELL.
TEST(CellInUse, AFacesFileOfAnotherMetricLeavesTheGroupBehind) {
    test_support::RunFolderWithEmptySettings dir;
    for (const auto& [name, text] : placed()) dir.write(name, text);
    dir.write("absorb.ins", "CELL 4.593 4.70 2.959 90 90 90\nFACE 1 0 0 0.05\nFACE -1 0 0 0.05\n");
    const test_support::RunResult r =
        dir.run({}, "READ_CIF TiO2_rutile.cif\nREAD_FACES absorb.ins\nWRITE_CELL\nCREATE_INS\nEND\n");
    ASSERT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("can not hold the space group P 42/m n m"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(">>> Crystal system:  orthorhombic"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("CREATE_INS can not be performed"), std::string::npos) << r.out;
}
