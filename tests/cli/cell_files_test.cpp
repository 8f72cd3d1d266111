// Whole-program runs of CELL with the cell file of a data-reduction or indexing program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_run.h"
#include "session_compare.h"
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

namespace {

// thpp's structure (a SHELX file with uncertainties on its cell), a P4P file of a hexagonal cell,
// and one monoclinic cell in the form each data-reduction or indexing program writes it, none
// with uncertainties.
test_support::PlacedFiles cell_files() {
    test_support::PlacedFiles f = test_support::real_test_files({"shelx/thpp.ins", "cif/thpp.cif", "cif/TiO2_rutile.cif"});
    f["sample_0m.p4p"] = test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/p4p/sample_0m.p4p");
    f["hex.p4p"] = "FILEID SAINT  V8.40A hex                      11/21/19 14:23:05 hex\nTITLE  Integration of hex\n"
                   "CELL     4.7600   4.7600  12.9900  90.000  90.000 120.000   254.9\n"
                   "CELLSD   0.0010   0.0010   0.0030   0.000   0.000   0.000     0.1\n"
                   "SOURCE MO 0.71073 0.70930 0.71359 0.5 50.0 30.0\nBRAVAIS Hexagonal P\n";
    f["mono.red"] = "CELL 6.95 14.6 9.7 90 90.5 90\nWAVE 0.71073\n";
    f["mono.x"] = "unit cell    6.950   14.600    9.700   90.000   90.500   90.000\nwavelength 0.71073\n";
    f["mono.rmat"] = "CELL 6.950 14.600 9.700 90.000 90.500 90.000\n";
    f["mono.sca"] = "    1\n -987\n   6.950  14.600   9.700  90.000  90.500  90.000 p21/n\n   1   0   0   123.4     2.1\n";
    f["mono._cn"] = "Cell for domain 1:    6.950  14.600   9.700  90.00  90.50  90.00\n";
    f["mono.p4p"] = "FILEID SAINT  V8.40A mono                     11/21/19 14:23:05 mono\n"
                    "CELL     6.9500  14.6000   9.7000  90.000  90.500  90.000   984.2\n";
    // A group the cell cannot hold: hexagonal on rutile's cell, tetragonal on the hexagonal cell;
    // and rutile's own group on its cell.
    f["hexsg.red"] = "CELL 4.593 4.593 2.959 90 90 90\nWAVE 0.71073\nSPGR 'P 6/m m m'\n";
    f["hexbad.red"] = "CELL 4.76 4.76 12.99 90 90 120\nWAVE 0.71073\nSPGR 'P 42/m n m'\n";
    f["rutile.red"] = "CELL 4.593 4.593 2.959 90 90 90\nWAVE 0.71073\nSPGR 'P 42/m n m'\n";
    return f;
}

// The cell report of the session's tail, and the cell lines of every file it wrote (a CIF's
// _cell items, an instruction file's CELL and ZERR cards): what the uncertainties reach. A P4P
// or CELL_NOW file names the data block of the CIF after its sample, which is no cell.
std::string cell_record(const test_support::SessionOutcome& s) {
    std::string record;
    const auto sections = test_support::console_by_keyword(s.tail);
    for (const std::string& l : sections.at("WRITE_CELL")) record += l + "\n";
    for (const auto& [name, text] : s.files) {
        record += "-- " + name + "\n";
        for (const std::string& l : test_support::lines_of(text))
            if (l.rfind("_cell_", 0) == 0 || l.rfind("CELL", 0) == 0 || l.rfind("ZERR", 0) == 0) record += l + "\n";
    }
    return record;
}

}  // namespace

// A cell read by CELL from a file that gives no uncertainties carries none: after thpp (whose
// cell has them) and after a P4P file (whose CELLSD line gives them), the cell report, the CIF
// and the INS's ZERR are those of the same cell typed with CELL (volume 984.22, none:
// uctbx.unit_cell((6.95, 14.6, 9.7, 90, 90.5, 90)).volume() 984.2215).
TEST(CellFiles, AFileWithoutUncertaintiesGivesTheCellNone) {
    const std::vector<std::string> tail = {"WRITE_CELL", "CREATE_CIF", "CREATE_INS"};
    for (const char* before : {"READ_INS thpp.ins", "READ_P4P sample_0m.p4p"}) {
        const test_support::SessionOutcome typed =
            test_support::run_session(cell_files(), {before, "WAVE 0.71073", "CELL 6.95 14.6 9.7 90 90.5 90"}, tail);
        ASSERT_FALSE(typed.tail.empty()) << typed.out;
        // Over thpp's atoms both writers write; the typed cell has no uncertainties in them.
        const std::string typed_record = cell_record(typed);
        if (std::string(before) == "READ_INS thpp.ins") {
            EXPECT_NE(typed_record.find("_cell_length_a                         6.95000"), std::string::npos) << typed_record;
            EXPECT_NE(typed_record.find("ZERR     4.00   0.0000   0.0000   0.0000    0.000    0.000    0.000"),
                      std::string::npos)
                << typed_record;
        }
        for (const char* file : {"mono.red", "mono.x", "mono.rmat", "mono.sca", "mono._cn", "mono.p4p"}) {
            SCOPED_TRACE(std::string(before) + ", CELL " + file);
            const test_support::SessionOutcome s =
                test_support::run_session(cell_files(), {before, "WAVE 0.71073", std::string("CELL ") + file}, tail);
            EXPECT_NE(s.out.find("984.22"), std::string::npos) << s.out;
            // A cell states the lattice of the group held, or none: a typed cell and a P4P file
            // without BRAVAIS alike say it unknown after the P4P file's cell; the SCALEPACK file's
            // group word names its group, P 1 21/n 1, whose lattice it states (cctbx:
            // sgtbx.space_group_info("P 1 21/n 1").group().conventional_centring_type_symbol() "P").
            std::string want = typed_record;
            if (std::string(file) == "mono.sca" && std::string(before) == "READ_P4P sample_0m.p4p")
                want = test_support::changed_text(want, ">>> Bravais lattice: unknown\n", ">>> Bravais lattice: P\n");
            EXPECT_EQ(cell_record(s), want);
        }
    }
}

// A .red file's group is held to the metric of its cell, whether or not that cell is the one in
// use: one the metric cannot hold is left behind and said, and no structure file is written of
// it; rutile's own group on its cell is taken and written.
TEST(CellFiles, ARedFileGroupIsHeldToTheMetric) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        const char* left;  // the group left behind, or null
    };
    const Case cases[] = {
        {"P 6/m m m on rutile's own cell", {"READ_CIF TiO2_rutile.cif", "CELL hexsg.red"}, "P 6/m m m"},
        {"P 42/m n m on the hexagonal cell of a P4P file",
         {"READ_CIF thpp.cif", "READ_P4P hex.p4p", "CELL hexbad.red"},
         "P 42/m n m"},
        {"rutile's group on its cell", {"READ_CIF TiO2_rutile.cif", "CELL rutile.red"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const test_support::SessionOutcome s = test_support::run_session(cell_files(), c.lines, {"CREATE_CIF", "CREATE_INS"});
        ASSERT_FALSE(s.tail.empty()) << s.out;
        std::string tail_text;
        for (const std::string& l : s.tail) tail_text += l + "\n";
        if (c.left == nullptr) {
            EXPECT_EQ(s.out.find("can not hold the space group"), std::string::npos) << s.out;
            EXPECT_EQ(tail_text.find("can not be performed"), std::string::npos) << tail_text;
            continue;
        }
        EXPECT_NE(s.out.find(std::string("!! The metric of the new cell can not hold the space group ") + c.left + ":"),
                  std::string::npos)
            << s.out;
        for (const char* writer : {"CREATE_CIF", "CREATE_INS"})
            EXPECT_NE(tail_text.find(std::string("No whole structure after CELL : ") + writer + " can not be performed !"),
                      std::string::npos)
                << tail_text;
        for (const auto& [name, text] : s.files) {
            EXPECT_EQ(name.find(".INS"), std::string::npos) << name;
            EXPECT_EQ(text.find(c.left), std::string::npos) << name;
        }
    }
}
