// Whole-program runs of the diffractometer and cell files taken whole or not at all: a file the
// reader refuses changes nothing of the model and is named with its line or value, an
// impossible cell is refused on every road, and what import.cif writes is the files' or '?'.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/Stop.h"
#include "cli_run.h"
#include "tests/base/output_lines.h"
#include "tests/support/cif_reader.h"

namespace {

using test_support::changed_text;
using test_support::in_order;
using test_support::RunResult;

std::string ln(const std::string& text) { return "  " + text; }

std::string fixture(const std::string& name) {
    return test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/p4p/" + name);
}

const std::string kP4P = fixture("sample_0m.p4p");
const std::string kCellLine = "CELL   10.2345  11.3456  12.4567  90.000 101.234  90.000  1418.7\n";
// The fixture with a matrix of its CELL line's cell (numpy, G = inv(UB^T UB): 10.234502
// 11.345608 12.456705 90.000000 101.233996 90.000013), which its own matrix does not give.
const std::string kAgreeingP4P = changed_text(
    kP4P,
    "ORT1   -0.0123000  0.0456000  0.0789000\nORT2    0.0912000 -0.0034000  0.0101000\n"
    "ORT3    0.0023000  0.0845000 -0.0067000\n",
    "ORT1    0.0862712 -0.0440699  0.0138088\nORT2    0.0451420  0.0691797  0.0411525\n"
    "ORT3   -0.0210501 -0.0322590  0.0693873\n");
const std::string kM50 = "cell 7.8421 10.5634 14.3226 90 98.765 90\nlambda 0.71073\nesdcell 0.0011 0.0015 0.0020 0 0.004 0\n";

// What the run printed from the echo of its first WRITE_CELL on.
std::string from_write_cell(const std::string& out) {
    const std::size_t at = out.find(">> Input command: WRITE_CELL");
    return at == std::string::npos ? std::string("(no WRITE_CELL)\n" + out) : out.substr(at);
}

// The import of a data set: the P4P file given and the listing, reflections and run listings
// of the fixture beside it.
class ImportFolder : public test_support::RunFolderWithEmptySettings {
public:
    explicit ImportFolder(const std::string& p4p) {
        write("sample_0m.p4p", p4p);
        for (const char* name : {"sample.abs", "sample_0m.hkl", "sample_01._ls", "sample_02._ls"}) write(name, fixture(name));
    }
};

}  // namespace

// Each refused P4P and .m50 file, by CELL (and a P4P file by READ_P4P), after a typed model and
// after a P4P file that gave a UB matrix: the message names the line or value, and WRITE_CELL and WRITE_WAVE then show the
// model exactly as the same run without the file shows it (cell, uncertainties, wavelength, UB
// matrix and the cell deduced from it).
TEST(DiffractometerRefusal, ARefusedFileChangesNothingOfTheModel) {
    struct Case {
        std::string name, content, said;
    };
    const Case cases[] = {
        {"letter.p4p", changed_text(kP4P, "CELL   10.2345", "CELL   1O.2345"),
         " Error reading letter.p4p: line 3 (CELL   1O.2345  11.3456  12.4567  90.000 101.234  90.000  1418.7), "
         "the cell is not six numbers."},
        {"nocell.p4p", changed_text(kP4P, kCellLine, ""), " Error reading nocell.p4p: no CELL line."},
        {"zero.p4p", changed_text(kP4P, "CELL   10.2345", "CELL   0.0000"),
         " Error reading zero.p4p: the CELL line, a = 0: a length must be above 0."},
        {"letter.m50", changed_text(kM50, "10.5634", "1O.5634"),
         " Error reading letter.m50: line 1 (cell 7.8421 1O.5634 14.3226 90 98.765 90), the cell is not six numbers."},
        {"nocell.m50", changed_text(kM50, "cell 7.8421 10.5634 14.3226 90 98.765 90\n", ""),
         " Error reading nocell.m50: no cell line."},
        {"zero.m50", changed_text(kM50, "7.8421 10.5634 14.3226 90 98.765 90", "0 0 0 90 90 90"),
         " Error reading zero.m50: the cell it gives, a = 0: a length must be above 0."},
    };
    const std::string models[] = {"CELL 5.4309(2) 5.4309(2) 5.4309(2) 90 90 90\nWAVE 1.54056\nSIZE 0.1 0.2 0.3\n",
                                  "CELL sample_0m.p4p\nWAVE 1.54056\n"};
    for (const std::string& model : models) {
        test_support::RunFolderWithEmptySettings dir;
        dir.write("sample_0m.p4p", kAgreeingP4P);
        const RunResult before = dir.run({}, model + "WRITE_CELL\nWRITE_WAVE\nEND\n");
        ASSERT_EQ(before.status, 0);
        for (const Case& c : cases) {
            SCOPED_TRACE(model + c.name);
            ASSERT_FALSE(c.content.empty());
            dir.write(c.name, c.content);
            const bool p4p = c.name.ends_with(".p4p");
            for (const std::string keyword : {"CELL", "READ_P4P"}) {
                if (keyword == "READ_P4P" && !p4p) continue;
                const RunResult r = dir.run({}, model + keyword + " " + c.name + "\nWRITE_CELL\nWRITE_WAVE\nEND\n");
                EXPECT_EQ(r.status, 0);
                EXPECT_TRUE(in_order(r.out, {ln(c.said)})) << keyword << "\n" << r.out;
                EXPECT_EQ(from_write_cell(r.out), from_write_cell(before.out)) << keyword;
            }
        }
        // The model after the P4P file shows its UB matrix: the refusals kept it known.
        if (model.rfind("CELL sample_0m.p4p", 0) == 0) {
            EXPECT_TRUE(test_support::holds(from_write_cell(before.out), "Parameters deduced from the UB matrix"));
        }
    }
}

// A zero or negative length in a P4P file's CELL line is refused on every road: CELL, READ_P4P
// (no P4P.cif) and the command-line import (no import.cif).
TEST(DiffractometerRefusal, AnImpossibleP4PCellIsRefusedOnEveryRoad) {
    for (const std::string a : {"0.0000", "-10.2345"}) {
        SCOPED_TRACE(a);
        const std::string p4p = changed_text(kP4P, "CELL   10.2345", "CELL   " + a);
        const std::string said = " Error reading sample_0m.p4p: the CELL line, a = " +
                                 (a == "0.0000" ? std::string("0") : a) + ": a length must be above 0.";
        ImportFolder dir(p4p);
        for (const std::string keyword : {"CELL", "READ_P4P"}) {
            const RunResult r = dir.run({}, keyword + " sample_0m.p4p\nWRITE_CELL\nEND\n");
            EXPECT_EQ(r.status, 0);
            EXPECT_TRUE(in_order(r.out, {ln(said), ln("  Cell parameters has to be known for WRITE_CELL keyword")}))
                << keyword << "\n" << r.out;
            EXPECT_FALSE(test_support::holds(r.out, "has been created")) << keyword << "\n" << r.out;
        }
        const RunResult import = dir.run({"sample_0m.p4p"}, "");
        EXPECT_EQ(import.status, base::FAILED_RUN_STATUS);
        EXPECT_TRUE(in_order(import.out, {ln(said), ln(" Problem reading .P4P file !")})) << import.out;
        EXPECT_FALSE(test_support::holds(import.out, "has been created")) << import.out;
        EXPECT_FALSE(dir.has("import.cif"));
        EXPECT_FALSE(dir.has("P4P.cif"));
    }
}

// A P4P file cut inside its ORT3 line: the line is named, the cell of the file is taken, and
// import.cif writes no matrix of it ('?').
TEST(DiffractometerRefusal, AP4PCutInsideItsMatrixIsNamedAndWritesNoMatrix) {
    const std::size_t ort3 = kP4P.find("ORT3");
    ASSERT_NE(ort3, std::string::npos);
    const std::string cut = kP4P.substr(0, ort3 + std::string("ORT3    0.0023000  0.08").size());
    ImportFolder dir(cut);
    const std::string said = "  !! sample_0m.p4p: line 7 (ORT3    0.0023000  0.08) does not hold three numbers: no UB "
                             "matrix is taken !!";
    const RunResult cell = dir.run({}, "CELL sample_0m.p4p\nEND\n");
    EXPECT_TRUE(in_order(cell.out, {ln(said), ln("                 .      a =       10.2345(12) A")})) << cell.out;
    EXPECT_FALSE(test_support::holds(cell.out, "UB_matrix")) << cell.out;

    const RunResult import = dir.run({"sample_0m.p4p"}, "");
    EXPECT_TRUE(in_order(import.out, {ln(said), ln("    >>> import.cif file has been created.")})) << import.out;
    const std::string text = dir.text("import.cif");
    EXPECT_TRUE(test_support::holds(text, "_diffrn_orient_matrix_UB_32           ?\n")) << text;
    EXPECT_FALSE(test_support::holds(text, "0.0845000")) << text;
    const cif_reader::Reading reading = cif_reader::read(dir.file("import.cif"));
    if (reading.status == 77) MIRVANTE_READER_MISSING("python3-gemmi python3-pycifrw") << "no independent CIF reader";
    ASSERT_EQ(reading.status, 0) << reading.out;
    for (const char* name : {"_diffrn_orient_matrix_ub_11", "_diffrn_orient_matrix_ub_33"})
        EXPECT_EQ(reading.values.at(name), R"v([""])v") << name;  // '?'
}

// The cell panel after CELL and after READ_P4P names the crystal system of the file's BRAVAIS
// line, with the monoclinic beta note, as the other cell files' panels do.
TEST(DiffractometerRefusal, TheP4PPanelNamesTheFilesCrystalSystem) {
    test_support::RunFolderWithEmptySettings dir;
    // A cell whose metrics alone would not say monoclinic (beta at 90): the BRAVAIS line does.
    dir.write("sample_0m.p4p", changed_text(kP4P, "101.234", " 90.000"));
    for (const std::string script : {"CELL sample_0m.p4p\nEND\n", "READ_P4P sample_0m.p4p\nWRITE_CELL\nEND\n"}) {
        const RunResult r = dir.run({}, script);
        EXPECT_TRUE(in_order(r.out, {ln("            >>> Crystal system:  monoclinic"),
                                     ln("                 .   beta =       90.000(5) deg     [beta - 90. =    0.000 deg ]")}))
            << script << r.out;
    }
}

// A SAINT listing's cell table gives the cell with the uncertainties of its line below, as the
// _red.SUM file does; a table without that line gives a cell without them.
TEST(DiffractometerRefusal, TheSaintListingsCellKeepsItsUncertainties) {
    const std::string table =
        "SAINT V8.40A  integration listing\n"
        "         A         B         C     Alpha      Beta     Gamma           Vol\n"
        "    7.8421   10.5634   14.3226    90.000    98.765    90.000      1172.5\n"
        "    0.0011    0.0015    0.0020     0.000     0.004     0.000         0.3\n";
    test_support::RunFolderWithEmptySettings dir;
    dir.write("jm._ls", table);
    dir.write("bare._ls", changed_text(table, "    0.0011    0.0015    0.0020     0.000     0.004     0.000         0.3\n", ""));
    const RunResult r = dir.run({}, "CELL jm._ls\nCELL bare._ls\nEND\n");
    EXPECT_TRUE(in_order(r.out, {ln("                 .      a =        7.8421(11) A"),
                                 ln("                 .   beta =       98.765(4) deg     [beta - 90. =    8.765 deg ]"),
                                 ln("                 .     a =      7.84210 A")}))
        << r.out;
}

// The TWINABS road without CN=: the twin-domain file is looked for under the sample ID of the
// FILEID line, not the listing's name; one looked for and not found is named.
TEST(DiffractometerRefusal, TheTwinabsRoadFindsTheDomainFileOfTheSampleId) {
    test_support::RunFolderWithEmptySettings dir;
    dir.write("tw_0m.p4p", changed_text(kP4P, "14:23:05 sample", "14:23:05 tw01"));
    dir.write("tw_0m.hkl", fixture("sample_0m.hkl"));
    dir.write("tw.abs", changed_text(fixture("sample.abs"), "SADABS-2016/2 - Bruker AXS area detector scaling",
                                     "TWINABS - Bruker AXS scaling for twinned crystals - Version 2012/1 -"));
    const std::string domains =
        "Cell for domain 1:   10.234  11.345  12.456  90.00 101.23  90.00\n"
        "Cell for domain 2:   10.230  11.350  12.450  90.00 101.20  90.00\n"
        "Rotated from first domain by 179.9 degrees about\n"
        "reciprocal axis  1.000  0.000  0.000 and real axis  1.000  0.000  0.000\n"
        "Twin law to convert hkl from first to\n"
        "this domain (SHELXL TWIN matrix):   1.000  0.000  0.000\n"
        "  0.000 -1.000  0.000\n"
        "  0.000  0.000 -1.000\n";
    dir.write("tw01._cn", domains);
    const RunResult r = dir.run({"tw_0m.p4p"}, "");
    EXPECT_TRUE(in_order(r.out, {ln("  . TWINABS output file: tw.abs"), ln(" . CELL_now output file   : tw01._cn"),
                                 ln("   Number of domains:  2"), ln("    >>> import.cif file has been created.")}))
        << r.out;
    EXPECT_TRUE(test_support::holds(dir.text("import.cif"), "TWINNING DETAILS"));

    std::filesystem::remove(dir.file("tw01._cn"));
    std::filesystem::remove(dir.file("import.cif"));
    dir.write("tw._cn", domains);  // under the listing's name: not the data set's domain file
    const RunResult missing = dir.run({"tw_0m.p4p"}, "");
    EXPECT_TRUE(in_order(missing.out, {ln("  !! tw01._cn (twin-domain file) does not exist: no twinning details !!"),
                                       ln("    >>> import.cif file has been created.")}))
        << missing.out;
    EXPECT_FALSE(test_support::holds(dir.text("import.cif"), "TWINNING DETAILS"));
}

// import.cif as gemmi reads it: no Rint where no listing gives one, the SOURCE line's voltage and
// current over the instrument preset's, and a header that names the wavelength written.
TEST(DiffractometerRefusal, ImportCifWritesTheFilesValuesOrAQuestionMark) {
    ImportFolder dir(changed_text(kP4P, " 0.5 50.0 30.0", " 0.5 50.0 1.4"));
    const RunResult r = dir.run({"sample_0m.p4p"}, "");
    ASSERT_TRUE(in_order(r.out, {ln("    >>> import.cif file has been created.")})) << r.out;
    const std::string text = dir.text("import.cif");
    EXPECT_TRUE(in_order(text, {"# X-ray wavelength       : 0.71073                                             #",
                                "# X-ray voltage          : 50.00 KV                                            #",
                                "# X-ray current          : 1.40 mA                                             #"}))
        << text;
    const cif_reader::Reading reading = cif_reader::read(dir.file("import.cif"));
    if (reading.status == 77) MIRVANTE_READER_MISSING("python3-gemmi python3-pycifrw") << "no independent CIF reader";
    ASSERT_EQ(reading.status, 0) << reading.out;
    cif_reader::expect_values(reading, {{"_diffrn_reflns_av_r_equivalents", R"v([""])v"},  // '?'
                                        {"_diffrn_source_voltage", R"v(["50.00"])v"},
                                        {"_diffrn_source_current", R"v(["1.40"])v"},
                                        {"_diffrn_source_power", R"v(["70.00"])v"},
                                        {"_diffrn_radiation_wavelength", R"v(["0.71073"])v"}});
}
