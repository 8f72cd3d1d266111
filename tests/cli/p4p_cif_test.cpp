// Whole-program runs of the data-collection CIF "P4P.cif" that READ_P4P writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"
#include "tests/support/cif_reader.h"
#include "tests/support/cif_syntax.h"

namespace {

using test_support::in_order;
using test_support::RunResult;

std::string ln(const std::string& text) { return "  " + text; }

class Folder : public test_support::RunFolder {
public:
    Folder() {
        write("sample_0m.p4p", test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/p4p/sample_0m.p4p"));
    }
};

// The title line of a section banner.
std::string banner(const std::string& title) {
    std::string line(80, ' ');
    line.front() = '#';
    line.back() = '#';
    line.replace((80 - title.size()) / 2, title.size(), title);
    return line;
}

// The lines of the text from the one that equals first on, n of them.
std::vector<std::string> from(const std::vector<std::string>& lines, const std::string& first, std::size_t n) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == first) return std::vector<std::string>(lines.begin() + i, lines.begin() + std::min(lines.size(), i + n));
    return {};
}

}  // namespace

TEST(P4PCif, ReadP4PWritesTheDataCollectionCif) {
    Folder dir;
    const RunResult r = dir.run({}, "READ_P4P sample_0m.p4p\nxx\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {"   ", ln(" > P4P.cif file has been created."), "   "})) << r.out;
    const std::string cif = dir.text("P4P.cif");
    const std::vector<std::string> lines = test_support::lines_of(cif);
    ASSERT_GT(lines.size(), 13u) << cif;
    EXPECT_TRUE(IsValidCif(dir.file("P4P.cif")));
    // The title box (blank until the title texts fill it), then the block line.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 10, lines.begin() + 13),
              (std::vector<std::string>{"", "data_P4P", ""}));
    EXPECT_TRUE(in_order(cif, {banner("SPACE GROUP AND UNIT CELL INFORMATION"),
                               "_space_group_crystal_system              monoclinic",
                               "_space_group_name_H-M_alt               'P 2/m'",
                               // The cell as the CELL and CELLSD lines give it, whole.
                               "_cell_length_a                         10.2345(12)",
                               "_cell_length_b                         11.3456(13)",
                               "_cell_length_c                         12.4567(14)",
                               "_cell_angle_alpha                      90.000",
                               "_cell_angle_beta                       101.234(5)",
                               "_cell_angle_gamma                      90.000",
                               "_cell_formula_units_Z                  ?",
                               "_cell_measurement_temperature          ?",
                               "_cell_measurement_reflns_used          9876",
                               "_cell_measurement_theta_min            2.45",
                               "_cell_measurement_theta_max            27.50",
                               "_cell_measurement_wavelength               0.71073",
                               banner("CRYSTAL INFORMATION"),
                               "_exptl_crystal_description             block",
                               "_exptl_crystal_colour                  colourless",
                               "_exptl_crystal_size_max                0.310",
                               "_exptl_crystal_size_mid                0.250",
                               "_exptl_crystal_size_min                0.120",
                               "  1  0  0  0.060",
                               " -1  0  0  0.060",
                               banner("ABSORPTION CORRECTION"),
                               "_exptl_absorpt_coefficient_mu                        ?",
                               banner("DATA COLLECTION"),
                               "_diffrn_radiation_wavelength          0.71073",
                               "_diffrn_radiation_type             MoK\\a",
                               "_diffrn_radiation_probe            x-ray",
                               // The SOURCE line's voltage and current; no listing gave a Rint.
                               "_diffrn_source_current             30.00",
                               "_diffrn_source_voltage             50.00",
                               "_diffrn_reflns_av_R_equivalents    ?",
                               banner("COMPUTER PROGRAMS USED")}))
        << cif;
    EXPECT_EQ(from(lines, "_exptl_crystal_size_min                0.120", 8),
              (std::vector<std::string>{"_exptl_crystal_size_min                0.120", "", "loop_",
                                        "_exptl_crystal_face_index_h", "_exptl_crystal_face_index_k",
                                        "_exptl_crystal_face_index_l", "_exptl_crystal_face_perp_dist",
                                        "  1  0  0  0.060"}));
    EXPECT_EQ(test_support::count_of(cif, "_computing_data_collection       ?") +
                  test_support::count_of(cif, "_computing_cell_refinement       ?") +
                  test_support::count_of(cif, "_computing_data_reduction        ?"),
              3)
        << cif;
    // No chemistry and no matrix: those belong to the import file.
    EXPECT_FALSE(test_support::holds(cif, "ORIENTATION MATRIX"));
    EXPECT_FALSE(test_support::holds(cif, "_chemical_formula"));

    // A second run leaves only its own file.
    const RunResult again = dir.run({}, "READ_P4P sample_0m.p4p\nxx\n");
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(dir.text("P4P.cif"), cif);
}

// With CIF output on, the output CIF is the target again after P4P.cif.
TEST(P4PCif, OutputCifGoesOnAfterIt) {
    Folder dir;
    // A wavelength no anode line locks, so that the item shows the value typed.
    const RunResult r = dir.run({}, "ACTA\nREAD_P4P sample_0m.p4p\nWAVE 1.3\nxx\n");
    EXPECT_EQ(r.status, 0);
    ASSERT_TRUE(dir.has("mirvante.cif")) << r.out;
    const std::string out_cif = dir.text("mirvante.cif");
    EXPECT_TRUE(IsValidCif(dir.file("mirvante.cif")));
    EXPECT_TRUE(IsValidCif(dir.file("P4P.cif")));
    EXPECT_TRUE(test_support::holds(out_cif, "_diffrn_radiation_wavelength               1.30000")) << out_cif;
    EXPECT_FALSE(test_support::holds(out_cif, "data_P4P")) << out_cif;
    EXPECT_FALSE(test_support::holds(dir.text("P4P.cif"), "1.30000"));
}

TEST(P4PCif, UnwritableFileIsSaid) {
    Folder dir;
    std::filesystem::create_directory(dir.path() / "P4P.cif");
    const RunResult r = dir.run({}, "READ_P4P sample_0m.p4p\nxx\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {"   ", ln("  !! P4P.cif cannot be written !!"), "   "})) << r.out;
    EXPECT_FALSE(test_support::holds(r.out, "P4P.cif file has been created")) << r.out;
}

// Device texts of the settings, for a SOURCE line without voltage and current: a current that
// is no number alone gives no power line.
TEST(P4PCif, SourcePowerFromTheSettings) {
    Folder dir;
    dir.write("sample_0m.p4p", test_support::changed_text(dir.text("sample_0m.p4p"), " 0.5 50.0 30.0", ""));
    dir.write("mirvante.ini", "[DEVICE]\ndiffractometer = MyLab\nDiffrnSourceCurrent = 30\nDiffrnSourceVoltage = 50\n");
    ASSERT_EQ(dir.run({}, "READ_P4P sample_0m.p4p\nxx\n").status, 0);
    EXPECT_TRUE(in_order(dir.text("P4P.cif"), {"_diffrn_source_current             30", "_diffrn_source_voltage             50",
                                               "_diffrn_source_power               1500.00"}));
    dir.write("mirvante.ini", "[DEVICE]\ndiffractometer = MyLab\nDiffrnSourceCurrent = '50 mA'\nDiffrnSourceVoltage = 50\n");
    ASSERT_EQ(dir.run({}, "READ_P4P sample_0m.p4p\nxx\n").status, 0);
    const std::string cif = dir.text("P4P.cif");
    EXPECT_TRUE(in_order(cif, {"_diffrn_source_current             '50 mA'", "_diffrn_source_voltage             50",
                               "_diffrn_reflns_av_R_equivalents    ?"}))
        << cif;
    EXPECT_FALSE(test_support::holds(cif, "_diffrn_source_power"));
    EXPECT_TRUE(IsValidCif(dir.file("P4P.cif")));
}

// A P4P file that is missing, not text, or without its CELL line gives no P4P.cif, leaves an
// earlier one as it was, and leaves the cell unknown.
TEST(P4PCif, NoCifAfterAFailedRead) {
    struct Case {
        std::string name;
        std::string content;  // empty: no such file
        std::vector<std::string> message;
    };
    std::string binary(600, '\0');
    for (std::size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>((i * 37 + 11) % 256);
    const Case cases[] = {
        {"gone.p4p", "", {ln("    >>> gone.p4p does not exist !"), "   ", ln(" !! Problem reading .P4P file !!")}},
        {"binary.p4p", binary, {ln("  . P4P file: binary.p4p"), "   ", ln(" !! Problem reading .P4P file !!")}},
        {"nocell.p4p", "FILEID sample\nSOURCE MO 0.71073\nREF05 1 2 3\n",
         {ln("  . P4P file: nocell.p4p"), "   ", ln(" !! Problem reading .P4P file !!")}},
    };
    for (const Case& c : cases) {
        Folder dir;
        if (!c.content.empty()) dir.write(c.name, c.content);
        const RunResult r = dir.run({}, "READ_P4P " + c.name + "\nWRITE_CELL\nxx\n");
        EXPECT_EQ(r.status, 0) << c.name;
        EXPECT_TRUE(in_order(r.out, c.message)) << c.name << "\n" << r.out;
        EXPECT_TRUE(in_order(r.out, {ln("  Cell parameters has to be known for WRITE_CELL keyword")})) << c.name;
        EXPECT_FALSE(test_support::holds(r.out, "has been created")) << c.name;
        EXPECT_FALSE(dir.has("P4P.cif")) << c.name;

        // The file of an earlier good read stays as it was.
        ASSERT_EQ(dir.run({}, "READ_P4P sample_0m.p4p\nxx\n").status, 0);
        const std::string good = dir.text("P4P.cif");
        dir.run({}, "READ_P4P " + c.name + "\nxx\n");
        EXPECT_EQ(dir.text("P4P.cif"), good) << c.name;
    }
}

// The faces of a faces file read before a P4P file without FACE lines stay the crystal's (the
// P4P file gives none), and P4P.cif holds them as whole rows of the face loop, as gemmi reads
// it; a FACE line of a P4P file that does not read gives no face and is said, and the faces of
// the P4P file replace those read before.
TEST(P4PCif, TheFaceLoopHasWholeRows) {
    const std::string faces =
        "TITL faces\nCELL 0.71073 10.2345 11.3456 12.4567 90 101.234 90\nFACE 1 0 0 0.060\nFACE -1 0 0 0.060\n"
        "FACE 0 1 0 0.155\nFACE 0 -1 0 0.155\nFACE 0 0 1 0.1255\nFACE 0 0 -1 0.125\n";
    const std::vector<std::vector<std::string>> six = {{"1", "0", "0", "0.060"},   {"-1", "0", "0", "0.060"},
                                                       {"0", "1", "0", "0.155"},   {"0", "-1", "0", "0.155"},
                                                       {"0", "0", "1", "0.1255"}, {"0", "0", "-1", "0.125"}};
    const std::vector<std::string> names = {"_exptl_crystal_face_index_h", "_exptl_crystal_face_index_k",
                                            "_exptl_crystal_face_index_l", "_exptl_crystal_face_perp_dist"};
    struct Case {
        std::string p4p_from, p4p_to, said;
        std::vector<std::vector<std::string>> rows;
    };
    const Case cases[] = {
        {"FACE   1  0  0  0.060\nFACE  -1  0  0  0.060\n", "", "", six},
        {"FACE  -1  0  0  0.060\n", "FACE  -1  0  x  0.060\n",
         "  !! sample.p4p: line 12 (FACE  -1  0  x  0.060) does not hold h, k, l and a distance: no face is taken !!",
         {{"1", "0", "0", "0.060"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p4p_to);
        Folder dir;
        dir.write("faces.ins", faces);
        dir.write("sample.p4p", test_support::changed_text(dir.text("sample_0m.p4p"), c.p4p_from, c.p4p_to));
        const RunResult r = dir.run({}, "READ_FACES faces.ins\nREAD_P4P sample.p4p\nxx\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(in_order(r.out, {ln(" > P4P.cif file has been created.")})) << r.out;
        if (!c.said.empty()) EXPECT_TRUE(in_order(r.out, {ln(c.said)})) << r.out;
        EXPECT_TRUE(IsValidCif(dir.file("P4P.cif")));
        READ_WITH_INDEPENDENT_READER(cif, dir.file("P4P.cif"));
        EXPECT_EQ(cif_reader::rows(cif, names), c.rows) << cif.out;
    }
}
