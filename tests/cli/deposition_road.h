// The deposition road of a refinement CIF as the whole-program tests run it: the archive built
// from it (CREATE_ARCHIVE), that archive completed (the program given ARCHIVE.CIF), and the
// global CIF that gathers the completed archive (CGC).
#pragma once

#include <string>

#include "tests/cli/cli_run.h"

namespace test_support {

// The files the road writes, in its order.
inline constexpr const char* kDepositionFiles[] = {"mirvante_archive.cif", "archive_mirvante.cif",
                                                   "CIF_files_global.cif"};

struct DepositionRun {
    RunResult archive, completion, global;
};

// Runs the road in dir on the refinement CIF written there as job.cif.
inline DepositionRun run_deposition_road(const RunFolderWithEmptySettings& dir) {
    DepositionRun run;
    run.archive = dir.run({"CREATE_ARCHIVE", "job"}, "y\n");
    dir.write("ARCHIVE.CIF", dir.text("mirvante_archive.cif"));
    run.completion = dir.run({"ARCHIVE.CIF"}, "y\n");
    // The global CIF is shown in the settings' editor at its end: one that does nothing.
    dir.write("mirvante.ini", "[EXTERNAL APPLICATIONS]\neditor = /bin/true\n");
    dir.write("CIF_files.buf", "archive_mirvante.cif\n");
    run.global = dir.run({"CGC"}, "");
    return run;
}

}  // namespace test_support
