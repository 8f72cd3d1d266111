// Fixtures for the tests of the program's own routines: a private current folder, the
// start-up state again, the console captured and a scripted keyboard.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "../base/console_capture.h"
#include "../base/temp_folder.h"
#include "base/Clock.h"
#include "base/Console.h"
#include "base/Env.h"
#include "base/Stop.h"
#include "base/Units.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"

namespace test_support {

// A fresh empty folder that is the current folder while the test runs.
class InTempFolderTest : public ::testing::Test {
protected:
    TempFolder dir_;
    InFolder in_folder_{dir_.path()};
};

// Whether the fixture leaves the command log switch as MIRVANTE_INIT sets it.
enum class LogFile { off, as_initialised };

// In a private current folder: the start-up state (MIRVANTE_INIT, no environment or clock
// overrides, the log switch off unless asked otherwise), the console captured and the
// keyboard lines given. Units are closed and the console given back at the end.
class AppTest : public InTempFolderTest {
protected:
    explicit AppTest(std::string keyboard = "", LogFile log = LogFile::off)
        : in_(std::move(keyboard)), log_(log) {}

    void SetUp() override {
        base::clear_env_overrides();
        MIRVANTE_INIT();
        if (log_ == LogFile::off) MIRVANTE_MODULE::CREATE_LOG_file = false;
        base::console::set_output(&out_);
        base::console::set_input(&in_);
    }
    void TearDown() override {
        base::close_all_units();
        base::console::end_pending();
        base::console::set_output(nullptr);
        base::console::set_input(nullptr);
        base::clear_env_overrides();
        base::set_clock_override(std::nullopt);
    }
    // What the console received since the last call.
    std::string console() {
        base::console::flush();
        std::string text = out_.str();
        out_.str("");
        return text;
    }
    // The next keyboard line, or "<end>" at the end of the input.
    std::string next_input_line() {
        std::string line;
        return base::console::read_line(line) == 0 ? line : "<end>";
    }
    // New keyboard lines, read from their start.
    void type(const std::string& keyboard) {
        in_.str(keyboard);
        in_.clear();
    }

    std::ostringstream out_;
    std::istringstream in_;

private:
    LogFile log_;
};

// Runs the body; true when it ended the program.
template <class F>
bool ends_program(F&& body) {
    try {
        body();
    } catch (const base::ProgramStop&) {
        return true;
    }
    return false;
}

// Runs the body with the console captured into out; true when it ended the program.
template <class F>
bool ends_program(F&& body, std::string& out) {
    ConsoleCapture capture;
    const bool stopped = ends_program(std::forward<F>(body));
    out = capture.text();
    return stopped;
}

}  // namespace test_support
