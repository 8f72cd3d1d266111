// EXTRACT_CIF: the table of the structures of a multi-structure CIF and the CIF written for
// each, the global block, the file names, and the limits.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "base/Stop.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"
#include "tests/support/cif_reader.h"
#include "tests/support/cif_syntax.h"

namespace {

using namespace GLOBAL_VARIABLES;
using test_support::holds;
using test_support::info;
using test_support::lines_of;
using test_support::read_file;
using test_support::write_file;

const std::string kHeader =
    "      Compound #       Structure ID        Date of experiment       Diffractometer                Detector"
    "          Radiation       Extracted CIF file";

// The end box of one structure as the archive builder closes it: the marker and 4 lines.
std::vector<std::string> end_box(const std::string& name) {
    return {"#===END OF CIF FILE FOR COMPOUND " + name + " " + std::string(40, '='),
            "#" + std::string(78, ' ') + "#", "#" + std::string(30, ' ') + "END" + std::string(45, ' ') + "#",
            "#" + std::string(78, ' ') + "#", std::string(80, '#')};
}

// One archive block as written by the archive builder: the header box with the date, the
// device items, the end box.
std::vector<std::string> block(const std::string& name, const std::string& date = "15 mars 2024") {
    std::vector<std::string> lines = {
        "data_" + name,
        "#" + std::string(78, '-') + "#",
        "# Date of experiment: " + date + std::string(56 - date.size(), ' ') + "#",
        "_cell_length_a                          5.4321(3)",
        "_computing_data_collection              'APEX4 (Bruker AXS, 2021)'",
        "_diffrn_measurement_device_type  'D8 VENTURE Bruker AXS'",
        "_diffrn_detector '(CMOS) PHOTON III'",
        "_diffrn_radiation_type MoK\\a"};
    for (const std::string& l : end_box(name)) lines.push_back(l);
    return lines;
}

std::string text_of(const std::vector<std::string>& lines) {
    std::string t;
    for (const std::string& l : lines) t += l + "\n";
    return t;
}

std::string global_cif(const std::vector<std::string>& names) {
    std::string t = "# global deposition file\ndata_global\n_publ_contact_author_name 'A. B.'\n";
    for (const std::string& n : names) t += text_of(block(n));
    return t;
}

std::string row(int n, const std::string& id, const std::string& date, const std::string& device,
                const std::string& detector, const std::string& radiation, const std::string& file) {
    const auto pad = [](std::string s, std::size_t w) {
        s.resize(w, ' ');
        return s;
    };
    return "        " + std::string(n < 10 ? "  " : " ") + std::to_string(n) + std::string(12, ' ') + pad(id, 16) +
           "    " + pad(date, 25) + pad(device, 48) + pad(detector, 32) + pad(radiation, 32) + file;
}

class SplitCifTest : public test_support::AppTest {
protected:
    std::string run(const std::string& name) {
        MULTI_CIF_FILE = name;
        console();
        EXTRACT_CIFS_FROM_CIF();
        EXPECT_FALSE(base::unit_is_open(61));
        return console();
    }
    static std::set<std::string> folder() {
        std::set<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(".")) names.insert(e.path().filename().string());
        return names;
    }
};

TEST_F(SplitCifTest, EachStructureGetsARowAndACifOfItsOwn) {
    write_file("global.cif", global_cif({"cu12", "zn7_long_block_name_x"}));
    const std::string out = run("global");
    EXPECT_EQ(MULTI_CIF_FILE, "global.cif");
    EXPECT_EQ(out, info(kHeader) + info("") +
                       info(row(1, "cu12", "15 mars 2024", "D8 VENTURE Bruker AXS", "(CMOS) PHOTON III", "MoK\\a",
                                "01_cu12.cif")) +
                       info(row(2, "zn7_long_block_n", "15 mars 2024", "D8 VENTURE Bruker AXS", "(CMOS) PHOTON III",
                                "MoK\\a", "02_zn7_long_block_name_x.cif")));
    EXPECT_EQ(folder(), (std::set<std::string>{"global.cif", "01_cu12.cif", "02_zn7_long_block_name_x.cif"}));
    std::vector<std::string> expected = block("cu12");
    expected.insert(expected.begin(), "");
    // Every line holding "data_" gets an empty line before it.
    expected.insert(expected.begin() + 5, "");
    EXPECT_EQ(lines_of(read_file("01_cu12.cif")), expected);
    EXPECT_FALSE(holds(read_file("02_zn7_long_block_name_x.cif"), "_publ_contact_author_name"));
    EXPECT_FALSE(holds(read_file("02_zn7_long_block_name_x.cif"), "cu12"));
    for (const std::string name : {"01_cu12.cif", "02_zn7_long_block_name_x.cif"}) {
        EXPECT_TRUE(IsValidCif(name));
        READ_WITH_INDEPENDENT_READER(r, name);
        EXPECT_EQ(r.values.at("_diffrn_measurement_device_type"), "[\"D8 VENTURE Bruker AXS\"]");
        EXPECT_EQ(r.values.at("_diffrn_detector"), "[\"(CMOS) PHOTON III\"]");
        EXPECT_EQ(r.values.at("_cell_length_a"), "[\"5.4321(3)\"]");
    }
}

TEST_F(SplitCifTest, BlockNamesAndTheGlobalBlock) {
    // Any case of "global" is the global block, global2 is a structure; a name that would lead
    // out of the folder is made a plain file name, the table shows it as read.
    write_file("m.cif", "data_GloBal\n_x 1\n" + text_of(block("global2")) + text_of(block("../../x")));
    const std::string out = run("m.cif");
    EXPECT_TRUE(holds(out, "01_global2.cif\n")) << out;
    EXPECT_TRUE(holds(out, "../../x   ")) << out;
    EXPECT_TRUE(holds(out, "02_.._.._x.cif\n")) << out;
    EXPECT_EQ(folder(), (std::set<std::string>{"m.cif", "01_global2.cif", "02_.._.._x.cif"}));
    EXPECT_FALSE(holds(read_file("01_global2.cif"), "_x 1"));
}

TEST_F(SplitCifTest, TableTextsComeFromTheStructuresOwnBlock) {
    // b lacks its date and device items: its row stays blank there and its searches stop at
    // c's data_ line, so c is counted and gets its own values.
    const std::vector<std::string> b = {"data_b", "_cell_length_a 1", "#===END OF CIF FILE FOR COMPOUND b"};
    write_file("m.cif", text_of(block("a", "1 jan 2020")) + text_of(b) + text_of(block("c", "3 mar 2022")));
    const std::string out = run("m.cif");
    EXPECT_EQ(lines_of(out),
              (std::vector<std::string>{
                  "  " + kHeader, "   ",
                  "  " + row(1, "a", "1 jan 2020", "D8 VENTURE Bruker AXS", "(CMOS) PHOTON III", "MoK\\a", "01_a.cif"),
                  "  " + row(2, "b", "", "", "", "", "02_b.cif"),
                  "  " + row(3, "c", "3 mar 2022", "D8 VENTURE Bruker AXS", "(CMOS) PHOTON III", "MoK\\a",
                             "03_c.cif")}));
    // Without its four box lines b's file ends at its marker: c's block line is not taken as
    // one of them, so c gets its file as its row says.
    EXPECT_EQ(lines_of(read_file("02_b.cif")),
              (std::vector<std::string>{"", "data_b", "_cell_length_a 1", "#===END OF CIF FILE FOR COMPOUND b"}));
    std::vector<std::string> c = block("c", "3 mar 2022");
    c.insert(c.begin(), "");
    c.insert(c.begin() + 5, "");
    EXPECT_EQ(lines_of(read_file("03_c.cif")), c);
}

TEST_F(SplitCifTest, AStructureWithoutMarkerRunsToTheNextBlock) {
    write_file("m.cif", "# header\ndata_a\n_a 1\ndata_global\n_g 2\n" + text_of(block("b")) + "after\n");
    run("m.cif");
    EXPECT_EQ(lines_of(read_file("01_a.cif")), (std::vector<std::string>{"", "data_a", "_a 1", "_g 2"}));
    EXPECT_FALSE(holds(read_file("02_b.cif"), "after"));
}

// A text field is a value: a line of it that begins with data_ opens no block, and its lines
// keep their trailing blanks and get no empty line before them.
TEST_F(SplitCifTest, ATextFieldIsCopiedAsItStands) {
    write_file("m.cif", "data_a\n_publ_section_comment\n;\ndata_b of the text   \n  its _computing_data_ line  \n;\n"
                        "_cell_length_a 5\n");
    run("m.cif");
    EXPECT_EQ(folder(), (std::set<std::string>{"m.cif", "01_a.cif"}));
    EXPECT_EQ(lines_of(read_file("01_a.cif")),
              (std::vector<std::string>{"", "data_a", "_publ_section_comment", ";", "data_b of the text   ",
                                        "  its _computing_data_ line  ", ";", "_cell_length_a 5"}));
}

TEST_F(SplitCifTest, AHundredthStructureStopsBeforeAnyFileIsWritten) {
    std::vector<std::string> names;
    for (int i = 1; i <= 100; ++i) names.push_back(std::string("s").append(std::to_string(i)));
    write_file("many.cif", global_cif(names));
    write_file("01_s1.cif", "earlier\n");
    MULTI_CIF_FILE = "many.cif";
    console();
    EXPECT_THROW(EXTRACT_CIFS_FROM_CIF(), base::ProgramStop);
    const std::string out = console();
    EXPECT_TRUE(holds(out, "99_s99.cif\n" + info("    ") +
                               info("    >> Number of structures to extract too large: Program will be stopped ! ") +
                               info("    ")))
        << out;
    EXPECT_FALSE(holds(out, "s100"));
    EXPECT_EQ(folder(), (std::set<std::string>{"many.cif", "01_s1.cif"}));
    EXPECT_EQ(read_file("01_s1.cif"), "earlier\n");

    // 99 are accepted.
    names.pop_back();
    write_file("many.cif", global_cif(names));
    run("many.cif");
    EXPECT_TRUE(std::filesystem::exists("99_s99.cif"));
    EXPECT_EQ(lines_of(read_file("01_s1.cif"))[1], "data_s1");
}

TEST_F(SplitCifTest, AMissingFileEndsTheProgram) {
    MULTI_CIF_FILE = "dir.1/none";
    console();
    EXPECT_THROW(EXTRACT_CIFS_FROM_CIF(), base::ProgramStop);
    EXPECT_TRUE(holds(console(), info("") + info("    >>> dir.1/none.cif does not exist !") + info("")));
}

}  // namespace
