// The deposition road on a refinement CIF written by another program: its loops in the orders
// journal CIFs use (the type symbol before the label, no disorder columns, the bond symmetry
// before the distance, text fields and the next loop right after the rows, a quote inside a
// quoted name), the archive built from it, and the structural report of both.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/base/output_lines.h"
#include "tests/cli/cli_run.h"
#include "tests/support/cif_reader.h"
#include "tests/support/cif_syntax.h"

namespace {

using test_support::lines_of;
using test_support::section;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

const std::string kFixtures = std::string(MIRVANTE_TEST_DATA) + "/archive_build";


// The archive of the fixture, built in a folder of its own with the settings given.
struct Archive {
    RunResult run;
    std::string path, text;
    cif_reader::Reading reading;
};

Archive build_archive(const Folder& dir, const std::string& fixture) {
    std::filesystem::copy_file(kFixtures + "/" + fixture, dir.file("job.cif"));
    Archive a;
    // import.cif is missing: the archive is built from the refinement CIF alone.
    a.run = dir.run({"CREATE_ARCHIVE", "job"}, "y\n");
    a.path = dir.file("mirvante_archive.cif");
    a.text = test_support::read_file(a.path);
    a.reading = cif_reader::read(dir.file("mirvante_archive.cif"));
    return a;
}

// The value the archive must hold for the name: the input's, the wavelength too.
std::string kept_value(const cif_reader::Reading& input, const std::string& name) { return input.values.at(name); }

// The names whose values the archive must hold as the input gives them.
const char* const kKeptNames[] = {
    // the atom types, whose loop the computing texts follow at once
    "_atom_type_symbol", "_atom_type_scat_dispersion_real", "_atom_type_scat_dispersion_imag",
    // the atoms of a loop without disorder columns, the symbol before the label
    "_atom_site_label", "_atom_site_type_symbol", "_atom_site_fract_x", "_atom_site_fract_y", "_atom_site_fract_z",
    "_atom_site_u_iso_or_equiv", "_atom_site_occupancy", "_atom_site_aniso_label", "_atom_site_aniso_u_11",
    "_atom_site_aniso_u_12", "_geom_bond_atom_site_label_1", "_geom_bond_atom_site_label_2", "_geom_bond_distance",
    "_geom_bond_site_symmetry_2",
    // the experiment, over the defaults of the settings
    "_diffrn_radiation_wavelength", "_diffrn_radiation_type", "_diffrn_radiation_source",
    "_diffrn_radiation_monochromator", "_exptl_absorpt_correction_t_min", "_exptl_absorpt_correction_t_max",
};

TEST(JournalCifRoad, TheArchiveIsACifHoldingTheInputsValues) {
    const cif_reader::Reading input = cif_reader::read(kFixtures + "/journal_order.cif");
    if (input.status == 77) GTEST_SKIP() << "no independent CIF reader";
    ASSERT_EQ(input.status, 0) << input.out;
    // Without settings of the device, and with settings whose defaults are another radiation.
    for (const std::string& settings :
         {std::string(), std::string("[DEVICE]\nDiffrnRadiationWavelength = 0.71073\nDiffrnRadiationType = MoK\\a\n"
                                     "DiffrnRadiationSource = 'sealed X-ray tube'\nDiffrnRadiationMonochromator = mirror\n")}) {
        SCOPED_TRACE(settings);
        Folder dir;
        dir.write("mirvante.ini", settings);
        const Archive a = build_archive(dir, "journal_order.cif");
        EXPECT_EQ(a.run.status, 0) << a.run.out;
        EXPECT_TRUE(test_support::holds(a.run.out, "mirvante_archive.cif file has been created.")) << a.run.out;
        EXPECT_TRUE(IsValidCif(a.path));
        ASSERT_EQ(a.reading.status, 0) << a.reading.out << a.text;
        // The session's wavelength is the Cu line the input's 1.54184 is locked to, and the run
        // says so; the archive keeps the refinement's own 1.54184 (below).
        EXPECT_EQ(test_support::locked_wavelength(a.run.out), "1.54059") << a.run.out;
        for (const char* name : kKeptNames) {
            ASSERT_TRUE(input.values.count(name)) << name;
            EXPECT_EQ(a.reading.values.count(name) ? a.reading.values.at(name) : "(none)", kept_value(input, name))
                << name << "\n" << a.text;
        }
        // The computing texts that follow the atom-type rows are written once, by the builder.
        EXPECT_EQ(a.reading.values.count("_computing_data_collection"), 1u);

        // The completed archive, and the global CIF that gathers the archive, hold them too.
        dir.write("ARCHIVE.CIF", a.text);
        const RunResult completion = dir.run({"ARCHIVE.CIF"}, "y\n");
        EXPECT_EQ(completion.status, 0) << completion.out;
        dir.write("mirvante.ini", settings + "[EXTERNAL APPLICATIONS]\neditor = /bin/true\n");
        dir.write("CIF_files.buf", "archive_mirvante.cif\n");
        const RunResult global = dir.run({"CGC"}, "");
        EXPECT_EQ(global.status, 0) << global.out;
        for (const char* written : {"archive_mirvante.cif", "CIF_files_global.cif"}) {
            SCOPED_TRACE(written);
            EXPECT_TRUE(IsValidCif(dir.file(written)));
            const cif_reader::Reading reading = cif_reader::read(dir.file(written));
            ASSERT_EQ(reading.status, 0) << reading.out;
            for (const char* name : kKeptNames)
                EXPECT_EQ(reading.values.count(name) ? reading.values.at(name) : "(none)", kept_value(input, name))
                    << name;
        }
    }
}

// The aniso loop followed at once by the next item holds no cut row; a loop that is cut refuses
// the file, naming the loop.
TEST(JournalCifRoad, OnlyACutRowIsCalledCut) {
    Folder dir;
    std::filesystem::copy_file(kFixtures + "/journal_order.cif", dir.file("job.cif"));
    std::string cut = test_support::read_file(kFixtures + "/journal_order.cif");
    const std::string row = "    C1 0.0187(8) 0.0201(8) 0.0205(8) 0.0008(7) 0.0021(6) 0.0011(7)\n";
    ASSERT_NE(cut.find(row), std::string::npos);
    cut.replace(cut.find(row), row.size(), "    C1 0.0187(8) 0.0201(8)\n");
    dir.write("cut.cif", cut);
    const RunResult whole = dir.run({}, "READ_CIF job.cif\nCREATE_INS\nEND\n");
    EXPECT_EQ(whole.status, 0) << whole.out;
    EXPECT_FALSE(test_support::holds(whole.out, "Error reading job.cif")) << whole.out;
    const RunResult part = dir.run({}, "READ_CIF cut.cif\nEND\n");
    EXPECT_TRUE(test_support::holds(
        part.out, " Error reading cut.cif: the loop of _atom_site_aniso_label at line 84 ends 4 values short of its last "
                  "row of 7."))
        << part.out;
}

TEST(JournalCifRoad, TheReportTablesReadTheLoopsByTheirNames) {
    Folder dir;
    for (const char* f : {"journal_order.cif", "builder_order.cif"})
        std::filesystem::copy_file(kFixtures + "/" + f, dir.file(f));
    const RunResult journal = dir.run({"REPORT_TXT", "journal_order.cif"}, "");
    const RunResult builder = dir.run({"REPORT_TXT", "builder_order.cif"}, "");
    // The quote inside the author's name does not end the value: the report reads on.
    EXPECT_FALSE(test_support::holds(journal.out, "Error reading archive.CIF file")) << journal.out;
    const std::string a = dir.text("journal_order_structural_report.txt");
    const std::string b = dir.text("builder_order_structural_report.txt");
    const std::vector<std::string> coordinates = section(a, "Table 2:", "Table 3:");
    const std::vector<std::string> bonds = section(a, "Table 4:", "Table 5:");
    ASSERT_FALSE(coordinates.empty()) << a;
    ASSERT_FALSE(bonds.empty()) << a;
    EXPECT_EQ(coordinates, section(b, "Table 2:", "Table 3:"));
    EXPECT_EQ(bonds, section(b, "Table 4:", "Table 5:"));
    EXPECT_EQ(section(a, "Table 3:", "Table 4:"), section(b, "Table 3:", "Table 4:"));
    for (const char* row : {
             "          O2        -0.0512(2)  0.4123(2)   0.2811(1)       1           0.0301(4)   Uani",
             "          H1        0.3712      0.1201      0.4388          1           0.024       Uiso",
             "          O1   - C1       = 1.2345(16)",
             "          O1   - O2_#1    = 2.2417(15)",
         })
        EXPECT_TRUE(test_support::holds(a, row)) << row << "\n" << a;
}

TEST(JournalCifRoad, TheReportOfTheArchiveKeepsItsValuesApart) {
    std::vector<std::string> tables[2];
    const char* fixtures[] = {"journal_order.cif", "builder_order.cif"};
    for (int k = 0; k < 2; ++k) {
        Folder dir;
        const Archive archive = build_archive(dir, fixtures[k]);
        ASSERT_EQ(archive.run.status, 0) << archive.run.out;
        const RunResult r = dir.run({"REPORT_TXT", "mirvante_archive.cif"}, "");
        EXPECT_FALSE(test_support::holds(r.out, "Error reading archive.CIF file")) << r.out;
        const std::string text = dir.text("mirvante_archive_structural_report.txt");
        for (const auto& [from, to] : {std::pair{"Table 2:", "Table 3:"}, std::pair{"Table 3:", "Table 4:"},
                                       std::pair{"Table 4:", "Table 5:"}, std::pair{"Table 7:", "Symmetry"}}) {
            const std::vector<std::string> part = section(text, from, to);
            EXPECT_FALSE(part.empty()) << from << "\n" << text;
            tables[k].insert(tables[k].end(), part.begin(), part.end());
        }
        for (const std::string& l : tables[k]) {
            EXPECT_EQ(l.find(")0."), std::string::npos) << l;   // values run together
            EXPECT_EQ(l.find(")-0."), std::string::npos) << l;
            EXPECT_EQ(l.find("data"), std::string::npos) << l;  // a row made of a block line
        }
        EXPECT_TRUE(test_support::holds(text, "          O2        -0.0512(2)    0.4123(2)    0.2811(1)       1           0.0301(4)   Uani")) << text;
        EXPECT_TRUE(test_support::holds(text, "          O2   - H2  .... O1_#1          0.86(3)     1.79(3)     2.6452(15)  171(3)")) << text;
        // The weighting scheme's terms wherever they stand in its text.
        EXPECT_TRUE(test_support::holds(text, "a = 0.0343, b =  0.3015")) << text;
        // The wavelength the archive holds: the input's own, as it writes it.
        EXPECT_TRUE(test_support::holds(text, "1.54184")) << text;
        EXPECT_FALSE(test_support::holds(text, "1.54059")) << text;
    }
    EXPECT_EQ(tables[0], tables[1]);
}

}  // namespace
