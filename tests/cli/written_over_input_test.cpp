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

// The session CIF of ACTA, of the fixed name "mirvante.cif", is not written over a file of that
// name read in the run, whether the model still comes from it or a later read replaced it: the
// step is refused, the file stays byte for byte, no line says the results are in it, and the
// calculations go on without a CIF. The session CIF is written under no other name: the archive
// completion and the references read it under its own.
TEST(WrittenOverInput, TheSessionCifIsNotWrittenOverAFileReadInTheRun) {
    struct Case {
        const char* name;
        std::string script;
        const char* refusal;
    };
    const std::string now = "  !! mirvante.cif is the file the structure or the reflections were read from: it is not written over !!";
    const std::string before =
        "  !! mirvante.cif is a file a structure or reflections were read from in this run: it is not written over !!";
    const std::vector<Case> cases = {
        {"ACTA after the read", "READ_CIF mirvante.cif\nACTA\nCONN\n", now.c_str()},
        {"ACTA after a later read of another file", "READ_CIF mirvante.cif\nREAD_INS thpp.ins\nACTA\nDIST\n",
         before.c_str()},
        {"ACTA at the end of a run of several reads", "READ_CIF mirvante.cif\nREAD_INS thpp.ins\nFILE thpp.hkl\nACTA\nEND\n",
         before.c_str()},
    };
    const std::string cu = data("real/cif/cu3182sup1.cif");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool command_file : {true, false}) {
            SCOPED_TRACE(command_file);
            Folder dir;
            dir.write("mirvante.cif", cu);
            dir.write("thpp.ins", data("real/shelx/thpp.ins"));
            dir.write("thpp.hkl", data("real/shelx/thpp.hkl"));
            dir.write("job.cfl", c.script);
            const RunResult r = command_file ? dir.run({"job.cfl"}, "") : dir.run({}, c.script + "xx\n");
            if (command_file) EXPECT_EQ(r.status, 1) << r.out;
            EXPECT_TRUE(holds(r.out, c.refusal)) << r.out;
            EXPECT_TRUE(holds(r.out, "(read mirvante.cif under another name to have mirvante.cif written)")) << r.out;
            EXPECT_FALSE(holds(r.out, "Results in CIF format are stored in mirvante.cif file.")) << r.out;
            EXPECT_EQ(dir.text("mirvante.cif"), cu);
        }
    }
    // Read under another name, the same run has its session CIF.
    Folder dir;
    dir.write("cu.cif", cu);
    const RunResult r = dir.run({}, "READ_CIF cu.cif\nACTA\nCONN\nxx\n");
    EXPECT_TRUE(holds(r.out, "Results in CIF format are stored in mirvante.cif file.")) << r.out;
    EXPECT_FALSE(holds(r.out, "it is not written over")) << r.out;
    EXPECT_NE(dir.text("mirvante.cif"), cu);
    EXPECT_EQ(dir.text("cu.cif"), cu);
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
