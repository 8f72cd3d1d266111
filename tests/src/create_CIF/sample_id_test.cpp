// The sample identifier of a CIF: the name of its first data block.
#include <gtest/gtest.h>

#include <string>

#include "base/Units.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"
#include "tests/base/temp_folder.h"
#include "tests/src/app_fixture.h"

using namespace GLOBAL_VARIABLES;

namespace {

using SampleId = test_support::AppTest;

constexpr int kUnit = 61;

// The identifier GET_SAMPLE_ID takes from the text, and the line the unit is left at.
std::pair<std::string, std::string> sample_of(const std::string& text) {
    test_support::write_file("s.cif", text);
    EXPECT_EQ(base::open_unit(kUnit, "s.cif", base::OpenMode::Old), 0);
    std::string next;
    base::read_line(kUnit, next);  // the unit is rewound first
    CIF_PARAMETER.sample_ID = "?";
    GET_SAMPLE_ID(kUnit);
    if (base::read_line(kUnit, next) != 0) next = "<end>";
    base::close_unit(kUnit);
    return {CIF_PARAMETER.sample_ID, next};
}

}  // namespace

TEST_F(SampleId, NameOfTheFirstDataBlock) {
    struct Case {
        std::string text, id, next;
    };
    const Case cases[] = {
        {"data_job1\n_cell_length_a 5\n", "job1", "_cell_length_a 5"},
        {"\n  data_job1\nnext\n", "job1", "next"},                              // indented
        {"DATA_job1\nnext\n", "job1", "next"},                                   // any case
        {"data_job1   # the first\nnext\n", "job1", "next"},                     // up to the first blank
        {"# data_collection\ndata_job1\nnext\n", "job1", "next"},               // a comment is no block line
        {"_computing_data_collection 'x'\ndata_job1\nnext\n", "job1", "next"},  // nor an item
        {"data_one\ndata_two\n", "one", "data_two"},
    };
    for (const Case& c : cases) {
        const auto [id, next] = sample_of(c.text);
        EXPECT_EQ(id, c.id) << c.text;
        EXPECT_EQ(next, c.next) << c.text;
    }
}

TEST_F(SampleId, FileWithoutABlockLineChangesNothing) {
    test_support::write_file("s.cif", "# data_x\n_computing_data_collection 'x'\n");
    ASSERT_EQ(base::open_unit(kUnit, "s.cif", base::OpenMode::Old), 0);
    CIF_PARAMETER.sample_ID = "earlier";
    GET_SAMPLE_ID(kUnit);
    EXPECT_EQ(CIF_PARAMETER.sample_ID, "earlier");
    EXPECT_LT(IER, 0);
}
