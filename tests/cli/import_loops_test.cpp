// The raw road of the real program: a SAINT raw file named as the only argument becomes a
// SHELX-format reflection file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Stop.h"
#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::in_order;
using Folder = test_support::RunFolderWithEmptySettings;

TEST(ImportLoopsRun, RawFileGivesItsShelxFile) {
    Folder f;
    f.write("sample.raw",
            "   1   2   3  1234.5    12.3   1 0.12345-0.23456 0.34567-0.45678 0.56789-0.67891\n"
            "  -4   0   5    0.85    0.40   2 0.10000 0.20000 0.30000 0.40000 0.50000 0.60000\n");
    const test_support::RunResult r = f.run({"sample.raw"}, "");
    EXPECT_EQ(r.status, 0);
    // The routine banner's frame, then the message.
    EXPECT_TRUE(in_order(r.out, {"      " + std::string(65, '.'), "   >> sample_raw.HKL file (SHELX format) has been created."}))
        << r.out;
    EXPECT_EQ(f.text("sample_raw.HKL"),
              "   1   2   3  1234.5    12.3   1 0.12345-0.23456 0.34567-0.45678 0.56789-0.67891\n"
              "  -4   0   5    0.85     0.4   2 0.10000 0.20000 0.30000 0.40000 0.50000 0.60000\n");
}

TEST(ImportLoopsRun, MissingRawFileStops) {
    Folder f;
    const test_support::RunResult r = f.run({"absent.raw"}, "");
    EXPECT_EQ(r.status, base::FAILED_RUN_STATUS);
    EXPECT_TRUE(in_order(r.out, {"   ", "    !! absent.raw does not exist. Program is stopped !!", "   "})) << r.out;
    EXPECT_FALSE(f.has("absent_raw.HKL"));
}

}  // namespace
