// The structure-export keywords run as their help shows them: each example, and each name
// given on the keyword's line, writes the file the help promises, after a CIF or a SHELX file
// was read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"
#include "tests/support/cif_syntax.h"

namespace {

using test_support::holds;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

std::string fixture(const std::string& name) { return test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/" + name); }

const std::string kCif = "READ_CIF NaCl.cif\n";
const std::string kIns = "READ_INS thpp.ins\n";

struct Row {
    const char* keyword;
    const std::string& read;  // the structure file read first
    std::string line;         // the line run
    std::string written;      // the file it writes
    bool example;             // the line is the help's example
};

}  // namespace

TEST(ExportNames, HelpExamplesAndGivenNamesWriteThePromisedFile) {
    const std::vector<Row> rows = {
        {"CREATE_ACE", kCif, "CREATE_ACE FILE=structure.ace", "structure.ace", true},
        {"CREATE_CEL", kCif, "CREATE_CEL", "NaCl_cif.CEL", true},
        {"CREATE_CFL", kCif, "CREATE_CFL NO_H", "NaCl_CIF.CFL", true},
        {"CREATE_CIF", kIns, "CREATE_CIF structure.cif VIEW", "structure.cif", true},
        {"CREATE_FST", kCif, "CREATE_FST POLY RUN", "NaCl_CIF.FST", true},
        {"CREATE_INS", kCif, "CREATE_INS ANIS FLACK", "NaCl_CIF.INS", true},
        {"CREATE_PCR", kCif, "CREATE_PCR REF", "NaCl_.pcr", true},
        {"CREATE_PDB", kCif, "CREATE_PDB", "NaCl_cif_A.PDB", true},
        {"CREATE_TIDY", kCif, "CREATE_TIDY", "NaCl_CIF_tidy.dat", true},
        {"CREATE_XYZ", kCif, "CREATE_XYZ NO_H", "NaCl_cif_A.XYZ", true},
        // Names given on the line, in their typed case.
        {"CREATE_CIF", kIns, "CREATE_CIF thpp_out.cif", "thpp_out.cif", false},
        {"CREATE_CIF", kIns, "CREATE_CIF FILE=Given.cif", "Given.cif", false},
        {"CREATE_ACE", kCif, "CREATE_ACE FILE=Given.ace", "Given.ace", false},
        {"CREATE_ACE", kIns, "CREATE_ACE FILE=Given.ace", "Given.ace", false},
        {"CREATE_CEL", kIns, "CREATE_CEL FILE=Given.cel", "Given.cel", false},
        {"CREATE_TIDY", kIns, "CREATE_TIDY FILE=Given.dat", "Given.dat", false},
        {"CREATE_CFL", kIns, "CREATE_CFL FILE=Given.cfl", "Given.cfl", false},
        {"CREATE_FST", kCif, "CREATE_FST FILE=Given.fst", "Given.fst", false},
        {"CREATE_XYZ", kCif, "CREATE_XYZ FILE=Given.xyz", "Given.xyz", false},
        {"CREATE_PDB", kCif, "CREATE_PDB FILE=Given.pdb", "Given.pdb", false},
        // A name given to one keyword does not carry over to the next one.
        {"CREATE_CFL", kCif, "CREATE_ACE FILE=Given.ace\nCREATE_CFL", "NaCl_CIF.CFL", false},
        {"CREATE_CEL", kIns, "CREATE_CEL FILE=Given.cel\nCREATE_CEL", "thpp_ins.CEL", false},
    };
    for (const Row& row : rows) {
        Folder dir;
        dir.write("NaCl.cif", fixture("cif/NaCl.cif"));
        dir.write("thpp.ins", fixture("shelx/thpp.ins"));
        const RunResult help = dir.run({}, std::string("HELP ") + row.keyword + "\nxx\n");
        EXPECT_EQ(holds(help.out, "    . example:             " + row.line + "\n"), row.example) << row.line;
        if (!row.example) {
            EXPECT_TRUE(holds(help.out, "FILE=file_name")) << row.keyword;
        }
        const RunResult r = dir.run({}, row.read + row.line + "\nxx\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(dir.has(row.written)) << row.line << "\n" << r.out;
        EXPECT_TRUE(holds(r.out, row.written + " ")) << row.line;
        // Only the file asked for among the exports (the journal and the log are the run's).
        for (const std::string& name : dir.left()) {
            const bool expected = name == row.written || name == "NaCl.cif" || name == "thpp.ins" || name == "mirvante.ini" ||
                                  name == "mirvante.cfl" || name == "mirvante.log" || holds(row.line, name);
            EXPECT_TRUE(expected) << row.line << ": " << name;
        }
    }
}

// The keywords whose file is always named after the structure file read say so, and offer
// no FILE= name.
TEST(ExportNames, KeywordsThatNameTheirFileThemselvesSaySo) {
    Folder dir;
    const RunResult r = dir.run({}, "HELP CREATE_INS\nHELP CREATE_PCR\nHELP CREATE_FHZ\nxx\n");
    EXPECT_FALSE(holds(r.out, "FILE=")) << r.out;
    EXPECT_TRUE(test_support::in_order(
        r.out, {"      . output:              .INS file named after the structure file read (x.cif",
                "                             gives x_CIF.INS), or mirvante.ins",
                "      . output:              .PCR file named after the structure file read (x.cif",
                "                             gives x_.pcr), or mirvante_.pcr",
                "      . outputs:             the coordinates on screen; with PCR or KS, the rigid-body",
                "                             files x_Spherical.pcr, x_Cartesian.pcr and x_Zmatrix.pcr"}))
        << r.out;
}

// "FILE=" with no name names no file: each writer then takes its own name, never the name the
// FILE= option recorded for another writer (here the CIF of CREATE_CIF x.cif, which stays the
// CIF it was); and a later CREATE_CIF without a name writes its own last file, not the file
// another writer was given.
TEST(ExportNames, AFileOptionWithoutANameLeavesEachWriterItsOwnName) {
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"CREATE_PDB FILE=", "NaCl_cif_A.PDB"},   {"CREATE_XYZ FILE=", "NaCl_cif_A.XYZ"},
        {"CREATE_PDB FILE=\"\"", "NaCl_cif_A.PDB"}, {"CREATE_ACE FILE=", "NaCl_cif.ACE"},
        {"CREATE_CEL FILE=", "NaCl_cif.CEL"},     {"CREATE_CFL FILE=", "NaCl_CIF.CFL"},
        {"CREATE_FST FILE=", "NaCl_CIF.FST"},     {"CREATE_TIDY FILE=", "NaCl_CIF_tidy.dat"},
        {"CREATE_INS FILE=", "NaCl_CIF.INS"},     {"CREATE_PCR FILE=", "NaCl_.pcr"},
        {"CREATE_CIF FILE=", "x.cif"},
    };
    for (const auto& [line, written] : rows) {
        SCOPED_TRACE(line);
        Folder dir;
        dir.write("NaCl.cif", fixture("cif/NaCl.cif"));
        const RunResult r = dir.run({}, kCif + "CREATE_CIF x.cif\n" + line + "\nxx\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(dir.has(written)) << r.out;
        EXPECT_TRUE(holds(r.out, written + " file has been created.") || holds(r.out, written + " (for KS_studio) file has been created."))
            << r.out;
        EXPECT_TRUE(IsValidCif(dir.file("x.cif")));
        EXPECT_EQ(test_support::read_file(dir.file("x.cif")).find("CRYST1"), std::string::npos);
    }
    Folder dir;
    dir.write("NaCl.cif", fixture("cif/NaCl.cif"));
    const RunResult r = dir.run({}, kCif + "CREATE_CIF x.cif\nCREATE_PDB FILE=y.cif\nCREATE_CIF\nxx\n");
    EXPECT_EQ(test_support::count_of(r.out, "     >> x.cif file has been created."), 2) << r.out;
    EXPECT_EQ(dir.text("y.cif").rfind("CRYST1", 0), 0u) << dir.text("y.cif");
    EXPECT_TRUE(IsValidCif(dir.file("x.cif")));
}
