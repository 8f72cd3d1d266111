// A value the user typed stays when a later file lacks it, whatever its value: one equal to the
// value the file read before gave is the user's all the same. The P4P road (the crystal size of
// the data-collection CIF) and the structure road (the size and the Z a structure CIF gives).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/base/output_lines.h"
#include "tests/cli/cli_run.h"

namespace {

using test_support::holds;
using test_support::in_order;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

std::string fixture(const std::string& name) { return test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/" + name); }

// The text without its lines that begin with one of the tags.
std::string without_lines(const std::string& text, const std::vector<std::string>& tags) {
    std::string kept;
    for (const std::string& l : test_support::lines_of(text)) {
        bool drop = false;
        for (const std::string& t : tags) drop = drop || l.rfind(t, 0) == 0;
        if (!drop) kept += l + "\n";
    }
    return kept;
}

// sample_0m.p4p gives CSIZE 0.120 0.310 0.250; b.p4p is the same file without CSIZE and CHEM.
// Its size typed with the file's own values stays for the second file; untyped, it goes with
// the file that gave it.
TEST(TypedValuesStay, TheSizeTypedStaysForALaterP4pFileThatLacksIt) {
    struct Case {
        const char* typed;
        std::vector<std::string> size;  // the size items of P4P.cif after the second file
    };
    const std::vector<Case> cases = {
        {"SIZE 0.120 0.310 0.250\n",
         {"_exptl_crystal_size_max                0.310", "_exptl_crystal_size_mid                0.250",
          "_exptl_crystal_size_min                0.120"}},
        {"SIZE 0.120 0.310 0.250\nCHEM C12 H10 N2 O\n",
         {"_exptl_crystal_size_max                0.310", "_exptl_crystal_size_mid                0.250",
          "_exptl_crystal_size_min                0.120"}},
        {"",
         {"_exptl_crystal_size_max                ?", "_exptl_crystal_size_mid                ?",
          "_exptl_crystal_size_min                ?"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Folder dir;
        const std::string p4p = fixture("p4p/sample_0m.p4p");
        dir.write("sample_0m.p4p", p4p);
        dir.write("b.p4p", without_lines(p4p, {"CSIZE", "CHEM"}));
        const RunResult r = dir.run({}, std::string("READ_P4P sample_0m.p4p\n") + c.typed + "READ_P4P b.p4p\nEND\n");
        EXPECT_EQ(r.status, 0) << r.out;
        ASSERT_TRUE(dir.has("P4P.cif")) << r.out;
        EXPECT_TRUE(in_order(dir.text("P4P.cif"), c.size)) << dir.text("P4P.cif");
    }
}

// cu3182sup1.cif gives the size 0.19 0.16 0.09 and Z = 8; Ge_primitive_cell.cif gives neither.
// Typed with the first file's values, they stay for the second; untyped, they go with the file.
TEST(TypedValuesStay, TheSizeAndZTypedStayForALaterStructureFileThatLacksThem) {
    for (const bool typed : {true, false}) {
        SCOPED_TRACE(typed ? "typed" : "not typed");
        Folder dir;
        dir.write("cu.cif", fixture("real/cif/cu3182sup1.cif"));
        dir.write("ge.cif", fixture("cif/Ge_primitive_cell.cif"));
        const RunResult r = dir.run({}, std::string("READ_CIF cu.cif\n") + (typed ? "SIZE 0.19 0.16 0.09\nZ 8\n" : "") +
                                            "READ_CIF ge.cif\nWRITE_Z\nACTA\nSIZE\nEND\n");
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_EQ(holds(r.out, "    > Z unit number of molecular unit) =  8."), typed) << r.out;
        EXPECT_EQ(holds(r.out, "ZUNIT has to be known for WRITE_ZUNIT keyword"), !typed) << r.out;
        ASSERT_TRUE(dir.has("mirvante.cif")) << r.out;
        const std::string cif = dir.text("mirvante.cif");
        if (typed) {
            EXPECT_TRUE(in_order(cif, {"_exptl_crystal_size_max                0.190",
                                       "_exptl_crystal_size_mid                0.160",
                                       "_exptl_crystal_size_min                0.090"}))
                << cif;
        } else {
            EXPECT_FALSE(holds(cif, "_exptl_crystal_size_max")) << cif;
        }
    }
}

}  // namespace
