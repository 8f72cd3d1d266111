// The scan of the input CIFs run on its own, as the archive driver runs it: the flavour and
// the input list set, the atom-site columns looked up in the first input, the archive open
// as the CIF target on a file of the test's folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "base/Units.h"
#include "src/create_archive_CIF/archive_state.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"
#include "tests/src/app_fixture.h"
#include "tests/support/cif_syntax.h"

namespace scan_test {

enum Flavour { none = 0, shelxl = 1, olex2 = 2, kestrane = 4, jana = 8 };

inline std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class ScanTest : public test_support::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        using namespace ARCHIVE_BUILDER;
        SHELXL_CIF = OLEX2_CIF = KS_CIF = JANA_CIF = false;
        I_KS_CIF_DIS = 0;
        GLOBAL_VARIABLES::ARCHIVE_ON_SCREEN = false;
    }

    // A fixture of tests/data/archive_build copied into the test's folder.
    static void copy_fixture(const std::string& name) {
        std::filesystem::copy_file(std::string(MIRVANTE_TEST_DATA) + "/archive_build/" + name, name,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    static void write_file(const std::string& name, const std::string& text) { std::ofstream(name) << text; }

    static void set_flavour(int f) {
        ARCHIVE_BUILDER::SHELXL_CIF = (f & shelxl) != 0;
        ARCHIVE_BUILDER::OLEX2_CIF = (f & olex2) != 0;
        ARCHIVE_BUILDER::KS_CIF = (f & kestrane) != 0;
        ARCHIVE_BUILDER::JANA_CIF = (f & jana) != 0;
    }

    // Scans the inputs (files of the test's folder) and gives the archive lines that follow
    // the atom-types banner.
    std::vector<std::string> scan(std::initializer_list<std::string> inputs) {
        using namespace GLOBAL_VARIABLES;
        int k = 0;
        for (const std::string& name : inputs) INPUT_CIF_FILE(++k) = name;
        NB_INPUT_CIF_FILE = k;
        // The loop description of the first input, as the driver finds it before the scan.
        if (base::open_unit(ARCHIVE_BUILDER::INPUT_UNIT, INPUT_CIF_FILE(1), base::OpenMode::Old) == 0) {
            int loop_line = 0;
            GET_CIF_CHAMP_NB(ARCHIVE_BUILDER::INPUT_UNIT, "_atom_site_label", ATOM_SITE_NB_ITEM, loop_line);
            GET_CIF_NUMORS(ARCHIVE_BUILDER::INPUT_UNIT);
        }
        EXPECT_EQ(CIF_MODULE::OPEN_CIF_TARGET(ARCHIVE_BUILDER::ARCHIVE_UNIT, "archive.cif"), 0);
        ARCHIVE_BUILDER::SCAN_INPUT_CIFS();
        CIF_MODULE::CLOSE_CIF_TARGET();
        std::ifstream in("archive.cif");
        std::stringstream text;
        text << in.rdbuf();
        archive_text_ = text.str();
        const std::vector<std::string> all = split_lines(archive_text_);
        std::size_t at = 0;
        while (at < all.size() && all[at].find("ATOMIC TYPES, COORDINATES AND THERMAL PARAMETERS") == std::string::npos)
            ++at;
        EXPECT_LT(at, all.size()) << "no atom-types banner";
        // The title, the closing rule and the line of one blank.
        at = std::min(all.size(), at + 3);
        return {all.begin() + static_cast<std::ptrdiff_t>(at), all.end()};
    }

    // The archive written by the last scan, in a data block, passes the CIF check.
    ::testing::AssertionResult archive_is_valid_cif() {
        write_file("wrapped.cif", "data_wrapped\n" + archive_text_);
        return IsValidCif("wrapped.cif");
    }

    std::string archive_text_;
};

}  // namespace scan_test
