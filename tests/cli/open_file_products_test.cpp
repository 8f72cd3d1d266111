// Whole-program runs of every writer given FILE= of a file the run holds open: the output CIF
// of ACTA, the log, the keyboard journal and the command file being run. Each is refused by name
// ("it is open in this run"), says no success line, and the file keeps what the run writes to it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Stop.h"
#include "cli_run.h"
#include "tests/base/output_lines.h"
#include "tests/support/cif_syntax.h"

namespace {

using test_support::holds;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

std::string fixture(const std::string& name) { return test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/" + name); }

const std::vector<std::string> kWriters = {"CREATE_PDB", "CREATE_XYZ", "CREATE_FST", "CREATE_TIDY",
                                           "CREATE_CFL", "CREATE_CIF", "CREATE_CEL", "CREATE_ACE"};
const std::string kOpen = "(it is open in this run)";

}  // namespace

TEST(OpenFileProducts, EveryWriterRefusesAFileTheRunHoldsOpen) {
    for (const std::string& writer : kWriters) {
        // CREATE_CFL gives a name without the extension .cfl its own (mirvante.log.CFL).
        const std::vector<std::string> targets = writer == "CREATE_CFL"
                                                     ? std::vector<std::string>{"mirvante.cfl", "MIRVANTE.CFL"}
                                                     : std::vector<std::string>{"mirvante.cif", "mirvante.log",
                                                                                "mirvante.cfl", "MIRVANTE.LOG"};
        for (const std::string& target : targets) {
            const std::string line = writer + " FILE=" + target;
            SCOPED_TRACE(line);
            Folder dir;
            dir.write("TiO2_rutile.cif", fixture("cif/TiO2_rutile.cif"));
            const std::string script = "ACTA\nREAD_CIF TiO2_rutile.cif\n" + line + "\nWRITE_CELL\n";
            const RunResult r = dir.run({}, script);
            EXPECT_EQ(r.status, 0);
            EXPECT_TRUE(holds(r.out, target + " can not be written " + kOpen) ||
                        holds(r.out, "Unable to write " + target + " " + kOpen))
                << r.out;
            EXPECT_FALSE(holds(r.out, target + " file has been created")) << r.out;
            EXPECT_TRUE(holds(r.out, ">> Input command: WRITE_CELL")) << r.out;
            // Each file holds what the run wrote to it, to its end.
            const std::string cif = dir.text("mirvante.cif");
            EXPECT_TRUE(holds(cif, "_cell_length_a")) << cif;
            EXPECT_EQ(cif_check::describe(cif_check::syntax_errors(cif)), "");
            EXPECT_TRUE(holds(dir.text("mirvante.log"), ">> Input command: WRITE_CELL"));
            EXPECT_EQ(dir.text("mirvante.cfl"), script);
        }
        // The command file being run.
        Folder dir;
        dir.write("TiO2_rutile.cif", fixture("cif/TiO2_rutile.cif"));
        const std::string job = "READ_CIF TiO2_rutile.cif\n" + writer + " FILE=job.cfl\nWRITE_CELL\nX\n";
        dir.write("job.cfl", job);
        const RunResult r = dir.run({"job.cfl"}, "");
        // The refused product is said, the file runs to its end, and the run ends failed.
        EXPECT_EQ(r.status, base::FAILED_RUN_STATUS);
        EXPECT_TRUE(holds(r.out, "job.cfl can not be written " + kOpen) || holds(r.out, "Unable to write job.cfl " + kOpen))
            << writer << "\n" << r.out;
        EXPECT_TRUE(holds(r.out, ">> Input command: WRITE_CELL")) << writer;
        EXPECT_EQ(dir.text("job.cfl"), job) << writer;
    }
}
