// The instruction file of a structure re-expressed by the current matrix in the new space
// group.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "src/mirvante_mod.h"
#include "src/read_INS/services.h"
#include "src/transf.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"

using namespace GLOBAL_VARIABLES;

namespace {

class ShelxTransformedTest : public test_support::AppTest {};

}  // namespace

TEST_F(ShelxTransformedTest, FileInTheNewSpaceGroupIsNamedBesideTheFileRead) {
    std::filesystem::create_directory("run.2");
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"job.res", "job_trans.ins"},
                 {"run.2/job.ins", "run.2/job_trans.ins"},
                 {"run.2/job.v1.res", "run.2/job_trans.ins"},
                 {"run.2/job", "run.2/MIRVANTE_trans.ins"}};
    for (const auto& c : cases) {
        FILENAME_IN.INS = c.in;
        NEW_GROUP_FOUND = true;
        CREATE_TRANSF_INS();
        EXPECT_TRUE(std::filesystem::exists(c.out)) << c.in;
        EXPECT_EQ(console(), test_support::framed("   >> The " + std::string(c.out) + " file has been created.")) << c.in;
    }
    EXPECT_FALSE(std::filesystem::exists("run_trans.ins"));

    FILENAME_IN.INS = "job.res";
    NEW_GROUP_FOUND = false;
    std::filesystem::remove("job_trans.ins");
    CREATE_TRANSF_INS();
    EXPECT_EQ(console(),
              test_support::framed("   >> job_trans.ins not created: the space group in the new cell is not identified."));
    EXPECT_FALSE(std::filesystem::exists("job_trans.ins"));

    FILENAME_IN.INS = "missing/job.res";
    NEW_GROUP_FOUND = true;
    CREATE_TRANSF_INS();
    EXPECT_EQ(console(), test_support::framed("   !! missing/job_trans.ins can not be created !!"));
}
