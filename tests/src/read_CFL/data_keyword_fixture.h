// The fixture of the data-keyword tests: the start-up state with no journals and no space
// group, and one line at a time through the data-keyword interpreter.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/read_CFL.h"
#include "tests/base/console_capture.h"

namespace test_support {

class DataKeywordTest : public ::testing::Test {
protected:
    void SetUp() override {
        MIRVANTE_INIT();
        GLOBAL_VARIABLES::KEYBOARD_SESSION = false;
        MIRVANTE_MODULE::CREATE_CFL_file = false;
        MIRVANTE_MODULE::CREATE_OOL = false;
        READ_CFL::reset_working_storage();
        GLOBAL_VARIABLES::SPG = SpaceGroup_Tools::SpaceGroup_Record{};
    }
    void TearDown() override {
        MIRVANTE_INIT();
        GLOBAL_VARIABLES::KEYBOARD_SESSION = false;
        GLOBAL_VARIABLES::SPG = SpaceGroup_Tools::SpaceGroup_Record{};
    }
    // One line through the interpreter, which must know its keyword; what the console got.
    std::string interpret(const std::string& line) {
        ConsoleCapture console;
        GLOBAL_VARIABLES::UNKNOWN_CFL_KEYWORD = false;
        GLOBAL_VARIABLES::UNKNOWN_KEYWORD = false;
        std::string l = line;
        IDENTIFICATION_CFL_KEYWORDS(l);
        EXPECT_FALSE(GLOBAL_VARIABLES::UNKNOWN_CFL_KEYWORD) << line;
        return console.text();
    }
};

}  // namespace test_support
