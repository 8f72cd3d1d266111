// A CaRIne or PCR file whose atom table holds more rows than its count gives: the file is
// refused, naming the row and the count, and the model read before stays whole. The files are
// the program's own, written from NaCl.cif, each with its count lowered by one.
#include <gtest/gtest.h>

#include <string>

#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::holds;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

std::string fixture(const std::string& name) {
    return test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/" + name);
}

// The model of NaCl.cif as LST_ATOMS lists it: both sites.
const std::string kNa = "       1   NA1      Na       0.00000   0.00000   0.00000";
const std::string kCl = "       2   CL2      Cl       0.00000   0.50000   0.00000";

TEST(AtomCount, ARowBeyondTheCountRefusesTheFile) {
    Folder dir;
    dir.write("NaCl.cif", fixture("real/cif/NaCl.cif"));
    const RunResult made = dir.run({}, "READ_CIF NaCl.cif\nCREATE_ACE\nCREATE_PCR\nEND\n");
    ASSERT_EQ(made.status, 0) << made.out;
    const std::string ace = dir.text("NaCl_cif.ACE");
    const std::string pcr = dir.text("NaCl_.pcr");

    struct Row {
        const char* file;
        std::string text;  // the defective copy
        const char* keyword;
        const char* told;
    };
    const Row rows[] = {
        {"one.ACE", test_support::changed_text(ace, "Number of positions in Cell=2", "Number of positions in Cell=1"),
         "READ_ACE",
         " Error reading one.ACE: line 22 holds the atom Cl, one more than the 1 that \"Number of positions in "
         "Cell=\" gives at line 18: the count and the atom table disagree."},
        {"one.pcr", test_support::changed_text(pcr, "\n   2   0   0 0.0", "\n   1   0   0 0.0"), "READ_PCR",
         " Error reading one.pcr: line 34 holds the atom CL2, one more than the 1 that the phase's atom count (Nat) "
         "gives at line 28: the count and the atom table disagree."},
    };
    // One run: each copy read after NaCl.cif, the model listed and written after it.
    std::string script;
    for (const Row& row : rows) {
        ASSERT_FALSE(row.text.empty()) << row.file;
        dir.write(row.file, row.text);
        script += "READ_CIF NaCl.cif\n" + std::string(row.keyword) + " " + row.file + "\nLST_ATOMS\n";
    }
    // The clean files still read whole.
    script += "READ_ACE NaCl_cif.ACE\nLST_ATOMS\nREAD_PCR NaCl_.pcr\nLST_ATOMS\nEND\n";
    const RunResult r = dir.run({}, script);
    EXPECT_EQ(r.status, 0);
    std::size_t from = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        const std::size_t told = r.out.find(row.told, from);
        ASSERT_NE(told, std::string::npos) << r.out;
        const std::string kept = std::string("!! No structure read from ") + row.file + ": the model is left as it was !!";
        EXPECT_NE(r.out.find(kept, told), std::string::npos) << r.out;
        // The model before stays whole: both sites of NaCl.cif.
        const std::size_t listed = r.out.find("> ATOMS LIST:", told);
        ASSERT_NE(listed, std::string::npos);
        const std::string list = r.out.substr(listed, r.out.find("Total number of atomic sites", listed) - listed);
        EXPECT_TRUE(holds(list, kNa) && holds(list, kCl)) << list;
        EXPECT_TRUE(holds(r.out.substr(listed), "Total number of atomic sites              :      2")) << r.out;
        from = listed;
    }
    EXPECT_EQ(r.out.find("Error reading NaCl_cif.ACE"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Error reading NaCl_.pcr"), std::string::npos) << r.out;
    EXPECT_TRUE(holds(r.out, "       2   Cl       Cl       0.00000   0.50000   0.00000")) << r.out;
}

}  // namespace
