// The data-collection CIF of the diffractometer files: its opening keys and the order of its
// sections.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/FileSys.h"
#include "base/Units.h"
#include "src/create_CIF.h"
#include "src/mirvante_mod.h"
#include "src/text_mod.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"
#include "tests/support/cif_syntax.h"

using namespace GLOBAL_VARIABLES;

namespace {

using Keys = std::vector<std::string>;

Keys recorded;

// Records the keys; the opening ones open a file as the real ones do, so that the driver
// goes on.
void record_key(std::string_view key) {
    recorded.emplace_back(key);
    if (key == "P4P" || key == "IMPORT") CIF_MODULE::OPEN_CIF_TARGET(47, "keys.cif");
}

class P4PDriver : public test_support::AppTest {
protected:
    void TearDown() override {
        P4P_IMPORT_KEY_WRITER = nullptr;
        AppTest::TearDown();
    }
    Keys keys_of(const std::string& section) {
        recorded.clear();
        P4P_IMPORT_KEY_WRITER = &record_key;
        CREATE_CIF_P4P_IMPORT(section);
        P4P_IMPORT_KEY_WRITER = nullptr;
        return recorded;
    }
    std::string created() { return test_support::framed(" > P4P.cif file has been created."); }
};

}  // namespace

TEST_F(P4PDriver, KeysByFileAndDiffractometer) {
    const Keys common = {"UNIT_CELL_INFO", "CRYSTAL_SYSTEM", "CELL_PARAM", "CIF_THMIN,CIF_THMAX", "CRYSTAL_INFORMATION",
                         "ABSORPTION"};
    const auto with = [](Keys head, const Keys& tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    struct Case {
        const char* label;
        bool* flag;
        std::string section;
        Keys keys;
    };
    bool none = false;
    const Case cases[] = {
        {"no flag", &none, "P4P", with(with({"P4P"}, common), {"SADABS", "TMIN", "TMAX", "OTHERS"})},
        {"no flag", &none, "IMPORT",
         with(with({"IMPORT", "MATRIX_SAINT", "CHEMICAL_INFORMATION", "CHEMICAL_2"}, common),
              {"SADABS", "TMIN", "TMAX", "OTHERS"})},
        {"X2S", &DIFFRACTOMETER_X2S, "P4P  ", with(with({"P4P"}, common), {"SADABS", "TMIN", "TMAX", "APEX"})},
        {"APEX", &DIFFRACTOMETER_APEX, "P4P", with(with({"P4P"}, common), {"SADABS", "TMIN", "TMAX", "APEX"})},
        {"D8V", &DIFFRACTOMETER_D8V, "IMPORT",
         with(with({"IMPORT", "MATRIX_SAINT", "CHEMICAL_INFORMATION", "CHEMICAL_2"}, common),
              {"SADABS", "TMIN", "TMAX", "D8V"})},
        {"Synergy", &DIFFRACTOMETER_SYNERGY, "IMPORT",
         with(with({"IMPORT", "MATRIX_CRYSALIS", "CHEMICAL_INFORMATION", "CHEMICAL_2"}, common),
              {"ABSPACK", "TMIN", "TMAX", "SYNERGY"})},
    };
    for (const Case& c : cases) {
        *c.flag = true;
        console();
        EXPECT_EQ(keys_of(c.section), c.keys) << c.label << " " << c.section;
        // Only the P4P file is announced; the main program announces import.cif itself.
        EXPECT_EQ(console(), c.section.substr(0, 3) == "P4P" ? created() : "") << c.label << " " << c.section;
        // P4P.cif is closed and the output CIF is the target again; import.cif stays the target
        // for its reflection loop, whose writer closes it.
        if (c.section == "IMPORT") {
            EXPECT_EQ(CIF_MODULE::CIF_UNIT, 47);
            EXPECT_EQ(CIF_MODULE::CLOSE_CIF_TARGET(), 0);
        }
        EXPECT_EQ(CIF_MODULE::CIF_UNIT, CIF_MODULE::OUTPUT_CIF_UNIT);
        EXPECT_FALSE(base::unit_is_open(47));
        *c.flag = false;
    }

    // The cell with its uncertainties when they are known, and the wavelength when it is.
    CELL_ESD_KNOWN = true;
    KEYWORD_WAVE = true;
    EXPECT_EQ(keys_of("P4P"), with({"P4P", "UNIT_CELL_INFO", "CRYSTAL_SYSTEM", "CELL_PARAM_ESD", "CIF_THMIN,CIF_THMAX",
                                    "CELL_WAVE", "CRYSTAL_INFORMATION", "ABSORPTION"},
                                   {"SADABS", "TMIN", "TMAX", "OTHERS"}));
}

TEST_F(P4PDriver, P4PFileBeginsWithTheTitleBox) {
    for (int k = 1; k <= 5; ++k) TEXT_MODULE::CIF_TITLE_LINE(k) = "# title line " + std::to_string(k) + "     ";
    CREATE_CIF_P4P_IMPORT("P4P");
    const std::vector<std::string> lines = test_support::lines_of(test_support::read_file("P4P.cif"));
    ASSERT_GT(lines.size(), 13u);
    const std::vector<std::string> head(lines.begin(), lines.begin() + 13);
    EXPECT_EQ(head, (std::vector<std::string>{"# title line 1", "# title line 2", "# title line 3", "# title line 4",
                                              "# title line 5", "", "", "", "", "", "", "data_P4P", ""}));
    EXPECT_TRUE(test_support::holds(test_support::read_file("P4P.cif"), "COMPUTER PROGRAMS USED"));
    EXPECT_TRUE(IsValidCif("P4P.cif"));
    EXPECT_FALSE(test_support::holds(test_support::read_file("P4P.cif"), "ORIENTATION MATRIX"));

    // A second run writes the file anew.
    TEXT_MODULE::CIF_TITLE_LINE(1) = "# second";
    CREATE_CIF_P4P_IMPORT("P4P");
    const std::string again = test_support::read_file("P4P.cif");
    EXPECT_EQ(test_support::lines_of(again).front(), "# second");
    EXPECT_EQ(test_support::count_of(again, "data_P4P"), 1);
}

// The output CIF of the calculations stays open and untouched while P4P.cif is written, and
// is the target again afterwards.
TEST_F(P4PDriver, OutputCifStaysTheTargetAround) {
    ASSERT_EQ(base::open_unit(CIF_MODULE::OUTPUT_CIF_UNIT, "mirvante.cif", base::OpenMode::Replace), 0);
    WRITE_CIF(CIF_MODULE::CIF_UNIT, "data_before");
    CREATE_CIF_P4P_IMPORT("P4P");
    WRITE_CIF(CIF_MODULE::CIF_UNIT, "_after");
    base::close_unit(CIF_MODULE::OUTPUT_CIF_UNIT);
    EXPECT_EQ(test_support::read_file("mirvante.cif"), "data_before\n_after\n");
    EXPECT_TRUE(test_support::holds(test_support::read_file("P4P.cif"), "data_P4P"));
}

// A P4P.cif that cannot be written is said, nothing is announced and nothing goes into the
// output CIF.
TEST_F(P4PDriver, UnwritableFileIsSaid) {
    std::filesystem::create_directory("P4P.cif");
    ASSERT_EQ(base::open_unit(CIF_MODULE::OUTPUT_CIF_UNIT, "mirvante.cif", base::OpenMode::Replace), 0);
    console();
    CREATE_CIF_P4P_IMPORT("P4P");
    EXPECT_EQ(console(), test_support::framed("  !! P4P.cif cannot be written !!"));
    EXPECT_EQ(CIF_MODULE::CIF_UNIT, CIF_MODULE::OUTPUT_CIF_UNIT);
    base::close_unit(CIF_MODULE::OUTPUT_CIF_UNIT);
    EXPECT_EQ(test_support::read_file("mirvante.cif"), "");
}

// The import writes its own file, import.cif, and leaves the output CIF untouched: import.cif,
// written whole, is the target until its loop writer closes it, and takes its name then.
TEST_F(P4PDriver, ImportWritesItsOwnFile) {
    ASSERT_EQ(base::open_unit(CIF_MODULE::OUTPUT_CIF_UNIT, "mirvante.cif", base::OpenMode::Replace), 0);
    CREATE_CIF_P4P_IMPORT("IMPORT");
    EXPECT_EQ(CIF_MODULE::CIF_UNIT, CIF_MODULE::IMPORT_CIF_UNIT);
    EXPECT_FALSE(base::file_exists("import.cif"));
    EXPECT_EQ(CIF_MODULE::CLOSE_CIF_TARGET(), 0);
    EXPECT_EQ(CIF_MODULE::CIF_UNIT, CIF_MODULE::OUTPUT_CIF_UNIT);
    base::close_unit(CIF_MODULE::OUTPUT_CIF_UNIT);
    EXPECT_EQ(test_support::read_file("mirvante.cif"), "");
    const std::string cif = test_support::read_file("import.cif");
    EXPECT_TRUE(test_support::holds(cif, "\ndata_collect\n")) << cif;
    EXPECT_TRUE(IsValidCif("import.cif"));
}
