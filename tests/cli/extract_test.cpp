// Whole-program runs of EXTRACT and EXTRACT_OLEX: the files embedded in a SHELXL CIF, the
// hand-over of an Olex2 CIF, and a missing CIF.
#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "base/Stop.h"
#include "../base/output_lines.h"
#include "../support/cif_reader.h"
#include "../support/cif_syntax.h"
#include "cli_run.h"

namespace {

using test_support::holds;
using test_support::in_order;
using test_support::lines_of;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

std::string fixture(const std::string& name) {
    return test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/cif/" + name);
}

TEST(Extract, EmbeddedFilesOfAShelxlCif) {
    Folder dir;
    dir.write("b7.cif", fixture("b7.cif"));
    const RunResult r = dir.run({"EXTRACT", "b7.cif"}, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {"   ", "    . Structure #1 : ID = b7", "      >> Extract .RES file : b7_1_b7.res",
                                 "      >> Extract .HKL file : b7_1_b7.hkl  [3 reflections]",
                                 "      >> Extract .FAB file : b7_1_b7.fab", "   "}))
        << r.out;
    EXPECT_FALSE(holds(r.out, "No .RES file") || holds(r.out, "No .HKL file"));
    EXPECT_EQ(lines_of(dir.text("b7_1_b7.res")),
              (std::vector<std::string>{"TITL b7 in P2(1)/c", "CELL 0.71073 5.5 6.6 14.2 90 97.25 90", "", "END"}));
    EXPECT_EQ(lines_of(dir.text("b7_1_b7.hkl")).back(), "   0   0   0    0.00    0.00");
    EXPECT_TRUE(dir.has("b7_1_b7.fab"));
    EXPECT_TRUE(holds(dir.text("mirvante.log"), "Extract .RES file : b7_1_b7.res"));
}

// b7.cif named on the command line, with extract_RES_HKL set in the settings, gives no structure
// (it holds no cell), and its embedded files are extracted all the same, as EXTRACT does: the
// extraction follows any CIF input. The run then ends, for the settings asked for it.
TEST(Extract, ACifOnTheCommandLineIsExtractedWhenItGivesNoStructure) {
    test_support::RunFolder by_word, by_settings;
    for (const test_support::RunFolder* dir : {&by_word, &by_settings}) dir->write("b7.cif", fixture("b7.cif"));
    by_word.write("mirvante.ini", "");
    by_settings.write("mirvante.ini", "[COMMAND LINE ARGUMENTS]\nextract_RES_HKL = T\n");
    const RunResult extracted = by_word.run({"EXTRACT", "b7.cif"}, "");
    const RunResult read = by_settings.run({"b7.cif"}, "");
    EXPECT_EQ(read.status, 0) << read.out;
    EXPECT_TRUE(in_order(read.out, {"     !! No structure read from b7.cif: the model is left as it was !!",
                                    "      >> Extract .RES file : b7_1_b7.res",
                                    "      >> Extract .HKL file : b7_1_b7.hkl  [3 reflections]"}))
        << read.out;
    for (const char* name : {"b7_1_b7.res", "b7_1_b7.hkl", "b7_1_b7.fab"}) {
        ASSERT_TRUE(by_settings.has(name)) << name << "\n" << read.out;
        ASSERT_TRUE(by_word.has(name)) << name << "\n" << extracted.out;
        EXPECT_EQ(by_settings.text(name), by_word.text(name)) << name;
    }
}

// A result field that lost its closing ";" (gemmi: a parse error) is named with its lines and
// writes no .res, and no success line is said for it. The reflection field that follows is whole
// (its item line, its own ";" lines and its checksum) and is still written: the scan resumes at
// the item line where the broken field stopped.
TEST(Extract, AResultFieldNeverClosedIsNamedAndWritesNothing) {
    const std::string whole = fixture("b7.cif");
    const struct {
        std::string cut;   // the lines of b7.cif left out
        std::string said;  // the line that names the field
    } cases[] = {
        {"END\n;\n_shelx_res_checksum 12345\n",
         "    !! The text field of _shelx_res_file (line 3) is not closed before _shelx_hkl_file (line 9): "
         "cut_1_global.res not written !!"},
        {"END\n;\n",
         "    !! The text field of _shelx_res_file (line 3) is not closed before _shelx_res_checksum (line 9): "
         "cut_1_global.res not written !!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        std::string cif = whole;
        cif.replace(cif.find(c.cut), c.cut.size(), "END\n");
        cif.replace(cif.find("data_b7"), 7, "data_global");
        Folder dir;
        dir.write("cut.cif", cif);
        const RunResult r = dir.run({"EXTRACT", "cut.cif"}, "");
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(in_order(r.out, {"    . Structure #1 : ID = global", c.said,
                                     "      >> Extract .HKL file : cut_1_global.hkl  [3 reflections]",
                                     "      >> Extract .FAB file : cut_1_global.fab"}))
            << r.out;
        EXPECT_FALSE(holds(r.out, "Extract .RES file")) << r.out;
        EXPECT_FALSE(holds(r.out, "No .HKL file")) << r.out;
        EXPECT_FALSE(dir.has("cut_1_global.res"));
        EXPECT_EQ(lines_of(dir.text("cut_1_global.hkl")),
                  (std::vector<std::string>{"   1   0   0  123.45    1.23", "   0   2   0   45.60    0.98",
                                            "   0   0   0    0.00    0.00"}));
    }
}

// A text field whose opening ";" line carries its first line (";TITL ..."), as CIF allows, is read
// whole in both extraction modes: the instruction file written begins with that TITL line, and the
// field is not taken for one never closed.
TEST(Extract, AFieldOpenedOnItsFirstLineIsExtractedWhole) {
    const auto opened = [](std::string cif) {
        const std::size_t at = cif.find(";\nTITL");
        cif.erase(at + 1, 1);
        return cif;
    };
    const struct {
        std::string fixture, action, said, res;
        std::vector<std::string> lines;
    } cases[] = {
        {"b7.cif", "EXTRACT", "      >> Extract .RES file : e4_1_b7.res", "e4_1_b7.res",
         {"TITL b7 in P2(1)/c", "CELL 0.71073 5.5 6.6 14.2 90 97.25 90", "", "END"}},
        {"olex.cif", "EXTRACT", "      >> Extract .RES file                 : e4_x.res", "e4_x.res", {"TITL x in P-1", "END"}},
        {"olex.cif", "EXTRACT_OLEX", "      >> Extract .RES file                 : e4_x.res", "e4_x.res",
         {"TITL x in P-1", "END"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture + " " + c.action);
        Folder dir;
        const std::string cif = opened(fixture(c.fixture));
        ASSERT_TRUE(holds(cif, "\n;TITL ")) << cif;
        dir.write("e4.cif", cif);
        const RunResult r = dir.run({c.action, "e4.cif"}, "");
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(in_order(r.out, {c.said})) << r.out;
        EXPECT_FALSE(holds(r.out, "not closed")) << r.out;
        ASSERT_TRUE(dir.has(c.res)) << r.out;
        EXPECT_EQ(lines_of(dir.text(c.res)), c.lines);
    }
}

// A block that ends with its reflection loop, the next line opening the next block (CIF needs no
// blank line there): the loop ends at that line, each structure is extracted, and each .fcf holds
// its own block's rows alone. The Olex2 reading ends its reflection loop there too, and the next
// block's instruction file is written.
TEST(Extract, AReflectionLoopEndsAtTheNextBlock) {
    const std::string loop =
        "loop_\n_refln_index_h\n_refln_index_k\n_refln_index_l\n_refln_F_squared_calc\n_refln_F_squared_meas\n"
        "_refln_F_squared_sigma\n_refln_observed_status\n";
    const std::vector<std::string> first = {"   1   0   0    12.10    12.00    1.00 o", "   0   2   0     3.20     3.50    0.40 o"};
    const std::string second_row = "   0   0   2    45.00    44.10    2.00 o";
    std::string second = fixture("b7.cif");
    second.replace(second.find("data_b7"), 7, "data_second");
    second.replace(second.find("TITL b7"), 7, "TITL second");
    Folder dir;
    dir.write("two.cif", fixture("b7.cif") + loop + first[0] + "\n" + first[1] + "\n" + second + loop + second_row + "\n");
    const RunResult r = dir.run({"EXTRACT", "two.cif"}, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {"    . Structure #1 : ID = b7", "      >> Extract .FCF file : two_1_b7.fcf",
                                 "    . Structure #2 : ID = second", "      >> Extract .RES file : two_2_second.res",
                                 "      >> Extract .FCF file : two_2_second.fcf"}))
        << r.out;
    const std::vector<std::string> header = {"data_two_1_b7",          "loop_",
                                             "_refln_index_h",         "_refln_index_k",
                                             "_refln_index_l",         "_refln_F_squared_calc",
                                             "_refln_F_squared_meas",  "_refln_F_squared_sigma",
                                             "_refln_observed_status"};
    std::vector<std::string> own = header;
    own.insert(own.end(), first.begin(), first.end());
    EXPECT_EQ(lines_of(dir.text("two_1_b7.fcf")), own);
    own = header;
    own[0] = "data_two_2_second";
    own.push_back(second_row);
    EXPECT_EQ(lines_of(dir.text("two_2_second.fcf")), own);
    for (const char* fcf : {"two_1_b7.fcf", "two_2_second.fcf"}) EXPECT_TRUE(IsValidCif(dir.file(fcf))) << fcf;
    EXPECT_EQ(lines_of(dir.text("two_2_second.res")).front(), "TITL second in P2(1)/c");
    EXPECT_EQ(lines_of(dir.text("two_1_b7.res")).front(), "TITL b7 in P2(1)/c");

    std::string olex;
    for (const std::string& l : lines_of(fixture("olex.cif")))
        if (!l.empty()) olex += l + "\n";
    dir.write("o2.cif", olex + "data_second\n_iucr_refine_instructions_details\n;\nTITL second in P-1\nEND\n;\n");
    const RunResult o = dir.run({"EXTRACT_OLEX", "o2.cif"}, "");
    EXPECT_EQ(o.status, 0);
    EXPECT_FALSE(holds(o.out, "could not be read")) << o.out;
    EXPECT_EQ(dir.text("o2_second.res"), "TITL second in P-1\nEND\n");
    EXPECT_EQ(dir.text("o2_x.res"), "TITL x in P-1\nEND\n");
    EXPECT_EQ(lines_of(dir.text("o2_x.hkl")).size(), 3u);
}

TEST(Extract, AnOlex2CifGivesAShelxReflectionFile) {
    using test_support::info;
    const std::string report =
        info("") + info("  . Structure ID: x") + info("    >> Extract .RES file                 : a_x.res") +
        info("    >> Extract .HKL data (in free format): a_x.hkl") + info("") +
        info("       !! F2's and ESD's have been divided by   10 to be compatible with SHELXL format (3I4, 2F8.2)") +
        info("") + info("") + info("       Created .HKL file is now compatible with SHELXL format (3I4, 2F8.2).") +
        info("");
    const std::string handed_over = info("") + info("  Input CIF file detected as created by Olex2.");
    for (const std::string action : {"EXTRACT", "EXTRACT_OLEX"}) {
        SCOPED_TRACE(action);
        Folder dir;
        dir.write("a.b.cif", fixture("olex.cif"));
        const RunResult r = dir.run({action, "a.b.cif"}, "");
        EXPECT_EQ(r.status, 0);
        // EXTRACT detects the creator first; EXTRACT_OLEX reads the CIF as an Olex2 one.
        EXPECT_TRUE(holds(r.out, action == "EXTRACT" ? handed_over + report : report)) << r.out;
        EXPECT_EQ(holds(r.out, "detected as created"), action == "EXTRACT");
        EXPECT_EQ(dir.text("a_x.hkl"),
                  "   1   0   012345.67  123.45\n   0   2   0   -4.56    1.23\n   1   1   1   10.00    0.05\n");
        EXPECT_EQ(dir.text("a_x.res"), "TITL x in P-1\nEND\n");
    }
}

// The divisor is chosen from both columns; a loop whose values fit no divisor, or that holds no
// reflection, gives no reflection file (an earlier one stays) and says why; rows that do not
// read are counted.
TEST(Extract, TheReflectionFileOfAnOlex2LoopFitsItsFieldsOrIsNotWritten) {
    const std::string cif = fixture("olex.cif");
    const std::string head = cif.substr(0, cif.find("1 0 0 123456.7"));
    const struct {
        std::string rows;
        std::string message;  // the line said, empty for none
        std::string hkl;      // the reflection file written, empty for none
    } cases[] = {
        {"1 0 0 50.0 150000.0 1\n0 2 0 -45.6 12.3 1\n",
         "       !! F2's and ESD's have been divided by   10 to be compatible with SHELXL format (3I4, 2F8.2)",
         "   1   0   0    5.0015000.00\n   0   2   0   -4.56    1.23\n"},
        {"1 0 0 50.0 12.0 1\n0 2 0 -45.6 -123456.0 1\n",
         "       !! F2's and ESD's have been divided by  100 to be compatible with SHELXL format (3I4, 2F8.2)",
         "   1   0   0    0.50    0.12\n   0   2   0   -0.46-1234.56\n"},
        {"1 0 0 50.0 1e30 1\n",
         "  !! F2 or sigma values of a.cif fit the SHELXL format (3I4, 2F8.2) for no divisor up to 10**18: "
         "hkl data not extracted !!",
         ""},
        {"", "  !! The reflection loop of a.cif holds no reflection: hkl data not extracted !!", ""},
        {"1 0 0 50.0 15.0 1\nabc def\n0 2 0 x 12.3 1\n",
         "  !! 2 line(s) of the reflection loop of a.cif could not be read and were skipped !!",
         "   1   0   0   50.00   15.00\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        Folder dir;
        dir.write("a.cif", head + c.rows + "\n");
        dir.write("a_x.hkl", "earlier\n");
        const RunResult r = dir.run({"EXTRACT_OLEX", "a.cif"}, "");
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(in_order(r.out, {"  " + c.message})) << r.out;
        EXPECT_EQ(dir.text("a_x.hkl"), c.hkl.empty() ? "earlier\n" : c.hkl);
        EXPECT_EQ(holds(r.out, "is now compatible"), !c.hkl.empty()) << r.out;
        EXPECT_EQ(holds(r.out, "Extract .HKL data"), !c.hkl.empty()) << r.out;
        EXPECT_TRUE(dir.has("a_x.res"));
    }
}

// A reflection loop as SHELXL writes it at the end of its CIF, with a blank line after row 100
// and a comment line among the rows: a blank line inside a loop is white space, and the .fcf
// holds every row the loop holds, as gemmi reads the CIF. The Olex2 reading of a reflection
// loop takes every row over such lines too.
TEST(Extract, ABlankLineInsideAReflectionLoopEndsNoRows) {
    const std::string names =
        "loop_\n _refln_index_h\n _refln_index_k\n _refln_index_l\n _refln_F_squared_calc\n _refln_F_squared_meas\n"
        " _refln_F_squared_sigma\n _refln_observed_status\n";
    std::string rows;
    std::vector<std::string> written;
    for (int i = 1; i <= 160; ++i) {
        char row[64];
        std::snprintf(row, sizeof row, "%4d%4d%4d %10.2f %10.2f %8.2f o", i % 7 - 3, i % 5, i / 5, 10.0 + i, 11.0 + i, 0.5 + i / 100.0);
        rows += std::string(row) + "\n";
        written.push_back(row);
        if (i == 100) rows += "\n";
        if (i == 130) {
            rows += "# rows 131 to 160\n";
            written.push_back("# rows 131 to 160");
        }
    }
    Folder dir;
    dir.write("b7.cif", fixture("b7.cif") + names + rows + "\n_shelx_fcf_checksum 0\n");
    const RunResult r = dir.run({"EXTRACT", "b7.cif"}, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {"      >> Extract .FAB file : b7_1_b7.fab", "      >> Extract .FCF file : b7_1_b7.fcf"}))
        << r.out;
    const std::vector<std::string> fcf = lines_of(dir.text("b7_1_b7.fcf"));
    ASSERT_EQ(fcf.size(), 9u + written.size()) << dir.text("b7_1_b7.fcf");
    EXPECT_EQ(std::vector<std::string>(fcf.begin() + 9, fcf.end()), written);
    EXPECT_TRUE(IsValidCif(dir.file("b7_1_b7.fcf")));
    {
        READ_WITH_INDEPENDENT_READER(source, dir.file("b7.cif"));
        READ_WITH_INDEPENDENT_READER(copy, dir.file("b7_1_b7.fcf"));
        const std::vector<std::string> columns = {"_refln_index_h", "_refln_index_k", "_refln_index_l",
                                                  "_refln_f_squared_meas", "_refln_f_squared_sigma"};
        EXPECT_EQ(cif_reader::rows(source, columns).size(), 160u);
        EXPECT_EQ(cif_reader::rows(copy, columns), cif_reader::rows(source, columns));
    }

    // A real Fo/Fc loop of SHELXL (867 rows) so broken after row 100: every row, as gemmi reads it.
    const std::string real = test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/shelx/cu3182Isup2.hkl");
    std::string loop = real.substr(real.find("loop_\n _refln_index_h"));
    std::size_t row = loop.find("\n   ", loop.find("_refln_observed_status"));
    for (int i = 0; i < 100; ++i) row = loop.find('\n', row + 1);
    loop.insert(row + 1, "\n");
    dir.write("s.cif", fixture("b7.cif") + loop);
    const RunResult s = dir.run({"EXTRACT", "s.cif"}, "");
    EXPECT_EQ(s.status, 0);
    {
        READ_WITH_INDEPENDENT_READER(source, dir.file("s.cif"));
        READ_WITH_INDEPENDENT_READER(copy, dir.file("s_1_b7.fcf"));
        const std::vector<std::string> columns = {"_refln_index_h", "_refln_index_k", "_refln_index_l",
                                                  "_refln_f_squared_calc", "_refln_f_squared_meas",
                                                  "_refln_f_squared_sigma", "_refln_observed_status"};
        EXPECT_EQ(cif_reader::rows(source, columns).size(), 867u);
        EXPECT_EQ(cif_reader::rows(copy, columns), cif_reader::rows(source, columns));
    }

    // An Olex2 CIF whose five-column loop holds a blank line and a comment: every row is read.
    std::string olex = fixture("olex.cif");
    olex.replace(olex.find("0 2 0 -45.6 12.3 1\n"), 0, "\n# the next rows\n");
    dir.write("o.cif", olex + "\n_olex2_refinement_description\n;\nnone\n;\n");
    const RunResult o = dir.run({"EXTRACT_OLEX", "o.cif"}, "");
    EXPECT_EQ(o.status, 0);
    EXPECT_FALSE(holds(o.out, "could not be read")) << o.out;
    EXPECT_EQ(dir.text("o_x.hkl"), "   1   0   012345.67  123.45\n   0   2   0   -4.56    1.23\n   1   1   1   10.00    0.05\n");
}

// The .res of an Olex2 CIF keeps the one-character lines of the instructions (a "+" line that
// includes a file, a lone digit), as the SHELXL-mode extraction keeps them: only ";" lines
// delimit the field.
TEST(Extract, TheOneCharacterLinesOfAnOlex2ResultFieldAreKept) {
    const std::vector<std::string> res = {"TITL x in P-1", "+", "part.inc", "HKLF 4", "1", "END"};
    std::string olex = fixture("olex.cif");
    olex.replace(olex.find("END\n"), 4, "+\npart.inc\nHKLF 4\n1\nEND\n");
    std::string shelxl = fixture("b7.cif");
    const std::string b7_res = "TITL b7 in P2(1)/c\nCELL 0.71073 5.5 6.6 14.2 90 97.25 90\n\nEND\n";
    shelxl.replace(shelxl.find(b7_res), b7_res.size(), "TITL x in P-1\n+\npart.inc\nHKLF 4\n1\nEND\n");
    for (const auto& [action, cif, file] : {std::tuple{"EXTRACT", olex, "o_x.res"}, std::tuple{"EXTRACT_OLEX", olex, "o_x.res"},
                                            std::tuple{"EXTRACT", shelxl, "o_1_b7.res"}}) {
        SCOPED_TRACE(std::string(action) + " " + file);
        Folder dir;
        dir.write("o.cif", cif);
        const RunResult r = dir.run({action, "o.cif"}, "");
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(lines_of(dir.text(file)), res) << r.out;
    }
}

// An embedded file that cannot be created (a folder of its name) is named, not announced, and
// the run ends as failed; the other files of the CIF are still extracted, as for a field of the
// CIF that is not whole. A CIF with nothing embedded is read whole and says so, and the run,
// which extracted nothing, ends as failed too.
TEST(Extract, AFileThatCannotBeCreatedEndsTheRunAsFailedAndTheOthersAreWritten) {
    Folder dir;
    dir.write("b7.cif", fixture("b7.cif"));
    std::filesystem::create_directory(dir.file("b7_1_b7.res"));
    const RunResult r = dir.run({"EXTRACT", "b7.cif"}, "");
    EXPECT_EQ(r.status, base::FAILED_RUN_STATUS);
    EXPECT_TRUE(in_order(r.out, {"    . Structure #1 : ID = b7", "    !! Unable to create b7_1_b7.res !!",
                                 "      >> Extract .HKL file : b7_1_b7.hkl  [3 reflections]",
                                 "      >> Extract .FAB file : b7_1_b7.fab"}))
        << r.out;
    EXPECT_FALSE(holds(r.out, "Extract .RES file")) << r.out;
    EXPECT_TRUE(dir.has("b7_1_b7.hkl") && dir.has("b7_1_b7.fab"));

    Folder plain;
    plain.write("NaCl.cif", test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/cif/NaCl.cif"));
    const RunResult nothing = plain.run({"EXTRACT", "NaCl.cif"}, "");
    EXPECT_EQ(nothing.status, base::FAILED_RUN_STATUS) << nothing.out;
    EXPECT_TRUE(in_order(nothing.out, {"    . No .RES file present in the input CIF file !",
                                       "    . No .HKL file present in the input CIF file !"}))
        << nothing.out;
    EXPECT_EQ(plain.left(), (std::set<std::string>{"mirvante.ini", "mirvante.log", "NaCl.cif"}));
}

TEST(Extract, AMissingCifEndsTheRunAndWritesNothing) {
    Folder dir;
    const RunResult r = dir.run({"EXTRACT", "x"}, "");
    EXPECT_EQ(r.status, base::FAILED_RUN_STATUS);
    EXPECT_TRUE(in_order(r.out, {"   ", "      >>> x.cif does not exist !", "   ", "   ", "   ",
                                 "     All MIRVANTE results are stored in mirvante.log file. "}))
        << r.out;
    EXPECT_EQ(dir.left(), (std::set<std::string>{"mirvante.ini", "mirvante.log"}));
}

// The reflection loop of an Olex2 CIF read wherever CIF lets its names and rows stand: the
// reflection file is the plain loop's in each layout.
TEST(Extract, AnOlex2ReflectionLoopIsReadInEveryLayout) {
    const std::string plain = fixture("olex.cif");
    const std::string names = "_refln_index_h\n_refln_index_k\n_refln_index_l\n_refln_F_squared_meas\n"
                              "_refln_F_squared_sigma\n_refln_scale_group_code\n";
    const std::string rows = "1 0 0 123456.7 1234.5 1\n0 2 0 -45.6 12.3 1\n1 1 1 99.99 0.5 1\n";
    ASSERT_TRUE(holds(plain, "loop_\n" + names + rows));
    const auto with = [&](const std::string& loop) {
        std::string text = plain;
        text.replace(text.find("loop_\n" + names + rows), ("loop_\n" + names + rows).size(), loop);
        return text;
    };
    const struct {
        const char* name;
        std::string loop;
    } cases[] = {
        {"the first row on the last name's line",
         "loop_\n" + names.substr(0, names.size() - 1) + " 1 0 0 123456.7 1234.5 1\n0 2 0 -45.6 12.3 1\n1 1 1 99.99 0.5 1\n"},
        {"the names on the loop_ line",
         "loop_ _refln_index_h _refln_index_k _refln_index_l _refln_F_squared_meas _refln_F_squared_sigma "
         "_refln_scale_group_code\n" + rows},
        {"a comment and a blank line among the names",
         "loop_\n_refln_index_h\n_refln_index_k\n_refln_index_l\n# F2\n\n_refln_F_squared_meas\n"
         "_refln_F_squared_sigma\n_refln_scale_group_code\n" + rows},
        {"the columns in another order",
         "loop_\n_refln_F_squared_meas\n_refln_F_squared_sigma\n_refln_index_h\n_refln_index_k\n_refln_index_l\n"
         "_refln_scale_group_code\n123456.7 1234.5 1 0 0 1\n-45.6 12.3 0 2 0 1\n99.99 0.5 1 1 1 1\n"},
        {"the names in upper case",
         "loop_\n_REFLN_INDEX_H\n_REFLN_INDEX_K\n_REFLN_INDEX_L\n_REFLN_F_SQUARED_MEAS\n_REFLN_F_SQUARED_SIGMA\n"
         "_REFLN_SCALE_GROUP_CODE\n" + rows},
        {"a tab before every line of the loop",
         "\tloop_\n\t_refln_index_h\n\t_refln_index_k\n\t_refln_index_l\n\t_refln_F_squared_meas\n"
         "\t_refln_F_squared_sigma\n\t_refln_scale_group_code\n\t1 0 0 123456.7 1234.5 1\n\t0 2 0 -45.6 12.3 1\n"
         "\t1 1 1 99.99 0.5 1\n"},
        {"two rows on a line and a row over two lines",
         "loop_\n" + names + "1 0 0 123456.7 1234.5 1 0 2 0 -45.6 12.3 1\n1 1 1\n99.99 0.5 1\n"},
    };
    std::string want;
    {
        Folder dir;
        dir.write("o.cif", plain);
        const RunResult r = dir.run({"EXTRACT_OLEX", "o.cif"}, "");
        ASSERT_EQ(r.status, 0) << r.out;
        want = dir.text("o_x.hkl");
        ASSERT_EQ(lines_of(want).size(), 3u) << want;
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Folder dir;
        dir.write("o.cif", with(c.loop));
        const RunResult r = dir.run({"EXTRACT_OLEX", "o.cif"}, "");
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_FALSE(holds(r.out, "could not be read")) << r.out;
        EXPECT_EQ(dir.text("o_x.hkl"), want) << r.out;
    }
}

// The CIF's lines outside its text fields rewritten as the layouts of a CIF other programs
// write: each line outside a text field (a ";" line up to the next) is given to `edit` with the
// line after it; edit returns the line's new text and whether the next line goes on it.
template <class Edit>
std::string relaid(const std::string& text, Edit edit) {
    const std::vector<std::string> lines = lines_of(text);
    std::string out;
    bool in_field = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        const bool delimiter = !l.empty() && l[0] == ';';
        if (delimiter) in_field = !in_field;
        if (in_field || delimiter) {
            out += l + "\n";
            continue;
        }
        const std::string next = i + 1 < lines.size() ? lines[i + 1] : std::string(";");
        bool joined = false;
        out += edit(l, next, joined);
        out += joined ? " " : "\n";
    }
    return out;
}

bool is_name(const std::string& line) { return !line.empty() && line[0] == '_'; }

// A real reflection CIF after a SHELXL structure, and the real file alone, in the layouts in
// which EXTRACT lost the loop: every line indented by a tab, the names in upper or mixed case,
// the names on the loop_ line, the first row on the last name's line. Each gives the plain
// file's console and files (the .fcf as the independent reader reads it).
TEST(Extract, TheEmbeddedFilesAndTheReflectionLoopAreFoundInEveryLayout) {
    const std::string real =
        test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/cif/paracetamol_monomethanolate_data_single_crystal.cif");
    const auto upper = [](std::string w) {
        for (char& c : w) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return w;
    };
    const auto first_word_is = [](const std::string& l, std::string w) {
        return l.substr(0, l.find_first_of(" \t")) == w;
    };
    using Edit = std::function<std::string(const std::string&, const std::string&, bool&)>;
    bool after_loop = false, names_after_loop = false;
    const std::vector<std::pair<std::string, Edit>> layouts = {
        {"tab_indented", [](const std::string& l, const std::string&, bool&) { return l.empty() ? l : "\t" + l; }},
        {"names_upper_case",
         [&](const std::string& l, const std::string&, bool&) {
             if (!is_name(l)) return l;
             const std::size_t end = std::min(l.find_first_of(" \t"), l.size());
             return upper(l.substr(0, end)) + l.substr(end);
         }},
        {"names_mixed_case",
         [&](const std::string& l, const std::string&, bool&) {
             if (!is_name(l)) return l;
             std::string w = l;
             for (std::size_t k = 0; k < w.size() && w[k] != ' ' && w[k] != '\t'; ++k)
                 if (k > 0 && w[k - 1] == '_') w[k] = upper(std::string(1, w[k]))[0];
             return w;
         }},
        {"names_on_loop_line",
         [&](const std::string& l, const std::string& next, bool& joined) {
             names_after_loop = first_word_is(l, "loop_") || (names_after_loop && is_name(l));
             joined = names_after_loop && is_name(next);
             return l;
         }},
        {"first_row_on_name_line",
         [&](const std::string& l, const std::string& next, bool& joined) {
             after_loop = first_word_is(l, "loop_") || (after_loop && is_name(l));
             joined = after_loop && is_name(l) && !is_name(next) && !next.empty() && next[0] != ';' && next[0] != '#';
             if (joined) after_loop = false;
             return l;
         }},
    };
    const std::vector<std::string> embedded = {"b7_1_b7.res", "b7_1_b7.hkl", "b7_1_b7.fab"};
    for (const std::string& text : {fixture("b7.cif") + real, real}) {
        Folder plain;
        plain.write("b7.cif", text);
        const RunResult want = plain.run({"EXTRACT", "b7.cif"}, "");
        const bool structure = text.size() != real.size();
        // The reflection file alone embeds nothing to extract: the run fails.
        ASSERT_EQ(want.status, structure ? 0 : base::FAILED_RUN_STATUS) << want.out;
        if (structure) {
            ASSERT_TRUE(in_order(want.out, {"      >> Extract .RES file : b7_1_b7.res", "      >> Extract .FCF file : b7_1_b7.fcf"}))
                << want.out;
        } else {
            ASSERT_TRUE(holds(want.out, "!! _refln_observed_status met before any structure item: not extracted !!"))
                << want.out;
        }
        for (const auto& [layout, edit] : layouts) {
            SCOPED_TRACE(layout + (structure ? " after b7.cif" : " alone"));
            after_loop = names_after_loop = false;
            const std::string relaid_text = relaid(text, edit);
            ASSERT_NE(relaid_text, text);
            Folder dir;
            dir.write("b7.cif", relaid_text);
            const RunResult r = dir.run({"EXTRACT", "b7.cif"}, "");
            EXPECT_EQ(r.status, want.status);
            EXPECT_EQ(r.out, want.out);
            EXPECT_EQ(dir.left(), plain.left());
            if (!structure) continue;
            for (const std::string& name : embedded) EXPECT_EQ(dir.text(name), plain.text(name)) << name;
            READ_WITH_INDEPENDENT_READER(copy, dir.file("b7_1_b7.fcf"));
            READ_WITH_INDEPENDENT_READER(original, plain.file("b7_1_b7.fcf"));
            EXPECT_EQ(copy.values, original.values);
            EXPECT_EQ(cif_reader::rows(copy, {"_refln_index_h", "_refln_f_squared_meas"}).size(), 1650u);
        }
    }
}

}  // namespace

namespace {

// The CIF with the names of its creator and embedded-file items so written: `layout` gives the
// lines of a name and the value that stood on its line ("" for a text field below it).
std::string items_relaid(const std::string& text, const std::function<std::string(const std::string&, const std::string&)>& layout) {
    static const std::set<std::string> kNames = {"_audit_creation_method", "_shelx_res_file", "_shelx_hkl_file",
                                                 "_shelx_fab_file", "_iucr_refine_instructions_details"};
    std::string out;
    for (const std::string& l : lines_of(text)) {
        const std::size_t end = std::min(l.find(' '), l.size());
        const std::string name = l.substr(0, end);
        const std::size_t value = l.find_first_not_of(' ', end);
        out += (kNames.count(name) ? layout(name, value == std::string::npos ? "" : l.substr(value)) : l) + "\n";
    }
    return out;
}

}  // namespace

// The files embedded in a SHELXL and an Olex2 CIF whose values stand below their names after a
// blank or a comment line, or whose names carry a comment or capitals: each run of EXTRACT and
// EXTRACT_OLEX gives the plain file's console and files (none of them holds the line between the
// name and its field), and the result file holds the field's text as the independent reader reads it.
TEST(Extract, AnEmbeddedFileIsTheTextOfItsFieldWhateverStandsBetweenTheNameAndTheField) {
    using Layout = std::function<std::string(const std::string&, const std::string&)>;
    const auto below = [](const std::string& between) {
        return Layout([between](const std::string& name, const std::string& value) {
            return name + "\n" + between + (value.empty() ? "" : "\n" + value);
        });
    };
    const std::vector<std::pair<std::string, Layout>> layouts = {
        {"after a blank line", below("")},
        {"after a comment line", below("# the value follows")},
        {"a comment after the name",
         [](const std::string& name, const std::string& value) {
             return name + " # c" + (value.empty() ? "" : "\n" + value);
         }},
        {"names in capitals",
         [](const std::string& name, const std::string& value) {
             std::string upper = name;
             for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
             return upper + (value.empty() ? "" : " " + value);
         }},
    };
    struct Case {
        std::string fixture, action, res, field;
    };
    const Case cases[] = {
        {"b7.cif", "EXTRACT", "x_1_b7.res", "_shelx_res_file"},
        {"b7.cif", "EXTRACT_OLEX", "x_b7.res", "_shelx_res_file"},
        {"olex.cif", "EXTRACT", "x_x.res", "_iucr_refine_instructions_details"},
        {"olex.cif", "EXTRACT_OLEX", "x_x.res", "_iucr_refine_instructions_details"},
    };
    for (const Case& c : cases) {
        Folder plain;
        plain.write("x.cif", fixture(c.fixture));
        const RunResult want = plain.run({c.action, "x.cif"}, "");
        ASSERT_EQ(want.status, 0) << want.out;
        ASSERT_TRUE(plain.has(c.res)) << c.fixture << " " << c.action << "\n" << want.out;
        // The result file is the text of the field, its first line (empty: the field opens on
        // the ";" line alone) left out.
        READ_WITH_INDEPENDENT_READER(reading, plain.file("x.cif"));
        const std::vector<std::string> field = cif_reader::texts(reading, c.field);
        ASSERT_EQ(field.size(), 1u) << reading.out;
        std::vector<std::string> text = lines_of(field.front());
        text.erase(text.begin());
        EXPECT_EQ(lines_of(plain.text(c.res)), text) << c.fixture << " " << c.action;
        for (const auto& [layout, edit] : layouts) {
            SCOPED_TRACE(c.fixture + " " + c.action + ": " + layout);
            Folder dir;
            dir.write("x.cif", items_relaid(fixture(c.fixture), edit));
            ASSERT_NE(dir.text("x.cif"), plain.text("x.cif"));
            const RunResult r = dir.run({c.action, "x.cif"}, "");
            EXPECT_EQ(r.status, want.status);
            EXPECT_EQ(r.out, want.out);
            EXPECT_EQ(dir.left(), plain.left());
            for (const std::string& name : plain.left()) {
                if (name == "x.cif") continue;
                EXPECT_EQ(dir.text(name), plain.text(name)) << name;
            }
        }
    }
}
