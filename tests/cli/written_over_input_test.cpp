// No writer writes over the file the structure or the reflections were read from: the output
// named on the line, and the default name that is the input's (CREATE_INS writes mirvante.ins,
// CREATE_PCR and CREATE_CIF mirvante_.pcr and mirvante_.cif, CREATE_P4P a name made of the
// sample and the reflection file), are refused by name, the file
// stays as it was, no success line is printed and the command file's run ends failed; the same
// input read under another name gives the file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/base/output_lines.h"
#include "tests/cli/cli_run.h"

namespace {

using test_support::holds;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

std::string data(const std::string& path) { return test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/" + path); }

TEST(WrittenOverInput, EveryStructureWriterRefusesTheFileTheModelWasReadFrom) {
    struct Case {
        const char* name;
        std::string input, source;  // the file read, and the fixture it holds
        std::string script;
        std::string created;  // the success line a write would print
    };
    const std::vector<Case> cases = {
        {"CREATE_CIF named after the CIF read", "s.cif", "real/cif/cu3182sup1.cif", "READ_CIF s.cif\nCREATE_CIF s.cif\n",
         "s.cif file has been created"},
        {"CREATE_CIF's default name", "mirvante_.cif", "real/cif/thpp.cif", "READ_CIF mirvante_.cif\nCREATE_CIF\n",
         "mirvante_.cif file has been created"},
        {"CREATE_INS's default name", "mirvante.ins", "real/shelx/thpp.ins", "READ_INS mirvante.ins\nCREATE_INS\n",
         "mirvante.ins file has been created"},
        {"CREATE_PCR's default name", "mirvante_.pcr", "pcr/corundum.pcr", "READ_PCR mirvante_.pcr\nCREATE_PCR\n",
         "mirvante_.pcr file has been created"},
        // The P4P file named after the sample and the reflection file is the P4P file read.
        {"CREATE_P4P's name", "job_thpp.P4P", "p4p/sample_0m.p4p", "READ_P4P job_thpp.P4P\nFILE thpp.hkl CREATE_P4P\n",
         "job_thpp.P4P file has been created"},
        {"CREATE_XYZ named on its line", "s.cif", "real/cif/thpp.cif", "READ_CIF s.cif\nCREATE_XYZ FILE=s.cif\n",
         "s.cif file has been created"},
        // HKL_DIFF's file has a fixed name, which the reflections held may have been read from.
        {"HKL_DIFF's file", "HKL_diff.hkl", "real/shelx/thpp.hkl", "FILE HKL_diff.hkl\nHKL_DIFF thpp.hkl thpp.hkl\n",
         "HKL_diff.hkl file has been created"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folder dir;
        const std::string before = data(c.source);
        dir.write(c.input, before);
        dir.write("thpp.hkl", data("real/shelx/thpp.hkl"));
        dir.write("job.cfl", c.script);
        const RunResult r = dir.run({"job.cfl"}, "");
        EXPECT_NE(r.status, 0) << r.out;
        EXPECT_TRUE(holds(r.out, "  !! " + c.input +
                                     " is the file the structure or the reflections were read from: it is not written over !!"))
            << r.out;
        EXPECT_TRUE(holds(r.out, "(read " + c.input + " under another name to have " + c.input + " written)")) << r.out;
        EXPECT_FALSE(holds(r.out, c.created)) << r.out;
        EXPECT_EQ(dir.text(c.input), before);
    }
}

// Read under another name, the same structure gives the default file.
TEST(WrittenOverInput, TheInputReadUnderAnotherNameGivesTheFile) {
    Folder dir;
    const std::string ins = data("real/shelx/thpp.ins");
    dir.write("copy.ins", ins);
    dir.write("job.cfl", "READ_INS copy.ins\nCREATE_INS\n");
    const RunResult r = dir.run({"job.cfl"}, "");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(holds(r.out, ">> mirvante.ins file has been created.")) << r.out;
    EXPECT_FALSE(holds(r.out, "it is not written over")) << r.out;
    EXPECT_TRUE(dir.has("mirvante.ins"));
    EXPECT_EQ(dir.text("copy.ins"), ins);
}

}  // namespace
