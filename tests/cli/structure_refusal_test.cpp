// Whole-program runs of the PCR, PowderCell, CaRIne, PDB and tidy-output readers on files that
// lack the cell, the group or the atoms of a structure: the model read before stays whole, the
// console says that nothing was read, and the keywords that write the structure to a file
// write the model before, named after its own file, as the same session without the read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_run.h"
#include "session_compare.h"
#include "tests/base/output_lines.h"
#include "tests/support/structure_fixtures.h"

namespace {

using test_support::kStructCif;
using test_support::RunResult;

std::string line(const std::string& text) { return "  " + text; }

const std::string kNoCellPcr =
    "COMM no cell no group\n"
    "! Lambda1  Lambda2    Ratio    Bkpos    Wdt    Cthm     muR   AsyLim   Rpolarz  2nd-muR -> Patt# 1\n"
    " 1.540560 1.544390  0.50000   40.000  8.0000  0.7998  0.0000   30.00    0.0000  0.0000\n"
    "!Nat Dis Ang Pr1 Pr2 Pr3 Jbt Irf Isy Str Furth       ATZ    Nvk Npr More\n"
    "   2   0   0 0.0 0.0 1.0   0   0   0   0   0        0.000   0   7   0\n"
    "!Atom   Typ         X        Y        Z     Biso      Occ     In Fin N_t Spc /Codes\n"
    "Fe1    FE       0.00000  0.00000  0.00000  0.50000  1.00000   0   0   0    0\n"
    "                  0.00     0.00     0.00     0.00     0.00\n"
    "S1     S        0.25000  0.25000  0.25000  0.50000  1.00000   0   0   0    0\n"
    "                  0.00     0.00     0.00     0.00     0.00\n";

}  // namespace

TEST(StructureRefusal, AFileWithoutCellGroupOrAtomsLeavesTheModelBefore) {
    struct Case {
        std::string file, content, keyword, message;
    };
    const std::vector<Case> cases = {
        {"nocell.pcr", kNoCellPcr, "READ_PCR", " Error reading nocell.pcr: no cell parameters, no space group."},
        // A cell after a group line, but no atom: the earlier atoms must not sit in its cell.
        {"noatom.pcr",
         "COMM no atom\n   F m -3 m             <--Space group symbol\n"
         "!     a          b         c        alpha      beta       gamma\n"
         "    8.000000   8.000000   8.000000  90.000000  90.000000  90.000000\n",
         "READ_PCR", " Error reading noatom.pcr: no atoms."},
        {"norg.cel", "CELL 5.6402 5.6402 5.6402 90 90 90\nnatom 1\nNa1 11 0.0 0.0 0.0 1.0 0.5\n", "READ_CEL",
         " Error reading norg.cel (rgnr)."},
        {"nogroup.ace",
         "a=5.64 b=5.64 c=5.64\nalpha=90 beta=90 gamma=90\nNumber of positions in Cell=1\n"
         "Atom  Name  X  Y  Z  Oxi  Occ\nCu1 Cu 0.00000 0.00000 0.00000 1 1.000\n",
         "READ_ACE", " Error reading nogroup.ace: no space group."},
        {"nocryst.pdb",
         "ATOM      1  N   GLY A   1       1.000   2.000   3.000  1.00  4.00           N\n"
         "ATOM      2  CA  GLY A   1       2.000   3.000   4.000  1.00  3.00           C\nEND\n",
         "READ_PDB", " Error reading nocryst.pdb: no CRYST1 record, no space group."},
        {"notidy.out", " CELL  8.0000\n ATOM Fe1     4 (1)     0.00000  0.00000  0.00000  ABCD\n END OF STIDY\n",
         "READ_TIDY_OUT", " Error reading notidy.out: no space group, no cell parameters."},
    };
    const std::string writers = "CREATE_INS\nCREATE_CIF out.cif\nCREATE_PDB\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        test_support::RunFolderWithEmptySettings dir;
        dir.write("struct.cif", kStructCif);
        dir.write(c.file, c.content);
        const RunResult r =
            dir.run({}, "READ_CIF struct.cif\n" + c.keyword + " " + c.file + "\nLST_ATOMS\nWRITE_CELL\n" + writers + "END\n");
        EXPECT_EQ(r.status, 0);
        const std::size_t at = r.out.find("Input command: " + c.keyword);
        ASSERT_NE(at, std::string::npos) << r.out;
        const std::string after = r.out.substr(at);
        EXPECT_TRUE(test_support::in_order(
            after, {line(c.message), line("   !! No structure read from " + c.file + ": the model is left as it was !!"),
                    // The atoms and the cell of the CIF, not the file's.
                    line("     1   C1       C        0.10000   0.20000   0.30000   1.57914   1.00000    1.0000      4"),
                    line("     2   O1       O        0.30000   0.20000   0.30000   1.97392   1.00000    1.0000      4"),
                    line("            >>> Crystal system:  Monoclinic"), line("                 .      b =        6.0000 A")}))
            << r.out;
        const std::size_t listed = after.find("Input command: LST_ATOMS");
        const std::string listing = after.substr(listed, after.find("Input command: CREATE_INS") - listed);
        for (const char* other : {"Fe1", "S1 ", "Na1", "Cu1", " N  "})
            EXPECT_FALSE(test_support::holds(listing, other)) << other << "\n" << r.out;
        // The writers write the CIF's model under the CIF's names, as the session without the read.
        const test_support::PlacedFiles placed = {{"struct.cif", kStructCif}, {c.file, c.content}};
        const std::vector<std::string> tail = {"LST_ATOMS", "WRITE_CELL", "CREATE_INS", "CREATE_CIF out.cif", "CREATE_PDB"};
        const test_support::SessionOutcome with =
            test_support::run_session(placed, {"READ_CIF struct.cif", c.keyword + " " + c.file}, tail);
        const test_support::SessionOutcome without = test_support::run_session(placed, {"READ_CIF struct.cif"}, tail);
        EXPECT_EQ(test_support::session_differences(with, without), "") << with.out;
        EXPECT_EQ(with.files.count("out.cif"), 1u) << with.out;

        // The next structure read reads as ever: the CIF is written whole again.
        const RunResult again =
            dir.run({}, "READ_CIF struct.cif\n" + c.keyword + " " + c.file + "\nREAD_CIF struct.cif\nCREATE_CIF out.cif\nEND\n");
        ASSERT_TRUE(dir.has("out.cif")) << again.out;
        EXPECT_TRUE(test_support::in_order(dir.text("out.cif"), {"_cell_length_b                         6.00000",
                                                             "C1   C      0.10000  0.20000  0.30000  0.02000 Uiso  1.00000",
                                                             "O1   O      0.30000  0.20000  0.30000  0.02500 Uiso  1.00000"}))
            << dir.text("out.cif");
    }
}
