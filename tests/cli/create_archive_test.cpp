// The CREATE_ARCHIVE road: the archive CIF of a refinement CIF and its experiment
// description, written in the run folder and read back by the CIF check and an independent
// reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/Stop.h"
#include "tests/base/output_lines.h"
#include "tests/cli/cli_run.h"
#include "tests/cli/deposition_road.h"
#include "tests/support/cif_reader.h"
#include "tests/support/cif_syntax.h"
#include "tests/support/model_reader.h"
#include "tests/support/reader_missing.h"
#include "tests/support/structure_match.h"

namespace {

// A console line: the text after the two blanks of the console writer.
std::string info(const std::string& text) { return "  " + text; }

using test_support::in_order;
using test_support::lines_of;

const std::string kFixtures = std::string(MIRVANTE_TEST_DATA) + "/archive_build";
const std::string kDash = "#" + std::string(78, '-') + "#";
const std::string kBlank = "#" + std::string(78, ' ') + "#";
const std::string kHash(80, '#');

std::string framed(const std::string& text) { return "# " + text + std::string(77 - text.size(), ' ') + "#"; }

class CreateArchiveRoad : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* f : {"job.cif", "import.cif", "job.res", "job.hkl"})
            std::filesystem::copy_file(kFixtures + "/" + f, run_.file(f));
    }
    test_support::RunFolderWithEmptySettings run_;
};

TEST_F(CreateArchiveRoad, ArchiveOfTheRefinementAndItsExperiment) {
    const test_support::RunResult r = run_.run({"CREATE_ARCHIVE", "job"}, "\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(in_order(r.out, {info("   Input CIF files used to create final archive:"), info("      1. job.cif"),
                                 info("      2. import.cif"), info("  > sample_ID = S42")}))
        << r.out;
    EXPECT_NE(r.out.find("> _audit_creation_method                          extracted from job.cif"), std::string::npos)
        << r.out;
    EXPECT_TRUE(in_order(r.out, {info("  > _space group                           features extracted from job.cif [P 21/c]"),
                                 info("  > _atom_type_                            features extracted from job.cif"),
                                 info("  > _atom_site_                            features extracted from job.cif")}))
        << r.out;
    EXPECT_EQ(r.out.find("Do you want to continue"), std::string::npos);
    const std::vector<std::string> out = lines_of(r.out);
    ASSERT_GE(out.size(), 2u);
    EXPECT_EQ(out[out.size() - 2], info("   >> mirvante_archive.cif file has been created."));

    const std::string path = run_.file("mirvante_archive.cif");
    const std::vector<std::string> a = lines_of(test_support::read_file(path));
    ASSERT_GT(a.size(), 40u);
    EXPECT_EQ(std::vector<std::string>(a.begin(), a.begin() + 4), (std::vector<std::string>{kHash, kBlank, kDash, kBlank}));
    EXPECT_TRUE(in_order(test_support::read_file(path),
                         {"#           CIF file created and formatted by MIRVANTE (ver. 26.06)            #",
                          framed("Input CIF files:"), framed(" 1. job.cif"), framed(" 2. import.cif"),
                          framed("Date of experiment: 15 mars 2024"), framed("TOLVA ID          : 21-0042"),
                          framed("Sample ID         : S42"), kHash, "", "", "data_S42", "", kDash,
                          framed("Date of experiment: 15 mars 2024"), kDash,
                          "#                             CHEMICAL INFORMATION                             #",
                          "_chemical_name_systematic", ";", " ?", ";", "loop_", "    _atom_type_symbol",
                          "    _atom_type_description", "    _atom_type_scat_dispersion_real",
                          "    _atom_type_scat_dispersion_imag", "    _atom_type_scat_source",
                          "C   C    0.0033  0.0016  'International Tables Vol C Tables 4.2.6.8 and 6.1.1.4'",
                          "O   O   -0.0106  0.0060  'International Tables Vol C Tables 4.2.6.8 and 6.1.1.4'",
                          "    _atom_site_label",
                          "O1 O   0.12345(12)  0.23456(13)  0.34567(14)  0.0234(3)   Uani 1 1 d    . . . . .",
                          "H1 H   0.3712       0.1201       0.4388       0.024       Uiso 1 1 calc R U . . ."}));
    EXPECT_NE(test_support::read_file(path).find("\n# Date of archive creation: "), std::string::npos);
    for (const std::string& l : a) EXPECT_NE(l.rfind("_audit_", 0), 0u) << l;
    // The atom-site loop, the last of the scan, ends with its empty line; the end box follows one more.
    EXPECT_EQ(std::vector<std::string>(a.end() - 7, a.end()),
              (std::vector<std::string>{"", "", kDash, "#===END OF CIF FILE FOR S42" + std::string(52, ' ') + "#", kDash,
                                        kBlank, kHash}));
    // Only the archive and the run's journal files are new in the folder.
    for (const std::string& name : run_.left())
        EXPECT_EQ(name.find("mirvante_archive") == 0 && name != "mirvante_archive.cif", false) << name;

    EXPECT_TRUE(IsValidCif(path));
    READ_WITH_INDEPENDENT_READER(reading, path);
    EXPECT_NE(reading.out.find("\"block\": \"S42\""), std::string::npos) << reading.out;
    EXPECT_EQ(reading.values.count("_chemical_name_systematic"), 1u) << reading.out;
    EXPECT_EQ(reading.values.at("_atom_type_symbol"), R"v(["C", "H", "O"])v") << reading.out;
    EXPECT_EQ(reading.values.at("_atom_site_label"), R"v(["O1", "O2", "H2", "C1", "H1"])v") << reading.out;
    EXPECT_EQ(reading.values.at("_atom_site_fract_x"), R"v(["0.12345(12)", "-0.0512(2)", "-0.102(3)", "0.0789(2)", "0.3712"])v")
        << reading.out;
}

// A refinement CIF cut inside its atom-site loop: the structure reader refuses it, naming the
// loop, and the archive names the short row with its file and line and completes it with "?",
// so that it stays a CIF every reader takes.
TEST_F(CreateArchiveRoad, CutAtomRowIsCompleted) {
    const std::vector<std::string> job = lines_of(test_support::read_file(run_.file("job.cif")));
    std::string cut;
    for (const std::string& l : job) {
        cut += l + "\n";
        if (l == " _atom_site_disorder_group") break;
    }
    run_.write("job.cif", cut + "O1 O 0.1234\n");
    const int line = static_cast<int>(lines_of(cut).size()) + 1;
    const test_support::RunResult r = run_.run({"CREATE_ARCHIVE", "job"}, "\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(in_order(r.out, {info(" Error reading job.cif: the loop of _atom_site_label at line 76 ends 12 values "
                                      "short of its last row of 15."),
                                 info("   !! No structure read from job.cif: the model is left as it was !!"),
                                 info("! job.cif line " + std::to_string(line) +
                                      ": 3 of 15 values; the row is completed with \"?\"")}))
        << r.out;
    const std::string path = run_.file("mirvante_archive.cif");
    ASSERT_TRUE(run_.has("mirvante_archive.cif")) << r.out;
    EXPECT_TRUE(IsValidCif(path));
    READ_WITH_INDEPENDENT_READER(reading, path);
    EXPECT_EQ(reading.values.at("_atom_site_label"), R"v(["O1"])v") << reading.out;
    EXPECT_EQ(reading.values.at("_atom_site_fract_x"), R"v(["0.1234"])v") << reading.out;
    EXPECT_EQ(reading.values.at("_atom_site_disorder_group"), R"v([""])v") << reading.out;  // "?"
}

// An input that is not a CIF stops the run by its name before any archive is begun.
TEST_F(CreateArchiveRoad, BinaryInputLeavesNoArchive) {
    run_.write("job.cif", std::string("data_job\n\0\0\x01\n", 13));
    const test_support::RunResult r = run_.run({"CREATE_ARCHIVE", "job"}, "\n");
    EXPECT_EQ(r.status, base::FAILED_RUN_STATUS);
    EXPECT_TRUE(in_order(r.out, {info(" !! job.cif is not a CIF file: it is not text (a NUL byte in line 2) !!"),
                                 info(" Program will be stopped !")}))
        << r.out;
    for (const std::string& name : run_.left()) EXPECT_EQ(name.rfind("mirvante_archive", 0), std::string::npos) << name;
}

TEST_F(CreateArchiveRoad, MissingResultFileLeavesNoArchive) {
    std::filesystem::remove(run_.file("job.res"));
    run_.write("mirvante.ini", "[ARCHIVE_AND_REPORT]\ninclude_RES_file = 1\n");
    const test_support::RunResult r = run_.run({"CREATE_ARCHIVE"}, "\n");
    EXPECT_EQ(r.status, base::FAILED_RUN_STATUS);
    EXPECT_TRUE(in_order(r.out, {info("  ... Include job.res SHELXL file: file does not exist !"),
                                 info("  ... Program will be stopped !")}))
        << r.out;
    for (const std::string& name : run_.left()) EXPECT_EQ(name.rfind("mirvante_archive", 0), std::string::npos) << name;
}

}  // namespace

namespace {

TEST_F(CreateArchiveRoad, ItemSectionsFromFormulaToTwinLoop) {
    const test_support::RunResult r = run_.run({"CREATE_ARCHIVE", "job"}, "\n");
    EXPECT_EQ(r.status, 0) << r.out;
    // The session's wavelength is the Mo line job.cif's 0.71073 is locked to, as the run says;
    // the archive writes job.cif's own text (below), which its panel names.
    EXPECT_TRUE(in_order(r.out, {info("   >> job.cif, _diffrn_radiation_wavelength: the wavelength 0.71073 A is locked to "
                                      "the Mo K-alpha1 line 0.70932 A (within LOCK_wave_value = 0.02000 A)"),
                                 info("  > _diffrn_radiation_wavelength                    extracted from job.cif [0.71073]")}))
        << r.out;
    const std::string path = run_.file("mirvante_archive.cif");
    const std::string text = test_support::read_file(path);
    EXPECT_TRUE(in_order(
        text,
        {"_chemical_formula_moiety              'C7 H6 O2'", "_chemical_formula_sum                 'C7 H6 O2'",
         "_chemical_formula_weight               122.12",
         "_chemical_compound_source             'synthesis as described'",
         "_chemical_absolute_configuration      'unk'",
         "#                    SPACE GROUP AND UNIT CELL INFORMATION                     #",
         "  _space_group_symop_operation_xyz", "'x, y, z'", "'-x, y+1/2, -z+1/2'", "'-x, -y, -z'",
         "'x, -y-1/2, z-1/2'", "_cell_length_a                         7.2345(3)",
         "_cell_measurement_wavelength           0.71073",
         "#                             CRYSTAL INFORMATION                              #",
         "_exptl_special_details",
         "#                            ABSORPTION CORRECTION                             #",
         "_diffrn_ambient_temperature             100(2)", "_diffrn_radiation_wavelength            0.71073",
         "_diffrn_radiation_type                  MoK\\a", "_diffrn_reflns_limit_h_min             -7",
         "_diffrn_reflns_limit_h_max              7", "_reflns_threshold_expression            >2sigma(I)",
         "_reflns_Friedel_coverage                0.905", "_reflns_Friedel_fraction_max            ?",
         "_reflns_Friedel_fraction_full           ?", "_reflns_special_details", ";",
         "Reflections were merged by SHELXL according to the crystal class for the ",
         "calculation of statistics and refinement.", "",
         "_reflns_Friedel_fraction is defined as the number of unique Friedel pairs ",
         "measured divided by the number that would be possible theoretically, ignoring",
         "centric projections and systematic absences.", ";",
         "_refine_ls_weighting_details            ",
         "        'w=1/[\\s^2^(Fo^2^)+(0.0412P)^2^+0.1234P] where P=(Fo^2^+2Fc^2^)/3'",
         "_refine_ls_hydrogen_treatment           mixed", "_refine_diff_density_min               -0.21",
         "_refine_ls_abs_structure_details        ", ";",
         "Flack x determined using 612 quotients [(I+)-(I-)]/[(I+)+(I-)]",
         "(Parsons, Flack and Wagner, Acta Cryst. B69 (2013) 249-259).", ";",
         "_refine_ls_abs_structure_Flack          0.02(3)", "", "loop_", "  _twin_individual.id",
         "  _twin_individual.mass_fraction_refined", "  _twin_individual.twin_matrix_11",
         "  _twin_individual.twin_matrix_33",
         "1 0.750   1.000   0.000   0.000   0.000   1.000   0.000   0.000   0.000   1.000",
         "2 0.250  -1.000   0.000   0.000   0.000  -1.000   0.000   0.000   0.000  -1.000"}));

    EXPECT_TRUE(IsValidCif(path));
    READ_WITH_INDEPENDENT_READER(reading, path);
    const std::pair<const char*, const char*> items[] = {
        {"_chemical_formula_sum", R"v(["C7 H6 O2"])v"},
        {"_chemical_formula_weight", R"v(["122.12"])v"},
        {"_chemical_absolute_configuration", R"v(["unk"])v"},
        {"_cell_measurement_wavelength", R"v(["0.71073"])v"},
        {"_diffrn_radiation_wavelength", R"v(["0.71073"])v"},
        {"_diffrn_radiation_type", R"v(["MoK\\a"])v"},
        {"_diffrn_reflns_limit_h_min", R"v(["-7"])v"},
        {"_reflns_friedel_coverage", R"v(["0.905"])v"},
        {"_reflns_threshold_expression", R"v([">2sigma(I)"])v"},
        {"_refine_diff_density_min", R"v(["-0.21"])v"},
        {"_refine_ls_abs_structure_flack", R"v(["0.02(3)"])v"},
        {"_twin_individual.mass_fraction_refined", R"v(["0.750", "0.250"])v"},
        {"_twin_individual.twin_matrix_33", R"v(["1.000", "-1.000"])v"},
    };
    for (const auto& [name, value] : items) {
        ASSERT_EQ(reading.values.count(name), 1u) << name << "\n" << reading.out;
        EXPECT_EQ(reading.values.at(name), value) << name;
    }
    EXPECT_EQ(reading.values.at("_space_group_symop_operation_xyz"),
              R"v(["x, y, z", "-x, y+1/2, -z+1/2", "-x, -y, -z", "x, -y-1/2, z-1/2"])v");
}

}  // namespace

namespace {

// A replaced stretch of the refinement CIF: the text from `from` up to (not including) `to`.
std::string replaced(const std::string& text, const std::string& from, const std::string& to, const std::string& with) {
    const std::size_t a = text.find(from);
    const std::size_t b = text.find(to, a);
    if (a == std::string::npos || b == std::string::npos) return text;
    return text.substr(0, a) + with + text.substr(b);
}

// An R symbol without axes on a cell of rhombohedral axes: the archive's group is the one of
// those axes, whose six operators the file lists; no operator of the hexagonal setting is added
// to the loop.
TEST_F(CreateArchiveRoad, AnRSymbolOnARhombohedralCellKeepsItsAxes) {
    std::string job = test_support::read_file(run_.file("job.cif"));
    job = replaced(job, "_space_group_crystal_system", "_cell_length_a",
                   "_space_group_crystal_system       trigonal\n_space_group_IT_number            148\n"
                   "_space_group_name_H-M_alt         'R -3'\n\nloop_\n _space_group_symop_operation_xyz\n"
                   " 'x, y, z'\n 'z, x, y'\n 'y, z, x'\n '-x, -y, -z'\n '-z, -x, -y'\n '-y, -z, -x'\n\n");
    job = replaced(job, "_cell_length_a", "_cell_volume",
                   "_cell_length_a                    5.5385(3)\n_cell_length_b                    5.5385(3)\n"
                   "_cell_length_c                    5.5385(3)\n_cell_angle_alpha                 54.692(2)\n"
                   "_cell_angle_beta                  54.692(2)\n_cell_angle_gamma                 54.692(2)\n");
    run_.write("job.cif", job);
    const test_support::RunResult r = run_.run({"CREATE_ARCHIVE", "job"}, "\n");
    EXPECT_EQ(r.status, 0) << r.out;
    const std::string path = run_.file("mirvante_archive.cif");
    EXPECT_TRUE(in_order(test_support::read_file(path),
                         {"_space_group_name_H-M_alt                'R -3:R'", "_space_group_name_Hall                   '-P 3*'",
                          "  _space_group_symop_operation_xyz", "'x, y, z'", "'z, x, y'", "'y, z, x'", "'-x, -y, -z'",
                          "'-z, -x, -y'", "'-y, -z, -x'"}))
        << test_support::read_file(path);
    EXPECT_TRUE(IsValidCif(path));
    READ_WITH_INDEPENDENT_READER(reading, path);
    EXPECT_EQ(reading.values.at("_space_group_symop_operation_xyz"),
              R"v(["x, y, z", "z, x, y", "y, z, x", "-x, -y, -z", "-z, -x, -y", "-y, -z, -x"])v");
}

}  // namespace

namespace {

using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

const std::string kRealCif = std::string(MIRVANTE_TEST_DATA) + "/real/cif/";
const std::string kRealShelx = std::string(MIRVANTE_TEST_DATA) + "/real/shelx/";

// An item the refinement CIF gives under its current or its older name reaches the archive
// with its value, and the report shows it: the moiety formula with its water of
// crystallisation, R(sigma) under its older name.
TEST(CreateArchiveOfARealCif, TheInputsMoietyFormulaAndRSigmaReachTheArchiveAndTheReport) {
    Folder dir;
    std::filesystem::copy_file(kRealCif + "paracetamol_monomethanolate.cif", dir.file("job.cif"));
    const RunResult r = dir.run({"CREATE_ARCHIVE", "job"}, "y\n");
    ASSERT_TRUE(dir.has("mirvante_archive.cif")) << r.out;
    const std::vector<std::string> a = lines_of(dir.text("mirvante_archive.cif"));
    const auto has = [&](const std::string& line) { return std::find(a.begin(), a.end(), line) != a.end(); };
    EXPECT_TRUE(has("_chemical_formula_moiety              'C8 H9 N O2, H2 O'"));
    EXPECT_TRUE(has("_chemical_formula_sum                 'C8 H11 N O3'"));
    EXPECT_TRUE(has("_diffrn_reflns_av_unetI/netI            0.0704"));
    // The operators as the input lists them, whose codes the geometry rows use.
    EXPECT_TRUE(in_order(dir.text("mirvante_archive.cif"),
                         {"  _space_group_symop_operation_xyz", "'x, y, z'", "'-x+1/2, y+1/2, -z+1/2'", "'-x, -y, -z'",
                          "'x-1/2, -y-1/2, z-1/2'", ""}));
    const RunResult html = dir.run({"REPORT", "mirvante_archive.cif"}, "n\n");
    EXPECT_TRUE(test_support::holds(dir.text("mirvante_archive_structural_report.html"),
                                    "Extended  formula                      "
                                    "C<sub>8</sub>H<sub>9</sub>NO<sub>2</sub>&#8226;H<sub>2</sub>O"))
        << html.out;
    const RunResult text = dir.run({"REPORT_TXT", "mirvante_archive.cif"}, "");
    EXPECT_TRUE(test_support::holds(dir.text("mirvante_archive_structural_report.txt"),
                                    "[R(int) = 0.0519; Rsigma = 0.0704]"))
        << text.out;
}

// A session CIF without cell items (a structure read and a data-quality run under ACTA, its
// cell items taken out whatever that run wrote): the archive and its report show '?' for each
// cell value, never the program's start values as the crystal's.
TEST(CreateArchiveOfASession, ACellTheInputLacksIsUnknownInTheArchiveAndTheReport) {
    Folder dir;
    for (const char* f : {"thpp.ins", "thpp.hkl"}) std::filesystem::copy_file(kRealShelx + f, dir.file(f));
    const RunResult session = dir.run({}, "ACTA\nREAD_INS thpp.ins\nFILE thpp.hkl\nRINT\nEND\n");
    ASSERT_TRUE(dir.has("mirvante.cif")) << session.out;
    std::string job;
    for (const std::string& line : lines_of(dir.text("mirvante.cif")))
        if (line.rfind("_cell_length_", 0) != 0 && line.rfind("_cell_angle_", 0) != 0 && line.rfind("_cell_volume", 0) != 0)
            job += line + "\n";
    dir.write("job.cif", job);
    const RunResult r = dir.run({"CREATE_ARCHIVE", "job"}, "y\n");
    ASSERT_TRUE(dir.has("mirvante_archive.cif")) << r.out;
    const std::string archive = dir.text("mirvante_archive.cif");
    EXPECT_TRUE(in_order(archive, {"_cell_length_a                         ?", "_cell_length_b                         ?",
                                   "_cell_length_c                         ?", "_cell_angle_alpha                      ?",
                                   "_cell_angle_beta                       ?", "_cell_angle_gamma                      ?",
                                   "_cell_volume                           ?"}));
    EXPECT_TRUE(IsValidCif(dir.file("mirvante_archive.cif")));
    const RunResult text = dir.run({"REPORT_TXT", "mirvante_archive.cif"}, "");
    const std::string report = dir.text("mirvante_archive_structural_report.txt");
    EXPECT_TRUE(test_support::holds(report, "Unit cell dimensions                   a = ? ")) << text.out << report;
    EXPECT_TRUE(test_support::holds(report, "Volume                                 ? ")) << report;
    EXPECT_FALSE(test_support::holds(report, "a = 1.0000")) << report;
}

// A CIF whose only symmetry item is a symbol with its change of basis (a Hermann-Mauguin or a
// Hall symbol), as cctbx writes a setting: the archive holds the group READ_CIF reads (crystal system, symbol, Hall symbol,
// number and operator loop), and cctbx reads the archive as the structure of the input.
TEST(CreateArchiveOfARealCif, ASymbolWithItsChangeOfBasisGivesTheGroupOfThatSetting) {
    const std::string data = std::string(MIRVANTE_TEST_DATA) + "/cif/";
    // The file's symmetry items and operator loop, left out; the symbol put in their place.
    const auto only_symbol = [](const std::string& text, const std::string& item, const std::string& symbol) {
        std::string kept;
        bool in_operators = false;
        for (const std::string& l : lines_of(text)) {
            if (l == "loop_") in_operators = false;
            const bool operator_name = l.rfind("_symmetry_equiv_pos", 0) == 0 || l.rfind("_space_group_symop", 0) == 0;
            if (operator_name) {
                if (!in_operators) kept.resize(kept.rfind("loop_\n"));  // the loop_ line before the first
                in_operators = true;
                continue;
            }
            if (in_operators && !l.empty() && l[0] != '_' && l != "loop_") continue;
            in_operators = false;
            if (l.rfind("_symmetry_", 0) == 0 || l.rfind("_space_group_", 0) == 0) continue;
            kept += l + "\n";
            if (l.rfind("data_", 0) == 0) kept += item + " '" + symbol + "'\n";
        }
        return kept;
    };
    const struct {
        std::string fixture, item, symbol, system, hm, hall, number;
        std::vector<std::string> operators;
    } cases[] = {
        {"cryolite_P21n.cif", "_symmetry_space_group_name_H-M", "P 21/c (a+c,b,-a)", "monoclinic", "'P 1 21/n 1'", "'-P 2yn'", "14",
         {"'x,y,z'", "'-x+1/2,y+1/2,-z+1/2'", "'-x,-y,-z'", "'x+1/2,-y+1/2,z+1/2'"}},
        {"CaTiO3.cif", "_symmetry_space_group_name_H-M", "P n m a (c,a,b)", "orthorhombic", "'P b n m'", "'-P 2c 2ab'", "62",
         {"'x,y,z'", "'x+1/2,-y+1/2,-z'", "'-x+1/2,y+1/2,-z+1/2'", "'-x,-y,z+1/2'", "'-x,-y,-z'", "'-x+1/2,y+1/2,z'",
          "'x+1/2,-y+1/2,z+1/2'", "'x,y,-z+1/2'"}},
        // The Hall symbol of the same setting (cctbx: 'Hall: -P 2ybc (z,y,-x+z)' is P 1 21/n 1).
        {"cryolite_P21n.cif", "_symmetry_space_group_name_Hall", "-P 2ybc (z,y,-x+z)", "monoclinic", "'P 1 21/n 1'",
         "'-P 2yn'", "14", {"'x,y,z'", "'-x+1/2,y+1/2,-z+1/2'", "'-x,-y,-z'", "'x+1/2,-y+1/2,z+1/2'"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.symbol);
        Folder dir;
        dir.write("a.cif", only_symbol(test_support::read_file(data + c.fixture), c.item, c.symbol));
        ASSERT_FALSE(test_support::holds(dir.text("a.cif"), "\n_space_group_symop") ||
                     test_support::holds(dir.text("a.cif"), "\n_symmetry_equiv"))
            << dir.text("a.cif");
        const RunResult read = dir.run({}, "READ_CIF a.cif\nEND\n");
        ASSERT_TRUE(test_support::holds(read.out, ". SPACE GROUP: " + c.hm.substr(1, c.hm.size() - 2))) << read.out;
        const RunResult r = dir.run({"CREATE_ARCHIVE", "a.cif"}, "y\n");
        ASSERT_TRUE(dir.has("mirvante_archive.cif")) << r.out;
        const std::string archive = dir.text("mirvante_archive.cif");
        std::vector<std::string> group = {"_space_group_crystal_system              " + c.system,
                                          "_space_group_name_H-M_alt                " + c.hm,
                                          "_space_group_name_Hall                   " + c.hall,
                                          "_space_group_IT_number                    " + c.number,
                                          "loop_", "  _space_group_symop_operation_xyz"};
        group.insert(group.end(), c.operators.begin(), c.operators.end());
        EXPECT_TRUE(in_order(archive, group)) << archive;
        EXPECT_TRUE(IsValidCif(dir.file("mirvante_archive.cif")));
        const std::vector<model_reader::Model> m =
            model_reader::read_near({"cif", dir.file("a.cif"), "cif", dir.file("mirvante_archive.cif")}, 3.2);
        if (m[0].status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
        ASSERT_EQ(m[0].status, 0) << m[0].text;
        const structure_match::Tolerance t{.radius = 3.0, .distance = 0.002, .labels = true};
        const std::vector<std::string> found = structure_match::differences(m[0], m[1], t);
        EXPECT_TRUE(found.empty()) << structure_match::joined(found) << archive;
    }
}

}  // namespace

namespace {

// The refinement's wavelength along the deposition road: the archive, its completion and the
// global CIF hold the item as the input writes it, its uncertainty too (its angles were worked
// out at it), and the archive's panel names that text. The anode line the session locks a
// value near it to stands for nothing written.
TEST(CreateArchiveOfARealCif, TheInputsWavelengthIsKeptAsWrittenAlongTheRoad) {
    const struct {
        std::string fixture, written;
    } cases[] = {
        {std::string(MIRVANTE_TEST_DATA) + "/real/cif/cu3182sup1.cif", "0.71073"},  // near the Mo line 0.70932
        {kFixtures + "/brucite_wavelength_esd.cif", "0.8330(5)"},                  // a synchrotron's, with its esd
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        Folder dir;
        std::filesystem::copy_file(c.fixture, dir.file("job.cif"));
        const test_support::DepositionRun run = test_support::run_deposition_road(dir);
        ASSERT_EQ(run.archive.status, 0) << run.archive.out;
        EXPECT_TRUE(test_support::holds(
            run.archive.out, info("  > _diffrn_radiation_wavelength                    extracted from job.cif [" +
                                  c.written + "]\n")))
            << run.archive.out;
        for (const char* written : test_support::kDepositionFiles) {
            SCOPED_TRACE(written);
            ASSERT_TRUE(dir.has(written)) << run.archive.out << run.completion.out << run.global.out;
            const std::vector<std::string> a = lines_of(dir.text(written));
            const auto has = [&](const std::string& line) { return std::find(a.begin(), a.end(), line) != a.end(); };
            EXPECT_TRUE(has("_diffrn_radiation_wavelength            " + c.written));
            EXPECT_TRUE(has("_cell_measurement_wavelength           " + c.written));
            READ_WITH_INDEPENDENT_READER(reading, dir.file(written));
            cif_reader::expect_values(reading, {{"_diffrn_radiation_wavelength", "[\"" + c.written + "\"]"},
                                                {"_cell_measurement_wavelength", "[\"" + c.written + "\"]"}});
        }
    }
}

// The archive of a session CIF, and the files made from it, state only what that CIF holds. At
// a wavelength no anode line is locked to, no mu is known: beside the crystal's sizes both
// transmissions are '?' as mu is (at the Mo line the session's mu and transmissions are kept).
// After a supercell the group cannot follow, the CIF holds no group: the group items are '?'
// and no operator is listed.
TEST(CreateArchiveOfASession, WhatTheSessionCifDoesNotHoldIsUnknownInTheArchive) {
    const struct {
        const char* name;
        std::string script;
        std::vector<std::string> lines;        // the archive's, in order
        std::map<std::string, std::string> read;  // gemmi's values of the archive
        std::vector<std::string> absent;       // names the archive does not hold
    } cases[] = {
        {"mu unknown",
         "ACTA\nREAD_INS thpp.ins\nWAVE 1.3\nSIZE 0.1 0.2 0.3\nEND\n",
         {"_exptl_crystal_size_min                0.100", "_exptl_absorpt_coefficient_mu                        ?",
          "_exptl_absorpt_correction_T_min                      ?",
          "_exptl_absorpt_correction_T_max                      ?", "_diffrn_radiation_wavelength            1.30000"},
         {{"_exptl_absorpt_coefficient_mu", R"([""])"},
          {"_exptl_absorpt_correction_t_min", R"([""])"},
          {"_exptl_absorpt_correction_t_max", R"([""])"}},
         {}},
        // exp(-0.123 * 0.3) and exp(-0.123 * 0.1): the transmissions of the session's mu (mm-1).
        {"mu known",
         "ACTA\nREAD_INS thpp.ins\nSIZE 0.1 0.2 0.3\nMU\nEND\n",
         {"_exptl_absorpt_coefficient_mu                         0.123",
          "_exptl_absorpt_correction_T_min                       0.964",
          "_exptl_absorpt_correction_T_max                       0.988"},
         {{"_exptl_absorpt_correction_t_max", R"(["0.988"])"}},
         {}},
        {"no group",
         "ACTA\nREAD_INS thpp.ins\nMAT 2 0 0 0 1 0 0 0 1\nEND\n",
         {"_space_group_crystal_system              '?'", "_space_group_name_H-M_alt                '?'",
          "_space_group_name_Hall                   '?'", "_space_group_IT_number                   '?'", "",
          "_cell_length_a                         13.8392"},
         {{"_cell_length_a", R"(["13.8392"])"}},
         {"_space_group_symop_operation_xyz", "_symmetry_equiv_pos_as_xyz", "_space_group_symop_id"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Folder dir;
        for (const char* f : {"thpp.ins", "thpp.hkl"}) std::filesystem::copy_file(kRealShelx + f, dir.file(f));
        const RunResult session = dir.run({}, c.script);
        ASSERT_TRUE(dir.has("mirvante.cif")) << session.out;
        dir.write("job.cif", dir.text("mirvante.cif"));
        const test_support::DepositionRun run = test_support::run_deposition_road(dir);
        ASSERT_EQ(run.archive.status, 0) << run.archive.out;
        // The archive, its completion and the global CIF that gathers it.
        for (const char* written : test_support::kDepositionFiles) {
            SCOPED_TRACE(written);
            ASSERT_TRUE(dir.has(written)) << run.archive.out << run.completion.out << run.global.out;
            const std::string text = dir.text(written);
            EXPECT_TRUE(in_order(text, c.lines)) << text;
            EXPECT_FALSE(test_support::holds(text, "'P 1'")) << text;
            READ_WITH_INDEPENDENT_READER(reading, dir.file(written));
            cif_reader::expect_values(reading, c.read);
            for (const std::string& name : c.absent) EXPECT_EQ(reading.values.count(name), 0u) << name;
        }
    }
}

}  // namespace

namespace {

// A P 1 cell with a carbon and a site of the type "Xx", which no element table holds.
const std::string kUnknownType = std::string(MIRVANTE_TEST_DATA) + "/cif/xx_unknown_type.cif";

}  // namespace

// The archive of a CIF with a species of no element row: the symbol is told, the molecular
// weight, electrons and composition are made without it and say so (no table is read at a row
// it has not), and the archive is written whole, the species' site and formula as the file gives
// them; its report is made from it too.
TEST(CreateArchiveOfAnUnknownType, TheSpeciesIsToldAndLeftOutOfTheSumsAndTheArchiveIsWhole) {
    test_support::RunFolderWithEmptySettings dir;
    std::filesystem::copy_file(kUnknownType, dir.file("xx.cif"));
    const test_support::RunResult r = dir.run({"CREATE_ARCHIVE", "xx.cif"}, "y\ny\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.find("runtime error"), std::string::npos) << r.out;
    EXPECT_TRUE(in_order(r.out, {info("   !!! Xx: incorrect atomic symbol !!!"),
                                 info("  !! Xx: not in the element table: left out of the molecular weight, electrons "
                                      "and composition !!"),
                                 info("   >> mirvante_archive.cif file has been created.")}))
        << r.out;
    ASSERT_TRUE(dir.has("mirvante_archive.cif")) << r.out;
    EXPECT_TRUE(IsValidCif(dir.file("mirvante_archive.cif")));
    READ_WITH_INDEPENDENT_READER(cif, dir.file("mirvante_archive.cif"));
    cif_reader::expect_values(cif, {{"_chemical_formula_sum", R"j(["C Xx"])j"},
                                    {"_atom_site_type_symbol", R"j(["C", "Xx"])j"},
                                    {"_cell_length_b", R"j(["6"])j"}});
    const test_support::RunResult report = dir.run({"REPORT_TXT", "mirvante_archive.cif"}, "");
    EXPECT_EQ(report.status, 0) << report.out;
    EXPECT_TRUE(dir.has("mirvante_archive_structural_report.txt")) << report.out;
}
