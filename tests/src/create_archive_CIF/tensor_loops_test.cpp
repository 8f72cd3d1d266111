// The higher-order displacement loops of a Jana refinement: their term lists, and the loops
// written under their own headers with the rows as read.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "src/create_archive_CIF/loop_rows.h"
#include "src/mirvante_mod.h"
#include "tests/src/create_archive_CIF/loop_fixture.h"
#include "tests/src/create_archive_CIF/scan_fixture.h"

using namespace scan_test;
using Lines = std::vector<std::string>;

namespace {

TEST(TensorTerms, IndexStringsOfEachOrder) {
    const std::vector<Lines> expected = {
        {"111", "112", "113", "122", "123", "133", "222", "223", "233", "333"},
        {"1111", "1112", "1113", "1122", "1123", "1133", "1222", "1223", "1233", "1333", "2222", "2223", "2233",
         "2333", "3333"},
        {"11111", "11112", "11113", "11122", "11123", "11133", "11222", "11223", "11233", "11333", "12222",
         "12223", "12233", "12333", "13333", "22222", "22223", "22233", "22333", "23333", "33333"},
        {"111111", "111112", "111113", "111122", "111123", "111133", "111222", "111223", "111233", "111333",
         "112222", "112223", "112233", "112333", "113333", "122222", "122223", "122233", "122333", "123333",
         "133333", "222222", "222223", "222233", "222333", "223333", "233333", "333333"},
    };
    for (int order = 3; order <= 6; ++order) {
        SCOPED_TRACE(order);
        EXPECT_EQ(ARCHIVE_BUILDER::tensor_term_indices(order), expected[static_cast<std::size_t>(order - 3)]);
    }
    const Lines names = ARCHIVE_BUILDER::tensor_item_names(5);
    ASSERT_EQ(names.size(), 23u);
    EXPECT_EQ(names[0], "_jana_atom_site_ADP_E_label");
    EXPECT_EQ(names[1], "_jana_atom_site_ADP_E_type_symbol");
    EXPECT_EQ(names[2], "_jana_atom_site_ADP_E_11111");
}

class TensorLoopsTest : public ScanTest {
protected:
    void SetUp() override {
        ScanTest::SetUp();
        GLOBAL_VARIABLES::CIF_format80 = true;
        copy_fixture("loops_jana_tensors.cif");
        std::ifstream in("loops_jana_tensors.cif");
        std::stringstream text;
        text << in.rdbuf();
        input_ = split_lines(text.str());
    }

    // The input loop that names the tensor's label item: its item lines and its rows.
    void input_loop(char tensor, Lines& names, Lines& rows) const {
        const std::string label = std::string("_jana_atom_site_ADP_") + tensor + "_label";
        std::size_t at = 0;
        while (input_[at] != label) ++at;
        for (; input_[at].front() == '_'; ++at) names.push_back(input_[at]);
        for (; !input_[at].empty(); ++at) rows.push_back(input_[at]);
    }

    Lines input_;
};

// Four loops, each after one empty line, its names indented by 1, 1, 0, 0 blanks, its rows
// (one over 80 columns, one over two lines) unchanged; no empty line after the last one.
TEST_F(TensorLoopsTest, JanaTensorsAreCopiedUnderTheirHeaders) {
    set_flavour(jana);
    GLOBAL_VARIABLES::ARCHIVE_ON_SCREEN = true;
    const Lines body = scan({"loops_jana_tensors.cif"});
    EXPECT_TRUE(archive_is_valid_cif());
    Lines expected;
    for (const char tensor : {'C', 'D', 'E', 'F'}) {
        Lines names, rows;
        input_loop(tensor, names, rows);
        expected.push_back("");
        expected.push_back("loop_");
        for (const std::string& n : names) expected.push_back((tensor <= 'D' ? " " : "") + n);
        expected.insert(expected.end(), rows.begin(), rows.end());
    }
    ASSERT_GE(body.size(), expected.size() + 1);
    EXPECT_EQ(Lines(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(expected.size())), expected);
    // The scan's next loop follows at once.
    EXPECT_EQ(body[expected.size()], "loop_");
    EXPECT_EQ(body[expected.size() + 1], "    _atom_site_aniso_label");
    const std::string out = console();
    EXPECT_EQ(out.find("Warning"), std::string::npos);
    EXPECT_NE(out.find("  > _jana_atom_site_ADP_C_label            features extracted from loops_jana_tensors.cif\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("  > _jana_atom_site_ADP_F_label            features extracted from loops_jana_tensors.cif\n"),
              std::string::npos);
}

TEST_F(TensorLoopsTest, OtherFlavoursLeaveTheTensorsOut) {
    for (const int flavour : {shelxl, kestrane, none}) {
        SCOPED_TRACE(flavour);
        set_flavour(flavour);
        const Lines body = scan({"loops_jana_tensors.cif"});
        for (const std::string& line : body) EXPECT_EQ(line.find("_jana_"), std::string::npos) << line;
        EXPECT_TRUE(archive_is_valid_cif());
    }
}

// A tensor loop of other items than the tensor's header keeps its own; one without rows is
// not written.
TEST_F(TensorLoopsTest, LoopsOfOtherItemsOrWithoutRows) {
    set_flavour(jana);
    const std::string head =
        "loop_\n_jana_atom_site_ADP_C_label\n_jana_atom_site_ADP_C_111\n_jana_atom_site_ADP_C_333\n";
    write_file("in.cif", "data_t\n" + head + "Ba1 0.001(1) 0.002(1)\n\n");
    Lines own = split_lines(head);
    own.push_back("Ba1 0.001(1) 0.002(1)");
    own.push_back("");
    const Lines body = scan({"in.cif"});
    EXPECT_EQ(body.front(), "");
    EXPECT_EQ(loop_naming(body, "_jana_atom_site_ADP_C_label"), own);
    EXPECT_TRUE(archive_is_valid_cif());

    write_file("in.cif", "data_t\n" + head + "\n");
    EXPECT_EQ(scan({"in.cif"}), Lines{});
}

}  // namespace
