// The facility data folders, set from the environment and from arguments.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/Env.h"
#include "base/Text.h"
#include "tests/zanf/FacilityData_Tools/numor_fixture.h"
#include "zanf/FacilityData_Tools/SXtal.h"

namespace fd = FacilityData_Tools;

namespace {

std::string message() { return base::trim(fd::FacilityData_Error_Mess); }

// The setters and initialisers write to globals, so TearDown drops the overrides, the changed data
// folder and the error.
class DataFolders : public ::testing::Test {
protected:
    numor_fixture::Temp_Folder dir;
    void TearDown() override {
        base::clear_env_overrides();
        // Set_Instrm_Directory builds its path on this folder, so a value left behind would change
        // the paths of a later test.
        fd::Data_Directory = std::string(fd::Start_Data_Directory);
        fd::Clear_FacilityData_Error();
    }
};

TEST_F(DataFolders, DataAndTemporaryFoldersFromTheEnvironment) {
    base::set_env_override("NFXDATA", "/srv/nfx");
    // A folder that doesn't exist gives false, but its name is still stored, with a slash added.
    EXPECT_FALSE(fd::Init_Data_Directory());
    EXPECT_EQ(fd::Data_Directory, "/srv/nfx/");
    // A name that already ends in a slash doesn't get a second one.
    base::set_env_override("NFXDATA", dir.path + "/");
    EXPECT_TRUE(fd::Init_Data_Directory());
    EXPECT_EQ(fd::Data_Directory, dir.path + "/");
    // An empty variable counts as not set, and the built-in folder is taken. The return value
    // isn't checked, because it depends on whether the machine has that folder.
    base::set_env_override("NFXDATA", "");
    fd::Init_Data_Directory();
    EXPECT_EQ(fd::Data_Directory, "/mnt/nfxdata/");

    // TEMP and TMP have to be blank for the lookup to fall through to USERPROFILE. When that is
    // blank too, the folder is empty and the call returns false without raising an error.
    base::set_env_override("TEMP", "");
    base::set_env_override("TMP", "");
    base::set_env_override("USERPROFILE", dir.path);
    EXPECT_TRUE(fd::Init_Temp_Directory());
    EXPECT_EQ(fd::Temp_Directory, dir.path + "/");
    base::set_env_override("USERPROFILE", "");
    EXPECT_FALSE(fd::Init_Temp_Directory());
    EXPECT_EQ(fd::Temp_Directory, "");
    EXPECT_FALSE(fd::FacilityData_Error);
}

TEST_F(DataFolders, SettersAndTheirMessages) {
    // An empty name is accepted as it is: no slash is added, and the folder counts as existing.
    fd::Set_Data_Directory("");
    EXPECT_EQ(fd::Data_Directory, "");
    EXPECT_TRUE(fd::Data_Directory_Exists);
    EXPECT_FALSE(fd::FacilityData_Error);

    const std::string missing = dir.path + "/gone";
    fd::Set_Data_Directory(missing);
    EXPECT_EQ(message(), "The NFX directory: '" + missing + "/' doesn't exist");
    // The refused folder stays stored; the flag is what tells the caller that it can't be used.
    EXPECT_EQ(fd::Data_Directory, missing + "/");
    EXPECT_FALSE(fd::Data_Directory_Exists);
    // The geometry setter without a folder keeps that error.
    fd::Set_Geometry_Directory();
    EXPECT_TRUE(fd::FacilityData_Error);
    EXPECT_TRUE(fd::Geometry_Directory_Exists);

    fd::Data_Directory = std::string(fd::Start_Data_Directory);
    // The folder name is the year's last two digits followed by the cycle: 2012 and 3 give 123.
    // The instrument name keeps its capitals here.
    fd::Set_Instrm_Directory(std::nullopt, "S49", 2012, 3);
    EXPECT_EQ(message(), "The INSTRM directory: 'c:/diffraction_Windows/nfxdata/123/S49/' doesn't exist");
    EXPECT_EQ(fd::Instrm_Directory, "");
    // A one-digit year gets a leading zero, so 5 and 1 give 051.
    fd::Set_Instrm_Directory(std::nullopt, "S49", 5, 1);
    EXPECT_EQ(message(), "The INSTRM directory: 'c:/diffraction_Windows/nfxdata/051/S49/' doesn't exist");

    std::filesystem::create_directories(dir.path + "/data/S49");
    fd::Set_Data_Directory(dir.path);
    // Without a year and cycle the instrument is looked for under data, with the leading blank of
    // its name dropped. The error from the calls above is gone by then.
    fd::Set_Instrm_Directory(std::nullopt, " S49");
    EXPECT_FALSE(fd::FacilityData_Error) << message();
    EXPECT_EQ(fd::Instrm_Directory, dir.path + "/data/S49/");
    EXPECT_TRUE(fd::Instrm_Directory_Exists);

    // A working directory that is given takes precedence, and the instrument name plays no part in
    // the path.
    fd::Set_Instrm_Directory(dir.path + "/data", "ignored");
    EXPECT_EQ(fd::Instrm_Directory, dir.path + "/data/");
    fd::Set_Geometry_Directory(dir.path + "/nowhere");
    EXPECT_EQ(message(), "The INSTRM Geometry directory doesn't exist, current directory assumed");
    // An empty name stands for the current directory, as the message says.
    EXPECT_EQ(fd::Geometry_Directory, "");
}

TEST_F(DataFolders, InstrumentNamesThatAreNoPlainFolderName) {
    // The data folder exists, so the refusals below come from the arguments and not from a missing
    // folder.
    std::filesystem::create_directories(dir.path + "/data");
    fd::Set_Data_Directory(dir.path);
    // A blank working directory is refused even beside a usable instrument name. The names ".."
    // and "../../etc" get the same message as a blank one, so an instrument can't lead out of the
    // data folder.
    struct Case {
        std::optional<std::string_view> working, instrm;
        const char* expected;
    } cases[] = {{std::nullopt, std::nullopt, "A working directory or an instrument name must be at least provided."},
                 {"  ", "S49", "Provided working directory string is empty"},
                 {std::nullopt, "   ", "An instrument name must be at least provided"},
                 {std::nullopt, "..", "An instrument name must be at least provided"},
                 {std::nullopt, "../../etc", "An instrument name must be at least provided"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        fd::Set_Instrm_Directory(c.working, c.instrm);
        EXPECT_EQ(message(), c.expected);
    }
}

}  // namespace
