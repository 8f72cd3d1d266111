// The settings reader under test: a private folder, fresh defaults, no environment
// variables, the console captured and a scripted keyboard.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/base/temp_folder.h"
#include "tests/src/app_fixture.h"
#include "base/Console.h"
#include "base/Env.h"
#include "base/Units.h"
#include "tests/src/debug_line.h"
#include "src/mirvante_ini.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"

namespace settings_test {

class SettingsTest : public test_support::AppTest {
protected:
    SettingsTest() : AppTest("typed\nnext\n") {}
    void SetUp() override {
        AppTest::SetUp();
        base::set_env_override("MIRVANTE", std::nullopt);
        base::set_env_override("QUENDRAL", std::nullopt);
        WAVELENGTH_MODULE::ANODE_KNOWN = false;
    }

    // Writes the settings file into the current folder and reads it.
    void read_ini(const std::string& text, std::string_view stage = "2") {
        test_support::write_file("mirvante.ini", text);
        READ_MIRVANTE_INI(stage);
    }
    // Opens the debug file; debug_text() closes it and gives what it holds.
    void start_debug() {
        GLOBAL_VARIABLES::DEBUG_MODE = true;
        OPEN_DEBUG_FILE();
    }
    std::string debug_text() {
        base::close_unit(GLOBAL_VARIABLES::DEBUG_UNIT);
        return test_support::read_file("mirvante_debug.txt");
    }
    // One name-value line of the debug file.
    static std::string debug_line(const std::string& label, const std::string& value) {
        return test_support::debug_line(label, value);
    }
};

}  // namespace settings_test
