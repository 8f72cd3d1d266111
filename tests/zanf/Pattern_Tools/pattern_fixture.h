// Pattern file tests: a private temporary folder, made the current folder for the test, and
// files written into it.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>

#include "base/Text.h"
#include "zanf/Pattern_Tools.h"

// Gives a test its own empty current folder, so relative names in write, write_text and the loader
// meet there. The error state is global and is cleared before the test body runs.
class PatternFolder : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = std::filesystem::current_path();
        // mkdtemp writes the final name over the X's, so this must be a writable array.
        char tmpl[] = "/tmp/pattern_test_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        std::filesystem::current_path(dir_);
        Pattern_Tools::Clear_Pattern_Error();
    }
    void TearDown() override {
        // The old folder is restored first, so that the process is not left standing in a removed
        // one.
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(dir_);
    }
    static void write(const std::string& name, std::initializer_list<std::string_view> lines) {
        std::filesystem::path p(name);
        if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
        std::ofstream f(name, std::ios::binary);
        for (std::string_view l : lines) f << l << '\n';
    }
    static void write_text(const std::string& name, const std::string& text) {
        std::ofstream f(name, std::ios::binary);
        f << text;
    }
    // The leading blank survives this trim, and the expected messages include it.
    static std::string message() { return base::trim(Pattern_Tools::Pattern_Error_Message); }
    std::filesystem::path old_, dir_;
};
