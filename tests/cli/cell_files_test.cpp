// Whole-program runs of CELL with the cell file of a data-reduction or indexing program.
#include <gtest/gtest.h>

#include <string>

#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::in_order;
using test_support::RunResult;

std::string ln(const std::string& text) { return "  " + text; }

}  // namespace

TEST(CellFiles, M50CellIsReportedWithItsUncertainties) {
    test_support::RunFolder dir;
    dir.write("cell.m50",
              "cell 5.4321 6.1234 7.3456 90 95.12 90\nlambda 0.71073\nesdcell 0.0012 0.0015 0.0020 0 0.03 0\n");
    const RunResult r = dir.run({}, "CELL cell.m50\nxx\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {ln("                 .      a =        5.4321(12) A"),
                                 ln("                 .   beta =       95.120(30) deg     [beta - 90. =    5.120 deg ]")}))
        << r.out;
}

// A file that gives no cell is reported by the caller, and the cell stays unknown.
TEST(CellFiles, FileWithoutACellIsReported) {
    test_support::RunFolder dir;
    dir.write("empty._cn", "no domain here\n");
    dir.write("empty._ls", "no table here\n");
    const RunResult r = dir.run({}, "CELL x.red\nCELL empty._cn\nCELL empty._ls\nxx\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {ln("    >>> x.red does not exist !"), ln("   >>> Problem reading PELMOX .red file"),
                                 ln("   >>> Problem reading CELL_NOW ._cn file"),
                                 ln("   >>> Problem reading SAINT ._ls file")}))
        << r.out;
    EXPECT_EQ(r.out.find("Direct cell parameters"), std::string::npos) << r.out;
}

TEST(CellFiles, TwinDomainFileGivesTheFirstDomain) {
    test_support::RunFolder dir;
    dir.write("twin._cn",
              "Cell for domain 1:   10.234  11.345  12.456  90.00 101.23  90.00\n"
              "Cell for domain 2:   10.230  11.350  12.450  90.00 101.20  90.00\n");
    const RunResult r = dir.run({}, "CELL twin._cn\nxx\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {ln("                 .     a =     10.23400 A")})) << r.out;
}

// A structure file gives the cell and its crystal system: from the group of a SHELX file's
// LATT and SYMM cards, from the cell-setting item of a CIF. The cell is confirmed with its
// uncertainties, and the space-group search then runs in that system.
TEST(CellFiles, StructureFileGivesTheCrystalSystemTheSearchUses) {
    struct Case {
        std::string file, fixture, values, esds, system, tested;
    };
    const Case cases[] = {
        {"thpp.ins", "shelx/thpp.ins", "      6.9196     14.5749      9.7248      90.000      90.637      90.000",
         "      0.0001      0.0002      0.0001       0.000       0.001       0.000", "monoclinic", "Monoclinic"},
        {"cu3182sup1.cif", "cif/cu3182sup1.cif",
         "      7.2057     11.0792     41.2346      90.000      90.000      90.000",
         "      0.0003      0.0004      0.0016       0.000       0.000       0.000", "Orthorhombic", "Orthorhombic"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        test_support::RunFolderWithEmptySettings dir;
        dir.write(c.file, test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/" + c.fixture));
        dir.write("mono.hkl", test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/mono.hkl"));
        const RunResult r = dir.run({}, "CELL " + c.file + "\nFILE mono.hkl\nSEARCH_SPGR\nxx\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(in_order(r.out, {ln("  > CELL PARAMETERS: " + c.values), ln(std::string(21, ' ') + c.esds),
                                     ln("            >>> Crystal system:  " + c.system),
                                     ln("    Crystal system tested       : " + c.tested)}))
            << r.out;
        EXPECT_EQ(r.out.find("Unknown crystal system"), std::string::npos) << r.out;
    }
}
