// One text item copied out of the CIF open on unit 41: where each mode ends, which lines it
// drops, what it reports, and where it leaves the CIF; the file-name component of a block name.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/Units.h"
#include "src/read_CIF_file.h"
#include "src/read_CIF_file/extract.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"
#include "tests/support/cif_syntax.h"

namespace {

using test_support::lines_of;

// Runs EXTRACT_FILE_FROM_CIF over small CIFs given as lists of lines, and compares its result, the
// output file, the console and the place where the CIF is left. The fixture writes the lines to
// in.cif and opens it on unit 41. The extraction reads on from there, and next_line reads the same
// unit afterwards, so it returns the first line the extraction did not consume. The unit is
// therefore closed between cases, before open_item opens it again. The last test needs no CIF and
// checks safe_name_component alone.
std::string text_of(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}

class ExtractFileTest : public test_support::AppTest {
protected:
    // The item's lines (what follows the item line) on unit 41, then "next".
    void open_item(const std::vector<std::string>& lines, bool with_next = true) {
        std::string text = text_of(lines);
        // The added line is a marker: reading it back shows that the extraction consumed the whole
        // item and nothing beyond it.
        if (with_next) text += "next\n";
        test_support::write_file("in.cif", text);
        ASSERT_EQ(base::open_unit(41, "in.cif", base::OpenMode::Old), 0);
    }
    // A line can never be mistaken for the end of the unit as long as no case holds the text
    // "<end>".
    std::string next_line() {
        std::string line;
        return base::read_line(41, line) == 0 ? line : "<end>";
    }
};

TEST_F(ExtractFileTest, EachModeCopiesItsTextAndLeavesTheCifAfterIt) {
    // A case gives the item's lines and what must follow from them. The file field holds the
    // copied lines without their line ends, console the exact text reported, and next the line
    // still to be read from unit 41.
    struct Case {
        const char* what;
        // In these cases the modes ending in X read past the closing ";" to a checksum line and
        // consume it, while those ending in "_" stop at the closing ";".
        const char* mode;
        std::vector<std::string> item;
        // False where the item's own last line has to serve as the one left for the caller.
        bool with_next;
        std::vector<std::string> file;
        std::string console;
        std::string next;
    };
    const std::string long_line(300, 'x');
    // The first case counts both reflection lines, the one with indices 0 0 0 included, and so
    // reports 2. The same kind of field read with HKL_ instead of HKLX reports nothing.
    const std::vector<Case> cases = {
        {"reflection field up to its checksum, the zero line counted",
         "HKLX",
         {";", "   1   0   0   12.00    1.00", "   0   0   0    0.00    0.00", ";", "_shelx_hkl_checksum 4711"},
         true,
         {"   1   0   0   12.00    1.00", "   0   0   0    0.00    0.00"},
         "  [2 reflections]\n",
         "next"},
        {"lone ; dropped, ' ;' kept, lines before the checksum kept, trailing blanks cut",
         "RESX",
         {";", "TITL t   ", " ;", ";", "", "_shelx_res_checksum 5"},
         true,
         {"TITL t", " ;", ""},
         "",
         "next"},
        {"the text after an opening ; is the first line, the text after a closing one left out",
         "RESX",
         {";TITL t in P-1", "END", ";  ", "_shelx_res_checksum 5"},
         true,
         {"TITL t in P-1", "END"},
         "",
         "next"},
        {"an indented checksum is text",
         "RESX",
         {";", "END", "  _shelx_res_checksum 5", ";", "_shelx_res_checksum 5"},
         true,
         {"END", "  _shelx_res_checksum 5"},
         "",
         "next"},
        {"no checksum: the field ends at its close, the next item is the caller's",
         "HKLX",
         {";", "   1   1   1    1.00    1.00", ";", "", "data_next"},
         false,
         {"   1   1   1    1.00    1.00"},
         "  [1 reflections]\n",
         "data_next"},
        {"an empty reflection field reports no count",
         "HKLX",
         {";", ";", "_shelx_hkl_checksum 0"},
         true,
         {},
         "",
         "next"},
        {"a line over 256 characters is copied whole",
         "FABX",
         {";", long_line, ";", "_shelx_fab_checksum 1"},
         true,
         {long_line},
         "",
         "next"},
        {"text field: lines before the opening ; kept, one-character lines inside kept",
         "RES_",
         {"before", ";", "TITL t", "x", "+", "1", " ;", "END", ";"},
         true,
         {"before", "TITL t", "x", "+", "1", " ;", "END"},
         "",
         "next"},
        {"text field opened on its first line",
         "RES_",
         {";TITL t", "END", ";"},
         true,
         {"TITL t", "END"},
         "",
         "next"},
        {"text field of reflections reports no count",
         "HKL_",
         {";", "   1   0   0   12.00    1.00", ";", "after"},
         false,
         {"   1   0   0   12.00    1.00"},
         "",
         "after"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open_item(c.item, c.with_next);
        // Drops whatever was written earlier, so that the comparison below sees the output of this
        // extraction alone.
        console();
        // The blanks after the output name are not part of it: the file is read back as out.txt.
        EXPECT_TRUE(EXTRACT_FILE_FROM_CIF(c.mode, "out.txt  "));
        EXPECT_EQ(console(), c.console);
        // A blank line after the closing ";" depends on what follows. With a checksum after it, it
        // is copied, as the last line of the second case; in the case without a checksum it is
        // left out.
        EXPECT_EQ(lines_of(test_support::read_file("out.txt")), c.file);
        // Without a checksum the extraction has to look past the closing ";" and the blank line to
        // find that out, yet data_next must still be there to read.
        EXPECT_EQ(next_line(), c.next);
        // A unit left open here would stay taken for later extractions.
        EXPECT_FALSE(base::unit_is_open(46) || base::unit_is_open(12) || base::unit_is_open(14));
        base::close_unit(41);
    }
}

TEST_F(ExtractFileTest, TheFoFcLoopBecomesACifOfItsOwn) {
    // None of these lines is in the input, which starts at the first row: the extraction writes
    // them itself. The block name is the output name without its extension.
    const std::vector<std::string> header = {"data_b7_1_b7",          "loop_",
                                             "_refln_index_h",         "_refln_index_k",
                                             "_refln_index_l",         "_refln_F_squared_calc",
                                             "_refln_F_squared_meas",  "_refln_F_squared_sigma",
                                             "_refln_observed_status"};
    open_item({"   1   0   0    12.10    12.00    1.00 o", "  -1   0   2     3.20     3.50    0.40 o", "",
               "_shelx_fcf_checksum 3"});
    EXPECT_TRUE(EXTRACT_FILE_FROM_CIF("FCFX", "b7_1_b7.fcf"));
    std::vector<std::string> expected = header;
    expected.push_back("   1   0   0    12.10    12.00    1.00 o");
    expected.push_back("  -1   0   2     3.20     3.50    0.40 o");
    EXPECT_EQ(lines_of(test_support::read_file("b7_1_b7.fcf")), expected);
    EXPECT_TRUE(IsValidCif("b7_1_b7.fcf"));
    // Unlike the reflection and text fields, the loop does not consume its checksum line; it is
    // left for the caller.
    EXPECT_EQ(next_line(), "_shelx_fcf_checksum 3");
    base::close_unit(41);

    // The next block, item or loop ends the rows without an empty line, and is left for the scan.
    for (const std::string next : {"data_second", "_shelx_res_file", "  loop_"}) {
        SCOPED_TRACE(next);
        // The lines after the interrupting one would end up in the copy if the loop ran on past
        // it.
        open_item({"   1   0   0    12.10    12.00    1.00 o", next, ";", "TITL second", ";"}, false);
        EXPECT_TRUE(EXTRACT_FILE_FROM_CIF("FCFX", "b7_1_b7.fcf"));
        expected = header;
        expected.push_back("   1   0   0    12.10    12.00    1.00 o");
        EXPECT_EQ(lines_of(test_support::read_file("b7_1_b7.fcf")), expected);
        // The line comes back whole, so "  loop_" still has its indent although it was recognised
        // as the end of the rows.
        EXPECT_EQ(next_line(), next);
        base::close_unit(41);
    }

    // A name of the header after the status item comes before the rows, and is copied with them.
    open_item({"_refln_d_spacing", "   1   0   0    12.10    12.00    1.00 o 2.1", "data_second"}, false);
    EXPECT_TRUE(EXTRACT_FILE_FROM_CIF("FCFX", "b7_1_b7.fcf"));
    expected = header;
    // The extra name must stand between header and rows: seven names in the written header plus
    // this one make eight, matching the eight values of the row, from the index 1 to 2.1.
    expected.push_back("_refln_d_spacing");
    expected.push_back("   1   0   0    12.10    12.00    1.00 o 2.1");
    EXPECT_EQ(lines_of(test_support::read_file("b7_1_b7.fcf")), expected);
    EXPECT_EQ(next_line(), "data_second");
    base::close_unit(41);

    // A blank line inside the loop, right after its header or between rows, is white space: the
    // rows after it are copied, a comment among them too, and the loop ends at the next item. A
    // comment after the last row and a blank line is no row's: it is not copied.
    open_item({"", "   1   0   0    12.10    12.00    1.00 o", "", "", "# more", "  -1   0   2     3.20     3.50    0.40 o",
               "", "# end of the rows", "_shelx_fcf_checksum 3"},
              false);
    EXPECT_TRUE(EXTRACT_FILE_FROM_CIF("FCFX", "b7_1_b7.fcf"));
    expected = header;
    for (const char* row : {"   1   0   0    12.10    12.00    1.00 o", "# more", "  -1   0   2     3.20     3.50    0.40 o"})
        expected.push_back(row);
    EXPECT_EQ(lines_of(test_support::read_file("b7_1_b7.fcf")), expected);
    EXPECT_TRUE(IsValidCif("b7_1_b7.fcf"));
    // To decide about the blank line and the comment the extraction had to read as far as this
    // item, and it must still give it back unread.
    EXPECT_EQ(next_line(), "_shelx_fcf_checksum 3");
    base::close_unit(41);

    // The end of the file ends the loop after a blank line too.
    open_item({"   1   0   0    12.10    12.00    1.00 o", "", "  -1   0   2     3.20     3.50    0.40 o", ""}, false);
    EXPECT_TRUE(EXTRACT_FILE_FROM_CIF("FCFX", "b7_1_b7.fcf"));
    expected = header;
    expected.push_back("   1   0   0    12.10    12.00    1.00 o");
    expected.push_back("  -1   0   2     3.20     3.50    0.40 o");
    EXPECT_EQ(lines_of(test_support::read_file("b7_1_b7.fcf")), expected);
    // The trailing blank line has been consumed as well, otherwise an empty line would be returned
    // here.
    EXPECT_EQ(next_line(), "<end>");
}

// A field that an item line interrupts before its closing ";", or that the file ends inside, is
// named with its lines and writes nothing (an earlier file of the name stays); the CIF is left
// before the interrupting item line.
TEST_F(ExtractFileTest, AFieldNeverClosedWritesNothingAndIsNamed) {
    const struct {
        const char* mode;
        std::vector<std::string> item;
        bool with_next;
        std::string said;
        std::string next;
    } cases[] = {
        {"RESX", {";", "TITL t", "END", "_shelx_hkl_file", ";", "   1   0   0   12.00    1.00", ";"}, true,
         "  !! The text field of _shelx_res_file (line 1) is not closed before _shelx_hkl_file (line 5): out.txt not "
         "written !!",
         "_shelx_hkl_file"},
        {"RESX", {";", "TITL t", "END", "_shelx_res_checksum 5"}, true,
         "  !! The text field of _shelx_res_file (line 1) is not closed before _shelx_res_checksum (line 5): out.txt "
         "not written !!",
         "_shelx_res_checksum 5"},
        {"HKLX", {";", "   1   0   0   12.00    1.00"}, false,
         "  !! The text field of _shelx_res_file (line 1) is not closed before the end of the file: out.txt not "
         "written !!",
         "<end>"},
        {"RES_", {";", "TITL t", "data_next", ";"}, true,
         "  !! The text field of _shelx_res_file (line 1) is not closed before data_next (line 4): out.txt not "
         "written !!",
         "data_next"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        // An output file from before makes the difference visible between writing nothing and
        // leaving an empty or partial file.
        test_support::write_file("out.txt", "earlier\n");
        std::vector<std::string> lines = {"_shelx_res_file"};
        lines.insert(lines.end(), c.item.begin(), c.item.end());
        open_item(lines, c.with_next);
        std::string_view item_line;
        ASSERT_EQ(EXTRACT::read_cif_line(item_line), 0);
        console();
        EXPECT_FALSE(EXTRACT_FILE_FROM_CIF(c.mode, "out.txt"));
        // The two blanks added here come on top of the two that each expected text starts with.
        EXPECT_EQ(console(), "  " + c.said + "\n");
        EXPECT_EQ(test_support::read_file("out.txt"), "earlier\n");
        // The interrupting line must not be lost, or the item it opens would be missed by the
        // reading that follows.
        EXPECT_EQ(next_line(), c.next);
        base::close_unit(41);
    }
}

TEST_F(ExtractFileTest, AnOutputThatCannotBeCreatedIsReportedAndTheTextReadThrough) {
    // A folder that already has the output's name makes creating the file fail.
    std::filesystem::create_directory("taken.res");
    open_item({";", "TITL t", ";", "_shelx_res_checksum 5"});
    console();
    EXPECT_FALSE(EXTRACT_FILE_FROM_CIF("RESX", "taken.res"));
    EXPECT_EQ(console(), test_support::framed("  !! Unable to create taken.res !!"));
    // The field and its checksum are consumed just as after a successful copy, so the caller goes
    // on from the same place.
    EXPECT_EQ(next_line(), "next");
    base::close_unit(41);

    open_item({";", "   1   0   0   12.00    1.00", ";", "_shelx_hkl_checksum 1"});
    EXPECT_FALSE(EXTRACT_FILE_FROM_CIF("HKLX", "no_such_folder/x.hkl"));
    // Only the failure is reported: the one reflection read through gets no count line.
    EXPECT_EQ(console(), test_support::framed("  !! Unable to create no_such_folder/x.hkl !!"));
    EXPECT_EQ(next_line(), "next");
}

TEST(SafeNameComponent, PathAndUnprintableCharactersBecomeUnderscores) {
    struct Case {
        std::string in, out;
    };
    // Each replaced byte gives one underscore, so the length stays the same: "C:/tmp" loses two
    // characters and becomes "C__tmp", and each two-byte accented letter becomes "__". Dots are
    // kept, so "../../x" turns into the single component ".._.._x".
    for (const Case& c : std::vector<Case>{{"b7", "b7"},
                                           {"../../x", ".._.._x"},
                                           {"a b:c\\d", "a_b_c_d"},
                                           {"C:/tmp", "C__tmp"},
                                           {"tab\there", "tab_here"},
                                           {"\xc3\xa9t\xc3\xa9", "__t__"},
                                           {"?", "?"},
                                           {"x~!{}-1.2", "x~!{}-1.2"},
                                           {"", ""}})
        EXPECT_EQ(safe_name_component(c.in), c.out) << c.in;
}

}  // namespace
