// Shared fixture of the grid and PDB writer tests: a scratch folder as working directory,
// byte read-back helpers, and a child process that runs a writer under a small file-size
// limit.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "base/Text.h"
#include "tests/support/size_cap.h"
#include "zanf/GridExport_Tools.h"

namespace grid_export_test {

namespace fs = std::filesystem;

class ScratchDir : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = fs::current_path();
        dir_ = fs::temp_directory_path() /
               (std::string("gridexp_") + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::current_path(dir_);
        GridExport_Tools::Clear_Error();
    }
    void TearDown() override {
        fs::current_path(old_);
        fs::remove_all(dir_);
    }
    fs::path old_, dir_;
};

inline std::string file_bytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

template <class T>
T read_at(const std::string& bytes, std::size_t offset) {
    T v{};
    if (offset + sizeof(T) <= bytes.size()) std::memcpy(&v, bytes.data() + offset, sizeof(T));
    return v;
}

inline std::vector<std::string> file_lines(const std::string& name) {
    std::ifstream in(name);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// Runs the writer in a child whose files may grow to limit bytes (SIGXFSZ ignored, so the
// write fails with EFBIG). Returns the module's message in the child, or "" when the flag
// stayed false.
inline std::string run_with_size_limit(rlim_t limit, const std::function<void()>& writer) {
    return test_support::run_under_size_cap(limit, [&] {
        GridExport_Tools::Clear_Error();
        writer();
        return GridExport_Tools::Module_Error_State.Flag ? GridExport_Tools::Module_Error_State.Message : std::string();
    });
}

// "Error opening the file: " + name blank-filled to 132, the flag set, and both kept by a
// later successful call.
inline void expect_open_failure_kept(const std::string& file, const std::function<void(std::string_view)>& writer,
                                     const std::string& good_name, const std::string& ext) {
    GridExport_Tools::Clear_Error();
    writer("/nonexistent/dir/map");
    const std::string expected =
        base::pad("Error opening the file: /nonexistent/dir/map" + ext + " (No such file or directory)", 132);
    EXPECT_TRUE(GridExport_Tools::Module_Error_State.Flag) << file;
    EXPECT_EQ(GridExport_Tools::Module_Error_State.Message, expected) << file;
    writer(good_name);
    EXPECT_TRUE(fs::exists(good_name + ext)) << file;
    EXPECT_TRUE(GridExport_Tools::Module_Error_State.Flag) << file;
    EXPECT_EQ(GridExport_Tools::Module_Error_State.Message, expected) << file;

    GridExport_Tools::Clear_Error();
    const std::string long_name = "/nonexistent/" + std::string(107, 'n');  // 120 characters
    writer(long_name);
    EXPECT_EQ(GridExport_Tools::Module_Error_State.Message, ("Error opening the file: " + long_name + ext).substr(0, 132))
        << file;
}

// A write that fails under a small file-size limit: the earlier file "full" + ext stays
// byte for byte, nothing else is left in the folder, and the message names the cause.
inline void expect_failed_write_keeps(const std::string& ext, const std::function<void()>& write_small,
                                      const std::function<void()>& write_big) {
    write_small();
    const std::string earlier = file_bytes("full" + ext);
    ASSERT_FALSE(earlier.empty()) << ext;
    std::vector<std::string> before;
    for (const auto& e : fs::directory_iterator(".")) before.push_back(e.path().filename().string());
    const std::string m = run_with_size_limit(4096, write_big);
    EXPECT_EQ(m, base::pad("Error writing the file: full" + ext + " (File too large)", 132)) << ext;
    EXPECT_EQ(file_bytes("full" + ext), earlier) << ext;
    std::vector<std::string> after;
    for (const auto& e : fs::directory_iterator(".")) after.push_back(e.path().filename().string());
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before) << ext;
}

}  // namespace grid_export_test
