// Every refusal a keyword says goes through the refusal routine (IO_MODULE::REFUSE), which says
// it and fails the step: the scan of tests/tools/refusal_routes.py finds, in the product's
// sources, a text in the words of a refusal said by a plain output routine (WRITE_INFO, the
// console, a file's own wrapper of them) or a library error message said that way. The scan is
// run on small trees first, so that a scan that finds nothing cannot pass for one that looked.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "tests/base/temp_folder.h"
#include "tests/support/tool_run.h"

namespace fs = std::filesystem;

namespace {

constexpr int kNoPython = 127;

test_support::ToolRun scan(const std::string& root) {
    return test_support::run_tool("refusal_routes.py", {root}, kNoPython);
}

// A tree of one source file under src/.
class ScannedTree {
public:
    explicit ScannedTree(const std::string& code) {
        fs::create_directories(fs::path(dir_.path()) / "src" / "unit");
        fs::create_directories(fs::path(dir_.path()) / "zanf");
        test_support::write_file(dir_.file("src/unit/part.cpp"), code);
    }
    std::string root() const { return dir_.path(); }

private:
    test_support::TempFolder dir_;
};

struct Case {
    const char* name;
    const char* code;
    bool found;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class RefusalScan : public ::testing::TestWithParam<Case> {};

TEST_P(RefusalScan, FindsARefusalSaidWithoutTheRefusalRoutine) {
    const Case& c = GetParam();
    const ScannedTree tree(c.code);
    const test_support::ToolRun r = scan(tree.root());
    ASSERT_NE(r.status, kNoPython) << "python3 cannot be run";
    EXPECT_EQ(r.status, c.found ? 1 : 0) << r.out;
    EXPECT_EQ(r.out.empty(), !c.found) << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    Sources, RefusalScan,
    ::testing::Values(
        Case{"plain_line", "void f() { IO_MODULE::WRITE_INFO(\"  !! x.hkl not read !!\"); }\n", true},
        Case{"plain_framed_over_lines",
             "void f(const std::string& n) {\n    IO_MODULE::WRITE_INFO_FRAMED(\"  \" + n +\n"
             "                                 \" keyword mandatory for the search procedure\");\n}\n",
             true},
        Case{"file_wrapper", "void say(const std::string& t) { IO_MODULE::WRITE_INFO(t); }\n"
                             "void g() { say(\"  > Unknown FOO keyword !\"); }\n",
             true},
        Case{"wrapper_of_a_wrapper",
             "void info(std::string_view t) { IO_MODULE::WRITE_INFO(t); }\n"
             "void framed(std::string_view t) {\n    info(\"\");\n    info(t);\n    info(\"\");\n}\n"
             "void g() { framed(\"  Wrong atom for connectivity calculations !\"); }\n",
             true},
        Case{"named_text", "const char* const NO_CELL = \" Cell parameters are mandatory here.\";\n"
                           "void g() { IO_MODULE::WRITE_INFO(NO_CELL); }\n",
             true},
        Case{"library_message", "void g() { IO_MODULE::WRITE_INFO(base::trim(SpaceGroup_Tools::Err_SpaceGroup_Mess)); }\n",
             true},
        Case{"refusal_routine", "void f() {\n    IO_MODULE::REFUSE(\"  !! x.hkl not read !!\");\n"
                                "    IO_MODULE::REFUSE_FRAMED(base::trim(SpaceGroup_Tools::Err_SpaceGroup_Mess));\n}\n",
             false},
        Case{"remark_routine", "void f() { IO_MODULE::REMARK(\"  !! 3 rows skipped, the others read !!\"); }\n", false},
        Case{"words_in_a_comment", "// a plain line: \"!! not read !!\"\nvoid f() { IO_MODULE::WRITE_INFO(\"  > done\"); }\n",
             false}),
    [](const auto& info) { return std::string(info.param.name); });

// The product's own sources say every refusal through the refusal routine.
TEST(ProductSources, SayEveryRefusalThroughTheRefusalRoutine) {
    const fs::path root = fs::path(MIRVANTE_TEST_DATA).parent_path().parent_path();
    const test_support::ToolRun r = scan(root.string());
    ASSERT_NE(r.status, kNoPython) << "python3 cannot be run";
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "");
}

}  // namespace
