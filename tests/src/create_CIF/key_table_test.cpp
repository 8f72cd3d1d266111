// WRITE_CIF_FILE's choice of a section by its key.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "base/Units.h"
#include "src/create_CIF.h"
#include "src/mirvante_mod.h"
#include "tests/base/output_lines.h"
#include "tests/base/temp_folder.h"
#include "tests/src/app_fixture.h"
#include "tests/support/cif_syntax.h"

namespace {

class CifKeyTest : public test_support::AppTest {
protected:
    // What one call writes into the CIF, and what it says on the console.
    std::pair<std::string, std::string> write(const std::string& key) {
        console();
        EXPECT_EQ(base::open_unit(CIF_MODULE::CIF_UNIT, "k.cif", base::OpenMode::Replace), 0);
        WRITE_CIF_FILE(key);
        base::close_unit(CIF_MODULE::CIF_UNIT);
        return {test_support::read_file("k.cif"), console()};
    }
};

}  // namespace

// A key is compared exactly, case and leading blanks included, trailing blanks ignored; a key
// that names no section, the empty one included, writes one empty line and says nothing.
TEST_F(CifKeyTest, TheKeyChoosesOneSection) {
    for (const std::string key : {"", "dist", " DIST", "CIF_THMIN", "DIST_VALUES", "NOTHING"}) {
        const auto [cif, out] = write(key);
        EXPECT_EQ(cif, "\n") << "[" << key << "]";
        EXPECT_EQ(out, "") << "[" << key << "]";
    }
    const std::string header = write("DIST").first;
    EXPECT_EQ(write("DIST   ").first, header);
    EXPECT_TRUE(test_support::holds(header, "_geom_bond_distance")) << header;
}

// The IMPORT key hands over to the experiment-description writer, which opens import.cif as
// the target: nothing goes into the CIF open before.
TEST_F(CifKeyTest, ImportKeyCallsTheExperimentDescription) {
    console();
    EXPECT_EQ(base::open_unit(CIF_MODULE::CIF_UNIT, "k.cif", base::OpenMode::Replace), 0);
    WRITE_CIF_FILE("IMPORT ");
    EXPECT_NE(CIF_MODULE::CIF_UNIT, CIF_MODULE::OUTPUT_CIF_UNIT);
    CIF_MODULE::CLOSE_CIF_TARGET();
    base::close_unit(CIF_MODULE::CIF_UNIT);
    EXPECT_EQ(test_support::read_file("k.cif"), "");
    EXPECT_TRUE(test_support::holds(test_support::read_file("import.cif"), "data_collect"));
    EXPECT_TRUE(IsValidCif("import.cif"));
}

// Outside texts become one CIF value whatever apostrophes they hold.
TEST(CifValue, QuotesThatCarryTheText) {
    const std::pair<std::string, std::string> cases[] = {
        {"Mo K\\a  ", "'Mo K\\a'"},
        {"bis(2'-ethyl)", "'bis(2'-ethyl)'"},
        {"bis(2'- ethyl)", "'bis(2'- ethyl)'"},
        {"2' ethyl", "\"2' ethyl\""},
        {"it's 'x' and \"y\" ", "\"it's 'x' and \"y\"\""},
        {"it's 'x' and \"y\" ok", "\n;it's 'x' and \"y\" ok\n;"},
        {"'P 1 21/c 1'", "'P 1 21/c 1'"},
        {"", "''"},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(cif_value(text), value) << text;
}
