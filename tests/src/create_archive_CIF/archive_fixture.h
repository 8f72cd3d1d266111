// Runs of the archive builder in a sample folder (a sub-folder of the test's own folder, so
// that the identification file "../TOLVA_ID" stays inside it), with the build fixtures copied
// in and the clock fixed.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/Clock.h"
#include "src/create_archive_CIF.h"
#include "src/create_archive_CIF/archive_state.h"
#include "src/mirvante_mod.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"

namespace archive_test {

inline const std::string kFixtures = std::string(MIRVANTE_TEST_DATA) + "/archive_build";

class ArchiveRunTest : public test_support::AppTest {
protected:
    explicit ArchiveRunTest(std::string keyboard = "") : AppTest(std::move(keyboard)) {}

    void SetUp() override {
        AppTest::SetUp();
        sample_ = dir_.path() + "/sample";
        std::filesystem::create_directory(sample_);
        in_sample_.emplace(sample_);
        for (const char* f : {"job.cif", "import.cif", "job.res", "job.hkl"})
            std::filesystem::copy_file(kFixtures + "/" + f, f);
        base::set_clock_override(base::DateTime{2026, 6, 15, 10, 20, 30, 0});
        using namespace GLOBAL_VARIABLES;
        NB_INPUT_CIF_FILE = 2;
        INPUT_CIF_FILE(1) = "job.cif";
        INPUT_CIF_FILE(2) = "import.cif";
        // As the shell leaves them for the run: details on, results off.
        ARG_CREATE_ARCHIVE = true;  // the readers then take the archive items too
        ARCHIVE_ON_SCREEN = true;
        ON_SCREEN = false;
    }
    void TearDown() override {
        in_sample_.reset();
        AppTest::TearDown();
    }

    // Runs the builder; true when it ended the program (it always should).
    bool run() { return test_support::ends_program([] { READ_CIF_AND_CREATE_ARCHIVE(); }); }

    static std::vector<std::string> lines(const std::string& file) {
        return test_support::lines_of(test_support::read_file(file));
    }
    static bool has_line(const std::vector<std::string>& lines, const std::string& line) {
        for (const std::string& l : lines)
            if (l == line) return true;
        return false;
    }
    static std::size_t line_at(const std::vector<std::string>& lines, const std::string& line) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == line) return i;
        return lines.size();
    }
    // The names of the files of the sample folder.
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(sample_)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string sample_;
    std::optional<test_support::InFolder> in_sample_;
};

// "#", one blank, the text, blanks up to column 79, "#".
inline std::string framed(const std::string& text) { return "# " + text + std::string(77 - text.size(), ' ') + "#"; }
inline const std::string kDash = "#" + std::string(78, '-') + "#";
inline const std::string kBlank = "#" + std::string(78, ' ') + "#";
inline const std::string kHash = std::string(80, '#');

}  // namespace archive_test
