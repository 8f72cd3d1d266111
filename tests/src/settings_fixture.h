// The settings reader under test: a private folder, fresh defaults, no environment
// variables, the console captured and a scripted keyboard.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "../base/temp_folder.h"
#include "base/Console.h"
#include "base/Env.h"
#include "base/Units.h"
#include "src/mirvante_ini.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"

namespace settings_test {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        base::clear_env_overrides();
        base::set_env_override("MIRVANTE", std::nullopt);
        base::set_env_override("QUENDRAL", std::nullopt);
        MIRVANTE_INIT();
        WAVELENGTH_MODULE::ANODE_KNOWN = false;
        MIRVANTE_MODULE::CREATE_LOG_file = false;
        base::console::set_output(&out_);
        base::console::set_input(&in_);
    }
    void TearDown() override {
        base::close_all_units();
        base::console::end_pending();
        base::console::set_output(nullptr);
        base::console::set_input(nullptr);
        base::clear_env_overrides();
    }

    // Writes the settings file into the current folder and reads it.
    void read_ini(const std::string& text, std::string_view stage = "2") {
        test_support::write_file("mirvante.ini", text);
        READ_MIRVANTE_INI(stage);
    }
    std::string console() {
        base::console::flush();
        std::string text = out_.str();
        out_.str("");
        return text;
    }
    std::string next_input_line() {
        std::string line;
        return base::console::read_line(line) == 0 ? line : "<end>";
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
        std::string name = label;
        if (name.size() < 32) name.resize(32, ' ');
        return " " + name + ": " + value + "\n";
    }

    test_support::TempFolder dir_;
    test_support::InFolder in_folder_{dir_.path()};
    std::ostringstream out_;
    std::istringstream in_{"typed\nnext\n"};
};

}  // namespace settings_test
