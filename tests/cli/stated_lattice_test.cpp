// The lattice letter the panels and files state is that of the cell and group in use: a cell read
// from a CIF for its cell takes the cell, not the file's group, so no F of the CIF's symbol stands
// beside a group in use that lacks it (or beside no group); a cell typed after it keeps the lattice
// of the group in use, or the one held before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/base/output_lines.h"
#include "tests/cli/cli_run.h"

namespace {

using test_support::holds;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

std::string real(const std::string& name) { return test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/" + name); }

// The lines of the output from the one holding `from` to the next holding `to`, as one text.
std::string section_text(const std::string& out, const std::string& from, const std::string& to) {
    std::string text;
    for (const std::string& l : test_support::section(out, from, to)) text += l + "\n";
    return text;
}

TEST(StatedLattice, ACellReadFromACifStatesTheLatticeOfTheGroupInUse) {
    struct Case {
        const char* name;
        std::string script;
        std::string bravais;  // the BRAVAIS line of the P4P file written
        std::string system;   // the crystal system of the last cell report
    };
    const std::string tail = "FILE thpp.hkl CREATE_P4P\nWRITE_CELL\nEND\n";
    const std::vector<Case> cases = {
        // No group in use: the start-up lattice stays beside the typed monoclinic cell.
        {"CeO2's cell, then a typed cell",
         "CELL CeO2.cif\nCELL 0.71073 6.9196 14.5749 9.7248 90 90.637 90\n" + tail, "BRAVAIS monoclinic     P",
         "monoclinic"},
        // thpp's P 1 21/n 1 is in use, and the cubic metric holds it: its lattice and system.
        {"thpp, then NaCl's cell", "READ_INS thpp.ins\nCELL NaCl.cif\n" + tail, "BRAVAIS monoclinic     P", "monoclinic"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folder dir;
        dir.write("CeO2.cif", real("cif/CeO2.cif"));
        dir.write("NaCl.cif", real("cif/NaCl.cif"));
        dir.write("thpp.ins", real("shelx/thpp.ins"));
        dir.write("thpp.hkl", real("shelx/thpp.hkl"));
        const RunResult r = dir.run({}, c.script);
        EXPECT_EQ(r.status, 0) << r.out;
        ASSERT_TRUE(dir.has("job_thpp.P4P")) << r.out;
        EXPECT_TRUE(holds(dir.text("job_thpp.P4P"), c.bravais + "\n")) << dir.text("job_thpp.P4P");
        EXPECT_FALSE(holds(r.out, ">>> Bravais lattice: F")) << r.out;
        const std::string report = section_text(r.out, "Input command: WRITE_CELL", "Enter keyword");
        EXPECT_TRUE(test_support::in_order(report, {"              >>> Crystal system:  " + c.system,
                                                                         "              >>> Bravais lattice: P"}))
            << r.out;
    }
}

// A reflection CIF whose symbol builds no group leaves the group in use: the lattice stated is
// that group's, not the letter of the file's symbol.
TEST(StatedLattice, AReflectionCifWhoseSymbolBuildsNoGroupStatesTheLatticeOfTheGroupInUse) {
    Folder dir;
    dir.write("thpp.ins", real("shelx/thpp.ins"));
    dir.write("h.cif", test_support::replaced_once(
                           test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/cif/hexagonal_reflections.cif"),
                           "'P 63/m m c'", "'F 63/x'"));
    const RunResult r = dir.run({}, "READ_INS thpp.ins\nFILE h.cif\nWRITE_CELL\nWRITE_SG\nEND\n");
    EXPECT_EQ(r.status, 0) << r.out;
    const std::string report = section_text(r.out, "Input command: WRITE_CELL", "Enter keyword");
    EXPECT_TRUE(holds(report, ">>> Bravais lattice: P\n")) << r.out;
    EXPECT_TRUE(holds(r.out, ". Hermann-Mauguin symbol: P 1 21/n 1")) << r.out;
}

}  // namespace
