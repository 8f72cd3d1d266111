// A run that never shows the title banner still opens its output CIF with the comment box,
// and an independent CIF reader (gemmi, python3) takes the box as comments.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "base/Runner.h"
#include "cli_run.h"
#include "tests/support/reader_missing.h"

namespace {

const char* const kPython = "/usr/bin/python3";

std::vector<std::string> first_lines(const std::string& text, std::size_t n) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; lines.size() < n && std::getline(in, l);) lines.push_back(l);
    return lines;
}

TEST(CifTitleBox, OutputCifOfAnArchiveRunOpensWithTheBoxWithoutTheBanner) {
    test_support::RunFolderWithEmptySettings dir;
    dir.write("archive.cif", "data_x\n_cell_length_a 5.4321\n");
    // The bare word "archive.cif" is the archive-completion request, which asks first; named
    // with its folder, the file is read as a CIF whose name makes the run write mirvante.cif.
    const test_support::RunResult r = dir.run({"./archive.cif"}, "");
    EXPECT_EQ(r.status, 0) << r.out;
    ASSERT_TRUE(dir.has("mirvante.cif")) << r.out;
    const std::vector<std::string> head = first_lines(dir.text("mirvante.cif"), 10);
    ASSERT_EQ(head.size(), 10u);
    const std::string web = "https://www.example.org/mirvante";
    EXPECT_EQ(head[0], std::string(59, '#'));
    EXPECT_EQ(head[1], "#                   CIF file created by MIRVANTE          #");
    EXPECT_EQ(head[2].size(), 59u);
    EXPECT_TRUE(head[2].ends_with(" / TOLVA Valdun / 2007-23          #")) << head[2];
    EXPECT_EQ(head[3], "#" + std::string(14, ' ') + web + std::string(5, ' ') + "#");
    EXPECT_EQ(head[4], std::string(59, '#'));
    for (std::size_t k = 5; k < 10; ++k) EXPECT_EQ(head[k], "") << k + 1;

    if (!std::filesystem::exists(kPython) || base::run_program({kPython, "-c", "import gemmi"}) != 0)
        MIRVANTE_READER_MISSING("python3-gemmi") << "python3-gemmi is not installed";
    std::string box;
    for (const std::string& l : head) box += l + "\n";
    dir.write("boxed.cif", box + "data_x\n_cell_length_a 5.4321\n");
    dir.write("read.py",
              "import gemmi\n"
              "doc = gemmi.cif.read_file('boxed.cif')\n"
              "b = doc.sole_block()\n"
              "open('read.txt', 'w').write(b.name + ' ' + b.find_value('_cell_length_a') + '\\n')\n");
    const std::string cwd = std::filesystem::current_path().string();
    std::filesystem::current_path(dir.path());
    const int status = base::run_program({kPython, "read.py"});
    std::filesystem::current_path(cwd);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(dir.text("read.txt"), "x 5.4321\n");
}

}  // namespace
