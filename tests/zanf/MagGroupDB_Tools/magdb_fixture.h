// Shared by the tests of MagGroupDB_Tools only: loading the committed database once and
// capturing what a routine writes to a unit.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/Env.h"
#include "base/Units.h"
#include "zanf/MagGroupDB_Tools.h"

namespace magdb_test {

inline const std::string Data_Folder = MIRVANTE_TEST_DATA "/../../data";

inline std::filesystem::path make_temp_folder() {
    std::string templ = (std::filesystem::temp_directory_path() / "magdb_XXXXXX").string();
    return std::filesystem::path(mkdtemp(templ.data()));
}

inline void load_committed_database() {
    using namespace MagGroupDB_Tools;
    base::set_env_override("KESTRANE", Data_Folder);
    Make_Mag_Database();
    Read_Mag_Database();
    ASSERT_FALSE(magdb_error) << magdb_error_message;
}

inline std::vector<std::string> read_lines(const std::filesystem::path& p) {
    std::ifstream f(p);
    std::vector<std::string> lines;
    for (std::string l; std::getline(f, l);) lines.push_back(l);
    return lines;
}

// Lines that fn writes to a unit connected to a temporary file.
template <class F>
std::vector<std::string> capture(F&& fn) {
    const auto dir = make_temp_folder();
    const auto file = dir / "out.txt";
    const int unit = 77;
    base::open_unit(unit, file.string(), base::OpenMode::Replace);
    fn(unit);
    base::end_record(unit);
    base::close_unit(unit);
    auto lines = read_lines(file);
    std::filesystem::remove_all(dir);
    return lines;
}

}  // namespace magdb_test
